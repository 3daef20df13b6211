#include "sys.hpp"

// Linux x86-64 without the C library.

long sys_write(int fd, const void* s, std::size_t n)
{
    long r;
    // number in rax, arguments in rdi, rsi, rdx; the kernel clobbers rcx and r11
    __asm__ volatile("syscall"
                     : "=a"(r)
                     : "a"(1L), "D"(long{fd}), "S"(s), "d"(n)
                     : "rcx", "r11", "memory");
    return r;
}

namespace {

// The texts stand in the table, not behind pointers: a table of pointers would
// need relocating at start-up, and this build has nothing that relocates.
struct error_text {
    int e;
    char text[33];
};

// The errors that write(2) documents, but EINTR (retried) and EFAULT (the
// program writes only its own memory); Linux x86-64's numbers.
constexpr error_text texts[] = {
    {1, "Operation not permitted"},
    {5, "Input/output error"},
    {9, "Bad file descriptor"},
    {11, "Resource temporarily unavailable"},
    {22, "Invalid argument"},
    {27, "File too large"},
    {28, "No space left on device"},
    {32, "Broken pipe"},
    {89, "Destination address required"},
    {122, "Disk quota exceeded"},
};

} // namespace

// Never inlined into another file, nor so imported by Clang's ThinLTO: that
// would rename the table with a hash that follows the sources' path.
[[gnu::noinline]] const char* sys_error(int e)
{
    for (const auto& t : texts)
        if (t.e == e)
            return t.text;
    return nullptr;
}
