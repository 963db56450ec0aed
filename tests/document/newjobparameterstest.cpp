/*
 * Checks the parameter sets built for exporting to a job file and for making a job from a file.
 * Describe flattens a set into text lines that are compared as one list, so a missing, extra or
 * wrongly typed parameter fails the test.
 */
#include "document/newjobparameters.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The parameters as "key=type:value" lines in key order.
std::vector<std::string> Describe(const NewJobParameters& parameters)
{
    std::vector<std::string> lines;
    for (const auto& [key, value] : parameters) {
        // The variant's type number is part of the line: 250 held as VT_INT gives
        // "DraftSize=22:250".
        std::string line = key.toStdString() + '=' + std::to_string(value.vt()) + ':';
        const VARIANT& v = value.get();
        // A type other than the three handled here leaves nothing after the colon, so its value
        // would not be compared.
        if (v.vt == VT_INT)
            line += std::to_string(v.intVal);
        else if (v.vt == VT_BOOL)
            line += v.boolVal ? "true" : "false";
        else if (v.vt == VT_BSTR)
            line += QString::fromUtf16(v.bstrVal).toStdString();
        lines.push_back(line);
    }
    return lines;
}

TEST(NewJobParameters, ExportToAJobFile)
{
    EXPECT_EQ(Describe(MakeExportJobParameters(250, true, QStringLiteral("ABCD2345"))),
              (std::vector<std::string>{"DraftSize=22:250", "Empty=11:true", "FileKey=8:ABCD2345",
                                        "PrimaryIsFirst=11:true"}));
}

struct FromFileCase {
    const char* name;
    bool noOffer;
    // With nullopt the expected list has no FileKey line at all, not one with an empty value.
    std::optional<QString> fileKey;
    std::vector<std::string> expected;
};

// GoogleTest finds this through the argument's namespace, so it has to stay beside FromFileCase.
void PrintTo(const FromFileCase& c, std::ostream* os) { *os << c.name; }

class NewJobFromFileParameters : public ::testing::TestWithParam<FromFileCase> {};

TEST_P(NewJobFromFileParameters, HoldOnlyWhatApplies)
{
    EXPECT_EQ(Describe(MakeJobFromFileParameters(GetParam().noOffer, GetParam().fileKey)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Options, NewJobFromFileParameters,
    ::testing::Values(FromFileCase{"Plain", false, std::nullopt, {"Active=11:false"}},
                      FromFileCase{"WithoutTheOffer", true, std::nullopt, {"Active=11:false", "NoOffer=11:true"}},
                      FromFileCase{"KeepingTheKeys", false, QStringLiteral("ABCD2345"),
                                   {"Active=11:false", "FileKey=8:ABCD2345"}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
