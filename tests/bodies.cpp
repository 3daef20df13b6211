/*
 * Checks every compare body that bodies() returns, skipping any this host cannot run. A table of
 * hand-picked vector pairs is run against each body and checked against its expected mask. A
 * property test checks that swapping the arguments inverts exactly the lanes where the vectors
 * differ. On x86-64, the kernel must also agree with the portable body on random pairs. The random
 * vectors lean on boundary values, and near() pairs each with lanes that are equal or one apart.
 */
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "bodies.hpp"

namespace {

constexpr std::uint64_t top = std::uint64_t{1} << 63;
constexpr std::uint64_t max = std::numeric_limits<std::uint64_t>::max();

struct table_case {
    const char* name;
    vec a, b;
    std::uint8_t mask;
};

const table_case cases[] = {
    {"driver", {1, 2, 3, 4, 0, 0, 0, 0}, {0, 3, 0, 0, 1, 1, 1, 1}, 0xF2},
    {"equal", {7, 0, max, top, 1, 2, 3, 4}, {7, 0, max, top, 1, 2, 3, 4}, 0xFF},
    {"zero_first", {0, 0, 0, 0, 0, 0, 0, 0}, {0, 1, max, top, 5, 0, 9, 2}, 0xFF},
    {"direction", {0, 1, 0, 1, 0, 1, 0, 1}, {1, 0, 1, 0, 1, 0, 1, 0}, 0x55},
    // A signed compare gets both lanes wrong: 2^63 >= 1 and 1 < 2^64-1.
    {"unsigned_order", {1, max, 0, 0, 0, 0, 0, 0}, {top, 1, 0, 0, 0, 0, 0, 0}, 0xFD},
    {"top_bit_first", {top, top, max, 0, 0, 0, 0, 0}, {top - 1, top, max - 1, 0, 0, 0, 0, 0}, 0xFA},
    {"all_below", {1, 1, 1, 1, 1, 1, 1, max}, {0, 0, 0, 0, 0, 0, 0, max - 1}, 0x00},
};

class table : public testing::TestWithParam<std::tuple<body, table_case>> { };

TEST_P(table, gives_the_mask)
{
    const auto& [bd, c] = GetParam();
    SKIP_UNLESS_RUNNABLE(bd);
    // 0xA5 is none of the expected masks, so a body that never writes *r fails every case.
    std::uint8_t r = 0xA5;
    bd.fn(c.a, c.b, &r);
    EXPECT_EQ(r, c.mask);
}

// Every body is paired with every case, and each test is named by joining the two names, as in
// portable_driver.
INSTANTIATE_TEST_SUITE_P(all, table,
                         testing::Combine(testing::ValuesIn(bodies()), testing::ValuesIn(cases)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param).name;
                         });

// Lanes drawn mostly from the values where an off-by-one or a signed compare shows.
vec random_vector(std::mt19937_64& g)
{
    static constexpr std::uint64_t edges[] = {0, 1, 2, top - 1, top, top + 1, max - 1, max};
    vec v;
    for (auto& x : v)
        x = g() % 2 ? edges[g() % std::size(edges)] : g();
    return v;
}

// b gets some lanes equal to a and some one step away, where >= and > differ.
vec near(const vec& a, std::mt19937_64& g)
{
    vec b = random_vector(g);
    for (std::size_t i = 0; i < b.size(); ++i) {
        switch (g() % 4) {
        case 0: b[i] = a[i]; break;
        // At max and 0 these wrap as unsigned arithmetic defines, giving 0 and max.
        case 1: b[i] = a[i] + 1; break;
        case 2: b[i] = a[i] - 1; break;
        default: break;
        }
    }
    return b;
}

std::uint8_t equal_lanes(const vec& a, const vec& b)
{
    unsigned m = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        m |= unsigned{a[i] == b[i]} << i;
    return static_cast<std::uint8_t>(m);
}

class property : public testing::TestWithParam<body> { };

TEST_P(property, swapping_flips_exactly_the_unequal_lanes)
{
    const body bd = GetParam();
    SKIP_UNLESS_RUNNABLE(bd);
    // A fixed seed makes each sequence repeatable, so a failure is found again by its index n.
    std::mt19937_64 g(20261215);
    for (int n = 0; n < 100000; ++n) {
        const vec a = random_vector(g);
        const vec b = near(a, g);
        std::uint8_t m = 0, swapped = 0;
        bd.fn(a, b, &m);
        bd.fn(b, a, &swapped);
        // Where a[i] != b[i], exactly one of b >= a and a >= b holds, so the bit flips; where they
        // are equal both hold, so it stays set. For lanes a {5, 2} and b {5, 3}, m is 0b11 and
        // swapped is 0b01, which is ~m | 0b01.
        ASSERT_EQ(swapped, static_cast<std::uint8_t>(~m | equal_lanes(a, b)))
            << "vector pair " << n;
    }
}

INSTANTIATE_TEST_SUITE_P(all, property, testing::ValuesIn(bodies()),
                         [](const auto& info) { return std::string(info.param.name); });

#if defined(TRELK_AMD64)
TEST(kernel, agrees_with_portable_on_random_vectors)
{
    if (!trelk_usable())
        GTEST_SKIP() << no_avx512;
    std::mt19937_64 g(42);
    for (int n = 0; n < 100000; ++n) {
        const vec a = random_vector(g);
        const vec b = near(a, g);
        std::uint8_t want = 0, got = 0;
        trelk_portable(a, b, &want);
        trelk(a, b, &got);
        ASSERT_EQ(got, want) << "vector pair " << n;
    }
}
#endif

} // namespace
