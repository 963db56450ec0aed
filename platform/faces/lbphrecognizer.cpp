#include "faces/lbphrecognizer.h"

#include "faces/dlibsample.h"

#include <opencv2/core.hpp>
#include <opencv2/face.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <istream>
#include <ostream>
#include <stdexcept>
#include <vector>

namespace facesdk {

namespace {

constexpr int kChipSize = 100;
constexpr double kEyeDistance = 50.0;
constexpr double kEyeHeight = 25.0;
constexpr int kRadius = 1;
constexpr int kNeighbours = 8;
constexpr int kGrid = 8;
constexpr int kBins = kGrid * kGrid * 256;

constexpr std::array<char, 4> kTag = {'L', 'B', 'P', 'H'};
constexpr std::uint32_t kVersion = 1;

constexpr double kDistanceForNoLikeness = 800.0;
// Templates a thread of a search takes at a time: enough that handing them out costs little.
constexpr int kRowsAStripe = 64;

void PutUint32(std::ostream& stream, std::uint32_t value)
{
    const char bytes[4] = {static_cast<char>(value), static_cast<char>(value >> 8), static_cast<char>(value >> 16),
                           static_cast<char>(value >> 24)};
    stream.write(bytes, 4);
}

std::uint32_t GetUint32(std::istream& stream)
{
    unsigned char bytes[4] = {};
    stream.read(reinterpret_cast<char*>(bytes), 4);
    return bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
}

class LbphTemplate : public Template {
public:
    // One row of kBins floats.
    explicit LbphTemplate(cv::Mat histogram) : m_histogram(std::move(histogram)) {}

    void save(std::ostream& stream) const override
    {
        stream.write(kTag.data(), kTag.size());
        PutUint32(stream, kVersion);
        PutUint32(stream, kBins);
        for (int i = 0; i < kBins; ++i) {
            std::uint32_t bits = 0;
            const float value = m_histogram.at<float>(0, i);
            std::memcpy(&bits, &value, sizeof bits);
            PutUint32(stream, bits);
        }
    }

    const cv::Mat& histogram() const { return m_histogram; }

private:
    cv::Mat m_histogram;
};

// A histogram's bins that are not empty, in the order of the bins. A face's histogram fills
// about a quarter of its bins: the distance to it needs only those.
struct FilledBins {
    std::vector<std::uint16_t> bins;
    std::vector<float> values;
};

FilledBins FilledBinsOf(const cv::Mat& histogram)
{
    FilledBins filled;
    const float* values = histogram.ptr<float>(0);
    for (int i = 0; i < kBins; ++i) {
        if (values[i] != 0.0f) {
            filled.bins.push_back(static_cast<std::uint16_t>(i));
            filled.values.push_back(values[i]);
        }
    }
    return filled;
}

// The chi-square distance 2 * sum (a - b)^2 / (a + b), over the bins either histogram fills:
// the query's own filled bins each add a where the other is empty, so the sum is the query's
// total plus, over the other's filled bins, (a - b)^2 / (a + b) - a.
double Distance(const cv::Mat& query, double queryTotal, const FilledBins& other)
{
    const float* values = query.ptr<float>(0);
    double sum = queryTotal;
    for (std::size_t k = 0; k < other.bins.size(); ++k) {
        const double a = values[other.bins[k]];
        const double b = other.values[k];
        sum += (a - b) * (a - b) / (a + b) - a;
    }
    return 2.0 * sum;
}

double TotalOf(const cv::Mat& histogram)
{
    const float* values = histogram.ptr<float>(0);
    double total = 0.0;
    for (int i = 0; i < kBins; ++i)
        total += values[i];
    return total;
}

// Every template's filled bins, so that a search reads a quarter of the histograms' bytes.
class LbphIndex : public TemplatesIndex {
public:
    explicit LbphIndex(std::vector<FilledBins> rows) : m_rows(std::move(rows)) {}

    std::size_t size() const override { return m_rows.size(); }
    const std::vector<FilledBins>& rows() const { return m_rows; }

private:
    std::vector<FilledBins> m_rows;
};

const LbphTemplate& AsLbph(const Template& faceTemplate)
{
    if (const auto* own = dynamic_cast<const LbphTemplate*>(&faceTemplate))
        return *own;
    throw std::invalid_argument("The template was not made by this recogniser");
}

MatchResult MatchOfDistance(double distance)
{
    return {distance, MatchScoreOfDistance(distance)};
}

// The grey chip the template is made of, level and scaled on the eye centres.
cv::Mat AlignedChip(const DlibSample& sample)
{
    const RawImage& image = sample.image();
    const Point left = EyeCentre(sample.shape(), 36);
    const Point right = EyeCentre(sample.shape(), 42);
    const double dx = right.x - left.x;
    const double dy = right.y - left.y;
    const double distance = std::hypot(dx, dy);
    if (distance < 1.0)
        return {};
    const cv::Point2f middle((left.x + right.x) / 2.0f, (left.y + right.y) / 2.0f);
    cv::Mat transform = cv::getRotationMatrix2D(middle, std::atan2(dy, dx) * 180.0 / CV_PI, kEyeDistance / distance);
    transform.at<double>(0, 2) += kChipSize / 2.0 - middle.x;
    transform.at<double>(1, 2) += kEyeHeight - middle.y;
    const cv::Mat rgb(image.height, image.width, CV_8UC3, const_cast<unsigned char*>(image.rgb->data()));
    cv::Mat chip;
    cv::warpAffine(rgb, chip, transform, cv::Size(kChipSize, kChipSize), cv::INTER_LINEAR, cv::BORDER_REPLICATE);
    cv::cvtColor(chip, chip, cv::COLOR_RGB2GRAY);
    return chip;
}

class LbphRecognizer : public Recognizer {
public:
    TemplatePtr processing(const RawSample& sample) override
    {
        const cv::Mat chip = AlignedChip(AsDlibSample(sample));
        if (chip.empty())
            return nullptr;
        const cv::Ptr<cv::face::LBPHFaceRecognizer> lbph = cv::face::LBPHFaceRecognizer::create(kRadius, kNeighbours, kGrid, kGrid);
        lbph->train(std::vector<cv::Mat>{chip}, std::vector<int>{0});
        const std::vector<cv::Mat> histograms = lbph->getHistograms();
        if (histograms.size() != 1 || histograms[0].total() != static_cast<std::size_t>(kBins))
            throw std::runtime_error("The LBPH recogniser gave no histogram of the expected size");
        return std::make_shared<LbphTemplate>(histograms[0].reshape(1, 1).clone());
    }

    TemplatePtr loadTemplate(std::istream& stream) override
    {
        std::array<char, 4> tag = {};
        stream.read(tag.data(), tag.size());
        const std::uint32_t version = GetUint32(stream);
        const std::uint32_t bins = GetUint32(stream);
        if (!stream || tag != kTag || version != kVersion || bins != kBins)
            throw std::runtime_error("The bytes are not a template of this face recogniser");
        cv::Mat histogram(1, kBins, CV_32F);
        for (int i = 0; i < kBins; ++i) {
            const std::uint32_t bits = GetUint32(stream);
            std::memcpy(&histogram.at<float>(0, i), &bits, sizeof bits);
        }
        if (!stream)
            throw std::runtime_error("The face template ends early");
        return std::make_shared<LbphTemplate>(std::move(histogram));
    }

    MatchResult verifyMatch(const Template& first, const Template& second) override
    {
        const cv::Mat& query = AsLbph(first).histogram();
        return MatchOfDistance(Distance(query, TotalOf(query), FilledBinsOf(AsLbph(second).histogram())));
    }

    TemplatesIndexPtr createIndex(const std::vector<TemplatePtr>& templates) override
    {
        std::vector<FilledBins> rows;
        rows.reserve(templates.size());
        for (const TemplatePtr& each : templates)
            rows.push_back(FilledBinsOf(AsLbph(*each).histogram()));
        return std::make_shared<LbphIndex>(std::move(rows));
    }

    std::vector<SearchResult> search(const Template& query, const TemplatesIndex& index, std::size_t k) override
    {
        const auto* own = dynamic_cast<const LbphIndex*>(&index);
        if (!own)
            throw std::invalid_argument("The index was not made by this recogniser");
        const cv::Mat& histogram = AsLbph(query).histogram();
        const double total = TotalOf(histogram);
        std::vector<SearchResult> results(own->size());
        // A job's index holds every subject's templates, so one face's search grows with the
        // job: the distances are taken on every core, each into its own slot, and the order
        // below is the same as one thread's.
        const std::vector<FilledBins>& rows = own->rows();
        const int count = static_cast<int>(rows.size());
        cv::parallel_for_(cv::Range(0, count), [&](const cv::Range& range) {
            for (int i = range.start; i < range.end; ++i)
                results[i] = {static_cast<std::size_t>(i), MatchOfDistance(Distance(histogram, total, rows[std::size_t(i)]))};
        }, std::max(1.0, count / double(kRowsAStripe)));
        const auto nearer = [](const SearchResult& a, const SearchResult& b) {
            return a.match.distance < b.match.distance || (a.match.distance == b.match.distance && a.i < b.i);
        };
        const std::size_t kept = std::min(k, results.size());
        std::partial_sort(results.begin(), results.begin() + static_cast<std::ptrdiff_t>(kept), results.end(), nearer);
        results.resize(kept);
        return results;
    }
};

} // namespace

double MatchScoreOfDistance(double distance)
{
    return std::max(0.0, 1.0 - distance / kDistanceForNoLikeness);
}

RecognizerPtr CreateLbphRecognizer()
{
    return std::make_shared<LbphRecognizer>();
}

} // namespace facesdk
