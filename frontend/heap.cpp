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

// The heap grows once by this much: room in the address space, not memory.
const int kGrowth = 512 << 20;
// How far ahead of the heap's use its pages are faulted in: the memory this costs beyond
// what the run needs.
const size_t kLead = size_t(16) << 20;
// A parse takes up some 300 KB a millisecond.
const long kLookNanoseconds = 500 * 1000;

struct Room
{
    uintptr_t start, end;
};
Room room;

// A parse touches a hundred megabytes and more of fresh heap, and each 4 KiB page costs a
// fault where it is first written. This thread takes those faults beforehand, on another
// core: it keeps the pages up to kLead past the heap's use faulted in, without writing them.
void* faultAhead(void*)
{
    uintptr_t done = room.start;
    while (done < room.end) {
        uintptr_t wanted = std::min(room.end, room.start + mallinfo2().uordblks + kLead);
        if (wanted > done) {
            if (madvise(reinterpret_cast<void*>(done), wanted - done, MADV_POPULATE_WRITE) != 0)
                break; // a kernel without it
            done = wanted;
        }
        timespec pause{0, kLookNanoseconds};
        nanosleep(&pause, nullptr);
    }
    return nullptr;
}

} // namespace

// The parse thread shares the main heap, and large blocks and freed memory stay in it instead
// of going back and forth to the system, which would fault their pages in anew.
void feSetUpHeap()
{
    mallopt(M_ARENA_MAX, 1);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, INT_MAX);
    mallopt(M_TOP_PAD, kGrowth);
    // A block larger than the young heap holds makes it grow now. (Where malloc is not the C
    // library's heap, as under a sanitizer, the block lies elsewhere and nothing is faulted.)
    void* probe = std::malloc(1 << 20);
    long page = sysconf(_SC_PAGESIZE);
    room.start = (reinterpret_cast<uintptr_t>(probe) + page - 1) & ~(uintptr_t(page) - 1);
    room.end = reinterpret_cast<uintptr_t>(sbrk(0));
    std::free(probe);
    pthread_t thread;
    if (probe && room.start < room.end &&
        pthread_create(&thread, nullptr, faultAhead, nullptr) == 0)
        pthread_detach(thread);
}
