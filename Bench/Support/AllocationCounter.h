#pragma once
#include <cstdint>

namespace BenchSupport {

// Counts heap allocations made through operator new on any thread while the benchmark
// executable runs (its operator new reports here).
class AllocationCounter {
public:
    static std::uint64_t Total();
};

}  // namespace BenchSupport
