// Bringing the images of another job into this one: its image views first, then every
// individual and group image this job lacks, each with its match, poses, faces and settings.
// Reads go to the source's back end and writes to this job's; either may be of either kind.

#include "document/thedocument.h"

#include "document/documentbitmaps.h"
#include "document/images/imagecolorsettings.h"
#include "document/images/imagefaces.h"
#include "document/images/imagegid.h"
#include "document/images/imagesets.h"
#include "document/jobfile/thedocumentqzh.h"
#include "document/merge/mergedata.h"
#include "document/merge/mergeimagequestions.h"
#include "foundation/errors/myexception.h"
#include "resources/stringids.h"
#include "win/hresult.h"

namespace {

// How the two jobs of a merge stand to each other.
struct MergeKinds {
    // At most one of the three flags is true. This one decides whether an equal image id in both
    // jobs means the same image.
    bool same;
    // Makes CopyMergedImage count the image as having a file of its own without asking the source.
    bool sqlFromJobFile;
    // Selects the path that takes the source's stored bitmap instead of reading its full one.
    bool jobFileFromOther;
};

MergeKinds KindsOf(CTheDocument& target, CTheDocument& source)
{
    const bool targetIsJobFile = target.GetKind() == kJobFileBackEnd;
    const bool sourceIsJobFile = source.GetKind() == kJobFileBackEnd;
    return {target.GetKind() == source.GetKind(), target.GetKind() == kSqlBackEnd && sourceIsJobFile,
            targetIsJobFile && !sourceIsJobFile};
}

// What a match can point at, with the calls that read and write that kind.
struct MatchedKind {
    // The calls that ask about the match, its object and the object's primary image run on the
    // source; matchNumber and matchedImages run on this job, with the mapped id. Swapping the two
    // would look up ids in the wrong job.
    bool (CTheDocument::*isMatched)(const CObjectID&);
    CObjectID (CTheDocument::*matched)(const CObjectID&);
    bool (CTheDocument::*exists)(const CObjectID&);
    CMergeData::IdMap CMergeData::*map;
    void (CTheDocument::*matchNumber)(std::int32_t, const CObjectID&);
    CTheDocumentImpl::ObjectIds (CTheDocument::*matchedImages)(const CObjectID&);
    CObjectID (CTheDocument::*primaryImage)(const CObjectID&);
};

// Entries are filled by position, so they must follow the field order of MatchedKind.
// MergeImageMatch tries them from the top and stops at the first kind that fits.
constexpr MatchedKind kMatchedKinds[] = {
    {&CTheDocument::IsMatchedWithFolder, &CTheDocument::GetMatchedFolder, &CTheDocument::FolderExists,
     &CMergeData::FolderMap, &CTheDocument::MatchNumberWithFolder, &CTheDocument::GetImagesMatchedWithFolder,
     &CTheDocument::GetFolderPrimaryImage},
    {&CTheDocument::IsMatchedWithSubject, &CTheDocument::GetMatchedSubject, &CTheDocument::SubjectExists,
     &CMergeData::SubjectMap, &CTheDocument::MatchNumberWithSubject, &CTheDocument::GetImagesMatchedWithSubject,
     &CTheDocument::GetSubjectPrimaryImage},
    {&CTheDocument::IsMatchedWithFamily, &CTheDocument::GetMatchedFamily, &CTheDocument::FamilyExists,
     &CMergeData::FamilyMap, &CTheDocument::MatchNumberWithFamily, &CTheDocument::GetImagesMatchedWithFamily,
     &CTheDocument::GetFamilyPrimaryImage},
};

// One set mark is enough for the whole group of marks to be copied.
bool AllUnset(const ImageMarks& marks)
{
    return marks.Head.Unset && marks.Feet.Unset && marks.Navel.Unset;
}

} // namespace

void CTheDocument::MergeImageViews(CTheDocument& source, CMergeData& data)
{
    const ImageViewSets views = source.GetImageViewSets();
    // Views are mapped before any image is copied, because MergeImageSettings drops the crop of a
    // view it does not find in this map.
    for (auto view = views.begin(); view != views.end(); ++view)
        data.ImageViewMap.emplace(view.key(), AddImageView(view.key()));
    MergeImagesOfSet(source, data, kIndividualImages);
    MergeImagesOfSet(source, data, kGroupImages);
}

void CTheDocument::MergeImagesOfSet(CTheDocument& source, CMergeData& data, std::int32_t imageSet)
{
    const MergeKinds kinds = KindsOf(*this, source);
    const ImageViewSets views = source.GetImageViewSets();
    // Read once, before this set adds anything, then counted on by hand. Starting at 41 with the
    // second of three images skipped, the first gets 41 and the third 42.
    std::int32_t nextMatch = NextMergedMatchNumber();
    // Holds the user's wish to ignore all file errors for the rest of this set; the next set
    // starts by asking again.
    bool skipFileErrors = false;
    const auto images = source.GetImages(imageSet);
    // Room for every image at once: growing a map of thousands step by step rehashes it often.
    data.ImageMap.reserve(data.ImageMap.size() + static_cast<std::size_t>(images.size()));
    for (const CObjectID& image : images) {
        PumpBetweenMergedImages();
        // An image already here is passed over whole: its settings stay as they are, it gets no
        // entry in the image map and it uses up no match number.
        if (data.FindExisting && !FindMergedImage(source, image, kinds.same).isEmpty())
            continue;
        const CObjectID copied = CopyMergedImage(source, image, data, imageSet, skipFileErrors);
        if (copied.isEmpty())
            continue;
        // Must come before MergeImageLinks, which looks the copy up in this map and returns at
        // once when it is not there.
        data.ImageMap[HashedObjectID(image)] = copied;
        MergeImageLinks(source, image, data);
        if (imageSet == kIndividualImages) {
            MergeImageMatch(source, image, copied, nextMatch, data);
            for (const QString& pose : source.GetImagePose(image))
                SetImagePose(copied, pose);
        }
        MergeImageSettings(source, image, copied, data, views);
        // Counts every copied image, matched or not, so that the number keeps step with the images
        // added.
        ++nextMatch;
    }
}

std::int32_t CTheDocument::NextMergedMatchNumber()
{
    // Where the back end keeps no image numbers, the next one follows from the count: 40 images
    // give 41.
    if (!Images().KeepsImageNumbers(kIndividualImages))
        return GetImageCount(kIndividualImages) + 1;
    const CTheDocumentImpl::ObjectIds matches = GetMatchIds();
    // Walks from the end past entries without an image and continues after the last one that has
    // one; this relies on the entries being listed in number order. With no such entry, numbering
    // starts at 1.
    for (auto match = matches.rbegin(); match != matches.rend(); ++match)
        if (HasMatchImage(*match))
            return GetMatchImageNumber(*match) + 1;
    return 1;
}

CObjectID CTheDocument::FindMergedImage(CTheDocument& source, const CObjectID& image, bool sameKind)
{
    // Between jobs of different kinds an equal id proves nothing, so the search then goes by
    // global id and keys alone.
    if (sameKind && ImageExists(image))
        return image;
    CObjectID found;
    if (const std::string gid = source.Images().GetImageGid(image); !gid.empty())
        found = Images().FindImageByGid(gid);
    // The source's image id is itself tried as a key here, before the key the source keeps for the
    // image.
    if (found.isEmpty() && !image.isEmpty())
        found = Images().FindImageByKey(image);
    if (found.isEmpty())
        if (const QString key = source.GetImageKey(image); !key.isEmpty())
            found = Images().FindImageByKey(key);
    return found;
}

// Returns the new image's id, or an empty one when the user goes on without an unreadable file.
// The skipFileErrors flag is both read and set here, so one answer holds for the images that
// follow.
CObjectID CTheDocument::CopyMergedImage(CTheDocument& source, const CObjectID& image, CMergeData& data,
                                        std::int32_t imageSet, bool& skipFileErrors)
{
    const MergeKinds kinds = KindsOf(*this, source);
    const bool newKey = data.MakesNewKeys() || data.MatchImageKeys == 0;
    // Between two job files the image is copied in one step. For another back end the cast gives
    // null, and an empty result also falls through to the copy by record below.
    if (kinds.same)
        if (auto* jobFile = dynamic_cast<CTheDocumentQZH*>(m_impl.get()))
            if (CObjectID whole = jobFile->CopyImageFromJobFile(-1, *source.m_impl, image, newKey); !whole.isEmpty())
                return whole;

    const ImageRecord record = source.Images().GetImageRecord(image);
    NewImageData incoming;
    incoming.FilePath = record.FilePath;
    incoming.MaskFilePath = record.MaskFilePath;
    const bool bothSql = kinds.same && GetKind() == kSqlBackEnd;
    // The key is carried only when keys are to be kept and the two jobs are not both SQL;
    // otherwise it stays blank in the new image's data.
    if (!bothSql && !newKey)
        incoming.ImageKey = record.ImageKey;
    // The record's stamp as it is, also an unset one: the copy was made when the original was.
    incoming.Created = record.Created;
    incoming.Created.Empty = false;
    if (kinds.jobFileFromOther) {
        // An image without a stored global id gets one made from its id. Slashes become bars in
        // the id used here, so a/b turns into a|b.
        const std::string gid = record.ImageGID.empty() ? ImageGidFromId(image) : record.ImageGID;
        incoming.ImageID = QString::fromStdString(gid).replace(u'/', u'|');
    }

    // An image with a file of its own keeps no original bitmap; a job file's image always
    // has its file in an SQL job.
    const std::int32_t fileFlag = (kinds.sqlFromJobFile || source.HasImageFile(image)) ? 1 : 0;
    std::int32_t flags = fileFlag;
    if (kinds.jobFileFromOther) {
        // The source's stored bitmap, taken as the thumbnail as it is.
        if (!source.IsBlankImage(image))
            if (const ImageBitmap bitmap = source.GetImageBitmap(image, 0)) {
                // The source bitmap lives only inside this condition, while the incoming data is
                // still needed by InsertImage at the end.
                incoming.Bitmap = CopyEngineBitmap(bitmap.Get());
                // Gives 7 for an image with its own file and 6 for one without. A blank image, or
                // one whose bitmap is not returned, keeps the plain file flag of 1 or 0.
                flags = fileFlag | 2 | 4;
            }
    } else {
        // Ends by reading the bitmap, by giving the image up, or by an exception; only Retry goes
        // round again.
        for (;;) {
            try {
                incoming.Bitmap = source.Images().GetImageFullBitmap(image);
                break;
            } catch (const CMyException& error) {
                // Only a file that is missing or cannot be opened is put to the user; other errors
                // go up to the caller and end the merge of this set.
                const bool missing = error.GetHResult() == E_CANNOT_FIND_IMAGE_FILE;
                if (!missing && error.GetHResult() != E_CANNOT_OPEN_IMAGE_FILE)
                    throw;
                if (skipFileErrors)
                    return CObjectID();
                const MergeFileAnswer answer = AskAboutMergedFile(
                    missing ? IDS_CANNOT_FIND_BITMAP : IDS_CANNOT_OPEN_BITMAP, source.GetImagePathFilename(image));
                if (answer == MergeFileAnswer::Retry)
                    continue;
                // Any answer but Retry drops this image; only IgnoreAll also silences the question
                // for later ones.
                skipFileErrors = answer == MergeFileAnswer::IgnoreAll;
                return CObjectID();
            }
        }
    }
    return InsertImage(imageSet, -1, incoming, flags, GetImageColorSettings(record));
}

void CTheDocument::MergeImageMatch(CTheDocument& source, const CObjectID& image, const CObjectID& copied,
                                   std::int32_t number, CMergeData& data)
{
    const CObjectID match = source.GetImageMatchEntry(image);
    if (match.isEmpty()) {
        // The number is marked as unmatched rather than passed over, since the caller moves on to
        // the next number either way.
        UnmatchNumber(number);
        return;
    }
    CTheDocumentImpl::ObjectIds sharing;
    bool wasObjectsPrimary = false;
    for (const MatchedKind& kind : kMatchedKinds) {
        if (!(source.*kind.isMatched)(match))
            continue;
        const CObjectID object = (source.*kind.matched)(match);
        const CObjectID mapped = CMergeData::Mapped(data.*kind.map, object);
        // An object the merge did not carry over leaves the image unmatched.
        if (!(source.*kind.exists)(object) || mapped.isEmpty()) {
            UnmatchNumber(number);
            return;
        }
        (this->*kind.matchNumber)(number, mapped);
        sharing = (this->*kind.matchedImages)(mapped);
        // The source may know the image as primary through its object rather than through the
        // match entry, so both are looked at.
        wasObjectsPrimary = (source.*kind.primaryImage)(object) == image;
        break;
    }

    const bool locked = source.IsMatchLocked(match);
    const bool primary = source.IsPrimaryImage(match) || wasObjectsPrimary;
    // Nothing more to carry over, so the new entry need not be looked up.
    if (!locked && !primary)
        return;
    const CObjectID newMatch = GetImageMatchEntry(copied);
    // A job file keeps no entry for a number nothing was matched at.
    if (newMatch.isEmpty())
        return;
    if (locked)
        SetMatchLocked(newMatch, true);
    if (primary) {
        for (const CObjectID& other : sharing)
            SetPrimaryImage(other, false);
        // Set after the loop has cleared the others: the list was read after the new match was
        // made and may include it, so the reverse order could undo this mark.
        SetPrimaryImage(newMatch, true);
    }
}

void CTheDocument::MergeImageSettings(CTheDocument& source, const CObjectID& image, const CObjectID& copied,
                                      CMergeData& data, const ImageViewSets& views)
{
    // Face data the copy already has is kept.
    if (!HasImageFaceData(copied) && source.HasImageFaceData(image))
        Images().SetImageFaces(copied, EncodeFaceTemplates(source.GetImageFaces(image)));
    // An empty view id stands for the image's own crop, apart from those of the views. Here and
    // below, a setting at its default in the source is not written, so the copy keeps what it has.
    if (const ImageCropScale own = source.GetImageCropScaleForView(image, CObjectID()); !own.IsIdentity())
        SetImageCropScale(copied, own, CObjectID());
    if (const CColorCorrection correction = source.GetImageColorCorrection(image); !(correction == CColorCorrection()))
        SetImageColorCorrection(copied, correction);
    if (const ImageChromaKey key = source.GetImageChromaKey(image); key.isOn)
        SetImageChromaKey(copied, key);
    // Passes the difference, not the angle itself: a source at 270 and a copy already at 90 give
    // 180, and equal angles give 0.
    if (const std::int32_t rotation = source.GetImageRotation(image); rotation != 0)
        SetImageRotation(copied, rotation - GetImageRotation(copied));
    for (auto view = views.begin(); view != views.end(); ++view) {
        // The crop is read under the source's view id and written under this job's; the view's key
        // links the two.
        const ImageCropScale crop = source.GetImageView(image, view.value());
        const auto mapped = data.ImageViewMap.find(view.key());
        if (!crop.IsIdentity() && mapped != data.ImageViewMap.end())
            SetImageView(copied, mapped->second, crop);
    }
    if (const ImageMarks marks = source.GetImageMarks(image); !AllUnset(marks))
        SetImageMarks(copied, marks);
}
