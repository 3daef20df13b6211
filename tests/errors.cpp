#include <cerrno>
#include <cstring>

#include <gtest/gtest.h>

#include "sys.hpp"

namespace {

// Without the C library the program carries its own words for write errors:
// they must be the C library's, number for number.
TEST(error_texts, are_the_c_library_words_for_what_write_can_fail_with)
{
    for (const int e :
         {EAGAIN, EBADF, EDESTADDRREQ, EDQUOT, EFBIG, EINVAL, EIO, ENOSPC, EPERM, EPIPE}) {
        const char* text = sys_error(e);
        ASSERT_NE(text, nullptr) << "no text for error " << e;
        EXPECT_STREQ(text, std::strerror(e)) << "error " << e;
    }
}

TEST(error_texts, are_missing_for_other_numbers)
{
    for (const int e : {0, EINTR, ENOTCONN, 4095, -1})
        EXPECT_EQ(sys_error(e), nullptr) << "error " << e;
}

TEST(error_numbers, are_the_c_library_s)
{
    EXPECT_EQ(sys_eintr, EINTR);
    EXPECT_EQ(sys_enospc, ENOSPC);
}

} // namespace
