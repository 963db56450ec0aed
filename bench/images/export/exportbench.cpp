// The image export's speed goal: 200 images of 24 megapixels of a job file, each referring to
// a JPEG file, are written as JPEG files of their own size within 1.25 x the time libjpeg-turbo
// takes for the same work on every core in the same run: each file decoded and encoded again
// at the export's quality, a line at a time, and written. Processor seconds an image are
// printed beside, as a shared machine may give either run fewer cores.

#include "bench/benchapplication.h"
#include "bench/processorseconds.h"
#include "document/backendkinds.h"
#include "document/imagefilebitmaps.h"
#include "document/images/imagesets.h"
#include "document/images/newimagedata.h"
#include "document/jobfile/jobfilebackend.h"
#include "document/jobfile/jobfilesettings.h"
#include "document/newjobparameters.h"
#include "document/thedocument.h"
#include "bench/images/photofiles.h"
#include "images/export/imageexportsettings.h"
#include "images/export/imagesexportdlg.h"
#include "imaging/engine.h"
#include "platform/registry/temporarysettings.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtConcurrent>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <jpeglib.h>
#include <string>
#include <vector>

namespace {

constexpr int kImages = 200;
constexpr int kWidth = 6000;
constexpr int kHeight = 4000;
constexpr double kFloorLimit = 1.25;

// The group images of the job, each referring to its file; the engine decodes a file only
// to the size its thumbnail needs, so that filling the job costs little.
void FillJob(CTheDocument& job, const QStringList& paths)
{
    for (const QString& path : paths) {
        NewImageData data;
        data.Bitmap = LoadImageFileBitmap(path, QString(), 0, "exportbench");
        data.FilePath = path;
        job.InsertImage(kGroupImages, -1, data, 1, ImageColorSettings());
    }
}

// The file decoded and encoded again at the quality by libjpeg-turbo, one line at a time, into
// the target file; the bytes written.
qint64 RecodeWithLibjpeg(const QString& source, const QString& target, int quality)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray bytes = in.readAll();
    jpeg_decompress_struct decoder{};
    jpeg_error_mgr decodeErrors{};
    decoder.err = jpeg_std_error(&decodeErrors);
    jpeg_create_decompress(&decoder);
    jpeg_mem_src(&decoder, reinterpret_cast<const unsigned char*>(bytes.constData()), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&decoder, TRUE);
    decoder.out_color_space = JCS_RGB;
    jpeg_start_decompress(&decoder);

    jpeg_compress_struct encoder{};
    jpeg_error_mgr encodeErrors{};
    encoder.err = jpeg_std_error(&encodeErrors);
    jpeg_create_compress(&encoder);
    unsigned char* encoded = nullptr;
    unsigned long encodedSize = 0;
    jpeg_mem_dest(&encoder, &encoded, &encodedSize);
    encoder.image_width = decoder.output_width;
    encoder.image_height = decoder.output_height;
    encoder.input_components = 3;
    encoder.in_color_space = JCS_RGB;
    jpeg_set_defaults(&encoder);
    jpeg_set_quality(&encoder, quality, TRUE);
    jpeg_start_compress(&encoder, TRUE);
    std::vector<unsigned char> line(std::size_t(decoder.output_width) * 3);
    JSAMPROW row = line.data();
    while (decoder.output_scanline < decoder.output_height) {
        jpeg_read_scanlines(&decoder, &row, 1);
        jpeg_write_scanlines(&encoder, &row, 1);
    }
    jpeg_finish_compress(&encoder);
    jpeg_finish_decompress(&decoder);
    jpeg_destroy_decompress(&decoder);
    jpeg_destroy_compress(&encoder);
    QFile out(target);
    const qint64 written = out.open(QIODevice::WriteOnly) ? out.write(reinterpret_cast<const char*>(encoded), static_cast<qint64>(encodedSize)) : 0;
    std::free(encoded);
    return written;
}

void BM_ExportImagesUsesEveryCore(benchmark::State& state)
{
    BenchApplication();
    const TemporarySettingsFolder settings;
    RegisterJobFileBackEnd();
    qyvImage::RegisterImagingEngine();
    QTemporaryDir folder(benchphotos::MemoryFolder(QStringLiteral("export-bench")));
    GetJobFileSettings().FilesPath = folder.path() + u'/';
    const QStringList paths = benchphotos::MakePhotoFiles(folder, kImages, kWidth, kHeight, QStringLiteral("SHOT_"));
    const QString output = folder.filePath(QStringLiteral("out"));
    QDir().mkpath(output);

    CImageExportSettings& exportSettings = GetImageExportSettings();
    exportSettings.Path = output;
    exportSettings.FilenameWidth = 3;
    exportSettings.FilenamePre[6] = QStringLiteral("IMG_");
    exportSettings.FilenameExt = QStringLiteral("jpg");
    exportSettings.Type = kImageExportTypeJpeg;
    exportSettings.SameSize = true;

    const int quality = qyvImage::JpegQualityArgumentOfLevel(2) - 1;
    const QString floorOutput = folder.filePath(QStringLiteral("floor"));
    QDir().mkpath(floorOutput);
    double ratio = 0.0;
    double exportSeconds = 0.0;
    double exportProcessor = 0.0;
    double floorSeconds = 0.0;
    double floorProcessor = 0.0;
    for (auto _ : state) {
        CTheDocument job(kJobFileBackEnd);
        const NewJobParameters empty{{QStringLiteral("Empty"), oleauto::Variant(true)}};
        job.NewJob(folder.filePath(QStringLiteral("Bench.qzh")), 0, empty, true);
        FillJob(job, paths);
        QElapsedTimer timer;
        timer.start();
        const std::function<qint64(const QString&)> recode = [&](const QString& path) {
            return RecodeWithLibjpeg(path, floorOutput + u'/' + QFileInfo(path).fileName(), quality);
        };
        floorProcessor = ProcessorSeconds([&] { QtConcurrent::blockingMapped<QList<qint64>>(paths, recode); });
        floorSeconds = timer.nsecsElapsed() * 1e-9;
        CImagesExportDlg dialog(job, nullptr);
        timer.start();
        exportProcessor = ProcessorSeconds([&] { dialog.StartButton()->click(); });
        exportSeconds = timer.nsecsElapsed() * 1e-9;
        job.CloseJob();
        ratio = exportSeconds / floorSeconds;
        if (dialog.GetExportedCount() != kImages)
            state.SkipWithError(("the export wrote " + std::to_string(dialog.GetExportedCount()) + " images").c_str());
    }
    state.counters["export_s"] = exportSeconds;
    state.counters["floor_s"] = floorSeconds;
    state.counters["ratio"] = ratio;
    state.counters["export_cpu_s_per_image"] = exportProcessor / kImages;
    state.counters["floor_cpu_s_per_image"] = floorProcessor / kImages;
    std::printf("export of %d images: %.2f s (%.3f processor s an image); floor, libjpeg-turbo on every core: %.2f s "
                "(%.3f processor s an image); ratio %.2f, processor ratio %.2f\n",
                kImages, exportSeconds, exportProcessor / kImages, floorSeconds, floorProcessor / kImages, ratio,
                exportProcessor / floorProcessor);
    if (ratio > kFloorLimit)
        state.SkipWithError(("the export takes " + std::to_string(ratio) + " x libjpeg-turbo's time on every core, above 1.25")
                                .c_str());
}

BENCHMARK(BM_ExportImagesUsesEveryCore)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
