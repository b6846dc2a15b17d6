/*
 * Replaces the program's global operator new and delete so that each request made through new adds
 * one to a shared counter. The forms of new lead to one of two helpers, plain or aligned, and both
 * take memory from the C heap, which lets the forms of delete end in free. Deletes and direct
 * malloc calls leave the counter alone, so the difference of two readings is a number of requests,
 * not of live blocks.
 */
#include "bench/AllocCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// Constant-initialised, so it is ready even when another file's static initialiser allocates
// first. Relaxed order is enough, as no other data is published through it.
std::atomic<uint64_t> gAllocs{0};

void* Allocate(std::size_t size) {
    // Counted ahead of the loop: retries add nothing, and a request that fails still counts once.
    gAllocs.fetch_add(1, std::memory_order_relaxed);
    // new must return a non-null pointer even for 0 bytes, while malloc(0) may return null, which
    // the loop would take for exhaustion.
    if (size == 0) size = 1;
    for (;;) {
        if (void* p = std::malloc(size)) return p;
        std::new_handler handler = std::get_new_handler();
        if (!handler) throw std::bad_alloc();
        // The handler may release memory, hence another try; it can also leave the loop by
        // throwing.
        handler();
    }
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
    gAllocs.fetch_add(1, std::memory_order_relaxed);
    const auto a = static_cast<std::size_t>(align);
    // aligned_alloc wants a size that is a multiple of the alignment.
    std::size_t rounded = (size + a - 1) / a * a;
    // 20 bytes at alignment 16 round up to 32, but 0 bytes stay 0 and are raised to one full unit
    // of 16.
    if (rounded == 0) rounded = a;
    for (;;) {
        if (void* p = std::aligned_alloc(a, rounded)) return p;
        std::new_handler handler = std::get_new_handler();
        if (!handler) throw std::bad_alloc();
        handler();
    }
}
} // namespace

namespace ty::bench {
uint64_t AllocCount() { return gAllocs.load(std::memory_order_relaxed); }
} // namespace ty::bench

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
// Goes through the throwing helper so that it counts and runs the new-handler too; the exception
// has to stop here because the function is noexcept.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    try {
        return AllocateAligned(size, align);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    try {
        return AllocateAligned(size, align);
    } catch (...) {
        return nullptr;
    }
}

// free also accepts aligned_alloc's blocks and needs neither size nor alignment, so those
// arguments go unused below.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
