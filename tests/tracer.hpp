#pragma once

#include <string>
#include <vector>

// What a program did from its first instruction after exec to its exit,
// single-stepped with ptrace on x86-64. Each count is of instructions that
// completed; a string instruction with a repeat prefix is one, however often
// it repeats.
struct trace_counts {
    long instructions = 0;
    long cpuid = 0;
    std::vector<long> syscalls; // the numbers, in the order they were made
    long reached = 0;           // how often the watched symbol's first instruction ran
    int status = -1;            // as from waitpid
};

struct trace_result {
    bool refused = false; // ptrace was refused here: nothing was counted
    std::string error;    // otherwise what went wrong, if anything
    trace_counts counts;
};

// How far a program is followed before the tracer gives up on it, kills it and
// says so: far beyond any real run (the program takes 125 instructions, the C
// library's start-up about 52,000, linked dynamically about 110,000).
struct trace_limits {
    long steps = 1'000'000;       // each runs one instruction at most
    int seconds_in_one_step = 10; // one instruction, a system call that blocks among them
};

// Runs `program` without arguments, from a known state whatever the caller's
// own (its standard descriptors on /dev/null, no signal blocked or ignored),
// and counts what it runs; `symbol`, if not empty, names the function to watch.
// The program never outlives the call.
trace_result trace(const std::string& program, const std::string& symbol,
                   const trace_limits& limits = {});
