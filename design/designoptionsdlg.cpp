/*
 * Puts the grid page in a tab above an OK and Cancel row; DoModal runs the sheet, and accept has
 * the page check and store its values before it closes.
 */
#include "design/designoptionsdlg.h"

#include "design/designoptionsgridppg.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"
#include "shell/controls/dialogbuttons.h"
#include "shell/modalrunner.h"

#include <QDialog>
#include <QTabWidget>
#include <QVBoxLayout>

CDesignOptionsDlg::CDesignOptionsDlg(QWidget* parent)
    : QDialog(parent)
    , m_gridPage(new CDesignOptionsGridPpg)
{
    setWindowTitle(LoadStringResource(IDS_OPTIONS));
    auto* column = new QVBoxLayout(this);
    auto* tabs = new QTabWidget(this);
    tabs->addTab(m_gridPage, m_gridPage->windowTitle());
    column->addWidget(tabs);
    AddOkCancelRow(*this, *column);
}

bool CDesignOptionsDlg::DoModal()
{
    return RunModal(*this) == QDialog::Accepted;
}

void CDesignOptionsDlg::accept()
{
    // Returning without the base class's accept keeps the sheet open, with nothing stored.
    if (!m_gridPage->Validate())
        return;
    m_gridPage->OnOK();
    QDialog::accept();
}
