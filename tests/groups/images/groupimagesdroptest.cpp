// Images dropped on the Images mode's tree, on a job file and on an SQL job: what each drop
// leaves on the pages, read back after the job was opened again. Data cut short and data from
// another program take nothing off any page.
#include "groupimagesmode.h"

#include "document/groups/groupimages.h"
#include "groups/groupsjobs.h"
#include "groups/images/groupimagesfoldersview.h"
#include "groups/images/groupimagesview.h"
#include "document/subjects/groupevents.h"
#include "foundation/events/eventbus.h"
#include "images/imageidsdragdata.h"
#include "shell/mytreectrl.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>

#include <utility>

namespace {

// Googletest names a suite after its fixture class, so a class of its own keeps these cases apart
// from other suites on the same base.
class DropOnJobFile : public FormOnJobFile {};
class DropOnSql : public ImagesOnSql {};

using Ids = std::vector<CObjectID>;

// A drop of the data on the item as the window system delivers one from another program:
// through the tree's drop target, with no drag of this program under way.
bool DropFromOutside(CGroupImagesFoldersView& tree, QTreeWidgetItem* item, const QByteArray& bytes)
{
    // The events keep only a pointer to the data, so it has to live until the last of them has
    // been handled.
    QMimeData data;
    data.setData(ImageIdsMimeType(), bytes);
    QWidget* viewport = tree.GetTree()->viewport();
    // visualItemRect answers in the viewport's coordinates, the ones that events sent to the
    // viewport carry. The centre keeps the point clear of the neighbouring items.
    const QPoint point = tree.GetTree()->visualItemRect(item).center();
    // The enter event comes before the drop, as in a real drag. No QDrag is running, so the events
    // have no source widget, and that is what sets them apart from a drag begun in this program.
    QDragEnterEvent enter(point, Qt::MoveAction | Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    QDropEvent drop(point, Qt::MoveAction | Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &drop);
    return drop.isAccepted();
}

// Whether a drag of the data over the item is offered a drop there, and the item the tree
// highlights meanwhile; the drag leaves afterwards.
std::pair<bool, QTreeWidgetItem*> DragOver(CGroupImagesFoldersView& tree, QTreeWidgetItem* item, const QByteArray& bytes)
{
    QMimeData data;
    data.setData(ImageIdsMimeType(), bytes);
    QWidget* viewport = tree.GetTree()->viewport();
    const QPoint point = tree.GetTree()->visualItemRect(item).center();
    QDragEnterEvent enter(point, Qt::MoveAction | Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    QDragMoveEvent move(point, Qt::MoveAction | Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    // Read while the drag is still over the item, since the highlight belongs to the drag and the
    // leave event below ends it.
    const std::pair<bool, QTreeWidgetItem*> answer{move.isAccepted(), tree.GetTree()->GetDropHighlight()};
    QDragLeaveEvent leave;
    QApplication::sendEvent(viewport, &leave);
    return answer;
}

// Notes, each time the page's images change, which images the folder's page holds by then.
class PageWatch : public EventSink {
public:
    // The watch hears events from here on, so a case makes it after its pages are set up and
    // before the drop it wants to observe.
    PageWatch(CTheDocument& job, const CObjectID& watchedPage, const CObjectID& otherFolder)
        : document(job)
        , page(watchedPage)
        , folder(otherFolder)
    {
        document.Connect(this);
    }
    // The document must not go on calling a sink that is gone.
    ~PageWatch() override { document.Disconnect(this); }

    bool OnEvent(EventSource*, Event& event) override
    {
        // The cast gives null for every other kind of event, and those are passed over.
        const auto* changed = dynamic_cast<const GroupImagesChangedEvent*>(&event);
        // The folder is read during the event, not afterwards, which is what makes the order of
        // the writes visible. A folder still without a page is noted as an empty list, so a source
        // page changed too early leaves an empty entry in seen.
        if (changed && changed->ID == page)
            seen.push_back(document.HasFolderGroup(folder) ? PageImages(document, document.GetFolderGroup(folder)) : Ids());
        return false;
    }

    CTheDocument& document;
    CObjectID page;
    CObjectID folder;
    std::vector<Ids> seen;
};

// The one table runs on both kinds of job. Most cases reopen the job before the last checks, so
// that these read what was stored and not what the document still had in memory. The result of
// DropImages tells whether the drop was carried out: the cases where nothing changes expect false.
std::vector<FormCase> DropCases()
{
    return {
        {"OntoThePagesOwnFolderNothingChanges",
            [](FormJob& job) {
                ImagesMode mode(job.Document());
                const Ids& images = mode.images;
                const CObjectID page = AddPage(job.Document(), job.Naming().folderA, QString(), {images[0], images[1]});
                // The data names the page the images come from, followed by the images. Here
                // source and target are the same page, so there is nothing to move and even the
                // order stays.
                const QByteArray data = mode.DragData(page, {images[1]});
                EXPECT_FALSE(mode.Tree().DropImages(data, mode.Item(job.Naming().folderA), true));
                job.Reopen();
                EXPECT_EQ(PageImages(job.Document(), page), (Ids{images[0], images[1]}));
            }},
        {"OntoAllOrUnallocatedTheImagesLeaveTheirPage",
            [](FormJob& job) {
                ImagesMode mode(job.Document());
                const Ids& images = mode.images;
                // The page takes all three images, so none is unallocated before the drops.
                const CObjectID page = AddPage(job.Document(), job.Naming().folderA, QString(), images);
                EXPECT_TRUE(mode.Tree().DropImages(mode.DragData(page, {images[0]}), mode.Tree().GetAllItem(), true));
                EXPECT_TRUE(
                    mode.Tree().DropImages(mode.DragData(page, {images[2]}), mode.Tree().GetUnallocatedItem(), true));
                // The unallocated images show them after the page's change.
                mode.Choose(mode.Tree().GetUnallocatedItem());
                // Images 0 and 2 were each taken off the page by one drop, and no other page shows
                // them. After reopening, the page has image 1 left.
                EXPECT_EQ(mode.Cells(), (Ids{images[0], images[2]}));
                job.Reopen();
                EXPECT_EQ(PageImages(job.Document(), page), Ids{images[1]});
            }},
        {"OntoAFolderWithoutAPageANewPageOfExactlyThoseImages",
            [](FormJob& job) {
                ImagesMode mode(job.Document());
                const Ids& images = mode.images;
                const CObjectID folder = job.Naming().folderC;
                // A null ID as the source means that the images come from no page, so none has to
                // give them up. Image 2 is named before image 0 to show that the new page keeps
                // the order of the data, not that of the job.
                EXPECT_TRUE(mode.Tree().DropImages(mode.DragData(CObjectID(), {images[2], images[0]}), mode.Item(folder), true));
                // The tree must mark the folder as soon as the drop has made its page, before the
                // job is reopened.
                EXPECT_TRUE(mode.Tree().IsMarked(folder));
                job.Reopen();
                // The next line asks for the folder's page, so the case stops here if there is
                // none.
                ASSERT_TRUE(job.Document().HasFolderGroup(folder));
                EXPECT_EQ(PageImages(job.Document(), job.Document().GetFolderGroup(folder)), (Ids{images[2], images[0]}));
            }},
        {"OntoAPageWithImagesTheDroppedComeFirst",
            [](FormJob& job) {
                ImagesMode mode(job.Document());
                const Ids& images = mode.images;
                const CObjectID source = AddPage(job.Document(), job.Naming().folderB, QString(), {images[2]});
                const CObjectID target = AddPage(job.Document(), job.Naming().folderA, QString(), {images[0], images[1]});
                // The target goes from 0, 1 to 2, 0, 1, and the source page is left empty.
                EXPECT_TRUE(mode.Tree().DropImages(mode.DragData(source, {images[2]}), mode.Item(job.Naming().folderA), true));
                // An image the page holds already moves to the front once.
                EXPECT_TRUE(mode.Tree().DropImages(mode.DragData(CObjectID(), {images[1]}), mode.Item(job.Naming().folderA), true));
                job.Reopen();
                // The second drop takes image 1 from the end of 2, 0, 1 and puts it in front,
                // which gives 1, 2, 0 and no second entry for it.
                EXPECT_EQ(PageImages(job.Document(), target), (Ids{images[1], images[2], images[0]}));
                EXPECT_TRUE(PageImages(job.Document(), source).empty());
            }},
        {"DataCutShortChangesNothing",
            [](FormJob& job) {
                ImagesMode mode(job.Document());
                const Ids& images = mode.images;
                const CObjectID page = AddPage(job.Document(), job.Naming().folderA, QString(), {images[0], images[1]});
                const QByteArray whole = mode.DragData(page, {images[0], images[1]});
                // Only the last byte is missing, so the first image could still be read in full.
                // The drop must be refused as a whole all the same, without adding that image or
                // making a page for folder C.
                EXPECT_FALSE(mode.Tree().DropImages(whole.left(whole.size() - 1), mode.Item(job.Naming().folderC), true));
                job.Reopen();
                EXPECT_EQ(PageImages(job.Document(), page), (Ids{images[0], images[1]}));
                EXPECT_FALSE(job.Document().HasFolderGroup(job.Naming().folderC));
            }},
        {"OnFoldersNothingChangesAndNoDropIsOffered",
            [](FormJob& job) {
                ImagesMode mode(job.Document());
                const Ids& images = mode.images;
                const CObjectID page = AddPage(job.Document(), job.Naming().folderA, QString(), {images[0], images[1]});
                const QByteArray data = mode.DragData(page, {images[0]});
                // The item that heads the folders takes no images: the drag is not accepted over
                // it and nothing is highlighted.
                EXPECT_EQ(DragOver(mode.Tree(), mode.Tree().GetFoldersItem(), data),
                          std::make_pair(false, static_cast<QTreeWidgetItem*>(nullptr)));
                // A drop on the item for all images takes them off their page, so the tree
                // highlights the unallocated item, where they will end up, and not the one under
                // the pointer.
                EXPECT_EQ(DragOver(mode.Tree(), mode.Tree().GetAllItem(), data),
                          std::make_pair(true, mode.Tree().GetUnallocatedItem()));
                EXPECT_FALSE(mode.Tree().DropImages(data, mode.Tree().GetFoldersItem(), true));
                job.Reopen();
                // The list of all pages is compared too, so that a page made by mistake for some
                // other folder would be noticed.
                EXPECT_EQ(job.Document().GetGroups(), Ids{page});
                EXPECT_EQ(PageImages(job.Document(), page), (Ids{images[0], images[1]}));
            }},
        {"OnEmptySpaceTheImagesLeaveTheirPage",
            [](FormJob& job) {
                ImagesMode mode(job.Document());
                const Ids& images = mode.images;
                const CObjectID page = AddPage(job.Document(), job.Naming().folderA, QString(), {images[0], images[1]});
                // A null item stands for the empty space beside the items, and a drop there works
                // like one on the unallocated item.
                EXPECT_TRUE(mode.Tree().DropImages(mode.DragData(page, {images[0]}), nullptr, true));
                job.Reopen();
                EXPECT_EQ(PageImages(job.Document(), page), (Ids{images[1]}));
            }},
        {"OnlyTheJobsGroupImagesAreDropped",
            [](FormJob& job) {
                ImagesMode mode(job.Document());
                const Ids& images = mode.images;
                // The ID is well formed but belongs to no image of the job, so it is the look-up
                // in the job that has to turn it down, not the reading of the data.
                const CObjectID unknown(QStringLiteral("{00000000-0000-0000-0000-0000000000ab}"));
                const CObjectID folder = job.Naming().folderC;
                EXPECT_FALSE(mode.Tree().DropImages(mode.DragData(CObjectID(), {unknown}), mode.Item(folder), true));
                // Checked before the second drop, which does make a page: a drop with no usable
                // image must not leave an empty one behind.
                EXPECT_FALSE(job.Document().HasFolderGroup(folder));
                // With a known image beside it the unknown one is passed over and the drop goes
                // ahead with the rest.
                EXPECT_TRUE(mode.Tree().DropImages(mode.DragData(CObjectID(), {unknown, images[1]}), mode.Item(folder), true));
                job.Reopen();
                ASSERT_TRUE(job.Document().HasFolderGroup(folder));
                EXPECT_EQ(PageImages(job.Document(), job.Document().GetFolderGroup(folder)), Ids{images[1]});
            }},
        {"AMoveWritesTheTargetBeforeTheSourceLetsTheImagesGo",
            [](FormJob& job) {
                ImagesMode mode(job.Document());
                const Ids& images = mode.images;
                const CObjectID folder = job.Naming().folderC;
                const CObjectID page = AddPage(job.Document(), job.Naming().folderA, QString(), {images[0], images[1]});
                // Made after AddPage, so that seen holds only what the drop itself causes.
                PageWatch watch(job.Document(), page, folder);
                EXPECT_TRUE(mode.Tree().DropImages(mode.DragData(page, {images[1]}), mode.Item(folder), true));
                // Exactly one entry: the source page changed once, and by then folder C's page
                // already had image 1. With the source written first the entry would be an empty
                // list, and for that moment the image would be on neither page.
                EXPECT_EQ(watch.seen, std::vector<Ids>{Ids{images[1]}});
                job.Reopen();
                EXPECT_EQ(PageImages(job.Document(), page), Ids{images[0]});
            }},
        {"FromAPageOfNoFolderOntoAllTheImagesLeaveIt",
            [](FormJob& job) {
                ImagesMode mode(job.Document());
                const Ids& images = mode.images;
                // A null folder ID makes a page that belongs to no folder, so no folder's item
                // leads to it. The drop has to find the page by the ID in the data.
                const CObjectID page = AddPage(job.Document(), CObjectID(), QString(), {images[0], images[1]});
                EXPECT_TRUE(mode.Tree().DropImages(mode.DragData(page, {images[0]}), mode.Tree().GetAllItem(), true));
                job.Reopen();
                EXPECT_EQ(PageImages(job.Document(), page), Ids{images[1]});
            }},
        {"DataOfNoImageOrWithBytesPastItsCountChangesNothing",
            [](FormJob& job) {
                ImagesMode mode(job.Document());
                const Ids& images = mode.images;
                const CObjectID page = AddPage(job.Document(), job.Naming().folderA, QString(), {images[0], images[1]});
                const CObjectID folder = job.Naming().folderC;
                // The data is whole but its list is empty: there is nothing to add, and no page
                // may be made for the folder.
                EXPECT_FALSE(mode.Tree().DropImages(mode.DragData(page, {}), mode.Item(folder), true));
                // Adding a char appends one zero byte, while the string "\0" would append nothing.
                // The data then has one byte more than its single image needs.
                EXPECT_FALSE(mode.Tree().DropImages(mode.DragData(page, {images[0]}) + '\0', mode.Item(folder), true));
                // The same data on an item that would only take images away: the length has to be
                // checked for every kind of target, or image 0 would leave the page here.
                EXPECT_FALSE(mode.Tree().DropImages(mode.DragData(page, {images[0]}) + '\0', mode.Tree().GetAllItem(), true));
                job.Reopen();
                EXPECT_EQ(PageImages(job.Document(), page), (Ids{images[0], images[1]}));
                EXPECT_FALSE(job.Document().HasFolderGroup(folder));
            }},
        {"ADropFromAnotherProgramOnlyAdds",
            [](FormJob& job) {
                ImagesMode mode(job.Document());
                const Ids& images = mode.images;
                const CObjectID page = AddPage(job.Document(), job.Naming().folderA, QString(), {images[0], images[1]});
                // Data that names the page as its source, as any program can write it.
                const QByteArray claimed = mode.DragData(page, {images[0]});
                // The image is added to folder C, but the source named in the data is not
                // believed, so image 0 is on both pages afterwards.
                EXPECT_TRUE(DropFromOutside(mode.Tree(), mode.Item(job.Naming().folderC), claimed));
                // Taking images off their page is all that a drop on this item does, and data from
                // outside may not do that, so nothing is left to accept.
                EXPECT_FALSE(DropFromOutside(mode.Tree(), mode.Tree().GetUnallocatedItem(), claimed));
                // Even a drag of this program may not name a page that lacks the images.
                EXPECT_FALSE(mode.Tree().DropImages(mode.DragData(page, {images[2]}), mode.Tree().GetAllItem(), true));
                job.Reopen();
                EXPECT_EQ(PageImages(job.Document(), page), (Ids{images[0], images[1]}));
                EXPECT_EQ(PageImages(job.Document(), job.Document().GetFolderGroup(job.Naming().folderC)), Ids{images[0]});
            }},
        {"ADragFromThePagesCellsMovesThemToAnotherFolder",
            [](FormJob& job) {
                ImagesMode mode(job.Document());
                const Ids& images = mode.images;
                const CObjectID page = AddPage(job.Document(), job.Naming().folderA, QString(), {images[0], images[1]});
                // The view shows the page of the chosen folder, so the cells are images 0 and 1,
                // in that order, and the cell with index 1 is image 1.
                mode.Choose(mode.Item(job.Naming().folderA));
                COwnerCellCtl& cells = *mode.View().GetListCtl();
                cells.SetSelection(COwnerCellCtl::CellRef::ByIndex(1), false);
                // The drag runs as one of this program does, onto folder C.
                mode.View().SetDragRunner([&](std::unique_ptr<QMimeData> data) {
                    const QByteArray bytes = data->data(ImageIdsMimeType());
                    // The answer is the action a finished drag reports: a move if the tree took
                    // the images, otherwise none.
                    return mode.Tree().DropImages(bytes, mode.Item(job.Naming().folderC), true) ? Qt::MoveAction
                                                                                             : Qt::IgnoreAction;
                });
                mode.View().DragSelectedImages();
                // Folder A is not chosen again and the job is not yet reopened, so the view has to
                // drop the moved image from its cells by itself.
                EXPECT_EQ(mode.Cells(), Ids{images[0]});
                job.Reopen();
                EXPECT_EQ(PageImages(job.Document(), page), Ids{images[0]});
                EXPECT_EQ(PageImages(job.Document(), job.Document().GetFolderGroup(job.Naming().folderC)), Ids{images[1]});
            }},
    };
}

// The fixture is handed over as the FormJob that the case works on. Googletest makes a new one for
// each case, so no case sees the pages of another.
TEST_P(DropOnJobFile, Case) { GetParam().check(*this); }
TEST_P(DropOnSql, Case) { GetParam().check(*this); }
// Each suite gets a table of its own from DropCases. FormCaseName supplies the names of the tests,
// which Googletest requires to be unique within a suite and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Images, DropOnJobFile, ::testing::ValuesIn(DropCases()), FormCaseName);
INSTANTIATE_TEST_SUITE_P(Images, DropOnSql, ::testing::ValuesIn(DropCases()), FormCaseName);

} // namespace
