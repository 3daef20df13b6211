#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "portable.hpp"
#if defined(TRELK_AMD64)
#include "trelk_amd64.hpp"
#endif

using vec = std::array<std::uint64_t, 8>;

// One implementation of the compare: whether this host can run it, and whether
// it takes vectors at any byte address or only naturally aligned ones.
struct body {
    const char* name;
    void (*fn)(const vec&, const vec&, std::uint8_t*);
    bool runnable;
    bool any_alignment;
};

#if defined(TRELK_AMD64)
// Calls the kernel directly, as the program does: it has no landing pad for
// indirect branches. The tests hand it vectors at any byte address, which it
// takes and the sanitizer's alignment check for C++ references does not know.
__attribute__((no_sanitize("alignment"))) inline void amd64(const vec& a, const vec& b,
                                                            std::uint8_t* r)
{
    trelk(a, b, r);
}
#endif

inline std::vector<body> bodies()
{
    std::vector<body> all{{"portable", trelk_portable, true, false}};
#if defined(TRELK_AMD64)
    all.push_back({"amd64", amd64, trelk_usable(), true});
#endif
    return all;
}

inline constexpr char no_avx512[] =
    "this processor or operating system lacks usable AVX-512F and AVX-512DQ";

#define SKIP_UNLESS_RUNNABLE(b) \
    if (!(b).runnable)          \
    GTEST_SKIP() << (b).name << ": " << no_avx512
