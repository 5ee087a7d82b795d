#pragma once
#include <cstddef>

namespace test {

// Bytes asked of operator new while it lives, on any thread. Linking this in replaces the global
// operator new and delete of the test program with counting ones over malloc and free.
class AllocationCount {
public:
    AllocationCount();
    size_t Bytes() const;

private:
    size_t start;
};

}  // namespace test
