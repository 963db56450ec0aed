#include "faces/tiledfacedetector.h"

#include "faces/fhogscan.h"

#include <dlib/opencv/cv_image.h>

#include <malloc.h>

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <tuple>

namespace facesdk {

namespace {

// A tile's margin holds the detector's 80-pixel window around a position at the edge of its
// own part, and the cells that normalise the window's cells.
constexpr int kTileMargin = 128;
// Below this many pixels the picture is scanned whole: splitting it would save little.
constexpr long kSmallPicture = 2'000'000;
// Free memory the allocator may keep for the next pictures before it is handed back.
constexpr std::size_t kKeptFreeBytes = std::size_t(512) << 20;

struct Position {
    unsigned long level;
    double score;
    dlib::rectangle box;
};

// One tile of one level, in the level's pixels.
struct Tile {
    unsigned long level;
    cv::Rect own;
};

cv::Mat View(dlib::array2d<unsigned char>& picture)
{
    return cv::Mat(static_cast<int>(picture.nr()), static_cast<int>(picture.nc()), CV_8UC1, dlib::image_data(picture),
                   static_cast<std::size_t>(dlib::width_step(picture)));
}

void AddTiles(unsigned long level, const cv::Mat& picture, int side, std::vector<Tile>& tiles)
{
    for (int y = 0; y < picture.rows; y += side)
        for (int x = 0; x < picture.cols; x += side)
            tiles.push_back({level, cv::Rect(x, y, std::min(side, picture.cols - x), std::min(side, picture.rows - y))});
}

// Threads of the detector's own, as many as there are cores, shared by every detection in the
// process: OpenCV's pool runs a call made while another thread's call is in progress on the
// calling thread alone, so pictures detected at once on several threads would each have one
// core; threads started for each call would multiply the allocator's arenas, which keep the
// memory of the tiles they held. The caller works on its own call's indexes too.
class TileThreads {
public:
    static TileThreads& Shared()
    {
        static TileThreads threads;
        return threads;
    }

    ~TileThreads()
    {
        {
            const std::lock_guard<std::mutex> hold(m_lock);
            m_stopping = true;
        }
        m_changed.notify_all();
        for (std::thread& thread : m_threads)
            thread.join();
    }
    TileThreads(const TileThreads&) = delete;
    TileThreads& operator=(const TileThreads&) = delete;

    // Runs body for every index below count; the first failure is thrown once every index
    // has ended.
    void Run(int count, const std::function<void(int)>& body)
    {
        Call call{body, count, 0, 0, nullptr};
        {
            const std::lock_guard<std::mutex> hold(m_lock);
            m_calls.push_back(&call);
        }
        m_changed.notify_all();
        std::unique_lock<std::mutex> hold(m_lock);
        while (call.next < call.count) {
            const int index = Take(call);
            hold.unlock();
            Do(call, index);
            hold.lock();
        }
        m_changed.wait(hold, [&call] { return call.ended == call.count; });
        if (call.failure)
            std::rethrow_exception(call.failure);
    }

private:
    struct Call {
        const std::function<void(int)>& body;
        const int count;
        int next = 0;
        int ended = 0;
        std::exception_ptr failure;
    };

    TileThreads()
    {
        const unsigned cores = std::max(std::thread::hardware_concurrency(), 1U);
        for (unsigned t = 1; t < cores; ++t)
            m_threads.emplace_back([this] { Work(); });
    }

    void Work()
    {
        std::unique_lock<std::mutex> hold(m_lock);
        for (;;) {
            m_changed.wait(hold, [this] { return m_stopping || !m_calls.empty(); });
            if (m_stopping)
                return;
            // The oldest call first, so that a picture begun first is also done first.
            Call& call = *m_calls.front();
            const int index = Take(call);
            hold.unlock();
            Do(call, index);
            hold.lock();
        }
    }

    // The call's next index, under the lock; a call whose last index is taken leaves the list.
    int Take(Call& call)
    {
        const int index = call.next++;
        if (call.next == call.count)
            m_calls.erase(std::find(m_calls.begin(), m_calls.end(), &call));
        return index;
    }

    // One index of the call, counted as ended however it ends.
    void Do(Call& call, int index)
    {
        std::exception_ptr failure;
        try {
            call.body(index);
        } catch (...) {
            failure = std::current_exception();
        }
        {
            const std::lock_guard<std::mutex> hold(m_lock);
            if (failure && !call.failure)
                call.failure = failure;
            ++call.ended;
        }
        m_changed.notify_all();
    }

    std::mutex m_lock;
    std::condition_variable m_changed;
    // The calls with indexes not yet begun.
    std::deque<Call*> m_calls;
    bool m_stopping = false;
    std::vector<std::thread> m_threads;
};

// The tiles' memory is taken and given back on many threads, and the allocator keeps what each
// thread's pool once held: with several large pictures detected at once that grows to
// gigabytes unless it is handed back to the system. Handing it back after every picture would
// make the next one fault it all in again, so it goes back only once the process holds far
// more than it uses.
void HandBackWhenMostlyFree()
{
    const struct mallinfo2 held = mallinfo2();
    const std::size_t used = held.uordblks + held.hblkhd;
    if (held.fordblks > kKeptFreeBytes && held.fordblks > used)
        malloc_trim(0);
}

void OnEveryCore(int count, const std::function<void(int)>& body)
{
    if (count > 0)
        TileThreads::Shared().Run(count, body);
}

// The detector as dlib ships it, unpacked once: unpacking takes longer than a copy.
const dlib::frontal_face_detector& Prototype()
{
    static const dlib::frontal_face_detector detector = dlib::get_frontal_face_detector();
    return detector;
}

std::unique_ptr<const FhogScan> MakeScan(TiledFaceDetector::Instructions instructions)
{
    using Instructions = TiledFaceDetector::Instructions;
    if (instructions == Instructions::Avx2 && !TiledFaceDetector::HasAvx2())
        throw std::invalid_argument("This processor has no AVX2 and FMA for the face scan built for them");
    if (instructions == Instructions::Avx2 || (instructions == Instructions::Best && TiledFaceDetector::HasAvx2()))
        return MakeAvx2FhogScan();
    return MakeBaselineFhogScan();
}

dlib::rectangle Box(const ScanHit& hit)
{
    return dlib::rectangle(hit.left, hit.top, hit.right, hit.bottom);
}

} // namespace

bool TiledFaceDetector::HasAvx2()
{
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
}

TiledFaceDetector::TiledFaceDetector(int tileSide, Instructions instructions)
    : m_tileSide(tileSide), m_detector(Prototype())
{
    // Corners off the cell grid would give a tile's cells other histograms than the level's.
    if (tileSide <= 0 || tileSide % 8 != 0)
        throw std::invalid_argument("A tile's side must be a positive multiple of 8 pixels");
    m_scan = MakeScan(instructions);
    m_thresholds = m_scan->thresholds();
}

TiledFaceDetector::~TiledFaceDetector() = default;
TiledFaceDetector::TiledFaceDetector(TiledFaceDetector&&) noexcept = default;
TiledFaceDetector& TiledFaceDetector::operator=(TiledFaceDetector&&) noexcept = default;

std::vector<dlib::rect_detection> TiledFaceDetector::detect(const cv::Mat& gray, double adjustThreshold) const
{
    if (static_cast<long>(gray.cols) * gray.rows <= kSmallPicture) {
        std::vector<dlib::rect_detection> found;
        for (const ScanHit& hit : m_scan->detectWhole(gray, adjustThreshold)) {
            dlib::rect_detection face;
            face.detection_confidence = hit.score;
            face.weight_index = hit.filter;
            face.rect = Box(hit);
            found.push_back(face);
        }
        return found;
    }

    // As many levels as the detector's own pyramid has.
    const auto& configuration = m_detector.get_scanner();
    const dlib::pyramid_down<6> pyramid;
    unsigned long levels = 0;
    dlib::rectangle extent(0, 0, gray.cols - 1, gray.rows - 1);
    do {
        extent = pyramid.rect_down(extent);
        ++levels;
    } while (extent.width() >= configuration.get_min_pyramid_layer_width()
             && extent.height() >= configuration.get_min_pyramid_layer_height()
             && levels < configuration.get_max_pyramid_levels());

    std::vector<cv::Mat> views(levels);
    views[0] = gray;
    std::vector<dlib::array2d<unsigned char>> reduced(levels - 1);
    const auto buildPyramid = [&] {
        // Each level from the one before, as the detector makes them.
        for (unsigned long level = 1; level < levels; ++level) {
            if (level == 1)
                pyramid(dlib::cv_image<unsigned char>(gray), reduced[0]);
            else
                pyramid(reduced[level - 2], reduced[level - 1]);
            views[level] = View(reduced[level - 1]);
        }
    };

    std::vector<std::vector<Position>> found(m_thresholds.size());
    std::mutex lock;
    const auto scan = [&](const Tile& tile) {
        const cv::Mat& picture = views[tile.level];
        const cv::Rect area = cv::Rect(tile.own.x - kTileMargin, tile.own.y - kTileMargin, tile.own.width + 2 * kTileMargin,
                                       tile.own.height + 2 * kTileMargin)
                              & cv::Rect(0, 0, picture.cols, picture.rows);
        const cv::Mat part = picture(area).clone();
        std::vector<std::vector<Position>> mine(m_thresholds.size());
        for (const ScanHit& hit : m_scan->scanLevel(part, adjustThreshold)) {
            const dlib::rectangle onLevel = dlib::translate_rect(Box(hit), area.x, area.y);
            const dlib::point centre = dlib::center(onLevel);
            if (tile.own.contains(cv::Point(static_cast<int>(centre.x()), static_cast<int>(centre.y()))))
                mine[hit.filter].push_back({tile.level, hit.score, pyramid.rect_up(onLevel, tile.level)});
        }
        const std::lock_guard<std::mutex> hold(lock);
        for (std::size_t i = 0; i < mine.size(); ++i)
            found[i].insert(found[i].end(), mine[i].begin(), mine[i].end());
    };

    // The full-size level is scanned while the smaller ones are made.
    std::vector<Tile> first;
    AddTiles(0, gray, m_tileSide, first);
    OnEveryCore(static_cast<int>(first.size()) + 1, [&](int k) {
        if (k == static_cast<int>(first.size()))
            buildPyramid();
        else
            scan(first[std::size_t(k)]);
    });
    std::vector<Tile> rest;
    for (unsigned long level = 1; level < levels; ++level)
        AddTiles(level, views[level], m_tileSide, rest);
    OnEveryCore(static_cast<int>(rest.size()), [&](int k) { scan(rest[std::size_t(k)]); });

    // What the detector does with its positions: each filter's in scanning order (level, row,
    // column) sorted by score, the filters' one after the other sorted by confidence, then
    // the boxes that overlap a more confident one dropped.
    std::vector<dlib::rect_detection> candidates;
    for (std::size_t i = 0; i < found.size(); ++i) {
        std::vector<Position>& positions = found[i];
        std::sort(positions.begin(), positions.end(), [](const Position& a, const Position& b) {
            return std::make_tuple(a.level, a.box.top(), a.box.left()) < std::make_tuple(b.level, b.box.top(), b.box.left());
        });
        std::vector<std::pair<double, dlib::rectangle>> ranked;
        for (const Position& position : positions)
            ranked.emplace_back(position.score, position.box);
        std::sort(ranked.rbegin(), ranked.rend(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [score, box] : ranked) {
            dlib::rect_detection candidate;
            candidate.detection_confidence = score - m_thresholds[i];
            candidate.weight_index = i;
            candidate.rect = box;
            candidates.push_back(candidate);
        }
    }
    if (m_thresholds.size() > 1)
        std::sort(candidates.rbegin(), candidates.rend());
    views.clear();
    reduced.clear();
    HandBackWhenMostlyFree();

    std::vector<dlib::rect_detection> faces;
    const dlib::test_box_overlap& overlaps = m_detector.get_overlap_tester();
    for (const dlib::rect_detection& candidate : candidates) {
        const bool covered = std::any_of(faces.begin(), faces.end(),
                                         [&](const dlib::rect_detection& face) { return overlaps(face.rect, candidate.rect); });
        if (!covered)
            faces.push_back(candidate);
    }
    return faces;
}

} // namespace facesdk
