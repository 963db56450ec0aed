/*
 * Edits one element, either a linear barcode or a QR code, through a single set of controls. The
 * setter called before the dialog opens decides which interface pointer is filled, and loading and
 * saving test those pointers to choose their calls. OnInitDialog gathers the element's values in
 * locals and then fills the controls once for both kinds. On OK, accept runs Save, which reads the
 * controls back and writes them setting by setting, so the element is untouched until then.
 */
#include "design/editors/designeditbarcodedlg.h"

#include "design/editors/elementcalls.h"

#include "foundation/text/ddxtextint.h"
#include "oleauto/takebstr.h"
#include "shell/controls/colourpicker.h"
#include "shell/controls/dialogbuttons.h"
#include "shell/controls/dialogitem.h"
#include "shell/controls/dialogitembuilding.h"
#include "shell/controls/dialogopeningsize.h"
#include "shell/controls/menulist.h"
#include "shell/controls/numberedit.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

// The controls are created without a parent. They become children of this dialog when the form
// joins the column layout installed on it.
CDesignEditBarcodeDlg::CDesignEditBarcodeDlg(QWidget* parent)
    : CDesignElementDlg(parent)
{
    setWindowTitle(tr("Barcode"));
    m_type = WithDialogItemId(new CMenuList, kBarcodeTypeListId);
    m_text = WithDialogItemId(new QLineEdit, kBarcodeTextEditId);
    m_charactersPerInch = NewNumberEdit(nullptr, kCharactersPerInchEditId);
    m_colour = WithDialogItemId(new CColourPicker, kBarColourId);

    auto* form = new QFormLayout;
    form->addRow(tr("&Barcode type:"), m_type);
    form->addRow(tr("&Text to encode:"), m_text);
    form->addRow(tr("&Characters/inch:"), m_charactersPerInch);
    form->addRow(tr("Bar c&olor:"), m_colour);
    auto* alignmentRow = new QHBoxLayout;
    auto* group = new QButtonGroup(this);
    // The position in these two arrays is the alignment number that is loaded and saved: 0 left, 1
    // centre, 2 right. Reordering them would change what a stored number means.
    const QString texts[3] = {tr("&left"), tr("c&enter"), tr("&right")};
    const int ids[3] = {kAlignLeftRadioId, kAlignCentreRadioId, kAlignRightRadioId};
    for (int i = 0; i < 3; ++i) {
        m_alignment[i] = new QRadioButton(texts[i]);
        SetDialogItemId(m_alignment[i], ids[i]);
        group->addButton(m_alignment[i]);
        alignmentRow->addWidget(m_alignment[i]);
    }
    alignmentRow->addStretch();
    form->addRow(tr("Alignment:"), alignmentRow);

    auto* column = new QVBoxLayout(this);
    column->addLayout(form);
    column->addStretch();
    AddOkCancelRow(*this, *column);
    OpenAtTemplateSize(*this, QSize(202, 119));
}

// Must run before the dialog opens. Whether m_alignmentHolder gets a pointer here later decides if
// the radio buttons are enabled and if an alignment is written.
void CDesignEditBarcodeDlg::SetBarcodeElement(IBarcodeElement* element)
{
    m_barcode = element;
    m_alignmentHolder = QueryElement<IElementAlignment>(element, IID_IElementAlignment);
}

void CDesignEditBarcodeDlg::SetQrElement(IQrCodeElement* element)
{
    m_qrCode = element;
}

bool CDesignEditBarcodeDlg::OnInitDialog()
{
    if (!m_barcode && !m_qrCode)
        return false;
    // These stand for whatever is not read below: a QR code leaves charactersPerInch at 0, and an
    // alignment of -1 matches no radio button.
    int symbology = -1;
    QString text;
    int charactersPerInch = 0;
    std::uint32_t colour = 0;
    int alignment = -1;
    // Emptied first, so that a second opening does not list the types twice.
    m_type->RemoveAll();
    if (m_barcode) {
        LoadUnderStandardHandler("The barcode dialog", [&] {
            const std::pair<std::int32_t, QString> items[] = {{kCode39, tr("Code 39")},
                                                              {kExtendedCode39, tr("Extended Code 39")},
                                                              {kCode128, tr("Code 128")},
                                                              {kInterleaved2Of5, tr("Interleaved 2 of 5")},
                                                              {kCodabar, tr("Codabar")}};
            for (const auto& [value, itemText] : items)
                m_type->AddItem(value, itemText);
            std::int32_t stored = 0;
            CheckCall(m_barcode->GetSymbology(&stored));
            symbology = stored;
            // By COM convention the caller owns a string handed out by a getter, so it goes
            // straight to TakeBstr instead of being kept as a raw pointer.
            BSTR storedText = nullptr;
            CheckCall(m_barcode->GetText(&storedText));
            text = oleauto::TakeBstr(storedText);
            // The getter writes 16 bits and needs a variable of that width; the value is widened
            // to int for the edit field afterwards.
            std::int16_t characters = 0;
            CheckCall(m_barcode->GetCharactersPerInch(&characters));
            charactersPerInch = characters;
            CheckCall(m_barcode->GetColour(&colour));
            if (m_alignmentHolder) {
                std::int32_t storedAlignment = 0;
                CheckCall(m_alignmentHolder->GetAlignment(&storedAlignment));
                alignment = storedAlignment;
            }
        });
    }
    if (m_qrCode) {
        LoadUnderStandardHandler("The barcode dialog", [&] {
            m_type->AddItem(kQrCode, tr("QR code"));
            std::int32_t stored = 0;
            CheckCall(m_qrCode->GetSymbology(&stored));
            symbology = stored;
            BSTR storedText = nullptr;
            CheckCall(m_qrCode->GetText(&storedText));
            text = oleauto::TakeBstr(storedText);
            CheckCall(m_qrCode->GetColour(&colour));
        });
        m_charactersPerInch->setEnabled(false);
    }
    // Nothing is written for an element that keeps no alignment (a QR code never does).
    if (!m_alignmentHolder) {
        for (QRadioButton* radio : m_alignment)
            radio->setEnabled(false);
    }
    // From here on the locals fill the controls, whichever of the two blocks above supplied them.
    m_type->SetValue(symbology);
    m_text->setText(text);
    DDX_TextInt(false, m_charactersPerInch, charactersPerInch, 0, false);
    m_colour->SetColour(colour);
    // A stored 1 checks the centre button; a number outside 0 to 2 matches none of them.
    for (int i = 0; i < 3; ++i)
        m_alignment[i]->setChecked(i == alignment);
    m_text->setFocus();
    return true;
}

// The inverse of the loading loop: the index of the checked button is the number to store, and -1
// says that none is checked.
int CDesignEditBarcodeDlg::CheckedAlignment() const
{
    for (int i = 0; i < 3; ++i) {
        if (m_alignment[i]->isChecked())
            return i;
    }
    return -1;
}

void CDesignEditBarcodeDlg::accept()
{
    // Without an element there is nothing to write, so OK ends the dialog as a cancel.
    if (!m_barcode && !m_qrCode)
        return QDialog::reject();
    if (SaveUnderStandardHandler("The barcode dialog", [this] { Save(); }))
        QDialog::accept();
}

void CDesignEditBarcodeDlg::Save()
{
    int symbology = 0;
    DDX_MenuList(true, *m_type, symbology);
    const QString text = m_text->text();
    // The pointer refers to the buffer of the local text, which therefore has to outlive both
    // PutText calls below.
    const auto* text16 = reinterpret_cast<const char16_t*>(text.utf16());
    const std::uint32_t colour = ChosenColour(m_colour->GetColour());
    if (m_barcode) {
        int charactersPerInch = 0;
        DDX_TextInt(true, m_charactersPerInch, charactersPerInch, 0, false);
        CheckCall(m_barcode->PutSymbology(symbology));
        CheckCall(m_barcode->PutText(text16));
        // Clamped before narrowing: a typed 40000 is stored as 32767, where a bare cast would wrap
        // it to -25536.
        CheckCall(m_barcode->PutCharactersPerInch(std::int16_t(std::clamp<int>(
            charactersPerInch, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()))));
        CheckCall(m_barcode->PutColour(colour));
        // With no button checked the element keeps the alignment it has.
        const int alignment = CheckedAlignment();
        if (m_alignmentHolder && alignment >= 0)
            CheckCall(m_alignmentHolder->PutAlignment(alignment));
    }
    if (m_qrCode) {
        CheckCall(m_qrCode->PutSymbology(symbology));
        CheckCall(m_qrCode->PutText(text16));
        CheckCall(m_qrCode->PutColour(colour));
    }
}
