// The case-blind order must be Qt's own, also where its ASCII shortcut hands over to Qt.
#include "foundation/text/nocaseorder.h"

#include <gtest/gtest.h>

#include <QString>

namespace {

struct Pair {
    const char* name;
    QString left;
    QString right;
};

class NoCaseOrder : public ::testing::TestWithParam<Pair> {};

TEST_P(NoCaseOrder, AgreesWithQtBothWays)
{
    const Pair& pair = GetParam();
    EXPECT_EQ(LessNoCase(pair.left, pair.right), QString::compare(pair.left, pair.right, Qt::CaseInsensitive) < 0);
    EXPECT_EQ(LessNoCase(pair.right, pair.left), QString::compare(pair.right, pair.left, Qt::CaseInsensitive) < 0);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, NoCaseOrder,
    ::testing::Values(Pair{"EqualButCase", QStringLiteral("Subject 12"), QStringLiteral("sUBJECT 12")},
                      Pair{"FirstDifference", QStringLiteral("Subject 12"), QStringLiteral("subject 13")},
                      Pair{"PrefixIsShorter", QStringLiteral("ab"), QStringLiteral("ABC")},
                      Pair{"BothEmpty", QString(), QString()},
                      Pair{"EmptyFirst", QString(), QStringLiteral("a")},
                      // Between 'Z' and 'a' in ASCII: folding puts the letters after them.
                      Pair{"UnderscoreAgainstLetter", QStringLiteral("_x"), QStringLiteral("Ax")},
                      Pair{"BracketAgainstLetter", QStringLiteral("[1"), QStringLiteral("z1")},
                      Pair{"UmlautAfterEqualPrefix", QStringLiteral("M\u00dcLLER"), QStringLiteral("m\u00fcller")},
                      Pair{"UmlautAgainstAscii", QStringLiteral("M\u00fcller"), QStringLiteral("Mz")},
                      Pair{"SharpSAgainstDoubleS", QStringLiteral("Stra\u00dfe"), QStringLiteral("STRASSE")},
                      Pair{"KelvinSignAgainstK", QStringLiteral("\u212a1"), QStringLiteral("k2")},
                      Pair{"SurrogatePair", QStringLiteral("a\U0001D400"), QStringLiteral("A\U0001D401")}),
    [](const ::testing::TestParamInfo<Pair>& info) { return std::string(info.param.name); });

} // namespace
