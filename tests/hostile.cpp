#include <csignal>

#include <unistd.h>

#include <gtest/gtest.h>

// Linked into the test programs that start other programs. Their own process
// is left as a careless parent may leave it, so that each child they start
// inherits that unless it is set right before exec, and the tests themselves
// must work in it:
// - SIGUSR1, SIGPIPE and SIGTERM blocked (a Python subprocess after
//   pthread_sigmask, some CI runners and service managers);
// - SIGCHLD, SIGPIPE, SIGHUP and SIGUSR2 ignored (a daemon that reaps nothing,
//   Python's own SIGPIPE, nohup);
// - standard input closed (a daemon's child), so that the next descriptor the
//   test opens is 0.
namespace {

class hostile_parent : public testing::Environment {
public:
    void SetUp() override
    {
        sigset_t s;
        sigemptyset(&s);
        for (const int sig : {SIGUSR1, SIGPIPE, SIGTERM})
            sigaddset(&s, sig);
        ASSERT_EQ(sigprocmask(SIG_BLOCK, &s, nullptr), 0);
        for (const int sig : {SIGCHLD, SIGPIPE, SIGHUP, SIGUSR2})
            ASSERT_NE(signal(sig, SIG_IGN), SIG_ERR);
        close(0);
    }
};

const testing::Environment* const parent = testing::AddGlobalTestEnvironment(new hostile_parent);

} // namespace
