// What the images view does on the job's and the application's events: keeping its cells in
// step with the job, answering the selection requests and selecting on request.
#include "images/imagesview.h"

#include "document/documentevents.h"
#include "document/images/imageevents.h"
#include "document/settings/appevents.h"
#include "document/settings/options.h"
#include "document/sqlbackend/sqlrefreshevents.h"
#include "document/thedocument.h"
#include "images/eventkind.h"
#include "images/imagescommands.h"
#include "images/imageslog.h"
#include "shell/barcodeevents.h"
#include "shell/controls/virtualkeys.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>

#include <algorithm>
#include <exception>
#include <map>
#include <set>

namespace {

// The decimal value of the leading digits, 0 when there are none, as the scanner's and the
// command line's numbers are read.
std::int32_t LeadingNumber(const QString& text)
{
    // Skips white space, takes one sign and stops at the first character that is not a digit. "
    // -12a" builds 1, then 12, and returns -12; a sign alone gives 0.
    std::int32_t value = 0;
    int i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == u'-' || text.at(i) == u'+'))
        negative = text.at(i++) == u'-';
    for (; i < text.size() && text.at(i) >= u'0' && text.at(i) <= u'9'; ++i)
        value = value * 10 + (text.at(i).unicode() - u'0');
    return negative ? -value : value;
}

// The index of a keypad key in the options' correction table (digits, "/", "*", "-", "+",
// "."), -1 for any other key.
int KeypadIndex(unsigned virtualKey)
{
    // The result is used directly as an index into KeypadCorrection, so the order of these cases
    // must agree with the order in which the steps are stored.
    if (virtualKey >= VK_NUMPAD0 && virtualKey <= VK_NUMPAD9)
        return static_cast<int>(virtualKey - VK_NUMPAD0);
    switch (virtualKey) {
    case VK_DIVIDE: return 10;
    case VK_MULTIPLY: return 11;
    case VK_SUBTRACT: return 12;
    case VK_ADD: return 13;
    case VK_DECIMAL: return 14;
    default: return -1;
    }
}

unsigned VirtualKeyOf(const QKeyEvent& key)
{
    // Qt reports the same key code for a digit on the keypad and on the main row; only the keypad
    // modifier tells them apart.
    return VirtualKeyFromQtKey(key.key(), (key.modifiers() & Qt::KeypadModifier) != 0);
}

} // namespace

// Apart from what the chroma key part takes for itself, every event is answered with false,
// including those acted on here. Requests are answered by writing into the event object.
bool CImagesView::OnEvent(EventSource*, Event& event)
{
    if (OnChromaKeyEvent(event))
        return true;
    if (IsEventOf<FileNewEvent>(event) || IsEventOf<FileOpenEvent>(event)) {
        Refresh();
    } else if (IsEventOf<FileCloseEvent>(event)) {
        ClearImages();
    } else if (IsEventOf<ImageAddedEvent>(event)) {
        // During a batch, single additions and removals are passed over; the Reload at its end
        // compares the cells with the job once instead of after each change.
        if (!m_inMultipleChange) {
            const auto& added = static_cast<const ImageAddedEvent&>(event);
            AddImageCell(added.ImageID, added.Follow);
        }
    } else if (IsEventOf<ImageRemovedEvent>(event)) {
        if (!m_inMultipleChange)
            RemoveImageCell(static_cast<const ImageEvent&>(event).ImageID);
    } else if (IsEventOf<ImageReplacedEvent>(event) || IsEventOf<ImageChangedEvent>(event)) {
        if (!m_inMultipleChange)
            RepaintImageCell(static_cast<const ImageEvent&>(event).ImageID);
    } else if (IsEventOf<ImageStatusEvent>(event) || IsEventOf<ImageRetouchedEvent>(event)
               || IsEventOf<ImageCropScaleChangeEvent>(event) || IsEventOf<ImageColorCorrectChangeEvent>(event)
               || IsEventOf<ImageChromaKeyChangeEvent>(event) || IsEventOf<ImageRotationChangeEvent>(event)
               || IsEventOf<ImageMarksChangeEvent>(event) || IsEventOf<ImageFaceChangeEvent>(event)) {
        // Unlike a replaced image, these changes repaint at once even inside a batch. An image
        // without a cell is simply passed over.
        RepaintImageCell(static_cast<const ImageEvent&>(event).ImageID);
    } else if (IsEventOf<ImageForFolderEvent>(event)) {
        RepaintImageCell(static_cast<const ImageForFolderEvent&>(event).ImageID);
    } else if (IsEventOf<AspectRatiosChangeEvent>(event)) {
        if (m_listCtl)
            m_listCtl->Redraw();
    } else if (IsEventOf<ImageSelectionRequestEvent>(event)) {
        AnswerSelectionRequest(static_cast<ImageSelectionRequestEvent&>(event));
    } else if (IsEventOf<ImageSetRequestEvent>(event)) {
        AnswerSetRequest(static_cast<ImageSetRequestEvent&>(event));
    } else if (IsEventOf<ImageViewSelectEvent>(event)) {
        // The view's id decides which crop LayoutCell asks for, so the visible cells have to be
        // drawn again after it changes.
        m_viewId = static_cast<const ImageViewSelectEvent&>(event).ViewID;
        RedrawVisibleCellsLater();
    } else if (IsEventOf<ImageSelectEvent>(event)) {
        const auto& select = static_cast<const ImageSelectEvent&>(event);
        if (select.Mode == 0)
            SelectImage(select.ImageID);
        else if (select.Mode == 1)
            SelectImages(select.ImageIDs);
    } else if (IsEventOf<ImageMultipleBeginEvent>(event)) {
        m_inMultipleChange = true;
    } else if (IsEventOf<ImageMultipleEndEvent>(event)) {
        m_inMultipleChange = false;
        Reload();
    } else if (IsEventOf<CmdLineParamEvent>(event)) {
        SelectByParameter(static_cast<const CmdLineParamEvent&>(event).Param);
    } else if (IsEventOf<MessageEvent>(event)) {
        OnMessageEvent(static_cast<MessageEvent&>(event));
    } else if (IsEventOf<BCImageEvent>(event)) {
        SelectByBarcode(static_cast<const BCImageEvent&>(event).GetText());
    } else if (IsEventOf<OptionsChange>(event)) {
        // Options change for many reasons, so the children are laid out again only when this
        // setting really differs and the crop tool is in use.
        if (GetOptions().ShowFacesToolbar != m_useFaceDetect) {
            m_useFaceDetect = GetOptions().ShowFacesToolbar;
            if (m_tool == kCropTool)
                Relayout();
        }
    } else if (IsEventOf<PrimaryImageIsFirstChangeEvent>(event) || IsEventOf<FileRefreshEvent>(event)) {
        Reload();
    } else if (IsEventOf<IdleTimeEvent>(event)) {
        // The cells a paint put off, one per idle pass, until none is left.
        if (m_listCtl && m_listCtl->OnIdle())
            static_cast<IdleTimeEvent&>(event).MoreIdle = true;
    } else if (IsEventOf<ImageDraftSizeChanged>(event)) {
        if (m_listCtl)
            m_listCtl->SetTimer(250);
    }
    return false;
}

// The loaded flag has to be set before Reload, which otherwise returns at once.
void CImagesView::Refresh()
{
    m_loaded = true;
    Reload();
    if (m_listCtl)
        m_listCtl->setEnabled(true);
}

// With the flag cleared, a later Reload does nothing until the next Refresh. The maps go together
// with the cells, since the cell ids in them would no longer name anything in the list.
void CImagesView::ClearImages()
{
    m_loaded = false;
    if (m_listCtl) {
        m_listCtl->setEnabled(false);
        m_listCtl->DeleteAll();
    }
    m_cellOfImage.clear();
    m_originals.clear();
    m_thumbZoom.clear();
    m_viewId = CObjectID();
}

// Brings the cells in step with the job by removing and adding just the differences, so cells that
// remain keep their ids. While the view is inactive the work is only noted, and SetActive does it
// later.
void CImagesView::Reload()
{
    if (!m_loaded || !m_listCtl)
        return;
    if (!m_active) {
        m_reloadPending = true;
        return;
    }
    m_reloadPending = false;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    m_listCtl->SetRedraw(false);
    try {
        const std::vector<CObjectID> listed = GetImageIds();
        // The set makes the lookup below quick and drops duplicates, but it loses the listed
        // order. The Sort at the end is what puts the cells in their places.
        const std::set<CObjectID> images(listed.begin(), listed.end());
        // The index moves on only when nothing was removed, because the next cell slides into the
        // gap. With A, B and C and B gone, index 1 removes B and is then looked at again for C. A
        // cell that cannot be removed is stepped over, so the loop still ends.
        for (int index = 0; index < m_listCtl->GetCount();) {
            const CObjectID image(GetImageIdAt(index));
            if (images.count(image) == 0 && RemoveImageCell(image))
                continue;
            ++index;
        }
        for (const CObjectID& image : images)
            FindOrAddImageCell(image);
        m_listCtl->Sort();
    } catch (const std::exception& error) {
        qCWarning(lcImages) << "The images view could not be brought up to date:" << error.what();
    }
    // Redrawing goes back on also after a failure, so that the cells there are still show.
    m_listCtl->SetRedraw(true);
    ApplyCellGrid();
    // Qt stacks override cursors, so each one set needs its own restore. The catch above lets a
    // failed update reach this line too.
    QGuiApplication::restoreOverrideCursor();
}

// Adds the cell for a new image and, on request, selects it. Images that do not belong to this
// view are ignored.
void CImagesView::AddImageCell(const CObjectID& image, bool select)
{
    if (!m_listCtl || !BelongsToView(image))
        return;
    // Cells must not shift while the mouse button is down, so the image waits for
    // FlushPendingCells. Only the latest wish to select is kept.
    if (m_buttonHeld) {
        m_pendingCells.push_back(image);
        m_pendingSelect = select;
        return;
    }
    try {
        const unsigned cell = FindOrAddImageCell(image);
        // Sorting comes before scrolling, so that the view moves to the cell's final place. The
        // cell is named by its id because its index may change in the sort; an id of 0 means there
        // is no cell.
        m_listCtl->Sort();
        if (select && cell != 0) {
            m_listCtl->EnsureVisible(COwnerCellCtl::CellRef::ById(cell));
            m_listCtl->SetSelection(COwnerCellCtl::CellRef::ById(cell), true);
        }
    } catch (const std::exception& error) {
        qCWarning(lcImages).noquote() << "The cell of the image" << image << "could not be added:" << error.what();
    }
}

void CImagesView::FlushPendingCells()
{
    std::vector<CObjectID> pending;
    // The list is emptied before the loop, since AddImageCell would append to it again if the
    // button were held, which would disturb a loop over the member itself.
    pending.swap(m_pendingCells);
    for (std::size_t i = 0; i < pending.size(); ++i)
        AddImageCell(pending[i], m_pendingSelect && i + 1 == pending.size());
    m_pendingSelect = false;
}

// Tells whether there was a cell to remove; the loop in Reload relies on this to decide whether to
// stay at the same index.
bool CImagesView::RemoveImageCell(const CObjectID& image)
{
    const auto found = m_cellOfImage.find(image);
    if (found == m_cellOfImage.end())
        return false;
    // The id is copied out before the erase makes the iterator invalid. The map lets go of the
    // image before the list does, so a lookup during the deletion no longer finds the cell.
    const unsigned cell = found->second;
    m_cellOfImage.erase(found);
    m_thumbZoom.erase(image);
    m_listCtl->DeleteCell(COwnerCellCtl::CellRef::ById(cell));
    return true;
}

void CImagesView::RepaintImageCell(const CObjectID& image)
{
    if (const auto found = m_cellOfImage.find(image); found != m_cellOfImage.end())
        m_listCtl->PaintCell(COwnerCellCtl::CellRef::ById(found->second));
}

void CImagesView::RedrawVisibleCellsLater()
{
    if (!m_listCtl)
        return;
    for (int index = 0; index < m_listCtl->GetCount(); ++index) {
        const auto cell = COwnerCellCtl::CellRef::ByIndex(index);
        // Cells out of sight are left alone, as they are drawn with the new view when they are
        // scrolled in.
        if (m_listCtl->IsCellVisible(cell))
            m_listCtl->RedrawCellLater(cell, 250);
    }
}

void CImagesView::Relayout()
{
    LayoutChildren(width(), height());
    ApplyCellGrid();
}

void CImagesView::SetActive(bool active)
{
    // The flag is set first, because Reload and the selecting methods put their work off again
    // while it is false.
    m_active = active;
    if (!active)
        return;
    // The cells must be up to date before the selection is made, or an image added in the meantime
    // would have no cell to select.
    if (m_reloadPending)
        Reload();
    if (!m_pendingSelectId.isEmpty()) {
        // Copied and then cleared, since SelectImage takes a reference and must not be handed the
        // member that is being emptied.
        const CObjectID image = m_pendingSelectId;
        m_pendingSelectId = CObjectID();
        m_pendingSelection.clear();
        SelectImage(image);
    } else if (!m_pendingSelection.isEmpty()) {
        const QList<CObjectID> images = m_pendingSelection;
        m_pendingSelection.clear();
        SelectImages(images);
    }
}

// While the view is inactive the request is stored in place of any earlier one, so the latest
// wins. At most one of the two pending members is filled at a time.
void CImagesView::SelectImage(const CObjectID& image)
{
    if (!m_active) {
        m_pendingSelectId = image;
        m_pendingSelection.clear();
        return;
    }
    const auto found = m_cellOfImage.find(image);
    // An image without a cell leaves the present selection as it is.
    if (found == m_cellOfImage.end())
        return;
    const auto cell = COwnerCellCtl::CellRef::ById(found->second);
    m_listCtl->SetSelection(cell, true);
    m_listCtl->EnsureVisible(cell);
}

void CImagesView::SelectImages(const QList<CObjectID>& images)
{
    if (!m_active) {
        m_pendingSelection = images;
        m_pendingSelectId = CObjectID();
        return;
    }
    // A single image takes the other route, which also scrolls it into sight; a selection of
    // several does not scroll.
    if (images.size() == 1) {
        SelectImage(images.front());
        return;
    }
    m_listCtl->SetSelection(COwnerCellCtl::CellRef::ByIndex(-1), false);
    // Reports are held back while the cells are marked one after another, so that listeners get
    // one change event at the end instead of one per cell. Images without a cell are skipped.
    m_reportSelectionChanges = false;
    for (const CObjectID& image : images) {
        if (const auto found = m_cellOfImage.find(image); found != m_cellOfImage.end())
            m_listCtl->SetCellSelected(COwnerCellCtl::CellRef::ById(found->second), true);
    }
    m_reportSelectionChanges = true;
    ImageSelectionChangeEvent changed;
    m_document->Fire(changed);
}

// Returns the images in the order given by the numbers that IsSelected reports, not by their place
// in the list. Cells 2, 5 and 7 with the numbers 3, 1 and 2 come out as 5, 7, 2. The numbers must
// differ, as equal ones would share a single map entry. The list must exist; the callers test
// that.
QList<CObjectID> CImagesView::GetSelectionInOrder() const
{
    std::map<int, CObjectID> byValue;
    for (auto cell = m_listCtl->GetFirstSelected(); cell.index >= 0;
         cell = m_listCtl->GetNextSelected(COwnerCellCtl::CellRef::ByIndex(cell.index + 1)))
        byValue[m_listCtl->IsSelected(COwnerCellCtl::CellRef::ByIndex(cell.index))] = CObjectID(GetImageIdAt(cell.index));
    QList<CObjectID> images;
    for (const auto& [value, image] : byValue)
        images.append(image);
    return images;
}

void CImagesView::AnswerSelectionRequest(ImageSelectionRequestEvent& request) const
{
    // Marked as answered even when nothing is selected, so the sender can tell an empty selection
    // from no reply. The kind says which field to read: 1 for the single id, 2 for the list.
    request.Answered = true;
    const QList<CObjectID> selected = m_listCtl ? GetSelectionInOrder() : QList<CObjectID>();
    if (selected.isEmpty()) {
        request.Kind = 0;
    } else if (selected.size() == 1) {
        request.Kind = 1;
        request.ImageID = selected.front();
    } else {
        request.Kind = 2;
        request.ImageIDs = selected;
    }
}

void CImagesView::AnswerSetRequest(ImageSetRequestEvent& request) const
{
    QList<CObjectID> images;
    const int count = m_listCtl ? m_listCtl->GetCount() : 0;
    // Without a list, or with nothing selected, this is negative, and both Rest and Next then give
    // an empty result.
    const int first = m_listCtl ? m_listCtl->GetFirstSelected().index : -1;
    switch (request.SetType) {
    case ImageSetRequestEvent::All:
        for (int index = 0; index < count; ++index)
            images.append(CObjectID(GetImageIdAt(index)));
        break;
    case ImageSetRequestEvent::Rest:
        // The rest includes the first selected image itself: with five cells and index 2 selected
        // first, cells 2, 3 and 4 are returned. The maximum merely keeps the start from being
        // negative; the loop's condition stops the case without a selection.
        for (int index = std::max(first, 0); first >= 0 && index < count; ++index)
            images.append(CObjectID(GetImageIdAt(index)));
        break;
    case ImageSetRequestEvent::Selected:
        // These follow the order of the cells, unlike GetSelectionInOrder, which goes by the
        // selection numbers.
        for (int index = 0; index < count; ++index) {
            if (m_listCtl->IsSelected(COwnerCellCtl::CellRef::ByIndex(index)) != 0)
                images.append(CObjectID(GetImageIdAt(index)));
        }
        break;
    case ImageSetRequestEvent::Next:
        if (first >= 0 && first + 1 < count)
            images.append(CObjectID(GetImageIdAt(first + 1)));
        break;
    default:
        break;
    }
    request.Answered = true;
    request.ImageIDs = images;
}

void CImagesView::SelectByParameter(const QString& parameter)
{
    // The length test also guards the look at the third character. "FIN12" selects number 12 and
    // "FITabc" the name "abc"; other letters in that place are ignored.
    if (parameter.size() <= 2 || !parameter.startsWith(QStringLiteral("FI"), Qt::CaseInsensitive))
        return;
    const QChar how = parameter.at(2).toUpper();
    if (how == u'N')
        m_document->SelectImageByNumber(LeadingNumber(parameter.mid(3)));
    else if (how == u'T')
        m_document->SelectImageByName(parameter.mid(3));
}

void CImagesView::SelectByBarcode(const QString& data)
{
    bool handled = false;
    if (!data.isEmpty()) {
        const QString rest = data.mid(1);
        const QChar kind = data.at(0).toUpper();
        // A slash leaves the meaning open, so the name is tried before the number: "/12" prefers
        // an image named 12 and goes to number 12 only if there is none. F and T mean a name, N a
        // number.
        if (kind == u'/')
            handled = m_document->SelectImageByName(rest) != 0 || m_document->SelectImageByNumber(LeadingNumber(rest));
        else if (kind == u'F' || kind == u'T')
            handled = m_document->SelectImageByName(rest) != 0;
        else if (kind == u'N')
            handled = m_document->SelectImageByNumber(LeadingNumber(rest));
    }
    if (!handled) {
        qCInfo(lcImages).noquote() << "The scanned image code" << data << "selects no image";
        m_beepTimer.start();
    }
}

void CImagesView::Beep()
{
    QApplication::beep();
}

// Returns true when the key was used up, which keeps it from the control it was meant for. A key
// without a keypad correction is still offered to the correction device's handling.
bool CImagesView::PreTranslateMessage(const QKeyEvent& key)
{
    // Escape gives up the marquee being drawn: the release then adds nothing. The key still
    // goes on to whatever else it does.
    if (key.type() == QEvent::KeyPress && key.key() == Qt::Key_Escape && m_bandActive)
        EndRubberBand();
    if (key.type() != QEvent::KeyPress || !GetOptions().UseNumericKeyboard)
        return OnCorrectionDeviceKey(key);
    const int index = KeypadIndex(VirtualKeyOf(key));
    if (index < 0)
        return OnCorrectionDeviceKey(key);
    std::int32_t step = GetOptions().KeypadCorrection[static_cast<std::size_t>(index)];
    // A stored step past the table means nothing, as the options dialog shows it.
    if (step < kKeypadRedUp || step > kKeypadSaturationDown)
        step = kKeypadNothing;
    if (step == kKeypadNothing)
        return OnCorrectionDeviceKey(key);
    // Steps come in pairs per component, the odd one up and the even one down. Step 3 gives
    // component 2 and +1; step 4 gives 5 / 2 = 2 and -1.
    ImageDoColorCorrectEvent correct((step + 1) / 2, step % 2 == 1 ? 1 : -1);
    m_document->Fire(correct);
    return true;
}

void CImagesView::OnMessageEvent(MessageEvent& message)
{
    const unsigned key = VirtualKeyOf(message.Key);
    // The range test relies on the page, end, home and arrow keys having consecutive virtual key
    // codes, from VK_PRIOR to VK_DOWN. Other keys get their chance as correction keys.
    if (!m_listCtl || !GetOptions().ArrowKeysSelectImages || message.Key.type() != QEvent::KeyPress
        || key < VK_PRIOR || key > VK_DOWN) {
        if (OnCorrectionDeviceKey(message.Key))
            message.Handled = true;
        return;
    }
    m_listCtl->setFocus(Qt::OtherFocusReason);
    // The message's key is passed on as a copy, after the list has taken the focus. The message
    // counts as handled whatever the list does with the key.
    QKeyEvent copy(message.Key.type(), message.Key.key(), message.Key.modifiers(), message.Key.text(),
                   message.Key.isAutoRepeat(), static_cast<ushort>(message.Key.count()));
    QCoreApplication::sendEvent(m_listCtl, &copy);
    message.Handled = true;
}

bool CImagesView::eventFilter(QObject* watched, QEvent* event)
{
    // An event filter sees the key before the watched object does, and true ends its way there.
    // The type test comes first because the cast is valid only for key events.
    if (event->type() == QEvent::KeyPress && PreTranslateMessage(*static_cast<QKeyEvent*>(event)))
        return true;
    return QWidget::eventFilter(watched, event);
}

void CImagesView::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // The view hands the focus on to its list with the original reason, then tells the rest of the
    // application that the images have it.
    if (m_listCtl)
        m_listCtl->setFocus(event->reason());
    if (m_document) {
        ImagesFocusEvent focused;
        m_document->Fire(focused);
    }
}

// Turns the keys of the correction device into corrections, crop steps, tool changes and commands.
// True means that the key is used up, even where it had no effect. Keys with Ctrl and those of the
// keypad are left to others.
bool CImagesView::OnCorrectionDeviceKey(const QKeyEvent& key)
{
    const Qt::KeyboardModifiers modifiers = key.modifiers();
    if (!m_listCtl || !GetOptions().UseCaptureDevice || key.type() != QEvent::KeyPress
        || (modifiers & (Qt::ControlModifier | Qt::KeypadModifier)) != 0)
        return false;
    bool shift = (modifiers & Qt::ShiftModifier) != 0;
    int code = key.key();
    // A shifted punctuation key arrives as the character it types.
    switch (code) {
    // Shift is set by hand so that the cases below need to know just the unshifted key: ">"
    // becomes a shifted period and ends as component 5, step 1.
    case Qt::Key_Greater: code = Qt::Key_Period; shift = true; break;
    case Qt::Key_Less: code = Qt::Key_Comma; shift = true; break;
    case Qt::Key_Question: code = Qt::Key_Slash; shift = true; break;
    case Qt::Key_Bar: code = Qt::Key_Backslash; shift = true; break;
    case Qt::Key_BraceRight: code = Qt::Key_BracketRight; shift = true; break;
    case Qt::Key_Colon: code = Qt::Key_Semicolon; shift = true; break;
    case Qt::Key_AsciiTilde: code = Qt::Key_QuoteLeft; shift = true; break;
    default: break;
    }
    const auto correct = [this](std::int32_t component, std::int32_t step) {
        ImageDoColorCorrectEvent event(component, step);
        m_document->Fire(event);
    };
    switch (code) {
    // Each of these letters has two jobs: plain it changes a colour component by one step, shifted
    // it changes the crop's scale or offset.
    case Qt::Key_R: shift ? StepCropScale(1) : correct(1, 1); return true;
    case Qt::Key_I: shift ? StepCropScale(-1) : correct(1, -1); return true;
    case Qt::Key_G: shift ? StepCropOffset(1, 0) : correct(2, 1); return true;
    case Qt::Key_J: shift ? StepCropOffset(-1, 0) : correct(2, -1); return true;
    case Qt::Key_B: shift ? StepCropOffset(0, -1) : correct(3, 1); return true;
    case Qt::Key_K: shift ? StepCropOffset(0, 1) : correct(3, -1); return true;
    case Qt::Key_Period: correct(shift ? 5 : 4, 1); return true;
    case Qt::Key_Comma: correct(shift ? 5 : 4, -1); return true;
    case Qt::Key_Slash:
        // Plain steps to the neighbouring image, shifted turns a whole page. The key is used up at
        // the list's end as well, so it types nothing there.
        if (!shift)
            SelectNeighbour(-1);
        else if (m_listCtl->CanPageUp())
            m_listCtl->PageUp();
        return true;
    case Qt::Key_Backslash:
        if (!shift)
            SelectNeighbour(1);
        else if (m_listCtl->CanPageDown())
            m_listCtl->PageDown();
        return true;
    case Qt::Key_BracketRight:
        // The key switches between no tool and the crop tool. While another tool is in use it is
        // swallowed without changing anything.
        if (m_tool == kNoTool || m_tool == kCropTool)
            SetTool(m_tool == kNoTool ? kCropTool : kNoTool);
        return true;
    // The commands go through the frame, whose handlers make their own checks.
    case Qt::Key_A: PostCommand(shift ? ID_CROP_APPLY_REST : ID_COLOR_APPLY_REST); return true;
    case Qt::Key_O:
        // The edit command is sent only with exactly one image selected, in a job that can be
        // changed.
        if (!m_document->IsReadOnly() && m_document->CanEditImage() && GetSelectionInOrder().size() == 1)
            PostCommand(ID_IMAGE_EDIT);
        return true;
    case Qt::Key_U: PostCommand(ID_ROTATE_LEFT); return true;
    case Qt::Key_W: PostCommand(ID_ROTATE_RIGHT); return true;
    case Qt::Key_V: PostCommand(ID_ROTATE_HALF); return true;
    case Qt::Key_Semicolon: PostCommand(shift ? ID_IMAGES_UNTAG : ID_IMAGES_OFF); return true;
    case Qt::Key_QuoteLeft: PostCommand(shift ? ID_IMAGES_TAG : ID_IMAGES_ON); return true;
    // Keys of the device that have no use here; swallowed so that they type nothing.
    case Qt::Key_C:
    case Qt::Key_E:
    case Qt::Key_F:
    case Qt::Key_L:
    case Qt::Key_S: return true;
    default: return false;
    }
}

void CImagesView::SelectNeighbour(int step)
{
    const int count = m_listCtl->GetCount();
    if (count == 0)
        return;
    const int first = m_listCtl->GetFirstSelected().index;
    // With nothing selected, a step forward starts at the first cell and a step back at the last.
    // Otherwise the result stays within the list: with five cells, a step forward from index 4
    // gives 5 and is brought back to 4. The empty list has to be ruled out above, as std::clamp
    // needs an upper bound that is not below the lower one.
    const int index = first < 0 ? (step < 0 ? count - 1 : 0) : std::clamp(first + step, 0, count - 1);
    m_listCtl->SetSelection(COwnerCellCtl::CellRef::ByIndex(index), true);
}
