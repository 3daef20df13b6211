#include "out.hpp"

#include "sys.hpp"

int put(int fd, const char* s, std::size_t n)
{
    while (n > 0) {
        const long r = sys_write(fd, s, n);
        if (r == -sys_eintr)
            continue;
        if (r < 0)
            return static_cast<int>(-r);
        if (r == 0) // no progress and no error: as a full device, not a spin
            return sys_enospc;
        s += r;
        n -= static_cast<std::size_t>(r);
    }
    return 0;
}

message write_error(int e)
{
    message m{};
    const auto add = [&m](const char* s) {
        while (*s && m.size < sizeof m.text - 1) // room is kept for the newline
            m.text[m.size++] = *s++;
    };
    add("trelk: write error: ");
    if (const char* text = sys_error(e)) {
        add(text);
    } else {
        char digits[11] = {}; // ten at most, then the terminator
        char* p = digits + 10;
        unsigned v = static_cast<unsigned>(e);
        do
            *--p = static_cast<char>('0' + v % 10);
        while (v /= 10);
        add("error ");
        add(p);
    }
    m.text[m.size++] = '\n';
    return m;
}
