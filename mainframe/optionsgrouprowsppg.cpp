/*
 * Edits the group row names in a text list editor, filled from the sheet's options copy and
 * written back there as a whole list on OK.
 */
#include "mainframe/optionsgrouprowsppg.h"

#include "mainframe/optionsdlg.h"

#include "shell/textlisteditor.h"

#include <QVBoxLayout>

COptionsGroupRowsPpg::COptionsGroupRowsPpg(COptionsDlg& sheet)
    : COptionsPage(sheet, tr("Group Rows"))
    , m_editor(new CTextListEditor({IDC_ROWS, IDC_UP, IDC_DOWN, IDC_NEW, IDC_REMOVE, 0}))
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_editor);
}

void COptionsGroupRowsPpg::OnInitDialog()
{
    m_editor->SetTexts(Sheet().Options.GroupRows);
}

bool COptionsGroupRowsPpg::OnOK()
{
    Sheet().Options.GroupRows = m_editor->Texts();
    return true;
}
