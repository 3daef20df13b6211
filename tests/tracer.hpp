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

// Runs `program` without arguments, its standard output going to /dev/null,
// and counts what it runs; `symbol`, if not empty, names the function to watch.
trace_result trace(const std::string& program, const std::string& symbol);
