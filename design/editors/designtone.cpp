/*
 * Moves a tone between the process object attached to an image holder, the plain DesignTone record
 * and the dialog controls that show it. Reading finds out which of the three process interfaces
 * the object answers and turns its factors into whole steps through CColorCorrection; writing
 * converts the steps back and hands the holder a newly made process, or null for none. The
 * controls exchange records through Load and Save and never touch the holder, so the owning dialog
 * has to join the two halves. It also has to call SetInitialised before typing in the hue edit
 * moves the swatch.
 */
#include "design/editors/designtone.h"

#include "design/editors/elementcalls.h"

#include "designengine/engineobject.h"
#include "designengine/toneprocesses.h"
#include "foundation/graphics/colorcorrection.h"
#include "foundation/text/ddxtextint.h"
#include "shell/controls/dialogitem.h"
#include "shell/controls/dialogitembuilding.h"
#include "shell/controls/sepiahueswatchctl.h"
#include "shell/controls/updownedit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>

#include <algorithm>

namespace {

// The remainder keeps the sign of the dividend in C++, hence the second addition: -30 stays -30
// after the first remainder and becomes 330, while 725 becomes 5.
int HueOf(int degrees)
{
    return ((degrees % 360) + 360) % 360;
}

// The reverse of the conversion in WriteDesignTone: factors go in, steps come out. Only the three
// steps are overwritten; the kind flags and the hue stay as the caller set them.
void TakeSteps(DesignTone& tone, double gamma, double contrast, double saturation)
{
    CColorCorrection correction;
    correction.SetValues(gamma, contrast, saturation);
    tone.intensity = correction.Intensity;
    tone.contrast = correction.Contrast;
    tone.saturation = correction.Saturation;
}

// The process's own tone interface; a process without it is a broken engine object.
template <class Interface>
ComPtr<Interface> ToneOf(IUnknown* process, REFIID iid)
{
    ComPtr<Interface> tone = QueryElement<Interface>(process, iid);
    if (!tone)
        throw ComError(E_POINTER);
    return tone;
}

} // namespace

void ReadDesignTone(IProcessHolder* holder, DesignTone& tone)
{
    ComPtr<IDesignElement> process;
    CheckCall(holder->GetProcess(process.ReleaseAndGetAddressOf()));
    if (!process)
        return;
    // Black and white and sepia have no saturation call below, so for them this 0 is what reaches
    // TakeSteps.
    float gamma = 1.0f;
    float contrast = 1.0f;
    float saturation = 0.0f;
    // The kind flags are only ever set here, never cleared, so a flag that is already true in the
    // record passed in stays true.
    if (QueryElement<IBlackWhiteProcess>(process.Get(), IID_IBlackWhiteProcess)) {
        tone.blackWhite = true;
        const auto bw = ToneOf<IBlackWhiteTone>(process.Get(), IID_IBlackWhiteTone);
        CheckCall(bw->GetDensityGamma(&gamma));
        CheckCall(bw->GetContrastFactor(&contrast));
    } else if (const auto sepia = QueryElement<ISepiaProcess>(process.Get(), IID_ISepiaProcess)) {
        tone.sepia = true;
        std::uint16_t hue = 0;
        CheckCall(sepia->GetHue(&hue));
        // The engine's hue is an unsigned 16-bit number and may exceed a full circle; 400 is taken
        // as 40.
        tone.hue = HueOf(hue);
        const auto sepiaTone = ToneOf<ISepiaTone>(process.Get(), IID_ISepiaTone);
        CheckCall(sepiaTone->GetDensityGamma(&gamma));
        CheckCall(sepiaTone->GetContrastFactor(&contrast));
    } else if (const auto cross = QueryElement<ICrossProcess>(process.Get(), IID_ICrossProcess)) {
        tone.cross = true;
        CheckCall(cross->GetSaturationFactor(&saturation));
        CheckCall(cross->GetContrastFactor(&contrast));
        CheckCall(cross->GetDensityGamma(&gamma));
    } else {
        // A process of some other kind leaves before TakeSteps, so the caller's steps survive just
        // as they do without a process.
        return;
    }
    TakeSteps(tone, gamma, contrast, saturation);
}

void WriteDesignTone(IProcessHolder* holder, const DesignTone& tone)
{
    CColorCorrection correction;
    // Save hands on whatever number was typed, so the limits are enforced here, before the steps
    // become factors.
    correction.Set(0, 0, 0, std::clamp(tone.intensity, -CColorCorrection::kBalanceLimit, CColorCorrection::kBalanceLimit),
                   std::clamp(tone.contrast, -CColorCorrection::kContrastLimit, CColorCorrection::kContrastLimit),
                   std::clamp(tone.saturation, CColorCorrection::kSaturationLow, CColorCorrection::kSaturationHigh));
    // The three balances were set to 0 above; their factors are fetched only because GetValues
    // returns all six together, and are not used.
    double red = 0, green = 0, blue = 0, gamma = 1, contrast = 1, saturation = 0;
    correction.GetValues(&red, &green, &blue, &gamma, &contrast, &saturation);

    // Stays null when no kind is set, and that null is what detaches the process at the end.
    ComPtr<IDesignElement> process;
    // Tested in the same order as in ReadDesignTone: a record with both black and white and sepia
    // set is written as black and white.
    if (tone.blackWhite) {
        const auto bw = MakeEngineObject<IBlackWhiteTone>(CLSID_BlackWhiteProcess, IID_IBlackWhiteTone);
        CheckCall(bw->PutDensityGamma(float(gamma)));
        CheckCall(bw->PutContrastFactor(float(contrast)));
        // ToneOf raises when the interface is not answered. A plain query could give null here,
        // and the holder would then lose its process without an error.
        process = ToneOf<IDesignElement>(bw.Get(), IID_IDesignElement);
    } else if (tone.sepia) {
        const auto sepia = MakeEngineObject<ISepiaProcess>(CLSID_SepiaProcess, IID_ISepiaProcess);
        // Brought into 0 to 359 before the cast, since a negative hue would wrap in 16 unsigned
        // bits: -30 would become 65506 instead of 330.
        CheckCall(sepia->PutHue(std::uint16_t(HueOf(tone.hue))));
        const auto sepiaTone = ToneOf<ISepiaTone>(sepia.Get(), IID_ISepiaTone);
        CheckCall(sepiaTone->PutDensityGamma(float(gamma)));
        CheckCall(sepiaTone->PutContrastFactor(float(contrast)));
        process = ToneOf<IDesignElement>(sepia.Get(), IID_IDesignElement);
    } else if (tone.cross) {
        const auto cross = MakeEngineObject<ICrossProcess>(CLSID_CrossProcess, IID_ICrossProcess);
        CheckCall(cross->PutSaturationFactor(float(saturation)));
        CheckCall(cross->PutContrastFactor(float(contrast)));
        CheckCall(cross->PutDensityGamma(float(gamma)));
        process = ToneOf<IDesignElement>(cross.Get(), IID_IDesignElement);
    }
    // The holder is touched only after the new process is fully configured, so a failure in any
    // call above leaves it with the process it had.
    CheckCall(holder->PutProcess(process.Get()));
}

CDesignToneControls::CDesignToneControls(QWidget* parent)
    : QWidget(parent)
    , m_grid(new QGridLayout(this))
{
    m_grid->setContentsMargins(0, 0, 0, 0);
    // The order here (black and white, cross, sepia) fixes the indices of m_boxes that Load and
    // Save use; it differs from the order of the flags in DesignTone.
    const QString boxTexts[3] = {tr("as &black && white"), tr("as E&6 cross processing"), tr("as &sepia/colorized")};
    const int boxIds[3] = {kBlackWhiteBoxId, kCrossBoxId, kSepiaBoxId};
    for (int i = 0; i < 3; ++i) {
        m_boxes[i] = new QCheckBox(boxTexts[i]);
        SetDialogItemId(m_boxes[i], boxIds[i]);
        m_grid->addWidget(m_boxes[i], i, 0, 1, 3);
        // The clicked signal comes from the user and not from setChecked, so loading a tone or
        // clearing the other boxes does not run OnProcessBox again.
        connect(m_boxes[i], &QCheckBox::clicked, this, [this, i] { OnProcessBox(m_boxes[i]); });
    }
    m_hue = AddNumber(3, tr("&Hue"), kHueLabelId, kHueEditId, 0, 359);
    m_hue->SetWrap(true);
    m_swatch = WithDialogItemId(new CSepiaHueSwatchCtl, kHueSwatchId);
    m_swatch->setMinimumSize(120, 18);
    m_grid->addWidget(m_swatch, 3, 2);
    m_intensity = AddNumber(4, tr("In&tensity"), kIntensityLabelId, kIntensityEditId, -CColorCorrection::kBalanceLimit,
                            CColorCorrection::kBalanceLimit);
    m_contrast = AddNumber(5, tr("&Contrast"), kContrastLabelId, kContrastEditId, -CColorCorrection::kContrastLimit,
                           CColorCorrection::kContrastLimit);
    m_saturation = AddNumber(6, tr("Sat&uration"), kSaturationLabelId, kSaturationEditId,
                             CColorCorrection::kSaturationLow, CColorCorrection::kSaturationHigh);
    m_grid->setColumnStretch(2, 1);
    connect(m_hue, &QLineEdit::textChanged, this, &CDesignToneControls::OnHueEdited);
    connect(m_swatch, &CSepiaHueSwatchCtl::command, this, &CDesignToneControls::OnSwatchCommand);
}

CUpDownEdit* CDesignToneControls::AddNumber(int row, const QString& label, int labelId, int editId, int minimum,
                                            int maximum)
{
    // Caption and edit are made without a parent; adding them to the grid makes them children of
    // this widget, which then owns them.
    auto* caption = new QLabel(label);
    SetDialogItemId(caption, labelId);
    auto* edit = new CUpDownEdit;
    SetDialogItemId(edit, editId);
    edit->SetRange(minimum, maximum, 1);
    // Measured from sample text, so the edit's width follows the font.
    edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("+0000")) + 12);
    caption->setBuddy(edit);
    m_grid->addWidget(caption, row, 0);
    m_grid->addWidget(edit, row, 1);
    return edit;
}

// Precondition: id names one of the three process boxes, because the cast gives null for any other
// control.
QCheckBox& CDesignToneControls::Box(int id) const
{
    return *qobject_cast<QCheckBox*>(FindDialogItem(this, id));
}

CUpDownEdit& CDesignToneControls::Edit(int id) const
{
    return *qobject_cast<CUpDownEdit*>(FindDialogItem(this, id));
}

// Filling the boxes this way neither enforces that only one is set nor emits processChanged, so
// the owner has to pass a consistent record and call UpdateControls itself.
void CDesignToneControls::Load(const DesignTone& tone)
{
    m_boxes[0]->setChecked(tone.blackWhite);
    m_boxes[1]->setChecked(tone.cross);
    m_boxes[2]->setChecked(tone.sepia);
    m_hue->ShowValue(HueOf(tone.hue));
    m_intensity->ShowValue(tone.intensity);
    m_contrast->ShowValue(tone.contrast);
    m_saturation->ShowValue(tone.saturation);
    // Set directly, because OnHueEdited does nothing before SetInitialised.
    m_swatch->SetHue(HueOf(tone.hue));
    m_swatch->update();
}

DesignTone CDesignToneControls::Save() const
{
    DesignTone tone;
    tone.blackWhite = m_boxes[0]->isChecked();
    tone.cross = m_boxes[1]->isChecked();
    tone.sepia = m_boxes[2]->isChecked();
    tone.hue = HueOf(TextIntFromText(m_hue->text(), 0));
    // The numbers are read from the text without regard to the edit's range; only the hue is
    // normalised.
    tone.intensity = TextIntFromText(m_intensity->text(), 0);
    tone.contrast = TextIntFromText(m_contrast->text(), 0);
    tone.saturation = TextIntFromText(m_saturation->text(), 0);
    return tone;
}

void CDesignToneControls::UpdateControls(bool processesEnabled, bool stepsNeedProcess)
{
    // The rules are worked out from the boxes as they stand now, so this has to run again after
    // each change to them.
    const DesignTone tone = Save();
    for (QCheckBox* box : m_boxes)
        box->setEnabled(processesEnabled);
    const bool anyProcess = tone.blackWhite || tone.sepia || tone.cross;
    // With stepsNeedProcess false and no box set, intensity and contrast can still be edited,
    // while hue and saturation stay disabled.
    const bool steps = processesEnabled && (!stepsNeedProcess || anyProcess);
    const bool hue = processesEnabled && tone.sepia;
    const bool saturation = processesEnabled && tone.cross;
    for (int id : {kHueLabelId, kHueEditId, kHueSwatchId})
        FindDialogItem(this, id)->setEnabled(hue);
    for (int id : {kIntensityLabelId, kIntensityEditId, kContrastLabelId, kContrastEditId})
        FindDialogItem(this, id)->setEnabled(steps);
    for (int id : {kSaturationLabelId, kSaturationEditId})
        FindDialogItem(this, id)->setEnabled(saturation);
}

void CDesignToneControls::SetInitialised()
{
    m_initialised = true;
}

void CDesignToneControls::OnProcessBox(QCheckBox* clicked)
{
    // Clearing a box leaves the others alone, so all three may be off, which stands for no
    // process.
    if (clicked->isChecked()) {
        for (QCheckBox* box : m_boxes) {
            if (box != clicked)
                box->setChecked(false);
        }
    }
    emit processChanged();
}

void CDesignToneControls::OnHueEdited()
{
    // Until then the text changes made while the dialog is being filled do not reach the swatch.
    if (!m_initialised)
        return;
    m_swatch->SetHue(HueOf(TextIntFromText(m_hue->text(), 0)));
    m_swatch->update();
}

void CDesignToneControls::OnSwatchCommand(int controlId, int code)
{
    // This direction does not wait for SetInitialised. Once that has been called, the changed text
    // also runs OnHueEdited, which gives the swatch back the hue it already has.
    if (controlId == kHueSwatchId && code == CSepiaHueSwatchCtl::kEnChange)
        m_hue->ShowValue(m_swatch->GetHue());
}
