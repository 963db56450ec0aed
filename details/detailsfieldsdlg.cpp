/*
 * Shows one tab of fields per level and lets a page be left only when its OnKillActive agrees. The
 * pages are given addresses inside FieldSet, the dialog's own copy, and RunDetailsFieldsSheet
 * writes that copy back only after the sheet was accepted. m_current remembers the page the user
 * is on, so that a tab change can check the page being left and return to it.
 */
#include "details/detailsfieldsdlg.h"

#include "details/detailsfieldsppg.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"
#include "shell/controls/dialogbuttons.h"
#include "shell/controls/dialogopeningsize.h"

#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const std::vector<std::uint32_t>& SubjectSpecials()
{
    static const std::vector<std::uint32_t> specials{
        DetailSpecialWholeName, DetailSpecialFirstName, DetailSpecialLastName, DetailSpecialMiddleName,
        DetailSpecialBirthdate, DetailSpecialUnique,    DetailSpecialEmail,    DetailSpecialSort,
        DetailSpecialHeight,    DetailSpecialPassword,  DetailSpecialOrder};
    return specials;
}

// Names, birthdate and height stay with subjects; folders lack email and password as well.
const std::vector<std::uint32_t>& FamilySpecials()
{
    static const std::vector<std::uint32_t> specials{DetailSpecialUnique, DetailSpecialEmail, DetailSpecialPassword,
                                                     DetailSpecialSort, DetailSpecialOrder};
    return specials;
}

const std::vector<std::uint32_t>& FolderSpecials()
{
    static const std::vector<std::uint32_t> specials{DetailSpecialUnique, DetailSpecialSort, DetailSpecialOrder};
    return specials;
}

} // namespace

CDetailsFieldsDlg::CDetailsFieldsDlg(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(LoadStringResource(IDS_DETAIL_FIELDS));
    OpenAtLayoutSize(*this);
    m_tabs = new QTabWidget;
    // Every level's tab in sight: the sheet is as wide as its tabs.
    m_tabs->setUsesScrollButtons(false);
    m_pages[kSubjectPage] = new CDetailsFieldsPpg(&FieldSet.ItemFields, &FieldSet.ItemTagCodes, SubjectSpecials());
    m_pages[kFamilyPage] = new CDetailsFieldsPpg(&FieldSet.FamilyFields, &FieldSet.FamilyTagCodes, FamilySpecials());
    m_pages[kFolderPage] = new CDetailsFieldsPpg(&FieldSet.FolderFields, &FieldSet.FolderTagCodes, FolderSpecials());
    // File fields take no tag codes and no specials, hence the null pointer and the empty list.
    m_pages[kFilePage] = new CDetailsFieldsPpg(&FieldSet.JobFields, nullptr, {});
    m_tabs->addTab(m_pages[kSubjectPage], LoadStringResource(IDS_SUBJECT_FIELDS));
    m_tabs->addTab(m_pages[kFamilyPage], LoadStringResource(IDS_FAMILY_FIELDS));
    m_tabs->addTab(m_pages[kFolderPage], LoadStringResource(IDS_FOLDER_FIELDS));
    m_tabs->addTab(m_pages[kFilePage], LoadStringResource(IDS_FILE_FIELDS));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    AddOkCancelRow(*this, *layout);

    // Connected after the tabs are added, because the first addTab changes the current index and
    // would call OnPageChanged before the sheet is shown.
    connect(m_tabs, &QTabWidget::currentChanged, this, &CDetailsFieldsDlg::OnPageChanged);
}

CDetailsFieldsDlg::~CDetailsFieldsDlg() = default;

CDetailsFieldsPpg& CDetailsFieldsDlg::PageAt(int page) const
{
    return *m_pages.at(static_cast<std::size_t>(page));
}

void CDetailsFieldsDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_current = m_tabs->currentIndex();
    PageAt(m_current).OnInitDialog();
}

void CDetailsFieldsDlg::OnPageChanged(int index)
{
    if (m_returning || index == m_current)
        return;
    if (!PageAt(m_current).OnKillActive()) {
        // The user stays on the row that does not build.
        m_returning = true;
        m_tabs->setCurrentIndex(m_current);
        m_returning = false;
        return;
    }
    m_current = index;
    PageAt(index).OnInitDialog();
}

void CDetailsFieldsDlg::accept()
{
    // The page in front is checked first, as it has had no OnKillActive since its last edits.
    if (PageAt(m_current).WasShown() && !PageAt(m_current).OnKillActive())
        return;
    for (int page = 0; page < kPageCount; ++page) {
        CDetailsFieldsPpg& shown = PageAt(page);
        // Pages never opened are skipped, so their fields stay as they were copied in.
        if (shown.WasShown() && !shown.OnOK()) {
            // m_current may still be another page here, so without the flag this jump would run
            // OnKillActive and OnInitDialog as if the user had changed tabs.
            m_returning = true;
            m_tabs->setCurrentIndex(page);
            m_returning = false;
            m_current = page;
            return;
        }
    }
    QDialog::accept();
}

bool RunDetailsFieldsSheet(QWidget* parent, DetailFieldSet& set)
{
    CDetailsFieldsDlg sheet(parent);
    // Assignment keeps the addresses the pages were given, and it comes before exec, whose
    // showEvent calls OnInitDialog on the first page.
    sheet.FieldSet = set;
    if (sheet.exec() != QDialog::Accepted)
        return false;
    set = sheet.FieldSet;
    return true;
}
