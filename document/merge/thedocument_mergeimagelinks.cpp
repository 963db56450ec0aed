// What a copied image refers to in its job, brought over with it: its details and extras, its
// folder and folder link, and its background and mask, each background and mask added to this
// job once per merge however many images share it.

#include "document/thedocument.h"

#include "document/images/abortretryignore.h"
#include "document/merge/mergedata.h"
#include "document/merge/mergeimagequestions.h"
#include "resources/stringids.h"

namespace {

// The kind of an image's mask bitmap that is the full picture.
constexpr std::int32_t kFullMask = 1;

// The source's background in this job: the one the merge added already, else added now from
// the source's full bitmap; empty when the user went on without it.
CObjectID MergedBackground(CTheDocument& target, CTheDocument& source, const CObjectID& background,
                           CMergeData& data)
{
    if (const CObjectID mapped = CMergeData::Mapped(data.BackgroundMap, background); !mapped.isEmpty())
        return mapped;
    const QString code = source.GetBackgroundCode(background);
    const QString key = source.GetBackgroundKey(background);
    const ImageBitmap bitmap = source.LoadBackgroundBitmapRetry(background, OnErrorAbortRetryIgnore);
    if (!bitmap)
        return CObjectID();
    const CObjectID added = target.AddBackground(bitmap.Get(), code, key);
    data.BackgroundMap[background] = added;
    return added;
}

// The same for the mask of the source's image; while its bitmap cannot be read the user is
// asked, and Ignore goes on without it.
CObjectID MergedMask(CTheDocument& target, CTheDocument& source, const CObjectID& image, const CObjectID& mask,
                     CMergeData& data)
{
    if (const CObjectID mapped = CMergeData::Mapped(data.MaskMap, mask); !mapped.isEmpty())
        return mapped;
    const QString code = source.GetMaskCode(mask);
    for (;;) {
        if (const ImageBitmap bitmap = source.GetImageMaskBitmap(image, kFullMask)) {
            const CObjectID added = target.AddMask(bitmap.Get(), code);
            data.MaskMap[mask] = added;
            return added;
        }
        if (AskAboutMergedFile(IDS_CANNOT_ACCESS_MASK, code) != MergeFileAnswer::Retry)
            return CObjectID();
    }
}

} // namespace

void CTheDocument::MergeImageLinks(CTheDocument& source, const CObjectID& image, CMergeData& data)
{
    const CObjectID copied = CMergeData::Mapped(data.ImageMap, image);
    if (copied.isEmpty())
        return;
    SetImageDetails(copied, source.GetImageDetails(image));
    Images().SetImageExtras(copied, source.Images().GetImageExtraFields(image), source.GetImageExtras(image));
    if (const CObjectID folder = source.GetImageFolder(image); !folder.isEmpty())
        Images().SetImageFolder(copied, CMergeData::Mapped(data.FolderMap, folder));
    if (source.HasImageFolderLink(image))
        if (const CObjectID folder = source.Images().GetImageFolderLink(image); !folder.isEmpty())
            Images().SetFolderImage(CMergeData::Mapped(data.FolderMap, folder), copied);

    if (source.Images().IsImageBackgroundOn(image))
        if (const CObjectID background = source.Images().GetImageBackground(image); !background.isEmpty())
            if (const CObjectID merged = MergedBackground(*this, source, background, data); !merged.isEmpty()) {
                SetImageBackground(copied, merged);
                SetImageBackgroundOn(copied, true);
            }
    if (source.Images().IsImageMaskOn(image))
        if (const CObjectID mask = source.Images().GetImageMask(image); !mask.isEmpty())
            if (const CObjectID merged = MergedMask(*this, source, image, mask, data); !merged.isEmpty()) {
                SetImageMask(copied, merged);
                SetImageMaskOn(copied, true);
            }
}
