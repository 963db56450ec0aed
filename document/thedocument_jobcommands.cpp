// The job commands the document carries out itself over the main window: the detail fields,
// the notes and the properties of the open job.

#include "document/thedocument.h"

#include "document/backendhost.h"
#include "document/filecommandhost.h"
#include "document/thedocumentimpl.h"
#include "foundation/errors/errorbox.h"
#include "shell/notesdlg.h"

#include <QDialog>

namespace {

QWidget* MainWindowOf(const CTheDocument& document)
{
    BackEndHost* host = document.GetBackEndHost();
    return host ? host->GetMainWindow() : nullptr;
}

} // namespace

void CTheDocument::OnDetailFields()
{
    if (!m_impl)
        return;
    QWidget* parent = MainWindowOf(*this);
    RunUnderStandardHandler([this, parent] { m_impl->EditDetailFields(parent); });
}

QString CTheDocument::GetJobNotes()
{
    return m_impl ? m_impl->GetJobNotes() : QString();
}

void CTheDocument::OnFileNotes()
{
    if (!m_impl)
        return;
    QWidget* parent = MainWindowOf(*this);
    RunUnderStandardHandler([this, parent] {
        CNotesDlg dialog(m_impl->GetJobNotes(), true, parent);
        if (dialog.DoModal() == QDialog::Accepted)
            m_impl->SetJobNotes(dialog.GetNotes());
    });
}

void CTheDocument::ShowNotesAfterOpen()
{
    if (!m_impl || !m_impl->ShowsNotesOnOpen())
        return;
    const QString notes = m_impl->GetJobNotes();
    if (notes.isEmpty())
        return;
    CNotesDlg dialog(notes, false, MainWindowOf(*this));
    dialog.DoModal();
}

void CTheDocument::OnFileProperties()
{
    if (!m_impl)
        return;
    QWidget* parent = MainWindowOf(*this);
    const QString before = m_impl->GetPathName();
    RunUnderStandardHandler([this, parent] { m_impl->EditProperties(parent); });
    // An SQL job is kept in the recent-file list by its name, which the properties may have
    // changed (also when a later change failed).
    const QString after = m_impl ? m_impl->GetPathName() : QString();
    if (m_fileCommandHost && !before.isEmpty() && !after.isEmpty() && after != before) {
        m_fileCommandHost->RemoveFromRecentFileList(before);
        m_fileCommandHost->AddToRecentFileList(after);
    }
}
