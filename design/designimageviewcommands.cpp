// The design view's commands on the selected elements: stacking order, alignment, equal
// sizes, fit modes, masks, effects, the element dialogs, cut marks and the display switches.
#include "design/designimageview.h"

#include "design/cutmarksdlg.h"
#include "design/designcommands.h"
#include "design/designlog.h"
#include "design/editors/designeffectsdlg.h"
#include "design/editors/elementcalls.h"
#include "design/elementgeometry.h"
#include "designengine/barcodeelements.h"
#include "designengine/effects.h"
#include "designengine/fillelement.h"
#include "designengine/graphicelements.h"
#include "designengine/groupnameselements.h"
#include "designengine/holderelements.h"
#include "designengine/imageitem.h"
#include "designengine/pagearea.h"
#include "designengine/textelements.h"
#include "document/images/bitmapmaskdlg.h"
#include "document/templates/designtemplate.h"
#include "foundation/errors/errorbox.h"
#include "foundation/graphics/designersettings.h"
#include "imaging/framevariant.h"
#include "shell/imagemaskdlg.h"
#include "shell/modalrunner.h"

#include <QGuiApplication>

#include <algorithm>
#include <array>
#include <functional>
#include <utility>

namespace {

using qyvImage::TQyvFrame;

// Runs a callback of the control under the standard error boxes (the commands are run so
// by the view's table): a failure is reported and logged, and the element stays as it was
// when the failure came before its replacement.
std::function<void()> Guarded(const char* what, std::function<void()> body)
{
    // The label is kept as a bare pointer and must outlive the returned function; the callers pass
    // string literals. Nothing runs until that function is called, which is why the callers end
    // with a second pair of parentheses.
    return [what, body = std::move(body)] {
        if (!RunUnderStandardHandler(body))
            qCWarning(lcDesign) << "The design view's" << what << "failed";
    };
}

bool ShiftHeld()
{
    // Asks the window system for the keys held at this moment; the modifiers Qt remembers from its
    // last event could be stale by the time a command runs.
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
}

bool Answers(IUnknown* object, REFIID iid)
{
    if (!object)
        return false;
    // The pointer that comes back is of the asked interface, but it is used for nothing except
    // Release, which COM interfaces share through IUnknown. The ComPtr gives back the reference
    // that QueryInterface added.
    ComPtr<IUnknown> answer;
    return SUCCEEDED(object->QueryInterface(iid, reinterpret_cast<void**>(answer.ReleaseAndGetAddressOf())));
}

// For an interface the command cannot go on without: a missing one ends the command with an
// E_POINTER error, so the callers need no null test.
template <class Interface> ComPtr<Interface> Required(IUnknown* object, REFIID iid)
{
    ComPtr<Interface> answer = QueryElement<Interface>(object, iid);
    if (!answer)
        ThrowComError(E_POINTER);
    return answer;
}

// Gives the commands a copy to edit while the element on the page stays untouched. A cancelled
// dialog simply lets the copy go; an accepted one is put in the element's place by ReplaceElement.
ComPtr<IDesignElement> CloneOf(IDesignElement* element)
{
    ComPtr<IDesignElement> copy;
    CheckCall(element->Clone(copy.ReleaseAndGetAddressOf()));
    return copy;
}

// The fit modes as the commands count them, and the engine's element modes they stand for.
constexpr std::int32_t kModeFit = 1;
constexpr std::int32_t kModeFill = 2;
constexpr std::int32_t kModeStretch = 3;

// Any mode other than fit and fill comes out as stretch. For the three modes ModeOfElementFit
// undoes the step: 2 becomes kFitCover here and 2 again there.
std::int32_t ElementFitOf(std::int32_t mode)
{
    if (mode == kModeFit)
        return kFitInside;
    return mode == kModeFill ? kFitCover : kFitStretch;
}

std::int32_t ModeOfElementFit(std::int32_t fit)
{
    if (fit == kFitInside)
        return kModeFit;
    return fit == kFitCover ? kModeFill : kModeStretch;
}

// The kinds with an element dialog, in the order a copy is matched against them: the first
// kind it answers decides.
struct EditorRow {
    const IID* iid;
    int mode;
};
// ILabeledHolder stands before IImageHolder, so an element that answers both gets the labeled
// image editor; with the two rows swapped it would get the plain hole editor.
constexpr std::array kEditorRows = {
    EditorRow{&IID_IDesignText, kCreateText},
    EditorRow{&IID_ICurvedText, kCreateCurvedText},
    EditorRow{&IID_IBarcodeElement, kCreateBarcode},
    EditorRow{&IID_IQrCodeElement, kCreateQrCode},
    EditorRow{&IID_ILabeledHolder, kCreateLabeledImage},
    EditorRow{&IID_IImageHolder, kCreateHole},
    EditorRow{&IID_IGroupNamesElement, kCreateNames},
    EditorRow{&IID_IGroupNamesVerticalElement, kCreateVerticalNames},
    EditorRow{&IID_IFillElement, kCreateFill},
};

// The kinds "Object attributes ..." offers its dialog for.
constexpr std::array kAttributeKinds = {&IID_IBitmapGraphic, &IID_IDesignText, &IID_IBarcodeElement,
                                        &IID_IQrCodeElement, &IID_ILabeledHolder, &IID_IGroupNamesElement};

// The display switches: the designer setting each one turns over, and how the control
// catches up with it.
struct DisplaySwitch {
    unsigned int id;
    bool DesignerSettings::*setting;
    void (CImageCompositeCtrl::*refresh)();
};
// Both the command table and ToggleDisplaySetting walk these rows, so a new row brings its
// command, its check mark and its toggle with it.
constexpr std::array kDisplaySwitches = {
    DisplaySwitch{ID_DESIGN_SHOW_GRID, &DesignerSettings::ShowGrid, &CImageCompositeCtrl::UpdateGrid},
    DisplaySwitch{ID_DESIGN_SNAP_TO_GRID, &DesignerSettings::SnapToGrid, &CImageCompositeCtrl::UpdateGrid},
    DisplaySwitch{ID_DESIGN_SHOW_RULERS, &DesignerSettings::ShowRulers, &CImageCompositeCtrl::Refresh},
    DisplaySwitch{ID_DESIGN_SHOW_CUT_MARKS, &DesignerSettings::ShowCutMarks, &CImageCompositeCtrl::UpdateCutMarks},
};

// Holds the view's batch open while a dialog previews its changes on the live element, so
// that the preview's steps do not land in the history; the one step that counts is the
// replacement after OK.
class PreviewBatch {
public:
    // The exchange saves the old flag and opens the batch in one step. A preview may start inside
    // a batch that is already open: true then stays true afterwards, while false becomes true for
    // the preview and false again.
    PreviewBatch(bool& batchOpen, bool& changeSeen)
        : m_batchOpen(batchOpen)
        , m_changeSeen(changeSeen)
        , m_wasOpen(std::exchange(batchOpen, true))
        , m_wasSeen(changeSeen)
    {
    }
    // Runs also when the dialog leaves by an exception. Putting the change flag back drops
    // whatever the preview raised, so an enclosing batch does not take the preview for a change of
    // its own.
    ~PreviewBatch()
    {
        m_batchOpen = m_wasOpen;
        m_changeSeen = m_wasSeen;
    }
    PreviewBatch(const PreviewBatch&) = delete;
    PreviewBatch& operator=(const PreviewBatch&) = delete;

private:
    bool& m_batchOpen;
    bool& m_changeSeen;
    bool m_wasOpen;
    bool m_wasSeen;
};

} // namespace

void CDesignImageView::OnMouseDown()
{
}

void CDesignImageView::OnRubberBandStart()
{
}

void CDesignImageView::OnRubberBandMove()
{
}

void CDesignImageView::OnDoubleClick()
{
    Guarded("element dialog", [this] { EditSelectedElement(); })();
}

void CDesignImageView::OnAdjustFrame(VARIANT* frame, std::int16_t)
{
    if (!frame)
        return;
    // The view lets every drag through unchanged; the frame still goes through its plain
    // form so that a malformed value from the control never reaches the page.
    Guarded("frame check", [frame] {
        // Both conversions are done before the caller's value is touched, so a frame that fails to
        // convert leaves *frame as it came.
        oleauto::Variant accepted = qyvImage::FrameToVariant(qyvImage::FrameFromVariant(*frame));
        // The old contents are freed first because the assignment below copies the raw VARIANT.
        // Detach hands the new contents to the caller; otherwise the destructor of accepted would
        // free what *frame now holds.
        VariantClear(frame);
        *frame = accepted.Detach();
    })();
}

bool CDesignImageView::OneSelectedAnswers(REFIID iid) const
{
    // The buttons are brought up to date while the control changes its selection, before the
    // view has heard of it: the control's own array decides whether there is an item to ask.
    return m_selectionCount == 1 && m_composite.GetSelectedItems().size() == 1 && Answers(GetSelectedElement(0).Get(), iid);
}

// Each entry holds an id, what the command runs, the test that enables it and, for commands with a
// check mark, the test for that. The entries run after this function has returned, so they capture
// the helper lambdas by value; they also hold this, so the table must not be used once the view is
// gone.
std::vector<ViewCommand> CDesignImageView::EditingCommandTable()
{
    const auto ordering = [this] { return m_selectionCount >= 1 && !m_rootSelected; };
    const auto several = [this] { return m_selectionCount >= 2 && !m_rootSelected; };
    const auto fitting = [this] {
        return OneSelectedAnswers(IID_IBitmapGraphic) || OneSelectedAnswers(IID_IMetafileGraphic)
            || OneSelectedAnswers(IID_IImageHolder);
    };
    const auto oneInTemplate = [this] { return TemplateOpen() && m_selectionCount == 1; };
    const auto pageShown = [this] { return m_composite.GetImage() != nullptr; };
    // The check mark asks fitting() first because SelectedFitMode reads element 0 without looking
    // at the selection count itself.
    const auto fitCommand = [this, fitting](unsigned int id, std::int32_t mode) {
        return ViewCommand{id, [this, mode] { SetFitMode(mode); }, fitting,
                           [this, fitting, mode] { return fitting() && SelectedFitMode() == mode; }};
    };
    const auto displaySwitch = [this, pageShown](const DisplaySwitch& entry) {
        return ViewCommand{entry.id, [this, id = entry.id] { ToggleDisplaySetting(id); },
                           pageShown,
                           [pageShown, setting = entry.setting] { return pageShown() && TheDesignerSettings().*setting; }};
    };
    const auto align = [this, several](unsigned int id, AlignEdge horizontal, AlignEdge vertical) {
        return ViewCommand{id, [this, horizontal, vertical] {
                               AlignSelected(static_cast<int>(horizontal), static_cast<int>(vertical));
                           },
                           several, nullptr};
    };
    const auto equal = [this, several](unsigned int id, EqualPart part) {
        return ViewCommand{id, [this, part] { EqualiseSelected(static_cast<int>(part)); }, several,
                           nullptr};
    };
    const auto order = [this, ordering](unsigned int id, HRESULT (IDesignPage::*move)(const VARIANT&)) {
        return ViewCommand{id, [this, move] { MoveSelected(move); }, ordering, nullptr};
    };

    std::vector<ViewCommand> commands = {
        order(ID_DESIGN_ORDER_UP, &IDesignPage::MoveChildForward),
        order(ID_DESIGN_ORDER_DOWN, &IDesignPage::MoveChildBackward),
        order(ID_DESIGN_ORDER_TO_TOP, &IDesignPage::MoveChildToFront),
        order(ID_DESIGN_ORDER_TO_BOTTOM, &IDesignPage::MoveChildToBack),
        align(ID_DESIGN_ALIGN_LEFT, AlignEdge::Low, AlignEdge::None),
        align(ID_DESIGN_ALIGN_RIGHT, AlignEdge::High, AlignEdge::None),
        align(ID_DESIGN_ALIGN_TOP, AlignEdge::None, AlignEdge::Low),
        align(ID_DESIGN_ALIGN_BOTTOM, AlignEdge::None, AlignEdge::High),
        align(ID_DESIGN_ALIGN_CENTER_VERTICAL, AlignEdge::Centre, AlignEdge::None),
        align(ID_DESIGN_ALIGN_CENTER_HORIZONTAL, AlignEdge::None, AlignEdge::Centre),
        equal(ID_DESIGN_SAME_WIDTH, EqualPart::Width),
        equal(ID_DESIGN_SAME_HEIGHT, EqualPart::Height),
        equal(ID_DESIGN_SAME_SIZE, EqualPart::Size),
        equal(ID_DESIGN_SAME_ANGLE, EqualPart::Angle),
        fitCommand(ID_DESIGN_FIT_FIT, kModeFit),
        fitCommand(ID_DESIGN_FIT_FILL, kModeFill),
        fitCommand(ID_DESIGN_FIT_STRETCH, kModeStretch),
        {ID_DESIGN_SET_MASK, [this] { SetMask(); },
         [this] { return OneSelectedAnswers(IID_IBitmapGraphic) || OneSelectedAnswers(IID_IMaskHolder); }, nullptr},
        {ID_DESIGN_OBJECT_ATTRIBUTES, [this, oneInTemplate] {
             if (oneInTemplate())
                 EditSelectedElement();
         },
         [this, oneInTemplate] {
             return oneInTemplate()
                 && std::any_of(kAttributeKinds.begin(), kAttributeKinds.end(),
                                [this](const IID* iid) { return OneSelectedAnswers(*iid); });
         },
         nullptr},
        {ID_DESIGN_EFFECTS_SET, [this] { SetEffects(); }, oneInTemplate, nullptr},
        {ID_DESIGN_EFFECTS_COPY, [this] { CopyEffects(); }, oneInTemplate, nullptr},
        {ID_DESIGN_EFFECTS_PASTE, [this] { PasteEffects(); },
         [this] { return TemplateOpen() && m_selectionCount >= 1; }, nullptr},
        {ID_DESIGN_CUT_MARKS, [this] { EditCutMarks(); },
         [this] { return TemplateOpen() && GetDesign()->CanHaveCutMarks(); }, nullptr},
    };
    for (const DisplaySwitch& entry : kDisplaySwitches)
        commands.push_back(displaySwitch(entry));
    return commands;
}

// Works on a clone and picks the dialog by the interfaces the clone answers: graphics first, then
// the kinds of kEditorRows. Each path that opens a dialog ends either in ReplaceElement or in
// giving the focus back to the control.
void CDesignImageView::EditSelectedElement()
{
    if (m_selectionCount != 1)
        return;
    const ComPtr<IDesignElement> element = GetSelectedElement(0);
    const ComPtr<IDesignElement> copy = CloneOf(element.Get());
    const bool bitmap = Answers(copy.Get(), IID_IBitmapGraphic);
    if (bitmap || Answers(copy.Get(), IID_IMetafileGraphic)) {
        // With Shift held a bitmap opens its mask dialog and keeps its picture; otherwise, as for
        // a metafile, a file is chosen and the new graphic replaces the old one.
        if (bitmap && ShiftHeld()) {
            if (RunBitmapMask(copy.Get()))
                ReplaceElement(element.Get(), copy.Get(), true);
            else
                m_composite.setFocus();
            return;
        }
        // The new graphic takes the old one's place; the selection is not made again.
        if (const ComPtr<IDesignElement> graphic = ChooseGraphicFile())
            ReplaceElement(element.Get(), graphic.Get(), false);
        else
            m_composite.setFocus();
        return;
    }
    // A page area answers the holder interface for the page it shows, but it has no dialog.
    if (Answers(copy.Get(), IID_IPageArea))
        return;
    for (const EditorRow& row : kEditorRows) {
        if (!Answers(copy.Get(), *row.iid))
            continue;
        if (RunElementEditor(row.mode, copy.Get()))
            ReplaceElement(element.Get(), copy.Get(), true);
        else
            m_composite.setFocus();
        // Without this return a copy that also answers a later row would open a second editor.
        return;
    }
}

// False means that the copy has no bitmap or that the dialog was cancelled; both callers then keep
// the element and return the focus to the control.
bool CDesignImageView::RunBitmapMask(IDesignElement* copy)
{
    const ComPtr<IBitmapGraphic> graphic = Required<IBitmapGraphic>(copy, IID_IBitmapGraphic);
    ComPtr<qyvImage::IImage> bitmap;
    CheckCall(graphic->GetBitmap(bitmap.ReleaseAndGetAddressOf()));
    if (!bitmap)
        return false;
    CBitmapMaskDlg dialog(bitmap.Get(), this);
    if (dialog.DoModal() != CBitmapMaskDlg::IDOK)
        return false;
    // Put back, so that the copy reports the new look of its bitmap.
    CheckCall(graphic->SetBitmap(bitmap.Get()));
    return true;
}

// Needs a selection of one graphic or holder, which the check mark's test has made sure of. An
// image holder keeps its mode in a fitting record, the other kinds in the engine's fit mode, which
// is translated into the commands' numbers.
std::int32_t CDesignImageView::SelectedFitMode() const
{
    const ComPtr<IDesignElement> element = GetSelectedElement(0);
    if (const ComPtr<IImageHolder> holder = QueryElement<IImageHolder>(element.Get(), IID_IImageHolder)) {
        FittingRecord fitting{};
        CheckCall(holder->GetFitting(&fitting));
        return FittingMode(fitting);
    }
    std::int32_t fit = kFitStretch;
    CheckCall(element->GetFitMode(&fit));
    return ModeOfElementFit(fit);
}

// Fill, mode 2, on a bitmap becomes PutFitMode(kFitCover); on an image holder it becomes the first
// four bytes of the fitting record. The holder is tested first here and in SelectedFitMode alike,
// or the check mark would read another value than the one written.
void CDesignImageView::SetFitMode(std::int32_t mode)
{
    if (m_selectionCount != 1)
        return;
    const ComPtr<IDesignElement> element = GetSelectedElement(0);
    const ComPtr<IDesignElement> copy = CloneOf(element.Get());
    if (const ComPtr<IImageHolder> holder = QueryElement<IImageHolder>(copy.Get(), IID_IImageHolder)) {
        FittingRecord fitting{};
        CheckCall(holder->GetFitting(&fitting));
        const FittingRecord changed = MakeFittingRecord(mode);
        // Only the mode changes: the rest of the record belongs to the holder.
        std::copy(changed.begin(), changed.begin() + sizeof(std::int32_t), fitting.begin());
        CheckCall(holder->PutFitting(fitting));
    } else {
        CheckCall(copy->PutFitMode(ElementFitOf(mode)));
    }
    ReplaceElement(element.Get(), copy.Get(), true);
}

// Two sorts of mask share this command. A bitmap opens the bitmap mask dialog unless Shift is
// held; with Shift, and for other elements, the mask of IMaskHolder is edited. EditSelectedElement
// uses Shift the other way round: there it is what opens the bitmap mask.
void CDesignImageView::SetMask()
{
    if (m_selectionCount != 1)
        return;
    const ComPtr<IDesignElement> element = GetSelectedElement(0);
    const ComPtr<IDesignElement> copy = CloneOf(element.Get());
    if (Answers(copy.Get(), IID_IBitmapGraphic) && !ShiftHeld()) {
        if (RunBitmapMask(copy.Get()))
            ReplaceElement(element.Get(), copy.Get(), true);
        else
            m_composite.setFocus();
        return;
    }
    const ComPtr<IMaskHolder> holder = QueryElement<IMaskHolder>(copy.Get(), IID_IMaskHolder);
    if (!holder) {
        m_composite.setFocus();
        return;
    }
    ComPtr<IUnknown> held;
    CheckCall(holder->GetMask(held.ReleaseAndGetAddressOf()));
    const ComPtr<qyvImage::IImage> mask = QueryElement<qyvImage::IImage>(held.Get(), qyvImage::IID_IImage);
    CImageMaskDlg dialog(mask.Get(), this);
    if (RunModal(dialog) != QDialog::Accepted) {
        m_composite.setFocus();
        return;
    }
    CheckCall(holder->PutMask(dialog.GetMask().Get()));
    ReplaceElement(element.Get(), copy.Get(), true);
}

// Walks the elements in the order of the selection. A failing move ends the loop, and the elements
// before it keep their new places.
void CDesignImageView::MoveSelected(HRESULT (IDesignPage::*move)(const VARIANT&))
{
    const ComPtr<IDesignPage> page = EditedPage();
    // No batch: each element the page moves is a step of its own.
    for (int i = 0; i < m_selectionCount; ++i)
        CheckCall((page.Get()->*move)(oleauto::Variant::FromUnknown(GetSelectedElement(i).Get()).get()));
}

void CDesignImageView::AlignSelected(int horizontal, int vertical)
{
    if (m_selectionCount < 2 || m_rootSelected)
        return;
    // The batch in ChangeOthersToMatchLast records a step when this flag is set at its end, so one
    // left over from earlier would record an alignment that changed nothing.
    m_changeSeen = false;
    ChangeOthersToMatchLast([horizontal, vertical](const TQyvFrame& reference, const TQyvFrame& frame) {
        return AlignedFrame(reference, frame, static_cast<AlignEdge>(horizontal), static_cast<AlignEdge>(vertical));
    });
}

void CDesignImageView::EqualiseSelected(int part)
{
    if (m_selectionCount < 2 || m_rootSelected)
        return;
    ChangeOthersToMatchLast([part](const TQyvFrame& reference, const TQyvFrame& frame) {
        return EqualisedFrame(reference, frame, static_cast<EqualPart>(part));
    });
}

// The last selected element is the model and is not changed itself. With three selected, element 2
// is the model and the loop changes 0 and 1. The callers make sure of at least two, as an empty
// selection would ask for element -1.
void CDesignImageView::ChangeOthersToMatchLast(
    const std::function<TQyvFrame(const TQyvFrame& reference, const TQyvFrame& frame)>& change)
{
    const ComPtr<IDesignPage> page = EditedPage();
    // One step for all the elements moved, also when one of them fails: those moved before it
    // keep their frames, and a batch left open would record nothing any more.
    struct Batch {
        CDesignImageView& view;
        bool wasOpen;
        ~Batch()
        {
            // The old flag goes back before OnImageChanged is called, so that the step is recorded
            // with this batch closed; inside an outer batch the flag stays true.
            view.m_batchOpen = wasOpen;
            // The handler keeps an error from leaving the destructor, which is noexcept by
            // default: an escaping exception would end the program.
            if (view.m_changeSeen && !RunUnderStandardHandler([this] { view.OnImageChanged(); }))
                qCWarning(lcDesign) << "The moved elements were not recorded as a step";
            view.m_composite.update();
        }
    } batch{*this, std::exchange(m_batchOpen, true)};

    const oleauto::Variant referenceKey = oleauto::Variant::FromUnknown(GetSelectedElement(m_selectionCount - 1).Get());
    TQyvFrame reference;
    CheckCall(page->GetChildFrame(referenceKey.get(), &reference));
    for (int i = 0; i + 1 < m_selectionCount; ++i) {
        const oleauto::Variant key = oleauto::Variant::FromUnknown(GetSelectedElement(i).Get());
        TQyvFrame frame;
        CheckCall(page->GetChildFrame(key.get(), &frame));
        const TQyvFrame changed = change(reference, frame);
        CheckCall(page->SetChildFrame(key.get(), changed));
        // Frame and mapping are made from the same value, so the mapping agrees with the frame the
        // element has just been given.
        CheckCall(page->SetChildMapping(key.get(), MakeMappingRecord(kMappingByFrame, changed)));
    }
}

// Copied effects are kept in two stores, one for frames in the abstract unit and one for every
// other unit, so effects copied from one sort are not pasted onto the other.
CDesignEffects& CDesignImageView::CopiedEffectsFor(std::int32_t unit)
{
    return unit == qyvImage::kUnitAbstract ? m_copiedEffectsAbstract : m_copiedEffectsOther;
}

// Loads the element's effects twice: working is what the dialog changes, while saved stays as
// loaded and restores the live element after the preview.
void CDesignImageView::SetEffects()
{
    if (m_selectionCount != 1)
        return;
    const ComPtr<IDesignElement> element = GetSelectedElement(0);
    const TQyvFrame frame = GetSelectedFrame(0);
    const PageExtent extent{frame.unit, frame.width, frame.height, frame.rotation};
    CDesignEffects working(extent);
    CDesignEffects saved(extent);
    const ComPtr<IEffectList> list = Required<IEffectList>(element.Get(), IID_IEffectList);
    working.Load(list.Get());
    saved.Load(list.Get());
    bool accepted = false;
    {
        // The enclosing braces end the preview batch after the live element is restored and before
        // ReplaceElement: the restoring stays out of the history, the replacement goes in.
        const PreviewBatch preview(m_batchOpen, m_changeSeen);
        accepted = EditDesignEffects(working, this, [&] {
            working.Apply(list.Get());
            m_composite.Refresh();
        });
        // The live element goes back to what it was either way; after OK its copy takes
        // the new effects and its place, as one step.
        saved.Apply(list.Get());
        m_composite.Refresh();
    }
    if (!accepted) {
        m_composite.setFocus();
        return;
    }
    const ComPtr<IDesignElement> copy = CloneOf(element.Get());
    working.Apply(Required<IEffectList>(copy.Get(), IID_IEffectList).Get());
    ReplaceElement(element.Get(), copy.Get(), true);
}

void CDesignImageView::CopyEffects()
{
    if (m_selectionCount != 1)
        return;
    const ComPtr<IDesignElement> element = GetSelectedElement(0);
    CopiedEffectsFor(GetSelectedFrame(0).unit).Load(Required<IEffectList>(element.Get(), IID_IEffectList).Get());
}

void CDesignImageView::PasteEffects()
{
    for (int i = 0; i < m_selectionCount; ++i) {
        const ComPtr<IDesignElement> element = GetSelectedElement(i);
        // The store is chosen by each element's own unit, so a mixed selection is served from both
        // stores.
        CopiedEffectsFor(GetSelectedFrame(i).unit).Apply(Required<IEffectList>(element.Get(), IID_IEffectList).Get());
    }
    m_composite.Refresh();
}

void CDesignImageView::EditCutMarks()
{
    // The cast gives null both when there is no design and when the design is of another class.
    auto* design = dynamic_cast<CDesignInstance*>(GetDesign());
    if (!design)
        return;
    CDesignCutMarksDlg dialog(design->GetCutMarks(), this);
    if (RunModal(dialog) == QDialog::Accepted) {
        design->SetCutMarks(dialog.GetCutMarks());
        m_composite.SetCutMarks(design->GetCutMarks());
    }
    m_composite.setFocus();
}

void CDesignImageView::ToggleDisplaySetting(unsigned int id)
{
    for (const DisplaySwitch& entry : kDisplaySwitches) {
        if (entry.id != id)
            continue;
        bool& setting = TheDesignerSettings().*entry.setting;
        // Flipped before the refresh, which takes no argument and so has to find the new value in
        // the settings.
        setting = !setting;
        (m_composite.*entry.refresh)();
    }
}
