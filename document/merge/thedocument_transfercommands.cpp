// The commands that move whole jobs: merge, import, new from a job file and export, with the
// table that finds a command's handler.

#include "document/thedocument.h"

#include "document/jobfile/fileopenforsqldlg.h"
#include "document/jobfile/jobfiledialogs.h"
#include "document/jobfile/jobfilesettings.h"
#include "document/jobpaths.h"
#include "document/merge/mergelog.h"
#include "document/merge/mergesetup.h"
#include "foundation/events/waitcursor.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"
#include "shell/busyapp.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>

namespace {

struct TransferCommand {
    unsigned int id; // the command id of the menus, toolbars and accelerators
    void (CTheDocument::*handler)();
};

// The one place that ties ids to handlers. IsTransferCommand and OnTransferCommand both search it,
// so an entry added here is recognised and run without another change. The first match wins, so an
// id should appear once.
constexpr std::array kTransferCommands = {
    TransferCommand{32828, &CTheDocument::OnFileMerge},      TransferCommand{32842, &CTheDocument::OnFileMergeQzh},
    TransferCommand{32843, &CTheDocument::OnFileMergeSql},   TransferCommand{32844, &CTheDocument::OnFileImportQzh},
    TransferCommand{32834, &CTheDocument::OnFileNewFromQzh}, TransferCommand{32836, &CTheDocument::OnFileExportToQzh},
};

// The pointer leads into the static table and stays valid for the whole run; null means the id is
// not a transfer command.
const TransferCommand* FindTransferCommand(unsigned int commandId)
{
    const auto it = std::find_if(kTransferCommands.begin(), kTransferCommands.end(),
                                 [commandId](const TransferCommand& command) { return command.id == commandId; });
    return it == kTransferCommands.end() ? nullptr : &*it;
}

// Whether the two paths name one file: the same device and inode, whatever names lead there.
bool SameFile(const QString& left, const QString& right)
{
    struct stat a {};
    struct stat b {};
    // stat follows symbolic links, so a link to the open job's file counts as that file although
    // the path texts differ. A path that cannot be examined counts as a different file.
    if (::stat(left.toLocal8Bit().constData(), &a) != 0 || ::stat(right.toLocal8Bit().constData(), &b) != 0)
        return false;
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

bool CTheDocument::IsTransferCommand(unsigned int commandId)
{
    return FindTransferCommand(commandId) != nullptr;
}

// True says that the id belongs to this table and its handler ran, not that the command succeeded;
// the handlers return nothing.
bool CTheDocument::OnTransferCommand(unsigned int commandId)
{
    const TransferCommand* command = FindTransferCommand(commandId);
    if (!command)
        return false;
    (this->*(command->handler))();
    return true;
}

// An open job file takes only job files here; otherwise the default kind decides. With an SQL job
// open and job files as the default, OnFileMergeQzh is called and passes the command on to
// OnFileImportQzh.
void CTheDocument::OnFileMerge()
{
    if (GetKind() == kJobFileBackEnd) {
        OnFileMergeQzh();
        return;
    }
    switch (GetDefaultKind()) {
    case kSqlBackEnd:
        OnFileMergeSql();
        break;
    case kJobFileBackEnd:
        OnFileMergeQzh();
        break;
    default:
        break;
    }
}

void CTheDocument::OnFileMergeQzh()
{
    // An SQL job takes a file through the import, which first looks for its keys in the database.
    // OnFileImportQzh hands over in the other direction only for an open job file, so the two
    // cannot call each other endlessly.
    if (IsOpen() && GetKind() == kSqlBackEnd) {
        OnFileImportQzh();
        return;
    }
    RunFileCommand([this] {
        QStringList paths;
        {
            // The block destroys the dialog before the merging starts.
            const auto dialog = CreateOpenFileDialog();
            if (!ShowMultiFileDialog(FileCommandWindow(), LoadStringResource(IDS_MERGE_FILE), *dialog, paths))
                return false;
        }
        const CWaitCursor wait;
        CBusyApp busy(IDS_MERGING_FILE);
        for (const QString& path : paths) {
            // A cancel stops before the next file; the loop does not undo the files merged before
            // it.
            if (busy.IsCancelled())
                break;
            if (IsOpen() && SameFile(GetPathName(), path)) {
                qCInfo(lcMerge).noquote() << "The open job's own file is not merged into it:" << path;
                continue;
            }
            // The result is not looked at: a file that returns false is passed over and the next
            // one follows, while an exception leaves the loop and ends the command.
            MergeFromPath(path, 0, 0, false, false);
        }
        return false;
    });
}

// Takes a single job, unlike the merge of files. Job paths are compared as text without regard to
// case, so "Spring" and "spring" are one job; SameFile would not do, as an SQL job is not a file
// on disk.
void CTheDocument::OnFileMergeSql()
{
    RunFileCommand([this] {
        QString path;
        if (!ChooseMergeJob(FileCommandWindow(), QStringLiteral("Merge job"), path))
            return false;
        // A job is not merged into itself.
        if (GetKind() == kSqlBackEnd && IsOpen() && GetPathName().compare(path, Qt::CaseInsensitive) == 0)
            return false;
        const CWaitCursor wait;
        CBusyApp busy(IDS_MERGING_FILE);
        MergeFromPath(path, 1, 0, false, false);
        return false;
    });
}

void CTheDocument::OnFileImportQzh()
{
    if (IsOpen() && GetKind() == kJobFileBackEnd) {
        OnFileMergeQzh();
        return;
    }
    RunFileCommand([this] {
        // Asked before anything else because the import may close the open job or put another in
        // its place.
        if (!SaveModified())
            return false;
        QString path;
        {
            const auto dialog = CreateFileDialog(false);
            if (!ShowFileDialog(FileCommandWindow(), QStringLiteral("Import file"), false, *dialog, path))
                return false;
        }
        // False covers a cancelled choice as well as a failure; the save and the reload are then
        // left out.
        if (!ImportJobFile(path))
            return false;
        // Every view reloads the job as it now is.
        return m_impl->Save() && m_impl->ReopenJob(kOpenTemplatesFromJob);
    });
}

void CTheDocument::OnFileNewFromQzh()
{
    RunFileCommand([this] {
        if (!SaveModified())
            return false;
        QString path;
        {
            const auto dialog = CreateOpenForSqlFileDialog();
            if (!ShowFileDialog(FileCommandWindow(), LoadStringResource(IDS_OPEN_JOB), false, *dialog, path))
                return false;
        }
        // The job is closed only after a file has been chosen, so cancelling the dialog leaves it
        // open. The kind follows the close and comes before NewJobFromFile, which reads it.
        if (!CloseForNewJob() || !SetKind(GetDefaultKind()))
            return false;
        // With the option set the new job gets new keys; otherwise an SQL job is created with the
        // file's key.
        if (!NewJobFromFile(path, GetJobFileSettings().JobIndependentFromFrom))
            return false;
        // The path is that of the job just made, not that of the file it came from.
        AddToRecentFileList(m_impl->GetPathName());
        return true;
    });
}

// The dialog gives only the path; whether images, orders and the offer go along comes from the
// stored export options.
void CTheDocument::OnFileExportToQzh()
{
    RunFileCommand([this] {
        QString path;
        {
            const auto dialog = CreateExportFileDialog();
            if (!ShowFileDialog(FileCommandWindow(), LoadStringResource(IDS_SAVE_JOB), true, *dialog, path))
                return false;
        }
        const JobFileSettings& settings = GetJobFileSettings();
        ExportToJobFile(path, settings.ExportToQZHIncludeImages, settings.ExportToQZHIncludeOrders,
                        settings.ExportToQZHIncludeOffer);
        return false;
    });
}
