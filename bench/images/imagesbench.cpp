// The images view's speed goal: a screen of 8 x 6 thumbnails already in the image cache
// paints within 1.15 x as long in a job of 40 000 images as in one of 1 000, both measured in
// one run, so that nothing a cell asks of the document grows with the job.

#include "bench/sizeratio.h"
#include "images/allimagesview.h"
#include "foundation/testpictures.h"
#include "platform/registry/temporarysettings.h"

#include "document/backendkinds.h"
#include "document/images/imagecolorsettings.h"
#include "document/images/imagesets.h"
#include "document/jobfile/jobfilebackend.h"
#include "document/jobfile/jobfilesettings.h"
#include "document/newjobparameters.h"
#include "registry/profile.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <memory>

namespace {

constexpr int kAcross = 8;
constexpr int kDown = 6;

// A job file of count small images and a view of 8 x 6 cells over it, the page in the middle
// of the job showing, its thumbnails loaded into the image cache.
class Screen {
public:
    explicit Screen(int count)
    {
        GetJobFileSettings().FilesPath = m_folder.path();
        const NewJobParameters empty{{QStringLiteral("Empty"), oleauto::Variant(true)}};
        m_document.NewJob(m_folder.filePath(QStringLiteral("Bench.qzh")), 0, empty, true);
        QImage picture(48, 64, QImage::Format_RGB32);
        for (int i = 0; i < count; ++i) {
            picture.fill(qRgb(i % 256, (i / 256) % 256, 128));
            AddPictureImage(m_document, picture);
        }
        WriteProfileInt(QStringLiteral("Settings\\ImageList"), QStringLiteral("CellNoAcross"), kAcross);
        WriteProfileInt(QStringLiteral("Settings\\ImageList"), QStringLiteral("CellNoDown"), kDown);
        m_view = std::make_unique<AllImagesView>(&m_document);
        m_view->resize(1200, 860);
        m_view->Create();
        m_view->AddAllCells();
        COwnerCellCtl* cells = m_view->GetListCtl();
        cells->SetTopIndex(COwnerCellCtl::CellRef::ByIndex(count / 2));
        for (int i = 0; i < kAcross * kDown; ++i)
            m_document.GetImageBitmap(m_view->GetImageIdAt(cells->GetTopIndex() + i), 4);
        m_target = QImage(cells->size(), QImage::Format_RGB32);
    }

    ~Screen()
    {
        m_view.reset();
        m_document.CloseJob();
    }

    // Seconds for one paint of the whole page.
    double Paint()
    {
        COwnerCellCtl* cells = m_view->GetListCtl();
        QPainter painter(&m_target);
        QElapsedTimer timer;
        timer.start();
        cells->DoPaint(&painter, cells->GetClientRect(), cells->GetClientRect());
        return timer.nsecsElapsed() * 1e-9;
    }

private:
    QTemporaryDir m_folder;
    CTheDocument m_document{kJobFileBackEnd};
    std::unique_ptr<AllImagesView> m_view;
    QImage m_target;
};

void BM_PaintCachedScreenAgainstJobSize(benchmark::State& state)
{
    // The application goes before the program's exit: the widgets' style data that Qt drops
    // at exit must still have their application then.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "images_bench";
    char* argv[] = {name, nullptr};
    QApplication application(argc, argv);
    // The view reads and writes its arrangement in the profile: not the user's.
    const TemporarySettingsFolder settings;
    RegisterJobFileBackEnd();
    testpictures::RegisterEngines();
    Screen small(1000);
    Screen large(40000);
    RunSizeRatio(
        state, [&] { return small.Paint(); }, [&] { return large.Paint(); }, 1.15,
        "a cached screen of 40 000 images paints more than 1.15 x as long as of 1 000");
}

BENCHMARK(BM_PaintCachedScreenAgainstJobSize)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
