// The lookup's model over searches the test scripts: merging results in place, the match kinds'
// display texts and the columns that follow the job's fields.
#include "groupnames/lookup/subjectlookupmodel.h"

#include "document/jobfile/thedocumentqzh.h"
#include "document/lookupsubjectquery.h"
#include "document/objectmodel/databasemanager.h"
#include "document/thedocument.h"
#include "shell/qstringprinter.h"

#include <QPersistentModelIndex>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Hands out the given rows in order and then default rows, which the model takes as the end of the
// search. The cursor stops at the end, so further calls to Next give the same empty row.
class ScriptedQuery final : public LookupSubjectQuery {
public:
    ScriptedQuery(std::vector<LookupSubjectRow> rows, bool unique) : m_rows(std::move(rows)), m_unique(unique) {}
    bool HasUniqueField() const override { return m_unique; }
    bool HasLastNameField() const override { return true; }
    bool HasFirstNameField() const override { return true; }
    LookupSubjectRow Next() override { return m_next < m_rows.size() ? m_rows[m_next++] : LookupSubjectRow(); }

private:
    std::vector<LookupSubjectRow> m_rows;
    std::size_t m_next = 0;
    bool m_unique;
};

// A job file whose search answers each text with the rows the test gives for it.
class ScriptedJobFile final : public CTheDocumentQZH {
public:
    using CTheDocumentQZH::CTheDocumentQZH;
    std::shared_ptr<LookupSubjectQuery> FindSubjects(const QString& text) override
    {
        // The query gets its own copy of the rows, so the same text can be searched again. A text
        // without a script gets an empty entry from operator[] and so finds nothing. The value of
        // unique is taken at this moment, so a change shows from the next search on.
        return std::make_shared<ScriptedQuery>(answers[text], unique);
    }
    std::map<QString, std::vector<LookupSubjectRow>> answers;
    bool unique = false;
};

// Builds a result whose key is "K" and the id, so id "1" is shown with key "K1". The kind says
// which fields the search matched and decides what is highlighted.
LookupSubjectRow Found(int kind, const char* id, const char* last, const char* first, const char* folder = "")
{
    LookupSubjectRow row;
    row.MatchKind = kind;
    row.SubjectID = QString::fromUtf8(id);
    row.SubjectKey = QStringLiteral("K") + row.SubjectID;
    row.LastName = QString::fromUtf8(last);
    row.FirstName = QString::fromUtf8(first);
    row.FolderName = QString::fromUtf8(folder);
    return row;
}

class SubjectLookupModelTest : public testing::Test {
protected:
    // The members are built before this body runs, so the model already exists when the document
    // gets its back end. That works because the model searches only when a test calls reset.
    SubjectLookupModelTest() { document.SetImpl(backEnd); }

    void search(const QString& text)
    {
        model.reset(text);
        // Plays the view's part: a view asks for more rows as long as canFetchMore says there are
        // some. One call to fetchMore handles one result, and the last call meets the empty row
        // and ends the search.
        while (model.canFetchMore({}))
            model.fetchMore({});
    }
    QString shown(int row, int column) const { return model.index(row, column).data(Qt::DisplayRole).toString(); }
    // The column is asked for at each use because a unique field moves it from 5 to 6.
    int nameColumn() const { return model.extraColumn(SubjectLookupModel::ExtraName); }

    CTheDocument document{0};
    std::shared_ptr<ScriptedJobFile> backEnd = std::make_shared<ScriptedJobFile>(document);
    // Declared after the document it points to, so it is destroyed first.
    SubjectLookupModel model{QSharedPointer<DatabaseManager>::create(&document)};
};

// "le" finds ids 1, 2 and 3, "lee" only id 1. Row 0 is updated in place and reports one
// dataChanged, while rows 1 and 2 go once the search has ended.
TEST_F(SubjectLookupModelTest, ALetterMoreUpdatesTheRowsThatStayAndRemovesTheRestAtTheEnd)
{
    backEnd->answers[QStringLiteral("le")] = {Found(3, "1", "Lee", "Ann"), Found(3, "2", "Levy", "Bo"),
                                              Found(3, "3", "Lewis", "Cy")};
    backEnd->answers[QStringLiteral("lee")] = {Found(3, "1", "Lee", "Ann")};
    search(QStringLiteral("le"));
    ASSERT_EQ(model.rowCount(), 3);
    const QPersistentModelIndex kept = model.index(0, SubjectLookupModel::ColumnKey);
    QSignalSpy inserted(&model, &SubjectLookupModel::rowsInserted);
    QSignalSpy changed(&model, &SubjectLookupModel::dataChanged);

    // Called step by step instead of through search(), to look at the model between the two
    // fetches.
    model.reset(QStringLiteral("lee"));
    model.fetchMore({});
    EXPECT_EQ(model.rowCount(), 3) << "rows behind the last result wait for the end of the search";
    EXPECT_EQ(changed.size(), 1);
    // This fetch gets the empty row, which ends the search and removes the rows behind the last
    // result.
    model.fetchMore({});
    EXPECT_FALSE(model.canFetchMore({}));
    EXPECT_EQ(model.rowCount(), 1);
    EXPECT_TRUE(inserted.isEmpty());
    EXPECT_TRUE(kept.isValid());
    EXPECT_EQ(kept.row(), 0);
}

// The rows start as 2, 3. Id 9 is not among them and goes in at the cursor, giving 9, 2, 3. Id 3
// is then found further down, so row 2, which the cursor passes over, is dropped and 9, 3 remain.
TEST_F(SubjectLookupModelTest, AResultBeforeTheCursorIsInsertedAndThePassedRowsGo)
{
    backEnd->answers[QStringLiteral("ab")] = {Found(3, "2", "Abel", "Bo"), Found(3, "3", "Abt", "Cy")};
    backEnd->answers[QStringLiteral("abt")] = {Found(1, "9", "Zed", "Al"), Found(3, "3", "Abt", "Cy")};
    search(QStringLiteral("ab"));
    search(QStringLiteral("abt"));
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.index(0, SubjectLookupModel::ColumnId).data().toString(), QStringLiteral("9"));
    EXPECT_EQ(model.index(1, SubjectLookupModel::ColumnId).data().toString(), QStringLiteral("3"));
}

// One search and the texts expected in the two columns. The text is what the user types and also
// the key of the scripted answer, so blanks around it have to reach the back end unchanged.
struct ShownCase {
    const char* name;
    QString text;
    LookupSubjectRow found;
    QString nameShown;
    QString keyShown;
};

// GoogleTest finds this by its name and argument and prints the case's name instead of the bytes
// of the struct.
void PrintTo(const ShownCase& c, std::ostream* os) { *os << c.name; }

class SubjectLookupShown : public SubjectLookupModelTest, public testing::WithParamInterface<ShownCase> {};

TEST_P(SubjectLookupShown, HighlightsWhatTheSearchMatched)
{
    backEnd->answers[GetParam().text] = {GetParam().found};
    search(GetParam().text);
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_EQ(shown(0, nameColumn()), GetParam().nameShown);
    EXPECT_EQ(shown(0, SubjectLookupModel::ColumnKey), GetParam().keyShown);
}

// Kind 1 highlights the key, 3 the last name, 4 the first name, 5 last then first and 6 first then
// last. Kinds 4 and 6 put the first name in front, as "Ann Lee", the others show "Lee, Ann". The
// highlighted part keeps the spelling of the data, so "ka" marks "Ka", and " le " marks two
// letters because the blanks do not count.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SubjectLookupShown,
    testing::Values(
        ShownCase{"Key", "ka", Found(1, "a1", "Lee", "Ann"), "Lee, Ann", "<b><u>Ka</u></b>1"},
        ShownCase{"LastName", " le ", Found(3, "1", "Lee", "Ann"), "<b><u>Le</u></b>e, Ann", "K1"},
        ShownCase{"FirstName", "an", Found(4, "1", "Lee", "Ann"), "<b><u>An</u></b>n Lee", "K1"},
        ShownCase{"LastThenFirst", "ab cd", Found(5, "1", "Abbot", "Cdric"),
                  "<b><u>Ab</u></b>bot, <b><u>Cd</u></b>ric", "K1"},
        ShownCase{"FirstThenLast", "cd ab", Found(6, "1", "Abbot", "Cdric"),
                  "<b><u>Cd</u></b>ric <b><u>Ab</u></b>bot", "K1"},
        // The highlight covers the escaped characters of the search text.
        ShownCase{"MarkupIsEscaped", "<a", Found(3, "&", "<ab>", "B&B"), "<b><u>&lt;a</u></b>b&gt;, B&amp;B",
                  "K&amp;"}),
    [](const auto& info) { return std::string(info.param.name); });

// Without a unique field the name is column 5, the last of six. Once a search reports such a
// field, "Unique" is inserted at 5 and the name moves to 6, so a stored column number may go stale
// between searches.
TEST_F(SubjectLookupModelTest, TheUniqueColumnFollowsTheJobsFields)
{
    backEnd->answers[QStringLiteral("le")] = {Found(3, "1", "Lee", "Ann")};
    search(QStringLiteral("le"));
    EXPECT_EQ(model.extraColumn(SubjectLookupModel::ExtraUnique), -1);
    EXPECT_EQ(model.columnCount(), 6);
    EXPECT_EQ(model.headerData(5, Qt::Horizontal).toString(), QStringLiteral("Name"));

    backEnd->unique = true;
    QSignalSpy columns(&model, &SubjectLookupModel::columnsInserted);
    search(QStringLiteral("le"));
    ASSERT_EQ(columns.size(), 1);
    // Argument 1 of columnsInserted is the first new column; argument 0 is the parent index.
    EXPECT_EQ(columns.first().at(1).toInt(), 5);
    EXPECT_EQ(model.headerData(5, Qt::Horizontal).toString(), QStringLiteral("Unique"));
    EXPECT_EQ(model.headerData(6, Qt::Horizontal).toString(), QStringLiteral("Name"));
}

// An empty text starts no search, so nothing reaches an end that would remove the old rows.
// Emptying the model takes a call to clear().
TEST_F(SubjectLookupModelTest, AnEmptyTextSearchesNothingAndKeepsTheRows)
{
    backEnd->answers[QStringLiteral("le")] = {Found(3, "1", "Lee", "Ann")};
    search(QStringLiteral("le"));
    search(QString());
    EXPECT_EQ(model.rowCount(), 1);
    model.clear();
    EXPECT_EQ(model.rowCount(), 0);
}

} // namespace
