/*
 * Puts a job file and an SQL job behind the same calls, so that a typed test can run unchanged on
 * either. SetUp puts a back end under the document, Photo adds a picture from a file and Reopen
 * makes the next reads come from the stored job. The free functions then build folders, subjects,
 * matches and pages through the document alone.
 */
#include "namesjobs.h"

#include "document/groups/group.h"
#include "document/images/imagesets.h"
#include "document/images/newimagedata.h"

#include <QBuffer>
#include <QFileInfo>

void JobFileNamesJob::SetUp()
{
    // The document shares a back end it does not own; the empty deleter keeps it from being
    // deleted when the last pointer goes.
    document.SetImpl(std::shared_ptr<CTheDocumentImpl>(&backEnd, [](CTheDocumentImpl*) {}));
}

void JobFileNamesJob::Reopen()
{
    SaveAndReopen();
}

CObjectID JobFileNamesJob::Photo(std::int32_t imageSet, const QString& file)
{
    return namesjob::Image(document, imageSet, QImage(file));
}

CObjectID SqlNamesJob::Photo(std::int32_t imageSet, const QString& file)
{
    const QFileInfo info(file);
    // Columns and values must stay in the same order. A file /tmp/a/1.png is stored as path /tmp/a
    // and name 1.png, and the numbers start at 1.
    const CObjectID image = AddImageRow(",Type,Number,Path,Filename", "," + std::to_string(imageSet) + ","
                                                         + std::to_string(++m_photoNumber) + ",'"
                                                         + info.absolutePath().toStdString() + "','"
                                                         + info.fileName().toStdString() + "'");
    // Made behind the back end's back: it reads the job's images again.
    BackEnd().RefreshJob();
    return image;
}

void SqlNamesJob::SetUp()
{
    SqlImageJob::SetUp();
    qyvImage::RegisterImagingEngine();
}

void SqlNamesJob::Reopen()
{
    auto fresh = std::make_shared<sqlbackendtest::OpenedSqlBackEnd>(Server(), &Document());
    fresh->OpenAs(job, QStringLiteral("Spring"));
    // Set only once the job is open, so the document never works on an unopened back end.
    Document().SetImpl(fresh);
}

namespace namesjob {

CObjectID Folder(CTheDocument& document, const char* name)
{
    return document.CreateFolder(CObjectID(), QString::fromLatin1(name), DetailValues());
}

CObjectID Subject(CTheDocument& document, const CObjectID& folder, const char* key)
{
    const CObjectID subject = document.CreateSubject(folder, QString::fromLatin1(key), DetailValues());
    document.SetSubjectKey(subject, QString::fromLatin1(key));
    return subject;
}

CObjectID Image(CTheDocument& document, std::int32_t imageSet, const QImage& picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "png");
    NewImageData data;
    data.Bitmap = ImageBitmap(LoadBitmapFromBytes(bytes).Get());
    // No picture is read from this path; the image comes from the bitmap above.
    data.FilePath = QStringLiteral("/nowhere/shot.png");
    return document.InsertImage(imageSet, -1, data, 0, ImageColorSettings());
}

void Match(CTheDocument& document, const CObjectID& image, const CObjectID& subject, bool primary)
{
    // By number: a job file gives a new image its match entry only when it is matched so.
    document.MatchNumberWithSubject(document.GetImageNumber(image), subject);
    // Follows the match, because the entry asked for here may not exist before it.
    if (primary)
        document.SetPrimaryImage(document.GetImageMatchEntry(image), true);
}

CObjectID Page(CTheDocument& document, const CObjectID& folder, const std::vector<CObjectID>& images)
{
    CGroupImages pageImages;
    for (const CObjectID& image : images)
        pageImages.Append(CGroupImages::IMAGE(image));
    return document.AddGroup(folder, GroupInfo(), CGroupVersions(), CGroupCopies(), pageImages);
}

Face FaceAt(double x, double y, double size, const char* faceTemplate)
{
    Face face;
    face.captureX = x;
    face.captureY = y;
    face.captureCX = size;
    face.captureCY = size;
    face.templateType = 1;
    face.templateValue = QByteArray(faceTemplate);
    // Landmarks are offsets from the centre: for size 0.2 the box runs from -0.1 to 0.1 and the
    // points le and re stand 0.05 to either side.
    face.landmarks.lel = QPointF(-size / 2, 0.0);
    face.landmarks.rel = QPointF(size / 2, 0.0);
    face.landmarks.le.p = QPointF(-size / 4, -size / 4);
    face.landmarks.re.p = QPointF(size / 4, -size / 4);
    face.landmarks.c = QPointF(0.0, size / 2);
    face.landmarks.n.p = QPointF(0.0, 0.0);
    face.landmarks.m.p = QPointF(0.0, size / 4);
    return face;
}

} // namespace namesjob
