/*
 * Tests put and write_error against scripted system calls: sys_write and sys_error are defined
 * here, so the output functions link against these instead of the operating system. Each put case
 * loads a script of write results and runs put on the program's line. It then checks the returned
 * error, the bytes taken and the number of write calls. Each message case checks the line that
 * write_error builds.
 */
#include <cstddef>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "out.hpp"
#include "sys.hpp"

// The system calls, scripted: each write takes the next result from the script.
namespace {

std::vector<long> script;
std::size_t calls;
std::string written;

constexpr long script_ran_out = -9999;
const std::string long_text(300, 'x');

} // namespace

long sys_write(int, const void* s, std::size_t n)
{
    // A call past the end of the script gets a result that is no real error number, so put returns
    // 9999 and the call count also fails.
    const long r = calls < script.size() ? script[calls] : script_ran_out;
    ++calls;
    // A positive result counts as that many bytes taken from the front of s, as a short write
    // would.
    if (r > 0)
        written.append(static_cast<const char*>(s), std::min(n, static_cast<std::size_t>(r)));
    return r;
}

const char* sys_error(int e)
{
    // 1000 gives a 300-character text, longer than the message buffer holds.
    return e == 32 ? "Broken pipe" : e == 1000 ? long_text.c_str() : nullptr;
}

namespace {

const std::string line = "11110010 \n";

struct put_case {
    const char* name;
    std::vector<long> results; // what the writes return, in turn
    int error;                 // what put gives back
    std::string written;       // what reached the descriptor
};

// no_progress takes 5 bytes, then a write returns 0, which put reports as ENOSPC after exactly two
// calls.
const put_case puts[] = {
    {"whole", {10}, 0, line},
    {"short_writes", {3, 1, 6}, 0, line},
    {"interrupted", {-sys_eintr, 10}, 0, line},
    {"interrupted_after_part", {4, -sys_eintr, -sys_eintr, 6}, 0, line},
    {"error", {-32}, 32, ""},
    {"error_after_part", {4, -sys_enospc}, sys_enospc, "1111"},
    {"no_progress", {5, 0}, sys_enospc, "11110"},
};

class put_through : public testing::TestWithParam<put_case> { };

TEST_P(put_through, writes_what_it_can_and_reports_the_rest)
{
    const put_case& c = GetParam();
    script = c.results;
    calls = 0;
    written.clear();
    EXPECT_EQ(put(1, line.data(), line.size()), c.error);
    EXPECT_EQ(written, c.written);
    EXPECT_EQ(calls, c.results.size()) << "write calls";
}

INSTANTIATE_TEST_SUITE_P(all, put_through, testing::ValuesIn(puts),
                         [](const auto& info) { return std::string(info.param.name); });

struct message_case {
    const char* name;
    int error;
    std::string text;
};

// The 128-byte buffer less the 20-character prefix and the newline leaves 107 characters of the
// long text.
const message_case messages[] = {
    {"known", 32, "trelk: write error: Broken pipe\n"},
    {"unknown", 107, "trelk: write error: error 107\n"},
    {"zero", 0, "trelk: write error: error 0\n"},
    {"largest", 2147483647, "trelk: write error: error 2147483647\n"},
    {"too_long_kept_to_the_line", 1000,
     "trelk: write error: " + long_text.substr(0, sizeof message{}.text - 21) + "\n"},
};

class write_error_line : public testing::TestWithParam<message_case> { };

TEST_P(write_error_line, names_the_error)
{
    const message m = write_error(GetParam().error);
    EXPECT_EQ(std::string(m.text, m.size), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(all, write_error_line, testing::ValuesIn(messages),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
