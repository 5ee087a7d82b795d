#pragma once
#include <cstddef>

namespace test {

// Bytes asked of operator new while it lives, and how many times, on any thread. Linking this in
// replaces the global operator new and delete of the program (tests and benchmarks alike) with
// counting ones over malloc and free.
class AllocationCount {
public:
    AllocationCount();
    size_t Bytes() const;
    size_t Calls() const;

private:
    size_t startBytes;
    size_t startCalls;
};

}  // namespace test
