/*
 * Checks that a message text is filled from the list of inserts, and that a message asking for an
 * insert the list lacks throws instead of returning text.
 */
#include "foundation/errors/formatmessagetext.h"

#include "foundation/errors/myexception.h"
#include "win/win32error.h"

#include <gtest/gtest.h>

namespace {

TEST(FormatMessageText, MissingArgumentThrows)
{
    try {
        FormatMessageText(STG_E_FILENOTFOUND, {});
        FAIL() << "no exception";
    } catch (const CMyException& e) {
        EXPECT_EQ(e.GetHResult(), HRESULT_FROM_WIN32(ERROR_INVALID_PARAMETER));
    }
}

TEST(FormatMessageText, FillsTheInserts)
{
    EXPECT_EQ(FormatMessageText(STG_E_FILEALREADYEXISTS, {"Spring.qzh"}), "Spring.qzh already exists.");
}

} // namespace
