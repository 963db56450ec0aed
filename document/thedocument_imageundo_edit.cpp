// Editing the job's images with the outside editing program the studio named: one session for
// all the images asked for, and each one the user changed taken back into the job.

#include "document/thedocument.h"

#include "document/backendhost.h"
#include "foundation/errors/messagepresenter.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"
#include "shell/editimage.h"
#include "shell/imageeditor.h"

#include <utility>
#include <vector>

namespace {

// The session's key of the image at the index: the editor gets the files in key order, and
// padded indexes keep that the order of the list.
QString SessionKey(qsizetype index)
{
    return QStringLiteral("%1").arg(index, 6, 10, QLatin1Char('0'));
}

} // namespace

bool CTheDocument::CanEditImage() const
{
    return HasImageEditor();
}

void CTheDocument::EditImages(const ImageIdList& images)
{
    BackEndHost* host = GetBackEndHost();
    QWidget* parent = host ? host->GetMainWindow() : nullptr;
    CEditImage session(ImageEditorProgram());
    for (qsizetype index = 0; index < images.size(); ++index) {
        const CObjectID& image = images[index];
        if (!HasImageFile(image)) {
            session.AddBitmap(SessionKey(index), GetImageRenderedBitmap(image).Get());
            continue;
        }
        const QString path = LocateImageFile(image);
        if (path.isEmpty()) {
            // One missing file stops the whole command: the user fixes the path first, and
            // no image is half-way through an edit.
            QString text = LoadStringResource(IDS_CANNOT_FIND_BITMAP);
            text.replace(QStringLiteral("%1!s!"), GetImagePathFilename(image));
            ShowMessage(text, QMessageBox::Warning, QMessageBox::Ok, parent);
            return;
        }
        session.AddFile(SessionKey(index), path);
    }
    if (!session.DoIt(parent))
        return;
    for (qsizetype index = 0; index < images.size(); ++index) {
        const ImageBitmap edited = session.LoadResult(SessionKey(index));
        if (!edited)
            continue;
        Images().UpdateImageFromFile(images[index], edited);
        Images().AddImageRetouch(images[index]);
    }
}
