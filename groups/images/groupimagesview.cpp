/*
 * Decides which group images a thumbnail view shows and in which order, from a mode and, in mode
 * kGroup, the shown page. The Show calls store both and refresh, and the overrides answer from
 * that state. GetImageIds also notes the page's first image in m_primary, which CompareImageIds
 * puts ahead of the others. Edits change a copy of the page's list and hand it back through
 * SetGroupImages; a GroupImagesChangedEvent makes the view reload.
 */
#include "groups/images/groupimagesview.h"

#include "document/groups/groupimages.h"
#include "document/subjects/groupevents.h"
#include "document/thedocument.h"
#include "groups/images/groupimagescommands.h"
#include "images/eventkind.h"

#include <algorithm>

namespace {

// Group photos live in their own image set, apart from the subjects' portraits.
constexpr std::int32_t kGroupImageSet = -1;

} // namespace

CGroupImagesView::CGroupImagesView(CTheDocument* document, QWidget* parent)
    : CImagesView(document, parent)
{
}

void CGroupImagesView::Show(std::int32_t mode, const CObjectID& group)
{
    // Mode and page are stored before Refresh, since the overrides answer from them.
    m_mode = mode;
    m_group = group;
    Refresh();
}

void CGroupImagesView::ShowAll()
{
    Show(kAll, CObjectID());
}

void CGroupImagesView::ShowUnallocated()
{
    Show(kUnallocated, CObjectID());
}

void CGroupImagesView::ShowGroup(const CObjectID& group)
{
    Show(kGroup, group);
}

void CGroupImagesView::ShowNothing()
{
    Show(kNothing, CObjectID());
}

std::vector<CObjectID> CGroupImagesView::GetImageIds()
{
    if (!m_document)
        return {};
    switch (m_mode) {
    case kAll:
    case kUnallocated: {
        const ImageIdList images = m_document->GetImages(kGroupImageSet);
        std::vector<CObjectID> shown;
        for (const CObjectID& image : images) {
            if (m_mode == kAll || m_document->GetImageGroups(image).empty())
                shown.push_back(image);
        }
        return shown;
    }
    case kGroup: {
        // The page's own order decides the primary: its front image, or none for an empty page. It
        // is read anew with the list, so that the sort order follows a change made on the page.
        std::vector<CObjectID> images = m_document->GetGroupImages(m_group).GetImageIds();
        m_primary = images.empty() ? CObjectID() : images.front();
        return images;
    }
    default:
        return {};
    }
}

bool CGroupImagesView::BelongsToView(const CObjectID& image)
{
    switch (m_mode) {
    case kAll:
        return true;
    case kUnallocated:
        return m_document->GetImageGroups(image).empty();
    case kGroup: {
        // A drag that left the image on the shown page keeps its cell.
        const std::vector<CObjectID> images = m_document->GetGroupImageIds(m_group);
        return std::find(images.begin(), images.end(), image) != images.end();
    }
    default:
        return false;
    }
}

QString CGroupImagesView::GetScopeId()
{
    return m_mode == kGroup ? QString(m_group) : QString();
}

bool CGroupImagesView::HandleDeleteImages(const std::vector<CObjectID>& images)
{
    // Among all group images removal deletes them from the job, after the question.
    if (m_mode == kAll)
        return false;
    if (m_mode != kGroup)
        return true;
    CGroupImages list = m_document->GetGroupImages(m_group);
    bool removed = false;
    // Runs from the back, so that RemoveAt shifts only entries already looked at: taking out 1 of
    // 0 to 3 moves 2 and 3, and the loop goes on at 0.
    for (std::int32_t i = list.GetCount() - 1; i >= 0; --i) {
        if (std::find(images.begin(), images.end(), list.GetAt(i).ImageID) != images.end()) {
            list.RemoveAt(i);
            removed = true;
        }
    }
    if (std::find(images.begin(), images.end(), m_primary) != images.end())
        m_primary = CObjectID();
    if (removed)
        m_document->SetGroupImages(m_group, list);
    return true;
}

std::int32_t CGroupImagesView::CompareImageIds(const CObjectID& a, const CObjectID& b)
{
    // The primary goes ahead of the page's other images whatever the base order says. Equal ids
    // are left to the base class, so that the primary is not placed before itself.
    if (m_mode == kGroup && !m_primary.isEmpty() && a != b) {
        if (a == m_primary)
            return -1;
        if (b == m_primary)
            return 1;
    }
    return CImagesView::CompareImageIds(a, b);
}

void CGroupImagesView::ClearImages()
{
    m_mode = kNothing;
    m_group = CObjectID();
    m_primary = CObjectID();
    CImagesView::ClearImages();
}

int CGroupImagesView::PrimaryCandidate() const
{
    const COwnerCellCtl* cells = GetListCtl();
    if (m_mode != kGroup || !cells || cells->GetCount() < 2)
        return -1;
    // With nothing selected the index is negative, and cell 0 already stands first, so neither can
    // move up. With cells 2 and 5 selected the search from 3 on finds 5 and the answer is -1; with
    // 2 alone it is 2.
    const int first = cells->GetFirstSelected().index;
    if (first <= 0)
        return -1;
    const bool alone = cells->GetNextSelected(COwnerCellCtl::CellRef::ByIndex(first + 1)).index < 0;
    return alone ? first : -1;
}

void CGroupImagesView::OnMakePrimary()
{
    const int index = PrimaryCandidate();
    if (index < 0 || m_document->IsReadOnly())
        return;
    const CObjectID image(GetImageIdAt(index));
    CGroupImages list = m_document->GetGroupImages(m_group);
    for (std::int32_t i = 0; i < list.GetCount(); ++i) {
        if (list.GetAt(i).ImageID != image)
            continue;
        // A copy, because RemoveAt takes the entry out of the list. On a page A, B, C the image C
        // gives C, A, B.
        const CGroupImages::IMAGE entry = list.GetAt(i);
        list.RemoveAt(i);
        list.InsertAt(0, entry);
        // Set before the document is written, so that a reload during the write already sorts the
        // new image first.
        m_primary = image;
        m_document->SetGroupImages(m_group, list);
        GetListCtl()->SetSelection(COwnerCellCtl::CellRef::ByIndex(0), true);
        return;
    }
}

bool CGroupImagesView::OnCmdMsg(unsigned int id, CCmdUI* ui)
{
    if (id != ID_GROUP_IMAGE_MAKE_PRIMARY)
        return CImagesView::OnCmdMsg(id, ui);
    // With ui the call only sets whether the command is available; without it the command runs.
    if (ui)
        ui->Enable(PrimaryCandidate() >= 0 && m_document && !m_document->IsReadOnly());
    else
        OnMakePrimary();
    return true;
}

bool CGroupImagesView::OnEvent(EventSource* source, Event& event)
{
    if (IsEventOf<GroupImagesChangedEvent>(event)) {
        Reload();
    } else if (IsEventOf<RemoveGroupEvent>(event) && m_mode == kGroup
               && static_cast<const RemoveGroupEvent&>(event).ID == m_group) {
        // The shown page is the removed one, so the view drops it before reloading and does not
        // ask the document for its images again.
        m_mode = kNothing;
        m_group = CObjectID();
        m_primary = CObjectID();
        Reload();
    }
    return CImagesView::OnEvent(source, event);
}
