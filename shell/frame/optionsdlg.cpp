/*
 * Builds a tabbed options sheet with all pages or a single one, working on a copy of the options
 * that the caller can take over after OK. Pages are created up front but initialised only when
 * first shown, through OnPageChanged and Activate. On OK only the pages that were shown are asked
 * to confirm, and one refusal keeps the sheet open.
 */
#include "shell/frame/optionsdlg.h"

#include "shell/frame/optionsdefaultppg.h"
#include "shell/frame/optionsdocumenttypesppg.h"
#include "shell/frame/optionsgeneralppg.h"
#include "shell/frame/optionsgrouprowsppg.h"
#include "shell/frame/optionsimagecorrectppg.h"
#include "shell/frame/optionspathsppg.h"

#include "resources/stringids.h"
#include "resources/stringtable.h"
#include "shell/controls/dialogbuttons.h"
#include "shell/modalrunner.h"

#include <QHBoxLayout>
#include <QTabWidget>
#include <QVBoxLayout>

COptionsPage::COptionsPage(COptionsDlg& sheet)
    : m_sheet(sheet)
{
}

void COptionsPage::Activate()
{
    if (m_shown)
        return;
    // Set before OnInitDialog, so that a second activation during it does not start it again.
    m_shown = true;
    OnInitDialog();
}

COptionsDlg::COptionsDlg(const COptions& options, int pageSet, QWidget* parent)
    : QDialog(parent)
    , Options(options)
{
    setWindowTitle(LoadStringResource(IDS_OPTIONS));
    // Has no parent until the layout takes it in below and makes it a child of the sheet.
    m_tabs = new QTabWidget;
    const auto wanted = [pageSet](int value) { return pageSet == kAllPages || pageSet == value; };
    if (wanted(kGeneralPage))
        AddPage(kGeneralPage, new COptionsGeneralPpg(*this), tr("General"));
    if (wanted(kDefaultPage))
        AddPage(kDefaultPage, new COptionsDefaultPpg(*this), tr("QZH Default"));
    if (wanted(kPathsPage))
        AddPage(kPathsPage, new COptionsPathsPpg(*this), tr("QZH Paths"));
    if (wanted(kGroupRowsPage))
        AddPage(kGroupRowsPage, new COptionsGroupRowsPpg(*this), tr("Group Rows"));
    if (wanted(kImageCorrectPage))
        AddPage(kImageCorrectPage, new COptionsImageCorrectPpg(*this), tr("Image Faces/Correct"));
    if (wanted(kDocumentTypesPage))
        AddPage(kDocumentTypesPage, new COptionsDocumentTypesPpg(*this), tr("Job/file types"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    AddOkCancelButtons(*this, *buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addLayout(buttons);
    connect(m_tabs, &QTabWidget::currentChanged, this, &COptionsDlg::OnPageChanged);
}

COptionsDlg::~COptionsDlg() = default;

void COptionsDlg::AddPage(int value, COptionsPage* page, const QString& caption)
{
    m_pages.emplace_back(value, page);
    m_tabs->addTab(page, caption);
}

COptionsPage* COptionsDlg::Page(int pageSetValue) const
{
    for (const auto& [value, page] : m_pages) {
        if (value == pageSetValue)
            return page;
    }
    return nullptr;
}

int COptionsDlg::DoModal()
{
    // The first tab became current before currentChanged was connected, so its page has to be
    // activated here.
    OnPageChanged(m_tabs->currentIndex());
    return RunModal(*this);
}

void COptionsDlg::OnPageChanged(int index)
{
    if (auto* page = qobject_cast<COptionsPage*>(m_tabs->widget(index)))
        page->Activate();
}

void COptionsDlg::accept()
{
    // Pages ahead of a refusing one have already run OnOK and run it again on the next try, so
    // OnOK must bear being repeated. Pages not shown are skipped because OnInitDialog has not run
    // for them.
    for (const auto& [value, page] : m_pages) {
        if (page->WasShown() && !page->OnOK()) {
            m_tabs->setCurrentWidget(page);
            return;
        }
    }
    QDialog::accept();
}
