// Job tokens in folder paths: the safe job name and job fields put in, and kept from leading
// anywhere but into the folder they stand in.

#include "document/sql/casename.h"
#include "document/sql/valueprinter.h"
#include "document/sqlbackend/jobtokens.h"

#include <gtest/gtest.h>

#include <QDir>

#include <map>
#include <string>

namespace {

// Runs tables of names, folder paths and field values through MakeSafePathElement and
// SubstituteJobTokens and compares the results. The first puts underscores for characters that a
// file name cannot hold, and for the dots of a name that is nothing but "." or "..". The second
// replaces "@+" with the job name it is given and "@<name>" with what a callback returns, and
// tells besides the path whether the tokens got a value. The tests make the job name safe before
// passing it in, while field values go in raw and come out safe.
struct SafeCase {
    const char* name;
    QString text;
    QString safe;
};

class SafePathElement : public ::testing::TestWithParam<SafeCase> {};

TEST_P(SafePathElement, HoldsNoSeparatorAndCannotLeadUp)
{
    EXPECT_EQ(MakeSafePathElement(GetParam().text), GetParam().safe);
}

INSTANTIATE_TEST_SUITE_P(Cases, SafePathElement,
    ::testing::Values(SafeCase{"JobName", QStringLiteral("Spring: Day 1"), QStringLiteral("Spring_ Day 1")},
        SafeCase{"EveryCharacterNamesCannotHold", QStringLiteral("a\"b\\c/d:e|f>g<h?i*j"),
            QStringLiteral("a_b_c_d_e_f_g_h_i_j")},
        SafeCase{"ControlCharacters", QStringLiteral("a\tb\nc"), QStringLiteral("a_b_c")},
        SafeCase{"Parent", QStringLiteral(".."), QStringLiteral("__")},
        SafeCase{"Current", QStringLiteral("."), QStringLiteral("_")},
        SafeCase{"DotsInside", QStringLiteral("v1..2.jpg"), QStringLiteral("v1..2.jpg")},
        SafeCase{"Empty", QString(), QString()}),
    [](const auto& info) { return std::string(info.param.name); });

// One path with the job name and fields to fill it from. The complete flag is expected to be false
// as soon as a token has no value, even though a substituted path is still returned.
struct TokenCase {
    const char* name;
    QString path;
    QString jobName;
    std::map<QString, QString> fields;
    bool complete;
    QString substituted;
};

class JobTokens : public ::testing::TestWithParam<TokenCase> {};

TEST_P(JobTokens, AreReplacedByTheJobsNameAndFields)
{
    const TokenCase& c = GetParam();
    const auto [complete, substituted]
        = SubstituteJobTokens(c.path, MakeSafePathElement(c.jobName), [&](const QString& name) {
              // An unknown field is answered with an empty string, which the substitution takes as
              // a missing value; it gets no other sign that the field does not exist.
              const auto field = c.fields.find(name);
              return field == c.fields.end() ? QString() : field->second;
          });
    EXPECT_EQ(substituted, c.substituted);
    EXPECT_EQ(complete, c.complete);
}

// A token without a value is cut out and the separators around it stay, so a missing Season leaves
// two backslashes in a row. An unclosed "@<" drops the rest of the path: "/a/@<Season/b" becomes
// "/a/". "@<JobName>" gives the job name though no field has that name. The value "@<Site>"
// becomes "@_Site_" and is not looked up again, so with "@+" after it the path ends in "@_Site_J".
INSTANTIATE_TEST_SUITE_P(Cases, JobTokens,
    ::testing::Values(TokenCase{"SafeJobName", QStringLiteral("D:\\Jobs\\@+"), QStringLiteral("Spring: Day 1"), {},
                          true, QStringLiteral("D:\\Jobs\\Spring_ Day 1")},
        TokenCase{"EmptyJobName", QStringLiteral("D:\\Aux\\@+"), QString(), {}, false, QStringLiteral("D:\\Aux\\")},
        TokenCase{"Field", QStringLiteral("D:\\@<Season>\\Aux"), QStringLiteral("J"),
            {{QStringLiteral("Season"), QStringLiteral("2024")}}, true, QStringLiteral("D:\\2024\\Aux")},
        TokenCase{"MissingField", QStringLiteral("D:\\@<Season>\\Aux"), QStringLiteral("J"), {}, false,
            QStringLiteral("D:\\\\Aux")},
        TokenCase{
            "JobNameToken", QStringLiteral("/a/@<JobName>"), QStringLiteral("x/y"), {}, true, QStringLiteral("/a/x_y")},
        TokenCase{
            "UnclosedToken", QStringLiteral("/a/@<Season/b"), QStringLiteral("J"), {}, false, QStringLiteral("/a/")},
        TokenCase{"FieldsThatLeadUp", QStringLiteral("/aux/@<Site>/@<Room>"), QStringLiteral("J"),
            {{QStringLiteral("Site"), QStringLiteral("../../etc")}, {QStringLiteral("Room"), QStringLiteral("..")}},
            true, QStringLiteral("/aux/.._.._etc/__")},
        TokenCase{"AValueHoldingATokenStaysAsItIs", QStringLiteral("/a/@<Site>@+"), QStringLiteral("J"),
            {{QStringLiteral("Site"), QStringLiteral("@<Site>")}}, true, QStringLiteral("/a/@_Site_J")}),
    [](const auto& info) { return std::string(info.param.name); });

struct HostileCase {
    const char* name;
    const char* value;
};

class HostileField : public ::testing::TestWithParam<HostileCase> {};

// Whatever the value holds, it may fill only the one element between the fixed start and end of
// the path.
TEST_P(HostileField, NeverLeadsOutOfItsFolder)
{
    const QString value = QString::fromUtf8(GetParam().value);
    const auto [complete, path] = SubstituteJobTokens(
        QStringLiteral("/srv/aux/@<Site>/files"), QStringLiteral("J"), [&](const QString&) { return value; });
    // The cut below counts on both fixed parts being there, so the test stops here if either is
    // missing.
    ASSERT_TRUE(path.startsWith(QStringLiteral("/srv/aux/")) && path.endsWith(QStringLiteral("/files")))
        << path.toStdString();
    // The start "/srv/aux/" has 9 characters and the end "/files" has 6. For the value "a/b" the
    // path is "/srv/aux/a_b/files" with 18 characters, so 18 - 9 - 6 leaves the 3 of "a_b".
    const QString element = path.mid(9, path.size() - 9 - 6);
    // Both separators are ruled out on every platform, though a backslash separates folders only
    // on Windows.
    EXPECT_FALSE(element.contains(u'/') || element.contains(u'\\')) << element.toStdString();
    EXPECT_NE(element, QStringLiteral(".."));
    EXPECT_NE(element, QStringLiteral("."));
    // cleanPath would also merge two slashes in a row, so an unchanged path shows that the element
    // is not empty either.
    EXPECT_EQ(QDir::cleanPath(path), path) << "nothing in it for a path to resolve";
    // A value that had to be altered still counts as a value, so the path is complete.
    EXPECT_TRUE(complete);
}

INSTANTIATE_TEST_SUITE_P(Values, HostileField,
    ::testing::Values(HostileCase{"ParentTwice", "../../etc"}, HostileCase{"Subfolder", "a/b"},
        HostileCase{"Parent", ".."}, HostileCase{"WindowsParents", "..\\..\\Windows"},
        HostileCase{"AbsolutePath", "/etc/passwd"}, HostileCase{"DrivePath", "C:\\Windows"},
        HostileCase{"CurrentTwice", "./."}, HostileCase{"Dots", "...."}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
