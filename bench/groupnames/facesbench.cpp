// The face engine's speed goals, each as a ratio to the work it cannot avoid:
//   - process of a 4000 x 2700 tiling of six faces within 1.25 x of dlib's HOG detector alone
//     on the same picture (landmarks, pose, eyes and templates cost little beside finding);
//   - the document's detection and storing of that picture within 1.25 x of the engine's own
//     detector alone (reading the picture and storing the faces cost little beside finding);
//   - a search over 2 000 templates within 2 x of a brute-force chi-square loop over them;
//   - the detector's scan built for AVX2 and FMA, against its baseline build on the same
//     enlarged tiling in interleaved pairs of processor seconds, finding the same faces in
//     less work (its median share printed).
// The photographs come from scripts/facephotos in the build folder.

#include "bench/processorseconds.h"
#include "bench/sizeratio.h"
#include "faceengine/facephotos.h"

#include "document/documentbitmaps.h"
#include "document/images/facecapturelimits.h"
#include "document/images/imagecropscale.h"
#include "document/images/imagesets.h"
#include "document/images/newimagedata.h"
#include "document/jobfile/thedocumentqzh.h"
#include "document/jobfile/jobfilesettings.h"
#include "document/thedocument.h"
#include "faceengine/facesdlib.h"
#include "faces/tiledfacedetector.h"
#include "imaging/engine.h"

#include <benchmark/benchmark.h>
#include <dlib/image_processing/frontal_face_detector.h>
#include <dlib/opencv/cv_image.h>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

namespace {

const QSize kTiling(4000, 2700);
// No enlargement: the detector's own window.
const MinFaceSize kRule{0, 80};

template <class Body>
double Seconds(Body body)
{
    const auto start = std::chrono::steady_clock::now();
    body();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

bool NeedPhotos(benchmark::State& state)
{
    if (HaveFacePhotos())
        return true;
    state.SkipWithError(("no face photographs in " + FacePhotosFolder().toStdString() + " (scripts/facephotos)").c_str());
    return false;
}

void BM_ProcessAgainstTheDetector(benchmark::State& state)
{
    if (!NeedPhotos(state))
        return;
    UseSystemFaceModels();
    const QImage tiling = TileFacePhotos(kTiling).image;
    const QImage rgb = tiling.convertToFormat(QImage::Format_RGB888);
    const cv::Mat colour(rgb.height(), rgb.width(), CV_8UC3, const_cast<uchar*>(rgb.constBits()), rgb.bytesPerLine());
    cv::Mat gray;
    cv::cvtColor(colour, gray, cv::COLOR_RGB2GRAY);
    dlib::frontal_face_detector detector = dlib::get_frontal_face_detector();
    Faces_Dlib engine;
    RunSizeRatio(
        state, [&] { return Seconds([&] { benchmark::DoNotOptimize(detector(dlib::cv_image<unsigned char>(gray))); }); },
        [&] { return Seconds([&] { benchmark::DoNotOptimize(engine.process(tiling, kRule)); }); }, 1.25,
        "process takes too long beside the detector");
}
BENCHMARK(BM_ProcessAgainstTheDetector)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_DetectImageFacesAgainstTheEnginesDetector(benchmark::State& state)
{
    if (!NeedPhotos(state))
        return;
    UseSystemFaceModels();
    qyvImage::RegisterImagingEngine();
    QTemporaryDir folder;
    GetJobFileSettings().FilesPath = folder.path() + u'/';
    const QString picture = folder.filePath(QStringLiteral("tiling.jpg"));
    const QImage tiling = TileFacePhotos(kTiling).image;
    if (!tiling.save(picture, "JPG", 90)) {
        state.SkipWithError("cannot write the tiling");
        return;
    }
    CTheDocument document(0);
    CTheDocumentQZH backEnd(document);
    document.SetImpl(std::shared_ptr<CTheDocumentImpl>(&backEnd, [](CTheDocumentImpl*) {}));
    if (!backEnd.NewJob(folder.filePath(QStringLiteral("bench.qzh")), 0, {}, false)) {
        state.SkipWithError("cannot make the job");
        return;
    }
    QFile file(picture);
    if (!file.open(QIODevice::ReadOnly)) {
        state.SkipWithError("cannot read the tiling");
        return;
    }
    NewImageData data;
    data.Bitmap = ImageBitmap(LoadBitmapFromBytes(file.readAll()).Get());
    data.FilePath = picture;
    // Every face is stored, however far its head turns.
    GetFaceCaptureLimits() = FaceCaptureLimits{0.0, 0.0, 0.0};
    const CObjectID image = backEnd.InsertImage(kGroupImages, -1, data, 0, ImageColorSettings());
    Faces_Dlib engine;
    const QImage decoded(picture);
    RunSizeRatio(
        state, [&] { return Seconds([&] { benchmark::DoNotOptimize(engine.detectFaceRects(decoded, {0, 50})); }); },
        [&] { return Seconds([&] { benchmark::DoNotOptimize(document.DetectImageFaces(engine, image, ImageCropScale())); }); },
        1.25, "detecting and storing the faces takes too long beside the engine's detector");
    if (document.GetImageFaces(image).size() != 6)
        state.SkipWithError(("the document stored " + std::to_string(document.GetImageFaces(image).size()) + " faces, not six").c_str());
}
BENCHMARK(BM_DetectImageFacesAgainstTheEnginesDetector)->Iterations(1)->Unit(benchmark::kMillisecond);

constexpr int kScanPairs = 6;

void BM_Avx2ScanAgainstTheBaseline(benchmark::State& state)
{
    using facesdk::TiledFaceDetector;
    if (!NeedPhotos(state))
        return;
    if (!TiledFaceDetector::HasAvx2()) {
        state.SkipWithError("this processor has no AVX2 and FMA");
        return;
    }
    const QImage rgb = TileFacePhotos(kTiling).image.convertToFormat(QImage::Format_RGB888);
    const cv::Mat colour(rgb.height(), rgb.width(), CV_8UC3, const_cast<uchar*>(rgb.constBits()), rgb.bytesPerLine());
    cv::Mat gray;
    cv::cvtColor(colour, gray, cv::COLOR_RGB2GRAY);
    // Enlarged as the Names mode looks at a group photo.
    cv::resize(gray, gray, cv::Size(), 2.0, 2.0, cv::INTER_LINEAR);
    const TiledFaceDetector baseline(TiledFaceDetector::kTileSide, TiledFaceDetector::Instructions::Baseline);
    const TiledFaceDetector avx2(TiledFaceDetector::kTileSide, TiledFaceDetector::Instructions::Avx2);
    std::vector<double> shares;
    double baselineSeconds = 0.0;
    double avx2Seconds = 0.0;
    bool same = true;
    for (auto _ : state) {
        for (int pair = 0; pair < kScanPairs; ++pair) {
            std::vector<dlib::rect_detection> first;
            std::vector<dlib::rect_detection> second;
            const double b = ProcessorSeconds([&] { first = baseline.detect(gray, 0.0); });
            const double a = ProcessorSeconds([&] { second = avx2.detect(gray, 0.0); });
            baselineSeconds += b;
            avx2Seconds += a;
            shares.push_back(a / b);
            same = same && first.size() == second.size()
                   && std::equal(first.begin(), first.end(), second.begin(),
                                 [](const auto& x, const auto& y) { return x.rect == y.rect && x.weight_index == y.weight_index; });
        }
    }
    std::sort(shares.begin(), shares.end());
    const double median = (shares[shares.size() / 2] + shares[(shares.size() - 1) / 2]) / 2;
    state.counters["avx2_share"] = median;
    state.counters["baseline_cpu_s"] = baselineSeconds / kScanPairs;
    state.counters["avx2_cpu_s"] = avx2Seconds / kScanPairs;
    std::printf("detector scan, processor seconds a picture: baseline %.2f, AVX2 and FMA %.2f; median share %.2f over %d pairs\n",
                baselineSeconds / kScanPairs, avx2Seconds / kScanPairs, median, kScanPairs);
    if (!same)
        state.SkipWithError("the two builds found other faces");
    else if (median >= 1.0)
        state.SkipWithError("the AVX2 build takes no less work than the baseline");
}
BENCHMARK(BM_Avx2ScanAgainstTheBaseline)->Iterations(1)->Unit(benchmark::kSecond);

constexpr int kTemplates = 2000;
constexpr int kBins = 8 * 8 * 256;

// A template in the engine's stored form (lbphrecognizer.h): each of the 64 cells a
// histogram that sums to 1.
QByteArray RandomTemplate(std::mt19937& random, cv::Mat& histogram)
{
    std::uniform_real_distribution<float> value(0.0f, 1.0f);
    histogram.create(1, kBins, CV_32F);
    for (int cell = 0; cell < 64; ++cell) {
        float sum = 0.0f;
        for (int bin = 0; bin < 256; ++bin)
            sum += histogram.at<float>(0, cell * 256 + bin) = value(random) * value(random);
        for (int bin = 0; bin < 256; ++bin)
            histogram.at<float>(0, cell * 256 + bin) /= sum;
    }
    QByteArray bytes("LBPH");
    const auto put = [&](std::uint32_t word) {
        for (int i = 0; i < 4; ++i)
            bytes.append(static_cast<char>(word >> (8 * i)));
    };
    put(1);
    put(kBins);
    for (int i = 0; i < kBins; ++i) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &histogram.at<float>(0, i), sizeof bits);
        put(bits);
    }
    return bytes;
}

void BM_SearchAgainstABruteForceLoop(benchmark::State& state)
{
    UseSystemFaceModels();
    Faces_Dlib engine;
    std::mt19937 random(7);
    const QSharedPointer<Faces::TemplateIndex> index = engine.createIndex();
    std::vector<cv::Mat> histograms(kTemplates);
    for (int i = 0; i < kTemplates; ++i)
        index->add(QString::number(i), RandomTemplate(random, histograms[i]));
    cv::Mat queryHistogram;
    const QByteArray query = RandomTemplate(random, queryHistogram);
    // The first search builds the index; the goal is the searches after it.
    engine.search(index.data(), query, 0);
    RunSizeRatio(
        state,
        [&] {
            return Seconds([&] {
                double best = 1e300;
                for (const cv::Mat& histogram : histograms)
                    best = std::min(best, cv::compareHist(queryHistogram, histogram, cv::HISTCMP_CHISQR_ALT));
                benchmark::DoNotOptimize(best);
            });
        },
        [&] { return Seconds([&] { benchmark::DoNotOptimize(engine.search(index.data(), query, 0)); }); }, 2.0,
        "the search takes too long beside a brute-force loop");
}
BENCHMARK(BM_SearchAgainstABruteForceLoop)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
