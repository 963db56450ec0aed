// The pure parts of the import from disk: file numbers and the list order, barcode texts
// and the rules that carry them through a run.
#include "images/import/diskimportsettings.h"
#include "images/import/importbarcodetext.h"
#include "images/import/importfilelist.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

struct NumberCase {
    const char* name;
    const char* file;
    int offset; // -1: from the first digit
    std::int32_t number;
};

class FileNumbers : public ::testing::TestWithParam<NumberCase> {};

TEST_P(FileNumbers, AreReadAsTheSystemReadsIntegers)
{
    const NumberCase& c = GetParam();
    const QString file = QString::fromLatin1(c.file);
    // A negative offset in the case picks the search for the first digit; any other value reads at
    // exactly that place.
    EXPECT_EQ(c.offset < 0 ? FileNumberOf(file) : FileNumberAt(file, c.offset), c.number);
}

// Only the first run of digits counts, so IMG_0012_2.jpg gives 12, and its leading zeros do not
// make it octal. At an offset the number must begin right there: IMG_x12.jpg at 4 meets the x and
// gives 0, while A-7.jpg at 1 takes the sign along and gives -7. A number too large for 32 bits
// stops at the largest value.
INSTANTIATE_TEST_SUITE_P(Names, FileNumbers,
                         ::testing::Values(NumberCase{"FirstDigitRun", "IMG_0012_2.jpg", -1, 12},
                                           NumberCase{"NoDigit", "portrait.jpg", -1, 0},
                                           NumberCase{"AfterThePrefix", "IMG_0012.jpg", 4, 12},
                                           NumberCase{"NoNumberAtTheOffset", "IMG_x12.jpg", 4, 0},
                                           NumberCase{"SignAtTheOffset", "A-7.jpg", 1, -7},
                                           NumberCase{"TooLarge", "n99999999999.jpg", -1, 2147483647}),
                         [](const auto& info) { return std::string(info.param.name); });

// Gives the paths in list order, so that a whole expected order can be compared as one string.
QStringList Names(const std::vector<ImportFileEntry>& entries)
{
    QStringList names;
    for (const ImportFileEntry& entry : entries)
        names.append(entry.Path());
    return names;
}

TEST(ImportFileOrder, GoesByFolderThenByNumberOrByName)
{
    const std::vector<ImportFileEntry> files = {
        {"b10.jpg", "/B/", 10}, {"a2.jpg", "/b/", 2},   {"A10.jpg", "/B/", 10},
        {"x1.jpg", "/a/", 1},   {"c3.jpg", "/b/", 3}, {"a100.jpg", "/a/", 100},
    };
    std::vector<ImportFileEntry> numeric = files;
    SortImportFiles(numeric, CDiskImportSettings::kNumericOrder);
    // Folders are compared without case, so /b/ and /B/ sort as one folder with the numbers 2, 3,
    // 10, 10. The two tens are then settled by name, which puts A10 before b10 although b10 came
    // first in the input.
    EXPECT_EQ(Names(numeric).join(u' ').toStdString(), "/a/x1.jpg /a/a100.jpg /b/a2.jpg /b/c3.jpg /B/A10.jpg /B/b10.jpg");
    std::vector<ImportFileEntry> alphabetic = files;
    SortImportFiles(alphabetic, CDiskImportSettings::kAlphabeticOrder);
    // By name the digits are compared as characters, so A10 comes before a2 and a100 before x1;
    // the number of the entry plays no part.
    EXPECT_EQ(Names(alphabetic).join(u' ').toStdString(),
              "/a/a100.jpg /a/x1.jpg /B/A10.jpg /b/a2.jpg /B/b10.jpg /b/c3.jpg");
}

TEST(ImportPathIndex, FindsPathsInAnyCaseAndFollowsRemovedRows)
{
    ImportPathIndex index;
    index.Add(QStringLiteral("/p/a.jpg"), 0);
    index.Add(QStringLiteral("/p/b.jpg"), 1);
    index.Add(QStringLiteral("/p/c.jpg"), 2);
    EXPECT_EQ(index.Find(QStringLiteral("/P/B.JPG")), 1);
    // Removing a row moves the later ones up: a.jpg stays at 0 and c.jpg goes from 2 to 1, so the
    // index keeps matching a list that lost the same row.
    index.RemoveRow(1);
    EXPECT_EQ(index.Find(QStringLiteral("/p/b.jpg")), -1);
    EXPECT_EQ(index.Find(QStringLiteral("/p/a.jpg")), 0);
    EXPECT_EQ(index.Find(QStringLiteral("/p/c.jpg")), 1);
}

struct TextCase {
    const char* name;
    const char* text;
    const char* result;
};

class AuxiliaryValues : public ::testing::TestWithParam<TextCase> {};

TEST_P(AuxiliaryValues, AreTheKeysValueUpToItsFirstItem)
{
    EXPECT_EQ(AuxiliaryValue(QString::fromLatin1(GetParam().text)).toStdString(), GetParam().result);
}

// The key is found in any case and behind other keys. Its value ends before a comma or semicolon
// and loses a closed part in parentheses, so 123(7),A,B; gives 123. A parenthesis that is never
// closed stays in: 12(3; gives 12(3. Without the key the result is empty.
INSTANTIATE_TEST_SUITE_P(Descriptions, AuxiliaryValues,
                         ::testing::Values(TextCase{"ParenthesisedPartCut", "Auxiliary=123(7),A,B;", "123"},
                                           TextCase{"AmongOtherKeys", "Camera=Q; auxiliary=/%Fclass 1;Lens=50", "/%Fclass 1"},
                                           TextCase{"OpenParenthesisOnly", "Auxiliary=12(3;", "12(3"},
                                           TextCase{"NoSuchKey", "Camera=Q;", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

class CommentItems : public ::testing::TestWithParam<TextCase> {};

TEST_P(CommentItems, AreTheFirstItemOfTheComment)
{
    EXPECT_EQ(FirstCommentItem(QString::fromLatin1(GetParam().text)).toStdString(), GetParam().result);
}

// White space in front is dropped, then the item ends before a comma, semicolon or ampersand; a
// comment with none of these is taken whole.
INSTANTIATE_TEST_SUITE_P(Comments, CommentItems,
                         ::testing::Values(TextCase{"Comma", "  /%Fclass 1,second", "/%Fclass 1"},
                                           TextCase{"Semicolon", "\t\nX17;Y", "X17"},
                                           TextCase{"Ampersand", "A&B", "A"},
                                           TextCase{"Whole", "plain", "plain"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BarcodePlacement, ReadsThePrefixInAnyCase)
{
    // The prefix is three characters, the last a letter in either case. It is cut off and the rest
    // keeps its spelling, so /%KT7 gives the folder key T7. With an unknown letter such as X there
    // is no placement and the text comes back whole, prefix included.
    const struct {
        const char* text;
        std::int32_t kind;
        const char* rest;
    } cases[] = {{"/%fclass 1", BarcodePlacement::kFolderName, "class 1"},
                 {"/%KT7", BarcodePlacement::kFolderKey, "T7"},
                 {"/%s12", BarcodePlacement::kSubject, "12"},
                 {"/%H170", BarcodePlacement::kHeight, "170"},
                 {"/%X1", BarcodePlacement::kNone, "/%X1"}};
    for (const auto& c : cases) {
        const BarcodePlacement placement = ParseBarcodePlacement(QString::fromLatin1(c.text));
        EXPECT_EQ(placement.kind, c.kind) << c.text;
        EXPECT_EQ(placement.text.toStdString(), c.rest) << c.text;
    }
}

TEST(LeadBarcodeRule, LeadImagesCarryTheirTextToTheImagesAfterThem)
{
    // An image with a text is a lead, and the empty ones take the text of the last lead. With
    // leads left out, X gives X00, the two images after it X10 each, and Y takes over with Y00.
    // The two settings change only the leads: the images between them read X10 in all three cases.
    const QStringList read = {"X", "", "", "Y"};
    const struct {
        const char* name;
        bool importLead;
        bool dontMatchLead;
        const char* expected; // text, import, don't match of each image
    } cases[] = {{"ImportedLeads", true, false, "X10 X10 X10 Y10"},
                 {"LeadsLeftOut", false, false, "X00 X10 X10 Y00"},
                 {"LeadsNotMatched", true, true, "X11 X10 X10 Y11"}};
    for (const auto& c : cases) {
        // The rule remembers the last lead between calls, so each case starts with a new one and
        // the images must be applied in their order.
        LeadBarcodeRule rule(true, c.importLead, c.dontMatchLead);
        QStringList decisions;
        for (const QString& text : read) {
            const ImageBarcodeDecision d = rule.Apply(text);
            decisions.append(d.barcode + QString::number(d.import) + QString::number(d.dontMatch));
        }
        EXPECT_EQ(decisions.join(u' ').toStdString(), c.expected) << c.name;
    }
    // With the first argument false nothing is carried on: the image after X stays without a text.
    LeadBarcodeRule own(false, false, false);
    EXPECT_EQ(own.Apply(QStringLiteral("X")).barcode, "X");
    EXPECT_TRUE(own.Apply(QString()).barcode.isEmpty());
}

} // namespace
