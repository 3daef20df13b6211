/*
 * Compares one fixed vector pair and writes the mask as a line of eight digits. The AVX-512 kernel
 * is used where the processor allows it, otherwise the portable body. A failed write is reported
 * on standard error with exit status 1.
 */
#include <array>
#include <cstdint>

#include "out.hpp"
#include "portable.hpp"
#if defined(TRELK_AMD64)
#include "trelk_amd64.hpp"
#endif

int main()
{
    std::uint8_t r = 0;
    // b[i] >= a[i] holds in lanes 1 and 4 to 7, so r is 0xF2 and the line reads 11110010.
    const std::array<std::uint64_t, 8> a{1, 2, 3, 4, 0, 0, 0, 0};
    const std::array<std::uint64_t, 8> b{0, 3, 0, 0, 1, 1, 1, 1};

#if defined(TRELK_AMD64)
    if (trelk_usable())
        trelk(a, b, &r);
    else
#endif
        trelk_portable(a, b, &r);

    // Eight binary digits, lane 7 first; then a space and a newline.
    char line[] = "00000000 \n";
    for (int i = 0; i < 8; ++i)
        line[7 - i] = static_cast<char>('0' + (r >> i & 1));

    if (const int e = put(1, line, sizeof line - 1)) {
        const message m = write_error(e);
        put(2, m.text, m.size);
        return 1;
    }
    return 0;
}
