/*
 * Replaces the global operator new and delete of the program with versions on malloc and free,
 * where each new adds one to a counter of its own thread.
 */
#include "allocation_counter.h"

#include <cstdlib>
#include <new>

namespace {

thread_local std::size_t allocationCount = 0;

}  // namespace

std::size_t Tav::AllocationCount() {
    return allocationCount;
}

void* operator new(std::size_t size) {
    ++allocationCount;
    // malloc may answer a size of 0 with null, which would look like a failure here, so at least
    // one byte is asked for.
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
