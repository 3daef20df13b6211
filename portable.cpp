/*
 * Sets bit i of *r when b[i] >= a[i] as unsigned 64-bit values, lane by lane.
 */
#include "portable.hpp"

void trelk_portable(const std::array<std::uint64_t, 8>& a, const std::array<std::uint64_t, 8>& b,
                    std::uint8_t* r)
{
    unsigned m = 0;
    for (unsigned i = 0; i < 8; ++i)
        m |= unsigned{b[i] >= a[i]} << i;
    *r = static_cast<std::uint8_t>(m);
}
