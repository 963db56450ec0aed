// The job's image views and each image's own crop and scale, its crop per view, fine
// rotation and body marks. The values live in the image records of the sets' lists, which
// reach the file with the next save; every change therefore marks the list and the job.
#include "document/jobfile/thedocumentqzh.h"

#include "document/images/imageevents.h"
#include "document/thedocument.h"
#include "foundation/files/randomnumbers.h"

#include <cstdlib>

namespace {

// Beyond a quarter turn either way the fine rotation is no longer a correction.
constexpr std::int32_t kRotationLimit = 900;

// Called after the new value is stored, and after the cache is told where that applies, so that
// handlers find the new state.
template <class Changed>
void Announce(CTheDocument& document, const CObjectID& image)
{
    Changed changed(image);
    document.Fire(changed);
}

} // namespace

// Hands out the record for writing and marks the list and the job at once, before anything is
// written. A caller that wants to leave an unchanged job unmarked must therefore compare first, as
// SetImageChromaKey does.
ImageRecord& CTheDocumentQZH::ChangeImageRecord(const CObjectID& image)
{
    CImagesList& list = GetImageList(FindImageSet(image));
    ImageRecord& record = list.Get(image);
    list.SetModified();
    m_modified = true;
    return record;
}

ImageViewSets CTheDocumentQZH::GetImageViewSets()
{
    ImageViewSets views;
    for (const auto& [code, id] : m_imageViews)
        views.insert(code, id);
    return views;
}

CObjectID CTheDocumentQZH::AddImageView(const QString& code)
{
    // A code the job has keeps its id: the crops stored under it would be lost otherwise.
    const auto known = m_imageViews.find(code);
    if (known != m_imageViews.end())
        return known->second;
    const CObjectID view(QString::fromStdString(GuidToBase64Text(NewRandomGuid())));
    m_imageViews.emplace(code, view);
    m_modified = true;
    ImageViewsChangeEvent changed;
    Document()->Fire(changed);
    return view;
}

// The id stays and only the code changes, so the crops that images hold under the id remain valid.
// If the new code already belongs to another view, its id is replaced by this one.
void CTheDocumentQZH::RenameImageView(const CObjectID& view, const QString& code)
{
    for (auto entry = m_imageViews.begin(); entry != m_imageViews.end(); ++entry) {
        if (entry->second == view) {
            m_imageViews.erase(entry);
            // The erase has made the iterator invalid, so the loop must not go on to its next
            // step.
            break;
        }
    }
    m_imageViews[code] = view;
    m_modified = true;
    ImageViewsChangeEvent changed;
    Document()->Fire(changed);
}

void CTheDocumentQZH::RemoveImageView(const CObjectID& view)
{
    for (auto entry = m_imageViews.begin(); entry != m_imageViews.end(); ++entry) {
        if (entry->second == view) {
            // The images keep their crops for the view: nothing reads them any more.
            m_imageViews.erase(entry);
            m_modified = true;
            ImageViewsChangeEvent changed;
            Document()->Fire(changed);
            // Leaves at once because the erased iterator can no longer be advanced. For an unknown
            // view the loop simply ends, with no event and no change.
            return;
        }
    }
}

ImageCropScale CTheDocumentQZH::GetImageView(const CObjectID& image, const CObjectID& view)
{
    const std::int32_t imageSet = FindImageSet(image);
    // An image in no set gives a default crop, unlike the getters that go through
    // StoredImageRecord and throw.
    if (imageSet == 0)
        return ImageCropScale();
    const ImageRecord& record = GetImageList(imageSet).Get(image);
    // The entry comes back as stored, which is relative to the image's own crop and not a finished
    // crop.
    if (!view.isEmpty())
        return record.Views.value(view, ImageCropScale());
    ImageCropScale crop = record.Crop;
    const AspectRatioSet& ratios = m_attributes.AspectRatios;
    // The trim belongs to the whole job. It is laid over the copy being returned, and the stored
    // record stays without it.
    if (ratios.TrimOn) {
        crop.HasTrim = true;
        crop.TrimX = ratios.TrimX;
        crop.TrimY = ratios.TrimY;
    }
    return crop;
}

void CTheDocumentQZH::SetImageCropScale(const CObjectID& image, const ImageCropScale& crop, const CObjectID& view)
{
    if (!view.isEmpty()) {
        const ImageCropScale own = GetImageView(image, CObjectID());
        // A view holds its difference from the image's own crop: offsets are subtracted and scales
        // divided. With an own X of 10 and scale of 2, a crop at X 14 and scale 3 is stored as 4
        // and 1.5. The own scale must not be 0.
        SetImageView(image, view, ImageCropScale(crop.CropX - own.CropX, crop.CropY - own.CropY, crop.Scale / own.Scale));
        return;
    }
    ChangeImageRecord(image).Crop = crop;
    Announce<ImageCropScaleChangeEvent>(*Document(), image);
}

// Takes a crop that is already relative to the image's own, whereas SetImageCropScale takes an
// absolute one. The two call each other, but the test for an empty view sends each case to the
// method that stores it, so the calls end.
void CTheDocumentQZH::SetImageView(const CObjectID& image, const CObjectID& view, const ImageCropScale& crop)
{
    if (view.isEmpty()) {
        SetImageCropScale(image, crop, view);
        return;
    }
    ChangeImageRecord(image).Views.insert(view, crop);
    Announce<ImageViewChangeEvent>(*Document(), image);
    Announce<ImageCropScaleChangeEvent>(*Document(), image);
}

std::int32_t CTheDocumentQZH::GetImageRotation(const CObjectID& image)
{
    return StoredImageRecord(image).Rotate;
}

void CTheDocumentQZH::SetImageRotation(const CObjectID& image, std::int32_t step)
{
    const std::int32_t rotation = GetImageRotation(image) + step;
    // A turn that reaches the limit is dropped whole and without an event; it is not cut to the
    // limit. From 890 a step of 9 gives 899 and is stored, while a step of 10 gives 900 and
    // changes nothing.
    if (std::abs(rotation) >= kRotationLimit)
        return;
    ChangeImageRecord(image).Rotate = rotation;
    // The cache hears of the new rotation before the event goes out, so that a handler that draws
    // the image again does not meet the old one.
    if (m_imageCache.Contains(image))
        m_imageCache.InvalidateRotation(image, rotation);
    Announce<ImageRotationChangeEvent>(*Document(), image);
}

ImageMarks CTheDocumentQZH::GetImageMarks(const CObjectID& image)
{
    return StoredImageRecord(image).Marks;
}

void CTheDocumentQZH::SetImageMarks(const CObjectID& image, const ImageMarks& marks)
{
    ChangeImageRecord(image).Marks = marks;
    Announce<ImageMarksChangeEvent>(*Document(), image);
}

CColorCorrection CTheDocumentQZH::GetImageColorCorrection(const CObjectID& image)
{
    return StoredImageRecord(image).ColorCorrection;
}

void CTheDocumentQZH::SetImageColorCorrection(const CObjectID& image, const CColorCorrection& correction)
{
    ChangeImageRecord(image).ColorCorrection = correction;
    if (m_imageCache.Contains(image))
        m_imageCache.InvalidateColorCorrection(image, correction);
    // Announced even when nothing changed: the sliders that sent it wait for the answer.
    Announce<ImageColorCorrectChangeEvent>(*Document(), image);
}

ImageChromaKey CTheDocumentQZH::GetImageChromaKey(const CObjectID& image)
{
    return StoredImageRecord(image).ChromaKey;
}

void CTheDocumentQZH::SetImageChromaKey(const CObjectID& image, const ImageChromaKey& key)
{
    // Compared before ChangeImageRecord, which would mark the job as modified even for an equal
    // key.
    if (GetImageChromaKey(image) == key)
        return;
    ChangeImageRecord(image).ChromaKey = key;
    if (m_imageCache.Contains(image))
        m_imageCache.InvalidateChromaKey(image, key);
    Announce<ImageChromaKeyChangeEvent>(*Document(), image);
}

void CTheDocumentQZH::SetImagesChromaKey(const ImageIdList& images, const ImageChromaKey& key)
{
    for (const CObjectID& image : images)
        SetImageChromaKey(image, key);
}

void CTheDocumentQZH::AdjustImagesCropScale(const ImageIdList& images, double dx, double dy, double factor)
{
    for (const CObjectID& image : images) {
        // A step that would leave the range is dropped, yet announced like any other.
        ChangeImageRecord(image).Crop.Adjust(dx, dy, factor);
        Announce<ImageCropScaleChangeEvent>(*Document(), image);
    }
}

void CTheDocumentQZH::AdjustImagesViewCropScale(const ImageIdList& images, const CObjectID& view, double dx,
                                                double dy, double factor)
{
    if (view.isEmpty()) {
        AdjustImagesCropScale(images, dx, dy, factor);
        return;
    }
    // The images' own crops move; their entries for the view follow from them.
    for (const CObjectID& image : images) {
        // A copy, so that SetImageCropScale does the storing and announcing. Entries for views are
        // differences and need no change: if the own X goes from 10 to 12, a view with offset 4
        // moves from 14 to 16.
        ImageCropScale crop = StoredImageRecord(image).Crop;
        crop.Adjust(dx, dy, factor);
        SetImageCropScale(image, crop, CObjectID());
    }
}

void CTheDocumentQZH::AdjustImagesColorCorrection(const ImageIdList& images, const CColorCorrection& offsets)
{
    for (const CObjectID& image : images) {
        // A reference into the record, so the cache below gets the values as Set left them, not
        // the plain sums.
        CColorCorrection& steps = ChangeImageRecord(image).ColorCorrection;
        steps.Set(steps.Red + offsets.Red, steps.Green + offsets.Green, steps.Blue + offsets.Blue,
                  steps.Intensity + offsets.Intensity, steps.Contrast + offsets.Contrast,
                  steps.Saturation + offsets.Saturation);
        if (m_imageCache.Contains(image))
            m_imageCache.InvalidateColorCorrection(image, steps);
        Announce<ImageColorCorrectChangeEvent>(*Document(), image);
    }
}

// The limit is tested for each image by itself: those that would pass it stay as they are while
// the others turn.
void CTheDocumentQZH::AdjustImagesRotation(const ImageIdList& images, std::int32_t step)
{
    for (const CObjectID& image : images)
        SetImageRotation(image, step);
}
