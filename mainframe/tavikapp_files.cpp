// The application object: opening jobs by name, the recent-file entries, and what the
// document's file commands ask of the application.

#include "mainframe/tavikapp.h"

#include "mainframe/commandids.h"
#include "mainframe/mainframegroup.h"
#include "mainframe/messagebox.h"
#include "mainframe/recentfilelist.h"

#include "document/filecommands/filecommandtexts.h"
#include "document/jobfile/jobfilesettings.h"
#include "document/jobpaths.h"
#include "document/thedocument.h"
#include "foundation/errors/errorbox.h"
#include "foundation/files/pathtext.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"

#include <QDir>

CTheDocument* CTavikApp::OpenDocumentFile(const QString& path)
{
    return OpenJobByName(path) == OpenOutcome::Opened ? m_document.get() : nullptr;
}

CTavikApp::OpenOutcome CTavikApp::OpenJobByName(const QString& path)
{
    if (!m_document)
        return OpenOutcome::Failed;
    OpenOutcome outcome = OpenOutcome::Kept;
    bool showCaption = false;
    const bool ranToEnd = RunUnderStandardHandler([&] {
        if (!GetJobFileSettings().FileOnNew && !m_document->SaveModified())
            return;
        if (m_document->IsOpen() && m_document->GetPathName().compare(path, Qt::CaseInsensitive) == 0) {
            outcome = OpenOutcome::Opened;
            return;
        }
        // Whatever refuses to close keeps its job: nothing unsaved is given up.
        if (m_document->IsOpen() && !m_document->CloseJob()) {
            AfxMessageBox(JobNotClosedText(), m_mainWnd.get());
            return;
        }
        outcome = OpenOutcome::Failed;
        if (!m_document->OpenJob(path, kOpenTemplatesFromJob))
            return;
        outcome = OpenOutcome::Opened;
        showCaption = true;
        AddToRecentFileList(path);
        // An SQL job has no folder; the working folder then stays.
        QDir::setCurrent(GetFolderFromPath(path));
        if (m_document->IsReadOnly())
            AfxMessageBox(LoadStringResource(IDS_READ_ONLY_FILE), m_mainWnd.get());
        m_document->ShowNotesAfterOpen();
    });
    if (showCaption || !ranToEnd)
        SetCaptionToJob();
    return outcome;
}

bool CTavikApp::OnCmdMsg(unsigned int id, CCmdUI* ui)
{
    if (!m_recentFileList || id < ID_FILE_MRU_FILE1
        || id >= ID_FILE_MRU_FILE1 + static_cast<unsigned int>(m_recentFileList->GetSize()))
        return false;
    const int index = static_cast<int>(id - ID_FILE_MRU_FILE1);
    if (ui) {
        if (id == ID_FILE_MRU_FILE1) {
            CMainFrame_Group* frame = m_mainWnd.get();
            m_recentFileList->UpdateMenu(*ui, [frame](QAction* item) {
                if (frame)
                    frame->ConnectCommandItem(item);
            });
        }
        return true;
    }
    const QString name = (*m_recentFileList)[index];
    if (name.isEmpty())
        return true;
    const OpenOutcome outcome = OpenJobByName(name);
    if (outcome == OpenOutcome::Opened)
        return true;
    // A job that did not open may be gone for good: the user learns why the entry goes, also
    // when the open failed without a word of its own.
    if (outcome == OpenOutcome::Failed)
        AfxMessageBox(RecentEntryDroppedText(name), m_mainWnd.get());
    m_recentFileList->Remove(index);
    return true;
}

QWidget* CTavikApp::GetMainWindow()
{
    return m_mainWnd.get();
}

void CTavikApp::SetCaptionSuffix(const QString& jobFileName)
{
    SetWindowTitleSuffix(m_mainWnd.get(), jobFileName);
}

void CTavikApp::AddToRecentFileList(const QString& path)
{
    if (m_recentFileList && !path.isEmpty())
        m_recentFileList->Add(path);
}

void CTavikApp::RemoveFromRecentFileList(const QString& path)
{
    if (m_recentFileList && !path.isEmpty())
        m_recentFileList->Remove(path);
}
