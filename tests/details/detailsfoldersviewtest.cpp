// The Details mode's tree: what it shows of a job, what its selection tells the frame, and
// the names it passes on.
#include "details/detailsdatacommands.h"
#include "details/detailsfoldersview.h"
#include "detailstreescenario.h"
#include "document/details/detailsvalues.h"
#include "document/details/fieldlist.h"
#include "document/documentevents.h"
#include "document/entityevents.h"
#include "document/jobfile/jobfiletest.h"
#include "shell/controls/clipboardformat.h"
#include "shell/mytreectrl.h"

#include <QApplication>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMessageBox>
#include <QStringList>
#include <QTreeWidgetItem>
#include <QTreeWidgetItemIterator>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace {

// Notes each choice as "kind id".
class RecordingOwner : public CDetailsFoldersViewOwner {
public:
    void OnSelectAll() override { choices << QStringLiteral("all"); }
    void OnSelectFoldersRoot() override { choices << QStringLiteral("folders"); }
    void OnSelectFolder(const CObjectID& folder) override { choices << QStringLiteral("folder ") + folder; }
    // The "Families" root comes through here with an empty id, so it is noted as "set " with
    // nothing after the blank.
    void OnSelectFamilySet(const CObjectID& set) override { choices << QStringLiteral("set ") + set; }
    void OnSelectFamily(const CObjectID& family) override { choices << QStringLiteral("family ") + family; }
    QStringList choices;
};

// The items as "text[children]" with "+" marking an expanded item.
QString Layout(const QTreeWidgetItem* item)
{
    // The "+" follows the item's expanded state alone, so an expanded root without children still
    // reads "Folders+".
    QString text = item->text(0) + (item->isExpanded() ? QStringLiteral("+") : QString());
    if (item->childCount() == 0)
        return text;
    QStringList children;
    for (int i = 0; i < item->childCount(); ++i)
        children << Layout(item->child(i));
    // A folder School, not expanded, with two children reads "School[Class A, Class B]"; the
    // recursion nests deeper levels the same way.
    return text + QStringLiteral("[") + children.join(QStringLiteral(", ")) + QStringLiteral("]");
}

// Ties a tree view to a document whose back end is a job file, with a recording owner. Tests
// change the document or the tree's current item, then compare TreeLayout() and owner.choices.
class FoldersView : public JobFileTest {
protected:
    void SetUp() override
    {
        // backEnd belongs to the fixture, so the deleter does nothing; the default one would
        // delete an object that was never allocated for the pointer.
        document.SetImpl(std::shared_ptr<CTheDocumentImpl>(&backEnd, [](CTheDocumentImpl*) {}));
        // The view is made before the job, so it has to follow a job that opens under it instead
        // of reading one that is already open.
        view = std::make_unique<CDetailsFoldersView>(&document, &owner);
        ASSERT_TRUE(backEnd.NewJob(PathOf(QStringLiteral("tree.qzh")), 0, {}, false));
    }
    void TearDown() override
    {
        // The view was given the document's address, so it goes while the document still has its
        // back end. Resetting a view that a test has already let go does nothing.
        view.reset();
        document.SetImpl(nullptr);
    }
    // Joins the top-level items with " | ", as in "All | Folders+ | Families+", so one string
    // comparison covers order, nesting and expansion.
    QString TreeLayout() const
    {
        QStringList top;
        for (int i = 0; i < view->GetTree()->topLevelItemCount(); ++i)
            top << Layout(view->GetTree()->topLevelItem(i));
        return top.join(QStringLiteral(" | "));
    }

    // Declared before the view, which is given its address: members are destroyed in reverse
    // order, so the owner outlives the view.
    RecordingOwner owner;
    std::unique_ptr<CDetailsFoldersView> view;
};

TEST_F(FoldersView, ANewJobShowsTheThreeRootsExpandedAndNothingSelected)
{
    EXPECT_EQ(TreeLayout().toStdString(), "All | Folders+ | Families+");
    EXPECT_TRUE(view->GetTree()->selectedItems().isEmpty());
    // Filling the tree must not count as a choice, or the owner would be told of something nobody
    // selected.
    EXPECT_TRUE(owner.choices.isEmpty());
}

TEST_F(FoldersView, FoldersFamiliesAndSetsFollowTheDocument)
{
    const CObjectID school = document.CreateFolder(CObjectID(), QStringLiteral("School"), DetailValues());
    // Class B is made before Class A, yet the layout below expects Class A first: folders of one
    // parent show by name, not in the order they were made.
    document.CreateFolder(school, QStringLiteral("Class B"), DetailValues());
    document.CreateFolder(school, QStringLiteral("Class A"), DetailValues());
    // An empty set id puts the family directly below the "Families" root.
    document.CreateFamily(CObjectID(), CObjectID(), QStringLiteral("Moss"), DetailValues());
    const CObjectID first = document.CreateFamilySet(QStringLiteral("Team"));
    const CObjectID second = document.CreateFamilySet(QStringLiteral("Team"));
    document.CreateFamily(second, CObjectID(), QStringLiteral("Lee"), DetailValues());
    // Two sets of one name both show, in the document's order.
    const auto sets = document.GetFamilySets();
    ASSERT_EQ(sets.size(), 2u);
    // Lee is in the second set made, but the document may list either set first. If sets[0] is
    // that one, the expected text is "Team[Lee] | Team", otherwise "Team | Team[Lee]".
    const QString firstSet = sets[0] == second ? QStringLiteral("Team[Lee] | Team") : QStringLiteral("Team | Team[Lee]");
    EXPECT_EQ(TreeLayout().toStdString(), (QStringLiteral("All | Folders+[School[Class A, Class B]] | Families+[Moss] | ") + firstSet).toStdString());
    // The sets follow the three fixed roots, so sets[0] is top-level item 3 and sets[1] item 4.
    // Comparing item pointers tells the two equal names apart.
    EXPECT_EQ(view->FindItem(CDetailsFoldersView::KindFamilySet, sets[0]), view->GetTree()->topLevelItem(3));
    EXPECT_EQ(view->FindItem(CDetailsFoldersView::KindFamilySet, sets[1]), view->GetTree()->topLevelItem(4));
    EXPECT_NE(first, second);

    // Removing the parent takes the items of both classes with it, while the families and sets
    // keep their places.
    document.RemoveFolder(school);
    EXPECT_EQ(TreeLayout().toStdString(), (QStringLiteral("All | Folders+ | Families+[Moss] | ") + firstSet).toStdString());
}

TEST_F(FoldersView, ABatchOfChangesShowsWhenItEnds)
{
    FamilyMultipleBeginEvent begin;
    document.Fire(begin);
    document.CreateFamily(CObjectID(), CObjectID(), QStringLiteral("Moss"), DetailValues());
    document.CreateFamily(CObjectID(), CObjectID(), QStringLiteral("Lee"), DetailValues());
    // Both families are in the document by now, but the tree holds back until the end event. That
    // event must follow, or the tree would stay as it was before the batch.
    EXPECT_EQ(TreeLayout().toStdString(), "All | Folders+ | Families+");
    FamilyMultipleEndEvent end;
    document.Fire(end);
    EXPECT_EQ(TreeLayout().toStdString(), "All | Folders+ | Families+[Lee, Moss]");
}

TEST_F(FoldersView, EachSelectionTellsTheOwner)
{
    const CObjectID folder = document.CreateFolder(CObjectID(), QStringLiteral("School"), DetailValues());
    const CObjectID family = document.CreateFamily(CObjectID(), CObjectID(), QStringLiteral("Moss"), DetailValues());
    CMyTreeCtrl& tree = *view->GetTree();
    // Making an item current is enough to select it and tell the owner; no mouse click is needed.
    tree.setCurrentItem(tree.topLevelItem(0));
    EXPECT_TRUE(view->IsAllSelected());
    tree.setCurrentItem(tree.topLevelItem(1));
    view->SelectFolder(folder);
    tree.setCurrentItem(tree.topLevelItem(2));
    tree.setCurrentItem(view->FindItem(CDetailsFoldersView::KindFamily, family));
    view->SelectAllItem();
    // Six choices give exactly six entries, so SelectFolder() and SelectAllItem() tell the owner
    // just as a change of the current item does, and no choice is told twice.
    EXPECT_EQ(owner.choices, (QStringList{QStringLiteral("all"), QStringLiteral("folders"), QStringLiteral("folder ") + folder,
                                          QStringLiteral("set "), QStringLiteral("family ") + family, QStringLiteral("all")}));
}

// New folders go below the chosen folder, else to the root; new families into the chosen set
// or the set of the chosen family.
TEST_F(FoldersView, NewFoldersAndFamiliesGoWhereTheSelectionSays)
{
    const CObjectID school = document.CreateFolder(CObjectID(), QStringLiteral("School"), DetailValues());
    const CObjectID team = document.CreateFamilySet(QStringLiteral("Team"));
    CMyTreeCtrl& tree = *view->GetTree();
    tree.setCurrentItem(view->FindItem(CDetailsFoldersView::KindFolder, school));
    ASSERT_TRUE(DispatchCommand(*view, ID_DETAILS_NEW_FOLDER));
    EXPECT_EQ(document.GetChildFolders(school).size(), 1u);
    // This command ignores the chosen folder: the new one joins School at the root, which makes
    // two.
    ASSERT_TRUE(DispatchCommand(*view, ID_DETAILS_NEW_ROOT_FOLDER));
    EXPECT_EQ(document.GetChildFolders(CObjectID()).size(), 2u);

    tree.setCurrentItem(view->FindItem(CDetailsFoldersView::KindFamilySet, team));
    ASSERT_TRUE(DispatchCommand(*view, ID_DETAILS_NEW_FAMILY));
    ASSERT_EQ(document.GetFamiliesInSet(team).size(), 1u);
    // Now a family is current, not its set, so the second new family has to find the set through
    // it.
    tree.setCurrentItem(view->FindItem(CDetailsFoldersView::KindFamily, document.GetFamiliesInSet(team).front()));
    ASSERT_TRUE(DispatchCommand(*view, ID_DETAILS_NEW_FAMILY));
    EXPECT_EQ(document.GetFamiliesInSet(team).size(), 2u);
    // Shows that neither new family also landed directly below the "Families" root.
    EXPECT_TRUE(document.GetFamiliesInSet(CObjectID()).empty());
}

// Delete asks first and only the tree's own Delete, with the focus in the tree, deletes.
TEST_F(FoldersView, DeleteAsksFirst)
{
    const CObjectID folder = document.CreateFolder(CObjectID(), QStringLiteral("School"), DetailValues());
    // The focus checks below need a visible window: a hidden widget cannot take the keyboard
    // focus.
    view->show();
    view->GetTree()->setCurrentItem(view->FindItem(CDetailsFoldersView::KindFolder, folder));
    EXPECT_FALSE(DispatchCommand(*view, ID_DETAILS_DELETE)); // the focus is elsewhere
    // A widget has the focus only while its window is the active one, so the window is activated
    // before setFocus().
    QApplication::setActiveWindow(view.get());
    view->GetTree()->setFocus();
    ASSERT_TRUE(view->GetTree()->hasFocus());
    // The answers are used up in order, one for each question: the first Delete gets No and keeps
    // the folder, the second gets Yes and removes it.
    messageAnswers = {QMessageBox::No, QMessageBox::Yes};
    EXPECT_TRUE(DispatchCommand(*view, ID_DETAILS_DELETE));
    EXPECT_EQ(document.GetChildFolders(CObjectID()).size(), 1u);
    // Works without choosing the folder again, so a refused question leaves both the selection and
    // the focus as they were.
    EXPECT_TRUE(DispatchCommand(*view, ID_DETAILS_DELETE));
    EXPECT_TRUE(document.GetChildFolders(CObjectID()).empty());

    // The tree's own Delete key asks the same; the fixed items are never deleted.
    const CObjectID family = document.CreateFamily(CObjectID(), CObjectID(), QStringLiteral("Moss"), DetailValues());
    view->GetTree()->setCurrentItem(view->FindItem(CDetailsFoldersView::KindFamily, family));
    messageAnswers = {QMessageBox::Yes};
    QTest::keyClick(view->GetTree(), Qt::Key_Delete);
    EXPECT_TRUE(document.GetFamiliesInSet(CObjectID()).empty());
    view->GetTree()->setCurrentItem(view->FindItem(CDetailsFoldersView::KindAll, CObjectID()));
    // No answer is queued at this point, because "All" must be passed over without a question.
    QTest::keyClick(view->GetTree(), Qt::Key_Delete);
    EXPECT_TRUE(messageAnswers.empty());
    EXPECT_EQ(view->GetTree()->topLevelItemCount(), 3);
}

// The document decides what a name may be: an emptied label is passed on as it is.
TEST_F(FoldersView, ARenamedLabelIsPassedOnEvenWhenEmpty)
{
    const CObjectID folder = document.CreateFolder(CObjectID(), QStringLiteral("School"), DetailValues());
    // Setting an item's text makes the tree widget report a changed item, so the rename runs here
    // without opening a label editor.
    view->FindItem(CDetailsFoldersView::KindFolder, folder)->setText(0, QStringLiteral("Club"));
    EXPECT_EQ(document.GetFolderName(folder), QStringLiteral("Club"));
    view->FindItem(CDetailsFoldersView::KindFolder, folder)->setText(0, QString());
    // QString compares a null and an empty string as equal, so this holds whichever of the two the
    // document gives back.
    EXPECT_EQ(document.GetFolderName(folder), QString());
}

} // namespace

namespace {

// Wraps raw bytes as a drag would carry them, under the MIME type made from the clipboard format's
// name. The caller owns the result and must keep it until the drop is done, since drop events hold
// only a plain pointer to it.
std::unique_ptr<QMimeData> Offer(const char* format, const QByteArray& bytes)
{
    auto data = std::make_unique<QMimeData>();
    data->setData(ClipboardFormatMimeType(QString::fromUtf8(format)), bytes);
    return data;
}

// Adds a small job for drops: School with Class A below it, and Club beside it. The pupil has
// School as home folder; the visitor has Club as home and is in School as well, so one source
// folder covers both cases.
class FoldersViewDrops : public FoldersView {
protected:
    void SetUp() override
    {
        FoldersView::SetUp();
        school = document.CreateFolder(CObjectID(), QStringLiteral("School"), DetailValues());
        classA = document.CreateFolder(school, QStringLiteral("Class A"), DetailValues());
        club = document.CreateFolder(CObjectID(), QStringLiteral("Club"), DetailValues());
        pupil = document.CreateSubject(school, QString(), DetailValues());
        visitor = document.CreateSubject(club, QString(), DetailValues());
        // This only adds a folder: the visitor's home stays Club.
        document.AddSubjectFolder(visitor, school);
    }
    // The default empty id finds the fixed items: "All", "Folders" and, as a family set,
    // "Families".
    QTreeWidgetItem* Item(CDetailsFoldersView::ItemKind kind, const CObjectID& id = CObjectID()) const
    {
        return view->FindItem(kind, id);
    }

    CObjectID school, classA, club, pupil, visitor;
};

TEST_F(FoldersViewDrops, AMoveOntoFoldersTakesTheSubjectsOutAndClearsHomesThatWereTheSource)
{
    // School is named as the source folder. The unknown id does not spoil the drop: the two real
    // subjects are still moved.
    const auto data = Offer("vq_qel_ItemIDs", detailstest::DragPayloadBytes(school, CObjectID(), {pupil, visitor, QStringLiteral("unknown")}));
    EXPECT_TRUE(view->Drop(data.get(), Qt::MoveAction, Item(CDetailsFoldersView::KindFoldersRoot)));
    EXPECT_FALSE(document.IsSubjectInFolder(pupil, school));
    EXPECT_FALSE(document.IsSubjectInFolder(visitor, school));
    // The pupil's home was School, the folder it was moved out of, so it ends up with none. The
    // visitor's home was Club, which the move does not touch.
    EXPECT_EQ(document.GetSubjectHomeFolder(pupil), CObjectID());
    EXPECT_EQ(document.GetSubjectHomeFolder(visitor), club);
}

TEST_F(FoldersViewDrops, OntoTheSourceFolderNothingChanges)
{
    const auto data = Offer("vq_qel_ItemIDs", detailstest::DragPayloadBytes(school, CObjectID(), {pupil}));
    // Source and target are the same folder, so the drop is refused; taking the pupil out of the
    // source would otherwise lose its place.
    EXPECT_FALSE(view->Drop(data.get(), Qt::MoveAction, Item(CDetailsFoldersView::KindFolder, school)));
    EXPECT_TRUE(document.IsSubjectInFolder(pupil, school));
    EXPECT_EQ(document.GetSubjectHomeFolder(pupil), school);
}

// Ctrl and Shift link; released onto "All" that takes every relationship folder away.
TEST_F(FoldersViewDrops, CtrlShiftOntoAllRemovesTheRelationshipFolders)
{
    document.AddSubjectRelationshipFolder(pupil, club);
    // Without a relationship folder to begin with, the empty list expected at the end would prove
    // nothing.
    ASSERT_FALSE(document.GetSubjectRelationshipFolders(pupil).empty());
    const auto data = Offer("vq_qel_ItemIDs", detailstest::DragPayloadBytes(school, CObjectID(), {pupil}));
    view->show();
    // visualItemRect() answers in viewport coordinates, which is also where a scroll area gets its
    // drag events, so the point needs no conversion.
    const QPoint all = view->GetTree()->visualItemRect(Item(CDetailsFoldersView::KindAll)).center();
    const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
    // A drop is preceded by an enter event, as in a real drag. All three actions are offered, so
    // it is the held keys that settle on the link.
    QDragEnterEvent enter(all, offered, data.get(), Qt::LeftButton, Qt::ControlModifier | Qt::ShiftModifier);
    QApplication::sendEvent(view->GetTree()->viewport(), &enter);
    EXPECT_EQ(enter.dropAction(), Qt::LinkAction);
    QDropEvent drop(all, offered, data.get(), Qt::LeftButton, Qt::ControlModifier | Qt::ShiftModifier);
    QApplication::sendEvent(view->GetTree()->viewport(), &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(drop.dropAction(), Qt::LinkAction);
    EXPECT_TRUE(document.GetSubjectRelationshipFolders(pupil).empty());
    // Only relationship folders go: the pupil stays in School although the payload names School as
    // the source.
    EXPECT_TRUE(document.IsSubjectInFolder(pupil, school));
}

// One way to damage a payload of two subject ids. The count is given when the bytes are built;
// afterwards keep cuts them from the end, then chop takes off a few more.
struct BadPayload {
    const char* name;
    int keep;                            // bytes kept from the start; -1 all of them
    int chop;                            // bytes then taken off the end
    std::optional<std::uint32_t> count;  // a count that differs from the ids held
};

class FoldersViewBadPayloads : public FoldersViewDrops, public testing::WithParamInterface<BadPayload> {};

// A damaged payload is read whole before anything is applied, so nothing changes at all.
TEST_P(FoldersViewBadPayloads, ChangeNothing)
{
    QByteArray bytes = detailstest::DragPayloadBytes(CObjectID(), CObjectID(), {pupil, visitor}, GetParam().count);
    if (GetParam().keep >= 0)
        bytes.truncate(GetParam().keep);
    bytes.chop(GetParam().chop);
    // The same bytes are offered as subjects and as families, so the readers of both formats have
    // to refuse them.
    for (const char* format : {"vq_qel_ItemIDs", "vq_qel_FamilyIDs"}) {
        const auto data = Offer(format, bytes);
        EXPECT_FALSE(view->Drop(data.get(), Qt::CopyAction, Item(CDetailsFoldersView::KindFolder, classA))) << format;
    }
    // Neither subject starts out in Class A, so finding one there would show that part of a
    // damaged payload had been applied.
    EXPECT_FALSE(document.IsSubjectInFolder(pupil, classA));
    EXPECT_FALSE(document.IsSubjectInFolder(visitor, classA));
}

// With 3 bytes off the end the first id is still whole, so a reader that applied ids as it went
// would already have put the pupil into Class A. The counts of 3 and 1 both disagree with the two
// ids held: too few ids and bytes left over are refused alike. The names become part of the test
// names, so they must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Payloads, FoldersViewBadPayloads,
                         testing::Values(BadPayload{"Empty", 0, 0, std::nullopt},
                                         BadPayload{"EndsInTheCount", 8, 0, std::nullopt},
                                         BadPayload{"EndsInTheLastId", -1, 3, std::nullopt},
                                         BadPayload{"CountsMoreThanItHolds", -1, 0, 3u},
                                         BadPayload{"CountsFewerThanItHolds", -1, 0, 1u}),
                         [](const testing::TestParamInfo<BadPayload>& info) { return std::string(info.param.name); });

TEST_F(FoldersViewDrops, FoldersFromThePagesAreRefusedEverywhere)
{
    // Club is a real folder, so a refusal comes from the format and not from an unknown id.
    const auto data = Offer("vq_qel_FolderIDs", detailstest::DragPayloadBytes(CObjectID(), CObjectID(), {club}));
    for (const Qt::KeyboardModifiers keys : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ControlModifier),
                                             Qt::ControlModifier | Qt::ShiftModifier})
        EXPECT_EQ(CDetailsFoldersView::DropEffect(data.get(), keys), Qt::IgnoreAction);
    // The iterator visits nested items too, so School's child Class A is tried as well as the
    // roots.
    for (QTreeWidgetItemIterator it(view->GetTree()); *it; ++it)
        EXPECT_FALSE(view->Drop(data.get(), Qt::MoveAction, *it)) << (*it)->text(0).toStdString();
    EXPECT_EQ(document.GetFolderParent(club), CObjectID());
}

TEST_F(FoldersViewDrops, AFolderOntoItsOwnChildStaysAndOntoEmptySpaceBecomesARoot)
{
    // The payload comes from the view's own DragData(), so this also checks that Drop() can read
    // what the view writes.
    const auto school_ = CDetailsFoldersView::DragData(Item(CDetailsFoldersView::KindFolder, school));
    ASSERT_TRUE(school_);
    // True says only that the drop was taken, not that anything moved: putting School below its
    // own child would close a loop, so both parents stay as they were.
    EXPECT_TRUE(view->Drop(school_.get(), Qt::MoveAction, Item(CDetailsFoldersView::KindFolder, classA)));
    EXPECT_EQ(document.GetFolderParent(school), CObjectID());
    EXPECT_EQ(document.GetFolderParent(classA), school);

    const auto classA_ = CDetailsFoldersView::DragData(Item(CDetailsFoldersView::KindFolder, classA));
    EXPECT_TRUE(view->Drop(classA_.get(), Qt::MoveAction, Item(CDetailsFoldersView::KindFolder, club)));
    EXPECT_EQ(document.GetFolderParent(classA), club);
    // A null target stands for the empty space below the items. The payload is used a second time,
    // and the folder leaves Club, where the first drop put it.
    EXPECT_TRUE(view->Drop(classA_.get(), Qt::MoveAction, nullptr));
    EXPECT_EQ(document.GetFolderParent(classA), CObjectID());
}

TEST_F(FoldersViewDrops, FamilyAndSetItemsStartNoDrag)
{
    const CObjectID set = document.CreateFamilySet(QStringLiteral("Team"));
    const CObjectID family = document.CreateFamily(set, CObjectID(), QStringLiteral("Moss"), DetailValues());
    EXPECT_FALSE(CDetailsFoldersView::DragData(Item(CDetailsFoldersView::KindFamily, family)));
    EXPECT_FALSE(CDetailsFoldersView::DragData(Item(CDetailsFoldersView::KindFamilySet, set)));
    // With no id this is the "Families" root, which cannot be dragged either.
    EXPECT_FALSE(CDetailsFoldersView::DragData(Item(CDetailsFoldersView::KindFamilySet)));
    EXPECT_FALSE(CDetailsFoldersView::DragData(Item(CDetailsFoldersView::KindAll)));
    EXPECT_TRUE(CDetailsFoldersView::DragData(Item(CDetailsFoldersView::KindFolder, club)));
}

TEST_F(FoldersView, CtrlGMakesOneFamilyOfTheSelectedSubjectsNamedFromTheirLastNames)
{
    document.SetSubjectDetailFields(FieldList({NamedField("Last", DetailSpecialLastName)}));
    // The id is read back from the document once the fields are set, because values are stored by
    // field id and not by name.
    const CObjectID last = document.GetSubjectDetailFields().GetByName(QStringLiteral("Last")).Id;
    const CObjectID moss = document.CreateSubject(CObjectID(), QString(), DetailValues().WithValue(last, oleauto::Variant(QStringLiteral("Moss"))));
    const CObjectID lee = document.CreateSubject(CObjectID(), QString(), DetailValues().WithValue(last, oleauto::Variant(QStringLiteral("Lee"))));
    detailstest::SelectedSubjects selection;
    selection.subjects = {moss, lee};
    // The view is never handed the selected subjects; it learns of them through the document, so
    // the listener has to be connected before the command runs.
    document.Connect(&selection);
    const CObjectID school = document.CreateFolder(CObjectID(), QStringLiteral("School"), DetailValues());
    RecordingOwner told;
    // A second view with its own recorder, whose held keys the test sets itself; the fixture's
    // view keeps reporting to owner, so the two records do not mix.
    detailstest::HeldKeysFoldersView ctrlView(&document, &told);
    ctrlView.held = Qt::ControlModifier;
    ctrlView.show();
    ctrlView.SelectFolder(school);
    ASSERT_TRUE(DispatchCommand(ctrlView, ID_DETAILS_NEW_FAMILY));
    // The selection is a local object, so it is taken off the document before it goes out of
    // scope.
    document.Disconnect(&selection);
    const auto families = document.GetFamiliesInSet(CObjectID());
    ASSERT_EQ(families.size(), 1u);
    // Moss was made and selected first, so the last names are put in alphabetical order rather
    // than the order of selection.
    EXPECT_EQ(document.GetFamilyName(families.front()), QStringLiteral("Lee, Moss"));
    EXPECT_EQ(document.GetFamilyMembers(families.front()).size(), 2u);
    // Made with a folder chosen, the family's label opens while the pages keep the folder,
    // which is chosen again when the label closes.
    EXPECT_EQ(CDetailsFoldersView::IdOf(ctrlView.GetTree()->currentItem()), families.front());
    auto* editor = ctrlView.GetTree()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_Escape);
    // The folder is chosen again only once pending events have run, so they are processed before
    // the current item is checked.
    QApplication::processEvents();
    EXPECT_EQ(CDetailsFoldersView::IdOf(ctrlView.GetTree()->currentItem()), school);
    // One entry is from SelectFolder() and one from the return to the folder. No family entry
    // stands between them, so the owner never heard of the family while its label was open.
    EXPECT_EQ(told.choices, (QStringList{QStringLiteral("folder ") + school, QStringLiteral("folder ") + school}));
}

TEST_F(FoldersView, AFolderMadeWhileAFamilyIsChosenIsARootAndTheFamilyIsChosenAgainAfterItsLabel)
{
    const CObjectID school = document.CreateFolder(CObjectID(), QStringLiteral("School"), DetailValues());
    const CObjectID family = document.CreateFamily(CObjectID(), CObjectID(), QStringLiteral("Moss"), DetailValues());
    view->show();
    CMyTreeCtrl& tree = *view->GetTree();
    tree.setCurrentItem(view->FindItem(CDetailsFoldersView::KindFamily, family));
    ASSERT_TRUE(DispatchCommand(*view, ID_DETAILS_NEW_FOLDER));
    const auto roots = document.GetChildFolders(CObjectID());
    ASSERT_EQ(roots.size(), 2u);
    // The order of the root folders is not taken for granted: the new one is whichever is not
    // School.
    const CObjectID made = roots[0] == school ? roots[1] : roots[0];
    ASSERT_EQ(CDetailsFoldersView::KindOf(tree.currentItem()), CDetailsFoldersView::KindFolder);
    EXPECT_EQ(CDetailsFoldersView::IdOf(tree.currentItem()), made);
    auto* editor = tree.findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    // Setting the editor's text changes nothing in the document yet; Return closes the editor and
    // passes the name on.
    editor->setText(QStringLiteral("Club"));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(document.GetFolderName(made), QStringLiteral("Club"));
    ASSERT_NE(tree.currentItem(), nullptr);
    EXPECT_EQ(CDetailsFoldersView::IdOf(tree.currentItem()), family);
    // Unlike a silent restore, choosing the family again is told to the owner, so its pages match
    // the tree once more.
    EXPECT_EQ(owner.choices.back(), QStringLiteral("family ") + family);
}

TEST_F(FoldersView, ASessionReadsTheSameAfterReopening)
{
    // The session runs with no tree listening, so what is read back rests on the document and the
    // job file alone.
    view.reset();
    const detailstest::TreeSessionIds ids = detailstest::RunTreeSession(document);
    // Reopens the file that SetUp() made; the ids noted before saving must still find the same
    // objects.
    SaveCloseAndOpen(PathOf(QStringLiteral("tree.qzh")));
    detailstest::ExpectTreeSession(backEnd, ids);
}

} // namespace
