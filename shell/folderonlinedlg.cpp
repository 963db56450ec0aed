/*
 * Edits copies of two flag sets through check boxes. The constructor spreads the bits over the
 * boxes, click handlers keep the boxes consistent with one another, and accept gathers them back
 * into the members that the getters return. The table of list checks ties each box to its control
 * id and its bit, and both directions walk it by the same index.
 */
#include "shell/folderonlinedlg.h"

#include "shell/controls/dialogbuttons.h"
#include "shell/controls/dialogitem.h"
#include "shell/controls/dialogopeningsize.h"
#include "shell/modalrunner.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

struct ExcludeList {
    int id;
    std::uint32_t bit;
    const char* text;
};

// The order is that of m_lists and of ListCheck, so a new or moved row must be matched there and
// in the loops that count to 4.
constexpr ExcludeList kListChecks[] = {
    {CFolderOnlineDlg::IDC_SUBJECT_LIST, CFolderOnlineDlg::kExcludeSubjectList, "Identify &subject folder list"},
    {CFolderOnlineDlg::IDC_FAMILY_LIST, CFolderOnlineDlg::kExcludeFamilyList, "Identify &family folder list"},
    {CFolderOnlineDlg::IDC_FOLDER_LIST, CFolderOnlineDlg::kExcludeFolderList, "Identify folder &list"},
    {CFolderOnlineDlg::IDC_FOLDER_IMAGES, CFolderOnlineDlg::kExcludeFolderImages, "Browsing for folder &images"},
};

QCheckBox* AddCheck(QWidget* box, QVBoxLayout* column, int id, const char* text, bool checked)
{
    auto* check = new QCheckBox(QString::fromUtf8(text), box);
    SetDialogItemId(check, id);
    check->setChecked(checked);
    column->addWidget(check);
    return check;
}

// Returns flags with the given bit set or cleared and the others untouched: 0x5 with bit 0x4
// cleared gives 0x1.
std::uint32_t WithBit(std::uint32_t flags, std::uint32_t bit, bool set)
{
    return set ? flags | bit : flags & ~bit;
}

} // namespace

CFolderOnlineDlg::CFolderOnlineDlg(std::uint32_t excludeFlags, std::uint32_t presentFlags, QWidget* parent)
    : QDialog(parent)
    , m_excludeFlags(excludeFlags)
    , m_presentFlags(presentFlags)
{
    setWindowTitle(QStringLiteral("Folder exclude/present online"));
    OpenAtLayoutSize(*this);
    auto* column = new QVBoxLayout(this);

    auto* exclude = new QGroupBox(QStringLiteral("Exclude folder(s)"), this);
    auto* excludeColumn = new QVBoxLayout(exclude);
    // All eight low bits must be set. 0x1FF passes, as the subfolder bit lies outside the mask;
    // 0x17, the four lists together, does not, so it opens with four checked lists and
    // "Everything" clear.
    const bool everything = (excludeFlags & kExcludeEverything) == kExcludeEverything;
    m_everything = AddCheck(exclude, excludeColumn, IDC_EVERYTHING, "&Everything", everything);
    // Under "Everything" the single lists say nothing, so they start clear.
    for (int index = 0; index < 4; ++index) {
        const ExcludeList& list = kListChecks[index];
        m_lists[index] = AddCheck(exclude, excludeColumn, list.id, list.text, !everything && (excludeFlags & list.bit));
    }
    m_subfolders = AddCheck(exclude, excludeColumn, IDC_ALL_SUBFOLDERS, "Similarly exclude &all subfolders",
                            excludeFlags & kExcludeSubfolders);
    column->addWidget(exclude);

    auto* present = new QGroupBox(QStringLiteral("Present switch for"), this);
    auto* presentColumn = new QVBoxLayout(present);
    m_presentThis = AddCheck(present, presentColumn, IDC_PRESENT_THIS, "This folder", presentFlags & kPresentThisFolder);
    m_presentSubfolders
        = AddCheck(present, presentColumn, IDC_PRESENT_SUBFOLDERS, "All subfolders", presentFlags & kPresentSubfolders);
    column->addWidget(present);

    auto* row = new QHBoxLayout;
    row->addStretch();
    QPushButton* ok = AddOkCancelButtons(*this, *row);
    connect(ok, &QPushButton::clicked, this, &CFolderOnlineDlg::accept);
    column->addLayout(row);

    // The handlers listen to clicked, which setChecked does not emit. So the two "present"
    // handlers cannot set each other off when one clears the other's box.
    connect(m_everything, &QCheckBox::clicked, this, &CFolderOnlineDlg::UpdateListChecks);
    // Checking one "present" box unchecks the other; unchecking touches nothing else.
    connect(m_presentThis, &QCheckBox::clicked, this, [this](bool checked) {
        if (checked)
            m_presentSubfolders->setChecked(false);
    });
    connect(m_presentSubfolders, &QCheckBox::clicked, this, [this](bool checked) {
        if (checked)
            m_presentThis->setChecked(false);
    });
    // No click has happened yet, so the enabled state that fits the initial flags is set here.
    UpdateListChecks();
}

int CFolderOnlineDlg::DoModal()
{
    return RunModal(*this);
}

// Only enables or disables the list boxes; their checks stay, so unchecking "Everything" brings
// back the earlier choice.
void CFolderOnlineDlg::UpdateListChecks()
{
    for (QCheckBox* check : m_lists)
        check->setEnabled(!m_everything->isChecked());
}

// Works on the members only when the user confirms; until then the getters return the values
// passed in.
void CFolderOnlineDlg::accept()
{
    bool allLists = true;
    for (const QCheckBox* check : m_lists)
        allLists = allLists && check->isChecked();
    // Four checked lists count as "Everything": flags of 0x17 come back as 0xFF after OK, and the
    // next opening shows "Everything" checked.
    if (m_everything->isChecked() || allLists) {
        // Excluded from everything: what the other bits said no longer counts.
        m_excludeFlags = kExcludeEverything;
    } else {
        for (int index = 0; index < 4; ++index)
            m_excludeFlags = WithBit(m_excludeFlags, kListChecks[index].bit, m_lists[index]->isChecked());
    }
    // Must follow the branch above, because assigning kExcludeEverything clears the subfolder bit.
    // With "Everything" and the subfolder box both checked the result is 0xFF | 0x100 = 0x1FF.
    m_excludeFlags = WithBit(m_excludeFlags, kExcludeSubfolders, m_subfolders->isChecked());
    m_presentFlags = WithBit(m_presentFlags, kPresentThisFolder, m_presentThis->isChecked());
    // Each present bit is set from its own box: going from 0x2 to "This folder" gives 0x3 after
    // the line above and 0x1 after this one.
    m_presentFlags = WithBit(m_presentFlags, kPresentSubfolders, m_presentSubfolders->isChecked());
    QDialog::accept();
}
