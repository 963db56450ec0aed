// Face recognition in the images view: the faces in the part of each selected image that its
// crop shows replace the image's stored faces, one image after the other behind the busy
// indicator.
#include "images/imagesview.h"

#include "document/backendhost.h"
#include "document/images/faces.h"
#include "document/thedocument.h"
#include "foundation/errors/errorbox.h"
#include "foundation/events/waitcursor.h"
#include "faceengine/confirmfacesbusy.h"
#include "shell/busyapp.h"

void CImagesView::OnRecognizeFaces()
{
    const int count = static_cast<int>(GetSelectedImages().size());
    if (count == 0)
        return;
    const QSharedPointer<Faces> engine = [this] {
        if (m_facesEngineMaker)
            return m_facesEngineMaker();
        BackEndHost* host = m_document->GetBackEndHost();
        return ConfirmFacesBusy(host ? host->GetMainWindow() : nullptr);
    }();
    const CWaitCursor wait;
    CBusyApp busy(QStringLiteral("Detecting faces"));
    if (!engine)
        return;
    busy.SetProgressRange(count);
    try {
        int reached = 0;
        for (auto cell = m_listCtl->GetNextSelected(COwnerCellCtl::CellRef::ByIndex(0)); cell.index >= 0;
             cell = m_listCtl->GetNextSelected(COwnerCellCtl::CellRef::ByIndex(cell.index + 1))) {
            if (busy.IsCancelled())
                break;
            busy.SetProgressValue(++reached);
            const CObjectID image(GetImageIdAt(cell.index));
            // An image without a picture, or one the engine fails on, keeps its faces.
            m_document->DetectImageFaces(*engine, image, m_document->GetImageCropScaleForView(image, m_viewId));
        }
    } catch (...) {
        ReportCurrentException();
    }
}
