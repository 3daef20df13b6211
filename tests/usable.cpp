#include <cpuid.h>

#include <gtest/gtest.h>

#include "trelk_amd64.hpp"

// The processor check's decision, on the machines it must tell apart: what
// CPUID leaf 1 (ECX), XCR0 and CPUID leaf 7 (EBX) hold on each. A wrong answer
// of "usable" is SIGILL on that machine.
namespace {

// XCR0: the state components that the operating system saves.
constexpr unsigned x87 = 1u << 0, sse = 1u << 1, avx = 1u << 2, bndregs = 1u << 3, bndcsr = 1u << 4,
                   opmask = 1u << 5, zmm_hi256 = 1u << 6, hi16_zmm = 1u << 7, pkru = 1u << 9,
                   amx = 3u << 17;
constexpr unsigned avx512_state = x87 | sse | avx | opmask | zmm_hi256 | hi16_zmm;
constexpr unsigned both_xsave = bit_XSAVE | bit_OSXSAVE;

struct machine {
    const char* name;
    unsigned leaf1_ecx, xcr0, leaf7_ebx;
    bool usable;
};

const machine machines[] = {
    {"server_with_f_and_dq", both_xsave, avx512_state, bit_AVX512F | bit_AVX512DQ, true},
    {"newer_server_saving_more_state", both_xsave, avx512_state | pkru | amx,
     bit_AVX512F | bit_AVX512DQ | bit_AVX512BW | bit_AVX512VL, true},
    {"f_without_dq", both_xsave, avx512_state, bit_AVX512F | bit_AVX512CD, false},
    // a virtual machine whose hypervisor hides F and shows DQ: the two are asked apart
    {"dq_without_f", both_xsave, avx512_state, bit_AVX512DQ | bit_AVX512BW | bit_AVX512VL, false},
    {"avx2_without_avx512", both_xsave, x87 | sse | avx, bit_AVX2, false},
    {"system_saving_only_sse_and_avx", both_xsave, x87 | sse | avx, bit_AVX512F | bit_AVX512DQ,
     false},
    {"system_saving_mpx_but_not_avx512", both_xsave, x87 | sse | avx | bndregs | bndcsr,
     bit_AVX512F | bit_AVX512DQ, false},
    {"system_without_opmask_state", both_xsave, avx512_state & ~opmask, bit_AVX512F | bit_AVX512DQ,
     false},
    {"system_without_the_upper_sixteen_zmm", both_xsave, avx512_state & ~hi16_zmm,
     bit_AVX512F | bit_AVX512DQ, false},
    // XSAVE is there but switched off: XGETBV would fault, whatever XCR0 would say
    {"xsave_switched_off", bit_XSAVE, avx512_state, bit_AVX512F | bit_AVX512DQ, false},
    {"no_xsave_at_all", 0, 0, 0, false},
};

class decision : public testing::TestWithParam<machine> { };

TEST_P(decision, runs_the_kernel_only_where_it_can_run)
{
    const machine& m = GetParam();
    int asked = 0;
    bool faulted = false;
    const auto cpuid = [&](unsigned leaf) {
        ++asked;
        cpuid_regs r{};
        if (leaf == 1)
            r.ecx = m.leaf1_ecx;
        else if (leaf == 7)
            r.ebx = m.leaf7_ebx;
        else
            ADD_FAILURE() << "asked CPUID leaf " << leaf;
        return r;
    };
    const auto xgetbv = [&] {
        faulted |= !(m.leaf1_ecx & bit_OSXSAVE);
        return m.xcr0;
    };
    EXPECT_EQ(trelk_decide(cpuid, xgetbv), m.usable);
    EXPECT_FALSE(faulted) << "XGETBV without OSXSAVE is an invalid-opcode fault";
    EXPECT_LE(asked, 2) << "CPUID asked more than twice";
}

INSTANTIATE_TEST_SUITE_P(machines, decision, testing::ValuesIn(machines),
                         [](const auto& info) { return std::string(info.param.name); });

// On this host the check, and the compiler's builtin (filled in before main
// here), must agree.
TEST(kernel, usable_exactly_when_the_compiler_builtin_says_so)
{
    EXPECT_EQ(trelk_usable(),
              __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq"));
}

} // namespace
