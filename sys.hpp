#pragma once

#include <cstddef>

// What the program asks of the operating system: through the C library, or
// straight from the kernel where it is built without one.

// Writes up to n bytes from s to descriptor fd. Returns the count written, or
// minus the error number.
long sys_write(int fd, const void* s, std::size_t n);

// The C library's words for error number e, or nullptr where it has none.
const char* sys_error(int e);

// The error numbers that the program acts on itself. Linux gives them these
// values on every processor.
inline constexpr int sys_eintr = 4, sys_enospc = 28;
