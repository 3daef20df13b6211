#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include <sys/mman.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "bodies.hpp"

namespace {

// One read-write page followed by an inaccessible one: a read or write past the
// end of what lies at the top of the first page faults.
class guarded {
public:
    guarded()
        : size_(static_cast<std::size_t>(sysconf(_SC_PAGESIZE))),
          base_(static_cast<unsigned char*>(
              mmap(nullptr, 2 * size_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)))
    {
        if (base_ == MAP_FAILED)
            base_ = nullptr;
        else if (mprotect(base_ + size_, size_, PROT_NONE) != 0)
            unmap();
    }
    ~guarded() { unmap(); }
    guarded(const guarded&) = delete;
    guarded& operator=(const guarded&) = delete;

    bool ok() const { return base_ != nullptr; }
    unsigned char* page() { return base_; }
    unsigned char* guard() { return base_ + size_; }
    std::size_t size() const { return size_; }

private:
    void unmap()
    {
        if (base_)
            munmap(base_, 2 * size_);
        base_ = nullptr;
    }
    std::size_t size_;
    unsigned char* base_;
};

const vec a_values{1, 2, 3, 4, 0, 0, 0, std::uint64_t{1} << 63};
const vec b_values{0, 3, 0, 0, 1, 1, 1, 1};
constexpr std::uint8_t mask = 0x72;

class guard_page : public testing::TestWithParam<body> { };

// The kernel takes vectors at any byte address, which C++ references cannot express.
__attribute__((no_sanitize("alignment"))) void call(const body& bd, const unsigned char* a,
                                                    const unsigned char* b, std::uint8_t* r)
{
    bd.fn(*reinterpret_cast<const vec*>(a), *reinterpret_cast<const vec*>(b), r);
}

TEST_P(guard_page, reads_64_bytes_and_writes_one)
{
    const body bd = GetParam();
    SKIP_UNLESS_RUNNABLE(bd);
    guarded ga, gb, gr;
    ASSERT_TRUE(ga.ok() && gb.ok() && gr.ok()) << "mmap or mprotect failed";

    // The result byte is the last one before a guard; every byte below it is watched.
    std::memset(gr.page(), 0x5A, gr.size());
    std::uint8_t* r = gr.guard() - 1;

    const std::size_t step = bd.any_alignment ? 1 : alignof(vec);
    // Start offset o from the guard: at 0 each vector ends exactly at its guard;
    // the other offsets cover every alignment within a 64-byte line.
    for (std::size_t o = 0; o < 64; o += step) {
        unsigned char* a = ga.guard() - 64 - o;
        unsigned char* b = gb.guard() - 64 - o;
        std::memcpy(a, a_values.data(), 64);
        std::memcpy(b, b_values.data(), 64);
        *r = 0;

        call(bd, a, b, r);

        EXPECT_EQ(*r, mask) << "offset " << o;
        EXPECT_EQ(std::memcmp(a, a_values.data(), 64), 0) << "first vector changed, offset " << o;
        EXPECT_EQ(std::memcmp(b, b_values.data(), 64), 0) << "second vector changed, offset " << o;
    }
    for (std::size_t i = 0; i + 1 < gr.size(); ++i)
        ASSERT_EQ(gr.page()[i], 0x5A)
            << "byte " << gr.size() - 1 - i << " below the result changed";
}

INSTANTIATE_TEST_SUITE_P(all, guard_page, testing::ValuesIn(bodies()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
