/*
 * Stands in for a face library, all in memory: what it finds comes from a shared setup, and what
 * it is asked goes into a shared tally. The service gives both to a capturer, only the tally to a
 * recognizer and neither to the estimator. Captured samples carry template bytes, which a
 * recognizer turns into templates, gathers into an index and matches byte by byte. The setup is
 * read at the moment of a call, so changing it later also affects a service or capturer already
 * made.
 */
#include "faceengine/fakefaceservice.h"

#include <algorithm>
#include <istream>
#include <iterator>
#include <ostream>
#include <stdexcept>

namespace {

class FakeTemplate : public facesdk::Template {
public:
    explicit FakeTemplate(std::string bytes) : bytes(std::move(bytes)) {}
    // The bytes go out bare, with no length before them, so loadTemplate takes the whole rest of a
    // stream as one template.
    void save(std::ostream& stream) const override { stream << bytes; }
    std::string bytes;
};

class FakeIndex : public facesdk::TemplatesIndex {
public:
    // An entry's place in this vector is the number that search reports for it.
    explicit FakeIndex(std::vector<facesdk::TemplatePtr> templates) : templates(std::move(templates)) {}
    std::size_t size() const override { return templates.size(); }
    std::vector<facesdk::TemplatePtr> templates;
};

const std::string& BytesOf(const facesdk::Template& t)
{
    // A template of another class makes this reference cast throw std::bad_cast. The result refers
    // into the template and must not outlive it.
    return dynamic_cast<const FakeTemplate&>(t).bytes;
}

// Alike as the share of equal bytes at the same place.
double Likeness(const std::string& a, const std::string& b)
{
    // Dividing by the longer length makes a missing tail count as unequal: "TABC" against "TA" is
    // 2 of 4, so 0.5.
    const std::size_t n = std::max(a.size(), b.size());
    std::size_t same = 0;
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        same += a[i] == b[i];
    // Two empty strings are wholly alike, which also avoids dividing by zero.
    return n ? static_cast<double>(same) / n : 1.0;
}

class FakeCapturer : public facesdk::Capturer {
public:
    FakeCapturer(std::shared_ptr<FakeFaceSetup> setup, std::shared_ptr<FakeFaceCalls> calls)
        : m_setup(std::move(setup)), m_calls(std::move(calls)) {}
    void setParameter(const std::string& name, double value) override { m_calls->parameters[name] = value; }
    std::vector<facesdk::RawSamplePtr> capture(const facesdk::RawImage&) override
    {
        // Counted before the throw, so a failing capture is counted too.
        ++m_calls->captures;
        if (m_setup->captureThrows)
            throw std::runtime_error("the camera fell over");
        return m_setup->samples;
    }

private:
    std::shared_ptr<FakeFaceSetup> m_setup;
    std::shared_ptr<FakeFaceCalls> m_calls;
};

class FakeRecognizer : public facesdk::Recognizer {
public:
    explicit FakeRecognizer(std::shared_ptr<FakeFaceCalls> calls) : m_calls(std::move(calls)) {}
    facesdk::TemplatePtr processing(const facesdk::RawSample& sample) override
    {
        const std::string& bytes = dynamic_cast<const FakeSample&>(sample).templateBytes();
        // A sample without bytes is a face that yields no template. Unlike loadTemplate, this does
        // not refuse a first byte other than T.
        return bytes.empty() ? nullptr : std::make_shared<FakeTemplate>(bytes);
    }
    facesdk::TemplatePtr loadTemplate(std::istream& stream) override
    {
        ++m_calls->loads;
        std::string bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
        if (bytes.empty() || bytes[0] != 'T')
            throw std::runtime_error("not a fake template");
        return std::make_shared<FakeTemplate>(bytes);
    }
    facesdk::MatchResult verifyMatch(const facesdk::Template& a, const facesdk::Template& b) override
    {
        const double likeness = Likeness(BytesOf(a), BytesOf(b));
        // The two numbers add up to 1: three equal bytes out of four give 0.25 and 0.75.
        return {1.0 - likeness, likeness};
    }
    facesdk::TemplatesIndexPtr createIndex(const std::vector<facesdk::TemplatePtr>& templates) override
    {
        ++m_calls->indexesBuilt;
        return std::make_shared<FakeIndex>(templates);
    }
    std::vector<facesdk::SearchResult> search(const facesdk::Template& query, const facesdk::TemplatesIndex& index,
                                              std::size_t k) override
    {
        ++m_calls->searches;
        const auto& fake = dynamic_cast<const FakeIndex&>(index);
        std::vector<facesdk::SearchResult> results;
        for (std::size_t i = 0; i < fake.templates.size(); ++i)
            results.push_back({i, verifyMatch(query, *fake.templates[i])});
        // The k best, worst first: the engine orders them itself.
        std::stable_sort(results.begin(), results.end(), [](auto& x, auto& y) { return x.match.score > y.match.score; });
        // A k above the number of entries gives them all. With scores 0.5, 1.0 and 0.75 and a k of
        // 2, the sorted list is cut to 1.0, 0.75 and then turned round to 0.75, 1.0. Of equal
        // scores the earlier entry survives the cut, but stands after the other once turned round.
        results.resize(std::min(k, results.size()));
        std::reverse(results.begin(), results.end());
        return results;
    }

private:
    std::shared_ptr<FakeFaceCalls> m_calls;
};

class FakeEstimator : public facesdk::FaceAttributesEstimator {
public:
    facesdk::EyesOpenness estimateEyesOpenness(const facesdk::RawSample&) override
    {
        return {{facesdk::EyeState::Opened, 0.87654f}, {facesdk::EyeState::Closed, 0.5f}};
    }
};

class FakeService : public facesdk::FaceService {
public:
    FakeService(std::shared_ptr<FakeFaceSetup> setup, std::shared_ptr<FakeFaceCalls> calls)
        : m_setup(std::move(setup)), m_calls(std::move(calls)) {}
    facesdk::CapturerPtr createCapturer() override
    {
        // Attempts are counted, also those that throw just below; the other two create methods do
        // the same.
        ++m_calls->capturersMade;
        if (m_setup->capturerFails)
            throw std::runtime_error("no capturer");
        return std::make_shared<FakeCapturer>(m_setup, m_calls);
    }
    facesdk::RecognizerPtr createRecognizer() override
    {
        ++m_calls->recognizersMade;
        if (m_setup->recognizerFails)
            throw std::runtime_error("no recognizer");
        return std::make_shared<FakeRecognizer>(m_calls);
    }
    facesdk::FaceAttributesEstimatorPtr createFaceAttributesEstimator() override
    {
        ++m_calls->estimatorsMade;
        if (m_setup->estimatorFails)
            throw std::runtime_error("no estimator");
        return std::make_shared<FakeEstimator>();
    }

private:
    std::shared_ptr<FakeFaceSetup> m_setup;
    std::shared_ptr<FakeFaceCalls> m_calls;
};

} // namespace

FakeSample::FakeSample(const facesdk::Rectangle& rectangle, float score, std::string templateBytes)
    : m_rectangle(rectangle), m_score(score), m_templateBytes(std::move(templateBytes))
{
}

std::vector<facesdk::Point> FakeSample::getLandmarks() const
{
    // A rectangle at 10, 20 that is 60 wide and 90 high gives left 10, right 70, eyes at 50,
    // bottom 110 and middle 40.
    const float left = static_cast<float>(m_rectangle.x);
    const float right = static_cast<float>(m_rectangle.x + m_rectangle.width);
    const float top = static_cast<float>(m_rectangle.y);
    const float eyes = top + m_rectangle.height / 3.0f;
    const float bottom = top + static_cast<float>(m_rectangle.height);
    const float middle = (left + right) / 2.0f;
    // Points not set below stay halfway between the eye line and the chin, at 40, 80 in that
    // example.
    std::vector<facesdk::Point> points(21, facesdk::Point{middle, (eyes + bottom) / 2.0f});
    // Points 6 to 8 lie 5 inside the left edge and 9 to 11 lie 5 inside the right one.
    for (int i = 6; i <= 11; ++i)
        points[i] = {i < 9 ? left + 5 : right - 5, eyes};
    points[12] = {left, eyes};
    points[16] = {right, eyes};
    points[20] = {middle, bottom};
    return points;
}

std::shared_ptr<facesdk::FaceService> MakeFakeFaceService(std::shared_ptr<FakeFaceSetup> setup,
                                                          std::shared_ptr<FakeFaceCalls> calls)
{
    return std::make_shared<FakeService>(std::move(setup), std::move(calls));
}
