/*
 * Checks the caption and text that FormatComError makes from a COM error, with and without an
 * attached error info object. Display names are first registered in a temporary settings file,
 * then each case builds its error and compares both strings. The caption follows the source of the
 * error; the text comes from the description, the system's message or a form made of GUID and
 * code.
 */
#include "foundation/errors/comerrortext.h"

#include "com/errorinfo.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// Differs from the registered class ID in the last digit of its first group, BAD3 against BAD2, so
// a mix-up of the two shows in the result.
constexpr GUID kEngineInterface = {0xA572BAD3, 0xE936, 0x11D0, {0xB5, 0xD8, 0xA0, 0x33, 0x2E, 0x90, 0x21, 0x4F}};

struct ErrorCase {
    const char* name;
    HRESULT hr;
    // When false, MakeError passes on the code alone and the source and description of the case
    // are not used.
    bool withInfo;
    const char* source;
    const char* description;
    const char* caption;
    const char* text;
};

// GoogleTest finds this overload by argument type and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

// The registered display names live in a private configuration folder.
class ComErrorText : public ::testing::TestWithParam<ErrorCase> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        // The path has to be set before the QSettings object is built, because existing objects
        // are not affected. The local object writes its values out when it goes out of scope,
        // before the test body runs.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_folder.path());
        QSettings classes(QSettings::IniFormat, QSettings::UserScope, "Vellacord", "Classes");
        classes.setValue("Vellacord.Engine/@", "Vellacord Imaging Engine");
        classes.setValue("CLSID/{A572BAD2-E936-11D0-B5D8-A0332E90214F}/@", "Bitmap Object");
    }

    static ComError MakeError(const ErrorCase& c)
    {
        if (!c.withInfo)
            return ComError(c.hr);
        ICreateErrorInfo* created = nullptr;
        CreateErrorInfo(&created);
        created->SetSource(c.source);
        created->SetDescription(c.description);
        created->SetGUID(kEngineInterface);
        IErrorInfo* info = nullptr;
        // The query adds a reference, which keeps the object alive when the creating pointer is
        // released on the next line. The last release comes only after the error has been built
        // from it.
        created->QueryInterface(IID_IErrorInfo, reinterpret_cast<void**>(&info));
        created->Release();
        ComError error(c.hr, info);
        info->Release();
        return error;
    }

private:
    QTemporaryDir m_folder;
};

TEST_P(ComErrorText, NamesTheComponentAndTheFailure)
{
    const ComErrorTexts texts = FormatComError(MakeError(GetParam()));
    EXPECT_EQ(texts.caption.toStdString(), GetParam().caption);
    EXPECT_EQ(texts.text.toStdString(), GetParam().text);
}

// Codes of the interface facility are split at 0x200. 0x80040205 has the low part 0x205 and shows
// GUID and code, while 0x80040101 with 0x101 gets the standard text. 0x00040200 lacks the failure
// bit and is therefore treated as standard too, printed without leading zeros.
INSTANTIATE_TEST_SUITE_P(
    Errors, ComErrorText,
    ::testing::Values(
        ErrorCase{"ProgIdDisplayName", E_FAIL, true, "Vellacord.Engine", "Disk full", "Vellacord Imaging Engine",
                  "Disk full"},
        ErrorCase{"ClassIdDisplayName", E_FAIL, true, "{A572BAD2-E936-11D0-B5D8-A0332E90214F}", "Bad bitmap",
                  "Bitmap Object", "Bad bitmap"},
        ErrorCase{"UnregisteredSourceIsItsOwnName", E_FAIL, true, "Other.Thing", "Failed", "Other.Thing", "Failed"},
        ErrorCase{"NoDescriptionTakesTheSystemText", E_FAIL, true, "", "", "", "Unspecified error"},
        ErrorCase{"NoInfoTakesTheSystemText", E_FAIL, false, "", "", "", "Unspecified error"},
        ErrorCase{"ComponentCodeWithoutInfoShowsAZeroGuid", static_cast<HRESULT>(0x80040205), false, "", "", "",
                  "#{00000000-0000-0000-0000-000000000000}#80040205#"},
        ErrorCase{"ComponentCodeShowsTheInterfaceGuid", static_cast<HRESULT>(0x80040200), true, "Other.Thing", "",
                  "Other.Thing", "#{A572BAD3-E936-11D0-B5D8-A0332E90214F}#80040200#"},
        ErrorCase{"LowInterfaceCodeTakesTheStandardText", static_cast<HRESULT>(0x80040101), false, "", "", "",
                  "Unknown error 0x80040101"},
        ErrorCase{"SuccessInTheInterfaceFacilityTakesTheStandardText", static_cast<HRESULT>(0x00040200), false, "",
                  "", "", "Unknown error 0x40200"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
