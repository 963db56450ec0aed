// The file commands that close, save or delete the open job.

#include "document/thedocument.h"

#include "document/filecommandhost.h"
#include "document/filecommands/filecommandsteps.h"
#include "document/filecommands/filecommandtexts.h"
#include "document/filecommands/jobfileexport.h"
#include "document/jobfile/jobfiledialogs.h"
#include "document/jobfile/jobfilesettings.h"
#include "document/thedocumentimpl.h"
#include "foundation/errors/messagepresenter.h"
#include "foundation/errors/myexception.h"
#include "win/hresult.h"

#include <QStringList>

namespace {

// What a job holds that its backup file does not carry yet, named for the user; empty when the
// backup takes everything. The merge behind the backup copies neither order sets nor
// pre-orders, and the job's own would be gone with it.
QStringList LeftOutOfBackup(CTheDocumentImpl& backEnd)
{
    const CTheDocumentImpl::OrderSetIds sets = backEnd.GetOrderSetIds();
    bool preOrders = !backEnd.GetPreOrderedObjects(CObjectID()).empty();
    for (const CObjectID& set : sets)
        preOrders = preOrders || !backEnd.GetPreOrderedObjects(set).empty();
    QStringList what;
    if (preOrders)
        what.append(QStringLiteral("pre-orders"));
    if (!sets.empty())
        what.append(QStringLiteral("order sets"));
    return what;
}

} // namespace

void CTheDocument::OnFileClose()
{
    RunFileCommand([this] {
        if (!GetJobFileSettings().FileOnNew && !SaveModified())
            return false;
        return ClosedOrSaidSo(CloseJob());
    });
}

void CTheDocument::OnFileCloseCompact()
{
    RunFileCommand([this] {
        if (!GetJobFileSettings().FileOnNew && !SaveModified())
            return false;
        if (!m_impl)
            return false;
        const bool wasOpen = m_impl->IsOpen();
        bool compacted = false;
        try {
            compacted = m_impl->Compact();
        } catch (const CMyException& e) {
            // The job was closed before its file was rewritten: Undo must not reach into the
            // next job, whatever became of the file. A cancel there ends the command as Close
            // does, with the file as it was.
            if (m_impl->IsOpen())
                throw;
            m_undoRing.Clear();
            if (e.GetHResult() != E_ABORT)
                throw;
            return true;
        }
        if (!compacted) {
            if (wasOpen && m_impl->IsOpen())
                SayJobNotClosed();
            return false;
        }
        // The job is closed as by Close: Undo must not reach into the next job.
        m_undoRing.Clear();
        return true;
    });
}

void CTheDocument::OnFileSave()
{
    RunFileCommand([this] {
        if (!m_impl || IsBusy())
            return false;
        // Saved whether or not it changed: the file takes the open count raised at open, and
        // the save events tell those who keep something of their own in the job.
        if (!m_impl->Save())
            return false;
        AddToRecentFileList(m_impl->GetPathName());
        return true;
    });
}

void CTheDocument::OnFileSaveAs()
{
    RunFileCommand([this] {
        if (!m_impl || IsBusy() || !m_impl->SaveJobAs())
            return false;
        const QString path = m_impl->GetPathName();
        SetWorkingFolder(path);
        AddToRecentFileList(path);
        return true;
    });
}

void CTheDocument::OnFileDelete()
{
    RunFileCommand([this] {
        if (!m_impl)
            return false;
        // Refused before anything is asked or written: a backup without them would lose them
        // with the job.
        if (const QStringList leftOut = LeftOutOfBackup(*m_impl); !leftOut.isEmpty())
            throw CMyException(E_NOTIMPL, BackupCannotCarryText(leftOut));
        if (ShowMessage(DeleteJobQuestion(), QMessageBox::Question, QMessageBox::Yes | QMessageBox::No)
            != QMessageBox::Yes)
            return false;
        QString backup;
        {
            const auto dialog = CreateFileDialog(true);
            if (!ShowFileDialog(FileCommandWindow(), BackupFileTitle(), true, *dialog, backup))
                return false;
        }
        // The job goes only once its backup is whole, its offer included.
        if (!::ExportToJobFile(*this, backup, true, true, true))
            return false;
        const QString deleted = m_impl->GetPathName();
        if (!m_impl->DeleteJob())
            return false;
        m_undoRing.Clear();
        // An entry left for the job would name nothing that opens.
        if (m_fileCommandHost)
            m_fileCommandHost->RemoveFromRecentFileList(deleted);
        return true;
    });
}
