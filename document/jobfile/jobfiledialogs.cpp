/*
 * Builds Qt file dialogs for job files, shows them and keeps the folder of the chosen path in the
 * job-file settings. A caller creates a dialog, may adjust it, and lends it to a show function,
 * which puts it over the owner, sets title, start folder and modes, and runs it through
 * PresentFileChoice. The export dialog adds a panel of check boxes whose states live in the same
 * settings.
 */
#include "document/jobfile/jobfiledialogs.h"

#include "document/jobfile/jobfiledialogs_p.h"
#include "document/jobfile/jobfilesettings.h"
#include "shell/filechoice.h"
#include "foundation/errors/messagepresenter.h"
#include "foundation/files/pathtext.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace {

// The control ids of the check boxes and of the panels that hold them.
constexpr int kExportPanel = 825;
constexpr int kIncludeImages = 4107;
constexpr int kIncludeOrders = 4108;
constexpr int kIncludeOffer = 4109;

// Puts the dialog over the owner for as long as it is shown, and back on its own after.
class OwnerScope {
public:
    OwnerScope(QFileDialog& dialog, QWidget* owner)
        : m_dialog(dialog)
        , m_previous(dialog.parentWidget())
    {
        // The flags are passed along because setParent without them clears the window flags, which
        // would embed the dialog in the owner as a child widget.
        if (owner)
            m_dialog.setParent(owner, m_dialog.windowFlags());
    }
    ~OwnerScope()
    {
        // A parent widget deletes its children, so a dialog left under the owner could be
        // destroyed with it while its creator still holds it.
        if (m_dialog.parentWidget() != m_previous)
            m_dialog.setParent(m_previous, m_dialog.windowFlags());
    }
    OwnerScope(const OwnerScope&) = delete;
    OwnerScope& operator=(const OwnerScope&) = delete;

private:
    QFileDialog& m_dialog;
    QWidget* m_previous;
};

void PrepareDialog(QFileDialog& dialog, const QString& title, bool save, bool several)
{
    dialog.setWindowTitle(title);
    const QString& folder = GetJobFileSettings().FilesPath;
    if (!folder.isEmpty())
        dialog.setDirectory(folder);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : several ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !save);
}

void RememberFolder(const QString& path)
{
    GetJobFileSettings().FilesPath = AddTrailingBackslash(GetFolderFromPath(path));
}

} // namespace

namespace jobfile {

void AddPanel(QFileDialog& dialog, int panelId, const std::initializer_list<QCheckBox*>& boxes)
{
    // A platform dialog has no Qt layout to add widgets to, so this comes before layout() is asked
    // for.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    auto* panel = new QWidget(&dialog);
    panel->setObjectName(QString::number(panelId));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    for (QCheckBox* box : boxes)
        column->addWidget(box);
    // Rows count from zero, so rowCount() is the first row past the present ones: with rows 0 to 3
    // the panel lands in row 4, across all columns.
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
        grid->addWidget(panel, grid->rowCount(), 0, 1, grid->columnCount());
    else if (dialog.layout())
        dialog.layout()->addWidget(panel);
}

QCheckBox* CheckBox(int id, const char* text, bool checked)
{
    // The box starts without a parent; adding it to the panel's layout makes the panel its owner.
    auto* box = new QCheckBox(QString::fromUtf8(text));
    box->setObjectName(QString::number(id));
    box->setChecked(checked);
    return box;
}

void SetUpJobFileDialog(QFileDialog& dialog, bool save)
{
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setDefaultSuffix(QStringLiteral("qzh"));
    dialog.setNameFilters(JobFileNameFilters());
}

} // namespace jobfile

const QString& GetJobFileFilter()
{
    static const QString filter = LoadStringResource(IDS_JOB_FILES) + QStringLiteral("  (*.qzh)|*.qzh|")
        + LoadStringResource(IDS_ALL_FILES) + QStringLiteral(" (*.*)|*.*||");
    return filter;
}

QStringList JobFileNameFilters()
{
    // Pairs of a text and its patterns; the text already names the patterns in brackets.
    QStringList filters;
    const QStringList parts = GetJobFileFilter().split(u'|');
    // The filter splits into six parts: job text, "*.qzh", all-files text, "*.*" and two empty
    // ones from the closing "||". The pairs at 0 and 2 become filters, and the empty text at 4
    // ends the loop.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty())
            break;
        // Qt separates patterns by spaces, so a text "Pictures" with "*.a;*.b" would become
        // "Pictures (*.a *.b)".
        filters.append(parts[i].endsWith(u')')
                           ? parts[i]
                           : parts[i] + QStringLiteral(" (") + QString(parts[i + 1]).replace(u';', u' ') + u')');
    }
    return filters;
}

std::unique_ptr<QFileDialog> CreateFileDialog(bool save)
{
    auto dialog = std::make_unique<QFileDialog>();
    jobfile::SetUpJobFileDialog(*dialog, save);
    return dialog;
}

std::unique_ptr<QFileDialog> CreateOpenFileDialog()
{
    auto dialog = std::make_unique<QFileDialog>();
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    return dialog;
}

bool ShowFileDialog(QWidget* owner, const QString& title, bool save, QFileDialog& dialog, QString& path)
{
    const OwnerScope scope(dialog, owner);
    PrepareDialog(dialog, title, save, false);
    const std::optional<QStringList> chosen = PresentFileChoice(dialog);
    if (!chosen || chosen->isEmpty())
        return false;
    path = chosen->front();
    RememberFolder(path);
    return true;
}

bool ShowMultiFileDialog(QWidget* owner, const QString& title, QFileDialog& dialog, QStringList& paths)
{
    const OwnerScope scope(dialog, owner);
    PrepareDialog(dialog, title, false, true);
    const std::optional<QStringList> chosen = PresentFileChoice(dialog);
    if (!chosen || chosen->isEmpty())
        return false;
    RememberFolder(chosen->front());
    // The list is not emptied first: paths already in it stay and are sorted together with the new
    // ones, duplicates included. On cancel it is left untouched.
    paths.append(*chosen);
    std::sort(paths.begin(), paths.end());
    return true;
}

CFileExportToOpenDlg::CFileExportToOpenDlg()
    : m_includeImages(jobfile::CheckBox(kIncludeImages, "Include &images", GetJobFileSettings().ExportToQZHIncludeImages))
    , m_includeOrders(jobfile::CheckBox(kIncludeOrders, "Include &orders", GetJobFileSettings().ExportToQZHIncludeOrders))
    , m_includeOffer(jobfile::CheckBox(kIncludeOffer, "Include o&ffer", GetJobFileSettings().ExportToQZHIncludeOffer))
{
    jobfile::SetUpJobFileDialog(*this, true);
    jobfile::AddPanel(*this, kExportPanel, {m_includeImages, m_includeOrders, m_includeOffer});
}

// Runs however the dialog ended, so the states are kept after a cancel too. The boxes can still be
// read here because the base class deletes child widgets after this body.
CFileExportToOpenDlg::~CFileExportToOpenDlg()
{
    JobFileSettings& settings = GetJobFileSettings();
    settings.ExportToQZHIncludeImages = m_includeImages->isChecked();
    settings.ExportToQZHIncludeOrders = m_includeOrders->isChecked();
    settings.ExportToQZHIncludeOffer = m_includeOffer->isChecked();
}

std::unique_ptr<CFileExportToOpenDlg> CreateExportFileDialog()
{
    return std::make_unique<CFileExportToOpenDlg>();
}

