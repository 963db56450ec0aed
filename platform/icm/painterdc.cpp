/*
 * Keeps colour-matching state beside a QPainter and applies it when images are drawn. A context
 * made over a painter enters a per-thread table, where DrawPixels looks it up and passes the image
 * through Matched. Profiles are opened when they are set or matching is switched on, and drawing
 * only looks them up among those already open. The colour space and the proof target are held as
 * plain pointers, so both must outlive their use here.
 */
#include "icm/painterdc.h"

#include "icm/icmlog.h"
#include "icm/logcolorspace.h"
#include "icm/profile.h"
#include "icm/transformcache.h"
#include "win/win32error.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>

namespace icm {
namespace {

// The contexts that live, by their painters. A painter is used on one thread, so each thread
// keeps its own and a worker's draws never see the user-interface thread's contexts change.
std::map<QPainter*, PainterDc*>& Contexts()
{
    thread_local std::map<QPainter*, PainterDc*> contexts;
    return contexts;
}

} // namespace

PainterDc::PainterDc(QPainter* painter, Locate locate, QString profile)
    : m_painter(painter)
    , m_locate(std::move(locate))
    , m_profile(std::move(profile))
{
    // A context made over a painter that has one already stands in for it until it goes.
    if (m_painter) {
        // The lookup inserts a null entry for a new painter, so m_outer is null for the first
        // context and the covered one after that.
        PainterDc*& current = Contexts()[m_painter];
        m_outer = current;
        current = this;
    }
}

PainterDc::PainterDc(Locate locate, QString profile)
    : m_locate(std::move(locate))
    , m_profile(std::move(profile))
{
}

// Puts the covered context back. Nested contexts must therefore go in reverse order of their
// making, and on the thread that made them, since the table is per thread.
PainterDc::~PainterDc()
{
    if (!m_painter)
        return;
    if (m_outer)
        Contexts()[m_painter] = m_outer;
    else
        Contexts().erase(m_painter);
}

PainterDc* PainterDc::ForPainter(QPainter* painter)
{
    const auto found = Contexts().find(painter);
    return found == Contexts().end() ? nullptr : found->second;
}

Technology PainterDc::GetTechnology() const
{
    const QPaintDevice* device = m_painter ? m_painter->device() : nullptr;
    if (!device)
        return Technology::RasterDisplay;
    switch (device->devType()) {
    case QInternal::Printer:
        return Technology::RasterPrinter;
    case QInternal::Picture:
        return Technology::Metafile;
    default:
        return Technology::RasterDisplay;
    }
}

int PainterDc::SetIcmMode(int mode)
{
    if (mode == kIcmQuery)
        return m_mode;
    if (mode != kIcmOn && mode != kIcmOff) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // Matching needs a device profile the engine can convert into.
    if (mode == kIcmOn && !OpenProfile(m_profile))
        return 0;
    const int former = m_mode;
    m_mode = mode;
    return former;
}

bool PainterDc::SetColorSpace(const LogicalColorSpace* space)
{
    m_space = space;
    return true;
}

std::uint32_t PainterDc::GetIcmProfile(std::uint32_t& length, QString& name) const
{
    // One more than the name, for the terminating zero: a name of 300 characters needs 301, so
    // ReadIcmProfile's first try with 260 fails and its second fits.
    const auto needed = static_cast<std::uint32_t>(m_profile.size()) + 1;
    if (length < needed) {
        length = needed;
        return ERROR_INSUFFICIENT_BUFFER;
    }
    name = m_profile;
    return 0;
}

bool PainterDc::SetIcmProfile(const QString& profile)
{
    // Opened before it is stored, so a refused profile leaves the former one in force and Matched
    // can still find it.
    if (!OpenProfile(profile))
        return false;
    m_profile = profile;
    return true;
}

bool PainterDc::ColorMatchToTarget(DeviceContext* target, int action)
{
    if (action == kCsDisable) {
        m_proofTarget = nullptr;
        return true;
    }
    auto* proof = dynamic_cast<PainterDc*>(target);
    // OpenProfile leaves its error code on the proof context, so this context gets one of its own.
    if (action != kCsEnable || !proof || !proof->OpenProfile(proof->m_profile)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    m_proofTarget = proof;
    return true;
}

// Carries over only the way of locating profiles and the profile's name, not the mode, colour
// space or proof target.
std::unique_ptr<DeviceContext> PainterDc::CreateCompatibleDC()
{
    return std::unique_ptr<DeviceContext>(new PainterDc(m_locate, m_profile));
}

const Profile* PainterDc::OpenProfile(const QString& profile)
{
    // Keyed by the name as given, not by the located path. Failures are not kept, so a profile
    // that appears later can still be opened.
    if (const auto found = m_profiles.find(profile); found != m_profiles.end())
        return found->second.get();
    const QString path = m_locate ? m_locate(profile) : profile;
    std::shared_ptr<const Profile> opened = path.isEmpty() ? nullptr : Profile::FromFile(path);
    // Drawing converts between 8-bit BGRA pixels, which a profile of another colour space, such as
    // CMYK, could not take.
    if (!opened || opened->DataColorSpace() != kRgbData) {
        qCWarning(lcIcm) << "a device context cannot take the colour profile" << profile;
        SetLastError(ERROR_PROFILE_NOT_FOUND);
        return nullptr;
    }
    return m_profiles.emplace(profile, std::move(opened)).first->second.get();
}

QImage PainterDc::Matched(const QImage& pixels) const
{
    if (m_mode != kIcmOn || !m_space)
        return pixels;
    const auto target = m_profiles.find(m_profile);
    const Profile* proof = nullptr;
    Intent proofIntent = Intent::RelativeColorimetric;
    if (m_proofTarget) {
        // The proof context's profile and intent are read at each draw, so changes made to it
        // after ColorMatchToTarget take effect.
        const auto found = m_proofTarget->m_profiles.find(m_proofTarget->m_profile);
        proof = found == m_proofTarget->m_profiles.end() ? nullptr : found->second.get();
        if (m_proofTarget->m_space)
            proofIntent = m_proofTarget->m_space->GetIntent();
    }
    // Matching was switched on only with the device profile open, and proofing only with the
    // proof profile open.
    const std::shared_ptr<const Transform> transform = target == m_profiles.end()
        ? nullptr
        : DrawingTransform(m_space->GetProfile(), *target->second, proof, m_space->GetIntent(), proofIntent);
    // A missing transform costs the colour matching, not the picture.
    if (!transform) {
        qCWarning(lcIcm) << "pixels are drawn unmatched: no transform into" << m_profile;
        return pixels;
    }
    return transform->ConvertedInStripes(pixels);
}

void DrawPixels(QPainter* painter, const QRectF& target, const QImage& pixels)
{
    // Finds contexts made on the calling thread only; a painter without one draws its pixels
    // unchanged.
    const PainterDc* dc = PainterDc::ForPainter(painter);
    painter->drawImage(target, dc ? dc->Matched(pixels) : pixels);
}

} // namespace icm
