/*
 * Finds faces, makes their templates, and compares and searches templates through the face
 * library. The library's objects are made on first use and kept: the require functions throw when
 * one cannot be made, the have functions answer false. A picture goes through capture, which
 * detects faces and drops overlapping ones, and process then turns each sample into a record
 * measured relative to the image. For many pictures, processPictures lends further engines, kept
 * in a shared list, to a batch, after giving them this engine's detection threshold.
 */
#include "faceengine/facesdlib.h"

#include "document/images/imagefaces.h"
#include "document/settings/optionsvariables.h"
#include "faceengine/facesdlibgetter.h"
#include "faceengine/faceslog.h"
#include "faceengine/parallelfacesbatch.h"
#include "faceengine/vecbuf.h"

#include <QThread>

#include <algorithm>
#include <cstring>
#include <istream>
#include <memory>
#include <ostream>
#include <stdexcept>

namespace {

const char* const kEngineName = "Dlib";
// "LBPH" read as a little-endian number: the kind of the templates stored faces carry.
constexpr std::int32_t kTemplateType = 0x4850424C;

// Fills the slot on first use and hands out its object. After a failure the slot is still empty,
// so the next call tries again. Callers may keep a plain reference to the object because the slot
// goes on owning it.
template <class T>
std::shared_ptr<T> Require(std::shared_ptr<T>& object, SdkCreateResult<T> (*create)(), const char* operation)
{
    if (!object) {
        SdkCreateResult<T> made = create();
        if (!made.object)
            throw Faces_Dlib::error(operation, made.error);
        object = std::move(made.object);
    }
    return object;
}

// Like Require, but a failure becomes false. An exception is logged; a creator that returns no
// object without throwing gives false with no log entry.
template <class T>
bool Have(std::shared_ptr<T>& object, SdkCreateResult<T> (*create)())
{
    if (!object) {
        try {
            object = create().object;
        } catch (const std::exception& e) {
            qCWarning(lcFaces).noquote() << "A face library object cannot be made:" << e.what();
        }
    }
    return object != nullptr;
}

facesdk::TemplatePtr LoadTemplate(facesdk::Recognizer& recognizer, const QByteArray& bytes)
{
    vecbuf buffer(bytes);
    std::istream stream(&buffer);
    return recognizer.loadTemplate(stream);
}

// The stored form of a template; LoadTemplate reads these bytes back for verify, search and the
// index.
QByteArray SaveTemplate(const facesdk::Template& faceTemplate)
{
    vecbuf buffer;
    std::ostream stream(&buffer);
    faceTemplate.save(stream);
    return buffer.bytes();
}

// The rectangle the ear-side jaw points, the eye centres and the chin span; empty without 21
// points, so that such a face overlaps nothing.
QRect LandmarkBox(const facesdk::RawSample& sample)
{
    const std::vector<facesdk::Point> points = sample.getLandmarks();
    if (points.size() != 21)
        return {};
    const int left = static_cast<int>(points[12].x);
    const int top = static_cast<int>(std::min(points[10].y, points[7].y));
    // A QRect made from two corner points includes both, hence the 1 taken off. Points at x 100
    // and 180 cover columns 100 to 179, a width of 80.
    const int right = static_cast<int>(points[16].x - 1);
    const int bottom = static_cast<int>(points[20].y - 1);
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// One face where two overlap: the higher detection score stays, the later one on a tie.
void RemoveOverlappingFaces(std::vector<facesdk::RawSamplePtr>& samples)
{
    // Position d advances only when its face overlaps no later one; after a removal the search
    // starts again for the face now at d. With scores 0.9, 0.5 and 0.7, the first overlapping both
    // others, the second goes, then the third, and 0.9 stays. Faces before d need no second look,
    // as removals add no overlap.
    std::size_t d = 0;
    while (d < samples.size()) {
        bool removed = false;
        for (std::size_t j = d + 1; j < samples.size(); ++j) {
            if (!LandmarkBox(*samples[d]).intersects(LandmarkBox(*samples[j])))
                continue;
            if (samples[d]->getScore() > samples[j]->getScore())
                samples.erase(samples.begin() + static_cast<std::ptrdiff_t>(j));
            else
                samples.erase(samples.begin() + static_cast<std::ptrdiff_t>(d));
            removed = true;
            break;
        }
        if (!removed)
            ++d;
    }
}

QPointF LandmarkPoint(const facesdk::Point& point, int originX, int originY, int width, int height)
{
    // In an image of 1000 by 800 with the box's centre at (400, 300), a point at (350, 200)
    // becomes (-0.05, -0.125). Negative values lie left of or above the centre.
    const float x = point.x - static_cast<float>(originX);
    const float y = point.y - static_cast<float>(originY);
    return {RoundToDecimals(x / width, 4), RoundToDecimals(y / height, 4)};
}

// The record's landmarks: offsets from the box's centre (halves dropped) over the image size.
FaceLandmarks FaceLandmarksFromSdk(const std::vector<facesdk::Point>& points, const facesdk::Rectangle& box,
                                   int width, int height)
{
    FaceLandmarks landmarks;
    // Index 20 is the highest one read below. With fewer points the landmarks keep their defaults.
    if (points.size() < 21)
        return landmarks;
    // Whole-number division: x 10 and width 25 give 22, not 22.5.
    const int ox = box.x + box.width / 2;
    const int oy = box.y + box.height / 2;
    const auto at = [&](int i) { return LandmarkPoint(points[i], ox, oy, width, height); };
    // The first argument is the middle one of three neighbouring points, followed by the lower and
    // the higher: 7, 6, 8.
    const auto triple = [&](int p, int p1, int p2) { return FaceLandmarkTriple{at(p), at(p1), at(p2)}; };
    landmarks.le = triple(7, 6, 8);
    landmarks.re = triple(10, 9, 11);
    landmarks.leb = triple(1, 0, 2);
    landmarks.reb = triple(4, 3, 5);
    landmarks.n = triple(14, 13, 15);
    landmarks.m = triple(18, 17, 19);
    landmarks.lel = at(12);
    landmarks.rel = at(16);
    landmarks.c = at(20);
    return landmarks;
}

EyeEstimate EyeFromSdk(const facesdk::EyeStateScore& eye)
{
    // 1 for open, 0 for closed and -1 for any other state the library reports.
    const std::int32_t state = eye.state == facesdk::EyeState::Opened ? 1 : eye.state == facesdk::EyeState::Closed ? 0 : -1;
    return {state, RoundToDecimals(eye.score, 4)};
}

Face FaceOfSample(const facesdk::RawSample& sample, const QByteArray& faceTemplate, const facesdk::EyesOpenness& eyes,
                  int width, int height)
{
    const facesdk::Rectangle box = sample.getRectangle();
    const facesdk::Angles angles = sample.getAngles();
    Face face;
    face.templateType = kTemplateType;
    face.templateValue = faceTemplate;
    // The centre keeps its half pixel here, unlike the origin of the landmarks. A box at x 100, 51
    // wide, in an image 1000 wide gives 0.1255, while its landmarks are measured from x 125.
    face.captureX = RoundToDecimals((box.x + box.width * 0.5) / width, 4);
    face.captureY = RoundToDecimals((box.y + box.height * 0.5) / height, 4);
    face.captureCX = RoundToDecimals(static_cast<double>(box.width) / width, 4);
    face.captureCY = RoundToDecimals(static_cast<double>(box.height) / height, 4);
    face.landmarks = FaceLandmarksFromSdk(sample.getLandmarks(), box, width, height);
    // Angles are stored as parts of 360, so 45 becomes 0.125.
    face.pitch = RoundToDecimals(angles.pitch / 360.0, 3);
    face.yaw = RoundToDecimals(angles.yaw / 360.0, 3);
    face.roll = RoundToDecimals(angles.roll / 360.0, 3);
    face.leftEye = EyeFromSdk(eyes.left);
    face.rightEye = EyeFromSdk(eyes.right);
    return face;
}

qint64 Area(const facesdk::Rectangle& box)
{
    // Widened before the multiplication, so that the product of two large sides does not overflow
    // int.
    return static_cast<qint64>(box.width) * box.height;
}

} // namespace

// Qt's own conversion does the pixels; the rows are then packed without the padding Qt keeps
// at their ends.
facesdk::RawImage PackedRgb(const QImage& image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    // Three bytes a pixel with nothing added. QImage aligns its rows to 4 bytes, so a row 5 pixels
    // wide takes 16 bytes there and 15 here; copying the image as one block would shift the rows.
    const std::size_t row = static_cast<std::size_t>(rgb.width()) * 3;
    auto packed = std::make_shared<std::vector<unsigned char>>(row * rgb.height());
    for (int y = 0; y < rgb.height(); ++y)
        std::memcpy(packed->data() + row * y, rgb.constScanLine(y), row);
    return {rgb.width(), rgb.height(), std::move(packed)};
}

// The text is built once and kept as a member, so that what() can hand out a pointer without
// allocating, valid as long as the exception object.
Faces_Dlib::error::error(const QString& operation, const QString& detail)
    : m_message(QStringLiteral("Faces Error: %1\n\n%2").arg(operation, detail).toLatin1().toStdString())
{
}

const char* Faces_Dlib::error::what() const noexcept
{
    return m_message.c_str();
}

Faces_Dlib::TemplateIndexImpl::TemplateIndexImpl(facesdk::RecognizerPtr recognizer)
    : recognizer(std::move(recognizer))
{
}

void Faces_Dlib::TemplateIndexImpl::add(const QString& label, const QByteArray& faceTemplate)
{
    // An index built by an earlier search lacks the new template; search builds another when it
    // finds none.
    sdkIndex.reset();
    try {
        // Loading comes first: when it throws, neither list has grown. Templates and labels have
        // to stay in step because search uses a template's position to find its label.
        templates.push_back(LoadTemplate(*recognizer, faceTemplate));
        labels.append(label);
    } catch (const std::exception& e) {
        qCWarning(lcFaces).noquote() << "The template of" << label << "is left out of the index:" << e.what();
    }
}

Faces_Dlib::Faces_Dlib() = default;

Faces_Dlib::~Faces_Dlib() = default;

QString Faces_Dlib::name()
{
    return QString::fromLatin1(kEngineName);
}

std::int32_t Faces_Dlib::templateType()
{
    return kTemplateType;
}

QRect Faces_Dlib::detectFace(const QImage& image, const MinFaceSize& rule)
{
    const QList<QRect> rects = detectFaceRects(image, rule);
    const auto smaller = [](const QRect& a, const QRect& b) {
        return static_cast<qint64>(a.width()) * a.height() < static_cast<qint64>(b.width()) * b.height();
    };
    // Of equal areas the first one detected is taken. An empty list gives end(), which becomes an
    // empty rectangle.
    const auto smallest = std::min_element(rects.begin(), rects.end(), smaller);
    return smallest == rects.end() ? QRect() : *smallest;
}

QList<QRect> Faces_Dlib::detectFaceRects(const QImage& image, const MinFaceSize& rule)
{
    QList<QRect> rects;
    for (const facesdk::RawSamplePtr& sample : capture(image, rule)) {
        const facesdk::Rectangle box = sample->getRectangle();
        rects.append(QRect(box.x, box.y, box.width, box.height));
    }
    return rects;
}

int MinFaceSizePixels(const MinFaceSize& rule, int imageWidth)
{
    constexpr int kSmallest = 20;
    // Kind 0 is a size in pixels, kind 1 a part of the image width, both with 20 as the floor;
    // other kinds give 50 whatever the image. With kind 1 and size 0.25, a width of 1000 gives
    // 250, and a width of 40 gives 10, raised to 20.
    switch (rule.kind) {
    case 0:
        return std::max(static_cast<int>(rule.size), kSmallest);
    case 1:
        return std::max(static_cast<int>(imageWidth * rule.size), kSmallest);
    default:
        return 50;
    }
}

std::vector<facesdk::RawSamplePtr> Faces_Dlib::capture(const QImage& image, const MinFaceSize& rule)
{
    // Outside the try block, so that a failure to make the capturer keeps its own message instead
    // of being wrapped as a failed capture.
    facesdk::Capturer& theCapturer = requireCapturer();
    try {
        // Set before each capture, because the capturer is kept between calls while rule and image
        // width change.
        theCapturer.setParameter("min_size", MinFaceSizePixels(rule, image.width()));
        const facesdk::RawImage raw = image.isNull() ? facesdk::RawImage{} : PackedRgb(image);
        std::vector<facesdk::RawSamplePtr> samples = theCapturer.capture(raw);
        RemoveOverlappingFaces(samples);
        return samples;
    } catch (const std::exception& e) {
        throw error("Failed to capture", QString::fromLocal8Bit(e.what()));
    }
}

QList<Face> Faces_Dlib::process(const QImage& image, const MinFaceSize& rule)
{
    QList<Face> faces;
    if (image.isNull())
        return faces;
    // A failed detection reaches the caller as an exception; failures further down cost only the
    // face concerned.
    std::vector<facesdk::RawSamplePtr> samples = capture(image, rule);
    // Largest face first; the stable sort leaves faces of equal area in the order of detection.
    std::stable_sort(samples.begin(), samples.end(), [](const facesdk::RawSamplePtr& a, const facesdk::RawSamplePtr& b) {
        return Area(a->getRectangle()) > Area(b->getRectangle());
    });
    for (const facesdk::RawSamplePtr& sample : samples) {
        try {
            const facesdk::TemplatePtr faceTemplate = requireRecognizer().processing(*sample);
            // A sample the recognizer makes no template for is skipped without a log entry.
            if (!faceTemplate)
                continue;
            const facesdk::EyesOpenness eyes = requireAttributesEstimator().estimateEyesOpenness(*sample);
            faces.append(FaceOfSample(*sample, SaveTemplate(*faceTemplate), eyes, image.width(), image.height()));
        } catch (const std::exception& e) {
            qCWarning(lcFaces).noquote() << "A face is left out:" << e.what();
        }
    }
    return faces;
}

namespace {

// A batch on lent engines, which go back when it has finished with them.
class LentEnginesBatch final : public Faces::Batch {
public:
    // The members are initialized in the order of their declaration, so m_helpers and m_lent are
    // already set when Engines() reads them for m_batch.
    LentEnginesBatch(std::shared_ptr<std::vector<Faces_Dlib::Helper>> helpers, std::vector<std::size_t> lent,
                     const MinFaceSize& rule, int held)
        : m_helpers(std::move(helpers)), m_lent(std::move(lent)), m_batch(Engines(), rule, held)
    {
    }
    ~LentEnginesBatch() override
    {
        // The batch's threads are done before its engines are free for another.
        for (const std::size_t k : m_lent)
            (*m_helpers)[k].lent = false;
    }
    LentEnginesBatch(const LentEnginesBatch&) = delete;
    LentEnginesBatch& operator=(const LentEnginesBatch&) = delete;

    void add(Faces::PictureMaker maker) override { m_batch.add(std::move(maker)); }
    Faces::PictureFaces next() override { return m_batch.next(); }
    bool ready(int milliseconds) override { return m_batch.ready(milliseconds); }

private:
    std::vector<Faces*> Engines() const
    {
        std::vector<Faces*> engines;
        // The batch gets pointers to the engines themselves, which stay put when the helper list
        // grows and moves its entries.
        for (const std::size_t k : m_lent)
            engines.push_back((*m_helpers)[k].engine.data());
        return engines;
    }

    // Shared with the engine that made the batch, so the list stays alive even if that engine goes
    // first.
    const std::shared_ptr<std::vector<Faces_Dlib::Helper>> m_helpers;
    // Positions rather than pointers to entries: a later processPictures may append to the list
    // and reallocate it, while a position stays right because entries are only added at the end.
    const std::vector<std::size_t> m_lent;
    // Declared last, so that it goes first.
    ParallelFacesBatch m_batch;
};

} // namespace

std::unique_ptr<Faces::Batch> Faces_Dlib::processPictures(const MinFaceSize& rule, int held)
{
    // No more engines than pictures held at once: with 4 held and 8 processor threads, 4 are used.
    // Below 2 there is nothing to share out, and the base class does the work.
    const int threads = std::min(held, QThread::idealThreadCount());
    if (threads < 2)
        return Faces::processPictures(rule, held);
    std::vector<std::size_t> lent;
    // Free helpers from earlier batches are taken before new ones are made, since making one
    // creates three library objects.
    for (std::size_t k = 0; k < helpers->size() && static_cast<int>(lent.size()) < threads; ++k) {
        if (!(*helpers)[k].lent)
            lent.push_back(k);
    }
    while (static_cast<int>(lent.size()) < threads) {
        QSharedPointer<Faces> helper;
        try {
            helper = CreateFacesDlib();
        } catch (const std::exception& e) {
            qCWarning(lcFaces).noquote() << "A further engine cannot be made:" << e.what();
        }
        // Fewer threads then, or none: this engine alone still does the whole.
        if (!helper)
            break;
        // The new engine stays in the list for later batches. It is marked as lent further down,
        // once it has the right threshold.
        helpers->push_back({helper, false});
        lent.push_back(helpers->size() - 1);
    }
    if (lent.empty())
        return Faces::processPictures(rule, held);
    // Helpers made after this engine's capturer may have been made with another threshold:
    // working ahead must find what this engine's own process finds.
    requireCapturer();
    for (const std::size_t k : lent) {
        // The cast holds because helpers come only from CreateFacesDlib, which makes nothing but
        // Faces_Dlib objects.
        static_cast<Faces_Dlib*>((*helpers)[k].engine.data())->detectAs(*this);
        (*helpers)[k].lent = true;
    }
    return std::make_unique<LentEnginesBatch>(helpers, std::move(lent), rule, held);
}

double Faces_Dlib::verify(const QByteArray& first, const QByteArray& second)
{
    // Called before the try block, so a missing recognizer keeps its own message. A template that
    // cannot be loaded is reported as a failed verification.
    facesdk::Recognizer& theRecognizer = requireRecognizer();
    try {
        return theRecognizer.verifyMatch(*LoadTemplate(theRecognizer, first), *LoadTemplate(theRecognizer, second)).score;
    } catch (const std::exception& e) {
        throw error("Failed to verify", QString::fromLocal8Bit(e.what()));
    }
}

QSharedPointer<Faces::TemplateIndex> Faces_Dlib::createIndex()
{
    // Called only to fill the recognizer member, which the index then shares.
    requireRecognizer();
    try {
        return QSharedPointer<TemplateIndex>(new TemplateIndexImpl(recognizer));
    } catch (const std::exception& e) {
        throw error("Failed to create template index", QString::fromLocal8Bit(e.what()));
    }
}

FaceMatch Faces_Dlib::search(TemplateIndex* index, const QByteArray& faceTemplate, std::uint32_t rank)
{
    facesdk::Recognizer& theRecognizer = requireRecognizer();
    try {
        // The cast gives null both for a null index and for one of another class. The exception
        // thrown for it is caught below and leaves as this class's own error.
        auto* own = dynamic_cast<TemplateIndexImpl*>(index);
        if (!own)
            throw std::invalid_argument("The index was not made by this engine");
        // Ranks count from 0, so an index of 3 templates can answer 0 to 2. The test also means
        // that rank + 1 below cannot wrap round to 0.
        if (rank >= static_cast<std::uint32_t>(own->labels.size()))
            return {};
        const facesdk::TemplatePtr query = LoadTemplate(theRecognizer, faceTemplate);
        // Built by the first search after an add, so that adding many templates in a row costs one
        // build.
        if (!own->sdkIndex)
            own->sdkIndex = own->recognizer->createIndex(own->templates);
        // The match wanted is the last of the best rank + 1: rank 2 asks for 3. Sorting them by
        // score here means the order in which the library returns them does not matter.
        std::vector<facesdk::SearchResult> results = theRecognizer.search(*query, *own->sdkIndex, rank + 1);
        std::stable_sort(results.begin(), results.end(), [](const facesdk::SearchResult& a, const facesdk::SearchResult& b) {
            return a.match.score > b.match.score;
        });
        // The library may return fewer matches than asked for; the answer is then an empty match.
        if (results.size() <= rank)
            return {};
        const facesdk::SearchResult& found = results[rank];
        return {own->labels.at(static_cast<int>(found.i)), found.match.score};
    } catch (const std::exception& e) {
        throw error("Failed to search", QString::fromLocal8Bit(e.what()));
    }
}

facesdk::Capturer& Faces_Dlib::requireCapturer()
{
    // Has to be read before Require fills the slot. The threshold is noted only for a capturer
    // made in this call: for an existing one the options may have changed since.
    const bool making = !capturer;
    facesdk::Capturer& made = *Require(capturer, &CreateCapturer, "Failed to create capturer");
    if (making)
        noteCaptureThreshold();
    return made;
}

void Faces_Dlib::noteCaptureThreshold()
{
    // A capturer is made with the options' threshold of the moment.
    captureThreshold = GetOptionsVariables().FaceCaptureScoreThreshold;
}

void Faces_Dlib::detectAs(const Faces_Dlib& engine)
{
    // When the capturer is first made here, requireCapturer notes the options' threshold; the line
    // below then replaces that note, so that it matches what the capturer really uses.
    requireCapturer().setParameter("score_threshold", engine.captureThreshold);
    captureThreshold = engine.captureThreshold;
}

facesdk::Recognizer& Faces_Dlib::requireRecognizer()
{
    return *Require(recognizer, &CreateRecognizer, "Failed to create recognizer");
}

facesdk::FaceAttributesEstimator& Faces_Dlib::requireAttributesEstimator()
{
    return *Require(attributesEstimator, &CreateFaceAttributesEstimator, "Failed to create face attributes estimator");
}

bool Faces_Dlib::haveCapturer()
{
    // The same bookkeeping as in requireCapturer: whichever of the two makes the capturer has to
    // note its threshold, because detectAs hands that value to other engines.
    const bool making = !capturer;
    const bool have = Have(capturer, &CreateCapturer);
    if (making && have)
        noteCaptureThreshold();
    return have;
}

bool Faces_Dlib::haveRecognizer()
{
    return Have(recognizer, &CreateRecognizer);
}

bool Faces_Dlib::haveAttributesEstimator()
{
    return Have(attributesEstimator, &CreateFaceAttributesEstimator);
}

QSharedPointer<Faces> CreateFacesDlib()
{
    // Owned from the start, so an engine that lacks one of its objects is deleted on the way out.
    auto engine = std::make_unique<Faces_Dlib>();
    // The result is not used. An exception from this call passes to the caller, while a library
    // object that cannot be made gives a null engine, which ConfirmFacesBusy answers with its
    // retry question.
    GetFaceService();
    // Makes the three objects now rather than at first use, and stops at the first one missing.
    if (engine->haveCapturer() && engine->haveRecognizer() && engine->haveAttributesEstimator())
        return QSharedPointer<Faces>(engine.release());
    return {};
}
