#pragma once

#include "document/images/documentimagecache.h"
#include "document/images/imagebackend.h"
#include "com/errorinfo.h"
#include "foundation/archive/objectid.h"

#include <QLoggingCategory>
#include <QString>

#include <cstdint>
#include <exception>

// A back end's two caches of background bitmaps by background id: the drafts views show and
// the full bitmaps output uses. Entries take the default chroma-key and colour settings.
class BackgroundBitmaps {
public:
    static constexpr std::uint32_t kEntries = 16;

    bool HasDraft(const CObjectID& background) const { return m_drafts.Contains(background); }
    bool HasFull(const CObjectID& background) const { return m_full.Contains(background); }
    void StoreDraft(const CObjectID& background, qyvImage::IImage* bitmap);
    void StoreFull(const CObjectID& background, qyvImage::IImage* bitmap);
    // A cached draft: kind 0 as stored, kinds 2 and 4 processed (else as stored); any other
    // kind raises CMyException E_UNEXPECTED. None when the draft is not cached.
    ImageBitmap Draft(const CObjectID& background, std::int32_t kind);
    // The cached full bitmap, processed; none when it is not cached.
    ImageBitmap Full(const CObjectID& background) { return m_full.Lookup(background, false); }
    void RemoveDraft(const CObjectID& background) { m_drafts.Remove(background); }
    void Clear();

private:
    DocumentImageCache m_drafts{kEntries};
    DocumentImageCache m_full{kEntries};
};

// Runs a step on a background's bitmaps that the caller goes on without: a failure is logged
// under the category with what was being done, and answered false.
template <class Step>
bool LoggedBackgroundStep(const QLoggingCategory& (*category)(), const char* what, const QString& background, Step step)
{
    try {
        step();
        return true;
    } catch (const std::exception& error) {
        qCWarning(category) << what << background << ":" << error.what();
    } catch (const ComError& error) {
        qCWarning(category) << what << background << ": engine error" << Qt::hex
                            << static_cast<std::uint32_t>(error.Error());
    }
    return false;
}
