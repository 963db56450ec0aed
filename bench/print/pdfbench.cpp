// The program's own PDF output against Qt's PDF writer on the same group page, printed three
// times: a letter page of six photographs, rendered at 300 dpi. Qt's writer draws the rendered
// page picture each time; the program's builder renders it and embeds it as a JPEG. Printed,
// ours over Qt's: "pages_per_second_ratio" with the print settings' defaults, where a page
// printed again reuses its picture (at least 1 is the goal), "rerendered_pages_per_second_ratio"
// with every copy rendered again, and "file_size_ratio" (at most 1 is the goal).
// BREVANTO_BENCH_PDF names a file to keep one of our PDFs in, for a look at it.
#include "render/letterpage.h"

#include "../render/printrender.h"

#include "designengine/designengine.h"
#include "foundation/graphics/colormanagementsettings.h"
#include "imaging/engine.h"
#include "print/output/printtopdf.h"
#include "document/printsettings/printsettings.h"

#include "../benchapplication.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

using benchrender::RenderForPrint;
using benchrender::Seconds;

constexpr int kDpi = 300;
constexpr int kPages = 3;
constexpr int kRounds = 5;

// kPages copies of the page, each rendered again, through Qt's writer.
qint64 WriteWithQt(CPage& page, const QString& path)
{
    QPdfWriter writer(path);
    writer.setResolution(kDpi);
    writer.setPageSize(QPageSize(QPageSize::Letter));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    for (int i = 0; i < kPages; ++i) {
        if (i > 0)
            writer.newPage();
        // Drawn in the layout Qt's painter draws fastest on, as the builder draws.
        const QImage picture = RenderForPrint(page, kDpi, QImage::Format_RGB32);
        painter.drawImage(QRect(0, 0, picture.width(), picture.height()), picture);
    }
    painter.end();
    return QFileInfo(path).size();
}

// kPages copies through the builder.
qint64 WriteWithBuilder(CPage& page)
{
    CPdf pdf(nullptr);
    pdf.Begin();
    const FrameSize size = page.GetPageSize();
    for (int i = 0; i < kPages; ++i)
        pdf.AddPage(page, {size.unit, size.width / 2, size.height / 2, size.width, size.height, 0.0}, 1);
    const QString path = pdf.Finish(true);
    const qint64 bytes = QFileInfo(path).size();
    const QString keep = qEnvironmentVariable("BREVANTO_BENCH_PDF");
    if (!keep.isEmpty()) {
        QFile::remove(keep);
        if (QFile::rename(path, keep))
            return bytes;
    }
    QFile::remove(path);
    return bytes;
}

void BM_PdfAgainstQtWriter(benchmark::State& state)
{
    BenchApplication();
    qyvImage::RegisterImagingEngine();
    RegisterDesignEngine();
    GetColorManagementSettings().Enabled = false;
    QTemporaryDir folder;
    CPrintSettings& settings = GetPrintSettings();
    settings.outputKind = PrintOutputKind::PdfFile;
    settings.folderPdf = folder.path();
    settings.filenameUse = 2;
    settings.pdfDpi = kDpi;
    rendertest::LetterPage page(6, QSize(400, 300), QSize(1600, 1200));

    // A round of each side first, untimed: the first drawing loads fonts and colour tables
    // that every later one finds ready. Then interleaved rounds, so that a busy spell of a
    // shared machine falls on both sides alike.
    settings.rerenderCopies = false;
    WriteWithBuilder(page);
    WriteWithQt(page, folder.filePath(QStringLiteral("qt.pdf")));
    double ours = 0;
    double oursRerendered = 0;
    double qt = 0;
    qint64 ourBytes = 0;
    qint64 qtBytes = 0;
    for (auto _ : state) {
        for (int round = 0; round < kRounds; ++round) {
            settings.rerenderCopies = false;
            ours += Seconds([&] { ourBytes = WriteWithBuilder(page); });
            settings.rerenderCopies = true;
            oursRerendered += Seconds([&] { WriteWithBuilder(page); });
            qt += Seconds([&] { qtBytes = WriteWithQt(page, folder.filePath(QStringLiteral("qt.pdf"))); });
        }
    }
    // Pages per second of ours over Qt's is Qt's time over ours.
    state.counters["pages_per_second_ratio"] = qt / ours;
    state.counters["rerendered_pages_per_second_ratio"] = qt / oursRerendered;
    state.counters["file_size_ratio"] = double(ourBytes) / double(qtBytes);
    state.counters["our_bytes"] = double(ourBytes);
    state.counters["qt_bytes"] = double(qtBytes);
    std::printf("PDF of %d copies over %d rounds, each copy drawn again on both sides: ours %.3f s, Qt's %.3f s, pages per "
                "second ratio %.2f; reusing the picture: %.3f s, ratio %.2f; file size ratio %.2f\n",
                kPages, kRounds, oursRerendered, qt, qt / oursRerendered, ours, qt / ours, double(ourBytes) / double(qtBytes));
}
BENCHMARK(BM_PdfAgainstQtWriter)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
