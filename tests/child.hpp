#pragma once

#include <csignal>

// A blocked signal stays blocked across fork and exec, and an ignored one stays
// ignored, so a program that a test starts would run with whatever the test's
// own parent left (a CI runner, a service manager, a Python subprocess). Called
// in the child before exec: no signal blocked, each at its default action.
// Returns false if that cannot be done.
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
