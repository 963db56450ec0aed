/*
 * Edits three application search lists, one tab per list, each tab holding a text list editor. The
 * table kPathTabs links a tab's position to its caption and list kind, for loading in OnInitDialog
 * and for storing in OnOK. The lists are read and replaced through GetImagePaths and
 * SetImagePaths, past the sheet's options copy.
 */
#include "mainframe/optionspathsppg.h"

#include "foundation/files/imagepaths.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"
#include "shell/textlisteditor.h"

#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Entries stand in the order of the Tab values, so that kImagesTab and the others index the right
// list.
struct PathTab {
    unsigned captionId;
    ImagePathKind kind;
};

constexpr PathTab kPathTabs[COptionsPathsPpg::kTabCount] = {
    {IDS_IMAGE_FILE_PATHS, ImagePathKind::Images},
    {IDS_GRAPHIC_FILE_PATHS, ImagePathKind::Graphics},
    {IDS_TEMPLATE_FILE_PATHS, ImagePathKind::Designs},
};

} // namespace

COptionsPathsPpgDlg::COptionsPathsPpgDlg(const QStringList& folders)
    : m_editor(new CTextListEditor({IDC_PATHS, IDC_UP, IDC_DOWN, IDC_NEW, IDC_REMOVE, IDC_BROWSE}))
{
    auto* hint = Identified(new QLabel(LoadStringResource(IDS_PATH_SUBSTITUTION_HINT)), IDC_HINT);
    hint->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_editor, 1);
    layout->addWidget(hint);
    layout->addWidget(new QLabel(tr("Used with QZH files only")));
    m_editor->SetTexts(folders);
    m_editor->Grid().installEventFilter(this);
}

bool COptionsPathsPpgDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // The sheet is found as the top-level window; if that is no dialog, the cast gives null
        // and the keys go on to the grid.
        auto* sheet = qobject_cast<QDialog*>(window());
        if (sheet && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            sheet->accept();
            // True stops the event here, so the grid does not handle the key as well.
            return true;
        }
        if (sheet && key == Qt::Key_Escape) {
            sheet->reject();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

QStringList COptionsPathsPpgDlg::Collect() const
{
    return m_editor->Texts();
}

COptionsPathsPpg::COptionsPathsPpg(COptionsDlg& sheet)
    : COptionsPage(sheet, tr("QZH Paths"))
    , m_tabs(Identified(new QTabWidget, IDC_TABS))
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
}

void COptionsPathsPpg::OnInitDialog()
{
    // The tab pages are created only now, on first showing. TabPage, and with it OnOK,
    // dereferences them and so must not be called earlier.
    for (int tab = 0; tab < kTabCount; ++tab) {
        m_children[static_cast<std::size_t>(tab)] =
            new COptionsPathsPpgDlg(GetImagePaths(kPathTabs[tab].kind, kApplicationPaths));
        m_tabs->addTab(m_children[static_cast<std::size_t>(tab)], LoadStringResource(kPathTabs[tab].captionId));
    }
    m_tabs->setCurrentIndex(kImagesTab);
}

bool COptionsPathsPpg::OnOK()
{
    for (int tab = 0; tab < kTabCount; ++tab)
        SetImagePaths(kPathTabs[tab].kind, kApplicationPaths, TabPage(tab).Collect());
    return true;
}
