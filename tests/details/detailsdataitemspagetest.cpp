// The subjects page over a job file: its columns from the layout and the fields, the
// new-entry row, in-place edits and double entry, the clipboard, the drag and the events.
#include "details/detailsdataitemspage.h"
#include "details/detailsdatacolumnsdlg.h"
#include "details/detailsdatacommands.h"
#include "details/detailsdataview.h"
#include "detailspagetyping.h"
#include "document/details/detailevents.h"
#include "document/details/fieldlist.h"
#include "document/details/detailsvalues.h"
#include "document/details/detailvalue.h"
#include "document/documentevents.h"
#include "document/entityevents.h"
#include "document/orders/objectref.h"
#include "document/jobfile/jobfiletest.h"
#include "document/settings/detailscolumns.h"
#include "document/subjects/subjectevents.h"
#include "foundation/errors/messagepresenter.h"
#include "foundation/graphics/graphic.h"
#include "shell/barcodeevents.h"
#include "shell/commandtarget.h"
#include "shell/controls/clipboardformat.h"
#include "shell/controls/dialogitem.h"
#include "shell/graphicdlg.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The definition made common to all jobs.
DetailFieldDef Common(DetailFieldDef field)
{
    // The definition comes in by value, so the caller's own object stays as it was.
    field.Scope = DetailScopeCommon;
    return field;
}

// Runs the step on the next modal window; fails the test when none comes within a second.
void OnNextModal(std::function<void(QWidget&)> step)
{
    // The timer has no parent and deletes itself on both ways out. It must be started before the
    // call that opens the dialog, because that call blocks and its event loop is what drives the
    // timer.
    auto* timer = new QTimer;
    // The counter is shared through a pointer, since a lambda that is not mutable cannot change
    // what it captures by value.
    auto waited = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, waited, step] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            timer->deleteLater();
            // Stopped before the step runs: a step that starts an event loop of its own would
            // otherwise be entered again by the next tick.
            timer->stop();
            step(*modal);
            return;
        }
        // Ticks come every 10 ms, so the 101st one without a modal window, after about a second,
        // reports the failure.
        if (++*waited > 100) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "no modal window came";
        }
    });
    timer->start(10);
}

// The subjects and kinds of the subject selections announced.
class SelectionLog : public EventSink {
public:
    // Picks out the selection events by their dynamic type and records them in order. It returns
    // false for every event, recorded or not.
    bool OnEvent(EventSource*, Event& event) override
    {
        if (auto* selected = dynamic_cast<ItemSelectEvent*>(&event))
            this->selected.emplace_back(selected->ID, selected->Value);
        return false;
    }
    std::vector<std::pair<QString, std::int32_t>> selected;
};

// A view over a new job file; the page is its subjects page. The layout of the columns is
// the default one unless a test sets its own (it comes back after the test).
class SubjectsPage : public JobFileTest {
protected:
    // Saves the layout before changing it, then joins document and view. No job is open yet, so a
    // test sets its own layout first and calls NewJob afterwards, which builds the columns from
    // it.
    void SetUp() override
    {
        savedLayout = GetDetailsColumnList();
        GetDetailsColumnList() = DefaultDataColumns();
        // The back end is a member of the fixture, so the shared pointer gets a deleter that does
        // nothing; the default one would delete an object that was never allocated on its own.
        document.SetImpl(std::shared_ptr<CTheDocumentImpl>(&backEnd, [](CTheDocumentImpl*) {}));
        view = std::make_unique<CDetailsDataView>(&document);
        ASSERT_TRUE(view->Create());
        page = static_cast<CDetailsDataItemsPage*>(view->GetPage(CDetailsDataView::SubjectsPage));
    }
    void TearDown() override
    {
        // The view goes first because it holds a pointer to the document, and the document then
        // lets go of the back end. The page pointer is dangling from here on.
        view.reset();
        document.SetImpl(nullptr);
        GetDetailsColumnList() = savedLayout;
    }

    // Sets the columns up by hand once the fields are in place. A failed ASSERT in here leaves
    // this helper only, not the test that called it.
    void NewJob(const DetailFields& fields = {})
    {
        ASSERT_TRUE(backEnd.NewJob(PathOf(QStringLiteral("page.qzh")), 0, {}, false));
        // An empty list means that the job keeps the fields it starts with. A test that wants no
        // fields has to set an empty list itself.
        if (fields.GetCount() > 0)
            document.SetSubjectDetailFields(fields);
        page->SetupColumns();
    }
    CObjectID FieldId(const char* name) { return document.GetSubjectDetailFields().GetByName(QString::fromUtf8(name)).Id; }
    CGridCtrl& Grid() { return page->GetGrid(); }
    // Starts at column 1, because column 0 holds the row numbers.
    QStringList Headings()
    {
        QStringList headings;
        for (int column = 1; column < Grid().GetColumnCount(); ++column)
            headings << Grid().GetItemText(0, column);
        return headings;
    }
    // GetRowCount(false) counts the heading but not the new-entry row, so the loop covers just the
    // rows of subjects.
    QStringList ColumnTexts(int column)
    {
        QStringList texts;
        for (int row = 1; row < Grid().GetRowCount(false); ++row)
            texts << Grid().GetItemText(row, column);
        return texts;
    }
    void Type(int row, int column, const QString& text) { detailstest::TypeIntoCell(Grid(), row, column, text); }
    // GetRowCount(true) counts the new-entry row as well, and that row is the last. With one
    // subject it gives 3: heading, subject and new entry, so the new-entry row is 2.
    int NewEntryRow() { return Grid().GetRowCount(true) - 1; }
    // Lets the filter's queued steps run, one row each.
    void RunFilter()
    {
        // One round more than there are rows, heading and new-entry row included, which leaves
        // enough rounds for a step per subject.
        for (int row = 0; row <= Grid().GetRowCount(true); ++row)
            QApplication::processEvents();
    }

    std::vector<DataColumn> savedLayout;
    std::unique_ptr<CDetailsDataView> view;
    // Owned by the view; valid from SetUp until the view is reset.
    CDetailsDataItemsPage* page = nullptr;
};

TEST_F(SubjectsPage, WithoutFieldsShowsTheLayoutsFixedColumnsInOrder)
{
    // The image entry is hidden, and the entries for common fields and the unique field have no
    // field to show. Six entries therefore give three headings.
    GetDetailsColumnList() = {{DataColumnKind::Label, true}, {DataColumnKind::CommonFields, true},
                              {DataColumnKind::Key, true},   {DataColumnKind::Image, false},
                              {DataColumnKind::Folder, true}, {DataColumnKind::UniqueField, true}};
    NewJob();
    // Done after NewJob, which passes over an empty list, and followed by another SetupColumns,
    // because the columns were already built with the job's starting fields.
    document.SetSubjectDetailFields(DetailFields());
    page->SetupColumns();
    EXPECT_EQ(Headings(), (QStringList{"Label", "Key", "Folder"}));
}

TEST_F(SubjectsPage, FieldThatIsUniqueAndCommonShowsOnceWhereTheLayoutFirstReachesIt)
{
    GetDetailsColumnList() = {{DataColumnKind::Key, true}, {DataColumnKind::UniqueField, true},
                              {DataColumnKind::CommonFields, true}, {DataColumnKind::JobSpecificFields, true}};
    // Code fits two entries of the layout. The unique one comes first and takes it, so the entry
    // for common fields is left with Grade; Room falls to the entry for the job's own fields.
    NewJob(FieldList({Common(NamedField("Code", DetailSpecialUnique)),
                      Common(NamedField("Grade")), NamedField("Room")}));
    EXPECT_EQ(Headings(), (QStringList{"Key", "Code", "Grade", "Room"}));
}

TEST_F(SubjectsPage, HidingAnEntryDropsItsColumnAndShowingPutsItBackInPlace)
{
    GetDetailsColumnList() = {{DataColumnKind::Folder, true}, {DataColumnKind::Key, true},
                              {DataColumnKind::Label, true}, {DataColumnKind::JobSpecificFields, true}};
    NewJob(FieldList({NamedField("Room")}));
    const CObjectID subject = document.CreateSubject(CObjectID(), QStringLiteral("Ann"), DetailValues());
    page->ShowAll();
    // Entry 1 is the key. Its place in the layout stays while it is hidden, which is why it
    // returns between Folder and Label.
    GetDetailsColumnList()[1].shown = false;
    page->SetupColumns();
    EXPECT_EQ(Headings(), (QStringList{"Folder", "Label", "Room"}));
    GetDetailsColumnList()[1].shown = true;
    page->SetupColumns();
    // Fills the rows again, so that the cells under the restored column can be compared with the
    // document.
    page->Reload();
    EXPECT_EQ(Headings(), (QStringList{"Folder", "Key", "Label", "Room"}));
    EXPECT_EQ(Grid().GetItemText(1, page->ColumnOf(QStringLiteral("\tlabel"))), "Ann");
    EXPECT_EQ(Grid().GetItemText(1, page->ColumnOf(QStringLiteral("\tkey"))), document.GetSubjectKey(subject));
}

TEST_F(SubjectsPage, ColumnsFollowTheLayoutTheColumnsDialogLeaves)
{
    GetDetailsColumnList() = {{DataColumnKind::Folder, true}, {DataColumnKind::Key, true}, {DataColumnKind::Label, true}};
    NewJob();
    // Label moves from row 2 to row 1, then Folder at row 0 is unchecked. The layout becomes
    // Folder, Label, Key with Folder hidden, which leaves the headings Label and Key.
    OnNextModal([](QWidget& shown) {
        auto& dialog = static_cast<DetailsDataColumnsDlg&>(shown);
        dialog.List().item(2)->setSelected(true);
        dialog.moveUp();
        dialog.List().item(0)->setCheckState(Qt::Unchecked);
        dialog.accept();
    });
    ASSERT_TRUE(DetailsDataColumnsDlg(page).run());
    // The dialog writes the layout and no more; here the test sets the page up, whereas the
    // command in the next test does this by itself.
    page->SetupColumns();
    EXPECT_EQ(Headings(), (QStringList{"Label", "Key"}));
}

TEST_F(SubjectsPage, ColumnsCommandSetsThePageUpAgainFromTheAcceptedLayout)
{
    GetDetailsColumnList() = {{DataColumnKind::Folder, true}, {DataColumnKind::Key, true}, {DataColumnKind::Label, true}};
    NewJob();
    document.CreateSubject(CObjectID(), QStringLiteral("Ann"), DetailValues());
    page->ShowAll();
    OnNextModal([](QWidget& shown) {
        auto& dialog = static_cast<DetailsDataColumnsDlg&>(shown);
        dialog.List().item(1)->setCheckState(Qt::Unchecked);
        dialog.accept();
    });
    // Opens the dialog, which the prepared step answers, and then rebuilds the columns. The
    // subject's row has to be there again under the new columns without a call to ShowAll.
    EXPECT_TRUE(DispatchCommand(*view, ID_DETAILS_COLUMNS));
    EXPECT_EQ(Headings(), (QStringList{"Folder", "Label"}));
    EXPECT_EQ(ColumnTexts(page->ColumnOf(QStringLiteral("\tlabel"))), (QStringList{"Ann"}));
}

TEST_F(SubjectsPage, SortOrderColumnIsHiddenOutsideFamilyScope)
{
    NewJob();
    const CObjectID family = document.CreateFamily(CObjectID(), CObjectID(), QStringLiteral("Lee"), DetailValues());
    // The column exists in all scopes and is hidden by a width of 0, so looking it up works even
    // when it cannot be seen.
    const int column = page->ColumnOf(QStringLiteral("\tsort-order"));
    ASSERT_GE(column, 0);
    page->ShowAll();
    EXPECT_EQ(Grid().GetColumnWidth(column), 0);
    page->ShowFamily(family);
    EXPECT_GT(Grid().GetColumnWidth(column), 0);
    page->ShowAll();
    EXPECT_EQ(Grid().GetColumnWidth(column), 0);
}

TEST_F(SubjectsPage, FilterHidesRowsOneStepAtATime)
{
    NewJob();
    for (const char* label : {"Ann", "Bob", "Anna"})
        document.CreateSubject(CObjectID(), QString::fromLatin1(label), DetailValues());
    page->ShowAll();
    // No label contains this text, so the height of each subject row goes to 0; the rows stay in
    // the grid.
    page->SetFilter(QStringLiteral("zzz"));
    RunFilter();
    for (int row = 1; row < Grid().GetRowCount(false); ++row)
        EXPECT_EQ(Grid().GetRowHeight(row), 0) << row;
    page->SetFilter(QStringLiteral("ann"));
    // Set before the steps of the filter above have run. The later filter has to win, and
    // lower-case "bob" has to find "Bob".
    page->SetFilter(QStringLiteral("bob"));
    RunFilter();
    const int label = page->ColumnOf(QStringLiteral("\tlabel"));
    for (int row = 1; row < Grid().GetRowCount(false); ++row)
        EXPECT_EQ(Grid().GetRowHeight(row) > 0, Grid().GetItemText(row, label) == "Bob") << row;
    // An empty filter gives the rows their height back at once, with no queued steps to wait for.
    page->SetFilter(QString());
    for (int row = 1; row < Grid().GetRowCount(false); ++row)
        EXPECT_EQ(Grid().GetRowHeight(row), Grid().GetDefaultRowHeight()) << row;
}

TEST_F(SubjectsPage, SortsCreationByTimeAndTheSortFieldByItsLeadingNumber)
{
    GetDetailsColumnList() = {{DataColumnKind::Label, true}, {DataColumnKind::SortField, true},
                              {DataColumnKind::CreatedAt, true}};
    NewJob(FieldList({NamedField("Order", DetailSpecialSort)}));
    const CObjectID order = FieldId("Order");
    // As plain text these would sort as "10 b", "100", "9 a". By their leading numbers 10, 9 and
    // 100 the order is "9 a", "10 b", "100".
    for (const char* value : {"10 b", "9 a", "100"})
        document.CreateSubject(CObjectID(), QString::fromLatin1(value),
                               DetailValues().WithValue(order, oleauto::Variant(QString::fromLatin1(value))));
    page->ShowAll();
    Grid().SortRows(page->ColumnOf(order), true);
    EXPECT_EQ(ColumnTexts(page->ColumnOf(order)), (QStringList{"9 a", "10 b", "100"}));
    // The row numbers belong to the positions and not to the subjects, so they still read 1, 2, 3
    // after the sort.
    EXPECT_EQ(ColumnTexts(0), (QStringList{"1", "2", "3"}));

    // The shown dates are alike; the times underneath keep the creation order.
    const int created = page->ColumnOf(QStringLiteral("\tcreated-at"));
    Grid().SortRows(created, false);
    QStringList times;
    for (int row = 1; row < Grid().GetRowCount(false); ++row)
        times << page->GetGrid().GetItemTextUpper(row, created);
    // Sorting a copy and comparing it with the original shows the order without knowing the times
    // themselves.
    QStringList descending = times;
    std::sort(descending.begin(), descending.end(), std::greater<>());
    EXPECT_EQ(times, descending);
    // Without this, a column of empty texts would pass the comparison above.
    EXPECT_FALSE(times.front().isEmpty());
}

struct SortCase {
    const char* name;
    std::vector<std::pair<const char*, bool>> columns; // column keys ("Room": the field), ascending
    // The leading keys expected in the result; the places after them must hold default keys.
    std::vector<CObjectsSort::Key> keys;
};

class SortOrder : public SubjectsPage, public testing::WithParamInterface<SortCase> {};

TEST_P(SortOrder, FollowsTheGridsKeysUpToTheFirstTheJobCannotSortBy)
{
    GetDetailsColumnList() = {{DataColumnKind::Folder, true}, {DataColumnKind::Image, true}, {DataColumnKind::Key, true},
                              {DataColumnKind::Label, true}, {DataColumnKind::JobSpecificFields, true}};
    NewJob(FieldList({NamedField("Room")}));
    page->ShowAll();
    view->resize(view->GetDesignSize() * 2);
    view->show();
    // The user's clicks on the headings: Ctrl adds a further key, Shift makes it descending.
    Qt::KeyboardModifiers further = Qt::NoModifier;
    for (const auto& [column, ascending] : GetParam().columns) {
        const QString key = QString::fromLatin1(column);
        QRect heading;
        // "Room" stands for a field whose column goes by an id that is known only once the job
        // exists, so it is translated here. The other names are column keys already.
        ASSERT_TRUE(Grid().GetCellRect(0, page->ColumnOf(key == "Room" ? QString(FieldId("Room")) : key), &heading));
        QTest::mouseClick(Grid().viewport(), Qt::LeftButton, further | (ascending ? Qt::NoModifier : Qt::ShiftModifier),
                          heading.center());
        // The first click carries no Ctrl and starts the sort; from the second one on Ctrl adds to
        // it.
        further = Qt::ControlModifier;
    }
    // The grid itself accepts every clicked column, including those the job cannot sort by.
    // Shortening the list is left to BuildSort.
    ASSERT_EQ(Grid().GetSortKeys().size(), GetParam().columns.size());
    const CItemsSort sort = page->BuildSort();
    // Runs over all places of the result, so a key left behind after the expected ones is noticed
    // too.
    for (std::size_t index = 0; index < sort.Keys.size(); ++index)
        EXPECT_EQ(sort.Keys[index], index < GetParam().keys.size() ? GetParam().keys[index] : CObjectsSort::Key()) << index;
}

// In the last case the grid sorts by Label, Key and Room. The job cannot sort by Key, so the list
// ends there with Label alone; Room is dropped although it could be sorted by, as the first case
// shows.
INSTANTIATE_TEST_SUITE_P(
    Keys, SortOrder,
    testing::Values(SortCase{"FolderLabelAndField",
                             {{"\tfolder", true}, {"\tlabel", false}, {"Room", true}},
                             {{2, QString(), true}, {1, QStringLiteral("{label}"), false}, {1, QStringLiteral("Room"), true}}},
                    SortCase{"ImageByItsTag", {{"\timage", false}}, {{1, QStringLiteral("{image:tag}"), false}}},
                    SortCase{"EndsAtTheKeyColumn", {{"\tlabel", true}, {"\tkey", true}, {"Room", true}},
                             {{1, QStringLiteral("{label}"), true}}}),
    [](const testing::TestParamInfo<SortCase>& info) { return std::string(info.param.name); });

TEST_F(SubjectsPage, NewEntryRowCreatesASubjectInTheShownFolderAndAnotherNewEntryRow)
{
    NewJob();
    const CObjectID folder = document.CreateFolder(CObjectID(), QStringLiteral("F"), DetailValues());
    page->ShowFolder(folder);
    const int label = page->ColumnOf(QStringLiteral("\tlabel"));
    // Leaving a typed label in the new-entry row is what creates the subject; its home is the
    // folder on show.
    Type(NewEntryRow(), label, QStringLiteral("Cara"));
    const std::vector<CObjectID> inFolder = document.GetSubjectsInFolder(folder);
    ASSERT_EQ(inFolder.size(), 1u);
    EXPECT_EQ(document.GetSubjectLabel(inFolder.front()), "Cara");
    EXPECT_EQ(document.GetSubjectHomeFolder(inFolder.front()), folder);
    // The subject takes the row in which it was typed, and a new new-entry row follows below:
    // heading, subject and new entry make the 3 rows counted next.
    EXPECT_EQ(page->FindRow(inFolder.front()), 1);
    EXPECT_EQ(Grid().GetRowCount(true), 3);
    EXPECT_EQ(Grid().GetItemText(1, page->ColumnOf(QStringLiteral("\tfolder"))), "F");
}

TEST_F(SubjectsPage, NewEntryRowInFamilyScopeMakesAMemberWithoutFolder)
{
    NewJob();
    const CObjectID folder = document.CreateFolder(CObjectID(), QStringLiteral("F"), DetailValues());
    const CObjectID family = document.CreateFamily(CObjectID(), CObjectID(), QStringLiteral("Lee"), DetailValues());
    // A folder was on show before the family. The new member must not get it as its home, so the
    // page has to forget the folder when the scope changes.
    page->ShowFolder(folder);
    page->ShowFamily(family);
    Type(NewEntryRow(), page->ColumnOf(QStringLiteral("\tlabel")), QStringLiteral("Dan"));
    const std::vector<CObjectID> members = document.GetFamilyMembers(family);
    ASSERT_EQ(members.size(), 1u);
    EXPECT_FALSE(document.HasSubjectHomeFolder(members.front()));
    EXPECT_EQ(page->FindRow(members.front()), 1);
}

TEST_F(SubjectsPage, EditsReadTheSameAfterTheJobIsOpenedAgain)
{
    NewJob(FieldList({NamedField("Room"), NamedField("Age", DetailSpecialNone, DetailFieldInteger)}));
    page->ShowAll();
    const int label = page->ColumnOf(QStringLiteral("\tlabel"));
    // The label comes first, as it creates the subject at row 1 that the two edits below fill in.
    Type(NewEntryRow(), label, QStringLiteral("Ann"));
    Type(1, page->ColumnOf(FieldId("Room")), QStringLiteral("12b"));
    Type(1, page->ColumnOf(FieldId("Age")), QStringLiteral("7"));
    QStringList before;
    for (int column = 1; column < Grid().GetColumnCount(); ++column)
        before << Grid().GetItemText(1, column);
    // The values have to make the way through the file. The page lost its content with the closed
    // job, so the subjects are shown again before the cells are read.
    SaveCloseAndOpen(PathOf(QStringLiteral("page.qzh")));
    page->ShowAll();
    QStringList after;
    for (int column = 1; column < Grid().GetColumnCount(); ++column)
        after << Grid().GetItemText(1, column);
    EXPECT_EQ(after, before);
    // Two rows of empty cells would be equal as well; these two checks make sure that the typed
    // values were there to compare.
    EXPECT_TRUE(before.contains(QStringLiteral("12b")));
    EXPECT_TRUE(before.contains(QStringLiteral("7")));
}

TEST_F(SubjectsPage, LabelCellInFolderScopeStoresTheRelationshipOfARelatedSubject)
{
    NewJob();
    const CObjectID folder = document.CreateFolder(CObjectID(), QStringLiteral("F"), DetailValues());
    const CObjectID subject = document.CreateSubject(CObjectID(), QStringLiteral("Eve"), DetailValues());
    // The relationship starts with an empty text. It alone brings the subject into the folder's
    // rows, as no membership is set.
    document.SetSubjectRelationship(subject, folder, QString());
    document.AddSubjectRelationshipFolder(subject, folder);
    page->ShowFolder(folder);
    const int row = page->FindRow(subject);
    ASSERT_GE(row, 1);
    const int label = page->ColumnOf(QStringLiteral("\tlabel"));
    // In folder scope the label cell of a related subject stands for the relationship, so the
    // label in the document stays "Eve". With all subjects shown, the same cell writes the label.
    Type(row, label, QStringLiteral("sister"));
    EXPECT_EQ(document.GetSubjectRelationship(subject, folder), "sister");
    EXPECT_EQ(document.GetSubjectLabel(subject), "Eve");
    page->ShowAll();
    Type(page->FindRow(subject), label, QStringLiteral("Eva"));
    EXPECT_EQ(document.GetSubjectLabel(subject), "Eva");
}

// One typed value against a stored "12": the answer given, then what the job holds, what the cell
// shows, and whether the entry counts as verified, which decides what a reload shows.
struct DoubleEntryCase {
    const char* name;
    const char* typed;
    QMessageBox::StandardButton answer; // NoButton: no question expected
    const char* stored;
    const char* shown;
    bool verified;
};

class DoubleEntry : public SubjectsPage, public testing::WithParamInterface<DoubleEntryCase> {};

TEST_P(DoubleEntry, AsksBeforeReplacingAnotherValue)
{
    const DoubleEntryCase& c = GetParam();
    NewJob(FieldList({NamedField("Room")}));
    const CObjectID room = FieldId("Room");
    const CObjectID subject =
        document.CreateSubject(CObjectID(), QString(), DetailValues().WithValue(room, oleauto::Variant(QStringLiteral("12"))));
    page->ShowAll();
    // Double entry empties the cell although "12" is stored, so that the value has to be typed
    // again without being seen.
    page->SetDoubleEntry(true);
    const int column = page->ColumnOf(room);
    EXPECT_EQ(Grid().GetItemText(1, column), "");
    // An answer is queued only where a question is expected.
    if (c.answer != QMessageBox::NoButton)
        messageAnswers.push_back(c.answer);
    Type(1, column, QString::fromLatin1(c.typed));
    if (c.answer == QMessageBox::NoButton)
        EXPECT_TRUE(messages.empty());
    else
        EXPECT_EQ(messages, (std::vector<QString>{QStringLiteral("Previous value was '12'. Replace with '%1'?").arg(c.typed)}));
    EXPECT_EQ(DetailValueToText(document.GetSubjectDetailValue(subject, room)), c.stored);
    EXPECT_EQ(Grid().GetItemText(1, column), c.shown);
    // After a reload a verified cell shows the stored value and an unverified one is empty again,
    // which brings the hidden state into view.
    page->Reload();
    EXPECT_EQ(Grid().GetItemText(1, column), c.verified ? c.stored : "");
}

// With "14" typed over "12", Yes stores 14, while No keeps 12 and shows it as verified. Cancel
// also keeps 12 but empties the cell and leaves it unverified, so it is still to be entered.
INSTANTIATE_TEST_SUITE_P(
    Answers, DoubleEntry,
    testing::Values(DoubleEntryCase{"SameValueAsksNothing", "12", QMessageBox::NoButton, "12", "12", true},
                    DoubleEntryCase{"YesReplaces", "14", QMessageBox::Yes, "14", "14", true},
                    DoubleEntryCase{"NoShowsTheStoredValue", "14", QMessageBox::No, "12", "12", true},
                    DoubleEntryCase{"CancelEmptiesTheCell", "14", QMessageBox::Cancel, "12", "", false}),
    [](const testing::TestParamInfo<DoubleEntryCase>& info) { return std::string(info.param.name); });

TEST_F(SubjectsPage, WordInANumberFieldShowsTheErrorBoxAndKeepsTheValue)
{
    NewJob(FieldList({NamedField("Age", DetailSpecialNone, DetailFieldInteger)}));
    const CObjectID age = FieldId("Age");
    const CObjectID subject =
        document.CreateSubject(CObjectID(), QString(), DetailValues().WithValue(age, oleauto::Variant(std::int32_t(7))));
    page->ShowAll();
    std::vector<QString> errors;
    SetMessagePresenter([&](const UserMessage& message) -> QMessageBox::StandardButton {
        errors.push_back(message.text);
        return QMessageBox::Ok;
    });
    const int column = page->ColumnOf(age);
    Grid().SetFocusCell(1, column);
    QGuiApplication::clipboard()->setText(QStringLiteral("abc"));
    // The field takes whole numbers, so "abc" is refused with one message, and the cell goes back
    // to the stored 7 instead of keeping the pasted text.
    Grid().OnEditPaste();
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(DetailValueToText(document.GetSubjectDetailValue(subject, age)), "7");
    EXPECT_EQ(Grid().GetItemText(1, column), "7");
}

TEST_F(SubjectsPage, ClipboardTurnsLineBreaksAndPasteIntoTheNewEntryRowMakesASubject)
{
    NewJob();
    const int label = page->ColumnOf(QStringLiteral("\tlabel"));
    page->ShowAll();
    Grid().SetFocusCell(NewEntryRow(), label);
    // Mixes two kinds of line break. Both are stored as a single "\r" and go out to the clipboard
    // as "\r\n", so the copied text is not the same as the pasted one.
    QGuiApplication::clipboard()->setText(QStringLiteral("a\r\nb\nc"));
    Grid().OnEditPaste();
    const std::vector<CObjectID> subjects = document.GetSubjects();
    ASSERT_EQ(subjects.size(), 1u);
    EXPECT_EQ(document.GetSubjectLabel(subjects.front()), "a\rb\rc");
    EXPECT_EQ(Grid().GetRowCount(true), 3);
    Grid().SetFocusCell(1, label);
    Grid().OnEditCopy();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "a\r\nb\r\nc");
    // Cutting empties the label and keeps the subject, even though it now has no label.
    Grid().OnEditCut();
    EXPECT_EQ(document.GetSubjectLabel(subjects.front()), "");
}

TEST_F(SubjectsPage, ClearingAGraphicCellKeepsTheGraphicForOthers)
{
    NewJob(FieldList({NamedField("Logo", DetailSpecialNone, DetailFieldGraphic)}));
    const CObjectID logo = FieldId("Logo");
    // Both subjects below store this one key, so they share a single graphic.
    const QString key = document.AddGraphic(CGraphic(), QStringLiteral("C:\\art\\logo.png"));
    const CObjectID first = document.CreateSubject(CObjectID(), QString(), DetailValues().WithValue(logo, oleauto::Variant(key)));
    const CObjectID second = document.CreateSubject(CObjectID(), QString(), DetailValues().WithValue(logo, oleauto::Variant(key)));
    page->ShowAll();
    const int column = page->ColumnOf(logo);
    const int row = page->FindRow(first);
    EXPECT_EQ(Grid().GetItemText(row, column), "...\\logo.png");
    // Prepared before EditCell, which opens the graphic dialog and waits for it.
    OnNextModal([](QWidget& dialog) {
        static_cast<CGraphicDlg&>(dialog).Button(CGraphicDlg::IDC_EMPTY)->click();
        static_cast<QDialog&>(dialog).accept();
    });
    Grid().EditCell(row, column, 1);
    EXPECT_EQ(DetailValueToText(document.GetSubjectDetailValue(first, logo)), "");
    // Emptying the first cell removes that subject's reference only. The second subject keeps its
    // key, and the document still knows the source of the graphic.
    EXPECT_EQ(DetailValueToText(document.GetSubjectDetailValue(second, logo)), key);
    EXPECT_FALSE(document.GetGraphicSource(key).isEmpty());
}

TEST(SubjectsDrag, PayloadNamesTheFolderAndTheSubjects)
{
    // Needs no job: the payload is made from the page's scope and the ids passed in, so a document
    // without a back end will do.
    CTheDocument document(0);
    CDetailsDataView view(&document);
    ASSERT_TRUE(view.Create());
    auto& page = static_cast<CDetailsDataItemsPage&>(*view.GetPage(CDetailsDataView::SubjectsPage));
    page.ShowFolder(QStringLiteral("F"));
    // The length is given because the bytes contain zeros; without it QByteArray would stop at the
    // first one and be empty.
    const QByteArray expected("\x00\x01\x01\x46\x00\x01\x00\x02\x00\x00\x00\x00\x01\x01\x37\x00\x01\x02\x31\x32", 20);
    EXPECT_EQ(page.DragPayload({QStringLiteral("7"), QStringLiteral("12")}), expected);
}

TEST_F(SubjectsPage, RowsLeavingDuringADragGoWhenItEnds)
{
    NewJob();
    std::vector<CObjectID> subjects;
    for (const char* label : {"A", "B", "C"})
        subjects.push_back(document.CreateSubject(CObjectID(), QString::fromLatin1(label), DetailValues()));
    page->ShowAll();
    // Rows 1 and 2 are dragged, so the third subject is the one left untouched.
    Grid().SelectRows(1, 2);
    const std::vector<CObjectID> dragged = page->GetSelectedIds();
    ASSERT_EQ(dragged.size(), 2u);
    QByteArray offered;
    // Stands in for the real drag, which would wait for the mouse. It runs while the page regards
    // the drag as going on.
    page->SetDragRunner([&](std::unique_ptr<QMimeData> data) {
        offered = data->data(ClipboardFormatMimeType(QStringLiteral("vq_qel_ItemIDs")));
        document.RemoveSubject(dragged[0]);
        // The subject is gone from the document but its row is still there: heading and three
        // rows. Taking it out now would shift rows the drag still refers to.
        EXPECT_EQ(Grid().GetRowCount(false), 4);
        return Qt::MoveAction;
    });
    CGridCtrl::NotifyRecord record;
    record.hdr.code = CGridCtrl::GN_BEGINDRAG;
    // The signal is handled before emit returns, so the drag has started and ended by the next
    // line.
    emit Grid().notify(record);
    EXPECT_EQ(offered, page->DragPayload(dragged));
    // Once the drag is over the waiting row is removed and the remaining two are numbered 1 and 2
    // again.
    EXPECT_EQ(Grid().GetRowCount(false), 3);
    EXPECT_EQ(page->FindRow(dragged[0]), -1);
    EXPECT_EQ(ColumnTexts(0), (QStringList{"1", "2"}));
}

TEST_F(SubjectsPage, EventsAddRowsByScopeAndAnswerSelectionRequests)
{
    NewJob();
    const CObjectID folder = document.CreateFolder(CObjectID(), QStringLiteral("F"), DetailValues());
    page->ShowFolder(folder);
    // This subject has no folder and so gets no row in the folder's scope, while the one created
    // in the folder does. The page decides from the event of the creation, with no reload in
    // between.
    const CObjectID elsewhere = document.CreateSubject(CObjectID(), QStringLiteral("out"), DetailValues());
    const CObjectID inside = document.CreateSubject(folder, QStringLiteral("in"), DetailValues());
    EXPECT_EQ(page->FindRow(elsewhere), -1);
    EXPECT_GE(page->FindRow(inside), 1);
    page->ShowUnallocated();
    // Without a home folder the subject belongs to the unallocated ones, and its row appears
    // there.
    const CObjectID loose = document.CreateSubject(CObjectID(), QStringLiteral("loose"), DetailValues());
    EXPECT_GE(page->FindRow(loose), 1);
    const CObjectID family = document.CreateFamily(CObjectID(), CObjectID(), QStringLiteral("Lee"), DetailValues());
    page->ShowFamily(family);
    // A new subject is in no family, so the family scope does not take it up.
    const CObjectID none = document.CreateSubject(CObjectID(), QStringLiteral("x"), DetailValues());
    EXPECT_EQ(page->FindRow(none), -1);
    page->ShowAll();

    // Fires a request and returns it with whatever the page has filled in. Answered has to be set
    // even when nothing is selected, in which case the kind is None.
    const auto request = [&] {
        ItemSelectionRequestEvent event;
        document.Fire(event);
        EXPECT_TRUE(event.Answered);
        return event;
    };
    EXPECT_EQ(request().Kind, ItemSelectionRequestEvent::None);
    SelectionLog selections;
    // Connected just around the one selection, so the events of the creations above stay out of
    // the log. It is a local object and is disconnected before it goes out of scope.
    document.Connect(&selections);
    Grid().SelectRow(page->FindRow(loose), true);
    document.Disconnect(&selections);
    EXPECT_EQ(selections.selected, (std::vector<std::pair<QString, std::int32_t>>{{loose, 0}}));
    EXPECT_EQ(request().Kind, ItemSelectionRequestEvent::One);
    EXPECT_EQ(request().ID, loose);
    Grid().SelectRows(1, 2);
    EXPECT_EQ(request().Kind, ItemSelectionRequestEvent::Several);
    EXPECT_EQ(request().IDs.size(), 2);
}

TEST_F(SubjectsPage, PrintingEndsTheRunningEditAndStoresIt)
{
    GetDetailsColumnList() = {{DataColumnKind::Label, true}};
    NewJob();
    const CObjectID subject = document.CreateSubject(CObjectID(), QStringLiteral("Old"), DetailValues());
    page->ShowAll();
    view->resize(view->GetDesignSize());
    view->show();
    // The editor is looked up through the focus, and a widget can only have the focus in an active
    // window.
    QApplication::setActiveWindow(view.get());
    Grid().setFocus();
    const int label = page->ColumnOf(QStringLiteral("\tlabel"));
    Grid().SetFocusCell(1, label);
    Grid().EditCell(1, label, 32);
    QApplication::processEvents();
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    // Changes the text in the open editor without ending the edit, so the document still has "Old"
    // at this point.
    editor->setText(QStringLiteral("New"));
    PrePrintEvent printing;
    // The event has to close the editor and store its text, so that a printout shows what was
    // typed. The event loop runs once more before the label is read.
    document.Fire(printing);
    QApplication::processEvents();
    EXPECT_EQ(document.GetSubjectLabel(subject), "New");
}

TEST_F(SubjectsPage, RowsFollowFolderAndFamilyMembershipAndTheJobClosing)
{
    NewJob();
    const CObjectID folder = document.CreateFolder(CObjectID(), QStringLiteral("F"), DetailValues());
    const CObjectID subject = document.CreateSubject(CObjectID(), QStringLiteral("Gus"), DetailValues());
    page->ShowFolder(folder);
    EXPECT_EQ(page->FindRow(subject), -1);
    document.AddSubjectFolder(subject, folder);
    // Row 1 is the first row under the heading. The row comes and goes with the membership,
    // although the subject itself was there all the time.
    EXPECT_EQ(page->FindRow(subject), 1);
    document.RemoveSubjectFolder(subject, folder);
    EXPECT_EQ(page->FindRow(subject), -1);
    // The folder on show disappears, so the page falls back to showing nothing.
    document.RemoveFolder(folder);
    EXPECT_EQ(page->GetScope(), CDetailsDataItemsPage::ScopeNone);

    const CObjectID family = document.CreateFamily(CObjectID(), CObjectID(), QStringLiteral("Lee"), DetailValues());
    page->ShowFamily(family);
    document.AddFamilyMember(family, subject);
    EXPECT_EQ(page->FindRow(subject), 1);
    document.RemoveFamilyMember(family, subject);
    EXPECT_EQ(page->FindRow(subject), -1);

    // Turned on to show that it does not outlast the job: closing removes the columns and switches
    // double entry off.
    page->SetDoubleEntry(true);
    ASSERT_TRUE(document.CloseJob());
    EXPECT_EQ(Grid().GetColumnCount(), 0);
    EXPECT_FALSE(page->IsDoubleEntry());
}

TEST_F(SubjectsPage, HeightCodeSetsHeightsOnlyAfterAnEqualsSign)
{
    NewJob();
    const CObjectID subject = document.CreateSubject(CObjectID(), QStringLiteral("Tall"), DetailValues());
    page->ShowAll();
    view->SetActive(true);
    Grid().SelectRow(page->FindRow(subject), true);
    // The same number with and without the sign: the bare code leaves the height empty, and "=150"
    // stores "150" without the sign.
    BCHeightEvent bare(QStringLiteral("150"));
    document.Fire(bare);
    EXPECT_EQ(document.GetSubjectHeight(subject), "");
    BCHeightEvent confirmed(QStringLiteral("=150"));
    document.Fire(confirmed);
    EXPECT_EQ(document.GetSubjectHeight(subject), "150");
}

// The batch events and subject changes, in the order they came.
class BatchLog : public EventSink {
public:
    // Records a short word for each of the three event types and passes over the rest, so the log
    // can be compared as one list.
    bool OnEvent(EventSource*, Event& event) override
    {
        if (dynamic_cast<ItemMultipleBeginEvent*>(&event))
            events.emplace_back("begin");
        else if (dynamic_cast<ItemMultipleEndEvent*>(&event))
            events.emplace_back("end");
        else if (dynamic_cast<ChangeItemEvent*>(&event))
            events.emplace_back("change");
        return false;
    }
    std::vector<std::string> events;
};

TEST_F(SubjectsPage, KeyAndRetouchCommandsThroughTheViewLastAfterReopening)
{
    NewJob();
    const CObjectID keyed = document.CreateSubject(CObjectID(), QStringLiteral("Ann"), DetailValues());
    const CObjectID first = document.CreateSubject(CObjectID(), QStringLiteral("Bea"), DetailValues());
    const CObjectID second = document.CreateSubject(CObjectID(), QStringLiteral("Cy"), DetailValues());
    document.SetSubjectKey(keyed, QStringLiteral("KEEP0001"));
    document.SetSubjectKey(first, QString());
    document.SetSubjectKey(second, QString());
    page->ShowAll();
    // True only if the view handles the command and also leaves it enabled; a command that is
    // handled but greyed out gives false.
    const auto enabled = [&](unsigned int id) {
        CCmdUI ui(id);
        return view->OnCmdMsg(id, &ui) && ui.IsEnabled();
    };
    // With nothing selected there is no key to copy and nothing to mark. Unique keys works without
    // a selection and is already enabled.
    EXPECT_FALSE(enabled(ID_DETAILS_COPY_KEY));
    EXPECT_FALSE(enabled(ID_DETAILS_RETOUCH_MARK));
    ASSERT_TRUE(enabled(ID_DETAILS_UNIQUE_KEYS));

    BatchLog batch;
    document.Connect(&batch);
    EXPECT_TRUE(DispatchCommand(*view, ID_DETAILS_UNIQUE_KEYS));
    document.Disconnect(&batch);
    // Two subjects have no key, so there are two changes, held together by one begin and one end.
    // The subject with a key causes no event at all.
    EXPECT_EQ(batch.events, (std::vector<std::string>{"begin", "change", "change", "end"}));
    EXPECT_EQ(document.GetSubjectKey(keyed), QStringLiteral("KEEP0001"));
    const QString firstKey = document.GetSubjectKey(first);
    EXPECT_EQ(firstKey.size(), 8);
    EXPECT_EQ(document.GetSubjectKey(second).size(), 8);
    EXPECT_NE(firstKey, document.GetSubjectKey(second));

    Grid().SelectRow(page->FindRow(first), true);
    EXPECT_TRUE(DispatchCommand(*view, ID_DETAILS_COPY_KEY));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), firstKey);
    const CObjectRef reference(CObjectRef::kSubject, first);
    // The command switches the mark, so three calls give on, off, on. Ending with on leaves
    // something to find after the job is opened again.
    for (const bool pending : {true, false, true}) {
        EXPECT_TRUE(DispatchCommand(*view, ID_DETAILS_RETOUCH_MARK));
        EXPECT_EQ(document.GetRetouchPending(reference), pending);
    }
    // Two selected rows are too many for both commands: copying is disabled and the dispatch of
    // the retouch mark is refused.
    Grid().SelectRows(1, 2);
    EXPECT_FALSE(enabled(ID_DETAILS_COPY_KEY));
    EXPECT_FALSE(DispatchCommand(*view, ID_DETAILS_RETOUCH_MARK));

    SaveCloseAndOpen(PathOf(QStringLiteral("page.qzh")));
    EXPECT_EQ(document.GetSubjectKey(first), firstKey);
    EXPECT_EQ(document.GetSubjectKey(keyed), QStringLiteral("KEEP0001"));
    EXPECT_TRUE(document.GetRetouchPending(reference));
    EXPECT_FALSE(document.GetRetouchPending(CObjectRef(CObjectRef::kSubject, second)));
}

TEST_F(SubjectsPage, SelectAllIsLeftToTheOtherPanesWhileThePageIsInactive)
{
    NewJob();
    for (const char* name : {"Ann", "Bea"})
        document.CreateSubject(CObjectID(), QString::fromUtf8(name), DetailValues());
    CCmdUI ui(ID_DETAILS_SELECT_ALL);
    view->SetActive(true);
    view->SetActive(false);
    // An inactive view returns false and so does not claim the command, which leaves it free for
    // another pane.
    EXPECT_FALSE(view->OnCmdMsg(ID_DETAILS_SELECT_ALL, &ui));
    view->SetActive(true);
    // The active view claims the command but disables it, as no subjects are shown yet. After
    // ShowAll it selects both.
    EXPECT_TRUE(view->OnCmdMsg(ID_DETAILS_SELECT_ALL, &ui));
    EXPECT_FALSE(ui.IsEnabled());
    page->ShowAll();
    EXPECT_TRUE(DispatchCommand(*view, ID_DETAILS_SELECT_ALL));
    EXPECT_EQ(page->GetSelectedIds().size(), 2u);
    view->SetActive(false);
}

struct DeleteCase {
    const char* name;
    int scope;
    // The exact text of the question, which tells deleting from the job apart from removing from a
    // folder or family.
    const char* question;
    bool deleted;    // the subject is gone from the job
    bool inFolder;   // still a member of the folder
    bool inFamily;   // still a member of the family
};

class DeleteByScope : public SubjectsPage, public testing::WithParamInterface<DeleteCase> {};

TEST_P(DeleteByScope, AsksAndTheAnswerLastsAfterReopening)
{
    const DeleteCase& c = GetParam();
    NewJob();
    const CObjectID folder = document.CreateFolder(CObjectID(), QStringLiteral("F"), DetailValues());
    const CObjectID family = document.CreateFamily(CObjectID(), CObjectID(), QStringLiteral("Lee"), DetailValues());
    const CObjectID subject = document.CreateSubject(CObjectID(), QStringLiteral("Ann"), DetailValues());
    const CObjectID other = document.CreateSubject(CObjectID(), QStringLiteral("Bea"), DetailValues());
    // Both subjects join the folder and the family, so each of the three scopes starts with the
    // same two rows.
    for (const CObjectID& member : {subject, other}) {
        document.AddSubjectFolder(member, folder);
        document.AddFamilyMember(family, member);
    }
    if (c.scope == CDetailsDataItemsPage::ScopeFolder)
        page->ShowFolder(folder);
    else if (c.scope == CDetailsDataItemsPage::ScopeFamily)
        page->ShowFamily(family);
    else
        page->ShowAll();
    detailstest::FocusGrid(*view, Grid());
    Grid().SelectRow(page->FindRow(subject), true);

    // After No the row has to be there still. The command is then sent a second time for the same
    // selection and answered with Yes.
    messageAnswers.push_back(QMessageBox::No);
    EXPECT_TRUE(DispatchCommand(*view, ID_DETAILS_DELETE));
    EXPECT_GE(page->FindRow(subject), 1);
    messageAnswers.push_back(QMessageBox::Yes);
    EXPECT_TRUE(DispatchCommand(*view, ID_DETAILS_DELETE));
    // Asked twice in the same words, once for each answer.
    EXPECT_EQ(messages, (std::vector<QString>(2, QString::fromUtf8(c.question))));
    EXPECT_EQ(page->FindRow(subject), -1);
    EXPECT_GE(page->FindRow(other), 1);
    // The heading and the other subject remain.
    EXPECT_EQ(Grid().GetRowCount(false), 2);

    SaveCloseAndOpen(PathOf(QStringLiteral("page.qzh")));
    EXPECT_EQ(document.SubjectExists(subject), !c.deleted);
    EXPECT_EQ(document.IsSubjectInFolder(subject, folder), c.inFolder);
    // A deleted subject is compared here too; it must no longer be found in the family.
    EXPECT_EQ(document.GetSubjectFamily(subject) == family, c.inFamily);
    EXPECT_TRUE(document.IsSubjectInFolder(other, folder));
}

// Removing in one scope leaves the other membership alone: taken out of the folder, Ann is still
// in the family, and the reverse. Only with all subjects shown does Ann leave the job and so both
// of them.
INSTANTIATE_TEST_SUITE_P(
    Scopes, DeleteByScope,
    testing::Values(DeleteCase{"AllDeletes", CDetailsDataItemsPage::ScopeAll,
                               "Are you sure you want to delete these subjects?", true, false, false},
                    DeleteCase{"FolderRemovesFromTheFolder", CDetailsDataItemsPage::ScopeFolder,
                               "Are you sure you want to remove these subjects from the folder?", false, false, true},
                    DeleteCase{"FamilyRemovesFromTheFamily", CDetailsDataItemsPage::ScopeFamily,
                               "Are you sure you want to remove these subjects from the family?", false, true, false}),
    [](const testing::TestParamInfo<DeleteCase>& info) { return std::string(info.param.name); });

TEST_F(SubjectsPage, DeleteWithTheFocusOutsideTheGridIsLeftToTheOtherPanes)
{
    NewJob();
    const CObjectID subject = document.CreateSubject(CObjectID(), QStringLiteral("Ann"), DetailValues());
    page->ShowAll();
    view->resize(view->GetDesignSize());
    detailstest::FocusGrid(*view, Grid());
    Grid().SelectRow(page->FindRow(subject), true);
    CCmdUI ui(ID_DETAILS_DELETE);
    EXPECT_TRUE(view->OnCmdMsg(ID_DETAILS_DELETE, &ui));
    EXPECT_TRUE(ui.IsEnabled());
    // Moves the focus to the search box while the row stays selected. Delete then belongs to the
    // text there, so the view must not claim it; neither a question nor a deletion may follow.
    FindDialogItem(view.get(), CDetailsDataView::IDC_SEARCH)->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(view->OnCmdMsg(ID_DETAILS_DELETE, &ui));
    EXPECT_FALSE(DispatchCommand(*view, ID_DETAILS_DELETE));
    EXPECT_TRUE(document.SubjectExists(subject));
    EXPECT_TRUE(messages.empty());
}

TEST_F(SubjectsPage, DuplicateSelectsTheCopiesItShowsAndCopiesTheValues)
{
    NewJob(FieldList({NamedField("Room")}));
    const CObjectID room = FieldId("Room");
    const CObjectID folder = document.CreateFolder(CObjectID(), QStringLiteral("F"), DetailValues());
    const CObjectID inside = document.CreateSubject(
        folder, QStringLiteral("Ann"), DetailValues().WithValue(room, oleauto::Variant(QStringLiteral("12b"))));
    const CObjectID outside = document.CreateSubject(CObjectID(), QStringLiteral("Bea"), DetailValues());
    // This subject is a mere member of the folder and has no home there, which is what makes its
    // copy differ from the other one.
    document.AddSubjectFolder(outside, folder);
    page->ShowFolder(folder);
    Grid().SelectRows(1, 2);
    const std::size_t before = document.GetSubjects().size();
    EXPECT_TRUE(DispatchCommand(*view, ID_DETAILS_DUPLICATE));
    const std::vector<CObjectID> all = document.GetSubjects();
    // Two rows are selected, so the two subjects become four. The copies are found as the ones
    // that are neither of the originals.
    ASSERT_EQ(all.size(), before + 2);
    std::vector<CObjectID> copies;
    for (const CObjectID& subject : all)
        if (subject != inside && subject != outside)
            copies.push_back(subject);
    // The copy of the member has no home folder, so the folder does not show it.
    const std::vector<CObjectID> selected = page->GetSelectedIds();
    // The copy of the subject at home in the folder is shown and selected; the other copy gets no
    // row. Field values are carried over, the label is left empty.
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(document.GetSubjectHomeFolder(selected.front()), folder);
    EXPECT_EQ(DetailValueToText(document.GetSubjectDetailValue(selected.front(), room)), "12b");
    EXPECT_TRUE(document.GetSubjectLabel(selected.front()).isEmpty());
    for (const CObjectID& copy : copies) {
        if (copy != selected.front()) {
            EXPECT_EQ(page->FindRow(copy), -1);
        }
    }

    const CObjectID shownCopy = selected.front();
    SaveCloseAndOpen(PathOf(QStringLiteral("page.qzh")));
    EXPECT_EQ(document.GetSubjects().size(), before + 2);
    // The copy's id still finds it after the job has been opened again, with its home folder in
    // place.
    EXPECT_EQ(document.GetSubjectHomeFolder(shownCopy), folder);
}

TEST_F(SubjectsPage, SetHomeFolderTurnsARelationshipIntoAMembershipAndKeepsTheOldHome)
{
    NewJob();
    const CObjectID shown = document.CreateFolder(CObjectID(), QStringLiteral("Shown"), DetailValues());
    const CObjectID old = document.CreateFolder(CObjectID(), QStringLiteral("Old"), DetailValues());
    const CObjectID subject = document.CreateSubject(old, QStringLiteral("Ann"), DetailValues());
    // The relationship is what brings the subject into the shown folder's rows, as its home is
    // another folder.
    document.SetSubjectRelationship(subject, shown, QStringLiteral("sister"));
    page->ShowFolder(shown);
    ASSERT_GE(page->FindRow(subject), 1);
    view->SetActive(true);
    Grid().SelectRow(page->FindRow(subject), true);
    EXPECT_TRUE(DispatchCommand(*view, ID_DETAILS_SET_HOME_FOLDER));
    // The same selection is still there, but an inactive view refuses the command.
    view->SetActive(false);
    EXPECT_FALSE(DispatchCommand(*view, ID_DETAILS_SET_HOME_FOLDER));

    SaveCloseAndOpen(PathOf(QStringLiteral("page.qzh")));
    EXPECT_EQ(document.GetSubjectHomeFolder(subject), shown);
    // The relationship has been replaced by a membership, so the subject is not listed in the
    // folder for two reasons at once. The old home stays as a plain membership.
    EXPECT_FALSE(document.HasSubjectRelationship(subject, shown));
    EXPECT_TRUE(document.IsSubjectInFolder(subject, shown));
    EXPECT_TRUE(document.IsSubjectInFolder(subject, old));
}

TEST_F(SubjectsPage, SetResponsibleMovesTheDiamondToTheChosenMember)
{
    NewJob();
    const CObjectID family = document.CreateFamily(CObjectID(), CObjectID(), QStringLiteral("Lee"), DetailValues());
    std::vector<CObjectID> members;
    for (const char* name : {"Ann", "Bea", "Cy"}) {
        members.push_back(document.CreateSubject(CObjectID(), QString::fromUtf8(name), DetailValues()));
        document.AddFamilyMember(family, members.back());
    }
    page->ShowFamily(family);
    const int column = page->ColumnOf(QStringLiteral("\tsort-order"));
    ASSERT_GE(column, 1);
    // The row is looked up at each call, so the check still holds if the rows have moved after a
    // command.
    const auto image = [&](const CObjectID& member) { return Grid().GetItemImage(page->FindRow(member), column); };
    Grid().SelectRows(1, 2);
    // There can be one responsible member at a time, so the command is refused for two selected
    // rows.
    EXPECT_FALSE(DispatchCommand(*view, ID_DETAILS_SET_RESPONSIBLE));
    // Two members are chosen in turn; the second round shows that the first one loses the mark
    // again, in the grid and in the document.
    for (const CObjectID& chosen : {members[1], members[2]}) {
        Grid().SelectRow(page->FindRow(chosen), true);
        EXPECT_TRUE(DispatchCommand(*view, ID_DETAILS_SET_RESPONSIBLE));
        for (const CObjectID& member : members) {
            // The diamond for the responsible member, the dot for the others.
            EXPECT_EQ(image(member), member == chosen ? 0 : 7);
            EXPECT_EQ(document.GetFamilyMember(family, member).Responsible, member == chosen);
        }
    }
    SaveCloseAndOpen(PathOf(QStringLiteral("page.qzh")));
    EXPECT_TRUE(document.GetFamilyMember(family, members[2]).Responsible);
    EXPECT_FALSE(document.GetFamilyMember(family, members[1]).Responsible);
}

} // namespace
