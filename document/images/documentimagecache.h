#pragma once

#include "document/images/chromakey.h"
#include "foundation/archive/objectid.h"
#include "foundation/graphics/colorcorrection.h"
#include "imaging/interfaces.h"
#include "storage/comptr.h"

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

// One per back end: maps object ids to the stored bitmap, the colour correction, chroma key
// and fine rotation that views and printouts need applied to it, and, after a lookup, the
// engine's results of applying them. The work is done on first lookup and again only after the
// settings change. To stay within the entry limit and kByteLimit estimated bytes, the
// oldest-used entries go first; age is a use counter rather than a clock so that uses inside
// one tick still order. The byte limit never evicts the last remaining entry, however large.
// Not copyable; user-interface thread only.
//
// The engine is reached by class id (qyvImage::CLSID_Image, chromakey::CLSID_ChromaKeyServer).
// A lookup whose processing the engine cannot do (no image object, a refused source, a failed
// turn, profile, region or simple key) answers none and leaves the entry without processed
// images; any other engine failure, and a failed look-up table or saturation, is raised as
// ComError out of Lookup.
class DocumentImageCache {
public:
    static constexpr std::uint32_t kByteLimit = 33554432;

    explicit DocumentImageCache(std::uint32_t entryLimit);
    ~DocumentImageCache();
    DocumentImageCache(const DocumentImageCache&) = delete;
    DocumentImageCache& operator=(const DocumentImageCache&) = delete;

    // Sets the entry's source and settings and drops any processed images. Storing an unknown
    // id into a full cache first evicts the entry used longest ago; the cache is then trimmed
    // to its byte limit.
    void Store(const CObjectID& id, qyvImage::IImage* bitmap, const CColorCorrection& correction,
               const ImageChromaKey& chromaKey, std::int32_t rotation);
    // The processed image, made now when it is not there yet: the keyed one unless unkeyed is
    // set or no key applies, else the corrected one; none for an absent id or failed
    // processing. Settings that change nothing give the source itself.
    ComPtr<qyvImage::IImage> Lookup(const CObjectID& id, bool unkeyed);
    // The source, without processing and without counting as a use; none when absent.
    ComPtr<qyvImage::IImage> GetSourceBitmap(const CObjectID& id) const;
    bool Contains(const CObjectID& id) const;

    // New settings for a present entry, dropping its processed images; nothing when absent.
    void InvalidateChromaKey(const CObjectID& id, const ImageChromaKey& chromaKey);
    void InvalidateColorCorrection(const CObjectID& id, const CColorCorrection& correction);
    void InvalidateRotation(const CObjectID& id, std::int32_t rotation);

    void Remove(const CObjectID& id);
    void Clear();
    // Drops every entry's processed images, keeping the entries and their sources.
    void ReleaseBitmaps();

    // The estimated bytes of all sources and processed images.
    std::uint32_t UsedBytes() const { return m_usedBytes; }
    std::size_t GetCount() const { return m_entries.size(); }
    // The ids held, in id order.
    std::vector<CObjectID> GetIds() const;
    // An entry's estimated bytes of its source and of its processed images; 0 when absent.
    std::uint32_t SourceBytes(const CObjectID& id) const;
    std::uint32_t ProcessedBytes(const CObjectID& id) const;

private:
    struct Entry {
        ComPtr<qyvImage::IImage> source;
        ComPtr<qyvImage::IImage> corrected;
        ComPtr<qyvImage::IImage> keyed;
        CColorCorrection correction;
        ImageChromaKey chromaKey;
        std::int32_t rotation = 0;
        std::uint64_t lastUse = 0;
        std::uint32_t sourceBytes = 0;
        std::uint32_t processedBytes = 0;
    };
    using Entries = std::map<CObjectID, Entry>;

    Entry* Find(const CObjectID& id);
    const Entry* Find(const CObjectID& id) const;
    void Touch(Entry& entry) { entry.lastUse = ++m_uses; }
    void ReleaseProcessed(Entry& entry);
    void SetSource(Entry& entry, qyvImage::IImage* bitmap);
    void Erase(Entries::iterator entry);
    void EvictLeastRecent();
    void TrimToByteLimit();
    Entry* Refresh(const CObjectID& id);

    std::uint32_t m_entryLimit;
    std::uint32_t m_usedBytes = 0;
    std::uint64_t m_uses = 0;
    Entries m_entries;
};

// The estimated bytes of an engine image: width × height × 3 (0 for none or when the engine
// cannot tell its size).
std::uint32_t EstimateImageBytes(qyvImage::IImage* image);
