#pragma once

#include <QObject>

#include <cstdint>
#include <map>
#include <memory>

class CTheDocument;
class ColorSpace;

// The colour spaces of a job's image sets, made when first drawn and kept until the job
// closes or its colour settings change. One per document, owned by the document's signal
// object; user-interface thread only.
class DocumentIcmCache : public QObject {
    Q_OBJECT

public:
    // The document's cache, made on the first call.
    static DocumentIcmCache* forDocument(CTheDocument& document);

    // The set's colour space as the job gives it: a built-in space or the profile the job
    // keeps for the set. None for a set without colour management, which is not kept, so the
    // job is asked again next time. A set whose space was never set throws E_UNEXPECTED; a
    // profile the job cannot hand over E_FAIL.
    std::shared_ptr<ColorSpace> getDocumentSpace(std::int32_t imageSet);
    // The cache's own sRGB space, for items of no image set; kept for the life of the cache.
    std::shared_ptr<ColorSpace> getSrgbSpace();

public slots:
    // Both forget the image sets' spaces; spaces already handed out stay valid.
    void fileClosed();
    void icmChanged();

private:
    explicit DocumentIcmCache(CTheDocument& document);

    CTheDocument& m_document;
    std::map<std::int32_t, std::shared_ptr<ColorSpace>> m_spaces;
    std::shared_ptr<ColorSpace> m_srgb;
};
