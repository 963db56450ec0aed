// Not a test: a window that stands where the Names mode's group view will, for trying the
// names editor by hand. It makes a job file in a temporary folder with a page of the tiled
// face photographs (faces found by the face engine, in no row yet) and subjects to look up.
// Given a path, it only saves that job there, as a job file for trying the Names mode in the
// program itself.
#include "faceengine/facephotos.h"

#include "document/details/detailsfields.h"
#include "document/documentbitmaps.h"
#include "document/groups/group.h"
#include "document/images/imagesets.h"
#include "document/images/newimagedata.h"
#include "document/jobfile/jobfilesettings.h"
#include "document/jobfile/thedocumentqzh.h"
#include "document/thedocument.h"
#include "foundation/graphics/colormanagementsettings.h"
#include "groupnames/editor/groupnamesfaceswidget.h"
#include "faceengine/facesdlib.h"
#include "groupnames/manager/groupnamesmanager.h"
#include "groupnames/models/groupnamesfacesmodel.h"
#include "imaging/engine.h"

#include <QApplication>
#include <QBuffer>
#include <QTemporaryDir>

#include <memory>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    qyvImage::RegisterImagingEngine();
    QTemporaryDir folder;
    qputenv("BREVANTO_SETTINGS_DIR", folder.filePath(QStringLiteral("settings")).toUtf8());
    GetJobFileSettings().FilesPath = folder.path() + u'/';
    GetColorManagementSettings().BitmapSpace = 0;

    CTheDocument document{0};
    auto backEnd = std::make_shared<CTheDocumentQZH>(document);
    const QString jobPath = argc > 1 ? QString::fromLocal8Bit(argv[1]) : folder.filePath(QStringLiteral("names.qzh"));
    if (!backEnd->NewJob(jobPath, 0, {}, false))
        return 1;
    document.SetImpl(backEnd);

    DetailFields fields;
    for (const char* name : {"First Name", "Last Name"}) {
        DetailFieldDef field;
        field.Name = QString::fromLatin1(name);
        fields.Add(field);
    }
    backEnd->SetSubjectDetailFields(fields);
    const CObjectID classFolder = document.CreateFolder(CObjectID(), QStringLiteral("Class 3A"), DetailValues());
    const auto field = [&](const char* name) {
        const DetailFields& made = backEnd->GetDetailFieldSet().ItemFields;
        for (int i = 0; i < made.GetCount(); ++i) {
            if (made.GetAt(i).Name == QLatin1String(name))
                return made.GetAt(i).Id;
        }
        return CObjectID();
    };
    for (const auto& [first, last] : {std::pair{"Ann", "Lee"}, {"Bo", "Park"}, {"Cyd", "Lewis"}, {"Dora", "Levy"}}) {
        DetailValues details;
        details.SetValue(field("First Name"), oleauto::Variant(QString::fromLatin1(first)));
        details.SetValue(field("Last Name"), oleauto::Variant(QString::fromLatin1(last)));
        document.CreateSubject(classFolder, QString(), details);
    }

    const FaceTiling tiling = TileFacePhotos(QSize(2400, 1600));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    tiling.image.save(&buffer, "png");
    NewImageData data;
    data.Bitmap = ImageBitmap(LoadBitmapFromBytes(bytes).Get());
    data.FilePath = QStringLiteral("/nowhere/group.png");
    const CObjectID image = document.InsertImage(kGroupImages, -1, data, 0, ImageColorSettings());
    CGroupImages pageImages;
    pageImages.Append(CGroupImages::IMAGE(image));
    const CObjectID page = document.AddGroup(classFolder, GroupInfo(), CGroupVersions(), CGroupCopies(), pageImages);
    if (argc > 1)
        return backEnd->Save() ? 0 : 1;

    // The editor exists before the page is loaded, as in the mode's view: it follows the load.
    GroupNamesManager manager(&document);
    GroupNamesFacesWidget editor(&document, &manager);
    manager.load(page);
    UseSystemFaceModels();
    Faces_Dlib engine;
    QList<GroupNameFace> found;
    for (const Face& face : engine.process(tiling.image, {0, 50})) {
        GroupNameFace place;
        place.face = face;
        place.id = QStringLiteral("%1,%2").arg(face.captureX).arg(face.captureY);
        found.append(place);
    }
    manager.facesModel()->reset(found);

    editor.setWindowTitle(QStringLiteral("Names"));
    editor.resize(1200, 880);
    editor.show();
    return application.exec();
}
