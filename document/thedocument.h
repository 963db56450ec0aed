#pragma once

#include "document/backendkinds.h"
#include "document/details/familiessort.h"
#include "document/heightsettings.h"
#include "document/images/abortretryignore.h"
#include "document/images/matchtarget.h"
#include "document/infosource.h"
#include "document/subjects/colorprofilestreams.h"
#include "document/subjects/itemssort.h"
#include "document/thedocumentimpl.h"
#include "document/undoentry.h"
#include "document/undoring.h"
#include "foundation/events/eventbus.h"
#include "foundation/archive/objectid.h"

#include <QImage>
#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

class CDesigns;
class CTheDocumentImpl;
class BackEndHost;
class FileCommandHost;
class QWidget;
struct CDetails;
struct CFamilyData;
struct CFamilyMember;
struct CFolderData;
class CGraphic;
struct CGraphicEntry;
struct DetailFieldSet;
struct DetailTagCodes;
class DetailValues;
class DetailFields;
class Faces;
class LookupSubjectQuery;
struct GroupCopyCounts;
struct CItemRecord;
class CObjectRef;
class CObjectIDSet;
struct CMergeData;

// Qt-facing half of the document, and its event source. The three signals forward the current
// back end's identically named ones, so a Qt subscriber connects a single time and keeps
// receiving them across back-end swaps; event sinks on the source stay connected the same way.
class TheDocumentSignals : public QObject, public EventSource {
    Q_OBJECT
public:
    TheDocumentSignals();
    ~TheDocumentSignals() override;

    // Installs the back end and moves the relays to it; the back end held before is let go
    // (and destroyed unless somebody else holds it). When relaying fails the failure passes
    // on and the document holds no back end.
    void SetImpl(std::shared_ptr<CTheDocumentImpl> impl);

signals:
    void fileClosing();
    void fileClosed();
    void icmChanged();

protected:
    std::shared_ptr<CTheDocumentImpl> m_impl; // empty before the first back end is set
};

// The program's single job document. Views go through it for every read and change of the job,
// and it forwards job operations to whatever back end is current; one created with a kind that
// has no back end is not fit for job operations. Also serves as the job-level info source.
// User-interface thread only.
class CTheDocument : public CInfoSource, public TheDocumentSignals {
public:
    // Reads the default kind from the setting "JobTypes", then makes a back end of the kind
    // (kinds 1 and 2; any other kind leaves the document without one).
    explicit CTheDocument(std::int32_t kind);
    ~CTheDocument() override;

    // The kind of the current back end, from its exact class; 0 without one.
    std::int32_t GetKind() const;
    std::int32_t GetDefaultKind() const { return m_defaultKind; }
    // Ensures a back end of this kind, swapping in a new empty one if needed (close the old
    // back end's job beforehand). Returns false, keeping the current back end, for kinds other
    // than 1 and 2, for kind 1 while the shared database connection is closed, or when the new
    // back end cannot be made.
    bool SetKind(std::int32_t kind);

    // Whether a job is open; false without a back end.
    bool IsOpen();

    // --- Job lifecycle ------------------------------------------------------------------
    // Switches to the back end that suits the path (an "SQL:" prefix or a job file), first
    // closing a job held by a back end of the other kind, and then opens. Returns false when
    // opening fails, leaving the new back end in place and empty, or when the other kind's job
    // refuses to close, which leaves that job open. Back-end failures propagate as exceptions.
    bool OpenJob(const QString& path, std::int32_t flags);
    // The current back end's NewJob; false without a back end.
    bool NewJob(const QString& path, std::int32_t flags, const NewJobParameters& parameters, bool copyDesigns);
    // Closes the job and, when that succeeded, empties the undo ring; false when the back
    // end's close fails, and then the ring is kept. Without a back end there is nothing to
    // close.
    bool CloseJob();
    // True when the caller may go on: no back end, nothing to save, saved, or declined.
    bool SaveModified();
    // Without a back end each of these is false (or empty).
    bool IsBusy();
    bool IsReadOnly();
    bool IsUntitled();
    QString GetJobKey();

    // --- Chroma-key undo ring -----------------------------------------------------------
    // Records a change in the open step; PushUndoEntry closes the step of one user action.
    void AddUndoEntry(UndoEntry entry);
    void PushUndoEntry();
    bool CanUndo() const;
    bool CanRedo() const;
    // Stores the image's chroma key through the back end; a change is recorded in the open
    // step unless an undo or redo is replaying it. Settings equal to the current ones change
    // nothing and record nothing.
    void SetImageChromaKey(const CObjectID& image, const ImageChromaKey& key);
    // Restores the last closed step, its changes last to first; nothing when there is none.
    // Whatever a restore throws passes on; the replay is over all the same, and the step
    // counts as undone, so that the next Undo goes on with the step before it.
    void Undo();
    // Applies the undone step again, its changes first to last; nothing when there is none.
    // A failure passes on as for Undo, and the step counts as redone.
    void Redo();
    // True while Undo or Redo applies recorded settings.
    bool IsReplayingUndo() const { return m_replayingUndo; }

    // --- Image commands (thedocument_imageundo_*.cpp) --------------------------------------
    // Hands the images to the outside editing program in one session and takes back each
    // one the user changed, recording the retouch. An image with a file goes as that file; one
    // whose file cannot be found is reported by its stored path and ends the command before
    // anything is edited; one without a file goes as its rendered bitmap.
    void EditImages(const ImageIdList& images);
    // An outside editing program is named in the options.
    bool CanEditImage() const;
    // Whether the id names one of the document's image commands, and runs it; false when
    // the id names none.
    static bool IsImageCommand(unsigned int commandId);
    bool OnImageCommand(unsigned int commandId);
    // The lookup of an image and the previews of the image sets, where the back end has them
    // (an SQL job).
    void OnLookupImage();
    void OnImagePreviews();
    void OnImagePreviewsOfSet(unsigned int commandId);
    // The export of the job's images: the dialog the views install (SetImagesExportDialog).
    void OnExportImages();
    // Who shows the images export dialog for a document; none restores nothing to show.
    // Returns the one replaced.
    using ImagesExportDialog = std::function<void(CTheDocument& document, QWidget* parent)>;
    static ImagesExportDialog SetImagesExportDialog(ImagesExportDialog dialog);

    // --- Forwarders to the back end -----------------------------------------------------
    QString GetPathName();
    QString GetJobTitle();
    QString GetJobFileName();
    bool IsDatabaseJob();
    bool HasIndexedImages(std::int32_t imageSet);
    // The back end's answer; false without a back end.
    bool IsImageSetIndexed(std::int32_t imageSet);
    QString GetTemplateFolder();
    void SetTemplateFolder(const QString& path);
    CDesigns* GetDesigns();

    // --- Info source --------------------------------------------------------------------
    // The job's fields, answered by the back end: the scope "" or "*" asks the date and time
    // fields only, "file" (either case) the job's name and path fields only, and no scope
    // both, the date and time first, then the job's detail fields, then in mode 1 a graphic
    // of the job whose key is the key; any other scope is not answered. False without a back
    // end.
    bool GetField(const QString* scope, const QString& key, std::int32_t flags, oleauto::Variant& result,
                  std::int32_t mode) override;
    // A detail field of the details, for every info source of the job: in mode 0 the token's
    // text (a field's value or a name form; non-zero flags take the key as a plain field
    // name); false when the key names nothing, true with result untouched for an empty
    // value. In mode 1 the picture of the graphic that the field's value names (see
    // MakeGraphicImageObject): false for an unknown field, an empty value or a vector
    // graphic, true with result untouched when the job has no such graphic. Other modes
    // are not answered.
    bool GetJobField(const CDetails& details, const QString& key, std::int32_t flags, oleauto::Variant& result,
                     std::int32_t mode);

    // --- Entities (thedocument_entities.cpp) ------------------------------------------
    // Forwarded to the back end; without one, an empty field set, empty texts and values,
    // an empty search and an empty graphic.
    const DetailFieldSet& GetDetailFieldSet();
    DetailValues GetJobDetails();
    // The folder's name, or its level's name format filled in from the folder's details, name
    // and key; empty if the folder is not in the job.
    QString GetFolderDisplayName(const CObjectID& folder);
    QString GetFolderKey(const CObjectID& folder);
    void RenameFolder(const CObjectID& folder, const QString& name);

    // --- Folders (thedocument_folders.cpp) ------------------------------------------------
    // Forwarded to the back end's operation of the same name; without one, empty answers and
    // no change.
    CObjectID CreateFolder(const CObjectID& parent, const QString& name, const DetailValues& details);
    void RemoveFolder(const CObjectID& folder);
    void MoveFolder(const CObjectID& folder, const CObjectID& newParent);
    bool CanMoveFolder(const CObjectID& folder, const CObjectID& target);
    std::vector<CObjectID> GetFolders();
    bool FolderExists(const CObjectID& folder);
    std::vector<CObjectID> GetChildFolders(const CObjectID& parent);
    CObjectID GetFolderParent(const CObjectID& folder);
    std::vector<CObjectID> GetRootFolders();
    CFolderData GetFolderInfo(const CObjectID& folder);
    CObjectID FindFolderByKey(const QString& key);
    QString GetFolderName(const CObjectID& folder);
    DetailValues GetFolderDetails(const CObjectID& folder);
    oleauto::Variant GetFolderDetailValue(const CObjectID& folder, const CObjectID& field);
    void SetFolderKey(const CObjectID& folder, const QString& key);
    void SetFolderDetails(const CObjectID& folder, const DetailValues& details);
    void SetFolderDetailValue(const CObjectID& folder, const CObjectID& field, const oleauto::Variant& value);
    std::set<QString> GetFolderTags(const CObjectID& folder);
    void SetFolderTags(const CObjectID& folder, const std::set<QString>& tags);
    void SetFolderExcludeOnline(const CObjectID& folder, std::uint32_t mask);
    std::uint32_t GetFolderExcludeOnline(const CObjectID& folder);
    void SetFolderPresentOnline(const CObjectID& folder, std::uint32_t mask);
    std::uint32_t GetFolderPresentOnline(const CObjectID& folder);
    // A details barcode's "field%value" read over the folder fields (ParseDetailAssignment):
    // the field's id and the value as text; an empty id and value when no field is named.
    std::pair<CObjectID, oleauto::Variant> ParseFolderFieldValue(const QString& text);
    // The parsed value set as the folder's value; a text that names no folder field changes
    // nothing.
    void SetFolderFieldValue(const CObjectID& folder, const QString& text);
    // The family level's name code filled in by the family's info source, else the family's
    // name, then its detail values, separated by ", "; empty if the family is not in the job.
    QString GetFamilyDisplayName(const CObjectID& family);
    QString GetFamilyKey(const CObjectID& family);
    void RenameFamily(const CObjectID& family, const QString& name);
    // The subject level's name code filled in by the subject's info source, else the
    // subject's detail values joined by ", "; empty for a subject the job does not hold.
    QString GetSubjectName(const CObjectID& subject);
    // The name of a folder (kind 1: its display name), subject (kind 2) or family (kind 4:
    // its display name); the empty text for any other kind.
    QString GetObjectName(const CObjectRef& object);
    QString GetSubjectKey(const CObjectID& subject);
    QString GetImageName(const CObjectID& image, bool withExtension);
    QString GetImageKey(const CObjectID& image);
    std::shared_ptr<LookupSubjectQuery> FindSubjects(const QString& text);
    CGraphicEntry GetGraphic(const QString& key, bool withBitmaps);

    // --- Graphics (subjects/thedocument_graphics.cpp) --------------------------------
    // Forwarded to the back end; without one no graphic is kept (an empty key, an empty
    // source, an empty path).
    QString AddGraphic(const CGraphic& graphic, const QString& source);
    void RemoveGraphic(const QString& key);
    QString GetGraphicSource(const QString& key);
    QString LocateFieldFile(const QString& name);

    // --- Images (thedocument_images.cpp) ---------------------------------------------
    // The back end's image operations; those of a job without images while there is no
    // back end.
    ImageBackEnd& Images();
    // Forwarded to Images() unchanged.
    bool IsPrimaryImageFirst();
    std::int32_t GetImageCount(std::int32_t imageSet);
    ImageIdList GetImages(std::int32_t imageSet);
    std::int32_t GetImageType(const CObjectID& image);
    bool IsBlankImage(const CObjectID& image);
    ImageIdList FindImageByName(const QString& name, std::int32_t imageSet);
    std::int32_t GetImageNumber(const CObjectID& image);
    CObjectID GetImageFolder(const CObjectID& image);
    bool HasImageFolderLink(const CObjectID& image);
    CObjectID AddImage(const QString& path, const QString& name, const QImage& thumbnail, std::int32_t unused,
                       const CObjectID& folder);
    CObjectID InsertImage(std::int32_t imageSet, std::int32_t position, const NewImageData& data, std::int32_t flags,
                          const ImageColorSettings& settings);
    void RemoveImages(const ImageIdList& images);
    CObjectID DuplicateImage(const CObjectID& image, std::int32_t copyDetails);
    bool RefreshImage(const CObjectID& image);
    bool RefreshRenamedImage(const CObjectID& image);
    QImage LoadImageBitmap(const CObjectID& image, bool oriented);
    QImage GetImageQImage(const CObjectID& image, bool oriented);
    std::function<QImage()> GetImageQImageMaker(const CObjectID& image, bool oriented);
    ImageBitmap GetImageBitmap(const CObjectID& image, std::int32_t kind);
    ImageRenderSource GetImageRenderSource(const CObjectID& image);
    ImageBitmap GetImageRenderedBitmap(const CObjectID& image);
    ImageBitmap GetImageMaskBitmap(const CObjectID& image, std::int32_t kind);
    bool HasImageFile(const CObjectID& image);
    QString GetImagePathFilename(const CObjectID& image);
    QString LocateImageFile(const CObjectID& image);
    ImageViewSets GetImageViewSets();
    CObjectID AddImageView(const QString& code);
    void RenameImageView(const CObjectID& view, const QString& code);
    void RemoveImageView(const CObjectID& view);
    ImageCropScale GetImageView(const CObjectID& image, const CObjectID& view);
    void SetImageCropScale(const CObjectID& image, const ImageCropScale& crop, const CObjectID& view);
    void SetImageView(const CObjectID& image, const CObjectID& view, const ImageCropScale& crop);
    CColorCorrection GetImageColorCorrection(const CObjectID& image);
    void SetImageColorCorrection(const CObjectID& image, const CColorCorrection& correction);
    ImageChromaKey GetImageChromaKey(const CObjectID& image);
    std::int32_t GetImageRotation(const CObjectID& image);
    void SetImageRotation(const CObjectID& image, std::int32_t step);
    ImageMarks GetImageMarks(const CObjectID& image);
    void SetImageMarks(const CObjectID& image, const ImageMarks& marks);
    bool IsImageOff(const CObjectID& image);
    void SetImageOff(const CObjectID& image, bool off);
    bool IsImageTagged(const CObjectID& image);
    void SetImageTagged(const CObjectID& image, bool tagged);
    QStringList GetImagePose(const CObjectID& image);
    void SetImagePose(const CObjectID& image, const QString& pose);
    void UpdateImageMatchFromTable(const CObjectID& image);
    void SetImageMaskOn(const CObjectID& image, bool on);
    void SetImageMask(const CObjectID& image, const CObjectID& mask);
    void SetImageBackgroundOn(const CObjectID& image, bool on);
    void SetImageBackground(const CObjectID& image, const CObjectID& background);
    DetailValues GetImageDetails(const CObjectID& image);
    oleauto::Variant GetImageDetailValue(const CObjectID& image, const CObjectID& field);
    void SetImageDetails(const CObjectID& image, const DetailValues& values);
    DetailValues GetImageExtras(const CObjectID& image);
    // The set's draft budget; set 0 asks the group set.
    std::int32_t GetDraftSize(std::int32_t imageSet);
    // An empty id is no image; the back end is not asked.
    bool ImageExists(const CObjectID& image);
    bool IsSqlKind() const;
    // Asks the views to select the group image of the number (ImageSelectEvent, mode 0);
    // false, with nothing fired, for a number outside the set or one without an image.
    bool SelectImageByNumber(std::int32_t number);
    // Asks the views to select the group images whose file name or name is the text
    // (ImageSelectEvent, mode 1); their number, 0 with nothing fired when there are none.
    std::int32_t SelectImageByName(const QString& text);
    // The cached bitmap of a kind 0 to 4; any other kind raises CMyException E_UNEXPECTED.
    ImageBitmap GetImageBitmapOfKind(const CObjectID& image, std::int32_t kind);
    // Wider than high, by the unprocessed bitmap; an image without a bitmap is not.
    bool IsImageLandscape(const CObjectID& image);
    ImageCropScale GetImageCropScaleForView(const CObjectID& image, const CObjectID& view);
    // A quarter turn to the left, half a turn, a quarter turn to the right.
    bool RotateImageLeft(const CObjectID& image);
    bool RotateImage180(const CObjectID& image);
    bool RotateImageRight(const CObjectID& image);
    // The stored faces with their templates deciphered.
    ImageFaceList GetImageFaces(const CObjectID& image);
    // Face detection ran on the image, whether it found faces or not.
    bool HasImageFaceData(const CObjectID& image);
    // Drops the faces of the box from an image that has face data.
    void UpdateImageFaces(const CObjectID& image, const FaceBox& box);
    // Stores the faces that stay within the face-capture limits, their templates
    // enciphered. The back end's failure passes on.
    void StoreImageFaces(const CObjectID& image, const ImageFaceList& faces);
    // Detects the faces of the part of the image that the crop shows (the whole image for
    // the identity) and stores them; false when the image has no bitmap or anything fails.
    bool DetectImageFaces(Faces& engine, const CObjectID& image, const ImageCropScale& crop);
    bool DetectFacesInImage(Faces& engine, const CObjectID& image, const QImage& bitmap, const ImageCropScale& crop);

    // --- Matches (thedocument_matches.cpp) ----------------------------------------------
    // Forwarders to the back end; without one, nothing is matched and nothing is stored
    // (GetMatchedFolder, GetMatchedSubject and GetMatchedFamily give the empty id).
    bool HasMatchImage(const CObjectID& match);
    bool IsMatchedWithFolder(const CObjectID& match);
    bool IsMatchedWithSubject(const CObjectID& match);
    bool IsMatchedWithFamily(const CObjectID& match);
    bool IsMatchLocked(const CObjectID& match);
    bool IsPrimaryImage(const CObjectID& match);
    std::int32_t GetMatchImageNumber(const CObjectID& match);
    CObjectID GetMatchedFolder(const CObjectID& match);
    CObjectID GetMatchedSubject(const CObjectID& match);
    CObjectID GetMatchedFamily(const CObjectID& match);
    bool IsIndividualImage(const CObjectID& image);
    CObjectID GetImageMatchEntry(const CObjectID& image);
    void MatchImageWithFolder(const CObjectID& match, const CObjectID& folder);
    void MatchImageWithSubject(const CObjectID& match, const CObjectID& subject);
    void MatchImageWithFamily(const CObjectID& match, const CObjectID& family);
    void UnmatchImage(const CObjectID& match);
    void SetMatchLocked(const CObjectID& match, bool locked);
    void SetPrimaryImage(const CObjectID& match, bool primary);
    void UnmatchNumber(std::int32_t number);
    void MatchNumberWithFolder(std::int32_t number, const CObjectID& folder);
    void MatchNumberWithSubject(std::int32_t number, const CObjectID& subject);
    void MatchNumberWithFamily(std::int32_t number, const CObjectID& family);
    CTheDocumentImpl::ObjectIds GetMatchIds();
    CTheDocumentImpl::ObjectIds GetImagesMatchedWithSubject(const CObjectID& subject);
    CTheDocumentImpl::ObjectIds GetImagesMatchedWithFamily(const CObjectID& family);
    CTheDocumentImpl::ObjectIds GetImagesMatchedWithFolder(const CObjectID& folder);
    // What the match points at: a subject, else a family, else a folder (each with its id),
    // else a free text (without id), else nothing.
    MatchTargetRef GetMatchTarget(const CObjectID& match);
    // GetMatchTarget of the image's match; nothing for an image that takes no part in
    // matching.
    MatchTargetRef GetIndividualImageMatch(const CObjectID& image);

    // --- Backgrounds (document/subjects/thedocument_backgrounds.cpp) --------------------
    // Forwarded to the back end; without one, no backgrounds and empty ids and texts.
    // The picture goes to the back end encoded: as PNG when it has alpha, else as JPEG.
    CObjectID AddBackgroundImage(const QString& key, const QString& code, const QString& source, const QImage& picture);
    CObjectID AddBackground(qyvImage::IImage* bitmap, const QString& code, const std::optional<QString>& key);
    QString GetBackgroundKey(const CObjectID& background);
    QString GetBackgroundCode(const CObjectID& background);
    CObjectID FindBackgroundByKey(const QString& key);
    CObjectID FindBackgroundByCode(const QString& code);
    // The full bitmap; while it cannot be found or read the policy is asked with the
    // message naming the background's code: true tries again, false gives none. Any other
    // failure passes on.
    ImageBitmap LoadBackgroundBitmapRetry(const CObjectID& background, const ErrorPolicy& onError);

    // --- Masks (document/images/thedocument_masks.cpp) ----------------------------------
    // Forwarded to the back end; without one, no masks: an empty id and an empty code.
    CObjectID AddMask(qyvImage::IImage* bitmap, const QString& code);
    QString GetMaskCode(const CObjectID& mask);

    // --- Images brought in, named and drawn on (document/images/thedocument_import.cpp,
    // thedocument_imagenames.cpp, thedocument_imagebackgrounds.cpp,
    // document/merge/thedocument_mergeimages*.cpp) ----------------------------------------
    // Stores an imported image in the group set where the import placement puts it, then
    // moves the placement on (GetImageImportPlacement); number is not used. An additional
    // engine object is a process the image goes through first, on a copy (an empty id when
    // the engine cannot make one with the needed interfaces). The back end's id; failures of
    // the back end or the engine pass on with the placement unchanged.
    CObjectID ImportImage(std::int32_t number, qyvImage::IImage* bitmap, const QString& path, IUnknown* additional,
                          const QString& maskPath, std::uint8_t flags, const ImageColorSettings* settings);
    // The draft, when given, is the bitmap's thumbnail made beforehand with the maker
    // GetImportDraftMaker gives and the same settings; the back end stores it as it is.
    CObjectID ImportImageAt(std::int32_t number, qyvImage::IImage* bitmap, const QString& path, std::uint8_t flags,
                            const ImageColorSettings* settings, const ComPtr<qyvImage::IImage>& draft = nullptr);
    // What makes the thumbnails ImportImageAt stores, callable on any thread; empty when the
    // back end makes its own only.
    ImageDraftMaker GetImportDraftMaker();
    // The image's name format of the job's field set expanded for it; without a format its
    // detail values written out with the image fields.
    QString GetImageDisplayName(const CObjectID& image);
    // The background the image shows, when it is on and set: the small bitmap (kind 2), or
    // the full one loaded with the policy asked while its file cannot be had. Else none.
    ImageBitmap GetImageBackgroundBitmap(const CObjectID& image);
    ImageBitmap LoadImageBackgroundBitmap(const CObjectID& image, const ErrorPolicy& onError);
    // The source's image views, then its individual and group images that this job lacks
    // (looked for first when the merge data finds existing ones), each with what belongs to
    // it; the merge data's image, view, background and mask maps fill as they go. Abort in
    // any of the questions raises CMyException E_ABORT, keeping what was copied.
    void MergeImageViews(CTheDocument& source, CMergeData& data);
    void MergeImagesOfSet(CTheDocument& source, CMergeData& data, std::int32_t imageSet);
    // Details, extras, folder, folder link, background and mask of one newly copied image.
    void MergeImageLinks(CTheDocument& source, const CObjectID& image, CMergeData& data);

    // --- Aspect ratios (document/subjects/thedocument_aspectratios.cpp) -----------------
    // Forwarded to the back end; without one, the default set, nothing stored, nothing edited.
    const AspectRatioSet& GetAspectRatios(std::int32_t imageType);
    void SetAspectRatios(std::int32_t imageType, const AspectRatioSet& set);
    bool EditAspectRatios(QWidget* parent, bool& solidLines);

    // --- Colour settings (document/subjects/thedocument_colorprofiles.cpp) --------------
    // The back end's, unchanged (CTheDocumentImpl); without a back end no colour space and
    // nothing stored.
    using ColorProfileStreamIn = ::ColorProfileStreamIn;
    using ColorProfileStreamOut = ::ColorProfileStreamOut;
    std::int32_t GetImageColorSpace(std::int32_t imageSet);
    bool SetImageColorSpace(std::int32_t colorSpace, std::int32_t imageSet);
    bool ReadImageColorProfile(ColorProfileStreamOut& sink, std::int32_t imageSet);
    bool SetImageColorProfileFile(const QString& file, std::int32_t imageSet);
    bool SetImageColorProfile(ColorProfileStreamIn& source, std::int32_t imageSet);

    // --- Group pages (document/subjects/thedocument_groups.cpp) -------------------------
    // Forwarded to the back end; without one, no pages and empty records.
    std::vector<CObjectID> GetGroups();
    CObjectID AddGroup(const CObjectID& folder, const GroupInfo& info, const CGroupVersions& versions,
                       const CGroupCopies& copies, const CGroupImages& images);
    void RemoveGroup(const CObjectID& group);
    bool HasFolderGroup(const CObjectID& folder);
    CObjectID GetGroupFolder(const CObjectID& group);
    CObjectID GetFolderGroup(const CObjectID& folder);
    GroupInfo GetGroupInfo(const CObjectID& group);
    void SetGroupDescription(const CObjectID& group, const GroupInfo& info);
    CGroupImages GetGroupImages(const CObjectID& group);
    void SetGroupImages(const CObjectID& group, const CGroupImages& images);
    CGroupNames GetGroupNames(const CObjectID& group);
    void SetGroupNames(const CObjectID& group, const CGroupNames& names);
    CGroupCopies GetGroupCopies(const CObjectID& group);
    void SetGroupCopies(const CObjectID& group, const CGroupCopies& copies);
    CGroupVersions GetGroupVersions(const CObjectID& group);
    void SetGroupVersions(const CObjectID& group, const CGroupVersions& versions);
    std::vector<CObjectID> GetImageGroups(const CObjectID& image);
    std::vector<CObjectID> GetGroupImageIds(const CObjectID& group);
    QString GetGroupName(const CObjectID& group);
    // Folder path of the page: the names of its folder and that folder's ancestors, outermost
    // first, separated by ", ". The page's description is not used. Empty when the page has no
    // folder.
    QString GetGroupTitle(const CObjectID& group);
    // How many prints of the page to make: source 0 by the names in its rows, 1 by the
    // subjects of its folder, 2 by the subjects' orders, any other by the page's own setting
    // (groupops::CountGroupCopies).
    GroupCopyCounts CountGroupCopies(const CObjectID& group, std::int32_t source);

    // --- Subjects (document/subjects/thedocument_subjects.cpp) ---------------------------
    // Each forwarded to the back end; without one, as a job without subjects.
    CObjectID CreateFlaggedSubject(bool flag, const CObjectID& folder);
    CObjectID CreateSubject(const CObjectID& folder, const QString& label, const DetailValues& details);
    CObjectID CreateSubjectByUniqueValue(const CObjectID& folder, const oleauto::Variant& value, const QString& label);
    CObjectID AddSubject(const CItemRecord& record, const CObjectID& folder);
    void RemoveSubject(const CObjectID& subject);
    bool SubjectExists(const CObjectID& subject);
    CTheDocumentImpl::ObjectIds GetSubjects();
    CItemRecord GetSubjectRecord(const CObjectID& subject);
    std::string GetSubjectGID(const CObjectID& subject);
    CObjectID FindSubjectByGID(const std::string& gid);
    bool GetSubjectFlag(const CObjectID& subject);
    void SetSubjectFlag(const CObjectID& subject, bool flag);
    QString RenewSubjectKey(const CObjectID& subject);
    void SetSubjectKey(const CObjectID& subject, const QString& key);
    CObjectID FindSubjectByKey(const QString& key);
    QString GetSubjectLabel(const CObjectID& subject);
    void SetSubjectLabels(const CObjectID& subject, const QString& label);
    CTheDocumentImpl::ObjectIds FindSubjectsByLabel(const QString& label);
    DetailValues GetSubjectDetails(const CObjectID& subject);
    oleauto::Variant GetSubjectDetailValue(const CObjectID& subject, const CObjectID& field);
    void SetSubjectDetails(const CObjectID& subject, const DetailValues& details);
    void SetSubjectDetailValue(const CObjectID& subject, const CObjectID& field, const oleauto::Variant& value);
    CTheDocumentImpl::ObjectIds FindSubjectsByUniqueValue(const QString& value);
    QString GetSubjectNameKey(const CObjectID& subject);
    void SetSubjectHomeFolder(const CObjectID& subject, const CObjectID& folder);
    CObjectID GetSubjectHomeFolder(const CObjectID& subject);
    bool HasSubjectHomeFolder(const CObjectID& subject);
    CTheDocumentImpl::ObjectIds GetSubjectsOfHomeFolder(const CObjectID& folder);
    CTheDocumentImpl::ObjectIds GetSubjectsWithoutFolder();
    CTheDocumentImpl::ObjectIds GetSubjectsInFolder(const CObjectID& folder);
    void AddSubjectFolder(const CObjectID& subject, const CObjectID& folder);
    bool IsSubjectInFolder(const CObjectID& subject, const CObjectID& folder);
    void RemoveSubjectFolder(const CObjectID& subject, const CObjectID& folder);
    CTheDocumentImpl::ObjectIds ListSubjectFolders(const CObjectID& subject);
    CTheDocumentImpl::ObjectIds GetSubjectAllFolders(const CObjectID& subject);
    void AddSubjectRelationshipFolder(const CObjectID& subject, const CObjectID& folder);
    void SetSubjectRelationship(const CObjectID& subject, const CObjectID& folder, const QString& text);
    bool HasSubjectRelationship(const CObjectID& subject, const CObjectID& folder);
    QString GetSubjectRelationship(const CObjectID& subject, const CObjectID& folder);
    void RemoveSubjectRelationship(const CObjectID& subject, const CObjectID& folder);
    void RemoveSubjectRelationships(const CObjectID& subject);
    CTheDocumentImpl::ObjectIds ListSubjectRelationshipFolders(const CObjectID& subject);
    CTheDocumentImpl::ObjectIds GetSubjectRelationshipFolders(const CObjectID& subject);
    CTheDocumentImpl::ObjectIds GetFolderRelationshipSubjects(const CObjectID& folder);
    CTheDocumentImpl::ObjectIds FindSubjectsByRelationship(const CObjectID& folder, const QString& text);
    // The images matched with subjects and the subject selections
    // (document/subjects/thedocument_subjectimages.cpp).
    bool HasSubjectMatchedImage(const CObjectID& subject);
    SubjectMatchSummary GetSubjectMatchSummary(const CObjectID& subject);
    CObjectID GetSubjectPrimaryImage(const CObjectID& subject);
    CTheDocumentImpl::ObjectIds GetSubjectMatchedImages(const CObjectID& subject);
    void ClearSubjectPrimaryImage(const CObjectID& subject);
    SubjectSelection SelectSubjects(const CTheDocumentImpl::ObjectIds& includeFolders,
                                    const CTheDocumentImpl::ObjectIds& excludeFolders,
                                    const CTheDocumentImpl::ObjectIds& includeSubjects,
                                    const CTheDocumentImpl::ObjectIds& excludeSubjects);

    // The images matched with subjects, families and folders and the poses of those images
    // (document/thedocument_matchedimages.cpp).
    QStringList GetSubjectImagePoses(const CObjectID& subject);
    bool HasFamilyMatchedImage(const CObjectID& family);
    MatchedImagesSummary GetFamilyImageSummary(const CObjectID& family);
    CObjectID GetFamilyPrimaryImage(const CObjectID& family);
    CTheDocumentImpl::ObjectIds GetFamilyIndividualImages(const CObjectID& family);
    void ClearFamilyPrimaryImage(const CObjectID& family);
    QStringList GetFamilyImagePoses(const CObjectID& family);
    bool HasFolderImages(const CObjectID& folder);
    MatchedImagesSummary GetFolderImageSummary(const CObjectID& folder);
    CObjectID GetFolderPrimaryImage(const CObjectID& folder);
    CTheDocumentImpl::ObjectIds GetFolderMatchedImages(const CObjectID& folder);
    void ClearFolderPrimaryImage(const CObjectID& folder);
    QStringList GetFolderImagePoses(const CObjectID& folder);
    // The first matched image that holds the pose (CTheDocumentImpl::Find...ImageWithPose).
    CObjectID FindSubjectImageByPose(const CObjectID& subject, const QString& pose);
    CObjectID FindFamilyImageByPose(const CObjectID& family, const QString& pose);
    CObjectID FindFolderImageByPose(const CObjectID& folder, const QString& pose);

    // --- Subject names, sort keys, sorting and heights (document/subjects/) ----------------
    // GetFirstName and GetLastName over the subject fields and the subject's values.
    QString GetSubjectFirstName(const CObjectID& subject);
    QString GetSubjectLastName(const CObjectID& subject);
    // The text a subject sorts by: the subject level's sorting code filled in by the
    // subject's info source, else the text of its sort field, else empty. Mode 0 gives the
    // sort key of that text alone, mode 256 of the text, the display name and the key, any
    // other mode of the text or, when it is empty, of the name (MakeSortKey). Empty for a
    // subject the job does not hold.
    QString GetSubjectSortKey(const CObjectID& subject, std::uint16_t mode);
    // Negative when a comes first. The four keys in order, each negated when descending; then,
    // unless told not to, the ties broken by existence, sort key, name key and sort key with
    // key, so that only equal ids compare equal. The caller's comparison may be none.
    std::int32_t CompareSubjects(const CObjectID& a, const CObjectID& b, const CItemsSort& order,
                                 ObjectsComparison* comparison, bool noTieBreak, const SubjectSortKeys& keys);
    // The set's subjects in the order's order; the keys are resolved once per call.
    std::vector<CObjectID> SortSubjects(const CObjectIDSet& subjects, const CItemsSort& order,
                                        ObjectsComparison* comparison);
    // "field%value": the field named (a subject field, else "height" in any case as the token
    // "{height}", else the n-th subject field counted from 1) and the rest as a text value;
    // an empty field id and value for a text that names no field.
    std::pair<CObjectID, oleauto::Variant> ParseSubjectFieldValue(const QString& text);
    // Stores the parsed value: the "{height}" token through SetSubjectHeight, a field through
    // SetSubjectDetailValue; nothing for a text that names no field.
    void SetSubjectFieldValue(const CObjectID& subject, const QString& text);
    // Forwarded to the back end; without one, no indicators, no heights and nothing stored.
    HeightSettings GetHeightSettings();
    void SetHeightSettings(const HeightSettings& settings);
    QString GetSubjectHeight(const CObjectID& subject);
    bool SetSubjectHeight(const CObjectID& subject, const QString& height);

    // --- Family sort keys and sorting (document/details/thedocument_familysort.cpp) -------
    // The sort code the family's info source fills in for the family level, falling back to
    // the sort field's text, then to empty. withKey gives MakeSortKey of that text, the display
    // name and the family key; otherwise MakeSortKey of the text alone, or of the display name
    // when the text is empty. A family unknown to the job gets an empty key.
    QString GetFamilySortKey(const CObjectID& family, bool withKey);
    // Negative when a comes first: the four keys in order, each negated when descending; then
    // the ties broken by existence, sort key, name and sort key with key, so that only equal
    // ids compare equal. The caller's comparison may be none.
    std::int32_t CompareFamilies(const CObjectID& a, const CObjectID& b, const CFamiliesSort& order,
                                 ObjectsComparison* comparison, const FamilySortKeys& keys);
    // The set's families in the order's order; the keys are resolved once per call.
    std::vector<CObjectID> SortFamilies(const CObjectIDSet& families, const CFamiliesSort& order,
                                        ObjectsComparison* comparison);

    // --- Folder sort keys and sorting (document/details/thedocument_foldersort.cpp) -------
    // The sort code the folder's info source fills in for the folder level, falling back to
    // the sort field's text, then to empty. withKey gives MakeSortKey of that text, the display
    // name and the folder key; otherwise MakeSortKey of the text alone, or of the display name
    // when the text is empty. A folder unknown to the job gets an empty key.
    QString GetFolderSortKey(const CObjectID& folder, bool withKey);
    // The set's folders by sort key, then name, then sort key with key, each by collation
    // without case.
    std::vector<CObjectID> SortFolders(const CObjectIDSet& folders);

    // --- Details import (document/details/thedocument_detailsimport.cpp) ----------------
    // The command "Import text file ...": asks for the file (starting in the settings' folder,
    // which then becomes the file's), then imports it, reporting any failure.
    void OnDetailsItemsImport();
    // Brings the subjects of a text file into the job by the details import settings. A file
    // that cannot be read is reported with its name and the system's reason; a failing
    // document operation passes on, the changes so far staying.
    void ImportDetailsFile(const QString& path);

    // --- Group rows and positions import (document/details/thedocument_groupnamesimport.cpp)
    // The command "Import row/positions ...": asks for the file (starting in the settings'
    // folder, which then becomes the file's), then imports it, reporting any failure.
    void OnGroupNamesImport();
    // The import proper, apart from the command so that tests and callers with a file already
    // chosen can run it; it follows the stored description of the file. A file that cannot be read is reported with its name
    // and the system's reason, one that places nobody is reported too; a failing document
    // operation passes on, the pages stored so far staying.
    void ImportGroupNamesFile(const QString& path);

    // --- Group names export (document/groupnames/thedocument_groupnamesexport.cpp) -------
    // The command "Export ...": the names being edited are saved, the user chooses the folders
    // and the file (starting in the settings' folder, which then becomes the file's), then the
    // file is written, reporting any failure.
    void OnExportGroupNames();
    // Writes the sections of the folders' group pages, ordered by folder name without regard
    // to case, into a UTF-8 file with a byte-order mark. The file is replaced only when every
    // section was written: a file that cannot be made, a failed write or a failing document
    // operation raises, and an existing file stays as it was.
    void ExportGroupNamesFile(const QString& path, const std::set<CObjectID>& folders);

    // --- Families (document/details/thedocument_families.cpp) ---------------------------
    // Forwarded to the back end (empty answers and nothing stored without one).
    CTheDocumentImpl::ObjectIds GetFamilySets();
    CObjectID CreateFamilySet(const QString& name);
    void RemoveFamilySet(const CObjectID& set);
    void RenameFamilySet(const CObjectID& set, const QString& name);
    QString GetFamilySetName(const CObjectID& set);
    CObjectID CreateFamily(const CObjectID& set, const CObjectID& folder, const QString& name,
                           const DetailValues& details);
    void RemoveFamily(const CObjectID& family);
    CTheDocumentImpl::ObjectIds GetFamilies();
    CTheDocumentImpl::ObjectIds GetFamiliesInSet(const CObjectID& set);
    bool FamilyExists(const CObjectID& family);
    CObjectID GetFamilySetOf(const CObjectID& family);
    CFamilyData GetFamilyInfo(const CObjectID& family);
    QString GetFamilyLabel(const CObjectID& family);
    QString GetFamilyName(const CObjectID& family);
    DetailValues GetFamilyDetails(const CObjectID& family);
    oleauto::Variant GetFamilyDetailValue(const CObjectID& family, const CObjectID& field);
    void SetFamilyKey(const CObjectID& family, const QString& key);
    void SetFamilyLabel(const CObjectID& family, const QString& label);
    void SetFamilyDetails(const CObjectID& family, const DetailValues& details);
    void SetFamilyDetailValue(const CObjectID& family, const CObjectID& field, const oleauto::Variant& value);
    std::set<QString> GetFamilyTags(const CObjectID& family);
    void SetFamilyTags(const CObjectID& family, const std::set<QString>& tags);
    CTheDocumentImpl::ObjectIds GetFamilyMembers(const CObjectID& family);
    void AddFamilyMember(const CObjectID& family, const CObjectID& subject);
    void RemoveFamilyMember(const CObjectID& family, const CObjectID& subject);
    CFamilyMember GetFamilyMember(const CObjectID& family, const CObjectID& subject);
    void SetFamilyMembersOrder(const CObjectID& family, const CObjectID& subject, const CFamilyMember& member);
    CObjectID GetSubjectFamily(const CObjectID& subject);
    CObjectID GetFamilyHomeFolder(const CObjectID& family);
    bool HasFamilyHomeFolder(const CObjectID& family);
    void SetFamilyHomeFolder(const CObjectID& family, const CObjectID& folder);
    CTheDocumentImpl::ObjectIds GetFamiliesInFolder(const CObjectID& folder);
    CTheDocumentImpl::ObjectIds GetFamiliesWithoutFolder();
    void AddFamilyFolder(const CObjectID& family, const CObjectID& folder);
    void RemoveFamilyFolder(const CObjectID& family, const CObjectID& folder);
    bool IsFamilyInFolder(const CObjectID& family, const CObjectID& folder);
    // A family of the subjects, named by their distinct last names in order, joined by ", "
    // (at most 255 characters), with the subjects added as members in list order.
    CObjectID CreateFamilyFromSubjects(const CObjectID& set, const CObjectID& folder,
                                       const CTheDocumentImpl::ObjectIds& subjects, const DetailValues& details);
    // A details barcode's "field%value" read over the family fields (ParseDetailAssignment):
    // the field's id and the value as text; an empty id and value when no field is named.
    std::pair<CObjectID, oleauto::Variant> ParseFamilyFieldValue(const QString& text);
    // The parsed value set as the family's value; a text that names no family field changes
    // nothing.
    void SetFamilyFieldValue(const CObjectID& family, const QString& text);

    // --- Populate field and change field case (document/details/) ------------------------
    // The details pages' bulk field commands call these with the objects in the order the
    // user sees them. Each fills (Populate...) or re-cases (Change...Case) the field that the
    // page's remembered choice names (GetPopulateSettings, GetChangeCaseChoice), storing only
    // values that change, between the level's multiple begin and end events. A field the
    // level does not hold, or of a type that cannot be filled, changes nothing; when no unique
    // value is left to give, a message says so and nothing changes.
    void PopulateItemFields(const std::vector<CObjectID>& subjects);
    void PopulateFamilyFields(const std::vector<CObjectID>& families);
    void PopulateFolderFields(const std::vector<CObjectID>& folders);
    void ChangeItemFieldsCase(const std::vector<CObjectID>& subjects);
    void ChangeFamilyFieldsCase(const std::vector<CObjectID>& families);
    void ChangeFolderFieldsCase(const std::vector<CObjectID>& folders);

    // --- Detail definitions, tag codes, job values and tags (thedocument_details.cpp) ---
    // Each forwarded to the back end: the getters hand out the members of its field set
    // (those of an empty set without a back end), the setters store through the back end's
    // operation of the same name (nothing without one).
    virtual const DetailFields& GetFolderDetailFields();
    virtual const DetailFields& GetSubjectDetailFields();
    virtual const DetailFields& GetFamilyDetailFields();
    virtual const DetailFields& GetImageDetailFields();
    virtual const DetailTagCodes& GetFolderTagCodes();
    virtual const DetailTagCodes& GetSubjectTagCodes();
    virtual const DetailTagCodes& GetFamilyTagCodes();
    virtual const DetailTagCodes& GetImageTagCodes();
    virtual void SetJobDetailFields(const DetailFields& fields);
    virtual void SetFolderDetailFields(const DetailFields& fields);
    virtual void SetSubjectDetailFields(const DetailFields& fields);
    virtual void SetFamilyDetailFields(const DetailFields& fields);
    virtual void SetImageDetailFields(const DetailFields& fields);
    virtual void SetFolderTagCodes(const DetailTagCodes& codes);
    virtual void SetSubjectTagCodes(const DetailTagCodes& codes);
    virtual void SetFamilyTagCodes(const DetailTagCodes& codes);
    virtual void SetImageTagCodes(const DetailTagCodes& codes);
    void SetJobDetails(const DetailValues& values);
    std::set<QString> GetJobTags();
    void SetJobTags(const std::set<QString>& tags);

    // --- Offer and products (thedocument_offer.cpp) -------------------------------------
    // Forwarded to the back end; without one, no offer, no products and nothing stored.
    OfferRecord GetOffer();
    ProductList GetOrderedProducts();
    bool SaveOffer(const OfferRecord& offer, const OfferScopeKeys& keys);
    void SaveProduct(const ProductList& products);

    // --- Orders of an object and the orders step of a merge (orders/documentorders.cpp,
    // orders/mergeorders.cpp) -------------------------------------------------------------
    // Forwarded to the back end; without one, nothing is pending and the texts are empty.
    bool GetRetouchPending(const CObjectRef& object);
    // Every caller passes status 0: the mark is set or cleared, the request left open.
    void SetRetouchPending(const CObjectRef& object, bool pending, std::int32_t status);
    // The object's ordered items as text, of the orders of the order set ("*" every set,
    // "" those of none).
    QString GetOrdersText(const CObjectRef& object, const QString& orderSetFilter);
    // The object's pre-orders of the order set as short text (ordersummary.h), the text job
    // files print for their orders: "*" gives those of no set first, then "name: summary"
    // for each set that has some. A failure while one set is read leaves that set's text
    // empty; one reading the sets themselves passes on.
    QString GetOrderSummary(const CObjectRef& object, const QString& orderSetFilter);
    // The orders step of a merge: each order of the source whose key this job lacks is
    // inserted here, its owner, order set and pre-orders mapped through the merge data (what
    // the merge did not map is cleared), new keys given when the merge makes new keys, and
    // the backgrounds its images use copied once per merge. A background file the user
    // chooses to abort at ends the merge with CMyException E_ABORT.
    void MergeOrders(CTheDocument& source, CMergeData& data);

    // --- Order sets and pre-orders (thedocument_preorders.cpp) ---------------------------
    // Forwarded to the back end (thedocumentimpl.h says what each does); without one, no
    // order sets, no pre-orders, empty ids and nothing stored.
    CTheDocumentImpl::OrderSetIds GetOrderSetIds();
    CObjectID AddOrderSet(const QString& name);
    void MoveOrderSet(const CObjectID& target, const CObjectID& source);
    void RemoveOrderSet(const CObjectID& orderSet);
    void RenameOrderSet(const CObjectID& orderSet, const QString& name);
    QString GetOrderSetName(const CObjectID& orderSet);
    CObjectID ReplacePreOrders(const CObjectRef& object, const PreOrderItemList& items, const CObjectID& customer,
                               const CObjectID& orderSet);
    CObjectID AddPreOrder(const CObjectRef& object, const PreOrderItemList& items, const CObjectID& customer,
                          const CObjectID& orderSet);
    PreOrderGroupMap GetObjectPreOrders(const CObjectRef& object);
    PreOrderMap GetPreOrders(const CObjectRef& object, const CObjectID& customer, const CObjectID& orderSet);
    CTheDocumentImpl::ObjectRefs GetPreOrderedObjects(const CObjectID& orderSet);
    void DeletePreOrders(const CObjectRef& object, const CObjectID& orderSet);
    bool HasPreOrders(const CObjectRef& object, const CObjectID& orderSet);
    void UpdatePreOrder(const CObjectID& preOrder, const PreOrderItemList& items);
    bool HasOpenPreOrders(const CObjectID& orderSet);
    // The items unchanged without a back end.
    PreOrderItemList ExpandPackageItems(const PreOrderItemList& items);
    TemplateCopies GetOrderedTemplates(const CObjectRef& object, std::int32_t productType);
    // The sub-types and versions ordered of the object's group products.
    OptionCopies GetOrderedProductOptions(const CObjectRef& object);

    // --- Runtime helpers ----------------------------------------------------------------
    // A height text in centimetres: a one-letter indicator placed by the job's height
    // settings, any other text read by ParseHeight; 0 when it cannot be read.
    std::int32_t HeightFromText(const QString& text);
    // Announces the end of a print run (PostPrintEvent).
    void FirePostPrint();

    // --- Commands -----------------------------------------------------------------------
    // Whether the job-level command is enabled now; nothing when the document does not
    // decide the command's state.
    std::optional<bool> UpdateCommand(unsigned int commandId);

    // --- File commands (the document_filecommands library) ------------------------------
    // Who owns the commands' dialogs and boxes and keeps the caption and the recent-file
    // list; the commands need one. Not owned.
    void SetFileCommandHost(FileCommandHost* host) { m_fileCommandHost = host; }
    // The same host as the back ends see it; none until one is set.
    BackEndHost* GetBackEndHost() const;
    // Whether the id names a file command, and runs it; false when the id names none.
    static bool IsFileCommand(unsigned int commandId);
    bool OnFileCommand(unsigned int commandId);
    // The command "Fields ...": the set-up of the open job's detail fields over the main window.
    void OnDetailFields();
    // The command "Subject ...": the back end's find-subject dialog, where it has one (an SQL
    // job); off in a job file and without a back end.
    bool OnUpdateLookupSubject();
    void OnLookupSubject();
    // The job's notes; empty without a back end.
    QString GetJobNotes();
    // The command "Notes ...": the notes dialog over the main window, editable; OK stores the
    // text (also when unchanged), Cancel changes nothing.
    void OnFileNotes();
    // After a job has opened: its notes, read only, over the main window when the back end asks
    // for them and they are not empty.
    void ShowNotesAfterOpen();
    // The command "Properties ...": the back end's properties dialog over the main window.
    void OnFileProperties();
    void OnFileNew();
    void OnFileOpen();
    void OnFileNewQzh();
    void OnFileOpenQzh();
    void OnFileNewSql();
    void OnFileOpenSql();
    void OnFileClose();
    void OnFileCloseCompact();
    void OnFileSave();
    void OnFileSaveAs();
    void OnFileDelete();

    // --- Transfers between jobs (the document_merge library) ----------------------------
    // One level's definitions merged into the target list: each source definition maps to
    // the target's of the same name (either case), else of the same special role, else a
    // copy without id is added; the map takes old id -> target name. True when a copy was
    // added, so that the list must be stored.
    static bool MergeDetailFieldDefs(const DetailFields& source, DetailFields& target,
                                     std::map<CObjectID, QString>& fieldMap);
    // Fills this document's freshly made job from source: aspect-ratio presets when asked,
    // definitions of all four levels with the tag codes of folders, subjects and families,
    // then MergeJobContents. A source holding what no transfer carries yet is refused with
    // CMyException E_NOTIMPL before anything is written. MergeBeginEvent and MergeEndEvent
    // surround the whole step even when it throws.
    void CopyJobFrom(CTheDocument& source, std::uint8_t keyOption, std::int32_t matchImageKeys, bool copyOffer,
                     bool copyAspectRatios, std::int32_t flags);
    // Merges source into the open job: the definitions the job lacks are stored for folders,
    // subjects and families (not for the job level), then MergeJobContents with every flag.
    // Refused and bracketed as CopyJobFrom.
    void MergeJobFrom(CTheDocument& source, std::uint8_t keyOption, std::int32_t matchImageKeys, bool copyOffer,
                      bool copyAspectRatios);
    // The job level, then each entity phase between its begin and end events; the image
    // phase only with flag bit 0. A phase that throws still fires its end event; what was
    // merged before stays, and the failure passes on.
    void MergeJobContents(CTheDocument& source, CMergeData& data);
    // The source's job values under this job's field ids (a graphic copied into this job
    // first, left out when the source lacks it or this job keeps none) and its job tags,
    // both by the merge set-up's values mode.
    void MergeJobLevel(CTheDocument& source, CMergeData& data);
    // Folders of the source merged into this job (document/merge/thedocument_mergefolders.cpp):
    // each source folder is found in this job (with the merge's match flag: same id between
    // job files, global id, key, then matching text) or made new, parents before children,
    // and recorded in the merge data's folder map. MergeFolder gives the target folder.
    void MergeFolders(CTheDocument& source, CMergeData& data);
    CObjectID MergeFolder(CTheDocument& source, const CObjectID& folder, CMergeData& data);
    // Family sets and families of the source merged into this job the same way
    // (document/merge/thedocument_mergefamilies.cpp): sets by key or name, families by id,
    // global id, key or matching text within their set; the families without a set first.
    void MergeFamilySets(CTheDocument& source, CMergeData& data);
    CObjectID MergeFamilySet(CTheDocument& source, const CObjectID& set, CMergeData& data);
    void MergeFamilies(CTheDocument& source, CMergeData& data);
    void MergeFamiliesOfSet(CTheDocument& source, const CObjectID& set, CMergeData& data);
    CObjectID MergeFamily(CTheDocument& source, const CObjectID& family, CMergeData& data);
    // Every subject of the source, in its order, through MergeSubjects.
    void MergeJobSubjects(CTheDocument& source, CMergeData& data);
    // One source subject brought into this job: found (with the merge's match flag) by id
    // between jobs of one kind, global id, key or a unique value only one subject holds, and
    // merged by the merge set-up's values mode; else added with its mapped values, mapped home
    // folder, member folders and relationships. A job file's new subject keeps the source id
    // unless this job already uses it. Graphics its values name are copied into this job.
    // The subject map records the outcome; a subject mapped already is not merged again.
    CObjectID MergeSubjects(CTheDocument& source, const CObjectID& subject, CMergeData& data);
    // Every group page of the source, in its order, through MergeJobGroup.
    void MergeJobGroups(CTheDocument& source, CMergeData& data);
    // The source page of a mapped folder merged into that folder's page (made when it has
    // none): description and versions replaced, the mapped images appended, the names carried
    // with their subjects mapped and without faces, copies taken into a page without any.
    void MergeJobGroup(CTheDocument& source, const CObjectID& group, CMergeData& data);
    // Exports the whole open job to a new job file; true once the file exists with everything
    // written and saved. A job with content a job file cannot hold yet throws CMyException and
    // leaves no file, as does any failure along the way.
    bool ExportToJobFile(const QString& path, bool includeImages, bool includeOrders, bool includeOffer);
    // Merges the job at the path (an SQL path or a job file) into the open job, under the
    // busy indicator with the open job frozen; false without an open job or when the source
    // does not open.
    bool MergeFromPath(const QString& path, std::uint8_t keyOption, std::int32_t matchImageKeys, bool copyOffer,
                       bool copyAspectRatios);
    // Makes a new job of the current kind from the job file and fills it; the open job is
    // closed first. False, with no half-made job left, when anything stops it.
    bool NewJobFromFile(const QString& path, bool newKeys);
    // Imports a job file into the database; the user picks whether it lands in its own job,
    // the open one or a job made for it. True once something was merged or made.
    bool ImportJobFile(const QString& path);
    // Whether the id names a transfer command, and runs it; false when the id names none.
    static bool IsTransferCommand(unsigned int commandId);
    bool OnTransferCommand(unsigned int commandId);
    void OnFileMerge();
    void OnFileMergeQzh();
    void OnFileMergeSql();
    void OnFileImportQzh();
    void OnFileNewFromQzh();
    void OnFileExportToQzh();

protected:
    // The other job's colour settings of both image sets taken into this one: an embedded
    // profile's bytes, another colour space by its number; a set without one stays. A set
    // that fails does not keep the other from being copied; what failed is shown in the
    // standard error box (document/merge/thedocument_colorprofiles.cpp).
    void _CopyColorProfiles(CTheDocument* other);

private:
    // Stores an imported image where the import placement puts it and moves the placement on.
    CObjectID PlaceImportedImage(const NewImageData& data, std::uint8_t flags, const ImageColorSettings* settings);
    // Runs a file command's steps under the standard handler; the caption then names the job
    // unless the steps stopped (false) or the user cancelled a long step.
    void RunFileCommand(const std::function<bool()>& steps);
    QWidget* FileCommandWindow() const;
    // Opens the job at the path in source, a document of the path's kind made by the caller,
    // for reading only, as the source of a transfer; false when it does not open.
    static bool OpenTransferSource(CTheDocument& source, const QString& path);
    // A job file at the path opened in source under the standard handler: false, after
    // saying so, when it does not open or has no job.
    bool OpenJobFileSource(CTheDocument& source, const QString& path);
    // Closes the open job, if any, for a job to replace it; false, after saying so, when it
    // refuses.
    bool CloseForNewJob();
    void AddToRecentFileList(const QString& path);

    // The steps of an image merge (document/merge/thedocument_mergeimages.cpp).
    // The number the next copied individual image is matched at.
    std::int32_t NextMergedMatchNumber();
    // The image of this job that the source's image already is: by id between jobs of one
    // kind, then by global id, by its id taken as a key, and by its key. Empty when none.
    CObjectID FindMergedImage(CTheDocument& source, const CObjectID& image, bool sameKind);
    // The source's image added at the end of the set; empty when the user chose to go on
    // without it (skipFileErrors then says whether later missing files are skipped unasked).
    CObjectID CopyMergedImage(CTheDocument& source, const CObjectID& image, CMergeData& data, std::int32_t imageSet,
                              bool& skipFileErrors);
    // The copy matched at the number as the source's image is matched, locked and primary as
    // it was; the match at the number is cleared when the source's object did not come over.
    void MergeImageMatch(CTheDocument& source, const CObjectID& image, const CObjectID& copied, std::int32_t number,
                         CMergeData& data);
    // Carries over every per-image setting the source changed from its default; untouched
    // ones are left to the new image's own defaults. The views are the source's, read once
    // for all its images.
    void MergeImageSettings(CTheDocument& source, const CObjectID& image, const CObjectID& copied, CMergeData& data,
                            const ImageViewSets& views);

    std::int32_t m_defaultKind = kNoBackEnd;
    UndoRing<UndoEntry> m_undoRing;
    bool m_replayingUndo = false;
    FileCommandHost* m_fileCommandHost = nullptr;
};
