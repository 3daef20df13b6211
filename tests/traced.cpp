#include <cerrno>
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

TEST_F(own_run, asks_the_processor_at_most_twice)
{
#if defined(__AVX512F__) && defined(__AVX512DQ__)
    EXPECT_EQ(counts().cpuid, 0) << "the build's flags assume AVX-512: nothing to ask";
#else
    EXPECT_LE(counts().cpuid, 2);
#endif
}

TEST_F(own_run, stays_within_its_instruction_budget)
{
    if (TRELK_BUDGET == 0)
        GTEST_SKIP() << "only an optimised build has a budget";
    EXPECT_LE(counts().instructions, TRELK_BUDGET);
}

// The tracer itself, on programs whose every instruction is known: it counts
// the instructions that complete, a repeated string instruction once.
struct counted_case {
    const char* name;
    long instructions;
    std::vector<long> syscalls;
};

const counted_case counted[] = {
    {"straight", 6, {60}},
    {"looped", 9, {60}},
    {"repeated", 8, {60}},
    // rt_sigaction, getpid, kill, then the handler's rt_sigreturn, then exit
    {"signalled", 26, {13, 39, 62, 15, 60}},
};

class tracer : public testing::TestWithParam<counted_case> {};

TEST_P(tracer, counts_each_instruction_that_completes_once)
{
    const counted_case& c = GetParam();
    const trace_result t = trace(std::string(COUNTED_DIR) + "/counted_" + c.name, "");
    if (t.refused)
        GTEST_SKIP() << "ptrace is refused here (" << t.error << ")";
    ASSERT_EQ(t.error, "");
    ASSERT_TRUE(WIFEXITED(t.counts.status) && WEXITSTATUS(t.counts.status) == 0)
        << "wait status " << t.counts.status;
    EXPECT_EQ(t.counts.instructions, c.instructions);
    EXPECT_EQ(t.counts.syscalls, c.syscalls);
    EXPECT_EQ(t.counts.cpuid, 0);
}

INSTANTIATE_TEST_SUITE_P(programs, tracer, testing::ValuesIn(counted),
                         [](const auto& info) { return std::string(info.param.name); });

// The tracer gives up on a program that never ends, whether it runs on or
// blocks, says why, and leaves no child behind. Small limits keep it quick.
struct endless_case {
    const char* name;
    trace_limits limits;
    const char* says;
};

const endless_case endless[] = {
    {"spinning", {1000, 10}, "gave up after 1000 steps"},
    {"blocked", {1'000'000, 1}, "the program blocks"},
};

class endless_program : public testing::TestWithParam<endless_case> {};

TEST_P(endless_program, is_given_up_on_killed_and_reaped)
{
    const endless_case& c = GetParam();
    const trace_result t = trace(std::string(COUNTED_DIR) + "/counted_" + c.name, "", c.limits);
    if (t.refused)
        GTEST_SKIP() << "ptrace is refused here (" << t.error << ")";
    EXPECT_NE(t.error.find(c.says), std::string::npos) << t.error;
    errno = 0;
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1) << "a child is left";
    EXPECT_EQ(errno, ECHILD);
}

INSTANTIATE_TEST_SUITE_P(programs, endless_program, testing::ValuesIn(endless),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
