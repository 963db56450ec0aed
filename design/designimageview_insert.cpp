// The design view's insertion tools: arming them, and making, editing and adding the element
// of the armed kind when the user has drawn its frame.
#include "design/designimageview.h"

#include "com/errorinfo.h"
#include "design/designcommands.h"
#include "design/designlog.h"
#include "design/editors/designeditattributedlg.h"
#include "design/editors/designeditbarcodedlg.h"
#include "design/editors/designeditfilldlg.h"
#include "design/editors/designeditgroupnamesdlg.h"
#include "design/editors/designeditholderdlg.h"
#include "design/editors/designedittextdlg.h"
#include "design/editors/elementcalls.h"
#include "designengine/barcodeelements.h"
#include "designengine/engineobject.h"
#include "designengine/fillelement.h"
#include "designengine/graphicelements.h"
#include "designengine/groupnameselements.h"
#include "designengine/holderelements.h"
#include "designengine/pagearea.h"
#include "designengine/textelements.h"
#include "designengine/vectordrawing.h"
#include "document/images/bitmapmaskdlg.h"
#include "document/templates/design.h"
#include "document/templates/designkinds.h"
#include "foundation/errors/errorbox.h"
#include "foundation/files/imagepaths.h"
#include "imaging/designtextformat.h"
#include "imaging/interfaces.h"
#include "oleauto/variantvalue.h"
#include "shell/filegraphicopendlg.h"
#include "shell/modalrunner.h"
#include "win/hresult.h"

#include <QFileInfo>

namespace {

// One insertion tool: its command, the kind it makes and the engine class of that kind.
struct ToolDef {
    unsigned int command;
    int mode;
    // Null for the graphic, whose element comes from ChooseGraphicFile and not from a class named
    // here.
    const CLSID* clsid;
};

// ToolCommands, OnRubberBandEnd and MakeElementOfKind all work from this table. A new tool needs
// its row here, and also a case in RunElementEditor unless it is made without a dialog.
constexpr ToolDef kTools[] = {
    {ID_DESIGN_TOOL_GRAPHIC, kCreateGraphic, nullptr},
    {ID_DESIGN_TOOL_TEXT, kCreateText, &CLSID_DesignTextObject},
    {ID_DESIGN_TOOL_CURVED_TEXT, kCreateCurvedText, &CLSID_CurvedTextObject},
    {ID_DESIGN_TOOL_BARCODE, kCreateBarcode, &CLSID_BarcodeElement},
    {ID_DESIGN_TOOL_QR_CODE, kCreateQrCode, &CLSID_QrCodeElement},
    {ID_DESIGN_TOOL_HOLE, kCreateHole, &CLSID_HoleElement},
    {ID_DESIGN_TOOL_LABELED_IMAGE, kCreateLabeledImage, &CLSID_LabeledHolderElement},
    {ID_DESIGN_TOOL_NAMES, kCreateNames, &CLSID_GroupNamesElement},
    {ID_DESIGN_TOOL_VERTICAL_NAMES, kCreateVerticalNames, &CLSID_GroupNamesVerticalElement},
    {ID_DESIGN_TOOL_FILL, kCreateFill, &CLSID_FillElement},
    {ID_DESIGN_TOOL_PAGE_AREA, kCreatePageArea, &CLSID_PageAreaElement},
};

// Null for kCreateNone and for the unused numbers; OnRubberBandEnd relies on that to ignore a band
// drawn with no tool armed.
const ToolDef* ToolOf(int mode)
{
    for (const ToolDef& tool : kTools) {
        if (tool.mode == mode)
            return &tool;
    }
    return nullptr;
}

// Every new text starts in one face for all its characters; the size and the rest come from
// the engine's own defaults.
qyvImage::TextCharFormat DefaultCharFormat()
{
    qyvImage::TextCharFormat format;
    format.mask = qyvImage::kTextCharFace;
    format.SetFace(QStringLiteral("Times New Roman"));
    return format;
}

// New texts leave room round their letters inside the frame drawn for them.
constexpr double kNewTextScale = 0.85;

// The hole's editor lets a pack layout's holes take any fill; other templates offer only
// the fill of their own kind.
int HoleFillRestriction(const CDesign* design)
{
    // The cast also gives null for a null design, which then gets the narrower choice.
    return dynamic_cast<const CDesignPackLayout*>(design) ? -1 : 1;
}

bool Accepted(QDialog& dialog)
{
    return RunModal(dialog) == QDialog::Accepted;
}

// The editors that take the element by its kind interface: none when it lacks it.
template <class Dialog, class Kind>
bool RunKindEditor(QWidget* parent, IUnknown* element, REFIID iid, void (Dialog::*set)(Kind*))
{
    // The reference is taken before the dialog is built, so it is released only after the dialog
    // is gone. The dialog can therefore use the raw pointer for its whole life.
    const ComPtr<Kind> kind = QueryElement<Kind>(element, iid);
    if (!kind)
        return false;
    Dialog dialog(parent);
    (dialog.*set)(kind.Get());
    return Accepted(dialog);
}

void SetHolderFit(IUnknown* element)
{
    const ComPtr<IImageHolder> holder = QueryElement<IImageHolder>(element, IID_IImageHolder);
    if (!holder)
        return;
    CheckCall(holder->PutFitting(MakeFittingRecord(kHolderFit)));
}

// The metafile loaders answer a file that is no drawing (or no picture) with these; any
// other failure is a fault of the engine and is raised.
bool NotOfThisKind(HRESULT hr)
{
    // ChooseGraphicFile asks this after each of its two loads: after the first, true means that
    // the file is tried as a picture, and after the second that no graphic is made.
    return hr == E_CANNOT_OPEN_IMAGE_FILE || hr == E_CANNOT_FIND_IMAGE_FILE;
}

} // namespace

std::vector<ViewCommand> CDesignImageView::ToolCommands()
{
    std::vector<ViewCommand> commands;
    for (const ToolDef& tool : kTools) {
        const int mode = tool.mode;
        // The general rule, which the kinds below narrow: the two codes need a design in absolute
        // coordinates, and a hole needs a design that can have holes.
        std::function<bool()> enabled = [this] { return TemplateOpen(); };
        if (mode == kCreateBarcode || mode == kCreateQrCode)
            enabled = [this] { return TemplateOpen() && GetDesign()->GetCoordinateSpace() == kCoordinatesAbsolute; };
        else if (mode == kCreateHole)
            enabled = [this] { return TemplateOpen() && GetDesign()->CanHaveHoles(); };
        // The check function holds its own copy of the enabled rule, since the local one ends with
        // this turn of the loop. A tool shows as armed only while its command is also enabled.
        commands.push_back({tool.command, [this, mode] { ToggleCreateTool(mode); }, enabled,
                            [this, mode, enabled] { return enabled() && m_createMode == mode; }});
    }
    return commands;
}

void CDesignImageView::ToggleCreateTool(int mode)
{
    // Choosing the armed tool again disarms it: with kCreateText armed, the text command leads to
    // kCreateNone, while the barcode command goes straight to kCreateBarcode.
    SetCreateTool(m_createMode == mode ? kCreateNone : mode);
}

void CDesignImageView::SetCreateTool(int mode)
{
    if (mode == kCreateNone) {
        // With no tool armed the control is left alone, so disarming twice does no harm.
        if (m_createMode != kCreateNone) {
            m_composite.SetCreateMode(0);
            m_composite.ShowRubberBand(false);
        }
    } else {
        m_composite.SetCreateMode(1);
        // Runs on a direct change from one tool to another as well, so a band drawn for the
        // earlier tool is not carried over.
        m_composite.ResetRubberBand();
        m_composite.ShowRubberBand(true);
    }
    m_createMode = mode;
}

void CDesignImageView::OnRubberBandEnd()
{
    const qyvImage::TQyvFrame frame = m_composite.GetRubberBandFrame();
    // A click without a drag draws nothing: the user may still draw with the tool.
    if (frame.width == 0.0 || frame.height == 0.0 || !ToolOf(m_createMode))
        return;
    ComPtr<IDesignElement> element;
    // The element is declared outside the call, so it stays null if CreateElement throws before
    // the assignment, and nothing is selected then.
    RunUnderStandardHandler([&] { element = CreateElement(m_createMode, frame); });
    // The tool serves for one element. It is disarmed after a cancel or a failure too, and only an
    // empty band, which returned above, leaves it armed.
    SetCreateTool(kCreateNone);
    if (element)
        m_composite.ReselectItems(element.Get());
    m_composite.setFocus();
    emit CommandStateChanged();
}

ComPtr<IDesignElement> CDesignImageView::CreateElement(int mode, const qyvImage::TQyvFrame& frame)
{
    const ComPtr<IDesignElement> element = mode == kCreateGraphic ? ChooseGraphicFile() : MakeElementOfKind(mode);
    // The dialogs have already closed when the change begins, so a cancelled element touches
    // neither the page nor the history. The batch covers both AddChild and the mapping that
    // follows it for a text, which therefore undo as one step.
    if (element)
        RunAsOneChange([&] { AddToPage(element.Get(), frame, mode == kCreateText); }, true);
    return element;
}

ComPtr<IDesignElement> CDesignImageView::MakeElementOfKind(int mode)
{
    // The mode must have a row with a class: both the row and its class are dereferenced without a
    // test. CreateElement sends the graphic elsewhere for this reason.
    const ToolDef* tool = ToolOf(mode);
    const auto object = MakeEngineObject<IUnknown>(*tool->clsid, IID_IUnknown);
    const ComPtr<IDesignElement> element = QueryElement<IDesignElement>(object.Get(), IID_IDesignElement);
    if (!element) {
        qCWarning(lcDesign) << "The engine's element of tool" << mode << "is no design element";
        return {};
    }
    // Defaults are set before the editor opens, so the user sees them there and can change them.
    switch (mode) {
    case kCreateText: {
        const auto text = QueryElement<IDesignTextLayout>(element.Get(), IID_IDesignTextLayout);
        if (!text)
            return {};
        CheckCall(text->SetCharFormat(0, -1, DefaultCharFormat()));
        CheckCall(text->SetScaleFactor(kNewTextScale));
        break;
    }
    case kCreateCurvedText: {
        const auto content = QueryElement<IFormattedText>(element.Get(), IID_IFormattedText);
        if (!content)
            return {};
        CheckCall(content->SetCharFormat(0, -1, DefaultCharFormat()));
        break;
    }
    case kCreateHole:
    case kCreateLabeledImage:
        SetHolderFit(element.Get());
        break;
    default:
        break;
    }
    // The page area has no editor, and RunElementEditor would answer false for it, which here
    // means cancelled; it is therefore let through without asking.
    if (mode != kCreatePageArea && !RunElementEditor(mode, element.Get()))
        return {};
    // Written after the dialog was accepted, so the empty value has the last word over anything
    // the dialog left in this property.
    if (mode == kCreateHole)
        WriteProperty(element.Get(), QStringLiteral("image"), oleauto::Variant());
    return element;
}

// The dialogs work on the element they are given. While inserting, that element is not on a page
// yet, so dropping it is enough to cancel.
bool CDesignImageView::RunElementEditor(int mode, IUnknown* element)
{
    switch (mode) {
    case kCreateText:
    case kCreateCurvedText: {
        CDesignEditTextDlg dialog(this);
        // Both text kinds share one dialog; the setter tells it which kind it is editing.
        if (mode == kCreateText)
            dialog.SetText(element, 0);
        else
            dialog.SetCurvedText(element, 0);
        return Accepted(dialog);
    }
    case kCreateBarcode:
        return RunKindEditor(this, element, IID_IBarcodeElement, &CDesignEditBarcodeDlg::SetBarcodeElement);
    case kCreateQrCode:
        return RunKindEditor(this, element, IID_IQrCodeElement, &CDesignEditBarcodeDlg::SetQrElement);
    case kCreateHole: {
        const auto hole = QueryElement<IDesignElement>(element, IID_IDesignElement);
        if (!hole)
            return false;
        CDesignEditHolderDlg dialog(this);
        dialog.SetElement(hole.Get(), HoleFillRestriction(GetDesign()));
        return Accepted(dialog);
    }
    case kCreateLabeledImage:
        return RunKindEditor(this, element, IID_ILabeledHolder, &CDesignEditAttributeDlg::SetElement);
    case kCreateNames: {
        CDesignEditGroupNamesDlg dialog(this);
        // This dialog runs itself and answers with an HRESULT. Only S_OK counts as accepted; a
        // success code such as S_FALSE does not.
        return dialog.EditElement(element) == S_OK;
    }
    case kCreateVerticalNames: {
        CDesignEditGroupNamesVerticalDlg dialog(this);
        return dialog.EditElement(element) == S_OK;
    }
    case kCreateFill:
        return RunKindEditor(this, element, IID_IFillElement, &CDesignEditFillDlg::SetElement);
    default:
        return false;
    }
}

ComPtr<IDesignElement> CDesignImageView::ChooseGraphicFile()
{
    CFileOpenDialog chooser(QString(), GetImageFolder(ImageFolderKind::DesignGraphics), this,
                            CFileGraphicOpenDlg::Filter());
    if (chooser.DoModal() != QDialog::Accepted)
        return {};
    const QString path = chooser.GetPathName();
    // The folder is remembered as soon as a file is picked, even if that file turns out to be
    // unusable or the mask dialog is cancelled.
    SetImageFolder(ImageFolderKind::DesignGraphics, QFileInfo(path).absolutePath());
    // Points into path's own buffer, so path must stay alive and unchanged until both loads are
    // done.
    const auto* enginePath = reinterpret_cast<const char16_t*>(path.utf16());

    const auto drawing = MakeEngineObject<IVectorDrawing>(CLSID_VectorDrawing, IID_IVectorDrawing);
    // The file's content decides, not its extension: it is tried as a drawing first, and as a
    // picture only when the drawing loader refuses it.
    const HRESULT drawn = drawing->LoadFromFile(enginePath);
    if (drawn == S_OK) {
        const auto graphic = MakeEngineObject<IMetafileGraphic>(CLSID_MetafileElement, IID_IMetafileGraphic);
        CheckCall(graphic->SetMetafile(drawing.Get()));
        return QueryElement<IDesignElement>(graphic.Get(), IID_IDesignElement);
    }
    if (!NotOfThisKind(drawn))
        CheckCall(drawn);

    const auto bitmap = MakeEngineObject<qyvImage::IImage>(qyvImage::CLSID_Image, qyvImage::IID_IImage);
    const HRESULT loaded = bitmap->LoadFromFile(enginePath, qyvImage::kBitsColour);
    if (loaded != S_OK) {
        if (!NotOfThisKind(loaded))
            CheckCall(loaded);
        qCInfo(lcDesign) << "The chosen file is neither a drawing nor a picture:" << path;
        return {};
    }
    // The dialog gets the same image object that goes into the element below, and it runs first,
    // so a cancel ends before any element is made.
    CBitmapMaskDlg mask(bitmap.Get(), this);
    if (mask.DoModal() != CBitmapMaskDlg::IDOK)
        return {};
    const auto graphic = MakeEngineObject<IBitmapGraphic>(CLSID_BitmapElement, IID_IBitmapGraphic);
    CheckCall(graphic->SetBitmap(bitmap.Get()));
    return QueryElement<IDesignElement>(graphic.Get(), IID_IDesignElement);
}

void CDesignImageView::AddToPage(IDesignElement* element, const qyvImage::TQyvFrame& frame, bool unitMapping)
{
    // Raises E_POINTER when no page is shown, before anything is added.
    const ComPtr<IDesignPage> page = EditedPage();
    CheckCall(page->AddChild(element, nullptr, frame));
    if (unitMapping) {
        // The new child has no name and its index is not known here, so the element itself serves
        // as the key. That works only once AddChild has made it a child.
        const oleauto::Variant key = oleauto::Variant::FromUnknown(element);
        CheckCall(page->SetChildMapping(key.get(), MakeMappingRecord(0, qyvImage::TQyvFrame{})));
    }
}
