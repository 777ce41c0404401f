#ifndef RAVO_FRONTEND_HEAP_H
#define RAVO_FRONTEND_HEAP_H

// Sets the C library's heap up for one short run that allocates much and gives back nearly
// nothing, and faults its pages in ahead of use on a thread of its own. Call first thing,
// before the parse thread starts.
void feSetUpHeap();

#endif
