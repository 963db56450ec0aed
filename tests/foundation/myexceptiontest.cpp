/*
 * Checks how CMyException builds its text and keeps its result code, and when CHECK_HR raises it.
 * The table covers the constructor that joins a description with the file name and line; the
 * single tests cover ready-made texts, copying and the macro. Expected system texts are in
 * English, so the table depends on the wording the system lookup returns.
 */
#include "foundation/errors/myexception.h"

#include "win/win32error.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>

namespace {

struct CheckCase {
    const char* name;
    HRESULT hr;
    const char* expression;
    const char* sourceFile;
    int line;
    const char* message;
    // The system text's insert, when the caller knows what it stands for.
    const char* insert;
};

// GoogleTest finds this overload by argument type and prints the case's name in place of its raw
// bytes.
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

class CheckForm : public ::testing::TestWithParam<CheckCase> {};

TEST_P(CheckForm, BuildsTheMessageFromTextFileAndLine)
{
    const CheckCase& c = GetParam();
    // A null insert selects the constructor without inserts, so the table exercises both forms.
    const CMyException e = c.insert ? CMyException(c.hr, c.expression, c.sourceFile, c.line, {c.insert})
                                    : CMyException(c.hr, c.expression, c.sourceFile, c.line);
    EXPECT_STREQ(e.what(), c.message);
    EXPECT_EQ(e.GetHResult(), c.hr);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, CheckForm,
    ::testing::Values(
        CheckCase{"ProgramCodeKeepsTheExpression", E_FILE_INVALID, "E_FILE_INVALID",
                  "C:\\src\\document\\jobfile.cpp", 34, "E_FILE_INVALID jobfile.cpp(34)", nullptr},
        CheckCase{"SystemTextReplacesTheExpression", E_INVALIDARG, "E_INVALIDARG", "C:\\src\\links.cpp", 7,
                  "The parameter is incorrect. links.cpp(7)", nullptr},
        CheckCase{"Win32CodeTakesItsSystemText", HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND),
                  "HRESULT_FROM_WIN32(GetLastError())", "x.cpp", 5,
                  "The system cannot find the file specified. x.cpp(5)", nullptr},
        CheckCase{"InterfaceCodeWithEmptyExpressionSaysError", static_cast<HRESULT>(0x80040205), "",
                  "C:\\a\\b.cpp", 1, "Error b.cpp(1)", nullptr},
        CheckCase{"NoExpressionSaysError", E_CANNOT_OPEN_IMAGE_FILE, nullptr, "b.cpp", 2, "Error b.cpp(2)", nullptr},
        CheckCase{"CodeWithoutSystemTextKeepsTheExpression", HRESULT_FROM_WIN32(9999), "hr", "c.cpp", 3,
                  "hr c.cpp(3)", nullptr},
        CheckCase{"LowInterfaceCodeAsksTheSystemFirst", static_cast<HRESULT>(0x80040100), "hr", "d.cpp", 4,
                  "hr d.cpp(4)", nullptr},
        CheckCase{"PathWithoutSeparatorIsUsedWhole", E_FILE_INVALID, "E_FILE_INVALID", "objectid.cpp", 12,
                  "E_FILE_INVALID objectid.cpp(12)", nullptr},
        CheckCase{"PosixPathGivesItsFileName", E_FILE_INVALID, "E_FILE_INVALID", "/work/foundation/objectid.cpp",
                  12, "E_FILE_INVALID objectid.cpp(12)", nullptr},
        CheckCase{"InsertTakesWhatTheCallerKnows", STG_E_FILENOTFOUND, "hr", "f.cpp", 9,
                  "Spring.qzh could not be found. f.cpp(9)", "Spring.qzh"},
        CheckCase{"InsertStaysWithoutIt", STG_E_FILENOTFOUND, "hr", "f.cpp", 9, "%1 could not be found. f.cpp(9)",
                  nullptr}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

TEST(MyException, TextsAreKeptInTheEightBitCodePage)
{
    // Wide text is converted to one byte per character: U+00E9 becomes 0xE9 and the euro sign
    // 0x80. Narrow text is taken over byte for byte.
    EXPECT_STREQ(CMyException(E_FAIL, std::u16string_view(u"caf\u00E9")).what(), "caf\xE9");
    EXPECT_STREQ(CMyException(E_FAIL, QStringLiteral("5 \u20AC")).what(), "5 \x80");
    EXPECT_STREQ(CMyException(E_FAIL, "bytes \xE9 as given").what(), "bytes \xE9 as given");
    // A null pointer and a null QString both give an empty text, so what() can be used as a C
    // string.
    EXPECT_STREQ(CMyException(E_FAIL, static_cast<const char*>(nullptr)).what(), "");
    EXPECT_STREQ(CMyException(E_FAIL, QString()).what(), "");
}

TEST(MyException, ACopySharesTheMessage)
{
    const CMyException original(E_ABORT, "cancelled");
    const CMyException copy = original;
    // This compares the two pointers, not the characters: the copy must refer to the same buffer.
    EXPECT_EQ(copy.what(), original.what());
    EXPECT_EQ(copy.GetHResult(), E_ABORT);
}

HRESULT Checked(HRESULT hr)
{
    // The macro puts its argument's source text into the message, so renaming this parameter would
    // break the "hr" prefix checked below.
    CHECK_HR(hr);
    return hr;
}

TEST(MyException, TheCheckRaisesOnlyForFailures)
{
    // S_FALSE is not zero but is a success code, so the check must let it through.
    EXPECT_EQ(Checked(S_FALSE), S_FALSE);
    try {
        Checked(E_FILE_INVALID);
        FAIL() << "no exception";
    } catch (const CMyException& e) {
        EXPECT_EQ(e.GetHResult(), E_FILE_INVALID);
        // rfind from position 0 matches only at the start; the line number after the bracket is
        // left open.
        EXPECT_EQ(std::string(e.what()).rfind("hr myexceptiontest.cpp(", 0), 0u) << e.what();
    }
}

} // namespace
