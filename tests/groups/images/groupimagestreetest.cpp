// The Images mode's tree and group images view on a job file and on an SQL job: the tree made
// on open, folders made, renamed, deleted and moved, the page marks, the view's modes, the
// primary image and removal from a page, each change read back after the job was opened again.
#include "groupimagesmode.h"

#include "document/details/detailsvalues.h"
#include "document/groupnames/groupnames.h"
#include "document/groups/groupimages.h"
#include "document/jobfile/thedocumentqzh.h"
#include "groups/groupsjobs.h"
#include "groups/images/groupimagescommands.h"
#include "groups/images/groupimagesfoldersview.h"
#include "groups/images/groupimagesview.h"
#include "imaging/engine.h"
#include "images/imagescommands.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"
#include "shell/commandtarget.h"
#include "shell/mytreectrl.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>

namespace {

// Gives a placeholder text for a null parent, so a folder without an item shows up as a readable
// mismatch in the comparison and not as a crash.
QStringList Texts(const QTreeWidgetItem* parent)
{
    if (!parent)
        return {QStringLiteral("(no item)")};
    QStringList texts;
    for (int i = 0; i < parent->childCount(); ++i)
        texts.append(parent->child(i)->text(0));
    return texts;
}

QStringList TopTexts(const QTreeWidget& tree)
{
    QStringList texts;
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        texts.append(tree.topLevelItem(i)->text(0));
    return texts;
}

// A fixture type of its own gives the shared cases a suite name for the job file; the SQL twin
// below runs the same list.
class TreeOnJobFile : public FormOnJobFile {};
class TreeOnSql : public ImagesOnSql {};

// Each case gets the job through the interface both fixtures share, so it must not rely on a file
// or a server. The mode stays alive across Reopen, which makes its tree and view follow the
// opening. Items are therefore looked up again by folder id after a Reopen, and no item pointer
// from before it is used.
std::vector<FormCase> TreeCases()
{
    return {
        {"TheTreeIsBuiltOnOpenWithSortedFoldersAndTheirMarks",
            [](FormJob& job) {
                CTheDocument& document = job.Document();
                const NamingJob& naming = job.Naming();
                // The page exists before the frame does, so the first check sees a mark read while
                // the tree is built, not one set by a later change.
                AddPage(document, naming.folderA);
                ImagesMode mode(document);
                // Runs once on the tree made with the frame and once after the reopening. The
                // exact lists would show doubled items if the second build did not clear the
                // first.
                const auto check = [&] {
                    const QTreeWidget& tree = *mode.Tree().GetTree();
                    EXPECT_EQ(TopTexts(tree), (QStringList{"All", "Unallocated", "Folders"}));
                    EXPECT_EQ(Texts(mode.Tree().GetFoldersItem()), (QStringList{"Empty", "Hill School"}));
                    EXPECT_EQ(Texts(mode.Item(naming.folderA)), QStringList{"12b"});
                    EXPECT_TRUE(mode.Tree().IsMarked(naming.folderA));
                    EXPECT_FALSE(mode.Tree().IsMarked(naming.folderB));
                    EXPECT_FALSE(mode.Tree().IsMarked(naming.folderC));
                    // Opening a job chooses nothing, neither the first time nor after a reopening.
                    EXPECT_EQ(tree.currentItem(), nullptr);
                };
                check();
                job.Reopen();
                check();
            }},
        {"CreateNewFolderOpensTheNewLabelAndTheNameIsStored",
            [](FormJob& job) {
                CTheDocument& document = job.Document();
                ImagesMode mode(document);
                // The current item decides where the new folder goes: with folderC chosen, it
                // becomes a child of folderC.
                mode.Choose(mode.Item(job.Naming().folderC));
                ASSERT_TRUE(DispatchCommand(mode.Tree(), ID_GROUP_FOLDER_NEW));
                QTreeWidgetItem* added = mode.Tree().GetTree()->currentItem();
                ASSERT_NE(added, nullptr);
                EXPECT_EQ(added->parent(), mode.Item(job.Naming().folderC));
                // Qt makes an item's editor a child of the view's viewport, so an open label can
                // be found there as a line edit. None found means that no label is open.
                auto* editor = mode.Tree().GetTree()->viewport()->findChild<QLineEdit*>();
                ASSERT_NE(editor, nullptr) << "the new folder's label is not open";
                // Setting the text changes the editor alone; the Return key that follows commits
                // it to the item.
                editor->setText(QStringLiteral("Choir"));
                QTest::keyClick(editor, Qt::Key_Return);
                // The editor closes once the key's handling is over.
                QCoreApplication::processEvents();
                EXPECT_EQ(added->text(0), "Choir");
                // The label's end brings back the item chosen before.
                EXPECT_EQ(mode.Tree().GetTree()->currentItem(), mode.Item(job.Naming().folderC));
                job.Reopen();
                // Asks the job and not the tree, since an item could show the new name without it
                // having been stored.
                const std::vector<CObjectID> children = document.GetChildFolders(job.Naming().folderC);
                ASSERT_EQ(children.size(), 1u);
                EXPECT_EQ(document.GetFolderName(children.front()), "Choir");
                EXPECT_EQ(Texts(mode.Item(job.Naming().folderC)), QStringList{"Choir"});
            }},
        {"DeleteAsksFirstAndOnlyYesRemovesTheFolder",
            [](FormJob& job) {
                CTheDocument& document = job.Document();
                const CObjectID folder = job.Naming().folderC;
                ImagesMode mode(document);
                mode.Choose(mode.Item(folder));
                // Qt sends a real key press to the widget with the focus, so the tree gets it
                // before the Delete key is tried.
                mode.Tree().GetTree()->setFocus();
                {
                    // Each answer has a block of its own, so the presenter that says No is gone
                    // before the one that says Yes is set.
                    Questions no(QMessageBox::No);
                    QTest::keyClick(mode.Tree().GetTree(), Qt::Key_Delete);
                    EXPECT_EQ(no.asked, QStringList{LoadStringResource(IDS_DELETE_FOLDER)});
                }
                EXPECT_TRUE(document.FolderExists(folder));
                {
                    Questions yes(QMessageBox::Yes);
                    mode.Tree().GetTree()->setFocus();
                    // Sent to the frame this time and not to the tree, so the case also covers the
                    // frame passing the command on.
                    ASSERT_TRUE(DispatchCommand(*mode.frame, ID_GROUP_FOLDER_DELETE));
                    EXPECT_EQ(yes.asked.size(), 1);
                }
                EXPECT_EQ(mode.Item(folder), nullptr);
                // A Qt tree moves the current item to a neighbour when the current one is removed.
                // Here the choice has to end up empty instead.
                EXPECT_EQ(mode.Tree().GetTree()->currentItem(), nullptr);
                job.Reopen();
                EXPECT_FALSE(document.FolderExists(folder));
            }},
        {"FolderDropsMoveOnlyWhereTheJobAllowsAndBeepIntoTheirOwnSubtree",
            [](FormJob& job) {
                CTheDocument& document = job.Document();
                const NamingJob& naming = job.Naming();
                ImagesMode mode(document);
                int beeps = 0;
                // Counts the beeps in place of the sound, which lets the case tell a refused drop
                // from one that merely changes nothing.
                mode.Tree().SetBeep([&] { ++beeps; });
                // folderB already lies in folderA, so this drop has nothing to change and is no
                // error: the count stays 0.
                mode.Tree().DropFolder(naming.folderB, mode.Item(naming.folderA));
                EXPECT_EQ(beeps, 0) << "onto its own parent";
                // Would make folderA a child of its own child and cut both off from the root. The
                // count goes from 0 to 1 and folderB keeps its parent.
                mode.Tree().DropFolder(naming.folderA, mode.Item(naming.folderB));
                EXPECT_EQ(beeps, 1) << "into its own subtree";
                EXPECT_EQ(document.GetFolderParent(naming.folderB), naming.folderA);
                // An allowed move: the count stays at 1, the item changes its parent and becomes
                // the current one.
                mode.Tree().DropFolder(naming.folderB, mode.Item(naming.folderC));
                EXPECT_EQ(beeps, 1);
                EXPECT_EQ(mode.Item(naming.folderB)->parent(), mode.Item(naming.folderC));
                EXPECT_EQ(mode.Tree().GetTree()->currentItem(), mode.Item(naming.folderB));
                // "Unallocated" stands for the root.
                mode.Tree().DropFolder(naming.folderA, mode.Tree().GetUnallocatedItem());
                job.Reopen();
                EXPECT_EQ(document.GetFolderParent(naming.folderB), naming.folderC);
                EXPECT_TRUE(document.GetFolderParent(naming.folderA).isEmpty());
            }},
        {"TheMarkRemovesAPageWithoutNamesSilentlyAndAsksForOneWithRows",
            [](FormJob& job) {
                CTheDocument& document = job.Document();
                const NamingJob& naming = job.Naming();
                ImagesMode mode(document);
                // Stays in place for the whole case, so its list also proves that the first
                // removal asked nothing. Where a question does come, its No must keep the page.
                Questions no(QMessageBox::No);
                // The toggle works both ways: on a folder without a page it adds one, and the
                // space key below takes the same page off again.
                mode.Tree().ToggleGroup(naming.folderC);
                EXPECT_TRUE(document.HasFolderGroup(naming.folderC));
                EXPECT_TRUE(mode.Tree().IsMarked(naming.folderC));
                mode.Choose(mode.Item(naming.folderC));
                mode.Tree().GetTree()->setFocus();
                QTest::keyClick(mode.Tree().GetTree(), Qt::Key_Space);
                EXPECT_FALSE(document.HasFolderGroup(naming.folderC));
                EXPECT_FALSE(mode.Tree().IsMarked(naming.folderC));
                EXPECT_TRUE(no.asked.isEmpty());

                const CObjectID page = AddPage(document, naming.folderA);
                CGroupNames names;
                // One row of names is enough to make the page worth a question; the page of
                // folderC had none and went silently.
                names.AddRow(QStringLiteral("Front"), 0);
                document.SetGroupNames(page, names);
                mode.Tree().ToggleGroup(naming.folderA);
                EXPECT_EQ(no.asked, QStringList{LoadStringResource(IDS_DELETE_GROUP)});
                EXPECT_TRUE(mode.Tree().IsMarked(naming.folderA));
                // Reads both outcomes back from the stored job: the page kept by No and the one
                // removed without a question.
                job.Reopen();
                EXPECT_TRUE(document.HasFolderGroup(naming.folderA));
                EXPECT_FALSE(document.HasFolderGroup(naming.folderC));
                {
                    // Takes over from the outer No for this one toggle; at the block's end the
                    // outer presenter is back.
                    Questions yes(QMessageBox::Yes);
                    mode.Tree().ToggleGroup(naming.folderA);
                }
                EXPECT_FALSE(mode.Tree().IsMarked(naming.folderA));
                job.Reopen();
                EXPECT_FALSE(document.HasFolderGroup(naming.folderA));
            }},
        {"TheModesListAllUnallocatedOrThePagesImagesWithThePrimaryFirst",
            [](FormJob& job) {
                CTheDocument& document = job.Document();
                const NamingJob& naming = job.Naming();
                ImagesMode mode(document);
                const std::vector<CObjectID>& images = mode.images;
                // The page holds the third image and then the first, against the job's order, so
                // the lists cannot be mistaken for each other: all gives 0, 1, 2, unallocated
                // gives 1 and the page gives 2, 0. The page is added with the frame already open,
                // so the view has to take it in as a change.
                AddPage(document, naming.folderA, QString(), {images[2], images[0]});
                mode.Choose(mode.Tree().GetAllItem());
                EXPECT_EQ(mode.View().GetMode(), CGroupImagesView::kAll);
                EXPECT_EQ(mode.Cells(), images);
                mode.Choose(mode.Tree().GetUnallocatedItem());
                EXPECT_EQ(mode.Cells(), std::vector<CObjectID>{images[1]});
                mode.Choose(mode.Item(naming.folderA));
                EXPECT_EQ(mode.View().GetMode(), CGroupImagesView::kGroup);
                EXPECT_EQ(mode.Cells(), (std::vector<CObjectID>{images[2], images[0]}));
                // folderB exists but has no page, which is a mode of its own with no cells, not a
                // page that happens to be empty.
                mode.Choose(mode.Item(naming.folderB));
                EXPECT_EQ(mode.View().GetMode(), CGroupImagesView::kNothing);
                EXPECT_TRUE(mode.Cells().empty());
                mode.Choose(mode.Tree().GetFoldersItem());
                EXPECT_TRUE(mode.Cells().empty());
            }},
        {"MakePrimaryMovesTheImageToTheFrontAndIsOffOnTheFirstCell",
            [](FormJob& job) {
                CTheDocument& document = job.Document();
                const NamingJob& naming = job.Naming();
                ImagesMode mode(document);
                const std::vector<CObjectID>& images = mode.images;
                CGroupImages entries;
                entries.Append(CGroupImages::IMAGE(images[0]));
                // This entry carries more than an image id. The description is checked after the
                // move, which shows that the whole entry travels and is not made anew from the id.
                entries.Append(CGroupImages::IMAGE(images[1], QStringLiteral("left"), images[2]));
                const CObjectID page = document.AddGroup(naming.folderA, GroupInfo(), CGroupVersions(), CGroupCopies(), entries);
                mode.Choose(mode.Item(naming.folderA));
                COwnerCellCtl& cells = *mode.View().GetListCtl();
                cells.SetSelection(COwnerCellCtl::CellRef::ByIndex(0), false);
                // Asks for the command's state without running it. The view must answer for the
                // command and yet report it as disabled, because the first cell is the primary
                // image already.
                CCmdUI first(ID_GROUP_IMAGE_MAKE_PRIMARY);
                ASSERT_TRUE(mode.View().OnCmdMsg(ID_GROUP_IMAGE_MAKE_PRIMARY, &first));
                EXPECT_FALSE(first.IsEnabled());
                cells.SetSelection(COwnerCellCtl::CellRef::ByIndex(1), false);
                ASSERT_TRUE(DispatchCommand(mode.View(), ID_GROUP_IMAGE_MAKE_PRIMARY));
                // The page goes from 0, 1 to 1, 0: the chosen image moves to the front and the
                // other one shifts back by one.
                EXPECT_EQ(mode.Cells(), (std::vector<CObjectID>{images[1], images[0]}));
                EXPECT_EQ(mode.View().GetPrimaryImage(), images[1]);
                // The selection follows the image from index 1 to index 0 and does not stay at the
                // old position.
                EXPECT_EQ(cells.GetFirstSelected().index, 0);
                job.Reopen();
                const CGroupImages stored = document.GetGroupImages(page);
                ASSERT_EQ(stored.GetCount(), 2);
                EXPECT_EQ(stored.GetAt(0).ImageID, images[1]);
                EXPECT_EQ(stored.GetAt(0).Description, "left");
                EXPECT_EQ(stored.GetAt(1).ImageID, images[0]);
            }},
        {"RemovingImagesOnAPageTakesThemOffThePageOnly",
            [](FormJob& job) {
                CTheDocument& document = job.Document();
                const NamingJob& naming = job.Naming();
                ImagesMode mode(document);
                const std::vector<CObjectID>& images = mode.images;
                const CObjectID page = AddPage(document, naming.folderA, QString(), {images[0], images[1]});
                mode.Choose(mode.Item(naming.folderA));
                COwnerCellCtl& cells = *mode.View().GetListCtl();
                cells.SetSelection(COwnerCellCtl::CellRef::ByIndex(0), false);
                cells.setFocus();
                // Set to Yes so that a question would not hold up the removal; the empty list then
                // proves that none was put.
                Questions asked(QMessageBox::Yes);
                ASSERT_TRUE(DispatchCommand(mode.View(), ID_IMAGES_REMOVE));
                EXPECT_TRUE(asked.asked.isEmpty());
                EXPECT_EQ(mode.Cells(), std::vector<CObjectID>{images[1]});
                // The primary image is the page's first one, so with image 0 gone the next takes
                // its place without a command.
                EXPECT_EQ(mode.View().GetPrimaryImage(), images[1]);
                job.Reopen();
                EXPECT_EQ(PageImages(document, page), std::vector<CObjectID>{images[1]});
                // The image taken off the page is still in the job, so the count stays at three.
                EXPECT_EQ(document.GetImages(-1).size(), 3);
            }},
    };
}

// The fixture hands itself to the case as the job, which is how one list of cases serves both
// kinds of job.
TEST_P(TreeOnJobFile, Case) { GetParam().check(*this); }
TEST_P(TreeOnSql, Case) { GetParam().check(*this); }
INSTANTIATE_TEST_SUITE_P(Images, TreeOnJobFile, ::testing::ValuesIn(TreeCases()), FormCaseName);
INSTANTIATE_TEST_SUITE_P(Images, TreeOnSql, ::testing::ValuesIn(TreeCases()), FormCaseName);

} // namespace

namespace {

// Asks the target for the command's state without running the command. A command the target does
// not answer for fails the test and cannot pass for a disabled one.
bool Enabled(CCmdTarget& target, unsigned int id)
{
    CCmdUI ui(id);
    EXPECT_TRUE(target.OnCmdMsg(id, &ui)) << id;
    return ui.IsEnabled();
}

using TreeOfReadOnlyJob = FormOnJobFile;

// A job opened read-only: the tree offers none of its edits, and neither drops, keys, the
// mark nor a typed name change the job.
TEST_F(TreeOfReadOnlyJob, ChangesNothing)
{
    // The frame is made while the job can still be written, since its set-up inserts images. It
    // then stays open while the job is closed and opened read-only beneath it.
    ImagesMode mode(document);
    const std::vector<CObjectID>& images = mode.images;
    const CObjectID page = AddPage(document, naming->folderA, QString(), {images[0]});
    // The images and the page must be in the file before the job is closed, because the checks at
    // the end read them from the job opened again.
    ASSERT_TRUE(backEnd.Save());
    ASSERT_TRUE(backEnd.CloseJob());
    ASSERT_TRUE(backEnd.OpenJob(PathOf(QStringLiteral("form.qzh")), CTheDocumentQZH::kOpenReadOnly));
    ASSERT_TRUE(document.IsReadOnly());
    const CObjectID folder = naming->folderC;
    const QString name = document.GetFolderName(folder);

    mode.Choose(mode.Item(folder));
    mode.Tree().GetTree()->setFocus();
    for (const unsigned int id : {ID_GROUP_FOLDER_NEW, ID_GROUP_FOLDER_RENAME, ID_GROUP_FOLDER_DELETE})
        EXPECT_FALSE(Enabled(mode.Tree(), id)) << id;
    // Yes is the stricter answer here: if a question did come, the deletion would go ahead and the
    // checks below would see it.
    Questions yes(QMessageBox::Yes);
    QTest::keyClick(mode.Tree().GetTree(), Qt::Key_Delete);
    // On a writable job the space key would give folderC a page, and the toggle after it would
    // remove the page of folderA without asking, as that page has no names. Both directions of the
    // mark are tried this way.
    QTest::keyClick(mode.Tree().GetTree(), Qt::Key_Space);
    mode.Tree().ToggleGroup(naming->folderA);
    // Stops the test here if the folder's item has gone, as the next line uses it without a check.
    ASSERT_NE(mode.Item(folder), nullptr) << "the folder was deleted";
    // Changing the item's text makes the tree widget report a changed item, as a finished label
    // edit does. The name must stay the same in the job, and the item has to show the old text
    // again.
    mode.Item(folder)->setText(0, QStringLiteral("Renamed"));
    mode.Tree().DropFolder(naming->folderB, mode.Item(folder));
    // Making the drag data also switches the view to the page, so the drop starts from the place
    // the image lies on. Neither the folder nor "All" may accept it, and the page keeps its image.
    EXPECT_FALSE(mode.Tree().DropImages(mode.DragData(page, {images[0]}), mode.Item(folder), true));
    EXPECT_FALSE(mode.Tree().DropImages(mode.DragData(page, {images[0]}), mode.Tree().GetAllItem(), true));

    EXPECT_TRUE(yes.asked.isEmpty());
    EXPECT_TRUE(document.FolderExists(folder));
    EXPECT_EQ(document.GetFolderName(folder), name);
    EXPECT_EQ(mode.Item(folder)->text(0), name);
    EXPECT_FALSE(document.HasFolderGroup(folder));
    EXPECT_TRUE(document.HasFolderGroup(naming->folderA));
    EXPECT_EQ(PageImages(document, page), std::vector<CObjectID>{images[0]});
    EXPECT_EQ(document.GetFolderParent(naming->folderB), naming->folderA);
}

// A job file whose back end makes no folder when asked for a new one.
class NoNewFolders : public CTheDocumentQZH {
public:
    using CTheDocumentQZH::CTheDocumentQZH;
    // The empty id is this job's way of saying that no folder was made; no event is fired and
    // nothing is stored.
    CObjectID CreateFolder(const CObjectID&, const QString&, const DetailValues&) override { return CObjectID(); }
};

class TreeOfJobWithoutNewFolders : public JobFileTest {
protected:
    void SetUp() override
    {
        qyvImage::RegisterImagingEngine();
        // The fixture owns the back end as a member, so the shared pointer gets a deleter that
        // does nothing; the usual one would delete a member.
        document.SetImpl(std::shared_ptr<CTheDocumentImpl>(&refusing, [](CTheDocumentImpl*) {}));
        ASSERT_TRUE(refusing.NewJob(PathOf(QStringLiteral("refusing.qzh")), 0, {}, false));
        // The qualified name calls the base class directly and passes by the override that
        // refuses, so the test has two real folders to work with.
        first = refusing.CTheDocumentQZH::CreateFolder(CObjectID(), QStringLiteral("First"), DetailValues());
        second = refusing.CTheDocumentQZH::CreateFolder(CObjectID(), QStringLiteral("Second"), DetailValues());
    }
    // Members of this class are destroyed before those of its base, so the document must let go of
    // the back end first or it would keep a pointer to a destroyed object.
    void TearDown() override { document.SetImpl(nullptr); }

    NoNewFolders refusing{document};
    CObjectID first;
    CObjectID second;
};

// A new folder the job does not make leaves no label pending: the next rename keeps its own
// item current.
TEST_F(TreeOfJobWithoutNewFolders, ARefusedNewFolderLeavesTheNextRenameAlone)
{
    ImagesMode mode(document);
    mode.Choose(mode.Item(first));
    // The command counts as handled though no folder comes of it, and the list of root folders
    // stays First, Second.
    ASSERT_TRUE(DispatchCommand(mode.Tree(), ID_GROUP_FOLDER_NEW));
    EXPECT_EQ(document.GetChildFolders(CObjectID()), (std::vector<CObjectID>{first, second}));
    // The end of a new folder's label brings back the item chosen before it. If the refused folder
    // had left that step waiting, the end of this rename would jump back to First; the last check
    // expects Second to stay current.
    mode.Choose(mode.Item(second));
    ASSERT_TRUE(DispatchCommand(mode.Tree(), ID_GROUP_FOLDER_RENAME));
    auto* editor = mode.Tree().GetTree()->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("Third"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(document.GetFolderName(second), "Third");
    EXPECT_EQ(mode.Tree().GetTree()->currentItem(), mode.Item(second));
}

} // namespace
