/*
 * Puts pages in tabs above a button row and runs their OnApply for OK and Apply alike. The first
 * page that refuses stops the round, and OK closes the dialog only when none did.
 */
#include "render/colormanagement/colorpagesheet.h"

#include "render/colormanagement/colormanagementpage.h"

#include "resources/stringids.h"
#include "resources/stringtable.h"
#include "shell/controls/dialogbuttons.h"
#include "shell/modalrunner.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

ColorPageSheet::ColorPageSheet(bool withApply, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(LoadStringResource(IDS_COLOR_MANAGEMENT));
    m_tabs = new QTabWidget(this);
    auto* column = new QVBoxLayout(this);
    column->addWidget(m_tabs, 1);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    QPushButton* ok = AddOkCancelButtons(*this, *row);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    if (withApply) {
        m_apply = new QPushButton(QStringLiteral("&Apply"), this);
        m_apply->setObjectName(QStringLiteral("apply"));
        // An auto-default button would take over Enter from OK when it gets the focus.
        m_apply->setAutoDefault(false);
        row->addWidget(m_apply);
        connect(m_apply, &QPushButton::clicked, this, [this] { ApplyPages(); });
    }
    column->addLayout(row);
}

void ColorPageSheet::AddPage(CColorManagementPage* page)
{
    // The tab's text is read here once, so the page must have its window title already.
    m_pages.push_back(page);
    m_tabs->addTab(page, page->windowTitle());
}

int ColorPageSheet::DoModal()
{
    return RunModal(*this);
}

bool ColorPageSheet::ApplyPages()
{
    for (CColorManagementPage* page : m_pages) {
        if (page->HasWindow() && !page->OnApply()) {
            // Brings the refusing page forward; the pages after it are not asked.
            m_tabs->setCurrentWidget(page);
            return false;
        }
    }
    return true;
}

void ColorPageSheet::accept()
{
    if (ApplyPages())
        QDialog::accept();
}
