// The job-file back end's file operations: creating, opening, saving, closing, compacting
// and deleting job files, and the storage helpers every family of the job file uses.

#include "document/jobfile/thedocumentqzh.h"

#include "com/errorinfo.h"
#include "document/backendhost.h"
#include "document/defaultdetailfields.h"
#include "document/templates/designs.h"
#include "document/documentevents.h"
#include "document/documentruntime.h"
#include "document/freezeguard.h"
#include "document/images/aspectratios.h"
#include "document/jobfile/jobfilebusy.h"
#include "document/jobfile/jobfilecopy.h"
#include "document/jobfile/jobfiledialogs.h"
#include "document/jobfile/jobfilelog.h"
#include "document/jobfile/jobfilesettings.h"
#include "document/images/imagesets.h"
#include "document/jobfile/jobfilestorage.h"
#include "document/jobselectionevents.h"
#include "document/thedocument.h"
#include "document/workspaces/workspace.h"
#include "document/workspaces/workspaceselectdlg.h"
#include "win/errnoerror.h"
#include "foundation/files/filemove.h"
#include "foundation/files/filesystem.h"
#include "foundation/files/pathtext.h"
#include "foundation/errors/messagepresenter.h"
#include "foundation/errors/myexception.h"
#include "foundation/files/randomnumbers.h"
#include "oleauto/bstr.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"
#include "win/systemmessage.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <optional>
#include <sys/stat.h>
#include <utility>

namespace {

// Storage failures carry the expression text "hr", whatever the check tested, and the file's
// path or the element's name in place of the system text's insert when the failure is about
// one.
void Check(HRESULT hr, int line, const QString& named = QString())
{
    if (SUCCEEDED(hr))
        return;
    if (named.isEmpty())
        throw CMyException(hr, "hr", __FILE__, line);
    throw CMyException(hr, "hr", __FILE__, line, QStringList{named});
}

// "<what failed> Error: <the system's text for the code>", the file's path in the text's
// place for a file ("%1 could not be found.").
QString StorageMessage(unsigned int textId, HRESULT hr, const QString& path)
{
    QString systemText;
    const QStringList inserts{path};
    FormatSystemMessageW(hr, &inserts, systemText);
    return LoadStringResource(textId) + u' ' + LoadStringResource(IDS_ERROR) + QStringLiteral(": ") + systemText;
}

bool IsTransacted(IStorage* root)
{
    STATSTG stat;
    return root && SUCCEEDED(root->Stat(&stat, STATFLAG_NONAME)) && (stat.grfMode & STGM_TRANSACTED) != 0;
}

// While it lives, the storage helpers ask the busy indicator before each piece they open. Only
// a transacted root can still drop what was written before the cancel; a direct one is
// written through to its end.
class CancelPoints {
public:
    CancelPoints(jobfile::BusyIndicator*& slot, jobfile::BusyIndicator& busy, IStorage* root)
        : m_slot(slot)
        , m_previous(slot)
    {
        m_slot = IsTransacted(root) ? &busy : nullptr;
    }
    ~CancelPoints() { m_slot = m_previous; }
    CancelPoints(const CancelPoints&) = delete;
    CancelPoints& operator=(const CancelPoints&) = delete;

private:
    jobfile::BusyIndicator*& m_slot;
    jobfile::BusyIndicator* m_previous;
};

// Writes into the root; when the writing stops on the way, by the user's cancel or a failure,
// the root drops what it took since the last commit, so that it holds what the file holds,
// and then takes again what the job had put into it at once (restore).
template <class Write, class Restore>
void WriteOrRevert(IStorage* root, Write write, Restore restore)
{
    try {
        write();
    } catch (...) {
        if (root) {
            root->Revert();
            restore();
        }
        throw;
    }
}

HRESULT CancelResult(jobfile::BusyIndicator& busy)
{
    return busy.WasCanceled() ? E_ABORT : S_OK;
}

// A parameter converted to the type; a value that does not convert raises its COM error.
std::optional<oleauto::Variant> Parameter(const NewJobParameters& parameters, const char* name, VARTYPE type)
{
    const auto it = parameters.find(QString::fromLatin1(name));
    if (it == parameters.end())
        return std::nullopt;
    oleauto::Variant value(it->second);
    if (const HRESULT hr = value.ChangeType(type); FAILED(hr))
        ThrowComError(hr);
    return value;
}

bool BoolParameter(const NewJobParameters& parameters, const char* name)
{
    const auto value = Parameter(parameters, name, VT_BOOL);
    return value && value->get().boolVal != 0;
}

bool SameFile(const QString& first, const QString& second)
{
    if (first == second)
        return true;
    struct stat a {};
    struct stat b {};
    return ::stat(QFile::encodeName(first).constData(), &a) == 0
        && ::stat(QFile::encodeName(second).constData(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The named child of the parent, opened for reading only or also for writing; a missing one is
// created when asked and the access allows writing. A failure names the child, so that a file
// that lacks one says which.
template <class Child>
ComPtr<Child> OpenChild(IStorage* parent, const QString& name, bool create, bool readOnly,
                        HRESULT (IStorage::*open)(const char16_t*, DWORD, Child**),
                        HRESULT (IStorage::*make)(const char16_t*, DWORD, Child**))
{
    const char16_t* const element = jobfile::Utf16(name);
    ComPtr<Child> child;
    HRESULT hr = (parent->*open)(element, STGM_SHARE_EXCLUSIVE | (readOnly ? STGM_READ : STGM_READWRITE),
                                 child.ReleaseAndGetAddressOf());
    if (hr == STG_E_FILENOTFOUND && create && !readOnly)
        hr = (parent->*make)(element, STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_READWRITE,
                             child.ReleaseAndGetAddressOf());
    Check(hr, __LINE__, name);
    return child;
}

// A job file's own template folder beside it ("Spring#templates" for "Spring.qzh"), when
// there is one.
QString JobTemplateFolder(const QString& jobPath)
{
    const QString folder
        = JoinPath(GetFolderFromPath(jobPath), GetFileTitleFromPath(jobPath) + QStringLiteral("#templates"));
    return QFileInfo(folder).isDir() ? folder : QString();
}

// The workspace a job with this code takes its presets from: the default record (everything
// from the program's defaults) when the code names none.
const Workspace& WorkspaceRecord(const QString& code)
{
    static const Workspace kDefaultRecord;
    const Workspace* found = code.isEmpty() ? nullptr : GetWorkspaceList().Find(code);
    return found ? *found : kDefaultRecord;
}

} // namespace

QWidget* CTheDocumentQZH::DialogOwner() const
{
    BackEndHost* host = Document() ? Document()->GetBackEndHost() : nullptr;
    return host ? host->GetMainWindow() : nullptr;
}

bool CTheDocumentQZH::NewJob(const QString& path, std::int32_t flags, const NewJobParameters& parameters,
                             bool setDesignsSource)
{
    if (IsBusy())
        return false;
    QString workspaceCode;
    if (GetWorkspaceList().Enabled) {
        CWorkspaceSelectDlg select(GetWorkspaceList(), workspaceCode, DialogOwner());
        if (select.DoModal() != QDialog::Accepted)
            return false;
    }
    const Workspace& workspace = WorkspaceRecord(workspaceCode);
    const JobFileSettings& settings = GetJobFileSettings();
    QString filePath = path;
    if (filePath.isEmpty() && settings.FileOnNew) {
        const auto dialog = CreateFileDialog(true);
        if (!ShowFileDialog(nullptr, LoadStringResource(IDS_NEW_JOB), true, *dialog, filePath))
            return false;
    }
    // Nothing goes on over a job that refuses to close: it stays as it was.
    if (m_open && !CloseJob())
        return false;
    const QString tempPath = filePath.isEmpty() ? MakeUntitledFile() : QString();
    const QString target = tempPath.isEmpty() ? filePath : tempPath;

    const QString packSetBefore = m_selectedPackSet;
    const QString templateFolderBefore = m_attributes.AttributeText3;
    m_root.Reset();
    ComPtr<IStorage> root;
    if (const HRESULT hr = jobfile::CreateJobFile(target, (flags & kCreateDirect) == 0, root); FAILED(hr)) {
        if (!tempPath.isEmpty())
            jobfile::RemoveFile(tempPath);
        throw CMyException(hr, StorageMessage(IDS_CANNOT_CREATE_FILE, hr, target));
    }

    // A failure on the way removes the half-made file and leaves no job open.
    try {
        // The job is made in copies, so that the members keep what they held until it stands.
        JobAttributes attributes = m_attributes;
        attributes.WorkspaceCode = workspaceCode;
        attributes.AttributeText3.clear();
        const bool empty = BoolParameter(parameters, "Empty");
        if (!empty) {
            attributes.AspectRatios = (workspace.Flags & Workspace::kDefaultAspectRatios) ? GetDefaultAspectRatios()
                                                                                         : workspace.AspectRatios;
        }
        const auto draftSize = Parameter(parameters, "DraftSize", VT_I4);
        attributes.DraftSize = draftSize ? draftSize->get().lVal : settings.DefaultDraftSize;
        attributes.PrimaryImageFirst = BoolParameter(parameters, "PrimaryIsFirst");
        attributes.MonitorMismatched = BoolParameter(parameters, "MonitorMismatched");
        if (flags & kClearIndexedImages)
            attributes.IndexedImages = false;
        if (flags & kNoImportSize)
            attributes.ImportSize = 0;
        QzhHeader header;
        const auto fileKey = Parameter(parameters, "FileKey", VT_BSTR);
        header.FileKey = fileKey ? oleauto::ToQString(fileKey->get().bstrVal) : MakeRandomCode();
        header.FileId = NewRandomGuid();
        header.OpenCount = 1;

        m_root = std::move(root);
        m_attributes = std::move(attributes);
        m_header = std::move(header);
        m_hasBitmapPadByte = false;
        m_selectedQueue.clear();
        m_selectedPackSet.clear();
        m_creator.Clear();
        m_saver.Clear();
        m_open = true;
        m_readOnly = false;
        m_path = filePath;
        m_tempPath = tempPath;
        if (setDesignsSource) {
            if (workspace.Flags & Workspace::kJobTemplates)
                GetDesigns()->SetJobSource(QString());
            else
                GetDesigns()->SetFolderSource(workspaceCode, workspace.Templates, QString());
        }
        if (!empty) {
            SetDetailFieldSet((workspace.Flags & Workspace::kDefaultDetailFields) ? GetJobFileDefaultDetailFieldSet()
                                                                                   : workspace.DetailFields);
        }
        RememberReferencedGraphics();
        CheckColorSpaces(true);
        if (settings.FileOnNew)
            Save();
    } catch (...) {
        m_entities.Clear();
        root.Reset();
        m_root.Reset();
        m_open = false;
        m_path.clear();
        m_tempPath.clear();
        jobfile::RemoveFile(target);
        throw;
    }

    m_modified = false;
    FileNewEvent created;
    Document()->Fire(created);
    FireOpenedEvents(packSetBefore, templateFolderBefore);
    return true;
}

QString CTheDocumentQZH::MakeUntitledFile() const
{
    const QString prefix = QStringLiteral("~vq");
    QString path;
    MakeTempFileName(GetJobFileSettings().FilesPath, prefix, 0, path);
    if (path.isEmpty())
        MakeTempFileName(QString(), prefix, 0, path);
    if (path.isEmpty())
        throw CMyException(win::HResultFromErrno(errno), "HRESULT_FROM_WIN32(GetLastError())", __FILE__, __LINE__);
    return path;
}

void CTheDocumentQZH::OpenRootStorage(const QString& path, bool readOnly)
{
    ComPtr<IStorage> root;
    HRESULT hr = S_OK;
    if (readOnly) {
        hr = jobfile::OpenJobFileForReading(path, false, root);
    } else {
        hr = jobfile::OpenJobFileForWriting(path, root);
        if (hr == STG_E_ACCESSDENIED) {
            hr = jobfile::OpenJobFileForReading(path, true, root);
            readOnly = true;
        }
    }
    // The storage answers "already exists" for a file that is there but no compound file:
    // for the user it is simply no job file.
    if (hr == STG_E_FILEALREADYEXISTS)
        throw CMyException(E_FILE_INVALID, LoadStringResource(IDS_FILE_INVALID));
    if (FAILED(hr)) {
        throw CMyException(hr, hr == STG_E_LOCKVIOLATION ? LoadStringResource(IDS_FILE_IN_USE)
                                                          : StorageMessage(IDS_CANNOT_OPEN_FILE, hr, path));
    }
    m_root = std::move(root);
    m_readOnly = readOnly;
}

bool CTheDocumentQZH::OpenJob(const QString& path, std::int32_t flags)
{
    if (IsBusy())
        return false;
    // Nothing goes on over a job that refuses to close: it stays as it was.
    if (m_open && !CloseJob())
        return false;
    m_root.Reset();
    OpenRootStorage(path, (flags & kOpenReadOnly) != 0);

    const CWaitCursor wait;
    const QString templateFolderBefore = m_attributes.AttributeText3;
    const QString packSetBefore = m_selectedPackSet;
    try {
        ReadQzhHeader();
    } catch (...) {
        ReleaseJob();
        throw;
    }
    ++m_header.OpenCount;
    const QString jobTemplates = JobTemplateFolder(path);
    const Workspace* workspace = OpenedWorkspace();
    if (flags & kOpenDesignsSource) {
        if (workspace && !(workspace->Flags & Workspace::kJobTemplates))
            GetDesigns()->SetFolderSource(workspace->Code, workspace->Templates, jobTemplates);
        else
            GetDesigns()->SetJobSource(jobTemplates);
    }

    m_open = true;
    m_path = path;
    m_modified = false;
    // After the modified flag is cleared, so that a default given here is offered for saving.
    if (!(flags & kOpenWithoutColorCheck))
        CheckColorSpaces(false);
    FileOpenEvent opened;
    Document()->Fire(opened);
    FireOpenedEvents(packSetBefore, templateFolderBefore);
    // Fixed image numbers last only until the job is opened again: from then on the group
    // images are numbered by their place in the list; the flag goes now, and with the next
    // save from the file too.
    if (m_attributes.IndexedImages)
        RenumberImages(kGroupImages, 0);
    m_attributes.IndexedImages = false;
    return true;
}

const Workspace* CTheDocumentQZH::OpenedWorkspace() const
{
    const QString& code = m_attributes.WorkspaceCode;
    if (code.isEmpty())
        return nullptr;
    if (const Workspace* workspace = GetWorkspaceList().Find(code))
        return workspace;
    // The job keeps its code, so that it finds its workspace again once the workspace is back.
    QString text = LoadStringResource(IDS_MISSING_WORKSPACE);
    text.replace(QStringLiteral("%1!s!"), code);
    ShowMessage(text, QMessageBox::Information, QMessageBox::Ok, DialogOwner());
    return nullptr;
}

void CTheDocumentQZH::FireOpenedEvents(const QString& packSetBefore, const QString& templateFolderBefore)
{
    QueuesSelectedEvent queues(m_selectedQueue);
    Document()->Fire(queues);
    if (m_selectedPackSet != packSetBefore) {
        PackSetSelectedEvent packSet(m_selectedPackSet);
        Document()->Fire(packSet);
    }
    if (m_attributes.AttributeText3 != templateFolderBefore) {
        TemplateFolderEvent folder(m_attributes.AttributeText3);
        Document()->Fire(folder);
    }
}

bool CTheDocumentQZH::ReopenJob(std::int32_t flags)
{
    if (!m_open)
        return false;
    const QString path = m_path;
    return CloseJob() && OpenJob(path, flags);
}

bool CTheDocumentQZH::Save()
{
    if (IsBusy() || !m_open)
        return false;
    if (m_readOnly)
        return true;
    if (!GetJobFileSettings().FileOnNew && IsUntitled())
        return SaveJobAs();
    const CFreezeGuard freeze(this);
    FileSavingEvent saving;
    Document()->Fire(saving);
    {
        jobfile::BusyIndicator busy(IDS_SAVING_FILE);
        const CancelPoints points(m_busy, busy, m_root.Get());
        WriteOrRevert(m_root.Get(), [this] { WriteQzhHeader(); }, [this] { RestoreUnsavedElements(); });
    }
    m_modified = false;
    FileSavedEvent saved;
    Document()->Fire(saved);
    return true;
}

bool CTheDocumentQZH::SaveJobAs()
{
    if (IsBusy() || !m_open)
        return false;
    QString chosen;
    const auto dialog = CreateFileDialog(true);
    if (!ShowFileDialog(nullptr, LoadStringResource(IDS_NEW_JOB), true, *dialog, chosen))
        return false;
    // The job's own file under another spelling: saved in place, as the user spelled it.
    if (!m_path.isEmpty() && chosen.compare(m_path, Qt::CaseInsensitive) == 0 && SameFile(chosen, m_path)) {
        m_path = chosen;
        return Save();
    }

    const CFreezeGuard freeze(this);
    FileSavingAsEvent savingAs;
    Document()->Fire(savingAs);
    jobfile::BusyIndicator busy(IDS_SAVING_FILE);
    HRESULT hr = S_OK;
    ComPtr<IStorage> saved;
    bool written = false;
    if (!m_tempPath.isEmpty()) {
        {
            const CancelPoints points(m_busy, busy, m_root.Get());
            WriteOrRevert(m_root.Get(), [this] { WriteQzhHeader(); }, [this] { RestoreUnsavedElements(); });
        }
        written = true;
        m_root.Reset();
        hr = jobfile::MoveFileReplacing(m_tempPath, chosen);
        if (SUCCEEDED(hr)) {
            // The temporary file was private to its maker; as the user's job file it takes
            // what any new file of the user gets, as a file Save As creates does.
            if (const int mode = GiveNewFileMode(chosen); mode != 0)
                qCWarning(lcJobFile) << "cannot give" << chosen << "the permissions of a new file:"
                                     << std::strerror(mode);
            // The job lives in the chosen file from here on, even when it cannot be opened.
            m_tempPath.clear();
            m_path = chosen;
            hr = jobfile::OpenJobFileForWriting(chosen, saved);
        } else {
            // The job stays where it was.
            ComPtr<IStorage> again;
            if (SUCCEEDED(jobfile::OpenJobFileForWriting(m_tempPath, again)))
                m_root = std::move(again);
        }
    } else {
        // The copy is transacted: its elements and the header below reach the chosen file in
        // one commit, so that a crash leaves that file as it was or holding the whole job.
        hr = jobfile::CreateJobFile(chosen, true, saved);
        // Only a file this call made is removed again: a refused create may name a file that
        // somebody else has open.
        const bool created = SUCCEEDED(hr);
        if (created)
            hr = jobfile::CopyElements(m_root.Get(), saved.Get(), [&busy] { return CancelResult(busy); });
        if (FAILED(hr) && created) {
            saved.Reset();
            jobfile::RemoveFile(chosen);
        }
    }
    if (FAILED(hr))
        throw CMyException(hr, StorageMessage(IDS_CANNOT_SAVE_FILE, hr, chosen));

    if (!written) {
        // The job stays in its old file until the new one holds it whole: a cancel or a
        // failure of the writing removes the new file again.
        ComPtr<IStorage> previous = std::exchange(m_root, std::move(saved));
        const bool previousReadOnly = std::exchange(m_readOnly, false);
        try {
            {
                const CancelPoints points(m_busy, busy, m_root.Get());
                WriteQzhHeader();
            }
            // From here on the job's file is open as every job file being written is.
            m_root.Reset();
            if (const HRESULT opened = jobfile::OpenJobFileForWriting(chosen, m_root); FAILED(opened))
                throw CMyException(opened, StorageMessage(IDS_CANNOT_SAVE_FILE, opened, chosen));
        } catch (...) {
            m_root = std::move(previous);
            m_readOnly = previousReadOnly;
            jobfile::RemoveFile(chosen);
            throw;
        }
    } else {
        m_root = std::move(saved);
    }
    m_path = chosen;
    m_readOnly = false;
    m_modified = false;
    FileSavingAsEvent savedAs;
    Document()->Fire(savedAs);
    return true;
}

bool CTheDocumentQZH::SaveCopyTo(const QString& path)
{
    ComPtr<IStorage> copy;
    Check(jobfile::CreateJobFile(path, false, copy), __LINE__, path);
    HRESULT hr = m_root ? m_root->CopyTo(copy.Get()) : E_POINTER;
    if (SUCCEEDED(hr))
        hr = copy->Commit(STGC_DEFAULT);
    copy.Reset();
    if (FAILED(hr))
        jobfile::RemoveFile(path);
    Check(hr, __LINE__);
    return true;
}

bool CTheDocumentQZH::CloseJob()
{
    if (!m_open)
        return true;
    const CFreezeGuard freeze(this);
    if (GetJobFileSettings().FileOnNew && m_modified && !Save())
        return false;
    FileClosingEvent closing;
    Document()->Fire(closing);
    emit fileClosing();
    ReleaseJob();
    FileCloseEvent closed;
    Document()->Fire(closed);
    emit fileClosed();
    return true;
}

// The file id, key and open count, the read-only flag, the workspace code, the attribute
// texts, the indexed-images flag, the sizes and the aspect-ratio presets stay for the next
// job, which starts from them.
void CTheDocumentQZH::ReleaseJob()
{
    // Each entity family's reset joins here as the family is built, in this order: images,
    // details, notes, graphics, masks, backgrounds, orders, groups, colour settings.
    m_reportedDamage.clear();
    ResetImages();
    ResetDetailsStorage();
    ResetNotes();
    ResetGraphics();
    ResetMasks();
    ResetBackgrounds();
    ResetOrders();
    ResetGroups();
    ResetColorProfiles();
    m_root.Reset();
    m_attributes.PrimaryImageFirst = false;
    m_attributes.MonitorMismatched = false;
    m_open = false;
    m_path.clear();
    if (!m_tempPath.isEmpty()) {
        jobfile::RemoveFile(m_tempPath);
        m_tempPath.clear();
    }
    m_imageViews.clear();
    m_heightSettings = HeightSettings();
    m_products.clear();
    m_offer = OfferRecord();
    m_modified = false;
}

bool CTheDocumentQZH::Compact()
{
    if (!m_open)
        return false;
    const QString path = m_path;
    if (!CloseJob())
        return false;
    // An untitled job leaves no file behind to compact.
    if (path.isEmpty())
        return true;

    jobfile::BusyIndicator busy(IDS_COMPACTING_FILE);
    const QString compacted = path + QStringLiteral(".cmp");
    ComPtr<IStorage> source;
    Check(jobfile::OpenJobFileExclusive(path, source), __LINE__, path);
    bool made = false;
    try {
        ComPtr<IStorage> target;
        Check(jobfile::CreateJobFile(compacted, false, target), __LINE__, compacted);
        made = true;
        Check(jobfile::CopyElements(source.Get(), target.Get(), [&busy] { return CancelResult(busy); }), __LINE__);
        Check(target->Commit(STGC_DEFAULT), __LINE__);
        target.Reset();
        // The copy must read back whole before it takes the job file's place.
        ComPtr<IStorage> copy;
        Check(jobfile::OpenJobFileForReading(compacted, false, copy), __LINE__, compacted);
        const HRESULT same = jobfile::CompareElementTrees(source.Get(), copy.Get());
        Check(same == S_FALSE ? STG_E_DOCFILECORRUPT : same, __LINE__);
        copy.Reset();
        source.Reset();
        // The last moment the user can still keep the file as it was.
        Check(CancelResult(busy), __LINE__);
        Check(jobfile::ReplaceFileAtomically(compacted, path), __LINE__, path);
    } catch (...) {
        if (made)
            jobfile::RemoveFile(compacted);
        throw;
    }
    return true;
}

bool CTheDocumentQZH::DeleteJob()
{
    const QString path = m_path;
    m_modified = false;
    if (!CloseJob())
        return false;
    if (!path.isEmpty())
        Check(jobfile::RemoveFile(path), __LINE__, path);
    return true;
}

bool CTheDocumentQZH::SaveModified()
{
    if (!m_open)
        return true;
    if (IsBusy())
        return false;
    const CFreezeGuard freeze(this);
    if (!m_modified || GetJobFileSettings().FileOnNew)
        return true;
    switch (ShowMessage(LoadStringResource(IDS_SAVE_JOB_NOW), QMessageBox::Question,
                               QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
    case QMessageBox::Yes:
        return Save();
    case QMessageBox::No:
        return true;
    default:
        return false;
    }
}

void CTheDocumentQZH::CheckCancel()
{
    if (m_busy)
        Check(CancelResult(*m_busy), __LINE__);
}

void CTheDocumentQZH::CommitRoot()
{
    CheckCancel();
    Check(m_root ? m_root->Commit(STGC_DEFAULT) : E_POINTER, __LINE__);
}

ComPtr<IStorage> CTheDocumentQZH::OpenStorage(IStorage* parent, const QString& name, bool create)
{
    Check(parent ? S_OK : E_POINTER, __LINE__);
    CheckCancel();
    return OpenChild(parent, name, create, m_readOnly, &IStorage::OpenStorage, &IStorage::CreateStorage);
}

ComPtr<IStream> CTheDocumentQZH::OpenStream(IStorage* parent, const QString& name, bool create)
{
    Check(parent ? S_OK : E_POINTER, __LINE__);
    CheckCancel();
    return OpenChild(parent, name, create, m_readOnly, &IStorage::OpenStream, &IStorage::CreateStream);
}

HRESULT CTheDocumentQZH::DestroyElement(IStorage* storage, const QString& name)
{
    return storage ? storage->DestroyElement(jobfile::Utf16(name)) : S_FALSE;
}
