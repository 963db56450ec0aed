// The SQL back end's status flags of an image and the on flags of its links: bits of the
// cached record's flags, each with its own column of Images.

#include "document/sqlbackend/thedocumentsql.h"

#include "document/images/imageevents.h"
#include "document/sqlbackend/sqlimagestatements.h"
#include "document/sqlbackend/sqlrecordcolumns.h"

#include <algorithm>

namespace {

// SetImagePreference clamps to the range from 0 to this before it writes, so the Preference column
// and the cached bits receive the same number.
constexpr std::int32_t kHighestPreference = 3;

bool HasFlag(const ImageRecord& record, std::int32_t flag)
{
    return (record.Flags & flag) != 0;
}

} // namespace

// The setters below share this write path. Only the bits under mask are replaced: flags 1010 with
// mask 0110 and bits 0100 become 1100 in binary, the outer bits untouched. The statement must take
// the column value as its first parameter and the image id as its second.
void CTheDocumentSQL::ChangeImageFlags(const CObjectID& image, std::int32_t mask, std::int32_t bits,
                                       const char* statement, std::int16_t value, Event& changed)
{
    const std::int32_t flags = LoadImageRecord(image).Flags;
    const std::int32_t updated = (flags & ~mask) | (bits & mask);
    // Setting a flag to the value it already has ends here, with no statement run and no event
    // fired.
    if (updated == flags)
        return;
    // The database is written before the cache, so an exception from the statement leaves the
    // cached flags as they were and announces nothing.
    RunImageStatement(m_connection, statement, {sql::Value::FromInt16(value), SqlIdValue(image)});
    ImageCache().Records[image].Flags = updated;
    // Fired last, so a listener that reads the flag back gets the new value from the cached
    // record.
    FireEvent(changed);
}

bool CTheDocumentSQL::IsImageOff(const CObjectID& image)
{
    return HasFlag(LoadImageRecord(image), ImageRecord::kIsOff);
}

void CTheDocumentSQL::SetImageOff(const CObjectID& image, bool off)
{
    ImageStatusEvent changed(image);
    ChangeImageFlags(image, ImageRecord::kIsOff, off ? ImageRecord::kIsOff : 0,
                     "UPDATE Images SET IsOff=? WHERE ImageID=?", off ? 1 : 0, changed);
}

bool CTheDocumentSQL::IsImageTagged(const CObjectID& image)
{
    return HasFlag(LoadImageRecord(image), ImageRecord::kIsTagged);
}

void CTheDocumentSQL::SetImageTagged(const CObjectID& image, bool tagged)
{
    ImageStatusEvent changed(image);
    ChangeImageFlags(image, ImageRecord::kIsTagged, tagged ? ImageRecord::kIsTagged : 0,
                     "UPDATE Images SET IsTagged=? WHERE ImageID=?", tagged ? 1 : 0, changed);
}

bool CTheDocumentSQL::IsImageInLab(const CObjectID& image)
{
    return HasFlag(LoadImageRecord(image), ImageRecord::kIsInLab);
}

void CTheDocumentSQL::SetImageInLab(const CObjectID& image, bool inLab)
{
    ImageStatusEvent changed(image);
    ChangeImageFlags(image, ImageRecord::kIsInLab, inLab ? ImageRecord::kIsInLab : 0,
                     "UPDATE Images SET IsInLab=? WHERE ImageID=?", inLab ? 1 : 0, changed);
}

std::int32_t CTheDocumentSQL::GetImagePreference(const CObjectID& image)
{
    // The mask removes the other flags before the shift brings the preference down to a plain
    // number, the reverse of the shift in SetImagePreference.
    return (LoadImageRecord(image).Flags & ImageRecord::kPreference) >> ImageRecord::kPreferenceShift;
}

void CTheDocumentSQL::SetImagePreference(const CObjectID& image, std::int32_t preference)
{
    // A value out of range is brought to the nearest end rather than refused: 7 is stored as 3 and
    // -1 as 0.
    const std::int32_t value = std::clamp(preference, 0, kHighestPreference);
    ImageStatusEvent changed(image);
    ChangeImageFlags(image, ImageRecord::kPreference, value << ImageRecord::kPreferenceShift,
                     "UPDATE Images SET Preference=? WHERE ImageID=?", static_cast<std::int16_t>(value), changed);
}

bool CTheDocumentSQL::IsImageMaskOn(const CObjectID& image)
{
    return HasFlag(LoadImageRecord(image), ImageRecord::kMaskOn);
}

void CTheDocumentSQL::SetImageMaskOn(const CObjectID& image, bool on)
{
    // The mask and background switches announce an ImageChangedEvent, where off, tagged, in lab
    // and preference announce an ImageStatusEvent. Listeners to one kind are not told of the other
    // by these setters.
    ImageChangedEvent changed(image);
    ChangeImageFlags(image, ImageRecord::kMaskOn, on ? ImageRecord::kMaskOn : 0,
                     "UPDATE Images SET MaskOn=? WHERE ImageID=?", on ? 1 : 0, changed);
}

bool CTheDocumentSQL::IsImageBackgroundOn(const CObjectID& image)
{
    return HasFlag(LoadImageRecord(image), ImageRecord::kBackgroundOn);
}

void CTheDocumentSQL::SetImageBackgroundOn(const CObjectID& image, bool on)
{
    ImageChangedEvent changed(image);
    ChangeImageFlags(image, ImageRecord::kBackgroundOn, on ? ImageRecord::kBackgroundOn : 0,
                     "UPDATE Images SET BackgroundOn=? WHERE ImageID=?", on ? 1 : 0, changed);
}
