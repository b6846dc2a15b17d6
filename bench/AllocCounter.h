// Counts heap allocations made through operator new anywhere in the benchmark binary.
//
//   uint64_t before = AllocCount();
//   session.StepFrame();
//   uint64_t made = AllocCount() - before;
//
// The binary replaces the global operator new and delete (AllocCounter.cpp); every form of
// new, arrays, aligned and nothrow included, adds one. Single-threaded use only needs the
// count to be exact, but it is atomic so a stray thread cannot tear it.
#pragma once

#include <cstdint>

namespace ty::bench {

uint64_t AllocCount();

} // namespace ty::bench
