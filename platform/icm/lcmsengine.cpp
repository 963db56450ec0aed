// The colour engine behind icm::Profile and icm::Transform: LittleCMS 2.
#include "icm/icmlog.h"
#include "icm/profile.h"
#include "icm/transform.h"

#include <QDir>
#include <QFile>
#include <QThread>
#include <QtConcurrent/QtConcurrentMap>
#include <QImage>

#include <lcms2.h>

#include <algorithm>
#include <mutex>
#include <vector>

namespace icm {

namespace {

// Runs inside the engine call that failed. It only adds the engine's own words to the log; callers
// learn of the failure from the null or zero that call returns.
void LogEngineError(cmsContext, cmsUInt32Number code, const char* text)
{
    qCWarning(lcIcm) << "colour engine error" << code << text;
}

// The engine reports its failures through one process-wide handler; it is set before the
// first call into it.
void InstallErrorHandler()
{
    // Several threads may make profiles or transforms at once, and the handler belongs to the
    // engine's global context, so it is set a single time and the others wait until it is.
    static std::once_flag once;
    std::call_once(once, [] { cmsSetLogErrorHandler(LogEngineError); });
}

} // namespace

// Sole owner of one engine profile handle. Copying is deleted because two owners would close the
// same handle twice.
struct Profile::Engine {
    explicit Engine(cmsHPROFILE profile)
        : handle(profile)
    {
    }
    ~Engine()
    {
        // Wrap lets no null handle in, but FromCalibratedRgb builds an Engine straight from a call
        // that may fail.
        if (handle)
            cmsCloseProfile(handle);
    }
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    cmsHPROFILE handle;
};

Profile::Profile(std::unique_ptr<Engine> engine)
    : m_engine(std::move(engine))
{
}

Profile::~Profile() = default;

namespace {

// Turns the engine's null handle into a null pointer, so a Profile made from the result has a
// handle to work with and its readers need no check.
std::unique_ptr<Profile::Engine> Wrap(cmsHPROFILE handle)
{
    return handle ? std::make_unique<Profile::Engine>(handle) : nullptr;
}

} // namespace

std::unique_ptr<Profile> Profile::FromFile(const QString& path)
{
    InstallErrorHandler();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcIcm) << "cannot open the colour profile" << path << file.errorString();
        return nullptr;
    }
    const QByteArray bytes = file.readAll();
    // The engine copies a memory block it opens for reading, so bytes may go out of scope while
    // the profile lives on.
    std::unique_ptr<Profile> profile = FromBytes(bytes);
    // FromBytes has logged the size by now; this adds the path, which it does not know.
    if (!profile)
        qCWarning(lcIcm) << "no colour profile in" << path;
    return profile;
}

std::unique_ptr<Profile> Profile::FromBytes(const QByteArray& bytes)
{
    InstallErrorHandler();
    auto engine = Wrap(cmsOpenProfileFromMem(bytes.constData(), static_cast<cmsUInt32Number>(bytes.size())));
    if (!engine) {
        qCWarning(lcIcm) << "the colour engine reads no profile from" << bytes.size() << "bytes";
        return nullptr;
    }
    return std::unique_ptr<Profile>(new Profile(std::move(engine)));
}

// Does not test whether the colours can be converted back. NeutralProfilePath depends on that: its
// end points are all 1.0, a singular matrix that FromCalibratedRgb would refuse.
std::unique_ptr<Profile> Profile::WrittenFromCalibratedRgb(const CalibratedRgb& space)
{
    InstallErrorHandler();
    // A matrix-shaper profile written tag by tag: the end points are already in D50, so no
    // adaptation may be applied to them again, as building from chromaticities would.
    auto engine = Wrap(cmsCreateProfilePlaceholder(nullptr));
    if (!engine)
        return nullptr;
    cmsHPROFILE h = engine->handle;
    cmsSetProfileVersion(h, 4.3);
    cmsSetDeviceClass(h, cmsSigDisplayClass);
    cmsSetColorSpace(h, cmsSigRgbData);
    cmsSetPCS(h, cmsSigXYZData);
    cmsSetHeaderRenderingIntent(h, INTENT_PERCEPTUAL);
    const cmsTagSignature colorants[] = {cmsSigRedColorantTag, cmsSigGreenColorantTag, cmsSigBlueColorantTag};
    const cmsTagSignature curves[] = {cmsSigRedTRCTag, cmsSigGreenTRCTag, cmsSigBlueTRCTag};
    // Carries the result through all seven tags: the white point, three colorants and three
    // curves. After one failure the && skips the later writes, and the half-made profile is closed
    // with engine on the way out.
    bool written = cmsWriteTag(h, cmsSigMediaWhitePointTag, cmsD50_XYZ()) != 0;
    for (int channel = 0; channel < 3; ++channel) {
        // The end points lie as X, Y, Z per channel: red at 0 to 2, green at 3 to 5, blue at 6 to
        // 8.
        const cmsCIEXYZ xyz {space.endPoints[channel * 3], space.endPoints[channel * 3 + 1],
            space.endPoints[channel * 3 + 2]};
        written = written && cmsWriteTag(h, colorants[channel], &xyz) != 0;
        cmsToneCurve* curve = cmsBuildGamma(nullptr, space.gammas[channel]);
        written = written && curve && cmsWriteTag(h, curves[channel], curve) != 0;
        // Writing a tag stores a duplicate of the curve, so this one is freed whether or not the
        // write succeeded.
        if (curve)
            cmsFreeToneCurve(curve);
    }
    if (!written) {
        qCWarning(lcIcm) << "cannot build a calibrated RGB profile";
        return nullptr;
    }
    return std::unique_ptr<Profile>(new Profile(std::move(engine)));
}

// Builds the profile, then proves it can serve as a target by linking a throwaway transform from
// XYZ into it. Only that direction needs the inverse of the end-point matrix.
std::unique_ptr<Profile> Profile::FromCalibratedRgb(const CalibratedRgb& space)
{
    std::unique_ptr<Profile> made = WrittenFromCalibratedRgb(space);
    if (!made)
        return nullptr;
    cmsHPROFILE h = made->m_engine->handle;
    // A singular set of end points has no way back from the connection space.
    const Engine xyz(cmsCreateXYZProfile());
    cmsHTRANSFORM probe = xyz.handle
        ? cmsCreateTransform(xyz.handle, TYPE_XYZ_DBL, h, TYPE_RGB_DBL, INTENT_PERCEPTUAL, 0)
        : nullptr;
    if (!probe) {
        qCWarning(lcIcm) << "the calibrated RGB end points make no usable space";
        return nullptr;
    }
    // Only the fact that the link was possible matters; the probe converts nothing.
    cmsDeleteTransform(probe);
    return made;
}

std::unique_ptr<Profile> Profile::StandardSrgb()
{
    InstallErrorHandler();
    auto engine = Wrap(cmsCreate_sRGBProfile());
    if (!engine) {
        qCWarning(lcIcm) << "the colour engine makes no sRGB profile";
        return nullptr;
    }
    // Version 2 keeps the description a plain text tag that every profile reader shows, and the
    // description is the one by which the standard space is known.
    cmsSetProfileVersion(engine->handle, 2.1);
    cmsMLU* description = cmsMLUalloc(nullptr, 1);
    const bool described = description && cmsMLUsetASCII(description, "en", "US", "sRGB IEC61966-2.1")
        && cmsWriteTag(engine->handle, cmsSigProfileDescriptionTag, description);
    if (description)
        cmsMLUfree(description);
    // The description is freed above in either case, since the tag holds its own copy. A profile
    // that could not be described is dropped rather than handed out under another name.
    if (!described) {
        qCWarning(lcIcm) << "cannot describe the sRGB profile";
        return nullptr;
    }
    return std::unique_ptr<Profile>(new Profile(std::move(engine)));
}

// The four-character ICC signature as a number, the same form ListProfiles builds from a file
// header and PainterDc compares with kRgbData.
std::uint32_t Profile::DataColorSpace() const
{
    return cmsGetColorSpace(m_engine->handle);
}

std::uint32_t Profile::DeviceClass() const
{
    return cmsGetDeviceClass(m_engine->handle);
}

// Serialises in two passes: with a null buffer the engine only reports the size, then it fills a
// buffer of that size. An empty array means failure, and Save and NeutralProfilePath both test for
// it.
QByteArray Profile::Bytes() const
{
    cmsUInt32Number size = 0;
    if (!cmsSaveProfileToMem(m_engine->handle, nullptr, &size) || size == 0) {
        qCWarning(lcIcm) << "the colour engine cannot write the profile";
        return {};
    }
    QByteArray bytes(static_cast<int>(size), '\0');
    if (!cmsSaveProfileToMem(m_engine->handle, bytes.data(), &size)) {
        qCWarning(lcIcm) << "the colour engine cannot write the profile";
        return {};
    }
    bytes.truncate(static_cast<int>(size));
    return bytes;
}

bool Profile::Save(const QString& path) const
{
    const QByteArray bytes = Bytes();
    if (bytes.isEmpty())
        return false;
    QFile file(path);
    // The flush pushes buffered bytes out now, so that a full disk is noticed here and not when
    // the file closes. On failure the file is removed, leaving no partial profile behind.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush()) {
        qCWarning(lcIcm) << "cannot write the colour profile" << path << file.errorString();
        file.remove();
        return false;
    }
    return true;
}

// Keeps the order of the folders and sorts by name within each. A folder that does not exist adds
// nothing, and a file found through two folders is listed twice.
QStringList ListProfiles(const QStringList& folders, std::uint32_t dataColorSpace)
{
    QStringList found;
    for (const QString& folder : folders) {
        const QDir dir(folder);
        for (const QString& name : dir.entryList(QDir::Files | QDir::Readable, QDir::Name)) {
            const QString path = dir.filePath(name);
            QFile file(path);
            // The header alone says what a profile is; a whole folder need not be parsed.
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QByteArray header = file.read(128);
            // An ICC header is 128 bytes long with the mark "acsp" at offset 36. Shorter files and
            // files without the mark are passed over silently, as a colour folder may hold other
            // things.
            if (header.size() < 128 || header.mid(36, 4) != "acsp")
                continue;
            const auto* bytes = reinterpret_cast<const std::uint8_t*>(header.constData());
            // The data colour space stands at offset 16, big-endian: the bytes 52 47 42 20, "RGB
            // ", give 0x52474220. Widening before the shift keeps the top byte out of the sign bit
            // of an int.
            const std::uint32_t space = (std::uint32_t(bytes[16]) << 24) | (std::uint32_t(bytes[17]) << 16)
                | (std::uint32_t(bytes[18]) << 8) | std::uint32_t(bytes[19]);
            // Zero asks for profiles of every colour space.
            if (dataColorSpace == 0 || space == dataColorSpace)
                found.append(path);
        }
    }
    return found;
}

// Takes ownership of the handle, which the destructor deletes. Both factories check it for null
// first.
Transform::Transform(void* handle)
    : m_handle(handle)
{
}

Transform::~Transform()
{
    cmsDeleteTransform(static_cast<cmsHTRANSFORM>(m_handle));
}

// The intent goes to the engine as a bare number, so the values of Intent must stay equal to the
// engine's. The finished transform no longer needs the two profiles.
std::unique_ptr<Transform> Transform::Create(const Profile& source, const Profile& target, Intent intent)
{
    InstallErrorHandler();
    // QImage's 32-bit ARGB lies in memory as B, G, R, A on little-endian machines.
    cmsHTRANSFORM handle = cmsCreateTransform(source.engine().handle, TYPE_BGRA_8, target.engine().handle,
        TYPE_BGRA_8, static_cast<cmsUInt32Number>(intent), cmsFLAGS_COPY_ALPHA);
    if (!handle) {
        qCWarning(lcIcm) << "the colour engine cannot link the two profiles";
        return nullptr;
    }
    return std::unique_ptr<Transform>(new Transform(handle));
}

std::unique_ptr<Transform> Transform::CreateForDrawing(const Profile& source, const Profile& target,
    const Profile* proof, Intent intent, Intent proofIntent)
{
    InstallErrorHandler();
    // The engine's one-pixel cache is state kept inside a transform. Drawing transforms go without
    // it because ConvertedInStripes runs one handle on several threads.
    const cmsUInt32Number flags = cmsFLAGS_COPY_ALPHA | cmsFLAGS_NOCACHE;
    // The engine ignores the proof profile unless the soft-proofing flag is given. With it,
    // colours pass through the proof device's space before reaching the target, and proofIntent
    // governs that last step.
    cmsHTRANSFORM handle = proof
        ? cmsCreateProofingTransform(source.engine().handle, TYPE_BGRA_8, target.engine().handle, TYPE_BGRA_8,
              proof->engine().handle, static_cast<cmsUInt32Number>(intent),
              static_cast<cmsUInt32Number>(proofIntent), flags | cmsFLAGS_SOFTPROOFING)
        : cmsCreateTransform(source.engine().handle, TYPE_BGRA_8, target.engine().handle, TYPE_BGRA_8,
              static_cast<cmsUInt32Number>(intent), flags);
    if (!handle) {
        qCWarning(lcIcm) << "the colour engine cannot link the profiles for drawing";
        return nullptr;
    }
    return std::unique_ptr<Transform>(new Transform(handle));
}

// Returns a new image and leaves pixels alone. Formats other than ARGB32 and RGB32 come back as
// ARGB32; premultiplied colours in particular must be divided out before they can be converted.
QImage Transform::ConvertedInStripes(const QImage& pixels) const
{
    const QImage source = pixels.format() == QImage::Format_ARGB32 || pixels.format() == QImage::Format_RGB32
        ? pixels
        : pixels.convertToFormat(QImage::Format_ARGB32);
    // Written line by line from the source, so the source's pixels are read once and not copied.
    QImage result(source.size(), source.format());
    const int lines = source.height();
    // Four stripes per thread let a quick thread take over work from a slow one. There are never
    // more stripes than lines, and an empty image gets one stripe with nothing in it.
    const int stripes = std::max(1, std::min(lines, QThread::idealThreadCount() * 4));
    std::vector<int> starts(static_cast<std::size_t>(stripes));
    // Ten lines in four stripes start at 0, 2, 5 and 7. The product is taken in 64 bits so that a
    // tall image cannot overflow it.
    for (int i = 0; i < stripes; ++i)
        starts[static_cast<std::size_t>(i)] = static_cast<int>(static_cast<long long>(lines) * i / stripes);
    const auto width = static_cast<cmsUInt32Number>(source.width());
    auto* handle = static_cast<cmsHTRANSFORM>(m_handle);
    QtConcurrent::blockingMap(starts, [&](int start) {
        // The map hands over only the start line, so its index is searched for. This works because
        // the starts ascend without duplicates, which follows from having at most as many stripes
        // as lines.
        const auto index = static_cast<std::size_t>(std::lower_bound(starts.begin(), starts.end(), start) - starts.begin());
        const int end = index + 1 < starts.size() ? starts[index + 1] : lines;
        // Stripes share no line, so no two threads write the same pixels. The width is counted in
        // pixels, not bytes.
        for (int y = start; y < end; ++y)
            cmsDoTransform(handle, source.constScanLine(y), result.scanLine(y), width);
    });
    return result;
}

// Converts in place on the calling thread, which works because source and target pixels have the
// same layout. The caller's image may change its format to ARGB32.
void Transform::Apply(QImage& image) const
{
    if (image.format() != QImage::Format_ARGB32 && image.format() != QImage::Format_RGB32)
        image = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        cmsDoTransform(static_cast<cmsHTRANSFORM>(m_handle), image.constScanLine(y), image.scanLine(y),
            static_cast<cmsUInt32Number>(image.width()));
}

} // namespace icm
