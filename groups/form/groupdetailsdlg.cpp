/*
 * Seeds two line edits with the texts given and copies them back into the members only when
 * accept() runs, so after Cancel the getters still return the constructor's texts. Neither text is
 * trimmed or checked here.
 */
#include "groups/form/groupdetailsdlg.h"

#include "shell/controls/dialogbuttons.h"
#include "shell/controls/dialogitembuilding.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

CGroupDetailsDlg::CGroupDetailsDlg(const QString& description, const QString& subType, QWidget* parent)
    : QDialog(parent)
    , m_description(description)
    , m_subType(subType)
{
    setWindowTitle(QStringLiteral("Group details"));
    m_descriptionEdit = WithDialogItemId(new QLineEdit(description, this), kDescriptionEdit);
    m_subTypeEdit = WithDialogItemId(new QLineEdit(subType, this), kSubTypeEdit);
    auto* grid = new QGridLayout;
    grid->addWidget(BuddyLabel(this, QStringLiteral("Description:"), m_descriptionEdit), 0, 0);
    grid->addWidget(m_descriptionEdit, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("(leave blank to use folder name)"), this), 1, 1);
    grid->addWidget(BuddyLabel(this, QStringLiteral("Subtype:"), m_subTypeEdit), 2, 0);
    grid->addWidget(m_subTypeEdit, 2, 1);
    auto* column = new QVBoxLayout(this);
    column->addLayout(grid);
    AddOkCancelRow(*this, *column);
}

// Copies before QDialog::accept(), which ends the modal loop and emits accepted(), so whoever
// reacts to that already finds the new texts in the getters.
void CGroupDetailsDlg::accept()
{
    m_description = m_descriptionEdit->text();
    m_subType = m_subTypeEdit->text();
    QDialog::accept();
}
