/*
 * Edits the label and tone of one labeled holder. SetElement has to come first; OnInitDialog then
 * fetches the holder's second interface, reads the values and fills the controls, and accept
 * writes them back through Save. The tone travels through m_toneValues in both directions.
 */
#include "design/editors/designeditattributedlg.h"

#include "design/editors/elementcalls.h"

#include "shell/controls/dialogbuttons.h"
#include "shell/controls/dialogitem.h"
#include "shell/controls/dialogitembuilding.h"
#include "shell/controls/dialogopeningsize.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CDesignEditAttributeDlg::CDesignEditAttributeDlg(QWidget* parent)
    : CDesignElementDlg(parent)
{
    setWindowTitle(tr("Labeled Holder"));
    auto* column = new QVBoxLayout(this);
    auto* labelRow = new QFormLayout;
    m_label = WithDialogItemId(new QLineEdit, kHolderLabelEditId);
    labelRow->addRow(tr("&Label:"), m_label);
    column->addLayout(labelRow);
    m_tone = new CDesignToneControls;
    column->addWidget(m_tone);
    m_ok = AddOkCancelRow(*this, *column);
    connect(m_tone, &CDesignToneControls::processChanged, this, &CDesignEditAttributeDlg::UpdateControls);
    connect(m_label, &QLineEdit::textChanged, this, [this] { m_ok->setEnabled(!m_label->text().isEmpty()); });
    OpenAtTemplateSize(*this, QSize(213, 126));
}

void CDesignEditAttributeDlg::SetElement(ILabeledHolder* element)
{
    m_element = element;
}

bool CDesignEditAttributeDlg::OnInitDialog()
{
    if (!m_element)
        return false;
    // Without this interface the tone can be neither read nor written, so the dialog does not
    // open. The pointer also tells accept whether initialisation got this far.
    if (FAILED(m_element->QueryInterface(IID_IProcessHolder, reinterpret_cast<void**>(m_holder.ReleaseAndGetAddressOf()))))
        return false;
    QString label;
    LoadUnderStandardHandler("The labeled holder dialog", [this, &label] {
        oleauto::Variant value;
        CheckCall(m_element->GetLabel(value.Receive()));
        // A label of another type is converted first, as bstrVal is valid only for VT_BSTR.
        if (value.vt() != VT_BSTR)
            CheckCall(value.ChangeType(VT_BSTR));
        label = oleauto::ToQString(value.get().bstrVal);
        ReadDesignTone(m_holder.Get(), m_toneValues);
    });
    m_label->setText(label);
    m_tone->Load(m_toneValues);
    m_tone->SetInitialised();
    // Set explicitly, because setting an empty text on an empty edit sends no textChanged.
    m_ok->setEnabled(!label.isEmpty());
    UpdateControls();
    return true;
}

void CDesignEditAttributeDlg::UpdateControls()
{
    m_tone->UpdateControls(true, false);
}

void CDesignEditAttributeDlg::accept()
{
    if (!m_holder)
        return QDialog::reject();
    // A holder without a label cannot be told apart from the others on the page.
    if (m_label->text().isEmpty())
        return;
    // Closes only when saving succeeded; otherwise the dialog stays open with its entries.
    if (SaveUnderStandardHandler("The labeled holder dialog", [this] { Save(); }))
        QDialog::accept();
}

void CDesignEditAttributeDlg::Save()
{
    const QString label = m_label->text();
    m_toneValues = m_tone->Save();
    CheckCall(m_element->PutLabel(oleauto::Variant(label).get()));
    // The label serves as the name too. The pointer refers to the local string's own buffer, which
    // must stay unchanged during the call.
    CheckCall(m_element->PutName(reinterpret_cast<const char16_t*>(label.utf16())));
    WriteDesignTone(m_holder.Get(), m_toneValues);
}
