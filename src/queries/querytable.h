#ifndef RAVO_QUERIES_QUERYTABLE_H
#define RAVO_QUERIES_QUERYTABLE_H

#include "queries/includequery.h"
#include "queries/memberaccessquery.h"
#include "queries/openinclquery.h"

// The five queries, in the order in which the menus offer them.
extern qelPublicQuery publicQuery;
extern qelProtectedQuery protectedQuery;
extern qelPrivateQuery privateQuery;
extern qelIncludeQuery includeQuery;
extern qelOpenInclQuery openInclQuery;

const int QUERY_COUNT = 5;
extern qelQuery* const queryTable[QUERY_COUNT];

#endif
