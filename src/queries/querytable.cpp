/*
 * Defines one instance of each query and the table that lists them in the menus' order.
 */
#include "queries/querytable.h"

qelPublicQuery publicQuery;
qelProtectedQuery protectedQuery;
qelPrivateQuery privateQuery;
qelIncludeQuery includeQuery;
qelOpenInclQuery openInclQuery;

qelQuery* const queryTable[QUERY_COUNT] = {&publicQuery, &protectedQuery, &privateQuery,
                                           &includeQuery, &openInclQuery};
