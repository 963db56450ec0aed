/*
 * Edits a design template's texts and its component flag in a modal dialog. One table ties each
 * edit's id, label and note to the template member it shows; the constructor walks it to fill the
 * edits, and accept walks it again to store them. The template is held by reference and written in
 * accept, so Cancel leaves it unchanged, and it must outlive the dialog.
 */
#include "design/designpropertiesdlg.h"

#include "document/templates/designtemplate.h"
#include "shell/controls/dialogbuttons.h"
#include "shell/controls/dialogitem.h"
#include "shell/modalrunner.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// The template's texts in the order of its fields.
struct TextField {
    int id;
    const char* label;
    const char* note;
    QString CDesignTemplate::*member;
};

// The position of a row is also the index of its edit in m_edits, so the constructor and accept
// must both walk the whole table in this order.
const TextField kFields[] = {
    {CDesignPropertiesDlg::IDC_DESCRIPTION, "&Description:", nullptr, &CDesignTemplate::m_description},
    {CDesignPropertiesDlg::IDC_KEY, "&Key:", "(optional)", &CDesignTemplate::m_key},
    {CDesignPropertiesDlg::IDC_PRICE_CODE, "&Price code", nullptr, &CDesignTemplate::m_priceCode},
    {CDesignPropertiesDlg::IDC_SIZE_CODE, "&Size code", nullptr, &CDesignTemplate::m_sizeCode},
    {CDesignPropertiesDlg::IDC_ITEM_TAGS, "Item &tag(s)", "(separate multiple with a semicolon ;)", &CDesignTemplate::m_itemTags},
    {CDesignPropertiesDlg::IDC_DEFAULT_ITEM, "Default &item", nullptr, &CDesignTemplate::m_defaultItem},
};

} // namespace

CDesignPropertiesDlg::CDesignPropertiesDlg(CDesignTemplate& design, QWidget* parent)
    : QDialog(parent)
    , m_design(design)
{
    setObjectName(QStringLiteral("IDD_%1").arg(IDD));
    setWindowTitle(QStringLiteral("Design Properties"));
    auto* column = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    int index = 0;
    for (const TextField& field : kFields) {
        auto* edit = new QLineEdit(m_design.*field.member, this);
        SetDialogItemId(edit, field.id);
        m_edits[index++] = edit;
        auto* label = new QLabel(QString::fromLatin1(field.label), this);
        // The buddy makes the letter after & in the label a keyboard shortcut to the edit.
        label->setBuddy(edit);
        if (field.note) {
            auto* row = new QVBoxLayout;
            row->addWidget(edit);
            row->addWidget(new QLabel(QString::fromLatin1(field.note), this));
            form->addRow(label, row);
        } else {
            form->addRow(label, edit);
        }
    }
    column->addLayout(form);
    m_component = new QCheckBox(QStringLiteral("Is a &component (not normally displayed)"), this);
    SetDialogItemId(m_component, IDC_COMPONENT);
    m_component->setChecked(m_design.m_component);
    column->addWidget(m_component);
    AddOkCancelRow(*this, *column);
}

int CDesignPropertiesDlg::DoModal()
{
    return RunModal(*this);
}

void CDesignPropertiesDlg::accept()
{
    bool changed = false;
    int index = 0;
    for (const TextField& field : kFields) {
        const QString text = m_edits[index++]->text();
        // Compared first, so that OK without an edit does not mark the template as modified; one
        // changed text is enough to mark it.
        if (m_design.*field.member != text) {
            m_design.*field.member = text;
            changed = true;
        }
    }
    if (m_design.m_component != m_component->isChecked()) {
        m_design.m_component = m_component->isChecked();
        changed = true;
    }
    if (changed)
        m_design.SetModified(true);
    QDialog::accept();
}
