/*
 * Builds a grid of folder rows with their template rows beneath, flags the templates that collide,
 * and then hides or shows rows as the filters change. The vector m_rows runs parallel to the grid:
 * entry n describes grid row n, entry 0 stands for the heading, and every method that takes a row
 * number relies on this. Filtering expresses its result as row height, 0 for hidden, and the
 * export reads that height back to decide what to write. Filter runs advance through events the
 * dialog posts to itself, with a run number that makes outdated steps drop out.
 */
#include "design/designsreportdlg.h"

#include "design/designlog.h"
#include "document/settings/optionsvariables.h"
#include "document/templates/designs.h"
#include "foundation/errors/errorbox.h"
#include "foundation/errors/myexception.h"
#include "foundation/text/fieldtext.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"
#include "shell/controls/dialogitem.h"
#include "shell/controls/dialogunits.h"
#include "shell/controls/gridctrl.h"
#include "shell/controls/nmhdr.h"
#include "shell/controls/resizefollower.h"
#include "shell/filechoice.h"
#include "shell/modalrunner.h"
#include "win/hresult.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <utility>

namespace {

constexpr int kColumnCount = 5;
const QString kGridText = QStringLiteral("Folder/Filename (description)|Type|Key|Issue");
// Sizes in dialog units.
constexpr int kHeadingHeightUnits = 9;
constexpr double kNumberColumnStartUnits = 6.5;
constexpr double kNumberColumnLeastUnits = 11.5;
// The share of the width left of the number column that columns 1 to 4 take.
constexpr std::array<int, 4> kColumnShares = {6, 1, 2, 2};

const QColor kFolderColour(230, 230, 230);
const QColor kDuplicateColour(255, 230, 230);

// The short code of a listed kind; kinds outside the list have none and are not listed.
QString KindCode(int kind)
{
    // The position in the array is the kind, so an entry inserted in the middle would shift every
    // later code. Kinds 1 and 2 share a code but remain different kinds for MarkDuplicates, which
    // compares the number.
    static const std::array<const char*, 13> codes = {
        "P/layout", "P/item", "P/item", "dummy", "G/page", "C/Page", "C/block",
        "C/board", "S/strip", "F/header", "S/layout", "O/item", "O/header",
    };
    if (kind < 0 || kind >= static_cast<int>(codes.size()))
        return {};
    return QString::fromLatin1(codes[static_cast<std::size_t>(kind)]);
}

int HorizontalUnits(double units)
{
    // A horizontal dialog unit is a quarter of the base width: with a base width of 8 pixels, 6.5
    // units give 13 pixels.
    return static_cast<int>(std::lround(units * DialogBaseUnits().width() / 4));
}

// One quoted field of an export line: a quote inside the text is doubled, so that a reader
// of the line finds the field's end where it is.
QString Quoted(const QString& text)
{
    QString doubled = text;
    // The text 5" card leaves here as "5"" card".
    doubled.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + doubled + QLatin1Char('"');
}

// The posted step of a refilter run.
class RefilterEvent : public QEvent {
public:
    static QEvent::Type Kind()
    {
        // The static local registers the type once, on first use; every later call returns the
        // same number, which customEvent needs to recognise the steps.
        static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
        return type;
    }

    RefilterEvent(std::uint64_t run, int row)
        : QEvent(Kind())
        , run(run)
        , row(row)
    {
    }

    const std::uint64_t run;
    const int row;
};

} // namespace

CDesignsReportDlg::CDesignsReportDlg(const CDesignSets& designs, QWidget* parent)
    : QDialog(parent)
    , m_grid(new CGridCtrl(this))
    , m_search(new QLineEdit(this))
    , m_foldersOnly(new QCheckBox(QStringLiteral("Show &folders only"), this))
    , m_issuesOnly(new QCheckBox(QStringLiteral("Show &issues only"), this))
    , m_summary(new QLabel(this))
    , m_export(new QPushButton(QStringLiteral("&Export ..."), this))
{
    setObjectName(QStringLiteral("IDD_%1").arg(IDD));
    setWindowTitle(QStringLiteral("Template Report"));
    SetDialogItemId(m_search, IDC_SEARCH);
    SetDialogItemId(m_foldersOnly, IDC_FOLDERS_ONLY);
    SetDialogItemId(m_issuesOnly, IDC_ISSUES_ONLY);
    SetDialogItemId(m_summary, IDC_SUMMARY);
    SetDialogItemId(m_export, IDC_EXPORT);
    // Enter keeps pressing OK even while Export has the focus.
    m_export->setAutoDefault(false);

    auto* searchRow = new QHBoxLayout;
    auto* searchLabel = new QLabel(QStringLiteral("&Search:"), this);
    searchLabel->setBuddy(m_search);
    searchRow->addWidget(searchLabel);
    searchRow->addWidget(m_search, 1);
    searchRow->addWidget(m_foldersOnly);
    searchRow->addWidget(m_issuesOnly);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_export);
    buttons->addStretch();
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    SetDialogItemId(ok, 1);
    ok->setDefault(true);
    buttons->addWidget(ok);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(searchRow);
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_summary);
    layout->addWidget(new QLabel(QStringLiteral("Note: The ID of a template is its filename - they should be unique."), this));
    layout->addLayout(buttons);
    resize(HorizontalUnits(420), DialogBaseUnits().height() * 260 / 8);

    // The order matters: SetUpGrid makes the heading row and its m_rows entry, Fill appends the
    // rows and sizes column 0, MarkDuplicates reads those rows and extends the summary, and
    // LayOutColumns divides the width that column 0 leaves.
    SetUpGrid();
    Fill(designs);
    MarkDuplicates();
    LayOutColumns();
    FollowResize(*m_grid->viewport(), [this] { LayOutColumns(); });
    m_search->setFocus();

    connect(m_search, &QLineEdit::textChanged, this, &CDesignsReportDlg::OnSearchChanged);
    connect(m_foldersOnly, &QCheckBox::clicked, this, &CDesignsReportDlg::OnFilterToggled);
    connect(m_issuesOnly, &QCheckBox::clicked, this, &CDesignsReportDlg::OnFilterToggled);
    connect(m_export, &QPushButton::clicked, this, &CDesignsReportDlg::OnExport);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_grid, &CGridCtrl::notify, this, [this](const CGridCtrl::NotifyRecord& record) {
        if (record.hdr.code == NM_DBLCLK)
            OpenRow(record.row);
    });
}

CDesignsReportDlg::~CDesignsReportDlg()
{
    // The grid is a child widget and is destroyed by the base class, after the members of this
    // class are gone. Cutting its connections first keeps a late notification from reaching
    // OpenRow with m_rows already destroyed.
    disconnect(m_grid, nullptr, this, nullptr);
}

int CDesignsReportDlg::DoModal()
{
    return RunModal(*this);
}

void CDesignsReportDlg::SetUpGrid()
{
    m_grid->SetDlgCtrlID(IDC_GRID);
    SetDialogItemId(m_grid, IDC_GRID);
    m_grid->setWindowTitle(kGridText);
    m_grid->EditingEnabled = false;
    m_grid->RowMode = true;
    m_grid->SingleSelection = true;
    m_grid->HeaderClickEnabled = false;
    m_grid->SetColumnCount(kColumnCount);
    m_grid->SetRowCount(1);
    m_grid->SetFixedRowCount(1);
    m_grid->SetFixedColumnCount(1);
    m_grid->SetRowHeight(0, DialogBaseUnits().height() * kHeadingHeightUnits / 8);
    m_grid->SetColumnWidth(0, HorizontalUnits(kNumberColumnStartUnits));
    // The headings are read back from the window title set above. The loop takes four fields for
    // columns 1 to 4; the number column has no heading.
    QString headings = m_grid->windowTitle();
    for (int column = kNameColumn; column < kColumnCount; ++column)
        m_grid->SetItemText(0, column, ExtractField(headings, QLatin1Char('|')));
    // The entry for the heading row, so that a grid row number can index m_rows directly.
    m_rows.resize(1);
}

void CDesignsReportDlg::Fill(const CDesignSets& designs)
{
    const QStringList folders = designs.GetFolders();
    int counted = 0;
    int listed = 0;
    for (int folder = 0; folder < folders.size(); ++folder) {
        const int folderRow = m_grid->InsertRow(QString());
        // Each InsertRow is paired with one push_back; a row added without its entry would shift
        // the description of all rows after it.
        m_rows.push_back(RowInfo{});
        m_grid->SetItemText(folderRow, kNameColumn, folders[folder]);
        QFont bold = m_grid->GetItemFont(folderRow, kNameColumn);
        bold.setBold(true);
        m_grid->SetItemFont(folderRow, kNameColumn, bold);
        m_grid->SetItemEllipsis(folderRow, kNameColumn, CGridCtrl::Ellipsis::Path);
        for (int column = kNameColumn; column < kColumnCount; ++column)
            m_grid->SetItemBkColour(folderRow, column, kFolderColour);

        const int count = designs.GetTemplateCount(folder);
        for (int i = 0; i < count; ++i) {
            // Counted before the kind is looked at, so the summary includes templates that get no
            // row. With ten templates, one of them of kind 13, the rows are numbered 1 to 9 while
            // the summary says 10.
            ++counted;
            const QString path = designs.GetTemplatePath(folder, i);
            const DesignHeader header = designs.GetTemplateInfo(folder, i);
            const QString kind = KindCode(header.kind);
            if (kind.isEmpty())
                continue;
            const int row = m_grid->InsertRow(QString());
            m_rows.push_back(RowInfo{true, header.kind, path, folderRow});
            m_grid->SetItemKind(row, 0, CGridCtrl::CellKind::Integer);
            // The number runs on across folders and is not restarted for each one.
            m_grid->SetItemValue(row, 0, oleauto::Variant(static_cast<std::int32_t>(++listed)));
            QString name = QFileInfo(path).fileName();
            if (!header.description.isEmpty())
                name += QStringLiteral(" (") + header.description + QLatin1Char(')');
            m_grid->SetItemText(row, kNameColumn, name);
            m_grid->SetItemEllipsis(row, kNameColumn, CGridCtrl::Ellipsis::Word);
            m_grid->SetItemText(row, kKindColumn, kind);
            m_grid->SetItemText(row, kKeyColumn, header.key);
        }
    }
    // Runs after the last row is in, so that the widest number is taken into account.
    m_grid->AutoSizeColumn(0, HorizontalUnits(kNumberColumnLeastUnits));
    m_summary->setText(QStringLiteral("Summary: %1 folders, %2 templates").arg(folders.size()).arg(counted));
}

// Works in two passes: the first groups row numbers by title and by key, the second writes the
// marks for rows in a group of two or more. A row can be in a group of both sorts and then reads
// dup/id/key.
void CDesignsReportDlg::MarkDuplicates()
{
    // Titles and keys compare without case; the kind keeps templates of different kinds apart.
    using Identity = std::pair<int, QString>;
    std::map<Identity, std::vector<int>> byTitle;
    std::map<Identity, std::vector<int>> byKey;
    for (int row = 1; row < static_cast<int>(m_rows.size()); ++row) {
        const RowInfo& info = m_rows[static_cast<std::size_t>(row)];
        if (!info.isTemplate)
            continue;
        const int kind = info.kind;
        // completeBaseName cuts only the last suffix, so a.b.x and a.c.x keep the different titles
        // a.b and a.c.
        byTitle[{kind, QFileInfo(info.path).completeBaseName().toCaseFolded()}].push_back(row);
        // Templates without a key are left out, otherwise all of one kind would count as sharing
        // the empty key.
        if (const QString key = m_grid->GetItemText(row, kKeyColumn); !key.isEmpty())
            byKey[{kind, key.toCaseFolded()}].push_back(row);
    }
    std::vector<bool> duplicateId(m_rows.size(), false);
    std::vector<bool> duplicateKey(m_rows.size(), false);
    // Returns the number of groups, not of rows: Card, card and CARD of one kind flag three rows
    // but count as one duplicate id.
    const auto flag = [](const std::map<Identity, std::vector<int>>& groups, std::vector<bool>& flags) {
        int count = 0;
        for (const auto& [identity, rows] : groups) {
            if (rows.size() < 2)
                continue;
            ++count;
            for (const int row : rows)
                flags[static_cast<std::size_t>(row)] = true;
        }
        return count;
    };
    const int idGroups = flag(byTitle, duplicateId);
    const int keyGroups = flag(byKey, duplicateKey);
    for (int row = 1; row < static_cast<int>(m_rows.size()); ++row) {
        const auto index = static_cast<std::size_t>(row);
        if (!duplicateId[index] && !duplicateKey[index])
            continue;
        RowInfo& info = m_rows[index];
        info.issue = true;
        // The folder row takes over the issue, so the issues-only filter keeps the folder above
        // its marked templates.
        m_rows[static_cast<std::size_t>(info.folderRow)].issue = true;
        QString issue = QStringLiteral("dup");
        if (duplicateId[index]) {
            issue += QStringLiteral("/id");
            m_grid->SetItemBkColour(row, kNameColumn, kDuplicateColour);
        }
        if (duplicateKey[index]) {
            issue += QStringLiteral("/key");
            m_grid->SetItemBkColour(row, kKeyColumn, kDuplicateColour);
        }
        m_grid->SetItemText(row, kIssueColumn, issue);
    }
    // Extends the text Fill has set; a count of zero adds nothing.
    QString summary = m_summary->text();
    if (idGroups > 0)
        summary += QStringLiteral(", %1 duplicate ids").arg(idGroups);
    if (keyGroups > 0)
        summary += QStringLiteral(", %1 duplicate keys").arg(keyGroups);
    m_summary->setText(summary);
}

// Divides the width beside column 0 in the ratio 6:1:2:2. With 500 pixels of room, integer
// division gives 272, 45 and 90, and the last column gets the remaining 93.
void CDesignsReportDlg::LayOutColumns()
{
    const int room = std::max(0, m_grid->viewport()->width() - m_grid->GetColumnWidth(0));
    int total = 0;
    for (const int share : kColumnShares)
        total += share;
    int given = 0;
    for (int column = kNameColumn; column < kColumnCount; ++column) {
        const int share = kColumnShares[static_cast<std::size_t>(column - kNameColumn)];
        // The last column takes what rounding left over.
        const int width = column + 1 == kColumnCount ? room - given : room * share / total;
        m_grid->SetColumnWidth(column, width);
        given += width;
    }
    m_grid->update();
}

void CDesignsReportDlg::OnSearchChanged(const QString& text)
{
    // The new number cancels the steps still pending from an earlier text. It is needed here
    // because an emptied search refilters all rows at once, without going through StartRefilter.
    ++m_refilterRun;
    m_filter = text;
    if (m_filter.isEmpty()) {
        for (int row = 1; row < m_grid->GetRowCount(); ++row)
            RefilterRow(row);
        return;
    }
    // Upper-cased once here; IsRowShown upper-cases the cell texts to match, which makes the
    // search ignore case.
    m_filter = m_filter.toUpper();
    StartRefilter();
}

void CDesignsReportDlg::OnFilterToggled()
{
    StartRefilter();
}

void CDesignsReportDlg::StartRefilter()
{
    // Raised before posting, since the event copies the number it finds.
    ++m_refilterRun;
    PostRefilterStep(1);
}

void CDesignsReportDlg::PostRefilterStep(int row)
{
    // The event has to be allocated with new, because postEvent takes ownership and the queue
    // deletes it after delivery.
    QCoreApplication::postEvent(this, new RefilterEvent(m_refilterRun, row));
}

void CDesignsReportDlg::customEvent(QEvent* event)
{
    if (event->type() != RefilterEvent::Kind()) {
        QDialog::customEvent(event);
        return;
    }
    const auto* step = static_cast<RefilterEvent*>(event);
    // The run test drops steps of a replaced run, and with them the rest of that run, as only a
    // live step posts the next. The range test covers a grid with nothing but its heading, where
    // row 1 does not exist.
    if (step->run != m_refilterRun || step->row < 1 || step->row >= m_grid->GetRowCount())
        return;
    RefilterRow(step->row);
    if (step->row + 1 < m_grid->GetRowCount())
        PostRefilterStep(step->row + 1);
}

void CDesignsReportDlg::RefilterRow(int row)
{
    // Height 0 is the only record that a row is hidden; ExportTo depends on it.
    m_grid->SetRowHeight(row, IsRowShown(row) ? m_grid->GetDefaultRowHeight() : 0);
    m_grid->update();
}

bool CDesignsReportDlg::HasIssue(int row) const
{
    return m_rows[static_cast<std::size_t>(row)].issue;
}

// The tests are ordered: folders-only removes every template row whatever else is set, issues-only
// then removes rows without an issue, folders included, and the search text is applied to template
// rows alone. A folder row therefore stays visible even when nothing beneath it matches.
bool CDesignsReportDlg::IsRowShown(int row) const
{
    const RowInfo& info = m_rows[static_cast<std::size_t>(row)];
    if (info.isTemplate && m_foldersOnly->isChecked())
        return false;
    if (m_issuesOnly->isChecked() && !HasIssue(row))
        return false;
    if (!info.isTemplate || m_filter.isEmpty())
        return true;
    // One matching column is enough; the running number in column 0 is not searched.
    for (int column = kNameColumn; column < kColumnCount; ++column) {
        if (m_grid->GetItemText(row, column).toUpper().contains(m_filter))
            return true;
    }
    return false;
}

void CDesignsReportDlg::OpenRow(int row)
{
    // The range is checked before m_rows is indexed. Row 0, the heading, and negative numbers end
    // here too.
    if (row < 1 || row >= static_cast<int>(m_rows.size()) || !m_rows[static_cast<std::size_t>(row)].isTemplate) {
        QApplication::beep();
        return;
    }
    // Set before accept, so that the path is in place once the dialog has closed.
    m_chosenPath = m_rows[static_cast<std::size_t>(row)].path;
    accept();
}

void CDesignsReportDlg::OnExport()
{
    // A reference to the stored option: the assignment below changes the folder offered next time.
    // It happens before the writing, so the folder is remembered even when the export fails.
    QString& folder = GetOptionsVariables().DesignsReportPath;
    const QString path = ChooseTextFileToSave(this, LoadStringResource(IDS_EXPORT_DESIGNS_REPORT), folder);
    if (path.isEmpty())
        return;
    folder = QFileInfo(path).absolutePath();
    RunUnderStandardHandler([&] { ExportTo(path); });
}

void CDesignsReportDlg::ExportTo(const QString& path) const
{
    QFile file(path);
    // Ends in a throw, so the code after a call to it runs only on success. The error text is
    // taken from the file at the moment of failure.
    const auto fail = [&] {
        qCWarning(lcDesign) << "Cannot write the designs report to" << path << file.errorString();
        throw CMyException(STG_E_CANTSAVE,
                           QStringLiteral("The designs report cannot be written to %1: %2").arg(path, file.errorString()));
    };
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        fail();
    // The UTF-8 byte order mark, by which readers can recognise the encoding.
    QByteArray text("\xEF\xBB\xBF");
    // Starts below the heading, so the file has no heading line. A folder row named Cards without
    // an issue becomes "Cards","","", with an empty last field.
    for (int row = 1; row < m_grid->GetRowCount(); ++row) {
        if (m_grid->GetRowHeight(row) == 0)
            continue;
        text += (Quoted(m_grid->GetItemText(row, kNameColumn)) + QLatin1Char(',')
                 + Quoted(m_grid->GetItemText(row, kKindColumn)) + QLatin1Char(',')
                 + Quoted(m_grid->GetItemText(row, kKeyColumn)) + QLatin1Char(',')
                 + m_grid->GetItemText(row, kIssueColumn) + QLatin1Char('\n'))
                    .toUtf8();
    }
    // QFile buffers its output, so a full disk may show only at the flush; without that test the
    // export could seem to have succeeded.
    if (file.write(text) != text.size() || !file.flush())
        fail();
}
