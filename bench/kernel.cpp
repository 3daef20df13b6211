#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>

#include <benchmark/benchmark.h>

#include "portable.hpp"
#if defined(TRELK_AMD64)
#include <immintrin.h>

#include "trelk_amd64.hpp"
#endif

namespace {

using vec = std::array<std::uint64_t, 8>;
using body = void (*)(const vec&, const vec&, std::uint8_t*);

// 1024 random vector pairs, each vector in its own 128-byte slot, starting
// `offset` bytes past a 64-byte boundary; 256 KiB in all, more than L1 holds.
class ring {
public:
    static constexpr std::size_t size = 1024, slot = 128;

    explicit ring(std::size_t offset)
        : bytes_(static_cast<unsigned char*>(std::aligned_alloc(64, 2 * size * slot))),
          offset_(offset)
    {
        std::mt19937_64 g(offset);
        for (std::size_t i = 0; i < 2 * size; ++i) {
            vec v;
            for (auto& x : v)
                x = g() >> (g() % 64); // small and large values alike
            __builtin_memcpy(bytes_ + i * slot + offset_, v.data(), sizeof v);
        }
    }
    ~ring() { std::free(bytes_); }
    ring(const ring&) = delete;
    ring& operator=(const ring&) = delete;

    // The vectors may lie at any byte address on purpose: the kernel takes that,
    // though C++ references, and the sanitizer's check of them, do not.
    const vec& a(std::size_t i) const { return at(2 * i); }
    const vec& b(std::size_t i) const { return at(2 * i + 1); }
    const unsigned char* data() const { return bytes_; }

private:
    __attribute__((no_sanitize("alignment"))) const vec& at(std::size_t n) const
    {
        return *reinterpret_cast<const vec*>(bytes_ + n * slot + offset_);
    }
    unsigned char* bytes_;
    std::size_t offset_;
};

// Time per call, from the ring's calls per iteration.
void per_call(benchmark::State& s)
{
    s.counters["per_call"] = benchmark::Counter(
        ring::size, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// F is called directly, as the driver calls the kernel.
template <body F>
__attribute__((no_sanitize("alignment"))) void called(benchmark::State& s, std::size_t offset)
{
    const ring p(offset);
    std::array<std::uint8_t, ring::size> r{};
    benchmark::DoNotOptimize(p.data());
    benchmark::DoNotOptimize(r.data());
    for (auto _ : s) {
        for (std::size_t i = 0; i < ring::size; ++i)
            F(p.a(i), p.b(i), &r[i]);
        benchmark::ClobberMemory();
    }
    per_call(s);
}

#if defined(TRELK_AMD64)
// The same compare inlined into the loop: the best a caller could write.
__attribute__((target("avx512f,avx512dq"))) void intrinsic(benchmark::State& s)
{
    const ring p(0);
    std::array<std::uint8_t, ring::size> r{};
    benchmark::DoNotOptimize(p.data());
    benchmark::DoNotOptimize(r.data());
    // the library's loop, whose variable is never read by design
    for (auto _ : s) { // NOLINT(clang-analyzer-deadcode.DeadStores)
        for (std::size_t i = 0; i < ring::size; ++i) {
            const __m512i b = _mm512_loadu_si512(p.b(i).data());
            const __m512i a = _mm512_loadu_si512(p.a(i).data());
            _store_mask8(reinterpret_cast<__mmask8*>(&r[i]),
                         _mm512_cmp_epu64_mask(b, a, _MM_CMPINT_NLT));
        }
        benchmark::ClobberMemory();
    }
    per_call(s);
}
#endif

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    benchmark::RegisterBenchmark("portable", called<trelk_portable>, std::size_t{0});
#if defined(TRELK_AMD64)
    if (trelk_usable()) {
        benchmark::RegisterBenchmark("trelk", called<trelk>, std::size_t{0});
        benchmark::RegisterBenchmark("intrinsic_inlined", intrinsic);
        benchmark::RegisterBenchmark("trelk_offset_8", called<trelk>, std::size_t{8});
        benchmark::RegisterBenchmark("trelk_offset_1", called<trelk>, std::size_t{1});
    } else {
        (void)std::fputs("skipping the AVX-512 benchmarks: this processor or operating system "
                         "lacks usable AVX-512F and AVX-512DQ\n",
                         stderr);
    }
#endif
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
