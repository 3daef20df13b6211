#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

#include "launch.hpp"

namespace {

// Processors without AVX-512, emulated: the program must take the portable body
// and need no extension anywhere else. A build whose program cannot run there
// has no such case (GoogleTest's DISABLED_, which ctest lists as Disabled):
// one with the sanitizers, which do not run under qemu-user, one for another
// processor, and one whose flags assume more than baseline x86-64.
#if TRELK_SANITIZE || !defined(TRELK_AMD64) || !TRELK_BASELINE_ONLY
#define EMULATED(name) DISABLED_##name
#else
#define EMULATED(name) name
#endif

class emulated : public testing::TestWithParam<const char*> { };

TEST_P(emulated, EMULATED(prints_the_line_and_exits_zero))
{
    if (access(QEMU_X86_64, X_OK) != 0)
        GTEST_SKIP() << "qemu-x86_64 not found";
    launch l;
    l.argv = {QEMU_X86_64, "-cpu", GetParam(), TRELK_EXE};
    const outcome o = run(l);
    ASSERT_EQ(o.failure, "");
    EXPECT_EQ(o.out, line) << o.err;
    EXPECT_TRUE(exited(o, 0)) << "wait status " << o.status << ": " << o.err;
}

INSTANTIATE_TEST_SUITE_P(cpu, emulated, testing::Values("qemu64", "Haswell"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
