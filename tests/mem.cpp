/*
 * Holds the memory functions of the build without the C library against the C library's own.
 * Copies and fills run at several sizes and misalignments inside a larger buffer of random bytes,
 * so any byte touched outside the range shows as a difference. Overlapping moves run in both
 * directions, and the direction flag is checked after each. Comparisons must take their sign from
 * unsigned bytes.
 */
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include <gtest/gtest.h>

// The memory functions of the build without the C library, assembled under
// these names so that they can be held against the C library's own.
extern "C" {
void* bare_memcpy(void* d, const void* s, std::size_t n);
void* bare_memmove(void* d, const void* s, std::size_t n);
void* bare_memset(void* d, int c, std::size_t n);
int bare_memcmp(const void* a, const void* b, std::size_t n);
}

namespace {

// Zero, small sizes, sizes near 8 and 64, and 4096.
constexpr std::size_t sizes[] = {0, 1, 2, 7, 8, 15, 64, 65, 255, 4096};
// The farthest move, 4096 bytes from 4096 by 5000, ends at 13192, within the 16384 bytes; the
// nearest starts at 4031.
constexpr std::size_t room = 16384;

std::vector<unsigned char> noise(std::mt19937& g)
{
    std::vector<unsigned char> v(room);
    for (auto& x : v)
        x = static_cast<unsigned char>(g());
    return v;
}

bool direction_flag_clear()
{
    std::uint64_t flags;
    __asm__ volatile("pushfq\n\tpopq %0" : "=r"(flags));
    // Bit 10 of RFLAGS is the direction flag, which the x86-64 System V ABI requires clear on
    // return, so a backward copy must restore it.
    return !(flags & (1u << 10));
}

TEST(bare_memory, copies_and_fills_only_what_it_is_asked)
{
    std::mt19937 g(7);
    for (const std::size_t n : sizes) {
        for (const std::size_t at : {0, 1, 3}) {
            const auto src = noise(g);
            auto got = noise(g), want = got;
            // The source starts 5 bytes in and the destination at 0, 1 or 3, so the two alignments
            // differ.
            EXPECT_EQ(bare_memcpy(got.data() + at, src.data() + 5, n), got.data() + at);
            std::memcpy(want.data() + at, src.data() + 5, n);
            EXPECT_EQ(got, want) << "memcpy of " << n << " at " << at;

            // 0x1A5 converts to the unsigned char 0xA5, so both fills must write 0xA5.
            EXPECT_EQ(bare_memset(got.data() + at, 0x1A5, n), got.data() + at);
            // the fill value's high bits must go, as the C library drops them
            std::memset(want.data() + at, 0x1A5, n); // NOLINT(bugprone-suspicious-memset-usage)
            EXPECT_EQ(got, want) << "memset of " << n << " at " << at;
        }
    }
}

TEST(bare_memory, moves_overlapping_ranges_either_way)
{
    std::mt19937 g(11);
    for (const std::size_t n : sizes) {
        for (const long shift : {-65L, -8L, -1L, 0L, 1L, 3L, 64L, 5000L}) {
            auto got = noise(g), want = got;
            // Negative shifts move the data down over its own start and positive ones up over its
            // end; 5000, and small n, give no overlap.
            const std::size_t from = 4096, to = static_cast<std::size_t>(4096 + shift);
            EXPECT_EQ(bare_memmove(got.data() + to, got.data() + from, n), got.data() + to);
            std::memmove(want.data() + to, want.data() + from, n);
            EXPECT_EQ(got, want) << "memmove of " << n << " by " << shift;
            EXPECT_TRUE(direction_flag_clear()) << "memmove of " << n << " by " << shift;
        }
    }
}

TEST(bare_memory, compares_as_unsigned_bytes)
{
    struct {
        const char *a, *b;
        std::size_t n;
        int sign;
    } const cases[] = {
        {"", "", 0, 0},         {"a", "b", 0, 0},        {"abc", "abc", 3, 0},
        {"abc", "abd", 3, -1},  {"abd", "abc", 3, 1},    {"xbc", "abc", 3, 1},
        {"\x80", "\x01", 1, 1}, {"\x01", "\xff", 1, -1}, {"same\x80", "same\x7f", 5, 1},
    };
    for (const auto& c : cases) {
        const int got = bare_memcmp(c.a, c.b, c.n);
        // Only the sign is compared, since memcmp promises no particular magnitude; 0x80 against
        // 0x01 must be positive, as it would not be with signed bytes.
        EXPECT_EQ((got > 0) - (got < 0), c.sign) << '"' << c.a << "\" against \"" << c.b << '"';
    }
}

} // namespace
