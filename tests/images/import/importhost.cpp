// A host window for trying the imports by hand until the group images frame opens them:
// "images_import_host JOB FOLDER" makes a new job file, lists the folder's files in the dialog
// and shows it. When the dialog is closed the job's folders are printed with the images on
// their group pages. A run that finishes hides the dialog, which then ends the host too.
// "images_import_host --hot JOB [SOCKET]" makes a new job file and shows a window with the
// import panel bar docked and the import from a hot source, taking the clipboard's pictures
// and the capture devices' bitmaps (at the socket given, else the session's own); the window
// counts the group images. Closing the window ends the host and prints the count.
#include "document/backendkinds.h"
#include "document/groups/groupimages.h"
#include "document/images/imageevents.h"
#include "document/images/imagesets.h"
#include "document/jobfile/jobfilebackend.h"
#include "document/newjobparameters.h"
#include "document/thedocument.h"
#include "images/import/imagesfromdiskdlg.h"
#include "images/import/imagesfromhotdlg.h"
#include "images/import/imagesimportpaneldlg.h"
#include "imaging/engine.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QTimer>

#include <cstdio>

namespace {

// Ends the host once a run went through its list.
class FinishedRun : public EventSink {
public:
    bool OnEvent(EventSource* /*source*/, Event& event) override
    {
        if (auto* stop = dynamic_cast<ImageImportStopEvent*>(&event); stop && stop->Finished)
            QTimer::singleShot(0, qApp, &QApplication::quit);
        return true;
    }
};

// Shows the count of the group images as images are added.
class ImageCount : public EventSink {
public:
    ImageCount(CTheDocument& document, QLabel& label)
        : m_document(document), m_label(label)
    {
        Show();
    }
    bool OnEvent(EventSource* /*source*/, Event& event) override
    {
        if (dynamic_cast<ImageAddedEvent*>(&event))
            QTimer::singleShot(0, &m_label, [this] { Show(); });
        return true;
    }

private:
    void Show() { m_label.setText(QStringLiteral("Group images: %1").arg(m_document.GetImageCount(kGroupImages))); }
    CTheDocument& m_document;
    QLabel& m_label;
};

bool MakeJob(CTheDocument& document, const char* path)
{
    const NewJobParameters empty{{QStringLiteral("Empty"), oleauto::Variant(true)}};
    if (document.NewJob(QString::fromLocal8Bit(path), 0, empty, true))
        return true;
    std::fprintf(stderr, "cannot make the job %s\n", path);
    return false;
}

int RunHotSource(QApplication& application, CTheDocument& document, const QString& socket)
{
    int result = 0;
    {
        QMainWindow frame;
        frame.setWindowTitle(QStringLiteral("Import host"));
        auto* count = new QLabel(&frame);
        count->setAlignment(Qt::AlignCenter);
        frame.setCentralWidget(count);
        ImageCount counter(document, *count);
        document.Connect(&counter);
        auto* bar = new CImagesImportPanelDlg(document, &frame);
        frame.addDockWidget(Qt::LeftDockWidgetArea, bar);
        CImagesFromHotDlg dialog(document, &frame,
                                 socket.isEmpty() ? HotSourceChannel::DefaultServerPath() : socket);
        frame.resize(1000, 700);
        frame.show();
        dialog.show();
        std::printf("channel %s\n", qPrintable(dialog.Channel().ServerPath()));
        std::fflush(stdout);
        result = application.exec();
        document.Disconnect(&counter);
    }
    std::printf("images %d\n", document.GetImageCount(kGroupImages));
    document.CloseJob();
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const bool hot = argc >= 3 && QByteArray(argv[1]) == "--hot";
    if (argc < 3) {
        std::fprintf(stderr, "usage: images_import_host JOB FOLDER\n       images_import_host --hot JOB [SOCKET]\n");
        return 2;
    }
    RegisterJobFileBackEnd();
    qyvImage::RegisterImagingEngine();
    CTheDocument document(kJobFileBackEnd);
    if (!MakeJob(document, hot ? argv[2] : argv[1]))
        return 1;
    if (hot)
        return RunHotSource(application, document, argc >= 4 ? QString::fromLocal8Bit(argv[3]) : QString());
    int result = 0;
    FinishedRun finished;
    document.Connect(&finished);
    {
        CImagesFromDiskDlg dialog(document, nullptr);
        dialog.AddFolderTree(QString::fromLocal8Bit(argv[2]));
        dialog.resize(900, 600);
        dialog.show();
        QObject::connect(&dialog, &QDialog::finished, &application, &QApplication::quit);
        result = application.exec();
    }
    std::printf("images %d\n", document.GetImageCount(kGroupImages));
    for (const CObjectID& folder : document.GetFolders()) {
        const int images = document.HasFolderGroup(folder)
                               ? int(document.GetGroupImages(document.GetFolderGroup(folder)).GetCount())
                               : -1;
        std::printf("folder \"%s\" page images %d\n", qPrintable(document.GetFolderName(folder)), images);
    }
    document.Disconnect(&finished);
    document.CloseJob();
    return result;
}
