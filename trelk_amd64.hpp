#pragma once

#include <array>
#include <cstdint>

// Sets bit i of *r when b[i] >= a[i] as unsigned numbers; writes nothing else.
// Needs AVX-512F and AVX-512DQ: call it only when trelk_usable() says so.
extern "C" void trelk(const std::array<std::uint64_t, 8>& a,
                      const std::array<std::uint64_t, 8>& b, std::uint8_t* r);

// True when the processor has AVX-512F and DQ and the operating system saves
// the opmask and ZMM state (the builtin reads XCR0 as well as CPUID).
inline bool trelk_usable()
{
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq");
}
