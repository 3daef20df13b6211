#pragma once

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <unistd.h>

// What a program that a test starts inherits, set to a known state. Blocked
// and ignored signals stay so across fork and exec, and descriptors stay open,
// so it would otherwise run with whatever the test's own parent left (a CI
// runner, a service manager, a Python subprocess, nohup).

// Called in the child before exec: no signal blocked, each at its default
// action. Returns false if that cannot be done.
inline bool reset_signals()
{
    sigset_t none;
    sigemptyset(&none);
    if (sigprocmask(SIG_SETMASK, &none, nullptr) != 0)
        return false;
    struct sigaction dfl = {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    for (int s = 1; s < 32; ++s) // the standard signals; SIGKILL and SIGSTOP keep theirs
        if (s != SIGKILL && s != SIGSTOP && sigaction(s, &dfl, nullptr) != 0)
            return false;
    return true;
}

// Called in the child before exec: `in`, `out` and `err` become its standard
// input, output and error (-1 for one left closed), whatever numbers they
// have. Where the test's parent closed a standard descriptor, any descriptor
// the test opened may be 0, 1 or 2 itself, so each is first moved above them.
// The descriptors given should be close-on-exec. Returns false on failure.
inline bool set_standard(int in, int out, int err)
{
    int fds[3] = {in, out, err};
    for (int& fd : fds)
        if (fd >= 0 && (fd = fcntl(fd, F_DUPFD_CLOEXEC, 3)) < 0)
            return false;
    for (int i = 0; i < 3; ++i)
        if (fds[i] < 0 ? close(i) != 0 && errno != EBADF : dup2(fds[i], i) != i)
            return false;
    return true;
}

// SIGCHLD at its default action while the object lives, in the process that
// waits. Where it is ignored the kernel reaps each child as it ends, so that
// waitpid finds none (ECHILD), and a traced child's stops go unreported.
class sigchld_default {
public:
    sigchld_default()
    {
        struct sigaction dfl = {};
        dfl.sa_handler = SIG_DFL;
        sigemptyset(&dfl.sa_mask);
        set_ = sigaction(SIGCHLD, &dfl, &old_) == 0;
    }
    ~sigchld_default()
    {
        if (set_)
            sigaction(SIGCHLD, &old_, nullptr);
    }
    sigchld_default(const sigchld_default&) = delete;
    sigchld_default& operator=(const sigchld_default&) = delete;
    bool set() const { return set_; }

private:
    struct sigaction old_ = {};
    bool set_ = false;
};
