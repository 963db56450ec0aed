// The job file's properties: the "File Properties" sheet over the import size and the draft
// size of the file's bitmaps, which the file keeps in bytes and the sheet shows in kilobytes.

#include "document/jobfile/thedocumentqzh.h"

#include "document/documentevents.h"
#include "document/jobfile/jobfilesettings.h"
#include "document/thedocument.h"
#include "shell/propertiesdlg.h"

void CTheDocumentQZH::EditProperties(QWidget* parent)
{
    CPropertiesDlg sheet(0, parent);
    sheet.m_workspaceCode = m_attributes.WorkspaceCode;
    sheet.m_primaryIsFirst = m_attributes.PrimaryImageFirst ? 1 : 0;
    sheet.m_imageSizeLimit = static_cast<std::int32_t>(m_attributes.ImportSize / 1024);
    sheet.m_draftSize = m_attributes.DraftSize / 1024;
    // The default for new job files changes at once, whatever becomes of the sheet.
    sheet.SetDefaultDraftSizeHandler([](std::int32_t bytes) { GetJobFileSettings().DefaultDraftSize = bytes; });
    if (sheet.DoModal() != QDialog::Accepted)
        return;
    m_attributes.ImportSize = static_cast<std::uint32_t>(sheet.m_imageSizeLimit) * 1024U;
    m_attributes.DraftSize = sheet.m_draftSize * 1024;
    PropertiesChangeEvent changed;
    Document()->Fire(changed);
    m_modified = true;
}
