// A school's group day, walked through the program's own commands as the road test walks it,
// against the work the road cannot do without, both measured in one run on the same files:
// the whole road within 1.2 x that floor, both under 8 GB of memory, on a job file and on an SQL job of the test server
// (scripts/test's MariaDB; the SQL runs are skipped without one), at 8 and at 80 classes of 25,
// the larger road taking at most 1.2 x the smaller's time per class. Each run prints its steps
// against their parts of the floor. The face photographs come from scripts/facephotos in the
// build folder.

#include "bench/road/elapsedseconds.h"
#include "bench/road/roadfloor.h"
#include "faceengine/facephotos.h"
#include "groupnames/manager/namesjobs.h"
#include "platform/designengine/designenginetestsupport.h"
#include "road/roadsteps.h"
#include "support/schoolday/schooldayfiles.h"

#include "bench/benchapplication.h"
#include "document/images/imagecropscale.h"
#include "document/images/imagesets.h"
#include "document/thedocument.h"
#include "faceengine/facesdlib.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

constexpr int kSubjectsPerClass = 25;
constexpr double kFloorLimit = 1.2;
constexpr double kPerClassLimit = 1.2;
constexpr std::int64_t kMemoryLimit = std::int64_t(8) << 30;

struct RoadTimes {
    double portraits = 0.0;
    double classList = 0.0;
    double photos = 0.0;
    double names = 0.0;
    double print = 0.0;
    QString imported;
    std::int64_t pdfBytes = 0;
    int pdfs = 0;
    // The size of the first page's picture.
    QSize pagePixels;
    // The most memory the process held on the road.
    std::int64_t peakBytes = 0;

    // The portraits were taken before the group day: they are the job's, not the road's.
    double Road() const { return classList + photos + names + print; }
};

// The pixels of the first picture in the PDF file, as its image dictionary gives them.
QSize FirstPictureSize(const QString& pdf)
{
    QFile file(pdf);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromLatin1(file.readAll());
    const QRegularExpressionMatch width = QRegularExpression(QStringLiteral("/Width (\\d+)\\s")).match(text);
    const QRegularExpressionMatch height = QRegularExpression(QStringLiteral("/Height (\\d+)\\s")).match(text);
    if (!width.hasMatch() || !height.hasMatch())
        return {};
    return QSize(width.captured(1).toInt(), height.captured(1).toInt());
}

QStringList FilesIn(const QString& folder)
{
    QStringList paths;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name))
        paths << dir.filePath(name);
    return paths;
}

// A job of the names tests' kind, made and walked outside a test.
template <class Job>
class RoadRun final : public Job {
public:
    void TestBody() override {}

    // False when the job cannot be made: an SQL job without a test server.
    bool Begin()
    {
        this->SetUp();
        if (this->IsSkipped() || this->HasFatalFailure())
            return false;
        m_steps = std::make_unique<RoadSteps>(this->Document());
        return true;
    }
    void End()
    {
        m_steps.reset();
        this->TearDown();
    }

    RoadTimes Walk(const schoolday::Files& files, Faces& engine, const QString& output)
    {
        RoadTimes times;
        TakePeakBytes();
        times.classList = ElapsedSeconds([&] { m_steps->ImportClassList(files.classList); });
        times.portraits = ElapsedSeconds([&] { AddPortraits(files, engine); });
        times.photos = ElapsedSeconds([&] { times.imported = m_steps->ImportGroupPhotos(files.groupPhotoFolder); });
        m_steps->UseTemplateOnEveryPage(files.templateFolder, files.templateName);
        times.names = ElapsedSeconds([&] { m_steps->DetectNamesOnEveryPage(engine); });
        QStringList pdfs;
        times.print = ElapsedSeconds([&] { pdfs = m_steps->PrintEveryPage(output); });
        times.peakBytes = TakePeakBytes();
        for (const QString& pdf : pdfs)
            times.pdfBytes += QFileInfo(pdf).size();
        times.pdfs = int(pdfs.size());
        if (!pdfs.isEmpty())
            times.pagePixels = FirstPictureSize(pdfs.front());
        return times;
    }
    QStringList Messages() const { return m_steps->messages; }

private:
    // The portraits the studio took before the group day, each its subject's primary image
    // with its face found, as the Images mode's face command finds it.
    void AddPortraits(const schoolday::Files& files, Faces& engine)
    {
        CTheDocument& document = this->Document();
        if (!document.GetSubjectDetailFields().ContainsName(QStringLiteral("ID"))) {
            m_steps->messages << QStringLiteral("the job has no subject field \"ID\" after the class list import");
            return;
        }
        const CObjectID idField = document.GetSubjectDetailFields().GetByName(QStringLiteral("ID")).Id;
        QHash<QString, CObjectID> subjects;
        for (const CObjectID& subject : document.GetSubjects()) {
            const oleauto::Variant value = document.GetSubjectDetailValue(subject, idField);
            if (value.vt() == VT_BSTR)
                subjects.insert(oleauto::ToQString(value.get().bstrVal), subject);
        }
        for (const schoolday::Subject& person : files.subjects) {
            const CObjectID portrait = this->Photo(kIndividualImages, person.portrait);
            namesjob::Match(document, portrait, subjects.value(person.id), true);
            document.DetectImageFaces(engine, portrait, ImageCropScale());
        }
    }

    std::unique_ptr<RoadSteps> m_steps;
};

void PrintTable(const char* job, int classes, const RoadTimes& road, const RoadFloor& floor)
{
    std::printf("\n%s, %d classes (%d subjects); portraits added beforehand in %.2f s; photos: %s; %lld PDF bytes\n",
                job, classes, classes * kSubjectsPerClass, road.portraits, qPrintable(road.imported),
                static_cast<long long>(road.pdfBytes));
    std::printf("  %-28s %9s   %-34s %9s\n", "road step", "s", "its part of the floor", "s");
    std::printf("  %-28s %9.2f   %-34s %9.2f\n", "class list import", road.classList, "read every input byte once", floor.read);
    std::printf("  %-28s %9.2f   %-34s %9.2f\n", "group photos from disk", road.photos, "decode each group photo once", floor.decode);
    std::printf("  %-28s %9.2f   %-34s %9.2f\n", "detect and recognise names", road.names, "the face detector alone", floor.detect);
    std::printf("  %-28s %9.2f   %-34s %9.2f\n", "print every page to PDF", road.print,
                "draw, encode and write each once", floor.Print());
    std::printf("  %-28s %9.2f   %-34s %9.2f   ratio %.2f\n", "whole road", road.Road(), "floor", floor.Total(),
                road.Road() / floor.Total());
    std::printf("  %-28s %9.2f   %-34s %9.2f   ratio %.2f\n", "names step", road.names, "decode and detect", floor.decode + floor.detect,
                road.names / (floor.decode + floor.detect));
    std::printf("  %-28s %9.2f   %-34s %9.2f   ratio %.2f\n", "print step", road.print, "draw, encode, write", floor.Print(),
                road.print / floor.Print());
    std::printf("  peak memory: road %.2f GB, floor %.2f GB; %d faces found by the floor's detector\n",
                double(road.peakBytes) / double(1 << 30), double(floor.peakBytes) / double(1 << 30), floor.faces);
    std::fflush(stdout);
}

// The road's seconds at the smaller size, by job kind, for the larger run's comparison.
std::map<std::string, std::pair<int, double>>& SmallerRoads()
{
    static std::map<std::string, std::pair<int, double>> roads;
    return roads;
}

template <class Job>
void RoadAgainstTheFloor(benchmark::State& state, const char* job)
{
    BenchApplication();
    static Faces_Dlib* const engine = [] {
        UseSystemFaceModels();
        designenginetest::RegisterEngines();
        return new Faces_Dlib;
    }();
    if (!HaveFacePhotos()) {
        state.SkipWithError(("no face photographs in " + FacePhotosFolder().toStdString() + " (scripts/facephotos)").c_str());
        return;
    }
    const int classes = static_cast<int>(state.range(0));
    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/roadbench-XXXXXX"));
    schoolday::Shape shape;
    shape.classes = classes;
    shape.subjectsPerClass = kSubjectsPerClass;
    shape.groupPhoto = QSize(6000, 4000);
    shape.facePhotos = FacePhotosFolder();
    schoolday::Files files;
    QString error;
    // An engine of the making's own: the road's engine makes its helpers when the road's
    // command runs, with the options the command sets.
    Faces_Dlib making;
    if (!schoolday::Make(folder.path(), shape, making, files, &error)) {
        state.SkipWithError(("cannot make the group day's files: " + error.toStdString()).c_str());
        return;
    }
    RoadTimes road;
    RoadFloor floor;
    for (auto _ : state) {
        RoadRun<Job> run;
        if (!run.Begin()) {
            state.SkipWithError("the job cannot be made (an SQL job needs scripts/test's MariaDB server)");
            return;
        }
        const QTemporaryDir output(folder.filePath(QStringLiteral("pages-XXXXXX")));
        road = run.Walk(files, *engine, output.path());
        const QStringList messages = run.Messages();
        run.End();
        for (const QString& message : messages)
            std::printf("message: %s\n", qPrintable(message));
        if (road.pdfs != classes) {
            state.SkipWithError(("the road printed " + std::to_string(road.pdfs) + " pages: "
                                 + messages.join(u' ').toStdString()).c_str());
            return;
        }
        QStringList inputs = FilesIn(files.portraitFolder) + FilesIn(files.groupPhotoFolder);
        inputs << files.classList << files.templateFile;
        QStringList photos;
        for (const schoolday::Class& group : files.classes)
            photos << group.groupPhoto;
        floor = MeasureRoadFloor(inputs, photos, road.pagePixels, road.pdfBytes, folder.path());
    }
    const double ratio = road.Road() / floor.Total();
    state.counters["road_s"] = road.Road();
    state.counters["floor_s"] = floor.Total();
    state.counters["ratio"] = ratio;
    state.counters["names_s"] = road.names;
    state.counters["print_s"] = road.print;
    state.counters["names_ratio"] = road.names / (floor.decode + floor.detect);
    state.counters["print_ratio"] = road.print / floor.Print();
    state.counters["road_peak_gb"] = double(road.peakBytes) / double(1 << 30);
    state.counters["floor_peak_gb"] = double(floor.peakBytes) / double(1 << 30);
    PrintTable(job, classes, road, floor);

    std::string failure;
    if (ratio > kFloorLimit)
        failure = "the road takes " + std::to_string(ratio) + " x the floor";
    if (road.peakBytes > kMemoryLimit || floor.peakBytes > kMemoryLimit)
        failure += (failure.empty() ? "" : "; ") + std::string("the road or its floor held more than 8 GB");
    auto& smaller = SmallerRoads();
    const auto found = smaller.find(job);
    if (found == smaller.end() || found->second.first >= classes) {
        smaller[job] = {classes, road.Road()};
    } else {
        const double perClass = (road.Road() / classes) / (found->second.second / found->second.first);
        state.counters["per_class_ratio"] = perClass;
        if (perClass > kPerClassLimit)
            failure += (failure.empty() ? "" : "; ") + std::string("a class takes ") + std::to_string(perClass)
                       + " x its time at " + std::to_string(found->second.first) + " classes";
    }
    if (!failure.empty())
        state.SkipWithError(failure.c_str());
}

void BM_JobFileRoadAgainstTheFloor(benchmark::State& state)
{
    RoadAgainstTheFloor<JobFileNamesJob>(state, "job file");
}
BENCHMARK(BM_JobFileRoadAgainstTheFloor)->Arg(8)->Arg(80)->Iterations(1)->Unit(benchmark::kSecond);

void BM_SqlRoadAgainstTheFloor(benchmark::State& state)
{
    RoadAgainstTheFloor<SqlNamesJob>(state, "SQL job");
}
BENCHMARK(BM_SqlRoadAgainstTheFloor)->Arg(8)->Arg(80)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
