#include <array>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "portable.hpp"
#if defined(__x86_64__)
#include "trelk_amd64.hpp"
#endif

int main()
{
    std::uint8_t r = 0;
    const std::array<std::uint64_t, 8> a{1, 2, 3, 4, 0, 0, 0, 0};
    const std::array<std::uint64_t, 8> b{0, 3, 0, 0, 1, 1, 1, 1};

#if defined(__x86_64__)
    if (trelk_usable())
        trelk(a, b, &r);
    else
#endif
        trelk_portable(a, b, &r);

    // Eight binary digits, lane 7 first, zero-filled; then a space and a newline.
    char line[] = "00000000 \n";
    char digits[8];
    const auto end = std::to_chars(digits, digits + 8, r, 2).ptr;
    std::memcpy(line + 8 - (end - digits), digits, static_cast<std::size_t>(end - digits));

    // Unbuffered, the line leaves in one write and no buffer is allocated for it.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    if (std::fwrite(line, 1, sizeof line - 1, stdout) != sizeof line - 1) {
        std::fprintf(stderr, "trelk: write error: %s\n", std::strerror(errno));
        return 1;
    }
    return 0;
}
