/*
 * Replaces the global new and delete with versions over malloc and free, so that allocations from
 * anywhere in the program pass one counter that is switched on and off.
 */
#include "tools/instruments/AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {
bool counting = false;
long allocations = 0;
} // namespace

void setAllocationCounting(bool on) {
    if (on) {
        // Only switching on clears the count, so the result can still be read after counting is
        // switched off.
        allocations = 0;
    }
    counting = on;
}

long allocationCount() {
    return allocations;
}

namespace {
void* allocate(std::size_t size) {
    if (counting) {
        ++allocations;
    }
    // malloc(0) may return null, which would look like running out of memory, so an empty request
    // asks for one byte.
    if (void* p = std::malloc(size ? size : 1)) {
        return p;
    }
    throw std::bad_alloc();
}
} // namespace

// Both forms are replaced: a sanitizer runtime does not route new[] through new.
void* operator new(std::size_t size) {
    return allocate(size);
}

void* operator new[](std::size_t size) {
    return allocate(size);
}

void operator delete(void* p) noexcept {
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

void operator delete[](void* p) noexcept {
    std::free(p);
}

void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
