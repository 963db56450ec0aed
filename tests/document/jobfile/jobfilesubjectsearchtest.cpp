// The job file's subject search: what finds a subject, how the rows are ranked and what they
// carry.
#include "jobfilesubjectfixture.h"

#include "document/lookupsubjectquery.h"

#include <string>
#include <vector>

namespace {

// The tests judge a row by its MatchKind: 1 is the key, 2 the unique value, 3 the last name, 4 the
// first name, 5 last then first name, 6 first then last name and 7 the home folder's name.
class JobFileSubjectSearch : public JobFileSubjectTest {
protected:
    // The kinds of every row up to the end row.
    std::vector<int> KindsFound(const QString& text)
    {
        std::vector<int> kinds;
        const auto query = backEnd.FindSubjects(text);
        // The kind is tested before it is kept, so the end row with kind 0 stays out of the list.
        for (LookupSubjectRow row = query->Next(); row.MatchKind != 0; row = query->Next())
            kinds.push_back(row.MatchKind);
        return kinds;
    }
};

TEST_F(JobFileSubjectSearch, OneLetterFindsNothingAndTwoSearch)
{
    Person(QStringLiteral("Ann"), QStringLiteral("Lee"));
    // Blanks around the text do not count towards its length: the first text is one letter, the
    // second has two and begins Lee.
    EXPECT_TRUE(KindsFound(QStringLiteral(" l ")).empty());
    EXPECT_EQ(KindsFound(QStringLiteral(" le ")), std::vector<int>{3});
}

TEST_F(JobFileSubjectSearch, TheStartOfTheKeyInAnotherCaseFindsByKeyOnly)
{
    const CObjectID subject = Person(QStringLiteral("Ann"), QStringLiteral("Abcott"));
    // A known key replaces the generated one to make the match certain. The text begins both
    // ABCD1234 and Abcott, but the subject gets one row, with the lower of the two kinds.
    backEnd.SetSubjectKey(subject, QStringLiteral("ABCD1234"));
    EXPECT_EQ(KindsFound(QStringLiteral("abc")), std::vector<int>{1});
}

// A search text and the kind of row it has to give. The name becomes part of the test's name, so
// it must be unique and free of blanks and punctuation.
struct NameCase {
    const char* name;
    QString text;
    int kind;
};

// The kind 0 of the NeitherName case stands for no row at all.
std::vector<int> KindsOf(int kind)
{
    // The braces make a list holding kind itself, so 5 gives {5}; parentheses would give five
    // zeros.
    return kind == 0 ? std::vector<int>() : std::vector<int>{kind};
}

class JobFileSubjectNameSearch : public JobFileSubjectSearch, public ::testing::WithParamInterface<NameCase> {};

TEST_P(JobFileSubjectNameSearch, FindsJohannaSmithersByTheRightKind)
{
    Person(QStringLiteral("Johanna"), QStringLiteral("Smithers"));
    EXPECT_EQ(KindsFound(GetParam().text), KindsOf(GetParam().kind));
}

// With one person in the job each case gives one row or none. In the text with extra blanks, smith
// begins Smithers and jo begins Johanna whatever the case, hence 5.
INSTANTIATE_TEST_SUITE_P(
    Texts, JobFileSubjectNameSearch,
    ::testing::Values(NameCase{"LastThenFirst", QStringLiteral("Smith Joh"), 5},
                      NameCase{"FirstThenLast", QStringLiteral("Joh Smith"), 6},
                      // Each word has to begin its name: "John" is not how "Johanna" begins.
                      NameCase{"WordsBeginTheNames", QStringLiteral("Smith John"), 0},
                      NameCase{"LastName", QStringLiteral("Smith"), 3},
                      NameCase{"FirstName", QStringLiteral("johanna"), 4},
                      NameCase{"ExtraBlanksBetweenWords", QStringLiteral("  smith   jo "), 5},
                      NameCase{"NeitherName", QStringLiteral("Jones"), 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(JobFileSubjectSearch, TheUniqueValueComesBeforeTheLastName)
{
    // The text 104 begins the unique value and the last name alike, and the single row carries the
    // lower kind.
    Person(QStringLiteral("Ann"), QStringLiteral("1042abc"), QStringLiteral("1042"));
    EXPECT_EQ(KindsFound(QStringLiteral("104")), std::vector<int>{2});
}

TEST_F(JobFileSubjectSearch, TheHomeFolderAloneRanksLastAfterEveryOtherKind)
{
    // The three subjects match by the folder name Class 3B, by Classen and by CLASS001. They are
    // created in the reverse of the expected order, so rows in list order would fail.
    const CObjectID inFolder = Person(QStringLiteral("Ann"), QStringLiteral("Lee"));
    backEnd.SetSubjectHomeFolder(inFolder, folder);
    const CObjectID byName = Person(QStringLiteral("Bob"), QStringLiteral("Classen"));
    const CObjectID byKey = Person(QStringLiteral("Cy"), QStringLiteral("Moe"));
    backEnd.SetSubjectKey(byKey, QStringLiteral("CLASS001"));

    const auto query = backEnd.FindSubjects(QStringLiteral("class"));
    std::vector<std::pair<int, CObjectID>> rows;
    for (LookupSubjectRow row = query->Next(); row.MatchKind != 0; row = query->Next())
        rows.emplace_back(row.MatchKind, row.SubjectID);
    EXPECT_EQ(rows, (std::vector<std::pair<int, CObjectID>>{{1, byKey}, {3, byName}, {7, inFolder}}));
}

TEST_F(JobFileSubjectSearch, ARowCarriesTheSubjectsKeyValuesAndFolderAndTheEndRowRepeats)
{
    const CObjectID subject = Person(QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("A1"));
    backEnd.SetSubjectHomeFolder(subject, folder);
    const auto query = backEnd.FindSubjects(QStringLiteral("Lee"));
    EXPECT_TRUE(query->HasUniqueField());
    EXPECT_TRUE(query->HasLastNameField());
    EXPECT_TRUE(query->HasFirstNameField());
    const LookupSubjectRow row = query->Next();
    EXPECT_EQ(row.MatchKind, 3);
    EXPECT_EQ(row.SubjectID, subject);
    EXPECT_TRUE(row.JobID.isEmpty());
    EXPECT_TRUE(row.FolderID.isEmpty());
    EXPECT_EQ(row.SubjectKey, backEnd.GetSubjectKey(subject));
    EXPECT_EQ(row.UniqueValue, QStringLiteral("A1"));
    EXPECT_EQ(row.LastName, QStringLiteral("Lee"));
    EXPECT_EQ(row.FirstName, QStringLiteral("Ann"));
    EXPECT_EQ(row.FolderName, QStringLiteral("Class 3B"));
    // Reading past the end is allowed and gives the same empty row again.
    for (int i = 0; i < 3; ++i) {
        const LookupSubjectRow end = query->Next();
        EXPECT_EQ(end.MatchKind, 0);
        EXPECT_TRUE(end.SubjectID.isEmpty());
        EXPECT_TRUE(end.SubjectKey.isEmpty());
    }
}

TEST_F(JobFileSubjectSearch, WithoutAFirstNameFieldTwoWordsAreNoNamesAndTheFirstNameIsNull)
{
    DetailFields fields;
    DetailFieldDef last;
    last.Name = QStringLiteral("Last Name");
    fields.Add(last);
    backEnd.SetSubjectDetailFields(fields);
    DetailValues details;
    details.SetValue(Field("Last Name"), oleauto::Variant(QStringLiteral("Smithers")));
    backEnd.CreateSubject(CObjectID(), QString(), details);

    // Two words count as names only as a pair, so nothing is found even though Smith begins
    // Smithers.
    EXPECT_TRUE(KindsFound(QStringLiteral("Smith Jo")).empty());
    const auto query = backEnd.FindSubjects(QStringLiteral("smith"));
    EXPECT_FALSE(query->HasFirstNameField());
    EXPECT_FALSE(query->HasUniqueField());
    const LookupSubjectRow row = query->Next();
    EXPECT_EQ(row.MatchKind, 3);
    // For a null and an empty text alike isEmpty is true; isNull is asked because null marks a
    // field the job does not have.
    EXPECT_TRUE(row.FirstName.isNull());
    EXPECT_TRUE(row.UniqueValue.isNull());
    EXPECT_FALSE(row.LastName.isNull());
}

TEST_F(JobFileSubjectSearch, TheRowsStayAsTheSearchFoundThem)
{
    const CObjectID subject = Person(QStringLiteral("Ann"), QStringLiteral("Lee"));
    const auto query = backEnd.FindSubjects(QStringLiteral("Lee"));
    // The subject is renamed and removed between the search and the first Next, so the row can be
    // right only if its values were taken by FindSubjects.
    backEnd.SetSubjectDetailValue(subject, Field("Last Name"), oleauto::Variant(QStringLiteral("Moe")));
    backEnd.RemoveSubject(subject);
    const LookupSubjectRow row = query->Next();
    EXPECT_EQ(row.SubjectID, subject);
    EXPECT_EQ(row.LastName, QStringLiteral("Lee"));
}

} // namespace
