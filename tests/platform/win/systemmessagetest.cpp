/*
 * Compares the message text given for an error code with fixed English strings. A table of codes
 * and texts runs through the two win:: functions, which return the text; a second test feeds them
 * codes that have none. The remaining tests call FormatSystemMessageW, which instead reports
 * success as its result, writes the text into the caller's string and can also hand back an error
 * number.
 */
#include "win/systemmessage.h"
#include "win/win32error.h"

#include <gtest/gtest.h>

namespace {

struct TextCase {
    // Becomes the suffix of the generated test's name, so it must be unique in the table and hold
    // only ASCII letters, digits and underscores.
    const char* name;
    // Takes full HRESULTs and bare Win32 numbers alike: ERROR_FILE_NOT_FOUND goes in as 2, the
    // wrapped ERROR_NO_MORE_ITEMS as 0x80070103.
    HRESULT code;
    const char* text;
};

class SystemMessage : public ::testing::TestWithParam<TextCase> {};

TEST_P(SystemMessage, IsTheSystemText)
{
    // Where a text exists both functions must return the same one; they part on codes without a
    // text, tested below.
    EXPECT_EQ(win::SystemMessageText(GetParam().code).toStdString(), GetParam().text);
    EXPECT_EQ(win::SystemMessageTextOrUnknown(GetParam().code).toStdString(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, SystemMessage,
    ::testing::Values(
        TextCase{"S_OK", S_OK, "The operation completed successfully."},
        TextCase{"S_FALSE", S_FALSE, "Incorrect function."},
        TextCase{"E_FAIL", E_FAIL, "Unspecified error"},
        TextCase{"E_UNEXPECTED", E_UNEXPECTED, "Catastrophic failure"},
        TextCase{"E_NOTIMPL", E_NOTIMPL, "Not implemented"},
        TextCase{"E_NOINTERFACE", E_NOINTERFACE, "No such interface supported"},
        TextCase{"E_OUTOFMEMORY", E_OUTOFMEMORY,
                 "Not enough memory resources are available to complete this operation."},
        TextCase{"E_INVALIDARG", E_INVALIDARG, "The parameter is incorrect."},
        TextCase{"E_POINTER", E_POINTER, "Invalid pointer"},
        TextCase{"E_HANDLE", E_HANDLE, "The handle is invalid."},
        TextCase{"E_ABORT", E_ABORT, "Operation aborted"},
        TextCase{"E_ACCESSDENIED", E_ACCESSDENIED, "Access is denied."},
        TextCase{"Win32FileNotFound", ERROR_FILE_NOT_FOUND, "The system cannot find the file specified."},
        TextCase{"Win32InvalidData", ERROR_INVALID_DATA, "The data is invalid."},
        TextCase{"Win32NoMoreItems", HRESULT_FROM_WIN32(ERROR_NO_MORE_ITEMS), "No more data is available."},
        TextCase{"STG_E_FILENOTFOUND", STG_E_FILENOTFOUND, "%1 could not be found."},
        TextCase{"STG_E_ACCESSDENIED", STG_E_ACCESSDENIED, "Access Denied."},
        TextCase{"STG_E_SHAREVIOLATION", STG_E_SHAREVIOLATION, "A share violation has occurred."},
        TextCase{"STG_E_LOCKVIOLATION", STG_E_LOCKVIOLATION, "A lock violation has occurred."},
        TextCase{"STG_E_FILEALREADYEXISTS", STG_E_FILEALREADYEXISTS, "%1 already exists."},
        TextCase{"STG_E_INVALIDHEADER", STG_E_INVALIDHEADER, "The file %1 is not a valid compound file."},
        TextCase{"STG_E_UNKNOWN", STG_E_UNKNOWN, "An unexpected error occurred."}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

TEST(SystemMessageUnknown, CodesWithoutATextSayUnknownError)
{
    // The braced list needs a single element type, hence the cast: 0x80041234 is too large for a
    // signed 32-bit literal.
    for (HRESULT code : {E_FILE_INVALID, E_CANNOT_CREATE_BITMAP, E_CANNOT_FIND_IMAGE_FILE,
                         E_CANNOT_OPEN_IMAGE_FILE, static_cast<HRESULT>(0x80041234)}) {
        EXPECT_TRUE(win::SystemMessageText(code).isEmpty()) << std::hex << code;
        EXPECT_EQ(win::SystemMessageTextOrUnknown(code), QStringLiteral("Unknown error"));
    }
}

TEST(FormatSystemMessageW, TextWithoutTrailingLineBreak)
{
    QString text;
    EXPECT_TRUE(FormatSystemMessageW(HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND), nullptr, text));
    // Compares the whole string, so a line break left at the end would fail here.
    EXPECT_EQ(text, "The system cannot find the file specified.");
}

TEST(FormatSystemMessageW, InsertsStayWithoutArgumentsAndFillWithThem)
{
    QString text;
    ASSERT_TRUE(FormatSystemMessageW(STG_E_FILENOTFOUND, nullptr, text));
    EXPECT_EQ(text, "%1 could not be found.");
    const QStringList arguments{"Spring.qzh"};
    // Reuses the string that still holds the raw text, so a successful call has to replace it, not
    // append to it.
    ASSERT_TRUE(FormatSystemMessageW(STG_E_FILENOTFOUND, &arguments, text));
    EXPECT_EQ(text, "Spring.qzh could not be found.");
}

TEST(FormatSystemMessageW, UnknownCodeLeavesTextUnchanged)
{
    QString text = "before";
    // Starts as success so that the last check can tell that the failed call wrote an error number
    // here.
    DWORD error = ERROR_SUCCESS;
    EXPECT_FALSE(FormatSystemMessageW(static_cast<HRESULT>(0x8004FFFF), nullptr, text, error));
    EXPECT_EQ(text, "before");
    EXPECT_NE(error, ERROR_SUCCESS);
}

} // namespace
