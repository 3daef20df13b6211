#include <cerrno>
#include <csignal>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "launch.hpp"

namespace {

struct start_case {
    const char* name;
    launch how;
};

launch with(void (*set)(launch&))
{
    launch l;
    set(l);
    return l;
}

void add_arguments(launch& l) { l.argv.insert(l.argv.end(), {"-x", "--help", ""}); }

const start_case starts[] = {
    {"plain", {}},
    {"arguments", with(add_arguments)},
    {"stdin_closed", with([](launch& l) { l.stdin_closed = true; })},
    {"empty_environment", with([](launch& l) { l.empty_env = true; })},
    {"root_directory", with([](launch& l) { l.cwd = "/"; })},
};

class start : public testing::TestWithParam<start_case> { };

TEST_P(start, prints_the_line_and_exits_zero)
{
    const outcome o = run(GetParam().how);
    ASSERT_EQ(o.failure, "");
    EXPECT_EQ(o.out, line);
    EXPECT_EQ(o.err, "");
    EXPECT_TRUE(exited(o, 0)) << "wait status " << o.status;
}

INSTANTIATE_TEST_SUITE_P(all, start, testing::ValuesIn(starts),
                         [](const auto& info) { return std::string(info.param.name); });

struct sink_case {
    const char* name;
    int (*open_out)(); // a descriptor for standard output, launch::closed, or -1 on failure
    int error;
    bool documented; // by write(2): the program names it in the C library's words
};

// The write end of a pipe whose reader is already gone.
int broken_pipe()
{
    int p[2];
    if (pipe2(p, O_CLOEXEC) != 0)
        return -1;
    close(p[0]);
    return p[1];
}

const sink_case sinks[] = {
    {"full_device", [] { return open("/dev/full", O_WRONLY | O_CLOEXEC); }, ENOSPC, true},
    {"closed", [] { return int{launch::closed}; }, EBADF, true},
    {"read_only", [] { return open("/dev/null", O_RDONLY | O_CLOEXEC); }, EBADF, true},
    {"broken_pipe", broken_pipe, EPIPE, true},
    {"unaddressed_datagram", [] { return socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0); },
     EDESTADDRREQ, true},
    {"unconnected_stream", [] { return socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0); }, ENOTCONN,
     false},
};

bool refused(int error)
{
    for (const int e : {ENOENT, ENXIO, ENODEV, EACCES, EPERM, EAFNOSUPPORT})
        if (error == e)
            return true;
    return false;
}

// The C library names every error; without it the program names those that
// write(2) documents and gives the others' numbers.
std::string reason(const sink_case& c)
{
    if (!TRELK_LIBC && !c.documented)
        return "error " + std::to_string(c.error);
    return std::strerror(c.error);
}

class failed_write : public testing::TestWithParam<sink_case> { };

TEST_P(failed_write, is_reported_with_exit_one)
{
    launch l;
    l.out = GetParam().open_out();
    // a device that a minimal container's /dev leaves out, or a socket that a
    // system-call filter refuses, is the host's refusal, not a fault
    if (l.out == launch::capture && refused(errno))
        GTEST_SKIP() << "this host refuses the sink: " << std::strerror(errno);
    ASSERT_NE(l.out, launch::capture) << "could not open the sink: " << std::strerror(errno);
    l.ignore_sigpipe = true;
    const outcome o = run(l);
    if (l.out >= 0)
        close(l.out);
    ASSERT_EQ(o.failure, "");
    EXPECT_EQ(o.err, "trelk: write error: " + reason(GetParam()) + "\n");
    EXPECT_TRUE(exited(o, 1)) << "wait status " << o.status;
}

INSTANTIATE_TEST_SUITE_P(all, failed_write, testing::ValuesIn(sinks),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(broken_pipe, ends_by_sigpipe_when_it_is_not_ignored)
{
    launch l;
    l.out = broken_pipe();
    ASSERT_GE(l.out, 0) << "pipe failed";
    const outcome o = run(l);
    close(l.out);
    ASSERT_EQ(o.failure, "");
    EXPECT_TRUE(WIFSIGNALED(o.status) && WTERMSIG(o.status) == SIGPIPE)
        << "wait status " << o.status;
    EXPECT_EQ(o.err, "");
}

} // namespace
