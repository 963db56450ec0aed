// Field templates over a source that answers a few fields and notes how it was asked.

#include "document/details/fieldtemplate.h"
#include "document/infosource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Answers firstname with Ann and grade with 4 in mode 0, and "pic" in mode 1 with a number
// standing for a value that is no picture; every question is noted as "scope|key|flags|mode".
class RecordingSource : public CInfoSource {
public:
    bool GetField(const QString* scope, const QString& key, std::int32_t flags, oleauto::Variant& result,
                  std::int32_t mode) override
    {
        // A null scope is noted as a dash and an empty one as nothing, so a case can tell them
        // apart: "-|grade|0|0" against "|grade|0|0".
        asked.push_back((scope ? scope->toStdString() : std::string("-")) + "|" + key.toStdString() + "|"
                        + std::to_string(flags) + "|" + std::to_string(mode));
        // Mode 1 matches its key exactly and falls through to no other field, so a question for
        // logo or for an empty key goes unanswered.
        if (mode == 1) {
            if (key == QLatin1String("pic")) {
                result = oleauto::Variant(std::int32_t(7));
                return true;
            }
            return false;
        }
        if (key.compare(QLatin1String("firstname"), Qt::CaseInsensitive) == 0)
            result = oleauto::Variant(QStringLiteral("Ann"));
        else if (key.compare(QLatin1String("grade"), Qt::CaseInsensitive) == 0)
            result = oleauto::Variant(QStringLiteral("4"));
        else
            return false;
        return true;
    }

    std::vector<std::string> asked;
};

struct TemplateCase {
    const char* name;
    const char* pattern;
    const char* expanded;
    // The questions expected, in order; empty where the pattern has to be expanded without asking
    // the source.
    std::vector<std::string> asked;
};

class ExpandFieldTemplateTest : public ::testing::TestWithParam<TemplateCase> {};

TEST_P(ExpandFieldTemplateTest, FillsInTheAnsweredFields)
{
    RecordingSource source;
    EXPECT_EQ(ExpandFieldTemplate(source, QString::fromUtf8(GetParam().pattern)),
              QString::fromUtf8(GetParam().expanded));
    // The whole list is compared, so an extra, missing or reordered question fails the case even
    // when the expanded text is right.
    EXPECT_EQ(source.asked, GetParam().asked);
}

// The third part of a noted question holds the flags: a quoted or angled name gives 1, a question
// mark gives 2, and @?"grade" gives both, 3. The character that ends a bare name stays in the
// text, as the comma after @firstname does. In "Grade @grade@" the name ends at the second at
// sign, which has nothing after it and is dropped.
INSTANTIATE_TEST_SUITE_P(
    Templates, ExpandFieldTemplateTest,
    ::testing::Values(
        TemplateCase{"CommaEndsABareName", "Dear @firstname,", "Dear Ann,", {"-|firstname|0|0"}},
        TemplateCase{"TwoAtSignsGiveOne", "5@@6", "5@6", {}},
        TemplateCase{"AFinalAtSignIsDropped", "Grade @grade@", "Grade 4", {"-|grade|0|0"}},
        TemplateCase{"AnUnansweredFieldGivesNothing", "@missing!", "!", {"-|missing|0|0"}},
        TemplateCase{"AnEmptyBareNameGivesNothing", "@ x", " x", {}},
        TemplateCase{"AnEmptyAngleNameDisappears", "a@<>b", "ab", {}},
        TemplateCase{"AQuotedNameIsLiteral", "@\"first name, or: none\"", "", {"-|first name, or: none|1|0"}},
        TemplateCase{"AnAngleNameIsLiteral", "<@<grade>>", "<4>", {"-|grade|1|0"}},
        TemplateCase{"AQuestionMarkMakesItOptional", "@?grade", "4", {"-|grade|2|0"}},
        TemplateCase{"OptionalAndQuoted", "@?\"grade\"", "4", {"-|grade|3|0"}},
        TemplateCase{"AScopeAsksThatScope", "@folder:name.", ".", {"folder|name|0|0"}},
        TemplateCase{"AnEmptyScopeIsAScope", "@:grade", "4", {"|grade|0|0"}},
        TemplateCase{"AScopeWithoutNameAsksTheScopeWord", "@folder: x", " x", {"-|folder|0|0"}},
        TemplateCase{"AnUnclosedQuoteRunsToTheEnd", "x@\"grade", "x4", {"-|grade|1|0"}}),
    [](const ::testing::TestParamInfo<TemplateCase>& info) { return std::string(info.param.name); });

struct TokenCase {
    const char* name;
    const char* text;
    const char* token;
    std::int32_t flags;
    qsizetype end; // where the position is left
};

class ParseFieldTokenTest : public ::testing::TestWithParam<TokenCase> {};

TEST_P(ParseFieldTokenTest, ReadsOneName)
{
    const QString text = QString::fromUtf8(GetParam().text);
    // The position goes in as the start of the token and comes back as the place where reading
    // should go on.
    qsizetype position = 0;
    const FieldToken token = ParseFieldToken(text, position);
    EXPECT_EQ(token.Name, QString::fromUtf8(GetParam().token));
    EXPECT_EQ(token.Flags(), GetParam().flags);
    EXPECT_EQ(position, GetParam().end);
}

// In the first case the name fills indexes 0 to 15 and the position stays on the slash at 16. In
// the second the question mark and the quote give 2 + 1 = 3, the closing quote is at index 5, and
// the position moves past it to 6. A token that begins with a stop character moves nothing, so a
// caller that loops has to step on by itself.
INSTANTIATE_TEST_SUITE_P(
    Tokens, ParseFieldTokenTest,
    ::testing::Values(TokenCase{"ABareNameStopsBeforeTheStopCharacter", "first-name_2'*=x/rest", "first-name_2'*=x", 0, 16},
                      TokenCase{"TheClosingQuoteIsSkipped", "?\"a:b\"c", "a:b", 3, 6},
                      TokenCase{"TheClosingAngleIsSkipped", "<a b>c", "a b", 1, 5},
                      TokenCase{"AStopCharacterFirstGivesAnEmptyName", ".x", "", 0, 0}),
    [](const ::testing::TestParamInfo<TokenCase>& info) { return std::string(info.param.name); });

TEST(ResolvePictureReference, TakesNoPictureFromTheWholeTextAndAsksNoFurther)
{
    RecordingSource source;
    const QString reference = QStringLiteral("@pic");
    // The source does answer pic, but with a number. That answer to the whole text is not a
    // picture, so the result is empty, and the single question noted shows that the text was not
    // then read as a reference.
    EXPECT_EQ(ResolvePictureReference(source, &reference, false).vt(), VT_EMPTY);
    EXPECT_EQ(source.asked, (std::vector<std::string>{"-|pic|0|1"}));
}

TEST(ResolvePictureReference, ReadsAReferenceWhenTheWholeTextIsNotAnswered)
{
    RecordingSource source;
    const QString reference = QStringLiteral("@folder:?logo");
    EXPECT_EQ(ResolvePictureReference(source, &reference, true).vt(), VT_EMPTY);
    // The whole text after the at sign is asked for first, and the true argument shows as flag 16.
    // Only then is it split into scope and name, where the question mark adds 2: 16 + 2 = 18.
    EXPECT_EQ(source.asked, (std::vector<std::string>{"-|folder:?logo|16|1", "folder|logo|18|1"}));
}

TEST(ResolvePictureReference, ABracketedFirstNameTakesNoScope)
{
    RecordingSource source;
    // The first question still carries the quotes, so it does not match pic and goes unanswered.
    // The second asks for the name without them, under flag 1 and with no scope, and the text
    // after the colon plays no part.
    const QString reference = QStringLiteral("\"pic\":x");
    const oleauto::Variant value = ResolvePictureReference(source, &reference, false);
    EXPECT_EQ(value.vt(), VT_I4) << "a reference's answer is taken whatever its type";
    EXPECT_EQ(source.asked, (std::vector<std::string>{"-|\"pic\":x|0|1", "-|pic|1|1"}));
}

TEST(ResolvePictureReference, AnEmptyReferenceAsksNothing)
{
    RecordingSource source;
    const QString reference = QStringLiteral("@");
    EXPECT_EQ(ResolvePictureReference(source, &reference, false).vt(), VT_EMPTY);
    EXPECT_TRUE(source.asked.empty());
    // A null reference differs from a lone at sign: it does ask, once, with an empty key.
    EXPECT_EQ(ResolvePictureReference(source, nullptr, true).vt(), VT_EMPTY);
    EXPECT_EQ(source.asked, (std::vector<std::string>{"-||16|1"}));
}

} // namespace
