#pragma once

#include "document/heightsettings.h"
#include "document/images/documentimagecache.h"
#include "document/images/imageslist.h"
#include "document/images/maskbitmaps.h"
#include "document/images/matchtarget.h"
#include "document/jobfile/jobfileentities.h"
#include "document/jobfile/jobfileprofiletemp.h"
#include "document/jobfile/qzhstreams.h"
#include "document/jobversioninfo.h"
#include "document/subjects/backgroundbitmaps.h"
#include "document/thedocumentimpl.h"
#include "foundation/graphics/masks.h"
#include "foundation/records/backgroundtable.h"
#include "foundation/records/objectlinks.h"
#include "foundation/text/nocaseorder.h"
#include "document/groups/groupslist.h"
#include "document/orders/offer.h"
#include "document/orders/orderitemidentify.h"
#include "document/orders/orderitemindex.h"
#include "document/orders/orderlist.h"
#include "document/orders/packagetexts.h"
#include "document/orders/preorders.h"
#include "foundation/records/objectlinks.h"
#include "storage/comptr.h"
#include "storage/interfaces.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>

class CTheDocument;
struct Workspace;
namespace jobfile {
class BusyIndicator;
}

// The job kept in a compound file on disk. The job lives in memory while it is open and
// only goes to disk on save; holding the root storage open the whole time locks other
// writers out, and opening it transacted means an unsaved change can never half-reach the
// file. User-interface thread only.
class CTheDocumentQZH : public CTheDocumentImpl {
    Q_OBJECT
public:
    // Bits of NewJob's flags.
    enum CreateFlags : std::int32_t {
        kClearIndexedImages = 1,
        kNoImportSize = 2,
        kCreateDirect = 4,
    };
    // Bits of OpenJob's and ReopenJob's flags.
    enum OpenFlags : std::int32_t {
        kOpenReadOnly = 2,
        kOpenWithoutColorCheck = 4,
        // The design catalogue takes its source from the job and its workspace.
        kOpenDesignsSource = 8,
    };

    explicit CTheDocumentQZH(CTheDocument& document);
    ~CTheDocumentQZH() override;

    // --- File and job -------------------------------------------------------------------
    // An empty path makes an untitled job in a temporary file ("~vq" and a hexadecimal
    // number, ".tmp") in the remembered job-file folder or else the system's temporary
    // folder, unless FileOnNew asks for a path at once. Parameters read: "Empty", "DraftSize",
    // "PrimaryIsFirst", "MonitorMismatched" and "FileKey". False when busy, when the user
    // cancels, or when the open job cannot be closed.
    bool NewJob(const QString& path, std::int32_t flags, const NewJobParameters& parameters,
                bool copyDesigns) override;
    // Closes an open job first (false, and nothing changed, when it cannot be closed).
    // Refused storage opens raise CMyException with the in-use text or the cannot-open
    // text; a file that is not a job file raises the reader's failure, with no job open.
    bool OpenJob(const QString& path, std::int32_t flags) override;
    bool ReopenJob(std::int32_t flags) override;
    // Writes every stream and commits; an untitled job without FileOnNew is saved as. Saving
    // shows the busy indicator; the user's cancel raises CMyException E_ABORT and leaves the
    // file with its last save (and a save as's new file removed), the job open and modified.
    bool Save() override;
    bool SaveJobAs() override;
    // Copies what the file holds now (the job in memory is not written first).
    bool SaveCopyTo(const QString& path) override;
    bool CloseJob() override;
    // Closes the job and rewrites its file compactly under the busy indicator: the copy is
    // written beside it, checked and then put in its place in one step; any failure, and the
    // user's cancel (CMyException E_ABORT), leaves the file as it was and the job closed.
    bool Compact() override;
    bool DeleteJob() override;
    bool SaveModified() override;
    bool IsOpen() override;
    bool IsUntitled() override;
    bool IsReadOnly() override;
    bool NeedsNewerSource() override;
    bool IsBusy() override;
    bool IsModified() override;
    QString EnsureJobKey() override;
    QString NewJobKey() override;
    QString GetJobKey() override;
    // The file id as 22 characters of URL-safe Base64.
    std::string GetJobGlobalId() override;

    // --- Naming -------------------------------------------------------------------------
    QString GetPathName() override;
    // "<untitled>" for a job without a path.
    QString GetJobTitle() override;
    QString GetJobFileName() override;

    // --- Job settings -------------------------------------------------------------------
    bool HasIndexedImages(std::int32_t imageSet) override;
    HeightSettings GetHeightSettings() override;
    // A different text (compared with case) is stored and announced by TemplateFolderEvent.
    void SetTemplateFolder(const QString& folder) override;
    QString GetTemplateFolder() override;
    // The notes live in memory until a save (documentnotesqzh.cpp); setting them marks the
    // job modified and has "@Notes" rewritten by the next save. No event.
    QString GetJobNotes() override;
    void SetJobNotes(const QString& notes) override;
    // A job file's notes are what the studio wrote for whoever opens it next: they are shown.
    bool ShowsNotesOnOpen() override;
    // The "File Properties" sheet over the parent: on OK the import size and the draft size
    // take the page's kilobytes, PropertiesChangeEvent follows and the job is modified
    // (jobfileproperties.cpp).
    void EditProperties(QWidget* parent) override;
    CDesigns* GetDesigns() override;

    // --- Entities (thedocumentqzh_entities.cpp) -----------------------------------------
    // Answered from the tables in memory. The getters of one folder, family or subject and
    // GetImageKey raise CMyException E_INVALIDARG for an id the job does not hold.
    const DetailFieldSet& GetDetailFieldSet() override;
    DetailValues GetJobDetails() override;
    bool FolderExists(const CObjectID& folder) override;
    QString GetFolderName(const CObjectID& folder) override;
    QString GetFolderKey(const CObjectID& folder) override;
    DetailValues GetFolderDetails(const CObjectID& folder) override;
    void RenameFolder(const CObjectID& folder, const QString& name) override;
    bool FamilyExists(const CObjectID& family) override;
    QString GetFamilyName(const CObjectID& family) override;
    QString GetFamilyKey(const CObjectID& family) override;
    DetailValues GetFamilyDetails(const CObjectID& family) override;
    void RenameFamily(const CObjectID& family, const QString& name) override;
    bool SubjectExists(const CObjectID& subject) override;
    QString GetSubjectKey(const CObjectID& subject) override;
    DetailValues GetSubjectDetails(const CObjectID& subject) override;
    QString GetImageKey(const CObjectID& image) override;
    QString GetImageName(const CObjectID& image, bool withExtension) override;
    // --- Folders (jobfilefolders.cpp) ---------------------------------------------------
    // The records in the folders list, the tree and the other links in the link tables. A
    // new folder gets a 22-character id and a key; an added record without a stamp is
    // stamped now. Unknown ids raise CMyException E_INVALIDARG from the list; tree, key and
    // global-id look-ups answer empty. Every change marks the job modified.
    CObjectID CreateFolder(const CObjectID& parent, const QString& name, const DetailValues& details) override;
    CObjectID AddFolder(const CFolderData& record, const CObjectID& parent) override;
    // The children are left without a parent link (roots once the file is read again).
    void RemoveFolder(const CObjectID& folder) override;
    void MoveFolder(const CObjectID& folder, const CObjectID& newParent) override;
    std::vector<CObjectID> GetFolders() override;
    std::vector<CObjectID> GetChildFolders(const CObjectID& parent) override;
    CObjectID GetFolderParent(const CObjectID& folder) override;
    CFolderData GetFolderInfo(const CObjectID& folder) override;
    std::string GetFolderGid(const CObjectID& folder) override;
    CObjectID FindFolderByGid(const std::string& gid) override;
    CObjectID FindFolderByKey(const QString& key) override;
    QString GetOrMakeFolderKey(const CObjectID& folder) override;
    QString RenewFolderKey(const CObjectID& folder) override;
    void SetFolderKey(const CObjectID& folder, const QString& key) override;
    void SetFolderDetails(const CObjectID& folder, const DetailValues& details) override;
    void SetFolderDetailValue(const CObjectID& folder, const CObjectID& field, const oleauto::Variant& value) override;
    // Kept as one text, the tags joined by TAB (jobfiletags.h).
    std::set<QString> GetFolderTags(const CObjectID& folder) override;
    void SetFolderTags(const CObjectID& folder, const std::set<QString>& tags) override;
    // Not stored in the file: they last while it is open.
    std::uint32_t GetFolderExcludeOnline(const CObjectID& folder) override;
    void SetFolderExcludeOnline(const CObjectID& folder, std::uint32_t mask) override;
    std::uint32_t GetFolderPresentOnline(const CObjectID& folder) override;
    void SetFolderPresentOnline(const CObjectID& folder, std::uint32_t mask) override;

    // --- Families (jobfilefamilies.cpp) --------------------------------------------------
    // The records in the families list, their sets, member records and links. A new set or
    // family gets a 22-character id and a key; an added family without a stamp is stamped
    // now. Unknown families raise CMyException E_INVALIDARG from the list; unknown sets read
    // as empty and change nothing. Every change marks the job modified.
    ObjectIds GetFamilySets() override;
    CObjectID CreateFamilySet(const QString& name) override;
    CObjectID AddFamilySet(const CFamilySetInfo& record) override;
    void RemoveFamilySet(const CObjectID& set) override;
    void RenameFamilySet(const CObjectID& set, const QString& name) override;
    QString GetFamilySetName(const CObjectID& set) override;
    CFamilySetInfo GetFamilySetInfo(const CObjectID& set) override;
    QString RenewFamilySetKey(const CObjectID& set) override;
    QString GetFamilySetKey(const CObjectID& set) override;
    CObjectID FindFamilySetByKey(const QString& key) override;
    CObjectID CreateFamily(const CObjectID& set, const CObjectID& folder, const QString& name,
                           const DetailValues& details) override;
    CObjectID AddFamily(const CFamilyData& record, const CObjectID& set, const CObjectID& folder) override;
    void RemoveFamily(const CObjectID& family) override;
    void MoveFamilyToSet(const CObjectID& family, const CObjectID& set) override;
    ObjectIds GetFamilies() override;
    ObjectIds GetFamiliesInSet(const CObjectID& set) override;
    CObjectID GetFamilySetOf(const CObjectID& family) override;
    CFamilyData GetFamilyInfo(const CObjectID& family) override;
    std::string GetFamilyGID(const CObjectID& family) override;
    CObjectID FindFamilyByGID(const std::string& gid) override;
    QString GetOrMakeFamilyKey(const CObjectID& family) override;
    QString RenewFamilyKey(const CObjectID& family) override;
    void SetFamilyKey(const CObjectID& family, const QString& key) override;
    CObjectID FindFamilyByKey(const QString& key) override;
    QString GetFamilyLabel(const CObjectID& family) override;
    void SetFamilyLabel(const CObjectID& family, const QString& label) override;
    ObjectIds FindFamiliesByLabel(const QString& label) override;
    // The families whose unique-key value (GetUniqueValue) is the text, ignoring case.
    ObjectIds FindFamiliesByUniqueValue(const QString& value) override;
    void SetFamilyDetails(const CObjectID& family, const DetailValues& details) override;
    void SetFamilyDetailValue(const CObjectID& family, const CObjectID& field, const oleauto::Variant& value) override;
    // Kept as one text, the tags joined by TAB (jobfiletags.h).
    std::set<QString> GetFamilyTags(const CObjectID& family) override;
    void SetFamilyTags(const CObjectID& family, const std::set<QString>& tags) override;
    ObjectIds GetFamilyMembers(const CObjectID& family) override;
    void AddFamilyMember(const CObjectID& family, const CObjectID& subject) override;
    void RemoveFamilyMember(const CObjectID& family, const CObjectID& subject) override;
    CFamilyMember GetFamilyMember(const CObjectID& family, const CObjectID& subject) override;
    void SetFamilyMembersOrder(const CObjectID& family, const CObjectID& subject, const CFamilyMember& member) override;
    ObjectIds GetFamiliesOfSubject(const CObjectID& subject) override;
    void SetFamilyHomeFolder(const CObjectID& family, const CObjectID& folder) override;
    CObjectID GetFamilyHomeFolder(const CObjectID& family) override;
    ObjectIds GetFamiliesInFolder(const CObjectID& folder) override;
    void AddFamilyFolder(const CObjectID& family, const CObjectID& folder) override;
    bool IsFamilyInFolder(const CObjectID& family, const CObjectID& folder) override;
    void RemoveFamilyFolder(const CObjectID& family, const CObjectID& folder) override;
    ObjectIds GetFamilyFolders(const CObjectID& family) override;

    // --- Subjects (jobfilesubject*.cpp) ---------------------------------------------------
    // The records in the subjects list; the memberships, home folders and relationships in
    // the folder links; the matches in the match table. A new subject gets a 22-character id
    // and an 8-character key; an added record without a stamp is stamped now. Unknown ids
    // raise CMyException E_INVALIDARG from the list where a record is read or changed; the
    // link operations take any id. Every change marks the job modified.
    CObjectID CreateFlaggedSubject(bool flag, const CObjectID& folder) override;
    CObjectID CreateSubject(const CObjectID& folder, const QString& label, const DetailValues& details) override;
    // A folder given becomes the subject's home folder and one of its member folders.
    CObjectID AddSubject(const CItemRecord& record, const CObjectID& folder) override;
    // The subject leaves its folders, relationships and families; its matches stay.
    void RemoveSubject(const CObjectID& subject) override;
    // In the list's order.
    ObjectIds GetSubjects() override;
    CItemRecord GetSubjectRecord(const CObjectID& subject) override;
    std::string GetSubjectGID(const CObjectID& subject) override;
    CObjectID FindSubjectByGID(const std::string& gid) override;
    // False for an unknown id.
    bool GetSubjectFlag(const CObjectID& subject) override;
    void SetSubjectFlag(const CObjectID& subject, bool flag) override;
    QString RenewSubjectKey(const CObjectID& subject) override;
    void SetSubjectKey(const CObjectID& subject, const QString& key) override;
    CObjectID FindSubjectByKey(const QString& key) override;
    QString GetSubjectLabel(const CObjectID& subject) override;
    void SetSubjectLabels(const CObjectID& subject, const QString& label) override;
    ObjectIds FindSubjectsByLabel(const QString& label) override;
    oleauto::Variant GetSubjectDetailValue(const CObjectID& subject, const CObjectID& field) override;
    void SetSubjectDetails(const CObjectID& subject, const DetailValues& details) override;
    void SetSubjectDetailValue(const CObjectID& subject, const CObjectID& field, const oleauto::Variant& value) override;
    // Subjects with the same value in the list's order.
    ObjectIds FindSubjectsByUniqueValue(const QString& value) override;
    QString GetSubjectNameKey(const CObjectID& subject) override;
    void SetHeightSettings(const HeightSettings& settings) override;
    // The list itself, for the operations that walk the records.
    CItemsList& GetSubjectTable() { return m_entities.Subjects; }
    // Forgets every name key and the unique values (the subject fields changed).
    void ClearSubjectIndexCache();
    // Forgets the subject's name key and the unique values (its values changed).
    void InvalidateSubjectIndexes(const CObjectID& subject);

    // Folders and relationships (jobfilesubjectfolders.cpp). An empty folder id changes no
    // membership. Setting the home folder leaves the memberships as they are.
    void SetSubjectHomeFolder(const CObjectID& subject, const CObjectID& folder) override;
    CObjectID GetSubjectHomeFolder(const CObjectID& subject) override;
    ObjectIds GetSubjectsOfHomeFolder(const CObjectID& folder) override;
    // The folder's members, in the order they joined.
    ObjectIds GetSubjectsInFolder(const CObjectID& folder) override;
    void AddSubjectFolder(const CObjectID& subject, const CObjectID& folder) override;
    bool IsSubjectInFolder(const CObjectID& subject, const CObjectID& folder) override;
    void RemoveSubjectFolder(const CObjectID& subject, const CObjectID& folder) override;
    ObjectIds ListSubjectFolders(const CObjectID& subject) override;
    // The member folders, which include the home folder a subject was added with.
    ObjectIds GetSubjectAllFolders(const CObjectID& subject) override;
    // A pair that exists keeps its text.
    void AddSubjectRelationshipFolder(const CObjectID& subject, const CObjectID& folder) override;
    void SetSubjectRelationship(const CObjectID& subject, const CObjectID& folder, const QString& text) override;
    bool HasSubjectRelationship(const CObjectID& subject, const CObjectID& folder) override;
    // Empty for a missing pair.
    QString GetSubjectRelationship(const CObjectID& subject, const CObjectID& folder) override;
    void RemoveSubjectRelationship(const CObjectID& subject, const CObjectID& folder) override;
    void RemoveSubjectRelationships(const CObjectID& subject) override;
    ObjectIds ListSubjectRelationshipFolders(const CObjectID& subject) override;
    ObjectIds GetSubjectRelationshipFolders(const CObjectID& subject) override;
    ObjectIds GetFolderRelationshipSubjects(const CObjectID& folder) override;

    // The subject search (jobfilesubjectsearch.cpp) over the records in memory.
    class LookupSubjectQueryImpl;
    std::shared_ptr<LookupSubjectQuery> FindSubjects(const QString& text) override;

    // A new id for a folder, family or group page: 22 characters of 16 random bytes.
    static CObjectID NewObjectId();

    // --- Group pages (jobfilegroups.cpp) ------------------------------------------------
    // The pages in the groups list, each linked to its folder in the folder links. Unknown
    // pages raise CMyException E_INVALIDARG from the list. Every change marks the job
    // modified.
    std::vector<CObjectID> GetGroups() override;
    // The folder's former pages stay, without a folder.
    CObjectID AddGroup(const CObjectID& folder, const GroupInfo& info, const CGroupVersions& versions,
                       const CGroupCopies& copies, const CGroupImages& images) override;
    void RemoveGroup(const CObjectID& group) override;
    // Empty for a folder the job does not hold.
    CObjectID GetGroupFolder(const CObjectID& group) override;
    // Empty unless the folder has exactly one page.
    CObjectID GetFolderGroup(const CObjectID& folder) override;
    QString GetOrMakeGroupKey(const CObjectID& group) override;
    QString RenewGroupKey(const CObjectID& group) override;
    QString GetGroupKey(const CObjectID& group) override;
    CObjectID FindGroupByKey(const QString& key) override;
    GroupInfo GetGroupInfo(const CObjectID& group) override;
    void SetGroupDescription(const CObjectID& group, const GroupInfo& info) override;
    CGroupImages GetGroupImages(const CObjectID& group) override;
    void SetGroupImages(const CObjectID& group, const CGroupImages& images) override;
    CGroupNames GetGroupNames(const CObjectID& group) override;
    void SetGroupNames(const CObjectID& group, const CGroupNames& names) override;
    CGroupCopies GetGroupCopies(const CObjectID& group) override;
    void SetGroupCopies(const CObjectID& group, const CGroupCopies& copies) override;
    CGroupVersions GetGroupVersions(const CObjectID& group) override;
    void SetGroupVersions(const CObjectID& group, const CGroupVersions& versions) override;
    // Each page or image once, in id order.
    std::vector<CObjectID> GetImageGroups(const CObjectID& image) override;
    std::vector<CObjectID> GetGroupImageIds(const CObjectID& group) override;
    // A job file keeps no pages of subjects.
    std::vector<CObjectID> GetSubjectGroupsOfSubType(const CObjectID& subject, const QString& subType) override;
    std::vector<CObjectID> GetSubjectGroups(const CObjectID& subject) override;

    // --- Detail definitions, tag codes, job values and tags (thedocumentqzh_details.cpp) ---
    // Held in memory with the entities. The level setters give new definitions their ids
    // (AssignFieldIds: a later definition whose name or role the list has is dropped) and
    // fire the level's event; the tag-code setters only copy. Neither marks the job
    // modified; the sheet, the job values and the tags do when they change anything.
    void SetJobDetailFields(const DetailFields& fields) override;
    void SetFolderDetailFields(const DetailFields& fields) override;
    void SetSubjectDetailFields(const DetailFields& fields) override;
    void SetFamilyDetailFields(const DetailFields& fields) override;
    void SetImageDetailFields(const DetailFields& fields) override;
    void SetFolderTagCodes(const DetailTagCodes& codes) override;
    void SetSubjectTagCodes(const DetailTagCodes& codes) override;
    void SetFamilyTagCodes(const DetailTagCodes& codes) override;
    void SetImageTagCodes(const DetailTagCodes& codes) override;
    bool EditDetailFields(QWidget* parent) override;
    // Replaces the values, marks the job modified and fires ChangeFileEvent.
    void SetJobDetails(const DetailValues& values) override;
    // Stores a value that differs from the stored one and marks the job modified; no event.
    void SetJobDetailValue(const CObjectID& field, const oleauto::Variant& value) override;
    // The tags are kept as one text, joined by TAB in the set's order.
    std::set<QString> GetJobTags() override;
    void SetJobTags(const std::set<QString>& tags) override;
    // The whole set of a new job, every list given its ids; no event.
    void SetDetailFieldSet(const DetailFieldSet& fieldSet);
    // "@Details" (jobfiledetails.cpp): the detail field set, the job's values and tags, the
    // folders, subjects and families with their links, and the image match table (rebuilt
    // from the individual images when the file has none). Read at the open after the image
    // lists (the tables were emptied before), dropping links to folders, subjects and families
    // the job does not hold; written at every save; emptied with the job. A bad version
    // raises Archive::BadSchema, a short stream Archive::EndOfFile; storage failures pass on.
    void ReadDetailsStorage();
    void WriteDetailsStorage();
    void ResetDetailsStorage();
    // The entity tables, which the job file's details, image and graphics readers fill.
    JobFileEntities& GetEntities() { return m_entities; }

    // --- Graphics (jobfilegraphicsqzh.cpp) -----------------------------------------------
    // Each graphic is a stream in "@Graphics" named "-" and its key, written when the graphic
    // is added and destroyed when it is removed; the list of keys and sources ("@List") and
    // the links ("@Links") go to the file only with a save. The key is the digest of the
    // stream written without source, so the same picture and mask give the same key.
    // Stores the graphic under its key unless the job has it already (then nothing changes);
    // with a source only the draft is kept, and the full picture is read from the source
    // file. Marks the job modified. A read-only job raises its storage error.
    QString AddGraphic(const CGraphic& graphic, const QString& source) override;
    // The key AddGraphic would give the graphic; stores nothing.
    QString ComputeGraphicKey(const CGraphic& graphic);
    // A key of the job loses its list entry and its stream and marks the job modified; any
    // other key changes nothing.
    void RemoveGraphic(const QString& key) override;
    // A key of the graphics list: without bitmaps the draft, with bitmaps the full picture
    // (a bitmap kept by reference from its source file, with the mask the stream records;
    // empty when the file is gone). Any other key is a file graphic. Kept per mode.
    CGraphicEntry GetGraphic(const QString& key, bool withBitmaps) override;
    // The source kept with the key; empty for none or a key the job does not have.
    QString GetGraphicSource(const QString& key) override;
    // The file the source names, found as LocateGraphicFile and then as image files are.
    QString GetGraphicSourcePath(const QString& key) override;
    // Every key of the graphics list, in id order.
    QList<QString> GetGraphicKeys() override;
    // The name as an absolute path of an existing file, else the first existing file of
    // jobfile::GraphicPathCandidates over the application's graphics search paths; empty
    // when there is none. The graphics code only ever reads these folders.
    QString LocateGraphicFile(const QString& name) override;
    // The graphics' link table: loaded, emptied and saved with the graphics.
    CObjectLinksOneMany& GetGraphicLinks() { return m_graphicLinks; }

    // --- Backgrounds (jobfilebackgrounds.cpp) --------------------------------------------
    // A background's id is its key. Its bitmaps go into "@Backgrounds" at once, in an
    // element of their own; the table and the image links only with the next save.
    CObjectID AddBackgroundImage(const QString& key, const QString& code, const QString& source,
                                 const QByteArray& bytes) override;
    CObjectID AddBackground(qyvImage::IImage* bitmap, const QString& code, const std::optional<QString>& key) override;
    ImageBitmap GetBackgroundBitmap(const CObjectID& background, std::int32_t kind) override;
    ImageBitmap LoadBackgroundBitmap(const CObjectID& background) override;
    void RemoveBackground(const QString& key) override;
    QString GetBackgroundCode(const CObjectID& background) override;
    QString GetBackgroundKey(const CObjectID& background) override;
    std::vector<CObjectID> GetBackgrounds() override;
    // The first background in key order with exactly the code.
    CObjectID FindBackgroundByCode(const QString& code) override;
    CObjectID FindBackgroundByKey(const QString& key) override;
    BackgroundKeyMap GetBackgroundKeyMap() override;
    // Which background each image uses (image id to background key).
    CObjectLinksOneMany& GetBackgroundMap() { return m_backgroundLinks; }

    // --- Masks (jobfilemasks.cpp) ------------------------------------------------------
    // A mask's id is the key of its picture. Its element ("-" and the id in "@Masks": the
    // draft and the full bitmap) is written at once; the table ("@List") and the image links
    // ("@Links") with the next save, which first drops every mask no image links to and the
    // links of images the job no longer holds.
    // A write that fails passes on, with nothing stored and the job not marked.
    CObjectID AddMask(qyvImage::IImage* bitmap, const QString& code) override;
    // None for an id the table lacks and for anything that cannot be read; nothing is cached
    // then.
    ImageBitmap GetMaskBitmap(const CObjectID& mask, std::int32_t orientation, bool full) override;
    void RemoveMask(const CObjectID& mask) override;
    QString GetMaskCode(const CObjectID& mask) override;
    // In id order.
    std::vector<CObjectID> GetMasks() override;
    // Which mask each image uses (image id to mask id).
    CObjectLinksOneMany& GetMaskLinks() { return m_maskLinks; }

    // --- Images (jobfileimages*.cpp) ----------------------------------------------------
    // One list per image set, the bitmaps in a sub-storage per image ("-" and the id) of the
    // set's storage: "@Bitmap-Final" unless the image reads its own file, and "@Bitmap-Draft".
    // Lists reach the file only on a save; bitmaps when they change.
    std::int32_t GetImageCount(std::int32_t imageSet) override;
    ImageIdList GetImages(std::int32_t imageSet) override;
    bool ImageExists(const CObjectID& image) override;
    bool IsImageNumberValid(std::int32_t number, std::int32_t imageSet) override;
    std::int32_t GetImageType(const CObjectID& image) override;
    bool IsBlankImage(const CObjectID& image) override;
    ImageIdList FindImageByName(const QString& name, std::int32_t imageSet) override;
    std::int32_t GetImageNumber(const CObjectID& image) override;
    CObjectID GetImageAtNumber(std::int32_t number, std::int32_t imageSet) override;
    ImageRecord GetImageRecord(const CObjectID& image) override;
    // Derived and kept in the record when it has none yet; no event.
    std::string GetImageGid(const CObjectID& image) override;
    CObjectID FindImageByGid(const std::string& gid) override;
    CObjectID FindImageByKey(const QString& key) override;
    // The key, made first (ImageChangedEvent) when the image has none.
    QString EnsureImageKey(const CObjectID& image);
    QString RenewImageKey(const CObjectID& image);
    bool IsImageDuplicate(const CObjectID& image);
    bool KeepsImageNumbers(std::int32_t imageSet) override;
    std::int32_t GetDraftSize(std::int32_t imageSet) override;
    ImageDraftMaker GetImageDraftMaker(std::int32_t imageSet) override;
    bool HasImageFile(const CObjectID& image) override;
    QString GetImagePathFilename(const CObjectID& image) override;
    // False for an unknown id; an empty mask path keeps the mask's. No event.
    bool SetImagePathFilename(const CObjectID& image, const QString& path, const QString& maskPath);
    QString LocateImageFile(const CObjectID& image) override;

    CObjectID InsertImage(std::int32_t imageSet, std::int32_t position, const NewImageData& data,
                          std::int32_t flags, const ImageColorSettings& settings) override;
    CObjectID ReplaceImage(std::int32_t imageSet, std::int32_t position, const NewImageData& data,
                           std::int32_t flags, const ImageColorSettings& settings) override;
    // For a set with fixed numbers: a new image at a free number, else new pixels for the
    // image that has it (which keeps its id).
    CObjectID SetImageAtNumber(std::int32_t imageSet, std::int32_t number, const NewImageData& data,
                               std::int32_t flags, const ImageColorSettings& settings);
    // Every id is checked first: an unknown one raises CMyException E_INVALIDARG and nothing
    // is removed. The sets that do not keep numbers close up, and the import position moves
    // back by the images renumbered before it.
    void RemoveImages(const ImageIdList& images) override;
    std::int32_t RemoveImage(const CObjectID& image);
    // A copy right after the image (or after the set's last number), marked duplicate; none
    // for a blank image.
    CObjectID DuplicateImage(const CObjectID& image, std::int32_t copyDetails) override;
    // Copies an image of another job file with its stored bitmaps, under the same id; an
    // empty id and no change for any other back end.
    CObjectID CopyImageFromJobFile(std::int32_t position, CTheDocumentImpl& other, const CObjectID& image,
                                   bool newKey);
    // Closes up the set's numbers; the count of renumbered images before the position.
    std::int32_t RenumberImages(std::int32_t imageSet, std::int32_t position);

    // --- Image views and adjustments (jobfileimageviews.cpp) ----------------------------
    // An unknown image raises CMyException E_INVALIDARG before anything changes; only
    // GetImageView answers it with the default crop. Every change marks the image's list and
    // the job modified.
    ImageViewSets GetImageViewSets() override;
    // A code the job has, in any case, answers its id and changes nothing.
    CObjectID AddImageView(const QString& code) override;
    void RenameImageView(const CObjectID& view, const QString& code) override;
    void RemoveImageView(const CObjectID& view) override;
    // The own crop carries the job's trim while that is on.
    ImageCropScale GetImageView(const CObjectID& image, const CObjectID& view) override;
    void SetImageCropScale(const CObjectID& image, const ImageCropScale& crop, const CObjectID& view) override;
    void SetImageView(const CObjectID& image, const CObjectID& view, const ImageCropScale& crop) override;
    std::int32_t GetImageRotation(const CObjectID& image) override;
    void SetImageRotation(const CObjectID& image, std::int32_t step) override;
    ImageMarks GetImageMarks(const CObjectID& image) override;
    void SetImageMarks(const CObjectID& image, const ImageMarks& marks) override;
    // Stored as given and announced even when unchanged.
    CColorCorrection GetImageColorCorrection(const CObjectID& image) override;
    void SetImageColorCorrection(const CObjectID& image, const CColorCorrection& correction) override;
    // Settings equal to the image's change nothing and raise no event.
    ImageChromaKey GetImageChromaKey(const CObjectID& image) override;
    void SetImageChromaKey(const CObjectID& image, const ImageChromaKey& key) override;
    void SetImagesChromaKey(const ImageIdList& images, const ImageChromaKey& key);
    // Each image in turn; an unknown one stops the walk, those before it keep their change.
    // Steps that would leave their range leave the image as it was, still announced.
    void AdjustImagesCropScale(const ImageIdList& images, double dx, double dy, double factor);
    // The images' own crops move, not their entries for the view.
    void AdjustImagesViewCropScale(const ImageIdList& images, const CObjectID& view, double dx, double dy,
                                   double factor);
    void AdjustImagesColorCorrection(const ImageIdList& images, const CColorCorrection& offsets);
    void AdjustImagesRotation(const ImageIdList& images, std::int32_t step);
    // The record to change, its list and the job marked modified.
    ImageRecord& ChangeImageRecord(const CObjectID& image);
    // The job's own presets, whose trim GetImageView applies.
    AspectRatioSet& JobAspectRatios() { return m_attributes.AspectRatios; }

    // --- Image status, links, poses, faces and details (jobfileimagestatus.cpp,
    // jobfileimagelinks.cpp, jobfileimageposes.cpp, jobfileimagedetails.cpp) ------------
    // An unknown image raises CMyException E_INVALIDARG before anything changes, except that
    // GetImageMask and GetImageBackground answer it with the empty id and the pose operations
    // do nothing for an image without a match entry. A setter that leaves the status word as
    // it was raises nothing and marks nothing.
    bool IsImageOff(const CObjectID& image) override;
    void SetImageOff(const CObjectID& image, bool off) override;
    bool IsImageTagged(const CObjectID& image) override;
    void SetImageTagged(const CObjectID& image, bool tagged) override;
    bool IsImageInLab(const CObjectID& image) override;
    void SetImageInLab(const CObjectID& image, bool inLab) override;
    std::int32_t GetImagePreference(const CObjectID& image) override;
    void SetImagePreference(const CObjectID& image, std::int32_t preference) override;
    bool IsImageMaskOn(const CObjectID& image) override;
    void SetImageMaskOn(const CObjectID& image, bool on) override;
    bool IsImageBackgroundOn(const CObjectID& image) override;
    void SetImageBackgroundOn(const CObjectID& image, bool on) override;
    // The links live in the mask and background tables, which go to the file with those.
    CObjectID GetImageMask(const CObjectID& image) override;
    void SetImageMask(const CObjectID& image, const CObjectID& mask) override;
    void RemoveImageMask(const CObjectID& image) override;
    CObjectID GetImageBackground(const CObjectID& image) override;
    void SetImageBackground(const CObjectID& image, const CObjectID& background) override;
    void RemoveImageBackground(const CObjectID& image) override;
    // The poses are the texts of the image's match entry, each followed by a tab; a pose is
    // held by one image of a folder, subject or family at most, so setting it on one image
    // takes it from the others.
    QStringList GetImagePose(const CObjectID& image) override;
    void SetImagePose(const CObjectID& image, const QString& pose) override;
    void RemoveImagePose(const CObjectID& image) override;
    // Every pose of the matches of the kind, with or without image.
    QStringList CollectPoses(std::int32_t kind);
    QStringList GetSubjectPoses() override;
    QStringList GetFamilyPoses() override;
    QStringList GetFolderPoses() override;
    // An entry that came with poses marks the shot to show for its subject, family or
    // folder, so it becomes that target's only primary; an entry without poses changes nothing.
    void UpdateImageMatchFromTable(const CObjectID& image) override;
    StoredImageFaces GetImageFaces(const CObjectID& image) override;
    void SetImageFaces(const CObjectID& image, const ImageFaceList& faces) override;
    DetailValues GetImageDetails(const CObjectID& image) override;
    oleauto::Variant GetImageDetailValue(const CObjectID& image, const CObjectID& field) override;
    // Announced even when the values are those the image has.
    void SetImageDetails(const CObjectID& image, const DetailValues& values) override;
    void SetImageDetailValue(const CObjectID& image, const CObjectID& field, const oleauto::Variant& value) override;
    DetailValues GetImageExtras(const CObjectID& image) override;
    DetailFields GetImageExtraFields(const CObjectID& image) override;
    void SetImageExtras(const CObjectID& image, const DetailFields& fields, const DetailValues& values) override;
    // The record as stored, for reading.
    const ImageRecord& StoredImageRecord(const CObjectID& image);

    // --- Aspect ratios (jobfileaspectratios.cpp) ------------------------------------------
    // The job keeps one set, which answers for every image type; only the group images' type
    // (-1) replaces it, the others are ignored. A change marks the job modified and reaches
    // the file with the next save.
    const AspectRatioSet& GetAspectRatios(std::int32_t imageType) override;
    void SetAspectRatios(std::int32_t imageType, const AspectRatioSet& set) override;
    bool EditAspectRatios(QWidget* parent, bool& solidLines) override;

    // Folder links: each image in at most one folder, each folder with at most one own image.
    CObjectID GetImageFolder(const CObjectID& image) override;
    bool HasImageFolderLink(const CObjectID& image) override;
    void SetImageFolder(const CObjectID& image, const CObjectID& folder) override;
    bool HasImageFolder(const CObjectID& image);
    // The folder's members, then its own image.
    ImageIdList GetFolderImages(const CObjectID& folder);
    void SetFolderImage(const CObjectID& folder, const CObjectID& image) override;
    CObjectID GetFolderImage(const CObjectID& folder);
    bool HasFolderImage(const CObjectID& folder);
    CObjectID GetImageFolderLink(const CObjectID& image) override;
    // The two link tables, which the details streams read and write.
    CObjectLinksOneMany& GetImageFolderLinks() { return m_imageFolders; }
    CObjectLinksOneOne& GetFolderImageLinks() { return m_folderImages; }
    // Takes out of the links every member that is no image of the job; true when one went.
    bool DropLinksOfMissingImages(CObjectLinksOneMany& links);

    // Storage of the images.
    static QString ImageSetStorageName(std::int32_t imageSet);
    // The first set, individual first, that holds the id; 0 for none.
    std::int32_t FindImageSet(const CObjectID& image);
    // That set with the record it stores; 0 and null for none.
    std::pair<std::int32_t, const ImageRecord*> LocateImage(const CObjectID& image);
    CImagesList& GetImageList(std::int32_t imageSet);
    DocumentImageCache& GetImageCache() { return m_imageCache; }
    // The draft read back from the new sub-storage; none for no bitmap. A reduced draft the
    // caller made beforehand (madeDraft) is stored as it is.
    ImageBitmap WriteImageBitmaps(const CObjectID& image, bool skipFinal, const ImageColorSettings& settings,
                                  const ImageBitmap& bitmap, std::int32_t imageSet, bool reduceDraft,
                                  const ImageBitmap& madeDraft = nullptr);
    struct StoredBitmaps {
        CObjectID image;
        QString key;
        ImageBitmap draft;
    };
    // An empty id or key is made new; the bitmaps are written only when there is one.
    StoredBitmaps StoreNewImageBitmaps(std::int32_t imageSet, const NewImageData& data, bool skipFinal,
                                       const ImageColorSettings& settings, bool reduceDraft);
    ImageBitmap RewriteImageBitmaps(const CObjectID& image, bool hasImageFile, const ImageColorSettings& settings,
                                    const ImageBitmap& bitmap);
    void WriteDraftBitmap(const CObjectID& image, const ImageBitmap& draft, std::int32_t imageSet);
    // None for a bitmap that cannot be read (reported as ReadElementOrReport does).
    ImageBitmap ReadImageBitmap(const CObjectID& image, bool final);
    void CopyImageStorage(const CObjectID& newImage, const CObjectID& oldImage);
    void CopyImageStorageFromJob(CTheDocumentQZH& other, const CObjectID& image, std::int32_t imageSet);
    void DestroyImageStorage(const CObjectID& image);
    void RenameImageStorage(std::int32_t imageSet, const CObjectID& target, const CObjectID& source);
    void LoadImageLists();
    void SaveImageLists();
    void ResetImages();
    // The first place the stored path's file is found: as stored, in the search paths, beside
    // the job, in the job's "#images" folder; FindImageFile also tries the other extensions.
    QString ResolveImagePath(const QString& storedPath);
    QString FindImageFile(const QString& storedPath);
    // Every stored path cut to its file name.
    void ClearImagePaths();
    // The bitmap streams carry one byte more after their header (the job's header says so).
    bool HasBitmapPadByte() const { return m_hasBitmapPadByte; }

    // --- Image bitmaps (jobfileimagebitmaps*.cpp) ----------------------------------------
    // The draft serves the screen: it is stored oriented and within DraftSize, and the image
    // cache keeps its processed kinds. The full bitmap is read again for each use: from the
    // image's file as photographed, else from "@Bitmap-Final". Storage failures pass on.
    bool IsPrimaryImageFirst() override;
    // The draft; without one, the file or the full bitmap read within the draft budget (a
    // smaller picture is enlarged). Oriented false takes the image's turn and flips off.
    QImage LoadImageBitmap(const CObjectID& image, bool oriented) override;
    // The job keeps no other renditions than the full bitmap.
    QImage GetLargestCachedImage(const CObjectID& image, bool oriented) override;
    QImage GetImageQImage(const CObjectID& image, bool oriented) override;
    std::function<QImage()> GetImageQImageMaker(const CObjectID& image, bool oriented) override;
    QImage GetImageQImageScaled(const CObjectID& image, double scale, bool oriented);
    // None for a blank image; a miss reads the draft into the cache.
    ImageBitmap GetImageBitmap(const CObjectID& image, std::int32_t kind) override;
    ImageBitmap GetImageBitmapOfKind(const CObjectID& image, std::int32_t kind) override;
    // The full bitmap with the colour settings, fine turn, key and correction, not kept;
    // none when a processing step fails. A file or mask file that will not load raises.
    ImageRenderSource GetImageRenderSource(const CObjectID& image) override;
    ImageBitmap GetImageRenderedBitmap(const CObjectID& image) override;
    ImageBitmap GetImageFullBitmap(const CObjectID& image) override;
    QSize GetImageBitmapSize(const CObjectID& image, bool processed) override;
    // As CheckImagePixels answers, the stored full bitmap standing for the file.
    HRESULT CheckImageFile(const CObjectID& image);
    // The draft and, without a file, the full bitmap rewritten from the edited bitmap;
    // ImageReplacedEvent.
    void UpdateImageFromFile(const CObjectID& image, const ImageBitmap& bitmap) override;
    // A new draft from the image's file; false, and nothing changed, when the image has no
    // file or it (or its mask file) cannot be found or read. ImageChangedEvent.
    bool RefreshImage(const CObjectID& image) override;
    // Points the image at a newer file of its title with another extension and refreshes it.
    bool RefreshRenamedImage(const CObjectID& image) override;
    // Turns the draft; the new orientation is stored only once the turned draft is written.
    // The faces found go. False, and nothing changed, without a draft.
    bool RotateImage(const CObjectID& image, std::int32_t quarterTurns) override;
    // The found image file and mask file (empty when there is no mask path); both empty for an
    // unknown id.
    std::pair<QString, QString> LocateImageFiles(const CObjectID& image);
    // The image's file with its mask attached and, with applySettings, its colour settings.
    // CMyException E_CANNOT_FIND_IMAGE_FILE, E_CANNOT_OPEN_IMAGE_FILE (the file or the mask
    // file) or E_NOINTERFACE.
    ImageBitmap OpenImageFile(const CObjectID& image, bool applySettings);

    // --- Colour settings (jobfilecolorprofiles.cpp) --------------------------------------
    // Each set's "@ICM" stream (the colour space as a 32-bit number, a profile's bytes after
    // -2) is read when first asked for; an older file's root "@ICM" stands for the individual
    // images. A change lives in memory, its profile in a private temporary file, until a save
    // writes it into the set and drops the root copy.
    std::int32_t GetImageColorSpace(std::int32_t imageSet) override;
    // The space the set has already changes nothing and emits nothing; any other marks the
    // job modified.
    bool SetImageColorSpace(std::int32_t colorSpace, std::int32_t imageSet) override;
    bool ReadImageColorProfile(ColorProfileStreamOut& sink, std::int32_t imageSet) override;
    using CTheDocumentImpl::SetColorProfile;
    // Marks the job modified. A source without a byte raises CMyException 0x800707DB.
    bool SetColorProfile(ColorProfileStreamIn& source, std::int32_t imageSet) override;
    // Gives the set the application's default colour setting; marks the job modified only
    // when asked. A profile file that cannot be had leaves the set as it is; other failures
    // pass on.
    void InitColorProfiles(bool markModified, std::int32_t imageSet);
    // A new job takes the default colour setting in every image set; an opened one, while
    // colour management is on, in each set that has none. Failures are shown, never thrown.
    void CheckColorSpaces(bool newJob);

    // --- Matches (jobfilematch*.cpp) ----------------------------------------------------
    // The match table is the match sequence: its entries are tied to individual images by
    // number, not by id, so an entry may have no image. It lives with the entities and every
    // save writes it into "@Details" / "@Match" / "@Table".
    CMatchTable& GetMatchTable() { return m_entities.MatchTable; }
    // Empties the table, then gives each individual image in list order an unmatched entry
    // of its own with a new id; marks the job modified and raises nothing.
    void RebuildMatchTable();
    // The ids of the entries with the target's kind and object id, in the target index's
    // order; none for a target without object id.
    ObjectIds CollectMatchesOf(const MatchTarget& target);
    // Stores the changed copy of the id's entry (CMyException E_INVALIDARG for an id the
    // table lacks), raises MatchChangedEvent and marks the job modified.
    void UpdateMatchEntry(const CObjectID& matchId, const MatchRecord& entry);
    // Raises a match event on the document; nothing without one.
    void FireMatchEvent(Event& event) { FireOnDocument(event); }
    // Gives the target to the entry of the number, reusing an empty entry just before where
    // the number belongs, or making a new one there (jobfilematchchanges.cpp).
    void MatchByNumber(std::int32_t number, const MatchTarget& target);
    // Gives the target to the entry of the id; the empty id appends a new entry without image.
    void MatchImageWithTarget(const CObjectID& matchId, const MatchTarget& target);

    // An id the table lacks raises CMyException E_INVALIDARG, except that IsMatched answers
    // false and the shifts take it for the end of the sequence. Each change raises its match
    // events and marks the job modified.
    bool HasMatchImage(const CObjectID& match) override;
    bool IsMatched(const CObjectID& match) override;
    bool IsMatchedWithFolder(const CObjectID& match) override;
    bool IsMatchedWithSubject(const CObjectID& match) override;
    bool IsMatchedWithFamily(const CObjectID& match) override;
    bool IsMatchedWithText(const CObjectID& match) override;
    bool IsMatchLocked(const CObjectID& match) override;
    bool IsPrimaryImage(const CObjectID& match) override;
    std::int32_t GetMatchImageNumber(const CObjectID& match) override;
    CObjectID GetMatchImage(const CObjectID& match) override;
    CObjectID GetMatchedFolder(const CObjectID& match) override;
    CObjectID GetMatchedSubject(const CObjectID& match) override;
    CObjectID GetMatchedFamily(const CObjectID& match) override;
    QString GetMatchText(const CObjectID& match) override;
    // Only individual images take part: another image is no individual image and has no
    // entry, whatever its number.
    bool IsIndividualImage(const CObjectID& image) override;
    CObjectID GetImageMatchEntry(const CObjectID& image) override;
    void SetMatchText(const CObjectID& match, const QString& text) override;
    void MatchImageWithFolder(const CObjectID& match, const CObjectID& folder) override;
    void MatchImageWithSubject(const CObjectID& match, const CObjectID& subject) override;
    void MatchImageWithFamily(const CObjectID& match, const CObjectID& family) override;
    void MatchImageWithText(const CObjectID& match, QString text) override;
    void DetachMatchImage(const CObjectID& match) override;
    void UnmatchImage(const CObjectID& match) override;
    void SetMatchLocked(const CObjectID& match, bool locked) override;
    void SetPrimaryImage(const CObjectID& match, bool primary) override;
    void UnmatchNumber(std::int32_t number) override;
    void MatchNumberWithFolder(std::int32_t number, const CObjectID& folder) override;
    void MatchNumberWithSubject(std::int32_t number, const CObjectID& subject) override;
    void MatchNumberWithFamily(std::int32_t number, const CObjectID& family) override;
    void MatchNumberWithText(std::int32_t number, QString text) override;
    // Kept in the job's attributes; setting it announces itself every time and marks nothing.
    bool GetMonitorMismatched() override;
    void SetMonitorMismatched(bool monitor) override;
    bool IsMatchTableLocked() override;
    // Only a different value is stored, announced and marks the job modified.
    void SetMatchTableLocked(bool locked) override;
    ObjectIds GetMatchIds() override;
    void UnmatchAll() override;
    bool RemoveEmptyMatches() override;
    bool RemoveEmptyMatch(const CObjectID& match) override;
    bool HasImagesMatchedWithSubject(const CObjectID& subject) override;
    ObjectIds GetImagesMatchedWithSubject(const CObjectID& subject) override;
    bool HasImagesMatchedWithFamily(const CObjectID& family) override;
    ObjectIds GetImagesMatchedWithFamily(const CObjectID& family) override;
    bool HasImagesMatchedWithFolder(const CObjectID& folder) override;
    ObjectIds GetImagesMatchedWithFolder(const CObjectID& folder) override;
    // Over the table's list (jobfilematchshift.cpp): each stored target raises
    // MatchChangedEvent at once, each new entry MatchAddedEvent, and the job is marked
    // modified when the shift ends.
    bool CanShiftMatchesUp(const CObjectID& match) override;
    bool CanShiftMatchRunUp(const CObjectID& match) override;
    bool CanShiftMatchesDown(const CObjectID& match) override;
    bool CanShiftMatchRunDown(const CObjectID& match) override;
    bool ShiftMatchesUp(const CObjectID& match) override;
    bool ShiftMatchRunUp(const CObjectID& match) override;
    bool ShiftMatchesDown(const CObjectID& match) override;
    bool ShiftMatchRunDown(const CObjectID& match) override;

    // --- Orders and offer (orders/) ------------------------------------------------------
    // Kept in memory while the job is open; the products and the offer are written by every
    // save, the order storages only when their data changed (jobfileorderstorage.cpp).
    // Every change marks the job modified.
    ProductRecord GetProduct(const QString& productKey) override;
    ProductList GetOrderedProducts() override;
    void SaveProduct(const ProductList& products) override;
    OfferRecord GetOffer() override;
    // The keys are not kept: a job file has one offer.
    bool SaveOffer(const OfferRecord& offer, const OfferScopeKeys& keys) override;
    // The offer's description, whatever the key.
    QString GetOfferDescription(const QString& offerKey) override;
    // From the offer as it was when the texts were first asked for after the open or the
    // last offer stored: a package's position is its sequence, "code: name" its label; a
    // key the offer does not hold has the label "Package #" and the key.
    PackageTexts GetPackageTexts(const QString& packageKey) override;

    QStringList GetOrderIds() override;
    // Without a way back from an item to its pre-order here, "made from pre-orders" can only
    // mean source group 0; the set filter then narrows those to the chosen set.
    QStringList GetFilteredOrderIds() override;
    OrderRecord GetOrder(const QString& orderKey) override;
    OrderItem GetOrderItem(const QString& orderItemKey) override;
    // A record whose key is in the list already is added all the same.
    void InsertOrder(const OrderRecord& order) override;
    void DeleteOrder(const QString& orderKey) override;
    // Items of subjects (target type 0), folders (1) and families (4) only; an item whose key
    // names no such object is found under the kind with the empty id.
    OrderItemsWithOrders GetObjectOrderItems(const CObjectRef& object, const QList<std::int32_t>& sourceGroups,
                                             const QList<std::int32_t>& sourceVariants) override;
    // Of orders with the sources 0, 1 and 2 only.
    QString GetOrdersText(const CObjectRef& object, const QString& orderSetFilter) override;
    QString GetOrderText(const QString& orderKey) override;

    void AddIdentifiedLookup(const QString& key, const CObjectRef& object) override;
    IdentifiedLookupMap GetIdentifiedLookups() override;
    class CMyOrderItemIdentifyIterator;
    // A subject identification gets the job's subjects whose names, unique value and home
    // folder's name begin with its texts (none when it is not valid), a folder or family
    // identification none, any other an iterator with nothing to offer.
    std::unique_ptr<COrderItemIdentifyIterator> GetIdentifyCandidates(
        const COrderItemIdentifiyObject& identification) override;
    void IdentifyOrderItem(const QString& orderItemKey, std::int32_t identificationStatus,
                           const CObjectRef& object) override;

    // --- Retouch queue (orders/jobfileretouches.cpp) ------------------------------------
    // A job file keeps no queue, only the pending mark of each subject: the flagged
    // subjects are listed whatever the filter, and nothing can be locked or finished.
    RetouchList GetRetouches(std::int32_t flags) override;
    QString LockRetouch(const QString& retouchId, const QString& user, bool force) override;
    bool FinishRetouch(const QString& retouchId, const QString& lockCode, bool complete) override;
    // Subjects only: a family or folder is never pending, and marking one fails with
    // CMyException E_INVALIDARG, as does marking an id no subject has.
    void SetRetouchPending(const CObjectRef& object, bool pending, bool completed) override;
    bool GetRetouchPending(const CObjectRef& object) override;

    // --- Order sets and pre-orders (orders/jobfilepreorders.cpp) -------------------------
    // On the pre-order and order-set tables in memory; every change marks the job modified
    // and the pre-orders changed, so that the next save writes them. New ids are decimal
    // numbers going on after the highest the job held when it was opened. A set, customer or
    // object the tables lack gives an empty answer; what fails inside a change passes on,
    // and no event follows it.
    OrderSetIds GetOrderSetIds() override;
    CObjectID AddOrderSet(const QString& name) override;
    // The source set's pre-orders join the target's under the same customers (a pre-order
    // of both takes the source's items) and the source set goes.
    void MoveOrderSet(const CObjectID& target, const CObjectID& source) override;
    // The set's pre-orders stay under its id and no order goes.
    void RemoveOrderSet(const CObjectID& orderSet) override;
    // A set the table lacks is entered.
    void RenameOrderSet(const CObjectID& orderSet, const QString& name) override;
    QString GetOrderSetName(const CObjectID& orderSet) override;
    // The object's pre-orders of the set and that customer alone give way.
    CObjectID ReplacePreOrders(const CObjectRef& object, const PreOrderItemList& items, const CObjectID& customer,
                               const CObjectID& orderSet) override;
    // The items and the customer id are stored as given.
    CObjectID AddPreOrder(const CObjectRef& object, const PreOrderItemList& items, const CObjectID& customer,
                          const CObjectID& orderSet) override;
    // The index is keyed by bare ids, so a folder, family or subject sharing this id brings
    // its (set, customer) pairs along, each with nothing in it.
    PreOrderGroupMap GetObjectPreOrders(const CObjectRef& object) override;
    PreOrderMap GetPreOrders(const CObjectRef& object, const CObjectID& customer, const CObjectID& orderSet) override;
    // Per customer of the set in id order, its objects; an object of several customers
    // comes once for each.
    ObjectRefs GetPreOrderedObjects(const CObjectID& orderSet) override;
    // With the orders of the set whose owner is the object; ProcessOrdersBeginEvent and
    // ProcessOrdersEndEvent around their removal.
    void DeletePreOrders(const CObjectRef& object, const CObjectID& orderSet) override;
    // "*" is an ordinary set id here.
    bool HasPreOrders(const CObjectRef& object, const CObjectID& orderSet) override;
    // Found by its id under every order set and customer; nothing for an id no pre-order has.
    void UpdatePreOrder(const CObjectID& preOrder, const PreOrderItemList& items) override;
    // Where the id has pre-orders, as (set, customer) pairs; a stale index is rebuilt first.
    std::set<PreOrderGroupKey> LookupPreOrderIndex(const CObjectID& object);

    // --- Products of an object's orders (orders/jobfileorderedproducts.cpp) --------------
    // From the components of the object's pre-orders; a group's or composite's whole text is
    // its sub-type, with the empty version. Empty maps on any failure.
    TemplateCopies GetOrderedTemplates(const CObjectRef& object, std::int32_t productType) override;
    OptionCopies GetOrderedProductOptions(const CObjectRef& object, std::int32_t productType) override;

    // The job has changes that are not saved.
    void SetModified(bool modified = true) { m_modified = modified; }

    // --- Storage helpers of the job's families -------------------------------------------
    // The open file's root storage; none while no job is open.
    IStorage* GetRootStorage() const { return m_root.Get(); }
    // The named sub-storage or stream of the parent, opened for the job's access (reading
    // only for a read-only job). A missing element is created when create is true and the
    // job is not read-only. Raises CMyException E_POINTER without a parent and with the
    // storage's code for any other failure.
    ComPtr<IStorage> OpenStorage(IStorage* parent, const QString& name, bool create);
    ComPtr<IStream> OpenStream(IStorage* parent, const QString& name, bool create);
    // Removes the named element; S_FALSE without a storage.
    static HRESULT DestroyElement(IStorage* storage, const QString& name);

protected:
    // The job's orders, identifications and pre-orders. A lookup whose stale flag is set is
    // rebuilt from them before its next use.
    OrderList m_orders;
    OrderItemIndex m_orderItemIndex;
    bool m_orderItemIndexStale = true;
    IdentifiedLookupMap m_identifiedLookups;
    PreOrderIndex m_preOrderIndex;
    bool m_preOrderIndexStale = true;
    PreOrderTable m_preOrders;
    OrderSetTable m_preOrderSets;
    PackageTextsMap m_packageIndex;
    bool m_packageIndexStale = true;
    // Changes the next save is to write: the orders and identifications ("@Orders2"), the
    // order sets and pre-orders ("@Orders"). Cleared once a save has committed them.
    bool m_ordersChanged = false;
    bool m_preOrdersChanged = false;

private:
    // Reads the open file into the members; raises CMyException E_FILE_INVALID with the
    // invalid-file or the too-new text for a file that cannot be read as a job file.
    void ReadQzhHeader();
    void ReadJobStreams();
    // Writes every stream of the job from its start, cuts it there, and commits.
    void WriteQzhHeader();
    void CommitRoot();
    // Raises CMyException E_ABORT when the user has cancelled the save under way.
    void CheckCancel();
    // Empties the job and lets the file go; what is kept across jobs is kept.
    void ReleaseJob();
    // The folder records, then, when there is one, the folder links; folders without a parent
    // link become roots and home links of folders the job does not hold are dropped.
    void ReadFolders(IStorage* folders);
    // The sets, the records and, when there is one, the set and member links and the member
    // records; a family without a set link gets the empty set, and members the job does not
    // hold lose their family links.
    void ReadFamilies(IStorage* families);
    // Marks the job modified and fires the folder's event, then FolderEvent.
    template <class ChangeEvent>
    void AnnounceFolderChange(const CObjectID& folder);
    // Marks the job modified and fires FolderChangedEvent alone.
    void AnnounceFolderChanged(const CObjectID& folder);
    // "#Group" / "@List": u16 0x0110, then the groups list. Read at the open after the orders
    // (a file without it, or with another version, has no pages), written by every save but
    // when it is of another version, emptied with the job.
    void LoadGroups();
    void SaveGroups();
    void ResetGroups();
    // Lists written before 0x0110 kept several pages per folder and named them by their
    // description: each such page now gets a sibling folder of its own, named after it.
    void ConvertOldGroups();
    // Marks the job modified and fires the family's event, then FamilyEvent.
    template <class ChangeEvent>
    void AnnounceFamilyChange(const CObjectID& family);
    // Marks the job modified and fires ChangeFamilyEvent alone.
    void AnnounceFamilyDetails(const CObjectID& family);
    // Marks the job modified and fires the folder change, FamilyFolderEvent, FamilyEvent and
    // FolderEvent.
    template <class FolderChangeEvent>
    void AnnounceFamilyFolder(const CObjectID& family, const CObjectID& folder);
    // Marks the job modified and fires GroupChangedEvent.
    void AnnounceGroupChange(const CObjectID& group);

    // Empties the orders, the pre-orders and their lookups and restarts the pre-order numbers.
    void ResetOrders();
    // The pre-orders or order sets changed: the job is modified and the save rewrites them.
    void MarkPreOrdersChanged();
    // The same, and ObjectOrderChangeEvent of the object and set.
    void AnnouncePreOrderChange(const CObjectRef& object, const CObjectID& orderSet);
    // Takes out the orders of the set whose owner is the object, between the two order
    // events, when the order list has any.
    void RemoveOrdersOfPreOrders(const CObjectRef& object, const CObjectID& orderSet);
    // "@Orders2" and "@Orders": read at the open after the backgrounds, the entities already
    // in memory; each rewritten whole by a save when its data changed, else left as it is.
    void LoadOrderTables();
    void SaveOrderTables();
    // The steps of the two: an order's missing owner taken from its items' keys; one kind's
    // pre-orders read and written; the pre-orders of objects the job lacks dropped, with
    // the pre-order and order-set numbers set after the highest ids left; a root storage
    // emptied for writing.
    void CompleteOrderOwner(OrderRecord& record);
    void LoadPreOrdersOfKind(IStorage* storage, std::int32_t kind, const QString& baseStream,
                             const QString& flatStream, const QString& keyedStream);
    void SavePreOrdersOfKind(IStorage* storage, std::int32_t kind, const QString& baseStream,
                             const QString& keyedStream);
    void DropPreOrdersOfMissingObjects();
    ComPtr<IStorage> RecreateStorage(const QString& name);
    // The order and its items' place in the order-item index, when that is current.
    void IndexOrderItems(const QString& orderKey);
    void UnindexOrderItems(const QString& orderKey);
    OrderItemsWithOrders ListOrderItems(const QString& orderKey);
    QString FormatOrderItems(const OrderItemsWithOrders& items);
    std::unique_ptr<COrderItemIdentifyIterator> GetSubjectCandidates(const COrderItemIdentifiySubject& identification);
    // "@Notes": read at the open (a file without it has no notes), written by a save only
    // when the notes changed, emptied at the close.
    void LoadNotes();
    void SaveNotes();
    void ResetNotes();
    // "@Backgrounds": the table ("@List") and the links ("@Links") read at the open (a file
    // without them has none) and written by every save; the bitmaps in one element per key.
    void LoadBackgrounds();
    void SaveBackgrounds();
    void ResetBackgrounds();
    // The root has dropped what it took since the last commit: the background and graphic
    // elements written or destroyed since then are written or destroyed again, so that the
    // elements keep agreeing with the tables in memory. A cancel does not stop it.
    void RestoreUnsavedElements();
    void RestoreUnsavedBackgrounds();
    // The graphics (jobfilegraphicsqzh.cpp): the list and links read at the open (a file
    // without them has none) and written by every save.
    void LoadGraphics();
    void SaveGraphics();
    void ResetGraphics();
    // The keys the image graphic fields name now.
    std::set<QString> CollectReferencedGraphics();
    // Run at the open and for a new job: the keys the image fields name are remembered.
    void RememberReferencedGraphics();
    // Run by the save before the lists are written: a remembered key that no graphic field
    // of any level names any more is removed; then the keys are remembered anew.
    void DropUnreferencedGraphics();
    // As RestoreUnsavedBackgrounds, for the graphic streams.
    void RestoreUnsavedGraphics();
    QString ResolveGraphicSource(const QString& source);
    // The key's stream for reading; none when the job has none. A stream is opened by one
    // reader at a time: each reader lets it go before the next opens it.
    ComPtr<IStream> OpenGraphicStream(const QString& key);
    // An empty graphic (kind) for one that cannot be read, reported as ReadElementOrReport does.
    CGraphic ReadGraphic(const QString& key, bool withBitmaps);
    std::uint32_t ReadGraphicKind(const QString& key);
    // Runs read, which reads the element (its path in the file) when a view first asks for
    // it. A failure other than the user's cancel or a lack of memory is logged and shown once
    // per element and open job, as the standard error naming the job file and the element;
    // false then, and the caller goes on without the element.
    bool ReadElementOrReport(const QString& element, const std::function<void()>& read);
    // The source file's picture with the mask the key's stream records.
    CGraphic ReadGraphicSourceFile(const QString& key, const QString& path);
    void StoreGraphicStream(const QString& key, const QByteArray& bytes);
    void DestroyGraphicStream(const QString& key);
    // The bitmap block of the key as its element of the named storage of the root (made
    // when missing), and its removal (nothing without the storage or the element).
    void StoreBitmapElement(const QString& storage, const QString& key, qyvImage::IImage* bitmap);
    void DestroyBitmapElement(const QString& storage, const QString& key);
    // Writes or destroys again each element of the named storage that the root dropped.
    void RestoreBitmapElements(const QString& storage, const std::map<QString, ImageBitmap>& unsaved);
    ImageBitmap LoadBackgroundBitmapStream(const QString& key, bool full);
    // "@Masks": the table and the links read at the open (a file without them has none),
    // written by every save after the unused masks are dropped; the bitmaps in one element
    // per mask.
    void LoadMasks();
    void SaveMasks();
    void ResetMasks();
    // Drops the links of images the job lacks, and the masks no image uses, from the
    // "@Masks" storage the caller holds open.
    void CollectMaskGarbage(IStorage* storage);
    // As RestoreUnsavedBackgrounds, for the mask elements.
    void RestoreUnsavedMasks();
    // The element's draft or full bitmap; none without an element or for an element of
    // another schema.
    ImageBitmap LoadMaskBitmap(const QString& mask, bool full);
    // Opens the file at the path as the root storage: for writing, or for reading when asked
    // or when writing is refused.
    void OpenRootStorage(const QString& path, bool readOnly);
    void FireOpenedEvents(const QString& packSetBefore, const QString& templateFolderBefore);
    QString MakeUntitledFile() const;
    // The workspace the opened job names; none when it names none or one the list does not
    // hold, which the user is told.
    const Workspace* OpenedWorkspace() const;
    // The owner of the back end's dialogs and boxes; may be none.
    QWidget* DialogOwner() const;

    // The job file.
    ComPtr<IStorage> m_root;
    QString m_path;
    QString m_tempPath;
    QzhHeader m_header;
    JobFileEntities m_entities;
    CJobVersionInfo m_creator;
    CJobVersionInfo m_saver;
    bool m_open = false;
    bool m_readOnly = false;
    bool m_modified = false;
    // The busy indicator of a save that may still be cancelled: the storage helpers ask it
    // before each piece they open.
    jobfile::BusyIndicator* m_busy = nullptr;

    // The job's own settings, kept in the file.
    JobAttributes m_attributes;
    ImageViewMap m_imageViews;
    HeightSettings m_heightSettings;
    ProductList m_products;
    OfferRecord m_offer;
    QString m_notes;
    // Until a save has committed them: a save that fails is rolled back, and the next one
    // must write the notes again.
    bool m_notesChanged = false;

    // The colour settings of the sets (jobfilecolorprofiles.cpp).
    struct ColorProfileEntry {
        enum State { kNotLoaded, kAsStored, kChanged };
        State state = kNotLoaded;
        std::int32_t colorSpace = 0;
        // The changed profile, or the one taken over from an older file's root.
        std::unique_ptr<jobfile::ProfileTempFile> profile;
    };
    ColorProfileEntry& GetColorProfileEntry(std::int32_t imageSet);
    // Fills the entry from the root's "@ICM" when the file has one.
    bool ImportRootColorProfile(ColorProfileEntry& entry);
    bool ApplyColorSpace(std::int32_t colorSpace, bool markModified, std::int32_t imageSet);
    bool ApplyColorProfile(ColorProfileStreamIn& source, bool markModified, std::int32_t imageSet);
    // The entry holds the changed setting (its former temporary file goes); the job is
    // marked modified when asked, and icmChanged emitted.
    void ChangeColorProfileEntry(ColorProfileEntry& entry, std::int32_t colorSpace,
        std::unique_ptr<jobfile::ProfileTempFile> profile, bool markModified);
    // Writes a changed entry into its set's "@ICM"; a failure destroys the half-written
    // stream and passes on.
    void SaveColorProfile(std::int32_t imageSet);
    void SaveColorProfiles();
    // The changes a save wrote count as stored once the save has committed them; until then
    // a failed save leaves them for the next one.
    void ColorProfilesCommitted();
    // Forgets the settings read and the changes not saved; their temporary files go.
    void ResetColorProfiles();
    std::map<std::int32_t, ColorProfileEntry> m_colorProfiles;

    // The images (jobfileimages*.cpp).
    void LoadImageList(std::int32_t imageSet);
    void SaveImageList(std::int32_t imageSet);
    ComPtr<IStorage> OpenImageSetStorage(std::int32_t imageSet, bool create);
    CObjectID AddImageRecordAt(std::int32_t imageSet, std::int32_t position, const CObjectID& image,
                               const QString& key, const NewImageData& data, bool refersToFile,
                               const ImageColorSettings& settings, bool blank);
    CObjectID StoreImageRecordAtNumber(std::int32_t imageSet, std::int32_t number, const CObjectID& image,
                                       const QString& key, const NewImageData& data, bool refersToFile,
                                       const ImageColorSettings& settings, bool blank);
    // Gives the record at the number the new bitmaps' sub-storage and file; its id.
    CObjectID RenewImageRecord(std::int32_t imageSet, ImageRecord record, const CObjectID& newImage,
                               const NewImageData& data, bool refersToFile, const ImageColorSettings& settings);
    // Numbers from the position on move up one to make room; the position, -1 read as the end.
    std::int32_t MakeRoomAt(std::int32_t imageSet, std::int32_t position);
    void RemoveImageRecord(const CObjectID& image);
    // Removes the images (every id checked first) and closes up their sets; the count of
    // images renumbered before the import position.
    std::int32_t RemoveImageIds(const ImageIdList& images);
    std::map<std::int32_t, CImagesList> m_imageLists;
    DocumentImageCache m_imageCache{32};
    // Replaces the cached draft of an image the cache holds (jobfileimagebitmaps_refresh.cpp).
    void RefreshCachedDraft(const CObjectID& image, const ImageBitmap& draft);
    // Held around every use of a set storage; nothing else is locked while it is held.
    std::mutex m_imageDataLock;
    bool m_hasBitmapPadByte = false;
    CObjectLinksOneMany m_imageFolders;
    CObjectLinksOneOne m_folderImages;

    // Selections announced to the views.
    QString m_selectedQueue;
    QString m_selectedPackSet;

    // The job's group pages.
    CGroupsList m_groups;
    // The file's list of pages is of a version this program does not read: the job shows
    // none of them, and saves leave the stored list as it is.
    bool m_groupsOfOtherVersion = false;

    // The job's backgrounds by key and the images' links to them.
    BackgroundTable m_backgrounds;
    CObjectLinksOneMany m_backgroundLinks;
    BackgroundBitmaps m_backgroundBitmaps;
    // The graphics' links; the keys the image fields named at the last open, new job or save;
    // the graphic streams changed since the last commit, by key (the bytes written, or none
    // for a stream destroyed), emptied once a save has committed them.
    CObjectLinksOneMany m_graphicLinks;
    std::set<QString> m_referencedGraphics;
    std::map<QString, std::optional<QByteArray>> m_unsavedGraphics;
    // The elements found damaged since the open, each reported once.
    std::set<QString> m_reportedDamage;

    // The background elements changed since the last commit, by key: the bitmap written, or
    // none for an element destroyed. Emptied once a save has committed them.
    std::map<QString, ImageBitmap> m_unsavedBackgrounds;

    // The job's masks by id, the images' links to them, their turned bitmaps, and the mask
    // elements changed since the last commit (as m_unsavedBackgrounds).
    CMasks m_masks;
    CObjectLinksOneMany m_maskLinks;
    MaskBitmaps m_maskBitmaps;
    std::map<QString, ImageBitmap> m_unsavedMasks;

    // Made on first use.
    std::unique_ptr<CDesigns> m_designs;

    // What the subject operations keep beside the list (jobfilesubjects.cpp): the name keys
    // by subject, and the subjects by unique value, rebuilt on first use once stale.
    template <class SubjectEvent>
    void AnnounceSubjectChange(const CObjectID& subject);
    template <class SpecificEvent, class GeneralEvent>
    void AnnounceSubjectFolder(const CObjectID& subject, const CObjectID& folder);
    std::map<CObjectID, QString> m_subjectNameKeys;
    std::multimap<QString, CObjectID, NoCaseTextLess> m_subjectUniqueValues;
    bool m_subjectUniqueValuesStale = true;
};
