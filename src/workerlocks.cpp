/*
 * Holds the one definition of each lock that the header declares.
 */
#include "workerlocks.h"

wxMutex readLock;
wxMutex parseLock;
