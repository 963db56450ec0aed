// The draft (preview) size of an SQL job's image sets: the document's settings hold it per
// set, the job's auxiliary store the sizes there are to choose from.

#include "document/sqlbackend/thedocumentsql.h"

#include "document/documentevents.h"
#include "document/documentsettings.h"
#include "document/sqlbackend/imagepreviewdlg.h"
#include "document/thedocument.h"

bool CTheDocumentSQL::CanEditDraftSize()
{
    return true;
}

bool CTheDocumentSQL::EditDraftSize(std::int32_t imageSet)
{
    CImagePreviewDlg dialog(*this, imageSet, DialogOwner());
    if (dialog.DoModal() != QDialog::Accepted)
        return false;
    SetDraftSize(dialog.GetChosenSize(), imageSet);
    return true;
}

std::int32_t CTheDocumentSQL::GetDraftSizeSetting(std::int32_t imageSet) const
{
    return GetImagePreviewSize(imageSet);
}

std::vector<std::int32_t> CTheDocumentSQL::GetDraftSizes(std::int32_t imageSet) const
{
    std::vector<std::int32_t> sizes;
    for (const auto& [size, quality] : GetAuxiliaryImageSizes(imageSet))
        sizes.push_back(size);
    return sizes;
}

void CTheDocumentSQL::SetDraftSize(std::int32_t size, std::int32_t imageSet)
{
    if (GetImagePreviewSize(imageSet) == size)
        return;
    SetImagePreviewSize(imageSet, size);
    GetImageCache().Clear();
    if (CTheDocument* document = Document()) {
        ImageDraftSizeChanged changed;
        document->Fire(changed);
    }
}
