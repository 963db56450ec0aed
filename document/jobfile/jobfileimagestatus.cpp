// The status flags of a job file's images: bits of the status word of each image's record,
// which reaches the file with the next save of its list.
#include "document/jobfile/thedocumentqzh.h"

#include "document/images/imageevents.h"
#include "document/thedocument.h"
#include "foundation/errors/myexception.h"

#include <algorithm>

namespace {

// Preferences run from 0 to this value, and SetImagePreference brings anything outside to the
// nearer end.
constexpr std::int32_t kHighestPreference = 3;

bool HasStatus(CTheDocumentQZH& backEnd, const CObjectID& image, std::int32_t bit)
{
    return (backEnd.StoredImageRecord(image).Flags & bit) != 0;
}

// The bits of the mask take the new bits; a word that stays as it was changes nothing.
template <class Changed>
void ChangeStatus(CTheDocumentQZH& backEnd, CTheDocument& document, const CObjectID& image, std::int32_t mask,
                  std::int32_t bits)
{
    // An image that no list holds makes this read throw, so ChangeImageRecord is not reached and
    // nothing is marked as modified for it.
    const std::int32_t flags = backEnd.StoredImageRecord(image).Flags;
    // Flags outside the mask survive, and stray bits outside it are dropped. With flags 1010, mask
    // 0110 and bits 0100 (binary), 1000 is kept and 0100 added, which gives 1100.
    const std::int32_t updated = (flags & ~mask) | (bits & mask);
    if (updated == flags)
        return;
    // The new word is stored before the event fires, so a handler that reads the flag back sees
    // the new state.
    backEnd.ChangeImageRecord(image).Flags = updated;
    Changed changed(image);
    document.Fire(changed);
}

// A single flag is its own mask. The caller picks the event: the mask and background setters fire
// ImageChangedEvent, the others ImageStatusEvent.
template <class Changed>
void SetStatusBit(CTheDocumentQZH& backEnd, CTheDocument& document, const CObjectID& image, std::int32_t bit, bool on)
{
    ChangeStatus<Changed>(backEnd, document, image, bit, on ? bit : 0);
}

} // namespace

// Gives the record that the list's Find returned, without a copy, and throws E_INVALIDARG when no
// set holds the image. The flag getters rely on this and need no check of their own.
const ImageRecord& CTheDocumentQZH::StoredImageRecord(const CObjectID& image)
{
    const ImageRecord* record = LocateImage(image).second;
    if (!record)
        throw CMyException(E_INVALIDARG, "E_INVALIDARG", __FILE__, __LINE__);
    return *record;
}

bool CTheDocumentQZH::IsImageOff(const CObjectID& image)
{
    return HasStatus(*this, image, ImageRecord::kIsOff);
}

void CTheDocumentQZH::SetImageOff(const CObjectID& image, bool off)
{
    SetStatusBit<ImageStatusEvent>(*this, *Document(), image, ImageRecord::kIsOff, off);
}

bool CTheDocumentQZH::IsImageTagged(const CObjectID& image)
{
    return HasStatus(*this, image, ImageRecord::kIsTagged);
}

void CTheDocumentQZH::SetImageTagged(const CObjectID& image, bool tagged)
{
    SetStatusBit<ImageStatusEvent>(*this, *Document(), image, ImageRecord::kIsTagged, tagged);
}

bool CTheDocumentQZH::IsImageInLab(const CObjectID& image)
{
    return HasStatus(*this, image, ImageRecord::kIsInLab);
}

void CTheDocumentQZH::SetImageInLab(const CObjectID& image, bool inLab)
{
    SetStatusBit<ImageStatusEvent>(*this, *Document(), image, ImageRecord::kIsInLab, inLab);
}

std::int32_t CTheDocumentQZH::GetImagePreference(const CObjectID& image)
{
    // Masking comes before the shift, so that the other flags of the word do not show up in the
    // result.
    return (StoredImageRecord(image).Flags & ImageRecord::kPreference) >> ImageRecord::kPreferenceShift;
}

void CTheDocumentQZH::SetImagePreference(const CObjectID& image, std::int32_t preference)
{
    // An out-of-range preference is stored as the nearest allowed one instead of being refused: 7
    // becomes 3 and -1 becomes 0.
    const std::int32_t value = std::clamp(preference, 0, kHighestPreference);
    ChangeStatus<ImageStatusEvent>(*this, *Document(), image, ImageRecord::kPreference,
                                   value << ImageRecord::kPreferenceShift);
}

bool CTheDocumentQZH::IsImageMaskOn(const CObjectID& image)
{
    return HasStatus(*this, image, ImageRecord::kMaskOn);
}

void CTheDocumentQZH::SetImageMaskOn(const CObjectID& image, bool on)
{
    SetStatusBit<ImageChangedEvent>(*this, *Document(), image, ImageRecord::kMaskOn, on);
}

bool CTheDocumentQZH::IsImageBackgroundOn(const CObjectID& image)
{
    return HasStatus(*this, image, ImageRecord::kBackgroundOn);
}

void CTheDocumentQZH::SetImageBackgroundOn(const CObjectID& image, bool on)
{
    SetStatusBit<ImageChangedEvent>(*this, *Document(), image, ImageRecord::kBackgroundOn, on);
}
