/*
 * Caches source images by id together with their correction, chroma key and rotation, and derives
 * the corrected and keyed images when one is looked up. Changing a setting only drops the derived
 * images; the next Lookup makes them again from the source. m_usedBytes is the running sum of the
 * entries' source and processed bytes, so each change of an image has to adjust it. Entries with
 * the lowest lastUse go first when the entry or byte limit is exceeded.
 */
#include "document/images/documentimagecache.h"

#include "document/images/imageprocessing_p.h"

#include <algorithm>

using qyvImage::IImage;

DocumentImageCache::DocumentImageCache(std::uint32_t entryLimit)
    : m_entryLimit(entryLimit)
{
}

DocumentImageCache::~DocumentImageCache() = default;

DocumentImageCache::Entry* DocumentImageCache::Find(const CObjectID& id)
{
    const auto it = m_entries.find(id);
    return it == m_entries.end() ? nullptr : &it->second;
}

const DocumentImageCache::Entry* DocumentImageCache::Find(const CObjectID& id) const
{
    const auto it = m_entries.find(id);
    return it == m_entries.end() ? nullptr : &it->second;
}

void DocumentImageCache::ReleaseProcessed(Entry& entry)
{
    // The count is zeroed once it is taken off the total, so a second release of the same entry
    // subtracts nothing.
    m_usedBytes -= entry.processedBytes;
    entry.processedBytes = 0;
    entry.keyed.Reset();
    entry.corrected.Reset();
}

void DocumentImageCache::SetSource(Entry& entry, IImage* bitmap)
{
    ReleaseProcessed(entry);
    // The old source's bytes leave the total before sourceBytes is overwritten: going from 300 to
    // 500 bytes raises the total by 200.
    m_usedBytes -= entry.sourceBytes;
    entry.sourceBytes = EstimateImageBytes(bitmap);
    m_usedBytes += entry.sourceBytes;
    entry.source = ComPtr<IImage>(bitmap);
}

void DocumentImageCache::Erase(Entries::iterator entry)
{
    // The entry's bytes are taken off while it still exists; erasing it directly would leave them
    // in the total for good.
    ReleaseProcessed(entry->second);
    m_usedBytes -= entry->second.sourceBytes;
    m_entries.erase(entry);
}

void DocumentImageCache::EvictLeastRecent()
{
    if (m_entries.empty())
        return;
    Erase(std::min_element(m_entries.begin(), m_entries.end(), [](const auto& left, const auto& right) {
        return left.second.lastUse < right.second.lastUse;
    }));
}

void DocumentImageCache::TrimToByteLimit()
{
    // The last entry stays however large it is, so a single image above the limit can still be
    // cached.
    while (m_usedBytes > kByteLimit && m_entries.size() >= 2)
        EvictLeastRecent();
}

void DocumentImageCache::Store(const CObjectID& id, IImage* bitmap, const CColorCorrection& correction,
                               const ImageChromaKey& chromaKey, std::int32_t rotation)
{
    Entry* entry = Find(id);
    if (!entry) {
        // Room is needed only for a new id; a known one reuses its entry.
        if (m_entries.size() >= m_entryLimit)
            EvictLeastRecent();
        entry = &m_entries[id];
    }
    ReleaseProcessed(*entry);
    entry->correction = correction;
    entry->chromaKey = chromaKey;
    entry->rotation = rotation;
    Touch(*entry);
    SetSource(*entry, bitmap);
    TrimToByteLimit();
}

DocumentImageCache::Entry* DocumentImageCache::Refresh(const CObjectID& id)
{
    Entry* entry = Find(id);
    if (!entry)
        return nullptr;
    // A corrected image marks the results as current, because each change of source or settings
    // resets it through ReleaseProcessed.
    if (entry->corrected) {
        Touch(*entry);
        return entry;
    }
    ReleaseProcessed(*entry);
    // Without any processing both results share the source image, and processedBytes stays 0 so
    // that the same pixels are not counted twice.
    if (imageprocessing::ChangesNothing(entry->correction, entry->chromaKey, entry->rotation)) {
        entry->corrected = entry->source;
        entry->keyed = entry->source;
    } else {
        std::optional<imageprocessing::ProcessedImages> made
            = imageprocessing::Process(entry->source.Get(), entry->correction, entry->chromaKey, entry->rotation);
        // The entry keeps its source and settings without a result, so the next lookup tries
        // again.
        if (!made)
            return nullptr;
        entry->processedBytes = EstimateImageBytes(made->corrected.Get()) + EstimateImageBytes(made->keyed.Get());
        m_usedBytes += entry->processedBytes;
        entry->corrected = std::move(made->corrected);
        entry->keyed = std::move(made->keyed);
    }
    Touch(*entry);
    return entry;
}

ComPtr<IImage> DocumentImageCache::Lookup(const CObjectID& id, bool unkeyed)
{
    const Entry* entry = Refresh(id);
    if (!entry)
        return nullptr;
    // The reference is taken before trimming, which may evict entries and leave the entry pointer
    // dangling. Without a keyed image the corrected one is given.
    ComPtr<IImage> image = !unkeyed && entry->keyed ? entry->keyed : entry->corrected;
    TrimToByteLimit();
    return image;
}

ComPtr<IImage> DocumentImageCache::GetSourceBitmap(const CObjectID& id) const
{
    const Entry* entry = Find(id);
    return entry ? entry->source : nullptr;
}

bool DocumentImageCache::Contains(const CObjectID& id) const
{
    return Find(id) != nullptr;
}

void DocumentImageCache::InvalidateChromaKey(const CObjectID& id, const ImageChromaKey& chromaKey)
{
    // An unknown id is ignored; for a known one the source stays and only the derived images go.
    if (Entry* entry = Find(id)) {
        ReleaseProcessed(*entry);
        entry->chromaKey = chromaKey;
        Touch(*entry);
    }
}

void DocumentImageCache::InvalidateColorCorrection(const CObjectID& id, const CColorCorrection& correction)
{
    if (Entry* entry = Find(id)) {
        ReleaseProcessed(*entry);
        entry->correction = correction;
        Touch(*entry);
    }
}

void DocumentImageCache::InvalidateRotation(const CObjectID& id, std::int32_t rotation)
{
    if (Entry* entry = Find(id)) {
        ReleaseProcessed(*entry);
        entry->rotation = rotation;
        Touch(*entry);
    }
}

void DocumentImageCache::Remove(const CObjectID& id)
{
    const auto it = m_entries.find(id);
    if (it != m_entries.end())
        Erase(it);
}

void DocumentImageCache::Clear()
{
    m_entries.clear();
    // The entries went without Erase, so the total is reset by hand.
    m_usedBytes = 0;
}

void DocumentImageCache::ReleaseBitmaps()
{
    // Sources and settings stay, so a later Lookup can rebuild the images.
    for (auto& [id, entry] : m_entries)
        ReleaseProcessed(entry);
}

std::vector<CObjectID> DocumentImageCache::GetIds() const
{
    std::vector<CObjectID> ids;
    ids.reserve(m_entries.size());
    for (const auto& [id, entry] : m_entries)
        ids.push_back(id);
    return ids;
}

std::uint32_t DocumentImageCache::SourceBytes(const CObjectID& id) const
{
    const Entry* entry = Find(id);
    return entry ? entry->sourceBytes : 0;
}

std::uint32_t DocumentImageCache::ProcessedBytes(const CObjectID& id) const
{
    const Entry* entry = Find(id);
    return entry ? entry->processedBytes : 0;
}

std::uint32_t EstimateImageBytes(IImage* image)
{
    if (!image)
        return 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    // An image whose size cannot be read or is not positive counts as 0 bytes; otherwise three
    // bytes a pixel are assumed, so 100 by 50 gives 15000.
    if (FAILED(image->GetWidth(&width)) || FAILED(image->GetHeight(&height)) || width <= 0 || height <= 0)
        return 0;
    // Neither of the engine's extra size questions is asked: this engine keeps no extra
    // planes beside the pixels.
    return std::uint32_t(width) * std::uint32_t(height) * 3;
}
