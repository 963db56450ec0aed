#include "document/jobfile/jobfiledrafts.h"

#include "document/documentbitmaps.h"
#include "document/images/resizebysetting.h"

namespace jobfile {

// The draft is never sharpened: it is small, and sharpening shows only at full size.
ImageBitmap MakeDraft(const ImageBitmap& bitmap, std::uint32_t budget, const ImageColorSettings& settings)
{
    ImageBitmap draft = MakeBitmap24(bitmap, budget, true);
    ImageColorSettings unsharpened = settings;
    unsharpened.sharpen.on = false;
    ResizeImageBySetting(draft.Get(), unsharpened);
    return draft;
}

} // namespace jobfile
