// The case-blind order must be Qt's own, also where its ASCII shortcut hands over to Qt, and
// the hashed key must join exactly the texts that order takes as equal.
#include "foundation/text/nocaseorder.h"

#include <gtest/gtest.h>

#include <QString>

#include <vector>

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

// Every pair of texts built from letters whose folding is special: the key is shared exactly
// when Qt compares the two as equal.
TEST(NoCaseKey, IsSharedExactlyByTextsQtComparesAsEqual)
{
    const std::vector<QString> pieces{
        QStringLiteral("k"),      QStringLiteral("K"),      QStringLiteral("\u212a"), // Kelvin sign
        QStringLiteral("s"),      QStringLiteral("\u017f"), QStringLiteral("ss"),     // long s
        QStringLiteral("\u00df"), QStringLiteral("\u1e9e"),                           // sharp s
        QStringLiteral("\u03c3"), QStringLiteral("\u03c2"), QStringLiteral("\u03a3"), // sigmas
        QStringLiteral("i"),      QStringLiteral("I"),      QStringLiteral("\u0130"), QStringLiteral("\u0131"),
        QStringLiteral("\U00010400"), QStringLiteral("\U00010428"),                   // Deseret pair
        QStringLiteral("\U0001D400"), QStringLiteral("\xe9"), QStringLiteral("\xc9"), QStringLiteral("_"),
    };
    std::vector<QString> texts{QString()};
    for (const QString& first : pieces) {
        texts.push_back(first);
        for (const QString& second : pieces)
            texts.push_back(first + second);
    }
    for (const QString& left : texts) {
        for (const QString& right : texts) {
            const bool equal = QString::compare(left, right, Qt::CaseInsensitive) == 0;
            ASSERT_EQ(NoCaseKey(left) == NoCaseKey(right), equal) << left.toStdString() << " / " << right.toStdString();
        }
    }
}

} // namespace
