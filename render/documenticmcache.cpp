/*
 * Keeps the colour spaces of a document's image sets so that later calls can reuse them.
 * forDocument hangs one cache on the document's signal object and connects it to that object's
 * signals. getDocumentSpace asks the document for the set's colour code and makes either a
 * standard space or one from the job's own profile, read through JobProfileReader. The two slots
 * empty the map of spaces, while the sRGB space stays.
 */
#include "render/documenticmcache.h"

#include "render/colorprofile.h"
#include "render/colorspace.h"
#include "render/documentprofile.h"
#include "render/renderlog.h"

#include "document/thedocument.h"
#include "foundation/errors/myexception.h"

#include <QVariant>

namespace {

const char* const kCacheProperty = "DocumentIcmCache";

// These codes are handled in getDocumentSpace itself; any other code goes to StandardColorSpace as
// it is.
constexpr std::int32_t kNoColorManagement = -1;
constexpr std::int32_t kNotSet = 0;
constexpr std::int32_t kJobProfile = -2;

// Streams the set's profile out of the job into a profile's temporary copy.
class JobProfileReader final : public ColorProfile::ProfileReader {
public:
    JobProfileReader(CTheDocument& document, std::int32_t imageSet)
        : m_document(document)
        , m_imageSet(imageSet)
    {
    }
    void stream(ColorProfile::ProfileStream& sink) override
    {
        // Answering true asks for the next piece; a failing sink leaves by its exception instead,
        // which is raised again after the read.
        const bool read = ReadDocumentProfile(m_document, m_imageSet, [&sink](const char* data, std::uint32_t size) {
            sink.write(data, size);
            return true;
        });
        if (!read) {
            qCWarning(lcRender) << "the job hands over no colour profile for the image set" << m_imageSet;
            throw CMyException(E_FAIL, "E_FAIL", __FILE__, __LINE__);
        }
    }

private:
    CTheDocument& m_document;
    std::int32_t m_imageSet;
};

} // namespace

// With the signal object as its parent, the cache is deleted by Qt together with that object, so
// callers must not delete it.
DocumentIcmCache::DocumentIcmCache(CTheDocument& document)
    : QObject(static_cast<TheDocumentSignals*>(&document))
    , m_document(document)
{
}

DocumentIcmCache* DocumentIcmCache::forDocument(CTheDocument& document)
{
    auto* owner = static_cast<TheDocumentSignals*>(&document);
    // An invalid variant means the property was never set, so this is the first call for the
    // document.
    const QVariant held = owner->property(kCacheProperty);
    if (held.isValid())
        return held.value<DocumentIcmCache*>();
    qRegisterMetaType<DocumentIcmCache*>("DocumentIcmCache*");
    auto* cache = new DocumentIcmCache(document);
    connect(owner, &TheDocumentSignals::fileClosed, cache, &DocumentIcmCache::fileClosed);
    connect(owner, &TheDocumentSignals::icmChanged, cache, &DocumentIcmCache::icmChanged);
    owner->setProperty(kCacheProperty, QVariant::fromValue(cache));
    return cache;
}

std::shared_ptr<ColorSpace> DocumentIcmCache::getDocumentSpace(std::int32_t imageSet)
{
    // The lookup inserts a null entry for a new set, and that entry remains when the set has no
    // colour management or when a step below throws. Null counts as not yet made, so the next call
    // asks the document again.
    std::shared_ptr<ColorSpace>& space = m_spaces[imageSet];
    if (space)
        return space;
    const std::int32_t code = m_document.GetImageColorSpace(imageSet);
    if (code == kNotSet) {
        qCWarning(lcRender) << "the image set" << imageSet << "has no colour space set";
        throw CMyException(E_UNEXPECTED, "E_UNEXPECTED", __FILE__, __LINE__);
    }
    if (code == kNoColorManagement)
        return nullptr;
    if (code == kJobProfile) {
        JobProfileReader reader(m_document, imageSet);
        space = ColorSpaceFromProfile(std::make_shared<ColorProfile>(reader));
    } else {
        space = StandardColorSpace(code);
    }
    return space;
}

std::shared_ptr<ColorSpace> DocumentIcmCache::getSrgbSpace()
{
    if (!m_srgb)
        m_srgb = StandardColorSpace(1);
    return m_srgb;
}

void DocumentIcmCache::fileClosed()
{
    m_spaces.clear();
}

void DocumentIcmCache::icmChanged()
{
    m_spaces.clear();
}
