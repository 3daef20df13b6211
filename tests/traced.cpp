#include <string>
#include <vector>

#include <sys/wait.h>

#include <gtest/gtest.h>

#include "bodies.hpp"
#include "tracer.hpp"

// The whole run of the built program, one instruction at a time.
namespace {

const trace_result& traced()
{
    static const trace_result t = trace(TRELK_EXE, "trelk");
    return t;
}

class whole_run : public testing::Test {
protected:
    void SetUp() override
    {
        if (TRELK_SANITIZE)
            GTEST_SKIP() << "the sanitizers' start-up runs millions of instructions: "
                            "single-stepping it would take many minutes";
        if (traced().refused)
            GTEST_SKIP() << "ptrace is refused here (" << traced().error << ")";
        ASSERT_EQ(traced().error, "");
        const int status = counts().status;
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
    }
    static const trace_counts& counts() { return traced().counts; }
};

// What the program's whole run takes where all of it is the program's own.
class own_run : public whole_run {
protected:
    void SetUp() override
    {
        if (TRELK_LIBC)
            GTEST_SKIP() << "built on the C library, whose start-up makes system calls and "
                            "asks the processor on its own";
        whole_run::SetUp();
    }
};

TEST_F(whole_run, reaches_the_kernel_exactly_once)
{
    if (!trelk_usable())
        GTEST_SKIP() << no_avx512 << "; the emulated processors show the portable body instead";
    EXPECT_EQ(counts().reached, 1);
}

TEST_F(own_run, makes_the_write_and_the_exit_and_nothing_else)
{
    EXPECT_EQ(counts().syscalls, (std::vector<long>{1, 231})) << "write, then exit_group";
}

TEST_F(own_run, asks_the_processor_at_most_three_times) { EXPECT_LE(counts().cpuid, 3); }

TEST_F(own_run, stays_within_its_instruction_budget)
{
    if (TRELK_BUDGET == 0)
        GTEST_SKIP() << "only an optimised build has a budget";
    EXPECT_LE(counts().instructions, TRELK_BUDGET);
}

} // namespace
