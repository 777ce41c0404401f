#include "heap.h"

#include <malloc.h>
#include <pthread.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <ctime>

namespace {

// The heap grows in steps of this much beyond what it needs: the step that is not yet used
// is what gets faulted in ahead, and what that costs in memory.
const int kLead = 16 << 20;
// A parse takes up some 300 KB a millisecond.
const long kLookNanoseconds = 500 * 1000;

uintptr_t heapStart;

// A parse touches a hundred megabytes and more of fresh heap, and each 4 KiB page costs a
// fault where it is first written. This thread takes those faults beforehand, on another
// core: it keeps the heap faulted in up to its end, which lies up to kLead past its use,
// without writing it. (The heap never shrinks: trimming is off.)
void* faultAhead(void*)
{
    uintptr_t done = heapStart;
    for (;;) {
        auto end = reinterpret_cast<uintptr_t>(sbrk(0));
        if (end > done) {
            if (madvise(reinterpret_cast<void*>(done), end - done, MADV_POPULATE_WRITE) != 0)
                return nullptr; // a kernel without it
            done = end;
        }
        timespec pause{0, kLookNanoseconds};
        nanosleep(&pause, nullptr);
    }
}

} // namespace

// The parse thread shares the main heap, and large blocks and freed memory stay in it instead
// of going back and forth to the system, which would fault their pages in anew.
void feSetUpHeap()
{
    mallopt(M_ARENA_MAX, 1);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, INT_MAX);
    mallopt(M_TOP_PAD, kLead);
    // Where malloc is not the C library's heap, as under a sanitizer, its blocks lie above the
    // end of the heap and nothing is faulted.
    void* probe = std::malloc(1);
    long page = sysconf(_SC_PAGESIZE);
    heapStart = (reinterpret_cast<uintptr_t>(probe) + page - 1) & ~(uintptr_t(page) - 1);
    bool inHeap = probe && heapStart < reinterpret_cast<uintptr_t>(sbrk(0));
    std::free(probe);
    pthread_t thread;
    if (inHeap && pthread_create(&thread, nullptr, faultAhead, nullptr) == 0)
        pthread_detach(thread);
}
