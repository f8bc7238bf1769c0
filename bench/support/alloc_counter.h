#pragma once

#include <cstdint>

// Counts heap allocations made through operator new in a benchmark binary (the counting operator new is
// linked into every benchmark).
namespace mf::bench {
std::uint64_t AllocationCount();
}
