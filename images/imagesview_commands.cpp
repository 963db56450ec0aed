// The images view's command map: blanks, removal, duplicates, the on, off and tag flags, the
// turns and refreshes of the selected images, the tools, the shown options and the cell
// arrangement of the tool bar.
#include "images/imagesview.h"

#include "document/images/imagecolorsettings.h"
#include "document/images/imageevents.h"
#include "document/images/newimagedata.h"
#include "document/settings/options.h"
#include "document/settings/optionsvariables.h"
#include "document/thedocument.h"
#include "foundation/errors/messagepresenter.h"
#include "foundation/events/waitcursor.h"
#include "images/imagescommands.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"
#include "shell/controls/alphatoolbar.h"
#include "shell/controls/cellsizectl.h"
#include "shell/controls/dialogunits.h"
#include "shell/viewcommands.h"

#include <QAction>

#include <cmath>

namespace {

// A slight turn is half a degree, counted in tenths; positive turns to the left.
constexpr std::int32_t kSlightTurn = 5;
// The image set the view shows.
constexpr std::int32_t kShownImageSet = -1;

} // namespace

// Walks the cells from the first to the last, so the ids come in cell order. The result is a list
// of its own, which lets callers change the document while they go through it.
QList<CObjectID> CImagesView::GetSelectedImages() const
{
    QList<CObjectID> images;
    // Without a list control the selection counts as empty, so a caller's loop simply does
    // nothing.
    if (!m_listCtl)
        return images;
    // Each search starts one cell past the last hit, and a negative index ends the walk. With
    // cells 2 and 5 selected the searches start at 0, 3 and 6, and the last one finds nothing.
    for (auto cell = m_listCtl->GetNextSelected(COwnerCellCtl::CellRef::ByIndex(0)); cell.index >= 0;
         cell = m_listCtl->GetNextSelected(COwnerCellCtl::CellRef::ByIndex(cell.index + 1)))
        images.append(CObjectID(GetImageIdAt(cell.index)));
    return images;
}

// Serves two kinds of call: with a null ui the command is run, otherwise only its state is asked
// for. The command table is built anew on each call from the current selection, and a false result
// means that this view did not answer the command.
bool CImagesView::OnCmdMsg(unsigned int id, CCmdUI* ui)
{
    // The chroma key commands get the first look, before the list and the document are checked. A
    // run that they answer still has to refresh the tool bar here, because the end of this method
    // is not reached.
    if (OnChromaKeyCmdMsg(id, ui)) {
        if (!ui)
            UpdateToolBar();
        return true;
    }
    // The entries below use the list and the document without testing them again, so neither may
    // be null from here on.
    if (!m_listCtl || !m_document)
        return false;
    // Taken once per call; the entries that depend on a selection share this one answer.
    const bool selected = m_listCtl->GetFirstSelected().index >= 0;
    const auto writable = [this] { return !m_document->IsReadOnly(); };
    // Holds references to the locals above, as do the other lambdas that capture by reference. The
    // table must therefore not outlive this call.
    const auto changeable = [&] { return m_document->IsOpen() && writable() && selected; };
    // One matching image is enough. With one image on and one off, both the on and the off command
    // are enabled; with nothing selected neither is.
    const auto anySelected = [this](bool (CTheDocument::*test)(const CObjectID&), bool wanted) {
        for (const CObjectID& image : GetSelectedImages()) {
            if ((m_document->*test)(image) == wanted)
                return true;
        }
        return false;
    };

    // Removal belongs to the cells: with the keys elsewhere the next target answers it.
    if (id == ID_IMAGES_REMOVE && !m_listCtl->hasFocus())
        return false;

    // The id 0 is only a placeholder; the loop over the tools puts the real command id in its
    // place before the entry joins the table.
    const auto tool = [this](std::int32_t which) {
        return ViewCommand{0, [this, which] { SetTool(which); }, nullptr, [this, which] { return m_tool == which; }};
    };
    // Goes through ForSelectedImages, which brings the read-only check and the wait cursor. The
    // bool that the operation returns is dropped, so a failure on one image does not stop the
    // rest.
    const auto onEach = [this](bool (CTheDocument::*operation)(const CObjectID&)) {
        return [this, operation] { ForSelectedImages([this, operation](const CObjectID& image) { (m_document->*operation)(image); }); };
    };
    const auto rotateBy = [this](std::int32_t step) {
        return [this, step] { ForSelectedImages([this, step](const CObjectID& image) { m_document->SetImageRotation(image, step); }); };
    };
    // Calls the document directly, because ForSelectedImages would return early on a read-only job
    // and the document would never be asked.
    const auto flagEach = [this](void (CTheDocument::*operation)(const CObjectID&, bool), bool value) {
        return [this, operation, value] {
            for (const CObjectID& image : GetSelectedImages())
                (m_document->*operation)(image, value);
        };
    };
    // The commands that arrange the cells are disabled while the clone tool is active.
    const bool notClone = m_tool != kCloneTool;
    const std::function<bool()> whenChangeable = changeable;

    std::vector<ViewCommand> entries = {
        {ID_IMAGES_DELETE, [this] { OnRemoveImages(); }, [selected] { return selected; }, nullptr},
        {ID_IMAGES_ACTIVATE, [this] { setFocus(); }, nullptr, nullptr},
        {ID_IMAGE_EDIT, [this] { OnEditImages(); },
         [&] { return writable() && m_document->CanEditImage() && selected; }, nullptr},
        {ID_IMAGES_INSERT_BLANKS, [this] { OnInsertBlanks(); }, whenChangeable, nullptr},
        {ID_IMAGES_ADD_BLANK, [this] { OnAddBlank(); }, [&] { return m_document->IsOpen() && writable(); }, nullptr},
        // The flags leave a read-only job to the document.
        {ID_IMAGES_OFF, flagEach(&CTheDocument::SetImageOff, true), [&] { return anySelected(&CTheDocument::IsImageOff, false); }, nullptr},
        {ID_IMAGES_ON, flagEach(&CTheDocument::SetImageOff, false), [&] { return anySelected(&CTheDocument::IsImageOff, true); }, nullptr},
        {ID_IMAGES_TAG, flagEach(&CTheDocument::SetImageTagged, true), [&] { return anySelected(&CTheDocument::IsImageTagged, false); }, nullptr},
        {ID_IMAGES_UNTAG, flagEach(&CTheDocument::SetImageTagged, false), [&] { return anySelected(&CTheDocument::IsImageTagged, true); }, nullptr},
        {ID_IMAGES_REMOVE, [this] { OnRemoveImages(); }, whenChangeable, nullptr},
        // Removes the images only: the subjects matched to them stay.
        {ID_IMAGES_REMOVE_ALSO_SUBJECTS, [this] { OnRemoveImages(); }, whenChangeable, nullptr},
        {ID_VIEW_IMAGE_TAGS, [this] { ToggleOption(GetOptions().ViewImageTags); }, nullptr, [] { return GetOptions().ViewImageTags; }},
        {ID_VIEW_IMAGE_TAGGED, [this] { ToggleOption(GetOptions().ViewImageTagged); }, nullptr, [] { return GetOptions().ViewImageTagged; }},
        {ID_ARRANGE_ONE, [this] { m_arrange.arrange = false; ApplyCellGrid(); }, [notClone] { return notClone; },
         [this] { return !m_arrange.arrange; }},
        {ID_ARRANGE_GRID, [this] { m_arrange.arrange = true; ApplyCellGrid(); }, [notClone] { return notClone; },
         [this] { return m_arrange.arrange; }},
        {ID_ARRANGE_GRID_SIZE, [this] { OnChooseGridSize(); }, [this, notClone] { return notClone && !m_arrange.locked; }, nullptr},
        {ID_ARRANGE_LOCK, [this] { OnLockCellSize(); },
         [this, notClone] { return notClone && (m_arrange.locked || !m_listCtl->GetClientRect().isEmpty()); },
         [this] { return m_arrange.locked; }},
        {ID_RECOGNIZE_FACES, [this] { OnRecognizeFaces(); }, [selected] { return selected; }, nullptr},
        {ID_FACE_LINES,
         [this] {
             GetOptionsVariables().FaceLinesOn = !GetOptionsVariables().FaceLinesOn;
             RedrawVisibleCellsLater();
         },
         nullptr, [] { return GetOptionsVariables().FaceLinesOn; }},
        {ID_IMAGES_REFRESH, onEach(&CTheDocument::RefreshImage), whenChangeable, nullptr},
        {ID_IMAGES_RENAMED_REFRESH, onEach(&CTheDocument::RefreshRenamedImage), whenChangeable, nullptr},
        {ID_ROTATE_LEFT, onEach(&CTheDocument::RotateImageLeft), whenChangeable, nullptr},
        {ID_ROTATE_RIGHT, onEach(&CTheDocument::RotateImageRight), whenChangeable, nullptr},
        {ID_ROTATE_HALF, onEach(&CTheDocument::RotateImage180), whenChangeable, nullptr},
        {ID_ROTATE_SLIGHTLY_RIGHT, rotateBy(-kSlightTurn), whenChangeable, nullptr},
        {ID_ROTATE_SLIGHTLY_LEFT, rotateBy(kSlightTurn), whenChangeable, nullptr},
        {ID_IMAGES_DUPLICATE, [this] { OnDuplicateImages(); }, [&] { return writable() && selected; }, nullptr},
        {ID_IMAGES_SELECT_ALL, [this] { OnSelectAll(); }, [this] { return m_listCtl->GetCount() > 0; }, nullptr},
        {ID_IMAGES_RELOAD, [this] { Reload(); }, nullptr, nullptr},
    };
    // Pairs each tool command with its tool. The entry's last function compares that tool with
    // m_tool, so only the command of the current tool shows as checked.
    for (const auto& [command, which] : {std::pair{ID_TOOL_NONE, kNoTool}, std::pair{ID_TOOL_CROP, kCropTool},
                                         std::pair{ID_TOOL_CLONE, kCloneTool}, std::pair{ID_TOOL_CHROMA_KEY, kChromaKeyTool},
                                         std::pair{ID_TOOL_HEIGHT, kHeightTool}, std::pair{ID_TOOL_FACES, kFacesTool}}) {
        ViewCommand entry = tool(which);
        entry.id = command;
        entries.push_back(std::move(entry));
    }
    // Asks for a writable document and a selection, but unlike changeable it does not ask whether
    // the document is open.
    const auto layerEnabled = [&] { return writable() && selected; };
    const struct {
        unsigned int id;
        void (CImagesView::*run)();
    } layers[] = {
        {ID_BACKGROUND_SET, &CImagesView::OnBackgroundSet},
        {ID_BACKGROUND_SET_FROM_FIELD, &CImagesView::OnBackgroundSetFromField},
        {ID_BACKGROUND_ON, &CImagesView::OnBackgroundOn},
        {ID_BACKGROUND_OFF, &CImagesView::OnBackgroundOff},
        {ID_MASK_SET, &CImagesView::OnMaskSet},
        {ID_MASK_SET_FROM_FIELD, &CImagesView::OnMaskSetFromField},
        {ID_MASK_ON, &CImagesView::OnMaskOn},
        {ID_MASK_OFF, &CImagesView::OnMaskOff},
    };
    // The member pointer is copied into the lambda, so the stored command does not depend on the
    // loop's reference.
    for (const auto& layer : layers)
        entries.push_back({layer.id, [this, run = layer.run] { (this->*run)(); }, layerEnabled, nullptr});

    if (!DispatchViewCommand(entries, id, ui))
        return false;
    // A command that ran may have changed the tool, the arrangement or the selection, and with
    // them the state of other buttons. A mere state query changes nothing and needs no refresh.
    if (!ui)
        UpdateToolBar();
    return true;
}

void CImagesView::UpdateToolBar()
{
    if (!m_toolBar)
        return;
    for (QAction* button : m_toolBar->actions())
        UpdateCommandAction(*this, button, nullptr);
}

// Applies one change to each selected image under a single wait cursor, which lasts until the
// method returns. A read-only document is turned away before the cursor appears.
void CImagesView::ForSelectedImages(const std::function<void(const CObjectID&)>& change)
{
    if (m_document->IsReadOnly())
        return;
    const CWaitCursor wait;
    // The ids are collected in full before the first change, so a change that alters the cells
    // cannot disturb the loop.
    for (const CObjectID& image : GetSelectedImages())
        change(image);
}

// Takes the option by reference, so the flip lands in the options object itself; the redraw then
// shows the cells with the new setting.
void CImagesView::ToggleOption(bool& option)
{
    option = !option;
    m_listCtl->Redraw();
}

void CImagesView::OnAddBlank()
{
    if (m_document->IsReadOnly())
        return;
    // Passes -1 where OnInsertBlanks passes a cell index, so this command needs no selection.
    m_document->InsertImage(kShownImageSet, -1, NewImageData(), 0, ImageColorSettings());
}

void CImagesView::OnInsertBlanks()
{
    if (m_document->IsReadOnly())
        return;
    // The places are taken before anything moves; each blank already in shifts the next place
    // by one, so that every selected image gets its blank right in front of it.
    std::vector<int> places;
    // Collects cell indexes rather than ids, since inserting needs positions. They come in
    // ascending order, which the shift below relies on.
    for (auto cell = m_listCtl->GetNextSelected(COwnerCellCtl::CellRef::ByIndex(0)); cell.index >= 0;
         cell = m_listCtl->GetNextSelected(COwnerCellCtl::CellRef::ByIndex(cell.index + 1)))
        places.push_back(cell.index);
    // With cells 1 and 3 selected, the first blank goes in at 1 and pushes the other image from 3
    // to 4; the second blank goes in at 3 + 1 = 4, again right in front of its image.
    for (std::size_t i = 0; i < places.size(); ++i)
        m_document->InsertImage(kShownImageSet, places[i] + static_cast<int>(i), NewImageData(), 0, ImageColorSettings());
}

// Shared by three commands, one of which is enabled by a selection alone, so the read-only check
// has to be made here. The focus check also covers the two commands that OnCmdMsg lets through
// without the keys in the cells.
void CImagesView::OnRemoveImages()
{
    if (!m_listCtl->hasFocus() || m_document->IsReadOnly())
        return;
    // Taken before the question is asked, so exactly the images selected at that moment are
    // removed.
    const QList<CObjectID> images = GetSelectedImages();
    // A true result means the deletion has been dealt with: no question follows, and nothing is
    // removed or reported here.
    if (HandleDeleteImages(std::vector<CObjectID>(images.begin(), images.end())))
        return;
    if (ShowMessage(LoadStringResource(IDS_DELETE_IMAGES), QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, this)
        != QMessageBox::Yes)
        return;
    m_document->RemoveImages(images);
    // Fired after the removal, so listeners that look at the selection find the removed images
    // already gone.
    ImageSelectionChangeEvent changed;
    m_document->Fire(changed);
}

void CImagesView::OnDuplicateImages()
{
    if (m_document->IsReadOnly())
        return;
    const CWaitCursor wait;
    QList<CObjectID> copies;
    for (const CObjectID& image : GetSelectedImages()) {
        // A blank image has nothing to copy. The job file's back end refuses it itself, the job
        // database's would copy the empty row, so the view does not ask.
        if (m_document->IsBlankImage(image))
            continue;
        // An empty id means that no copy was made; that image is passed over and the others are
        // still duplicated.
        if (const CObjectID copy = m_document->DuplicateImage(image, 1); !copy.isEmpty())
            copies.append(copy);
    }
    // Selects the copies in place of the originals, once all of them exist. If every selected
    // image was blank, the list passed here is empty.
    SelectImages(copies);
}

void CImagesView::OnEditImages()
{
    // Hands over the whole selection in one call instead of going image by image.
    if (!m_document->IsReadOnly())
        m_document->EditImages(GetSelectedImages());
}

void CImagesView::OnSelectAll()
{
    // Reporting is held back while the cells are selected one by one, so 300 cells give one event
    // at the end instead of 300. The flag must be set again afterwards, or later selection changes
    // would go unreported.
    m_reportSelectionChanges = false;
    for (int index = 0; index < m_listCtl->GetCount(); ++index)
        m_listCtl->SetCellSelected(COwnerCellCtl::CellRef::ByIndex(index), true);
    m_reportSelectionChanges = true;
    ImageSelectionChangeEvent changed;
    m_document->Fire(changed);
}

void CImagesView::OnChooseGridSize()
{
    const QRect client = rect();
    // Ten horizontal dialog units, each a quarter of the base width. A base width of 7 gives 17.5,
    // cut to 17 pixels, and the same inset is used from the left and from the bottom edge.
    const int inset = static_cast<int>(std::trunc(DialogBaseUnits().width() * 10 * 0.25));
    const QPoint point = mapToGlobal(QPoint(client.left() + inset, client.bottom() - inset));
    CCellSizeCtl popup;
    // The popup opens with the layout that fits the current view, held within kGridLimit both
    // ways.
    const auto [columns, rows] = m_arrange.GetLayout(client, kGridLimit, kGridLimit);
    popup.SetSize(columns, rows);
    // A picker that has been set takes the place of the popup's own tracking. Either way the
    // choice is read from popup afterwards, and a false result leaves the arrangement as it was.
    const bool opened = m_cellSizePicker ? m_cellSizePicker(popup, point) : popup.TrackPopup(point, this);
    if (!opened)
        return;
    const int across = popup.GetColumns();
    const int down = popup.GetRows();
    // One by one counts as the single arrangement, not as a grid. The remembered across and down
    // stay untouched, so an earlier 3 by 2 is still there when the grid is turned on again.
    if (across * down == 1) {
        m_listCtl->SetCellGrid(1, 1);
        m_arrange.arrange = false;
        return;
    }
    m_listCtl->SetCellGrid(across, down);
    m_arrange.across = across;
    m_arrange.down = down;
    m_arrange.arrange = true;
}

// Toggles the lock. Locking stores the present cell size in pixels; unlocking only clears the flag
// and leaves the stored size alone.
void CImagesView::OnLockCellSize()
{
    m_arrange.locked = !m_arrange.locked;
    if (!m_arrange.locked)
        return;
    const QRect client = m_listCtl->GetClientRect();
    // The lower bound of 1 keeps a zero count from dividing by zero. A client area of 1000 by 600
    // with 3 across and 2 down gives cells of 333 by 300, the odd pixel being dropped.
    m_arrange.lockedWidth = client.width() / std::max(1, m_arrange.across);
    m_arrange.lockedHeight = client.height() / std::max(1, m_arrange.down);
}
