// The faces editor over a names manager of a job file, its models loaded by the test.
#include "editorfaces.h"

#include "document/jobfile/jobfiletest.h"
#include "groupnames/editor/facesviewmodel.h"
#include "groupnames/editor/groupnamesfacesdatawidget.h"
#include "groupnames/editor/groupnamesfaceswidget.h"
#include "groupnames/editor/groupnamesicons.h"
#include "groupnames/editor/rowsviewmodel.h"
#include "groupnames/manager/groupnamesmanager.h"
#include "groupnames/models/groupnamefacesrowsmimedata.h"
#include "document/settings/options.h"
#include "shell/qstringprinter.h"

#include <QAction>
#include <QApplication>
#include <QItemSelectionModel>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QSplitter>
#include <QTableView>

#include <gtest/gtest.h>

#include <memory>

namespace {

using Data = GroupNamesFacesDataWidget;

// Runs the real editor and manager over the job file opened by the base class. The tests fill the
// models directly with load and then act through the two proxies, which are what the tables show.
// Each proxy ends in an extra "+" row that has no face or row behind it.
class FacesEditorTest : public OpenJobFileTest {
protected:
    void SetUp() override
    {
        OpenJobFileTest::SetUp();
        // The back end belongs to the fixture, so the shared pointer gets a deleter that does
        // nothing. The default one would delete an object it does not own.
        document.SetImpl(std::shared_ptr<CTheDocumentImpl>(&backEnd, [](CTheDocumentImpl*) {}));
        manager = std::make_unique<GroupNamesManager>(&document);
        editor = std::make_unique<GroupNamesFacesWidget>(&document, manager.get());
    }
    void TearDown() override
    {
        // Reverse order of SetUp: the editor was given the manager, and the manager the document,
        // so each goes before what it points to.
        editor.reset();
        manager.reset();
        OpenJobFileTest::TearDown();
    }

    GroupNamesFacesModel& faces() { return *manager->facesModel(); }
    GroupNamesRowsModel& rows() { return *manager->rowsModel(); }
    Data& data() { return *editor->data(); }
    Data::FacesViewModel& places() { return *data().facesProxy(); }

    void load(const QList<EditorFace>& list, int rowCount)
    {
        QList<QString> titles;
        for (int row = 0; row < rowCount; ++row)
            titles.append(QStringLiteral("Row %1").arg(row + 1));
        rows().reset(titles);
        faces().reset(MakeFaces(list));
    }
    // The ids of the places listed, "+" for the end row.
    QStringList listed()
    {
        QStringList ids;
        for (int row = 0; row < places().rowCount(); ++row) {
            const int face_ix = places().mapToSource(places().index(row, 0)).row();
            // The "+" row has no entry in the face list, so it has to be recognised before at() is
            // called.
            ids << (faces().isFaceEnd(face_ix) ? QStringLiteral("+") : faces().faces().at(face_ix).id);
        }
        return ids;
    }
    void selectPlaces(const QList<int>& listRows)
    {
        QItemSelection selection;
        for (int row : listRows)
            selection.select(places().index(row, 0), places().index(row, GroupNamesFacesModel::ColumnCount - 1));
        // ClearAndSelect replaces the earlier selection, so an empty list of rows simply clears
        // it.
        data().facesTable()->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    }
    QModelIndex with(int listRow) { return places().index(listRow, GroupNamesFacesModel::ColumnWith); }

    std::unique_ptr<GroupNamesManager> manager;
    std::unique_ptr<GroupNamesFacesWidget> editor;
};

// Row 2 is listed out of order and has a gap at position 2, row 0 holds a single face, and row 1
// is empty.
const QList<EditorFace> kTwoRows{{"a", 0.2, 0.2, 2, 1}, {"b", 0.4, 0.2, 0, 0}, {"c", 0.6, 0.2, 2, 0},
                                 {"d", 0.8, 0.2, 2, 3}};

TEST_F(FacesEditorTest, TheCurrentRowsPlacesAreListedByPositionThenPlus)
{
    load(kTwoRows, 3);
    // With no current row nothing is listed, not even the "+".
    EXPECT_TRUE(listed().isEmpty());
    data().selectRow(2);
    EXPECT_EQ(listed(), (QStringList{"c", "a", "d", "+"}));
    EXPECT_EQ(places().headerData(3, Qt::Vertical).toString(), QStringLiteral("+"));
    EXPECT_EQ(places().headerData(1, Qt::Vertical).toString(), QStringLiteral("2"));
}

// With three rows, index 3 is the rows' own "+", for which the places show nothing but their "+".
// Typing there has to create row 3 first, so that the new place has a row to belong to and starts
// it at position 0.
TEST_F(FacesEditorTest, TypingIntoPlusAppendsATextPlaceAddingARowFirstFromTheRowsPlus)
{
    load(kTwoRows, 3);
    data().selectRow(3);
    ASSERT_EQ(listed(), (QStringList{"+"}));
    ASSERT_TRUE(places().setData(with(0), QStringLiteral("Guest"), Qt::EditRole));
    EXPECT_EQ(rows().count(), 4);
    const GroupNameFace added = faces().faces().last();
    EXPECT_EQ(added.row, 3);
    EXPECT_EQ(added.position, 0);
    EXPECT_EQ(added.text, QStringLiteral("Guest"));
    EXPECT_EQ(added.status, GroupNameFace::StatusText);
}

TEST_F(FacesEditorTest, WithIsRetypedOnlyWhereTheFaceIsNotRecognisedOrIgnored)
{
    load({{"m", 0.2, 0.2, 0, 0, GroupNameFace::StatusMatched, "K1"}, {"r", 0.4, 0.2, 0, 1, GroupNameFace::StatusRecognized, "K2"},
          {"i", 0.6, 0.2, 0, 2, GroupNameFace::StatusIgnored}},
         1);
    data().selectRow(0);
    EXPECT_TRUE(places().flags(with(0)) & Qt::ItemIsEditable);
    EXPECT_FALSE(places().flags(with(1)) & Qt::ItemIsEditable);
    EXPECT_FALSE(places().flags(with(2)) & Qt::ItemIsEditable);
    // An empty name is refused, and the match stays. A typed name is accepted and turns the
    // matched face into a text place.
    EXPECT_FALSE(places().setData(with(0), QString(), Qt::EditRole));
    ASSERT_TRUE(places().setData(with(0), QStringLiteral("Ann"), Qt::EditRole));
    EXPECT_EQ(faces().faces().at(0).text, QStringLiteral("Ann"));
    EXPECT_EQ(faces().faces().at(0).status, GroupNameFace::StatusText);
}

// The same key counts as a duplicate even though one face is recognised and the other matched. Row
// 0 is flagged for that pair, row 1 because it has no places.
TEST_F(FacesEditorTest, ASubjectPlacedTwiceAndAnEmptyRowAreFlagged)
{
    load({{"a", 0.2, 0.2, 0, 0, GroupNameFace::StatusRecognized, "K1"}, {"b", 0.4, 0.2, 0, 1, GroupNameFace::StatusMatched, "K1"}},
         2);
    data().selectRow(0);
    // QIcon has no comparison operator. Copies of one icon share a cache key, so this works as
    // long as GroupNamesIcon returns the same icon for the same name.
    const qint64 yellowTick = GroupNamesIcon(QStringLiteral("GroupFaceMatchWarning")).cacheKey();
    EXPECT_EQ(places().data(with(0), Qt::DecorationRole).value<QIcon>().cacheKey(), yellowTick);
    EXPECT_EQ(places().data(with(1), Qt::DecorationRole).value<QIcon>().cacheKey(), yellowTick);
    Data::RowsViewModel& rowsList = *data().rowsProxy();
    const qint64 triangle = GroupNamesIcon(QStringLiteral("GroupNamesWarning")).cacheKey();
    const auto warns = [&rowsList, triangle](int row) {
        const QVariant icon = rowsList.data(rowsList.index(row, 1), Qt::DecorationRole);
        // The type is checked first, because a row without a warning need not return an icon at
        // all.
        return icon.userType() == qMetaTypeId<QIcon>() && icon.value<QIcon>().cacheKey() == triangle;
    };
    EXPECT_TRUE(warns(0));
    EXPECT_TRUE(warns(1));
    EXPECT_EQ(rowsList.data(rowsList.index(1, 1)).toInt(), 0);
    EXPECT_FALSE(rowsList.data(rowsList.index(2, 1), Qt::DecorationRole).isValid()) << "the rows' + shows nothing";
}

TEST_F(FacesEditorTest, DroppedFacesAppendToARowAndToPlusMakeARow)
{
    load(kTwoRows, 3);
    Data::RowsViewModel& rowsList = *data().rowsProxy();
    GroupNameFacesRowsMimeData dragged;
    // These are indexes into the face list, not rows of the table: 1 is b and 3 is d.
    dragged.face_ixs = {1, 3};
    // Row and column -1 with a valid parent mean a drop on the item itself and not between two
    // items. Face b is in row 0 already and keeps position 0, so d lands at 1.
    ASSERT_TRUE(rowsList.dropMimeData(&dragged, Qt::MoveAction, -1, -1, rowsList.index(0, 0)));
    EXPECT_EQ(Places(faces()), (QStringList{"a 2:1", "b 0:0", "c 2:0", "d 0:1"}));
    dragged.face_ixs = {0};
    ASSERT_TRUE(rowsList.dropMimeData(&dragged, Qt::MoveAction, -1, -1, rowsList.index(3, 0)));
    EXPECT_EQ(rows().count(), 4);
    EXPECT_EQ(faces().facePosition(0), qMakePair(3, 0));
}

// A selected "+" is no name place: the name commands leave the other rows' names alone, and a
// drop on it appends to the row shown.
TEST_F(FacesEditorTest, PlusAmongTheSelectedNamesIsNoPlace)
{
    load({{"x", 0.1, 0.2, 0, 0, GroupNameFace::StatusMatched, "K9"}, {"a", 0.2, 0.5, 1, 0}, {"b", 0.4, 0.5, 1, 1},
          {"c", 0.6, 0.5, 1, 2}},
         2);
    data().selectRow(1);
    // Row 1 has three places, so list index 3 is the "+".
    selectPlaces({3});
    EXPECT_TRUE(data().selectedRowNames().isEmpty());
    EXPECT_FALSE(editor->hasSelectedNames());
    editor->deleteRowNames();
    editor->emptyRowNames();
    EXPECT_EQ(faces().faceCount(), 4);
    // Face x lies in the row that is not shown. Its unchanged status tells that a command on the
    // "+" did not reach it.
    EXPECT_EQ(faces().faces().at(0).status, GroupNameFace::StatusMatched);

    GroupNameFacesRowsMimeData dragged;
    dragged.face_ixs = {0};
    ASSERT_TRUE(places().dropMimeData(&dragged, Qt::MoveAction, -1, -1, with(3)));
    EXPECT_EQ(faces().facePosition(0), qMakePair(1, 3));
}

// Removing a place moves the later ones up. If b at index 1 went first, index 3 would be the "+"
// and d would survive, so the last one has to go first. The remaining places are renumbered
// without a gap.
TEST_F(FacesEditorTest, DeletingNamesStartsFromTheLastPlace)
{
    load({{"a", 0.1, 0.5, 0, 0}, {"b", 0.2, 0.5, 0, 1}, {"c", 0.3, 0.5, 0, 2}, {"d", 0.4, 0.5, 0, 3}}, 1);
    data().selectRow(0);
    selectPlaces({1, 3});
    editor->deleteRowNames();
    EXPECT_EQ(Places(faces()), (QStringList{"a 0:0", "c 0:1"}));
}

TEST_F(FacesEditorTest, ALookedUpSubjectBindsTheSelectedPlaceElseAppendsOne)
{
    const CObjectID subject = backEnd.CreateSubject(CObjectID(), QStringLiteral("S1"), DetailValues());
    backEnd.SetSubjectKey(subject, QStringLiteral("S1"));
    load({{"a", 0.1, 0.5, 0, 0}, {"b", 0.2, 0.5, 0, 1}}, 1);
    data().selectRow(0);
    selectPlaces({1});
    // The slot is called by name through the meta-object. A misspelt name would not stop the
    // build, and only the expectations that follow would notice.
    QMetaObject::invokeMethod(&data(), "lookedupSubject", Q_ARG(db_id_t, subject));
    EXPECT_EQ(faces().faces().at(1).matchedKey, QStringLiteral("S1"));
    // With nothing selected the same subject is appended as a third place, although it is already
    // bound to b.
    selectPlaces({});
    QMetaObject::invokeMethod(&data(), "lookedupSubject", Q_ARG(db_id_t, subject));
    ASSERT_EQ(faces().faceCount(), 3);
    EXPECT_EQ(faces().faces().at(2).matchedKey, QStringLiteral("S1"));
    EXPECT_EQ(faces().facePosition(2), qMakePair(0, 2));
}

// Chooses the menu's entry of that text as soon as the rows' context menu opens.
void ChooseFromTheMenu(const QString& text)
{
    // Opening a context menu blocks in its own event loop, so the choice is scheduled before the
    // menu is requested. The text is copied into the lambda, which runs after this function has
    // returned. If no popup is open by then, nothing happens.
    QTimer::singleShot(0, [text] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction* action : menu->actions()) {
            if (action->text() == text)
                menu->setActiveAction(action);
        }
        // Making the action active only highlights it; the Return key triggers it.
        QTest::keyClick(menu, Qt::Key_Return);
    });
}

TEST_F(FacesEditorTest, ATitleFromTheRowsMenuOnPlusAddsARowAndOnTheNamesColumnNothing)
{
    const QStringList saved = GetOptions().GroupRows;
    // The titles offered in the menu come from the options.
    GetOptions().GroupRows = QStringList{QStringLiteral("Back row"), QStringLiteral("Front row")};
    load(kTwoRows, 3);
    // visualRect gives usable positions only once the table is shown and laid out.
    editor->show();
    QCoreApplication::processEvents();
    QTableView* rowsList = data().rowsTable();
    const auto pointOf = [rowsList](int row, int column) {
        return rowsList->visualRect(rowsList->model()->index(row, column)).center();
    };
    ChooseFromTheMenu(QStringLiteral("Front row"));
    data().rowsMenuRequested(pointOf(3, 0));
    ASSERT_EQ(rows().count(), 4);
    EXPECT_EQ(rows().rows().last().title, QStringLiteral("Front row"));
    ChooseFromTheMenu(QStringLiteral("Back row"));
    // Column 1 shows the number of names, and a request there must not lead to a title, so row 0
    // keeps the one given by load.
    data().rowsMenuRequested(pointOf(0, 1));
    EXPECT_EQ(rows().rows().first().title, QStringLiteral("Row 1"));
    GetOptions().GroupRows = saved;
}

// The first editor is destroyed before the second is made, so the sizes have to be kept somewhere
// outside the widget. The manager stays the same throughout.
TEST_F(FacesEditorTest, TheSplitterKeepsItsSizesAcrossARestart)
{
    editor->resize(400, 600);
    editor->show();
    editor->split()->setSizes({150, 450});
    // The splitter may adjust the requested 150 and 450 to the space it has, so the comparison
    // uses the sizes it reports. Both editors get the same window size for the same reason.
    const QList<int> sizes = editor->split()->sizes();
    editor.reset();
    editor = std::make_unique<GroupNamesFacesWidget>(&document, manager.get());
    editor->resize(400, 600);
    editor->show();
    EXPECT_EQ(editor->split()->sizes(), sizes);
}

} // namespace
