// The Images mode tree's mouse, keys and drops: the marks clicked, folders dragged inside the
// tree, and images dropped on folders.
#include "groups/images/groupimagesfoldersview.h"

#include "document/groups/groupcopies.h"
#include "document/groups/groupimages.h"
#include "document/groups/groupversions.h"
#include "document/groups/pagedefaults.h"
#include "document/images/imagesets.h"
#include "document/thedocument.h"
#include "groups/images/groupimageslog.h"
#include "images/imageidsdragdata.h"
#include "shell/mytreectrl.h"

#include <QDrag>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>

#include <algorithm>
#include <optional>
#include <set>

namespace {

// The dropped images at the front of the page, in drop order, each once; an image the page
// already holds keeps its entry, moved there. The page's other entries follow as they were.
CGroupImages DroppedInFront(const std::vector<CObjectID>& dropped, const CGroupImages& current)
{
    CGroupImages images;
    std::set<CObjectID> placed;
    for (const CObjectID& image : dropped) {
        // insert reports false for an id seen before, so a repeated image keeps its first place.
        // Dropping C, A, C on a page holding A, B, C gives C, A, B.
        if (!placed.insert(image).second)
            continue;
        const auto held = std::find_if(current.begin(), current.end(),
                                       [&](const CGroupImages::IMAGE& entry) { return entry.ImageID == image; });
        // The held entry is copied whole, so whatever it carries besides its ImageID survives the
        // move; only an image new to the page gets a fresh entry.
        images.Append(held != current.end() ? *held : CGroupImages::IMAGE(image));
    }
    for (const CGroupImages::IMAGE& entry : current) {
        if (placed.count(entry.ImageID) == 0)
            images.Append(entry);
    }
    return images;
}

} // namespace

QString CGroupImagesFoldersView::FolderDragFormat()
{
    return QStringLiteral("application/x-brevanto-group-images-folder");
}

void CGroupImagesFoldersView::StartFolderDrag(QTreeWidgetItem* item)
{
    if (!IsFolderItem(item) || !CanChangeJob())
        return;
    // The id is read now because the tree can change while the drag runs; after exec only m_tree
    // is touched, never the item.
    const CObjectID folder = FolderOf(item);
    auto* data = new QMimeData;
    data->setData(FolderDragFormat(), QString(folder).toUtf8());
    // With no current item during the drag, nothing in the tree competes with the drop highlight.
    // DropFolder makes the dragged folder current again, even when the move is refused.
    m_tree->setCurrentItem(nullptr);
    m_tree->clearSelection();
    m_tree->setFocus();
    auto* drag = new QDrag(m_tree);
    drag->setMimeData(data);
    // exec returns only when the drag is over, so a drop inside the tree has already gone through
    // OnDrop by then. The drag owns the mime data.
    drag->exec(Qt::MoveAction);
    // Also covers a drag that was cancelled or ended outside the tree, where no drop clears the
    // highlight.
    m_tree->SetDropHighlight(nullptr);
}

bool CGroupImagesFoldersView::eventFilter(QObject* watched, QEvent* event)
{
    // Keys reach the tree itself while mouse presses reach its viewport, so the filter tells the
    // two apart by the watched object. Returning true keeps the event from the tree's own
    // handling.
    if (watched == m_tree && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        QTreeWidgetItem* current = m_tree->currentItem();
        // On "All", "Unallocated", "Folders" or no item, Delete and Space pass through to the tree
        // unchanged.
        if (key == Qt::Key_Delete && IsFolderItem(current)) {
            OnDeleteFolder();
            return true;
        }
        if (key == Qt::Key_Space && IsFolderItem(current)) {
            ToggleGroup(FolderOf(current));
            return true;
        }
        return QWidget::eventFilter(watched, event);
    }
    if (watched != m_tree->viewport())
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonPress) {
        const auto* press = static_cast<QMouseEvent*>(event);
        QTreeWidgetItem* item = m_tree->itemAt(press->pos());
        // A press on the mark toggles the page; it starts no drag.
        if (press->button() == Qt::LeftButton && IsOnMark(item, press->pos())) {
            // The press is consumed here, so clicking a mark does not make its folder current and
            // the images shown stay as they are.
            ToggleGroup(FolderOf(item));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

DROPEFFECT CGroupImagesFoldersView::OnDragEnter(QWidget* window, const QMimeData* data, unsigned keyState,
                                                const QPoint& point)
{
    return OnDragOver(window, data, keyState, point);
}

void CGroupImagesFoldersView::OnDragLeave(QWidget*)
{
    m_tree->SetDropHighlight(nullptr);
}

DROPEFFECT CGroupImagesFoldersView::OnDragOver(QWidget*, const QMimeData* data, unsigned, const QPoint& point)
{
    QTreeWidgetItem* item = m_tree->itemAt(point);
    if (data->hasFormat(FolderDragFormat()) && CanChangeJob()) {
        // Empty space and the two image items accept a folder too but get no highlight, because
        // DropFolder reads them as the root.
        m_tree->SetDropHighlight(IsMapped(item) ? item : nullptr);
        return DROPEFFECT_MOVE;
    }
    if (data->hasFormat(ImageIdsMimeType()) && IsImageTarget(item) && CanChangeJob()) {
        // A drop on "All" leaves the images unallocated, as one on "Unallocated" does.
        m_tree->SetDropHighlight(item == m_all ? m_unallocated : item);
        return DROPEFFECT_MOVE;
    }
    // Clears what an earlier position highlighted, as the drag may have come here straight from an
    // item that accepts it.
    m_tree->SetDropHighlight(nullptr);
    return DROPEFFECT_NONE;
}

bool CGroupImagesFoldersView::OnDrop(QWidget*, const QMimeData* data, DROPEFFECT, const QPoint& point)
{
    QTreeWidgetItem* target = m_tree->itemAt(point);
    m_tree->SetDropHighlight(nullptr);
    // DropFolder and DropImages rely on a document being there, so a drop without an open job ends
    // here.
    if (!m_document || !m_document->IsOpen())
        return false;
    if (data->hasFormat(FolderDragFormat())) {
        DropFolder(QString::fromUtf8(data->data(FolderDragFormat())), target);
        // A folder drop counts as handled even when the folder stays where it was; an image drop
        // instead reports whether a page changed.
        return true;
    }
    return data->hasFormat(ImageIdsMimeType()) && DropImages(data->data(ImageIdsMimeType()), target, IsDropFromThisProgram());
}

void CGroupImagesFoldersView::DropFolder(const CObjectID& folder, QTreeWidgetItem* target)
{
    if (!MayChangeJob("a folder move") || !m_document->FolderExists(folder))
        return;
    // Anything but a folder item or "Folders" stands for the root.
    const CObjectID parent = FolderOf(target);
    // Dropping a folder on itself or on the parent it already has is no move, so it neither writes
    // nor beeps. The beep is left for moves that CanMoveFolder turns down.
    if (parent != folder && parent != m_document->GetFolderParent(folder)) {
        if (m_document->CanMoveFolder(folder, parent))
            m_document->MoveFolder(folder, parent);
        else
            m_beep();
    }
    // The item is looked up afresh, since the move may have replaced the one that was dragged.
    if (QTreeWidgetItem* item = FindFolderItem(folder))
        m_tree->setCurrentItem(item);
    m_tree->setFocus();
}

bool CGroupImagesFoldersView::DropImages(const QByteArray& data, QTreeWidgetItem* target, bool fromThisProgram)
{
    m_tree->SetDropHighlight(nullptr);
    if (!IsImageTarget(target)) {
        qCInfo(lcGroupImages) << "Images dropped on \"Folders\" change nothing";
        return false;
    }
    if (!MayChangeJob("a drop of images"))
        return false;
    std::optional<ImageIdsDragData> dropped = ReadImageIdsDragData(data);
    if (!dropped)
        return false;
    // Filtering comes before the source page is checked, because that check wants every remaining
    // image on the page. With A and B on the page and X unknown to the job, X falls away and A and
    // B can still be moved.
    dropped->images = GroupImagesAmong(dropped->images);
    if (dropped->images.empty()) {
        qCWarning(lcGroupImages) << "A drop names none of the job's group images; nothing changes";
        return false;
    }
    const CObjectID sourcePage = TrustedSourcePage(*dropped, fromThisProgram);
    const bool toFolder = IsFolderItem(target);
    const CObjectID targetFolder = FolderOf(target);
    // Back onto the page's own folder: nothing to do.
    if (toFolder && !sourcePage.isEmpty() && m_document->GetGroupFolder(sourcePage) == targetFolder)
        return false;
    // The target first: should its write fail, the images are still on their source page.
    const bool added = toFolder && PutOnFolderPage(targetFolder, dropped->images);
    // This runs whatever PutOnFolderPage returned. If the target already had the images in front,
    // added is false, yet they must still leave their source page, and the drop then reports a
    // change.
    const bool removed = !sourcePage.isEmpty() && TakeOffPage(sourcePage, dropped->images);
    return added || removed;
}

std::vector<CObjectID> CGroupImagesFoldersView::GroupImagesAmong(const std::vector<CObjectID>& images) const
{
    // The set is only for lookup; walking the dropped list instead of it is what keeps the drop
    // order.
    const ImageIdList known = m_document->GetImages(kGroupImages);
    const std::set<CObjectID> groupImages(known.begin(), known.end());
    std::vector<CObjectID> kept;
    for (const CObjectID& image : images) {
        if (groupImages.count(image) != 0)
            kept.push_back(image);
        else
            qCWarning(lcGroupImages).noquote() << "A drop names" << image << "which is no group image of the job";
    }
    return kept;
}

CObjectID CGroupImagesFoldersView::TrustedSourcePage(const ImageIdsDragData& dropped, bool fromThisProgram) const
{
    // The page named by the data counts only for a drag of this program, and only while the
    // page is there and holds every image dropped; else the drop adds and takes off nothing.
    if (dropped.scope.isEmpty())
        return CObjectID();
    // A page deleted since the drag began is not in this list, so it is never asked for its
    // images.
    const std::vector<CObjectID> pages = m_document->GetGroups();
    bool holdsAll = std::find(pages.begin(), pages.end(), dropped.scope) != pages.end();
    if (holdsAll) {
        const std::vector<CObjectID> onPage = m_document->GetGroupImageIds(dropped.scope);
        const std::set<CObjectID> held(onPage.begin(), onPage.end());
        // One image not on the page turns the whole removal down: with A and B on the page, a drop
        // of A and C takes off neither. The list is not empty here, as DropImages has already
        // returned in that case.
        holdsAll = std::all_of(dropped.images.begin(), dropped.images.end(),
                               [&](const CObjectID& image) { return held.count(image) != 0; });
    }
    if (fromThisProgram && holdsAll)
        return dropped.scope;
    qCInfo(lcGroupImages).noquote() << "A drop names the group page" << dropped.scope
                                    << "it may not take images off; the images are only added";
    return CObjectID();
}

bool CGroupImagesFoldersView::PutOnFolderPage(const CObjectID& folder, const std::vector<CObjectID>& images)
{
    // A folder without a page gets one that starts out with the images, in a single call, so no
    // empty page is written first.
    if (!m_document->HasFolderGroup(folder)) {
        m_document->AddGroup(folder, GroupInfo(), CGroupVersions(), PageDefaults(),
                             DroppedInFront(images, CGroupImages()));
        return true;
    }
    const CObjectID page = m_document->GetFolderGroup(folder);
    const CGroupImages current = m_document->GetGroupImages(page);
    const CGroupImages placed = DroppedInFront(images, current);
    // Order counts in this comparison. On a page A, B, C, dropping A changes nothing and skips the
    // write, while dropping B gives B, A, C and is written.
    if (placed == current)
        return false;
    m_document->SetGroupImages(page, placed);
    return true;
}

bool CGroupImagesFoldersView::TakeOffPage(const CObjectID& page, const std::vector<CObjectID>& images)
{
    const std::set<CObjectID> moving(images.begin(), images.end());
    CGroupImages remaining = m_document->GetGroupImages(page);
    bool removed = false;
    // Going from the end keeps the indexes still to visit valid after RemoveAt. Taking B and C off
    // A, B, C removes index 2, then index 1, and leaves A.
    for (std::int32_t i = remaining.GetCount() - 1; i >= 0; --i) {
        if (moving.count(remaining.GetAt(i).ImageID) != 0) {
            remaining.RemoveAt(i);
            removed = true;
        }
    }
    // The page is written once, after all removals, and not at all when it held none of the
    // images.
    if (removed)
        m_document->SetGroupImages(page, remaining);
    return removed;
}
