#include <cerrno>
#include <cstring>

#include <unistd.h>

#include "sys.hpp"

// Through the C library, on any processor and system it serves.

long sys_write(int fd, const void* s, std::size_t n)
{
    const ssize_t r = write(fd, s, n);
    return r < 0 ? -errno : r;
}

const char* sys_error(int e) { return std::strerror(e); }
