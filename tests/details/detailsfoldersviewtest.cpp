// The Details mode's tree: what it shows of a job, what its selection tells the frame, and
// the names it passes on.
#include "details/detailsdatacommands.h"
#include "details/detailsfoldersview.h"
#include "document/details/detailsvalues.h"
#include "document/entityevents.h"
#include "document/jobfile/jobfiletest.h"
#include "shell/mytreectrl.h"

#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTreeWidgetItem>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Notes each choice as "kind id".
class RecordingOwner : public CDetailsFoldersViewOwner {
public:
    void OnSelectAll() override { choices << QStringLiteral("all"); }
    void OnSelectFoldersRoot() override { choices << QStringLiteral("folders"); }
    void OnSelectFolder(const CObjectID& folder) override { choices << QStringLiteral("folder ") + folder; }
    void OnSelectFamilySet(const CObjectID& set) override { choices << QStringLiteral("set ") + set; }
    void OnSelectFamily(const CObjectID& family) override { choices << QStringLiteral("family ") + family; }
    QStringList choices;
};

// The items as "text[children]" with "+" marking an expanded item.
QString Layout(const QTreeWidgetItem* item)
{
    QString text = item->text(0) + (item->isExpanded() ? QStringLiteral("+") : QString());
    if (item->childCount() == 0)
        return text;
    QStringList children;
    for (int i = 0; i < item->childCount(); ++i)
        children << Layout(item->child(i));
    return text + QStringLiteral("[") + children.join(QStringLiteral(", ")) + QStringLiteral("]");
}

class FoldersView : public JobFileTest {
protected:
    void SetUp() override
    {
        document.SetImpl(std::shared_ptr<CTheDocumentImpl>(&backEnd, [](CTheDocumentImpl*) {}));
        view = std::make_unique<CDetailsFoldersView>(&document, &owner);
        ASSERT_TRUE(backEnd.NewJob(PathOf(QStringLiteral("tree.qzh")), 0, {}, false));
    }
    void TearDown() override
    {
        view.reset();
        document.SetImpl(nullptr);
    }
    QString TreeLayout() const
    {
        QStringList top;
        for (int i = 0; i < view->GetTree()->topLevelItemCount(); ++i)
            top << Layout(view->GetTree()->topLevelItem(i));
        return top.join(QStringLiteral(" | "));
    }

    RecordingOwner owner;
    std::unique_ptr<CDetailsFoldersView> view;
};

TEST_F(FoldersView, ANewJobShowsTheThreeRootsExpandedAndNothingSelected)
{
    EXPECT_EQ(TreeLayout().toStdString(), "All | Folders+ | Families+");
    EXPECT_TRUE(view->GetTree()->selectedItems().isEmpty());
    EXPECT_TRUE(owner.choices.isEmpty());
}

TEST_F(FoldersView, FoldersFamiliesAndSetsFollowTheDocument)
{
    const CObjectID school = document.CreateFolder(CObjectID(), QStringLiteral("School"), DetailValues());
    document.CreateFolder(school, QStringLiteral("Class B"), DetailValues());
    document.CreateFolder(school, QStringLiteral("Class A"), DetailValues());
    document.CreateFamily(CObjectID(), CObjectID(), QStringLiteral("Moss"), DetailValues());
    const CObjectID first = document.CreateFamilySet(QStringLiteral("Team"));
    const CObjectID second = document.CreateFamilySet(QStringLiteral("Team"));
    document.CreateFamily(second, CObjectID(), QStringLiteral("Lee"), DetailValues());
    // Two sets of one name both show, in the document's order.
    const auto sets = document.GetFamilySets();
    ASSERT_EQ(sets.size(), 2u);
    const QString firstSet = sets[0] == second ? QStringLiteral("Team[Lee] | Team") : QStringLiteral("Team | Team[Lee]");
    EXPECT_EQ(TreeLayout().toStdString(), (QStringLiteral("All | Folders+[School[Class A, Class B]] | Families+[Moss] | ") + firstSet).toStdString());
    EXPECT_EQ(view->FindItem(CDetailsFoldersView::KindFamilySet, sets[0]), view->GetTree()->topLevelItem(3));
    EXPECT_EQ(view->FindItem(CDetailsFoldersView::KindFamilySet, sets[1]), view->GetTree()->topLevelItem(4));
    EXPECT_NE(first, second);

    document.RemoveFolder(school);
    EXPECT_EQ(TreeLayout().toStdString(), (QStringLiteral("All | Folders+ | Families+[Moss] | ") + firstSet).toStdString());
}

TEST_F(FoldersView, ABatchOfChangesShowsWhenItEnds)
{
    FamilyMultipleBeginEvent begin;
    document.Fire(begin);
    document.CreateFamily(CObjectID(), CObjectID(), QStringLiteral("Moss"), DetailValues());
    document.CreateFamily(CObjectID(), CObjectID(), QStringLiteral("Lee"), DetailValues());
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
    tree.setCurrentItem(tree.topLevelItem(0));
    EXPECT_TRUE(view->IsAllSelected());
    tree.setCurrentItem(tree.topLevelItem(1));
    view->SelectFolder(folder);
    tree.setCurrentItem(tree.topLevelItem(2));
    tree.setCurrentItem(view->FindItem(CDetailsFoldersView::KindFamily, family));
    view->SelectAllItem();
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
    ASSERT_TRUE(DispatchCommand(*view, ID_DETAILS_NEW_ROOT_FOLDER));
    EXPECT_EQ(document.GetChildFolders(CObjectID()).size(), 2u);

    tree.setCurrentItem(view->FindItem(CDetailsFoldersView::KindFamilySet, team));
    ASSERT_TRUE(DispatchCommand(*view, ID_DETAILS_NEW_FAMILY));
    ASSERT_EQ(document.GetFamiliesInSet(team).size(), 1u);
    tree.setCurrentItem(view->FindItem(CDetailsFoldersView::KindFamily, document.GetFamiliesInSet(team).front()));
    ASSERT_TRUE(DispatchCommand(*view, ID_DETAILS_NEW_FAMILY));
    EXPECT_EQ(document.GetFamiliesInSet(team).size(), 2u);
    EXPECT_TRUE(document.GetFamiliesInSet(CObjectID()).empty());
}

// Delete asks first and only the tree's own Delete, with the focus in the tree, deletes.
TEST_F(FoldersView, DeleteAsksFirst)
{
    const CObjectID folder = document.CreateFolder(CObjectID(), QStringLiteral("School"), DetailValues());
    view->show();
    view->GetTree()->setCurrentItem(view->FindItem(CDetailsFoldersView::KindFolder, folder));
    EXPECT_FALSE(DispatchCommand(*view, ID_DETAILS_DELETE)); // the focus is elsewhere
    QApplication::setActiveWindow(view.get());
    view->GetTree()->setFocus();
    ASSERT_TRUE(view->GetTree()->hasFocus());
    messageAnswers = {QMessageBox::No, QMessageBox::Yes};
    EXPECT_TRUE(DispatchCommand(*view, ID_DETAILS_DELETE));
    EXPECT_EQ(document.GetChildFolders(CObjectID()).size(), 1u);
    EXPECT_TRUE(DispatchCommand(*view, ID_DETAILS_DELETE));
    EXPECT_TRUE(document.GetChildFolders(CObjectID()).empty());
}

// The document decides what a name may be: an emptied label is passed on as it is.
TEST_F(FoldersView, ARenamedLabelIsPassedOnEvenWhenEmpty)
{
    const CObjectID folder = document.CreateFolder(CObjectID(), QStringLiteral("School"), DetailValues());
    view->FindItem(CDetailsFoldersView::KindFolder, folder)->setText(0, QStringLiteral("Club"));
    EXPECT_EQ(document.GetFolderName(folder), QStringLiteral("Club"));
    view->FindItem(CDetailsFoldersView::KindFolder, folder)->setText(0, QString());
    EXPECT_EQ(document.GetFolderName(folder), QString());
}

} // namespace
