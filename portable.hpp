#pragma once

#include <array>
#include <cstdint>

// The same contract as the kernel, for any processor.
void trelk_portable(const std::array<std::uint64_t, 8>& a, const std::array<std::uint64_t, 8>& b,
                    std::uint8_t* r);
