// Single-steps a program and prints what its whole run took, one line:
//   instructions=N cpuid=N syscalls=N reached=N
// usage: trace PROGRAM [SYMBOL]      exits 77 where ptrace is refused
#include <cstdio>

#include "tracer.hpp"

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3) {
        (void)std::fprintf(stderr, "usage: trace PROGRAM [SYMBOL]\n");
        return 2;
    }
    const trace_result t = trace(argv[1], argc == 3 ? argv[2] : "");
    if (!t.error.empty()) {
        (void)std::fprintf(stderr, "trace: %s\n", t.error.c_str());
        return t.refused ? 77 : 1;
    }
    const trace_counts& c = t.counts;
    std::printf("instructions=%ld cpuid=%ld syscalls=%zu reached=%ld\n", c.instructions, c.cpuid,
                c.syscalls.size(), c.reached);
    return 0;
}
