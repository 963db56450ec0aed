/*
 * Runs the options sheet: a dialog with its own copy of the options and one tab per page. Pages
 * are all created with the sheet, but each is filled only when its tab is first shown. Showing a
 * tab leads through OnPageChanged to Activate, and OK asks just the pages that were shown. The
 * caller should start the sheet with DoModal, since that is what fills the first page.
 */
#include "mainframe/optionsdlg.h"

#include "mainframe/optionsdefaultppg.h"
#include "mainframe/optionsdocumenttypesppg.h"
#include "mainframe/optionsgeneralppg.h"
#include "mainframe/optionsgrouprowsppg.h"
#include "mainframe/optionsimagecorrectppg.h"
#include "mainframe/optionspathsppg.h"

#include "resources/stringids.h"
#include "resources/stringtable.h"
#include "shell/controls/dialogbuttons.h"
#include "shell/controls/dialogopeningsize.h"
#include "shell/modalrunner.h"

#include <QTabWidget>

#include <functional>
#include <QVBoxLayout>

COptionsPage::COptionsPage(COptionsDlg& sheet, const QString& caption)
    : m_sheet(sheet)
    , m_caption(caption)
{
}

// Calls OnInitDialog once in the page's life; coming back to a tab keeps what the user entered
// there.
void COptionsPage::Activate()
{
    if (m_shown)
        return;
    // Set before OnInitDialog, so a nested Activate during the filling returns at once.
    m_shown = true;
    OnInitDialog();
}

COptionsDlg::COptionsDlg(const COptions& options, int pageSet, QWidget* parent)
    : QDialog(parent)
    , Options(options)
{
    setWindowTitle(LoadStringResource(IDS_OPTIONS));
    OpenAtLayoutSize(*this);
    m_tabs = new QTabWidget;
    // Every page's tab in sight: the sheet is as wide as its tabs.
    m_tabs->setUsesScrollButtons(false);
    // The pages in the order the sheet shows them.
    const std::pair<int, std::function<COptionsPage*()>> pages[] = {
        {kGeneralPage, [this] { return new COptionsGeneralPpg(*this); }},
        {kDefaultPage, [this] { return new COptionsDefaultPpg(*this); }},
        {kPathsPage, [this] { return new COptionsPathsPpg(*this); }},
        {kGroupRowsPage, [this] { return new COptionsGroupRowsPpg(*this); }},
        {kImageCorrectPage, [this] { return new COptionsImageCorrectPpg(*this); }},
        {kDocumentTypesPage, [this] { return new COptionsDocumentTypesPpg(*this); }},
    };
    // The table holds functions, not pages, so a page left out is never constructed: with
    // kPathsPage the sheet has a single tab, with kAllPages it has six.
    for (const auto& [value, make] : pages) {
        if (pageSet == kAllPages || pageSet == value)
            AddPage(value, make());
    }

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    AddOkCancelRow(*this, *layout);
    // Connected after the pages are added, because QTabWidget already emits currentChanged for the
    // first tab; no page is therefore filled during construction.
    connect(m_tabs, &QTabWidget::currentChanged, this, &COptionsDlg::OnPageChanged);
}

COptionsDlg::~COptionsDlg() = default;

void COptionsDlg::AddPage(int value, COptionsPage* page)
{
    // The tab widget becomes the page's parent and deletes it; this list keeps the sheet order for
    // lookup and for OK.
    m_pages.emplace_back(value, page);
    m_tabs->addTab(page, page->Caption());
}

// Null when the page set left that page out, so callers must check.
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
    // The first tab was current before the signal was connected, so its page has to be activated
    // by hand.
    OnPageChanged(m_tabs->currentIndex());
    return RunModal(*this);
}

void COptionsDlg::OnPageChanged(int index)
{
    // With no tabs the index is -1 and widget() gives null, which the cast passes on.
    if (auto* page = qobject_cast<COptionsPage*>(m_tabs->widget(index)))
        page->Activate();
}

void COptionsDlg::accept()
{
    // Pages are asked in sheet order, and the first refusal brings its tab forward and keeps the
    // sheet open. Pages before it have already run OnOK and will run it again on the next OK. A
    // page never shown is skipped because its controls were never filled.
    for (const auto& [value, page] : m_pages) {
        if (page->WasShown() && !page->OnOK()) {
            m_tabs->setCurrentWidget(page);
            return;
        }
    }
    QDialog::accept();
}
