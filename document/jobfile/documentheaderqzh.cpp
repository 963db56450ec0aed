// The job-wide streams of the job file: read when a job is opened, written when it is saved,
// in a fixed order.

#include "document/jobfile/thedocumentqzh.h"

#include "document/jobfile/jobfileliststreams.h"
#include "document/jobfile/jobfilestorage.h"
#include "foundation/archive/archivestreamcontent.h"
#include "foundation/errors/myexception.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"

#include <QScopeGuard>

#include <functional>
#include <utility>

namespace {

const QString kHeader = QStringLiteral("@Header");
const QString kUsage = QStringLiteral("@Usage");
const QString kAttributes = QStringLiteral("@Attributes");
const QString kAspectRatios = QStringLiteral("@AspectRatios");
const QString kImageViews = QStringLiteral("@ImageViews");
const QString kHeightSettings = QStringLiteral("@HeightSettings");
const QString kProducts = QStringLiteral("@Products");
const QString kOffer = QStringLiteral("@Offer");

using jobfile::StreamBody;

// Elements the file does not hold keep what the back end held.
void ReadOptionalStream(CTheDocumentQZH& backEnd, const QString& name, const StreamBody& body)
{
    if (jobfile::StreamExists(backEnd.GetRootStorage(), name))
        jobfile::ReadStream(backEnd, backEnd.GetRootStorage(), name, body);
}

void WriteStream(CTheDocumentQZH& backEnd, const QString& name, const StreamBody& body)
{
    jobfile::RewriteStream(backEnd, backEnd.GetRootStorage(), name, body);
}

[[noreturn]] void ThrowInvalidFile(unsigned int textId)
{
    throw CMyException(E_FILE_INVALID, LoadStringResource(textId));
}

} // namespace

void CTheDocumentQZH::ReadQzhHeader()
{
    try {
        ReadJobStreams();
    } catch (const Archive::BadSchema&) {
        ThrowInvalidFile(IDS_FILE_TOO_NEW);
    } catch (const Archive::Exception&) {
        // A record cut short, one whose values cannot stand, or a stream of the file that
        // cannot be read: for the user the file is damaged.
        ThrowInvalidFile(IDS_FILE_INVALID);
    }
}

void CTheDocumentQZH::ReadJobStreams()
{
    if (!jobfile::StreamExists(m_root.Get(), kHeader))
        ThrowInvalidFile(IDS_FILE_INVALID);
    QzhHeader header;
    jobfile::ReadStream(*this, GetRootStorage(), kHeader, [&](Archive& archive) { ReadHeaderStream(archive, header); });
    m_header = std::move(header);
    m_hasBitmapPadByte = m_header.CheckWord == QzhHeader::kPaddedCheckWord;

    m_creator.Clear();
    m_saver.Clear();
    ReadOptionalStream(*this, kUsage, [&](Archive& archive) { ReadUsageStream(archive, m_creator, m_saver); });
    ReadOptionalStream(*this, kAttributes, [&](Archive& archive) { ReadAttributesStream(archive, m_attributes); });
    // Stored twice; this copy wins.
    ReadOptionalStream(*this, kAspectRatios,
                       [&](Archive& archive) { ReadAspectRatiosStream(archive, m_attributes.AspectRatios); });
    ReadOptionalStream(*this, kImageViews, [&](Archive& archive) { ReadImageViewsStream(archive, m_imageViews); });
    ReadOptionalStream(*this, kHeightSettings,
                       [&](Archive& archive) { ReadHeightSettingsStream(archive, m_heightSettings); });
    ReadOptionalStream(*this, kProducts, [&](Archive& archive) { ReadProducts(archive, m_products); });
    ReadOptionalStream(*this, kOffer, [&](Archive& archive) { ReadOffer(archive, m_offer); });
    // Each entity family's load joins here as the family is built, in this order: image
    // lists, details, notes, graphics, masks, backgrounds, order tables, groups, then the
    // colour settings are dropped and the graphic references recomputed.
    ResetImages();
    LoadImageLists();
    ReadDetailsStorage();
    LoadNotes();
    LoadGraphics();
    LoadMasks();
    LoadBackgrounds();
    LoadOrderTables();
    LoadGroups();
    ResetColorProfiles();
    RememberReferencedGraphics();
}

void CTheDocumentQZH::WriteQzhHeader()
{
    WriteStream(*this, kHeader, [&](Archive& archive) { WriteHeaderStream(archive, m_header); });
    m_saver.Fill();
    if (m_creator.IsEmpty())
        m_creator = m_saver;
    WriteStream(*this, kUsage, [&](Archive& archive) { WriteUsageStream(archive, m_creator, m_saver); });
    WriteStream(*this, kAttributes, [&](Archive& archive) { WriteAttributesStream(archive, m_attributes); });
    WriteStream(*this, kAspectRatios,
                [&](Archive& archive) { WriteAspectRatiosStream(archive, m_attributes.AspectRatios); });
    WriteStream(*this, kImageViews, [&](Archive& archive) { WriteImageViewsStream(archive, m_imageViews); });
    WriteStream(*this, kHeightSettings,
                [&](Archive& archive) { WriteHeightSettingsStream(archive, m_heightSettings); });
    WriteStream(*this, kProducts, [&](Archive& archive) { WriteProducts(archive, m_products); });
    WriteStream(*this, kOffer, [&](Archive& archive) { WriteOffer(archive, m_offer); });
    // Each entity family's save joins here as the family is built, in this order: unused
    // graphics removed, image lists, details, notes, graphics, masks, backgrounds, order
    // tables, groups, colour settings.
    DropUnreferencedGraphics();
    SaveImageLists();
    WriteDetailsStorage();
    SaveNotes();
    SaveGraphics();
    SaveMasks();
    SaveBackgrounds();
    SaveOrderTables();
    SaveGroups();
    SaveColorProfiles();
    CommitRoot();
    m_notesChanged = false;
    m_ordersChanged = false;
    m_preOrdersChanged = false;
    m_unsavedBackgrounds.clear();
    m_unsavedMasks.clear();
    m_unsavedGraphics.clear();
    ColorProfilesCommitted();
}

void CTheDocumentQZH::RestoreUnsavedElements()
{
    // The save this follows may have been cancelled: the restore itself must not stop for it.
    jobfile::BusyIndicator* const busy = std::exchange(m_busy, nullptr);
    const auto resume = qScopeGuard([&] { m_busy = busy; });
    RestoreUnsavedBackgrounds();
    RestoreUnsavedMasks();
    RestoreUnsavedGraphics();
}
