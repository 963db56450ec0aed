// The document's import of group rows and positions from a text file.

#include "document/thedocument.h"

#include "document/details/detailvalue.h"
#include "document/details/groupnamesimportline.h"
#include "document/details/groupnamesimportopendlg.h"
#include "document/details/importednameplace.h"
#include "document/details/importnameindex.h"
#include "document/details/importtextfile.h"
#include "document/groupnames/groupnames.h"
#include "document/groupnames/groupnamesimportsettings.h"
#include "document/groups/groupcopies.h"
#include "document/groups/groupimages.h"
#include "document/groups/groupversions.h"
#include "document/groups/pagedefaults.h"
#include "document/subjects/groupevents.h"
#include "document/windowdisabler.h"
#include "foundation/errors/errorbox.h"
#include "foundation/errors/messagepresenter.h"
#include "foundation/events/waitcursor.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"
#include "shell/busyapp.h"

#include <QWidget>

#include <map>
#include <optional>

namespace {

// The batch and the main window's disabling end together on every way out, a failing
// document operation included: first the views hear the end, then the window takes input.
class GroupNamesBatch {
public:
    GroupNamesBatch(CTheDocument& document, QWidget* mainWindow)
        : m_document(document)
    {
        m_document.Fire<GroupNameMultipleBeginEvent>();
        m_disabled.emplace(mainWindow);
    }
    ~GroupNamesBatch() { m_document.Fire<GroupNameMultipleEndEvent>(); }
    GroupNamesBatch(const GroupNamesBatch&) = delete;
    GroupNamesBatch& operator=(const GroupNamesBatch&) = delete;

private:
    CTheDocument& m_document;
    std::optional<CWindowDisabler> m_disabled;
};

class GroupNamesImport {
public:
    GroupNamesImport(CTheDocument& document, const GroupNamesImportSettings& settings)
        : m_document(document)
        , m_settings(settings)
    {
    }

    // Whether any line placed a subject.
    bool Run(const QStringList& lines);

private:
    void BuildIndexes();
    // False when the line placed nobody.
    bool ImportLine(const QString& line);
    CObjectID FolderOf(const GroupNamesImportLine& parsed, const CObjectID& subject);
    CGroupNames& TouchedNames(const CObjectID& folder);
    void StoreTouched();

    CTheDocument& m_document;
    const GroupNamesImportSettings& m_settings;
    // Exact case; the first subject in job order keeps a shared text.
    std::map<QString, CObjectID> m_subjects;
    ImportNameIndex m_folders;
    std::map<CObjectID, CGroupNames> m_touched;
};

bool GroupNamesImport::Run(const QStringList& lines)
{
    BuildIndexes();
    bool placed = false;
    for (int n = 0; n < lines.size(); ++n) {
        if (n == 0 && m_settings.SkipFirstLine)
            continue;
        const QString line = WithoutTrailingSpace(lines.at(n));
        if (!line.isEmpty() && ImportLine(line))
            placed = true;
    }
    return placed;
}

void GroupNamesImport::BuildIndexes()
{
    CObjectID matchField;
    bool byField = false;
    if (!m_settings.UniqueField.isEmpty()) {
        const DetailFields& fields = m_document.GetSubjectDetailFields();
        for (int i = 0; i < fields.GetCount(); ++i) {
            if (fields.GetAt(i).Name.compare(m_settings.UniqueField, Qt::CaseInsensitive) == 0) {
                matchField = fields.GetAt(i).Id;
                byField = true;
                break;
            }
        }
    }
    for (const CObjectID& subject : m_document.GetSubjects()) {
        const QString text = byField ? DetailValueToText(m_document.GetSubjectDetailValue(subject, matchField))
                                     : m_document.GetSubjectKey(subject);
        // A subject without a value of the field cannot be named by the file.
        if (byField && text.isEmpty())
            continue;
        m_subjects.try_emplace(text, subject);
    }
    if (m_settings.HaveNamed) {
        for (const CObjectID& folder : m_document.GetFolders()) {
            const QString name = m_document.GetFolderName(folder);
            if (!name.isEmpty())
                m_folders.Add(name, folder);
        }
    }
}

bool GroupNamesImport::ImportLine(const QString& line)
{
    const GroupNamesImportLine parsed = m_settings.FileType != 0 ? ParseGroupNamesDelimited(line, m_settings)
                                                                 : ParseGroupNamesFixed(line, m_settings);
    if (!IsImportedNamePlace(parsed.Row, parsed.Position))
        return false;
    const auto found = parsed.Subject.isEmpty() ? m_subjects.end() : m_subjects.find(parsed.Subject);
    bool placed = false;
    if (found != m_subjects.end()) {
        const CObjectID folder = FolderOf(parsed, found->second);
        if (folder.isEmpty())
            return false;
        CGroupNames& names = TouchedNames(folder);
        PlaceImportedName(names, parsed.Row, parsed.Position, found->second);
        if (m_settings.HaveRowNames && !parsed.RowName.isEmpty())
            names.SetRowTitle(names.GetRowCount() - parsed.Row, parsed.RowName);
        placed = true;
    }
    StoreTouched();
    PumpImportEvents();
    return placed;
}

CObjectID GroupNamesImport::FolderOf(const GroupNamesImportLine& parsed, const CObjectID& subject)
{
    if (!m_settings.HaveNamed || parsed.FolderName.isEmpty())
        return m_document.GetSubjectHomeFolder(subject);
    CObjectID folder = m_folders.First(parsed.FolderName);
    if (folder.isEmpty()) {
        folder = m_document.CreateFolder(CObjectID(), parsed.FolderName, DetailValues());
        m_folders.Add(parsed.FolderName, folder);
    }
    return folder;
}

CGroupNames& GroupNamesImport::TouchedNames(const CObjectID& folder)
{
    if (!m_document.HasFolderGroup(folder))
        m_document.AddGroup(folder, GroupInfo(), CGroupVersions(), PageDefaults(), CGroupImages());
    const CObjectID group = m_document.GetFolderGroup(folder);
    auto touched = m_touched.find(group);
    if (touched == m_touched.end())
        touched = m_touched.emplace(group, m_document.GetGroupNames(group)).first;
    return touched->second;
}

void GroupNamesImport::StoreTouched()
{
    for (const auto& [group, names] : m_touched)
        m_document.SetGroupNames(group, names);
}

} // namespace

void CTheDocument::OnGroupNamesImport()
{
    const QString path = ChooseImportFile<CGroupNamesImportOpenDlg>(
        *this, LoadStringResource(IDS_IMPORT_GROUP_NAMES_TITLE), TheGroupNamesImportSettings().Path);
    if (path.isEmpty())
        return;
    RunUnderStandardHandler([&] { ImportGroupNamesFile(path); });
}

void CTheDocument::ImportGroupNamesFile(const QString& path)
{
    CWaitCursor wait;
    std::optional<CBusyApp> busy(std::in_place, IDS_IMPORTING_FILE, 1);
    QStringList lines;
    QString reason;
    if (!ReadImportFile(path, lines, reason)) {
        busy.reset();
        ReportUnreadableImportFile(path, reason);
        return;
    }
    bool placed = false;
    {
        const GroupNamesBatch batch(*this, ImportMainWindow(*this));
        placed = GroupNamesImport(*this, TheGroupNamesImportSettings()).Run(lines);
    }
    if (!placed) {
        busy.reset();
        ShowMessage(QStringLiteral("No line of the file placed a subject on a group page: %1").arg(path),
                    QMessageBox::Information, QMessageBox::Ok);
    }
}
