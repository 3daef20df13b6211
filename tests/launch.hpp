#pragma once

#include <string>
#include <vector>

// The built program started as a test's child, from a known state, with what
// it wrote and how it ended.

inline const std::string line = "11110010 \n";

// The program's command line: the emulator that a cross build runs it under
// (TRELK_RUNNER, its words split at spaces), if any, then the program.
std::vector<std::string> command();

struct outcome {
    std::string out, err;
    int status = -1;     // as from waitpid
    std::string failure; // what kept it from being started or waited for, if anything
};

struct launch {
    static constexpr int capture = -1, closed = -2;
    std::vector<std::string> argv = command();
    int out = capture;
    bool stdin_closed = false;
    bool empty_env = false;
    bool ignore_sigpipe = false;
    const char* cwd = nullptr;
};

outcome run(const launch& l);

bool exited(const outcome& o, int code);
