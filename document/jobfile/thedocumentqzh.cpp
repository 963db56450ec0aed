// The job-file back end's object: its naming, keys, state questions and job settings.

#include "document/jobfile/thedocumentqzh.h"

#include "document/templates/designcatalogues.h"
#include "document/templates/designs.h"
#include "document/documentevents.h"
#include "document/documentruntime.h"
#include "document/thedocument.h"
#include "foundation/archive/base64.h"
#include "foundation/files/pathtext.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"

CTheDocumentQZH::CTheDocumentQZH(CTheDocument& document)
    : CTheDocumentImpl(&document)
{
}

// The document closes the job before it lets its back end go; a root storage still held is
// released without a commit, leaving the file as it was last saved.
CTheDocumentQZH::~CTheDocumentQZH() = default;

bool CTheDocumentQZH::IsOpen()
{
    return m_open;
}

bool CTheDocumentQZH::IsUntitled()
{
    return m_path.isEmpty();
}

bool CTheDocumentQZH::IsReadOnly()
{
    return m_readOnly;
}

bool CTheDocumentQZH::NeedsNewerSource()
{
    return false;
}

bool CTheDocumentQZH::IsBusy()
{
    return false;
}

bool CTheDocumentQZH::IsModified()
{
    return m_modified;
}

QString CTheDocumentQZH::EnsureJobKey()
{
    if (m_header.FileKey.isEmpty()) {
        m_header.FileKey = MakeRandomCode();
        // The new key is in memory only, so the job now has something to save; later calls return
        // the same key.
        m_modified = true;
    }
    return m_header.FileKey;
}

// Replaces the key even when there is one, unlike EnsureJobKey, so a key handed out before no
// longer matches GetJobKey.
QString CTheDocumentQZH::NewJobKey()
{
    m_header.FileKey = MakeRandomCode();
    m_modified = true;
    return m_header.FileKey;
}

QString CTheDocumentQZH::GetJobKey()
{
    return m_header.FileKey;
}

std::string CTheDocumentQZH::GetJobGlobalId()
{
    // Sixteen bytes are 128 bits; at six bits a character that takes 21 full characters and one
    // partly used.
    return EncodeDigest(m_header.FileId);
}

QString CTheDocumentQZH::GetPathName()
{
    return m_open ? m_path : QString();
}

QString CTheDocumentQZH::GetJobTitle()
{
    // Asked before the path, as a closed job with an empty path would otherwise be given the
    // untitled text.
    if (!m_open)
        return QString();
    return m_path.isEmpty() ? LoadStringResource(IDS_UNTITLED) : GetFileTitleFromPath(m_path);
}

QString CTheDocumentQZH::GetJobFileName()
{
    if (!m_open)
        return QString();
    return m_path.isEmpty() ? LoadStringResource(IDS_UNTITLED) : GetFileNameFromPath(m_path);
}

bool CTheDocumentQZH::HasIndexedImages(std::int32_t imageSet)
{
    // The attributes hold a single flag, which answers for set -2 alone; any other set gets false.
    return imageSet == -2 && m_attributes.IndexedImages;
}

HeightSettings CTheDocumentQZH::GetHeightSettings()
{
    return m_heightSettings;
}

void CTheDocumentQZH::SetTemplateFolder(const QString& folder)
{
    if (folder == m_attributes.AttributeText3)
        return;
    // Stored before the event fires, so that a handler calling GetTemplateFolder sees the new
    // folder. A folder that is not empty also makes the attributes stream version 3.
    m_attributes.AttributeText3 = folder;
    TemplateFolderEvent event(folder);
    Document()->Fire(event);
}

QString CTheDocumentQZH::GetTemplateFolder()
{
    return m_attributes.AttributeText3;
}

CDesigns* CTheDocumentQZH::GetDesigns()
{
    // Made at the first call and owned by this object; callers borrow the pointer and must not
    // delete it.
    if (!m_designs)
        m_designs = CreateDesigns();
    return m_designs.get();
}
