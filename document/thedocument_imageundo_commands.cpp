// The document's own image commands: the lookup of an image, the image previews of the sets
// and the export of the images. The lookup and the previews are the back end's dialogs (an SQL
// job has them); the export dialog belongs to the views, which install it.

#include "document/thedocument.h"

#include "document/backendhost.h"
#include "document/documentlog.h"
#include "document/images/imagesets.h"
#include "document/thedocumentimpl.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

enum ImageCommandId : unsigned int {
    kLookupImage = 35401,
    kImagePreviews = 32835,
    kIndividualImagePreviews = 32880,
    kGroupImagePreviews = 32881,
    kExportImages = 33002,
};

constexpr std::array kImageCommands = {kLookupImage, kImagePreviews, kIndividualImagePreviews, kGroupImagePreviews,
                                       kExportImages};

CTheDocument::ImagesExportDialog& ExportDialog()
{
    static CTheDocument::ImagesExportDialog dialog;
    return dialog;
}

} // namespace

bool CTheDocument::IsImageCommand(unsigned int commandId)
{
    return std::find(kImageCommands.begin(), kImageCommands.end(), commandId) != kImageCommands.end();
}

bool CTheDocument::OnImageCommand(unsigned int commandId)
{
    switch (commandId) {
    case kLookupImage:
        OnLookupImage();
        return true;
    case kImagePreviews:
        OnImagePreviews();
        return true;
    case kIndividualImagePreviews:
    case kGroupImagePreviews:
        OnImagePreviewsOfSet(commandId);
        return true;
    case kExportImages:
        OnExportImages();
        return true;
    default:
        return false;
    }
}

void CTheDocument::OnLookupImage()
{
    if (m_impl && m_impl->CanFindImage())
        m_impl->FindImage();
}

void CTheDocument::OnImagePreviews()
{
    if (m_impl && m_impl->CanEditDraftSize())
        m_impl->EditDraftSize(kGroupImages);
}

void CTheDocument::OnImagePreviewsOfSet(unsigned int commandId)
{
    if (m_impl && m_impl->CanEditDraftSize())
        m_impl->EditDraftSize(commandId == kIndividualImagePreviews ? kIndividualImages : kGroupImages);
}

void CTheDocument::OnExportImages()
{
    if (!IsOpen())
        return;
    if (!ExportDialog()) {
        qCWarning(lcDocument) << "no images export dialog is installed";
        return;
    }
    BackEndHost* host = GetBackEndHost();
    ExportDialog()(*this, host ? host->GetMainWindow() : nullptr);
}

CTheDocument::ImagesExportDialog CTheDocument::SetImagesExportDialog(ImagesExportDialog dialog)
{
    return std::exchange(ExportDialog(), std::move(dialog));
}
