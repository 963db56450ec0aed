// Not a test: "groups_images_host JOB" makes a job file at JOB for trying the Images mode by
// hand: six group photos of the colours of a rainbow, each numbered, and the folders "Class
// 4b" (with "Choir" below it) and "Football", none with a group page yet.
#include "support/grouppages/grouppagesupport.h"

#include "document/details/detailsvalues.h"
#include "document/jobfile/jobfilesettings.h"
#include "document/jobfile/thedocumentqzh.h"
#include "document/thedocument.h"
#include "imaging/engine.h"

#include <QApplication>
#include <QFileInfo>
#include <QFont>
#include <QImage>
#include <QPainter>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: groups_images_host JOB\n");
        return 2;
    }
    const QString jobPath = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    GetJobFileSettings().FilesPath = QFileInfo(jobPath).path() + u'/';
    qyvImage::RegisterImagingEngine();
    CTheDocument document(0);
    CTheDocumentQZH backEnd(document);
    document.SetImpl(std::shared_ptr<CTheDocumentImpl>(&backEnd, [](CTheDocumentImpl*) {}));
    if (!backEnd.NewJob(jobPath, 0, {}, false)) {
        std::fprintf(stderr, "cannot make the job %s\n", argv[1]);
        return 1;
    }
    const QColor colours[] = {QColor(200, 60, 50), QColor(230, 140, 40), QColor(220, 200, 60),
                              QColor(70, 160, 80), QColor(60, 110, 190), QColor(120, 80, 170)};
    int number = 0;
    for (const QColor& colour : colours) {
        QImage picture(300, 400, QImage::Format_RGB32);
        picture.fill(colour);
        QPainter painter(&picture);
        painter.setPen(Qt::white);
        QFont font = painter.font();
        font.setPixelSize(160);
        painter.setFont(font);
        painter.drawText(picture.rect(), Qt::AlignCenter, QString::number(++number));
        painter.end();
        InsertGroupPhoto(document, picture);
    }
    const CObjectID classFolder = document.CreateFolder(CObjectID(), QStringLiteral("Class 4b"), DetailValues());
    document.CreateFolder(classFolder, QStringLiteral("Choir"), DetailValues());
    document.CreateFolder(CObjectID(), QStringLiteral("Football"), DetailValues());
    const bool saved = backEnd.Save();
    document.SetImpl(nullptr);
    return saved ? 0 : 1;
}
