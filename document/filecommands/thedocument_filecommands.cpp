// The file commands that make or open a job, the runner every file command goes through, and
// the table that finds a command's handler.

#include "document/thedocument.h"

#include "document/filecommandhost.h"
#include "document/filecommands/filecommandsteps.h"
#include "document/jobfile/jobfiledialogs.h"
#include "document/jobpaths.h"
#include "document/sqljobchooser.h"
#include "document/thedocumentimpl.h"
#include "foundation/errors/errorbox.h"
#include "foundation/errors/messagepresenter.h"
#include "foundation/errors/myexception.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"

#include <algorithm>
#include <array>

namespace {

struct FileCommand {
    unsigned int id; // the command id of the menus, toolbars and accelerators
    void (CTheDocument::*handler)();
};

// The array's length is deduced, so a new command needs only its row here. The ids must stay
// distinct, because the search stops at the first match.
constexpr std::array kFileCommands = {
    FileCommand{57600, &CTheDocument::OnFileNew},
    FileCommand{57601, &CTheDocument::OnFileOpen},
    FileCommand{32837, &CTheDocument::OnFileNewQzh},
    FileCommand{32838, &CTheDocument::OnFileOpenQzh},
    FileCommand{32839, &CTheDocument::OnFileNewSql},
    FileCommand{32840, &CTheDocument::OnFileOpenSql},
    FileCommand{57602, &CTheDocument::OnFileClose},
    FileCommand{32821, &CTheDocument::OnFileCloseCompact},
    FileCommand{57603, &CTheDocument::OnFileSave},
    FileCommand{57604, &CTheDocument::OnFileSaveAs},
    FileCommand{32845, &CTheDocument::OnFileDelete},
};

// Returns a pointer into the static table, valid for the whole run, or null for an id that is not
// a file command.
const FileCommand* FindFileCommand(unsigned int commandId)
{
    const auto it = std::find_if(kFileCommands.begin(), kFileCommands.end(),
                                 [commandId](const FileCommand& command) { return command.id == commandId; });
    return it == kFileCommands.end() ? nullptr : &*it;
}

} // namespace

bool CTheDocument::IsFileCommand(unsigned int commandId)
{
    return FindFileCommand(commandId) != nullptr;
}

// The answer tells whether the id was a file command, not whether the command succeeded: 57600
// gives true even when the user cancels the new job.
bool CTheDocument::OnFileCommand(unsigned int commandId)
{
    const FileCommand* command = FindFileCommand(commandId);
    if (!command)
        return false;
    (this->*(command->handler))();
    return true;
}

// The steps return true when the caption is to be refreshed and false when they stopped early.
// Exceptions other than a cancel go on to the standard handler.
void CTheDocument::RunFileCommand(const std::function<bool()>& steps)
{
    // Starts true because an exception skips the assignment below: if the handler returns after an
    // error, the caption is still refreshed, as the steps may already have closed or replaced the
    // job.
    bool updateCaption = true;
    RunUnderStandardHandler([&] {
        try {
            updateCaption = steps();
        } catch (const CMyException& e) {
            // The user's cancel of a long step is a cancel like any other, not an error.
            if (e.GetHResult() != E_ABORT)
                throw;
            updateCaption = false;
        }
    });
    // The back end is read only now, since the steps may have put another one in place. Without
    // one the suffix becomes empty.
    if (updateCaption && m_fileCommandHost)
        m_fileCommandHost->SetCaptionSuffix(m_impl ? m_impl->GetJobFileName() : QString());
}

// Null without a host, in which case the dialogs get no owner window.
QWidget* CTheDocument::FileCommandWindow() const
{
    return m_fileCommandHost ? m_fileCommandHost->GetMainWindow() : nullptr;
}

void CTheDocument::AddToRecentFileList(const QString& path)
{
    if (m_fileCommandHost)
        m_fileCommandHost->AddToRecentFileList(path);
}

namespace {

// Only case is ignored: "C:\Jobs\A.qzh" matches "c:\jobs\a.QZH", but a path written with forward
// slashes does not.
bool SamePath(const QString& left, const QString& right)
{
    return left.compare(right, Qt::CaseInsensitive) == 0;
}

// Opens the chosen job in place of the open one, with a back end of the kind; false when it is
// the open job already, or the open job refuses to close, or the chosen one does not open.
bool OpenInPlace(CTheDocument& document, DocumentKind kind, const QString& path)
{
    // The kind is compared too, so an equal path under the other back end still counts as a
    // different job.
    if (document.GetKind() == kind && document.IsOpen() && SamePath(document.GetPathName(), path))
        return false;
    // The order matters: the open job is closed through its own back end before SetKind brings in
    // the chosen kind, and each step runs only if the one before succeeded.
    return ClosedOrSaidSo(document.CloseJob()) && document.SetKind(kind)
        && document.OpenJob(path, kOpenTemplatesFromJob);
}

} // namespace

// Only picks the handler for the default kind. That handler calls RunFileCommand itself, so this
// one does not; any other kind does nothing.
void CTheDocument::OnFileNew()
{
    switch (GetDefaultKind()) {
    case kSqlBackEnd:
        OnFileNewSql();
        break;
    case kJobFileBackEnd:
        OnFileNewQzh();
        break;
    default:
        break;
    }
}

void CTheDocument::OnFileOpen()
{
    switch (GetDefaultKind()) {
    case kSqlBackEnd:
        OnFileOpenSql();
        break;
    case kJobFileBackEnd:
        OnFileOpenQzh();
        break;
    default:
        break;
    }
}

void CTheDocument::OnFileNewSql()
{
    RunFileCommand([this] {
        if (!SaveModified())
            return false;
        // The job is chosen before the open one is closed, so that cancelling the dialog leaves
        // the open job as it was.
        QString path;
        NewJobParameters parameters;
        if (!ChooseSqlJob(FileCommandWindow(), LoadStringResource(IDS_NEW_JOB), true, path, &parameters))
            return false;
        if (IsOpen() && !ClosedOrSaidSo(CloseJob()))
            return false;
        // m_impl may be null until SetKind succeeds, so it is used only after that test.
        if (!SetKind(kSqlBackEnd) || !m_impl->NewJob(path, 0, parameters, true))
            return false;
        SetWorkingFolder(m_impl->GetPathName());
        // Takes the path from the back end, which holds the new job, rather than the chooser's
        // text.
        AddToRecentFileList(m_impl->GetPathName());
        return true;
    });
}

void CTheDocument::OnFileNewQzh()
{
    RunFileCommand([this] {
        if (!SaveModified())
            return false;
        // Nothing is asked between saving and closing here, so the old job is already closed when
        // NewJob runs.
        if (IsOpen() && !ClosedOrSaidSo(CloseJob()))
            return false;
        if (!SetKind(kJobFileBackEnd) || !m_impl->NewJob(QString(), 0, NewJobParameters(), true))
            return false;
        // A new job may still be untitled: it joins the recent files when it is saved.
        SetWorkingFolder(m_impl->GetPathName());
        return true;
    });
}

void CTheDocument::OnFileOpenSql()
{
    RunFileCommand([this] {
        if (!SaveModified())
            return false;
        QString path;
        // Opening creates nothing, so no new-job parameters are collected.
        if (!ChooseSqlJob(FileCommandWindow(), LoadStringResource(IDS_OPEN_JOB), false, path, nullptr))
            return false;
        // Also false when the chosen job is the open one: the command then ends without showing
        // its notes again or touching the recent files.
        if (!OpenInPlace(*this, kSqlBackEnd, path))
            return false;
        ShowNotesAfterOpen();
        AddToRecentFileList(path);
        return true;
    });
}

void CTheDocument::OnFileOpenQzh()
{
    RunFileCommand([this] {
        if (!SaveModified())
            return false;
        QString path;
        {
            // The inner block destroys the dialog before the open job is closed and the chosen one
            // opened.
            const auto dialog = CreateFileDialog(false);
            if (!ShowFileDialog(FileCommandWindow(), LoadStringResource(IDS_OPEN_JOB), false, *dialog, path))
                return false;
        }
        if (!OpenInPlace(*this, kJobFileBackEnd, path))
            return false;
        // Reached only once the job is open, so a failed open changes neither the working folder
        // nor the recent files.
        SetWorkingFolder(path);
        // Asked after the open, because the answer concerns the job now in the document. The
        // warning does not stop the command: a read-only job stays open and is listed as recent.
        if (IsReadOnly())
            ShowMessage(LoadStringResource(IDS_READ_ONLY_FILE), QMessageBox::Warning, QMessageBox::Ok);
        ShowNotesAfterOpen();
        AddToRecentFileList(path);
        return true;
    });
}
