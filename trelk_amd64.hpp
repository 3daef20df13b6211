#pragma once

#include <array>
#include <cstdint>

#include <cpuid.h>

// Sets bit i of *r when b[i] >= a[i] as unsigned numbers; writes nothing else.
// Needs AVX-512F and AVX-512DQ: call it only when trelk_usable() says so.
extern "C" void trelk(const std::array<std::uint64_t, 8>& a, const std::array<std::uint64_t, 8>& b,
                      std::uint8_t* r);

// The registers that CPUID gives for one leaf.
struct cpuid_regs {
    unsigned eax, ebx, ecx, edx;
};

// Whether the kernel may run, decided from what the processor answers:
// `cpuid(leaf)` asks CPUID (subleaf 0), `xgetbv()` reads XCR0. XGETBV faults
// unless the operating system has enabled XSAVE, so it is asked only after
// OSXSAVE is seen; OSXSAVE implies XSAVE, whose leaf 0xD means that leaf 7
// exists, so two CPUID are enough.
template <class Cpuid, class Xgetbv> bool trelk_decide(Cpuid cpuid, Xgetbv xgetbv)
{
    if (!(cpuid(1u).ecx & bit_OSXSAVE))
        return false;
    constexpr unsigned state = 0xE6; // SSE, AVX, opmask, ZMM_Hi256, Hi16_ZMM
    if ((xgetbv() & state) != state)
        return false;
    const unsigned ebx = cpuid(7u).ebx;
    return (ebx & bit_AVX512F) && (ebx & bit_AVX512DQ);
}

// True when the processor has AVX-512F and DQ and the operating system saves
// the SSE, AVX, opmask and ZMM state. A build whose flags already assume both
// extensions cannot run without them anywhere, so it needs to ask nothing.
inline bool trelk_usable()
{
#if defined(__AVX512F__) && defined(__AVX512DQ__)
    return true;
#else
    const auto cpuid = [](unsigned leaf) {
        cpuid_regs r;
        if (leaf == 7)
            __cpuid_count(7, 0, r.eax, r.ebx, r.ecx, r.edx);
        else // leaf 1 has no subleaves: ECX need not be set
            __cpuid(leaf, r.eax, r.ebx, r.ecx, r.edx);
        return r;
    };
    // volatile: the compiler must not move it above the OSXSAVE test
    const auto xgetbv = [] {
        unsigned low, high;
        __asm__ volatile("xgetbv" : "=a"(low), "=d"(high) : "c"(0u));
        return low;
    };
    return trelk_decide(cpuid, xgetbv);
#endif
}
