// A host window for trying the import from disk by hand until the group images frame opens it:
// "images_import_host JOB FOLDER" makes a new job file, lists the folder's files in the dialog
// and shows it. When the dialog is closed the job's folders are printed with the images on
// their group pages. A run that finishes hides the dialog, which then ends the host too.
#include "document/backendkinds.h"
#include "document/groups/groupimages.h"
#include "document/images/imageevents.h"
#include "document/images/imagesets.h"
#include "document/jobfile/jobfilebackend.h"
#include "document/newjobparameters.h"
#include "document/thedocument.h"
#include "images/import/imagesfromdiskdlg.h"
#include "imaging/engine.h"

#include <QApplication>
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

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: images_import_host JOB FOLDER\n");
        return 2;
    }
    RegisterJobFileBackEnd();
    qyvImage::RegisterImagingEngine();
    CTheDocument document(kJobFileBackEnd);
    const NewJobParameters empty{{QStringLiteral("Empty"), oleauto::Variant(true)}};
    if (!document.NewJob(QString::fromLocal8Bit(argv[1]), 0, empty, true)) {
        std::fprintf(stderr, "cannot make the job %s\n", argv[1]);
        return 1;
    }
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
