// The report of the catalogue's templates: duplicates, the filters, the export and opening a
// template from it.
#include "design/designsreportdlg.h"
#include "document/settings/optionsvariables.h"
#include "document/templates/designs.h"
#include "foundation/errors/messagepresenter.h"
#include "shell/controls/gridctrl.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// The fields mirror what a scan reads from a file. `kind` stays a plain number, so a value the
// report does not list, such as 13, can be given too.
struct FakeTemplate {
    QString fileName;
    int kind;
    QString description;
    QString key;
};

// A catalogue as its last scan left it: folders with their files and headers.
class FakeDesignSets : public CDesignSets {
public:
    explicit FakeDesignSets(std::vector<std::pair<QString, std::vector<FakeTemplate>>> folders)
        : m_folders(std::move(folders))
    {
    }

    QStringList GetFolders() const override
    {
        // The order of this list defines the folder index that the other methods take: "/srv/b"
        // comes second, so it is folder 1.
        QStringList folders;
        for (const auto& [folder, files] : m_folders)
            folders << folder;
        return folders;
    }
    // Counts the files of each kind, also those the report leaves out; folder 0 answers 3 although
    // only two of its files get a row.
    int GetTemplateCount(int folder) const override { return static_cast<int>(Files(folder).size()); }
    QString GetTemplatePath(int folder, int i) const override
    {
        return m_folders[static_cast<std::size_t>(folder)].first + QLatin1Char('/') + Files(folder)[static_cast<std::size_t>(i)].fileName;
    }
    DesignHeader GetTemplateInfo(int folder, int i) const override
    {
        const FakeTemplate& file = Files(folder)[static_cast<std::size_t>(i)];
        // Only the three fields set below carry test data; the rest of the header keeps its
        // defaults.
        DesignHeader header;
        header.kind = file.kind;
        header.description = file.description;
        header.key = file.key;
        return header;
    }

private:
    // Neither index is range-checked here or in the callers. A negative number turns into a huge
    // `std::size_t`, so the caller must stay within GetFolders() and GetTemplateCount().
    const std::vector<FakeTemplate>& Files(int folder) const { return m_folders[static_cast<std::size_t>(folder)].second; }

    std::vector<std::pair<QString, std::vector<FakeTemplate>>> m_folders;
};

// Two folders: the same group title twice, keys shared within a kind and across kinds, a
// title shared across kinds, and a kind the report does not list.
const FakeDesignSets& Catalogue()
{
    // Built once on first use and shared unchanged by the tests. "Class.qxw" and "class.qxw" are
    // both kind 4 and clash despite case and the description on one of them; "Pack.qxw" has kinds
    // 0 and 6 and does not clash. Keys "k1" and "K1" clash within kind 0, and "Odd.qxw" has the
    // unlisted kind 13.
    static const FakeDesignSets catalogue({
        {QStringLiteral("/srv/a"),
         {{QStringLiteral("Class.qxw"), 4, QStringLiteral("Class \"A\" photo"), QString()},
          {QStringLiteral("Pack.qxw"), 0, QString(), QStringLiteral("k1")},
          {QStringLiteral("Odd.qxw"), 13, QString(), QString()}}},
        {QStringLiteral("/srv/b"),
         {{QStringLiteral("class.qxw"), 4, QString(), QString()},
          {QStringLiteral("Pack.qxw"), 6, QString(), QString()},
          {QStringLiteral("Item.qxw"), 0, QString(), QStringLiteral("K1")},
          {QStringLiteral("Plain.qxw"), 4, QString(), QString()}}},
        {QStringLiteral("/srv/c"), {{QStringLiteral("Solo.qxw"), 5, QString(), QString()}}},
    });
    return catalogue;
}

// An empty `kind` marks a folder row; the listing test picks its colour checks by that.
struct RowCase {
    int row;
    QString name;
    QString kind;
    QString key;
    QString issue;
};

// Row 0 is the grid's header, so the numbers start at 1. Three folders and seven listed templates
// make ten rows; "Odd.qxw" would stand between rows 3 and 4. A change to the catalogue must be
// carried over here and into the filter, export and double-click expectations.
const std::vector<RowCase> kRows = {
    {1, QStringLiteral("/srv/a"), QString(), QString(), QString()},
    {2, QStringLiteral("Class.qxw (Class \"A\" photo)"), QStringLiteral("G/page"), QString(), QStringLiteral("dup/id")},
    {3, QStringLiteral("Pack.qxw"), QStringLiteral("P/layout"), QStringLiteral("k1"), QStringLiteral("dup/key")},
    {4, QStringLiteral("/srv/b"), QString(), QString(), QString()},
    {5, QStringLiteral("class.qxw"), QStringLiteral("G/page"), QString(), QStringLiteral("dup/id")},
    {6, QStringLiteral("Pack.qxw"), QStringLiteral("C/block"), QString(), QString()},
    {7, QStringLiteral("Item.qxw"), QStringLiteral("P/layout"), QStringLiteral("K1"), QStringLiteral("dup/key")},
    {8, QStringLiteral("Plain.qxw"), QStringLiteral("G/page"), QString(), QString()},
    {9, QStringLiteral("/srv/c"), QString(), QString(), QString()},
    {10, QStringLiteral("Solo.qxw"), QStringLiteral("C/Page"), QString(), QString()},
};

// GetItem is told by the mask to fetch the background colour alone, for the cell named by row and
// column. A failed fetch is recorded but does not stop the test, and the item's initial colour is
// returned.
QColor Background(const CGridCtrl& grid, int row, int column)
{
    CGridCtrl::ItemInfo item;
    item.row = row;
    item.column = column;
    item.mask = CGridCtrl::ItemMask::BkColour;
    EXPECT_TRUE(grid.GetItem(item));
    return item.bkColour;
}

class DesignsReportTest : public ::testing::Test {
protected:
    // The export test installs a presenter that refers to its own local variables. Removing it
    // here also covers a test that returns early or stops at a failed ASSERT.
    void TearDown() override { SetMessagePresenter({}); }

    // The rows shown, by their first column.
    QStringList Shown() const
    {
        QStringList shown;
        // Starts below the header, which would otherwise count as a shown row.
        for (int row = 1; row < dialog.Grid()->GetRowCount(); ++row) {
            // A filtered row stays in the grid with height 0, so GetRowCount() does not shrink and
            // row numbers stay the same under a filter.
            if (dialog.Grid()->GetRowHeight(row) > 0)
                shown << dialog.Grid()->GetItemText(row, CDesignsReportDlg::kNameColumn);
        }
        return shown;
    }
    // Lets the posted refilter steps run to their end.
    void Settle() const
    {
        // The number of rounds is fixed, well above the ten rows of the catalogue; a much larger
        // catalogue may need more. The cast is needed because this helper is const while
        // sendPostedEvents takes a non-const receiver.
        for (int i = 0; i < 100; ++i)
            QCoreApplication::sendPostedEvents(const_cast<CDesignsReportDlg*>(&dialog));
    }

    // Each test gets a new fixture and so a new dialog, which means that filters set in one test
    // do not reach the next.
    CDesignsReportDlg dialog{Catalogue(), nullptr};
};

TEST_F(DesignsReportTest, ListsEveryTemplateUnderItsFolderAndMarksDuplicateIdsAndKeys)
{
    const CGridCtrl& grid = *dialog.Grid();
    // An ASSERT, because the loop below reads rows by number: ten expected rows and the header
    // make 11.
    ASSERT_EQ(grid.GetRowCount(), static_cast<int>(kRows.size()) + 1);
    EXPECT_EQ(grid.GetItemText(0, CDesignsReportDlg::kNameColumn), QStringLiteral("Folder/Filename (description)"));
    EXPECT_EQ(grid.GetItemText(0, CDesignsReportDlg::kIssueColumn), QStringLiteral("Issue"));
    const QColor red(255, 230, 230);
    for (const RowCase& c : kRows) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(grid.GetItemText(c.row, CDesignsReportDlg::kNameColumn), c.name);
        EXPECT_EQ(grid.GetItemText(c.row, CDesignsReportDlg::kKindColumn), c.kind);
        EXPECT_EQ(grid.GetItemText(c.row, CDesignsReportDlg::kKeyColumn), c.key);
        EXPECT_EQ(grid.GetItemText(c.row, CDesignsReportDlg::kIssueColumn), c.issue);
        if (c.kind.isEmpty()) {
            EXPECT_EQ(Background(grid, c.row, CDesignsReportDlg::kNameColumn), QColor(230, 230, 230));
        } else {
            // Comparing two truth values checks both directions: red where the issue is a
            // duplicate id, and not red elsewhere. Row 3 with "dup/key" must therefore have a
            // plain name cell and a red key cell.
            EXPECT_EQ(Background(grid, c.row, CDesignsReportDlg::kNameColumn) == red, c.issue.endsWith(QStringLiteral("/id")));
            EXPECT_EQ(Background(grid, c.row, CDesignsReportDlg::kKeyColumn) == red, c.issue.endsWith(QStringLiteral("/key")));
        }
    }
    // Templates are numbered; the kind the report does not list is counted all the same.
    EXPECT_EQ(grid.GetItemValue(10, 0).get().lVal, 7);
    // Eight templates are counted against seven rows, since "Odd.qxw" is included. A clashing pair
    // counts once, not once for each file.
    EXPECT_EQ(dialog.SummaryLabel()->text(),
              QStringLiteral("Summary: 3 folders, 8 templates, 1 duplicate ids, 1 duplicate keys"));
}

struct FilterCase {
    const char* name;
    QString search;
    bool foldersOnly;
    bool issuesOnly;
    QStringList shown;
};

class DesignsReportFilter : public DesignsReportTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(DesignsReportFilter, ShowsTheRowsOneStepAtATime)
{
    const FilterCase& c = GetParam();
    // The unfiltered list is the baseline for the checks before and after the first step.
    const QStringList all = Shown();
    ASSERT_EQ(all.size(), static_cast<int>(kRows.size()));
    if (c.foldersOnly)
        dialog.FoldersOnlyBox()->click();
    if (c.issuesOnly)
        dialog.IssuesOnlyBox()->click();
    dialog.SearchEdit()->setText(c.search);
    // Nothing changes before the posted steps run, and one step changes at most one row.
    EXPECT_EQ(Shown(), all);
    QCoreApplication::sendPostedEvents(&dialog);
    // A lower bound, because a step may also leave its row shown; with ten rows, nine or ten are
    // accepted.
    EXPECT_GE(Shown().size(), all.size() - 1);
    Settle();
    EXPECT_EQ(Shown(), c.shown);
}

// "c/b" is found only in the kind "C/block" of row 6. A search keeps folders without a match, such
// as "/srv/c", whereas the issues filter drops that folder because nothing in it is a duplicate.
// The case names become part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, DesignsReportFilter,
    ::testing::Values(
        FilterCase{"IssuesOnlyKeepsTheFoldersOfDuplicates", QString(), false, true,
                   {QStringLiteral("/srv/a"), QStringLiteral("Class.qxw (Class \"A\" photo)"), QStringLiteral("Pack.qxw"),
                    QStringLiteral("/srv/b"), QStringLiteral("class.qxw"), QStringLiteral("Item.qxw")}},
        FilterCase{"FoldersOnly", QString(), true, false,
                   {QStringLiteral("/srv/a"), QStringLiteral("/srv/b"), QStringLiteral("/srv/c")}},
        FilterCase{"SearchMatchesAnyColumnWithoutCaseAndKeepsFolders", QStringLiteral("c/b"), false, false,
                   {QStringLiteral("/srv/a"), QStringLiteral("/srv/b"), QStringLiteral("Pack.qxw"), QStringLiteral("/srv/c")}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DesignsReportTest, ANewSearchDropsThePendingStepsOfTheLast)
{
    // No events are sent between the two calls, so the steps for "solo" are still waiting when the
    // text is cleared. If they still took effect, rows would be missing from the ten expected.
    dialog.SearchEdit()->setText(QStringLiteral("solo"));
    dialog.SearchEdit()->setText(QString());
    Settle();
    EXPECT_EQ(Shown().size(), static_cast<int>(kRows.size()));
}

struct ExportCase {
    const char* name;
    // Inside the test's folder; a folder that is not there cannot take the file.
    const char* file;
    bool written;
};

class DesignsReportExport : public DesignsReportTest, public ::testing::WithParamInterface<ExportCase> {};

// The export writes the rows shown with quotes doubled, or reports why it could not.
TEST_P(DesignsReportExport, WritesTheShownRowsOrSaysWhyNot)
{
    const ExportCase& c = GetParam();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // This only joins the names and creates nothing, so "gone" does not exist when the export
    // tries to write into it.
    const QString path = folder.filePath(QString::fromLatin1(c.file));
    dialog.IssuesOnlyBox()->click();
    // The export takes the rows shown, so the filter must have finished first; six rows are left.
    Settle();
    QStringList messages;
    QStringList filters;
    // The presenter receives both plain messages and the file choice. Messages are collected and
    // answered with OK, while the choice is answered with the test's path. Both returns must have
    // the same type, as the lambda's return type is deduced from them.
    SetMessagePresenter([&](const UserMessage& message) {
        if (!message.fileDialog) {
            messages << message.text;
            return QMessageBox::Ok;
        }
        filters = message.fileDialog->nameFilters();
        return AnswerFileChoice(message, QStringList{path});
    });
    dialog.OnExport();
    EXPECT_EQ(filters, (QStringList{QStringLiteral("Text Files (*.txt)"), QStringLiteral("All Files (*.*)")}));
    // The chosen folder is remembered even when writing fails; in that case it is the missing
    // "gone" folder.
    EXPECT_EQ(GetOptionsVariables().DesignsReportPath, QFileInfo(path).absolutePath());
    QFile file(path);
    if (!c.written) {
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages.front().contains(path)) << messages.front().toStdString();
        EXPECT_FALSE(file.exists());
        return;
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file starts with the UTF-8 byte order mark. The first three columns are quoted even when
    // empty and the issue is not, so a folder line ends in a bare comma. "/srv/c" is absent
    // because the filter hid it.
    EXPECT_EQ(file.readAll(), QByteArray("\xEF\xBB\xBF"
                                         "\"/srv/a\",\"\",\"\",\n"
                                         "\"Class.qxw (Class \"\"A\"\" photo)\",\"G/page\",\"\",dup/id\n"
                                         "\"Pack.qxw\",\"P/layout\",\"k1\",dup/key\n"
                                         "\"/srv/b\",\"\",\"\",\n"
                                         "\"class.qxw\",\"G/page\",\"\",dup/id\n"
                                         "\"Item.qxw\",\"P/layout\",\"K1\",dup/key\n"));
}

INSTANTIATE_TEST_SUITE_P(Cases, DesignsReportExport,
                         ::testing::Values(ExportCase{"Written", "report.txt", true},
                                           ExportCase{"FolderMissing", "gone/report.txt", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DesignsReportTest, ADoubleClickOnATemplateChoosesItAndOnAFolderKeepsTheDialogOpen)
{
    // The dialog has to be visible first, or the check that a folder row leaves it open could not
    // hold.
    dialog.show();
    dialog.OpenRow(1);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(dialog.GetChosenPath().isEmpty());
    // Row 5 is the first file of the second folder, so the path also shows that the row leads back
    // to the right folder and file.
    dialog.OpenRow(5);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetChosenPath(), QStringLiteral("/srv/b/class.qxw"));
}

} // namespace
