//  counting_allocator.h
//  Counts every heap allocation the benchmark process makes, so a frame's
//  allocations can be read as the difference of two counts.
#pragma once

#include <cstdint>

// Allocations made so far by every thread of the process, and by the
// calling thread alone.
std::uint64_t processAllocations();
std::uint64_t threadAllocations();

// What the count covers in this build: "malloc" (every allocation of the
// process, the GL driver's and the C++ runtime's included) or
// "operator new" (C++ allocations only: under AddressSanitizer the
// sanitizer owns malloc).
const char* allocationCountCoverage();
