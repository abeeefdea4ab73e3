#pragma once
#include <cstddef>

namespace TestSupport {

// Records the largest single heap allocation made on this thread while alive (the test
// executable's operator new reports to it).
class AllocationProbe {
public:
    AllocationProbe();
    ~AllocationProbe();
    AllocationProbe(const AllocationProbe&) = delete;
    AllocationProbe& operator=(const AllocationProbe&) = delete;

    std::size_t Largest() const;
};

}  // namespace TestSupport
