#pragma once

#include <array>
#include <cstdint>

// Sets bit i of *r when b[i] >= a[i] as unsigned numbers; writes nothing else.
// Needs AVX-512F and AVX-512DQ: call it only when trelk_usable() says so.
extern "C" void trelk(const std::array<std::uint64_t, 8>& a,
                      const std::array<std::uint64_t, 8>& b, std::uint8_t* r);

#if __has_include(<sys/platform/x86.h>)
// The C library's header is written in C; in strict C++ clang's <stdbool.h>
// does not spell _Bool for it as g++'s does.
#ifndef _Bool
#define _Bool bool
#endif
#include <sys/platform/x86.h>

// True when the processor has AVX-512F and DQ and the operating system saves
// the opmask and ZMM state. The C library read CPUID and XCR0 at start-up, so
// asking it costs nothing; the compiler's builtin would run CPUID again from a
// constructor before main, which a virtual machine makes expensive.
inline bool trelk_usable()
{
    return CPU_FEATURE_ACTIVE(AVX512F) && CPU_FEATURE_ACTIVE(AVX512DQ);
}
#else
// The same answer from the compiler's builtin, which also reads XCR0.
inline bool trelk_usable()
{
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq");
}
#endif
