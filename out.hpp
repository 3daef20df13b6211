#pragma once

#include <cstddef>

// Writes all n bytes from s to descriptor fd, going on after short writes and
// interruptions. Returns 0, or the number of the error that stopped it.
int put(int fd, const char* s, std::size_t n);

// The line "trelk: write error: REASON" and a newline, REASON in the C
// library's words, or "error N" where it has none.
struct message {
    char text[128];
    std::size_t size;
};
message write_error(int e);
