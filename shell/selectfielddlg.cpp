/*
 * Shows the caller's fields in a list and lets OK through only for a text field. Each list item
 * carries a number that leads back to its field, and ChosenField does this lookup for both the
 * display and the final check. A new choice arrives through OnFieldNotify and refreshes the type
 * label and the OK button in UpdateChoice.
 */
#include "shell/selectfielddlg.h"

#include "shell/controls/dialogbuttons.h"
#include "shell/controls/dialogitem.h"
#include "shell/controls/dialogopeningsize.h"
#include "shell/controls/menulist.h"
#include "shell/fieldchoicegroup.h"
#include "shell/fieldtypetext.h"
#include "shell/modalrunner.h"

#include "resources/stringids.h"
#include "resources/stringtable.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr std::uint32_t kTextType = 0;

} // namespace

CSelectFieldDlg::CSelectFieldDlg(std::vector<SelectFieldChoice> fields, const QString& caption,
                                 const QString& groupText, const QString& fieldName, QWidget* parent)
    : QDialog(parent)
    , m_fields(std::move(fields))
    , m_fieldName(fieldName)
{
    setWindowTitle(caption.isEmpty() ? QStringLiteral("Select field") : caption);
    OpenAtLayoutSize(*this);
    auto* column = new QVBoxLayout(this);
    const FieldChoiceGroup field = MakeFieldChoiceGroup(
        groupText.isEmpty() ? QStringLiteral("Field to use") : groupText, IDC_FIELD, IDC_TYPE, this);
    m_group = field.group;
    SetDialogItemId(m_group, IDC_GROUP);
    m_fieldList = field.list;
    m_typeLabel = field.type;
    column->addWidget(m_group);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_okButton = AddOkCancelButtons(*this, *buttons);
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);
    column->addLayout(buttons);

    FillFieldList();
    connect(m_fieldList, &CMenuList::notify, this, &CSelectFieldDlg::OnFieldNotify);
    // The list was filled before its notifications were connected, so the label and OK are set
    // once by hand for the preselected item.
    UpdateChoice();
}

int CSelectFieldDlg::DoModal()
{
    return RunModal(*this);
}

void CSelectFieldDlg::FillFieldList()
{
    // Added as the current item, so it remains chosen when no field has the wanted name.
    m_fieldList->AddItem(oleauto::Variant(std::int32_t(0)), LoadStringResource(IDS_UNDEFINED), true);
    for (std::size_t index = 0; index < m_fields.size(); ++index) {
        // Item values are the index plus one, because 0 stands for the undefined entry.
        const QString& name = m_fields[index].name;
        // Every match is made current, so the last field of that name wins.
        m_fieldList->AddItem(oleauto::Variant(static_cast<std::int32_t>(index + 1)), name,
                             name.compare(m_fieldName, Qt::CaseInsensitive) == 0);
    }
}

void CSelectFieldDlg::OnFieldNotify(const NMHDR& header)
{
    if (header.code == CMenuList::NotifyChoice)
        UpdateChoice();
}

const SelectFieldChoice* CSelectFieldDlg::ChosenField() const
{
    const int value = m_fieldList->GetValueInt();
    // With three fields the values 1 to 3 are valid, and 3 yields m_fields[2]. The pointer stays
    // good because m_fields is not changed after construction.
    if (value <= 0 || static_cast<std::size_t>(value) > m_fields.size())
        return nullptr;
    return &m_fields[static_cast<std::size_t>(value - 1)];
}

void CSelectFieldDlg::UpdateChoice()
{
    const SelectFieldChoice* field = ChosenField();
    m_typeLabel->setText(field ? FieldTypeText(field->type) : QString());
    m_okButton->setEnabled(field && field->type == kTextType);
}

void CSelectFieldDlg::accept()
{
    const SelectFieldChoice* field = ChosenField();
    // Checked again because accept can be called without the OK button, whose disabled state would
    // not stop it.
    if (!field || field->type != kTextType)
        return;
    // Set only on this path, so a cancelled dialog still returns the name it was given.
    m_fieldName = field->name.toUpper();
    QDialog::accept();
}
