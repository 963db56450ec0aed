/*
 * Checks that each DISP_E_ code in the table is turned by win::SystemMessageText into the expected
 * English sentence.
 */
#include "win/systemmessage.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct ErrorTextCase {
    const char* name;
    HRESULT code;
    const char* text;
};

void PrintTo(const ErrorTextCase& c, std::ostream* os) { *os << c.name; }

class DispatchErrorText : public ::testing::TestWithParam<ErrorTextCase> {};

// The codes the conversions return reach users through the system's message texts.
TEST_P(DispatchErrorText, IsTheSystemText)
{
    // The match is exact, including the final period, so a text with a line break at its end would
    // fail.
    EXPECT_EQ(win::SystemMessageText(GetParam().code).toStdString(), GetParam().text);
}

// The wording can differ from the constant's name: DISP_E_OVERFLOW reads "Out of present range."
// and DISP_E_ARRAYISLOCKED reads "Memory is locked."
INSTANTIATE_TEST_SUITE_P(
    Codes, DispatchErrorText,
    ::testing::Values(ErrorTextCase{"TypeMismatch", DISP_E_TYPEMISMATCH, "Type mismatch."},
                      ErrorTextCase{"BadVarType", DISP_E_BADVARTYPE, "Bad variable type."},
                      ErrorTextCase{"Overflow", DISP_E_OVERFLOW, "Out of present range."},
                      ErrorTextCase{"BadIndex", DISP_E_BADINDEX, "Invalid index."},
                      ErrorTextCase{"ArrayIsLocked", DISP_E_ARRAYISLOCKED, "Memory is locked."},
                      ErrorTextCase{"DivByZero", DISP_E_DIVBYZERO, "Division by zero."}),
    [](const ::testing::TestParamInfo<ErrorTextCase>& info) { return std::string(info.param.name); });

} // namespace
