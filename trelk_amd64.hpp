#pragma once

#include <array>
#include <cstdint>

#include <cpuid.h>

// Sets bit i of *r when b[i] >= a[i] as unsigned numbers; writes nothing else.
// Needs AVX-512F and AVX-512DQ: call it only when trelk_usable() says so.
extern "C" void trelk(const std::array<std::uint64_t, 8>& a, const std::array<std::uint64_t, 8>& b,
                      std::uint8_t* r);

// True when the processor has AVX-512F and DQ and the operating system saves
// the SSE, AVX, opmask and ZMM state. It asks the processor itself, with two
// CPUID at most: OSXSAVE implies XSAVE, whose leaf 0xD means that leaf 7 exists.
inline bool trelk_usable()
{
    unsigned a, b, c, d;
    __cpuid(1, a, b, c, d);
    if (!(c & bit_OSXSAVE))
        return false;
    unsigned xcr0, high;
    __asm__("xgetbv" : "=a"(xcr0), "=d"(high) : "c"(0u));
    constexpr unsigned state = 0xE6; // SSE, AVX, opmask, ZMM_Hi256, Hi16_ZMM
    if ((xcr0 & state) != state)
        return false;
    __cpuid_count(7, 0, a, b, c, d);
    return (b & bit_AVX512F) && (b & bit_AVX512DQ);
}
