#include <csignal>

#include <gtest/gtest.h>

// Linked into the test programs that start other programs. Their own process
// blocks SIGUSR1, SIGPIPE and SIGTERM, as a parent may leave it (a Python
// subprocess after pthread_sigmask, some CI runners and service managers), so
// each child they start inherits that mask unless it is reset before exec.
namespace {

class blocking_parent : public testing::Environment {
public:
    void SetUp() override
    {
        sigset_t s;
        sigemptyset(&s);
        for (const int sig : {SIGUSR1, SIGPIPE, SIGTERM})
            sigaddset(&s, sig);
        ASSERT_EQ(sigprocmask(SIG_BLOCK, &s, nullptr), 0);
    }
};

const testing::Environment* const parent = testing::AddGlobalTestEnvironment(new blocking_parent);

} // namespace
