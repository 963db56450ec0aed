// A window over a job file of twenty made-up portraits, with the crop tool, the name labels,
// the face lines and the face details on, so that the images view can be looked at as a user
// sees it. With a file name as its argument it saves a picture of the window after a second
// and quits; without one it stays open.
#include "allimagesview.h"
#include "../foundation/testpictures.h"
#include "../platform/registry/temporarysettings.h"

#include "document/backendkinds.h"
#include "document/images/aspectratios.h"
#include "document/images/imagesets.h"
#include "document/jobfile/jobfilebackend.h"
#include "document/jobfile/jobfilesettings.h"
#include "document/newjobparameters.h"
#include "document/settings/options.h"
#include "document/settings/optionsvariables.h"
#include "registry/profile.h"

#include <QApplication>
#include <QMainWindow>
#include <QPainter>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// A head and shoulders on a coloured backdrop, the face where the landmarks below put it.
QImage Portrait(int number, bool wide)
{
    QImage picture(wide ? 300 : 240, wide ? 240 : 300, QImage::Format_RGB32);
    picture.fill(QColor::fromHsv((number * 37) % 360, 90, 200));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(picture.width() * 0.5, picture.height() * 0.4);
    painter.setBrush(QColor(60, 60, 90));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPointF(centre.x(), picture.height() * 1.0), picture.width() * 0.35, picture.height() * 0.3);
    painter.setBrush(QColor(235, 200, 170));
    painter.drawEllipse(centre, picture.width() * 0.12, picture.height() * 0.15);
    return picture;
}

Face PortraitFace(double pitch, bool eyesClosed)
{
    Face face = StraightFace(0.5, 0.4, pitch);
    face.yaw = 0.02;
    face.roll = -0.01;
    face.leftEye = {eyesClosed ? 0 : 1, 0.8};
    face.rightEye = {1, 0.8};
    return face;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    TemporarySettingsFolder settings;
    QTemporaryDir jobs;
    GetJobFileSettings().FilesPath = jobs.path();
    RegisterJobFileBackEnd();
    testpictures::RegisterEngines();

    CTheDocument document(kJobFileBackEnd);
    const NewJobParameters empty{{QStringLiteral("Empty"), oleauto::Variant(true)}};
    if (!document.NewJob(jobs.filePath(QStringLiteral("Portraits.qzh")), 0, empty, true))
        return 1;
    AspectRatioSet ratios = GetDefaultAspectRatios();
    ratios.HeadGuideOn = true;
    document.SetAspectRatios(kGroupImages, ratios);
    for (int number = 0; number < 20; ++number) {
        const CObjectID image = AddPictureImage(document, Portrait(number, number % 5 == 3));
        if (number % 4 != 1)
            document.StoreImageFaces(image, {PortraitFace(number == 6 ? 0.25 : 0.01 * number, number % 7 == 2)});
        if (number % 6 == 5)
            document.SetImageOff(image, true);
    }
    GetOptions().ViewImageTags = true;
    GetOptionsVariables().FaceLinesOn = true;
    GetOptionsVariables().FaceDetailsOn = true;

    // All twenty on one page.
    WriteProfileInt(QStringLiteral("Settings\\ImageList"), QStringLiteral("CellNoAcross"), 5);
    WriteProfileInt(QStringLiteral("Settings\\ImageList"), QStringLiteral("CellNoDown"), 4);

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Images"));
    auto* view = new AllImagesView(&document);
    window.setCentralWidget(view);
    window.resize(1200, 860);
    view->Create();
    view->AddAllCells();
    view->SetTool(CImagesView::kCropTool);
    window.show();
    view->GetListCtl()->setFocus();
    view->GetListCtl()->SetSelection(COwnerCellCtl::CellRef::ByIndex(1), false);

    // The application's idle loop draws the cells the paint declined; here a timer stands in.
    QTimer idle;
    QObject::connect(&idle, &QTimer::timeout, view->GetListCtl(), &COwnerCellCtl::OnIdle);
    idle.start(0);

    if (argc > 1) {
        const QString shot = QString::fromLocal8Bit(argv[1]);
        QTimer::singleShot(1500, [&window, &application, shot] {
            window.grab().save(shot);
            application.quit();
        });
    }
    const int result = application.exec();
    delete window.takeCentralWidget();
    document.CloseJob();
    return result;
}
