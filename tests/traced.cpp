#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "bodies.hpp"
#include "child.hpp"
#include "tracer.hpp"

// The whole run of the built program, one instruction at a time.
namespace {

// The cases that this build cannot have get GoogleTest's DISABLED_, which
// ctest lists as Disabled: the whole run where the sanitizers' start-up runs
// millions of instructions (single-stepping it would take many minutes); the
// run that is all the program's own where the C library's start-up makes
// system calls and asks the processor on its own; and the instruction budget
// of a program built without optimisation, which has none. This file is built
// with the program's flags: the compiler's own macro says whether the program
// is optimised, whatever the configuration is named.
#if TRELK_SANITIZE
#define WHOLE_RUN(name) DISABLED_##name
#else
#define WHOLE_RUN(name) name
#endif
#if TRELK_SANITIZE || TRELK_LIBC
#define OWN_RUN(name) DISABLED_##name
#else
#define OWN_RUN(name) name
#endif
#if TRELK_SANITIZE || TRELK_LIBC || !defined(__OPTIMIZE__)
#define BUDGET(name) DISABLED_##name
#else
#define BUDGET(name) name
#endif

const trace_result& traced()
{
    static const trace_result t = trace(TRELK_EXE, "trelk");
    return t;
}

class whole_run : public testing::Test {
protected:
    void SetUp() override
    {
        if (traced().refused)
            GTEST_SKIP() << "ptrace is refused here (" << traced().error << ")";
        ASSERT_EQ(traced().error, "");
        const int status = counts().status;
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
    }
    static const trace_counts& counts() { return traced().counts; }
};

// What the program's whole run takes where all of it is the program's own.
class own_run : public whole_run { };

TEST_F(whole_run, WHOLE_RUN(reaches_the_kernel_exactly_once))
{
    if (!trelk_usable())
        GTEST_SKIP() << no_avx512 << "; the emulated processors show the portable body instead";
    EXPECT_EQ(counts().reached, 1);
}

TEST_F(own_run, OWN_RUN(makes_the_write_and_the_exit_and_nothing_else))
{
    EXPECT_EQ(counts().syscalls, (std::vector<long>{1, 231})) << "write, then exit_group";
}

TEST_F(own_run, OWN_RUN(asks_the_processor_at_most_twice))
{
#if defined(__AVX512F__) && defined(__AVX512DQ__)
    EXPECT_EQ(counts().cpuid, 0) << "the build's flags assume AVX-512: nothing to ask";
#else
    EXPECT_LE(counts().cpuid, 2);
#endif
}

TEST_F(own_run, BUDGET(stays_within_its_instruction_budget))
{
    EXPECT_LE(counts().instructions, 300);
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

class tracer : public testing::TestWithParam<counted_case> { };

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

// A program that is not there is reported as missing, not as a bad file.
TEST(missing_program, is_named_missing)
{
    const trace_result t = trace(std::string(COUNTED_DIR) + "/counted_nowhere", "");
    EXPECT_FALSE(t.refused);
    EXPECT_NE(t.error.find("counted_nowhere: cannot be read: No such file or directory"),
              std::string::npos)
        << t.error;
}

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

class endless_program : public testing::TestWithParam<endless_case> { };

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

// Where the host refuses ptrace, by an error or by killing the caller as a
// service manager's system-call filter does, the tracer says it was refused,
// so that the tests above skip rather than fail. The refusal is made real: a
// seccomp filter, which needs no privilege, in a child that then traces.
struct refusal_case {
    const char* name;
    unsigned action; // what the filter answers ptrace with
    const char* says;
};

const refusal_case refusals[] = {
    {"by_error", SECCOMP_RET_ERRNO | EPERM, "ptrace: "},
    {"by_killing", SECCOMP_RET_KILL_PROCESS, "SIGSYS"},
};

// Answers every later ptrace of this process and its children with `action`.
bool filter_ptrace(unsigned action)
{
    sock_filter code[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AUDIT_ARCH_X86_64, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_ptrace, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, action),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    const sock_fprog program{static_cast<unsigned short>(std::size(code)), code};
    return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

class refused_ptrace : public testing::TestWithParam<refusal_case> { };

TEST_P(refused_ptrace, is_reported_as_a_refusal)
{
    const std::string counted = std::string(COUNTED_DIR) + "/counted_straight";
    if (const trace_result t = trace(counted, ""); t.refused)
        GTEST_SKIP() << "ptrace is refused here already (" << t.error
                     << "): a filter's own refusal cannot be told from it";
    const sigchld_default waiting;
    int report[2];
    ASSERT_TRUE(waiting.set() && pipe2(report, O_CLOEXEC) == 0) << std::strerror(errno);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0) << "fork: " << std::strerror(errno);
    if (pid == 0) {
        // what the tracer said, after a byte for whether it called it a refusal
        std::string said = "f";
        if (!filter_ptrace(GetParam().action))
            said = std::string("n") + std::strerror(errno);
        else if (const trace_result t = trace(counted, ""); t.refused)
            said = "r" + t.error;
        else
            said += t.error;
        [[maybe_unused]] const auto n = write(report[1], said.data(), said.size());
        _exit(0);
    }
    close(report[1]);
    std::string said;
    char buf[256];
    for (ssize_t n; (n = read(report[0], buf, sizeof buf)) != 0;)
        if (n > 0)
            said.append(buf, static_cast<std::size_t>(n));
        else if (errno != EINTR)
            break;
    close(report[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) { }
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
    ASSERT_FALSE(said.empty());
    if (said[0] == 'n')
        GTEST_SKIP() << "this host refuses a seccomp filter: " << said.substr(1);
    EXPECT_EQ(said[0], 'r') << "not called a refusal: " << said.substr(1);
    EXPECT_NE(said.find(GetParam().says), std::string::npos) << said.substr(1);
}

INSTANTIATE_TEST_SUITE_P(filter, refused_ptrace, testing::ValuesIn(refusals),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
