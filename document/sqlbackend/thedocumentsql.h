#pragma once

#include "document/images/aspectratios.h"
#include "document/images/maskbitmaps.h"
#include "document/jobversioninfo.h"
#include "document/sql/auxiliarystore.h"
#include "document/sqlbackend/detailvaluesbystorage.h"
#include "document/sqlbackend/sqlconnection.h"
#include "document/sqlbackend/sqlentitycache.h"
#include "document/sqlbackend/sqlfolderlists.h"
#include "document/sqlbackend/sqlgroupcache.h"
#include "document/sqlbackend/sqlidindexes.h"
#include "document/sqlbackend/sqlimagecache.h"
#include "document/sqlbackend/sqlimagelinkcache.h"
#include "document/sqlbackend/sqlmatchcache.h"
#include "document/subjects/backgroundbitmaps.h"
#include "document/thedocumentimpl.h"
#include "foundation/events/eventbus.h"
#include "foundation/archive/objectid.h"
#include "document/orders/offerrecord.h"
#include "document/orders/orderitemindex.h"
#include "document/sqlbackend/orders/sqlordercache.h"
#include "document/sqlbackend/orders/sqlpreordercache.h"
#include "document/orders/packagetexts.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

class CDesigns;
class MatchSequence;
struct MatchTarget;
class QWidget;
struct SqlJobProperties;
struct SqlNewJobValues;

// The thumbnail budget of an image set in bytes of pixels (width x height x 3): 512 KiB for
// the group images (-1), 64 KiB for every other set.
std::uint32_t ImageSetStatusFlag(std::int32_t imageSet);

// The job held in the MySQL job database, with its bitmaps kept apart in an auxiliary store
// (Auxiliary) so that the shared database does not carry them. Statements go through the
// connection's cache, as the same few texts run over and over. While the deferral flag is
// set, image edits are not written at once but one image per idle-timer tick, which keeps a
// batch of edits from stalling the user; anything that needs the database current (close,
// freeze, the back end going away) writes the backlog first.
class CTheDocumentSQL : public CTheDocumentImpl {
public:
    using Auxiliary = AuxiliaryStore;

    // The aspects of an image whose writes are deferred, in the order they are written.
    enum ImageAspect : std::uint32_t {
        kImageCropScale = 0x01,
        kImageViews = 0x02,
        kImageColorCorrection = 0x04,
        kImageChromaKey = 0x08,
        kImageRotation = 0x10,
        kImageMarks = 0x20,
    };

    // The sizes an image set is stored in, ascending: (Size, Quality) pairs.
    using ImageSizeList = std::vector<std::pair<std::int32_t, std::int32_t>>;

    // No job is open afterwards. Without a tick source the statement cache ages its
    // statements by the system's clock.
    CTheDocumentSQL(std::shared_ptr<sql::Server> server, CTheDocument* document, SqlConnection::TickSource ticks = {});
    ~CTheDocumentSQL() override;

    SqlConnection& Connection() { return m_connection; }

    // --- File and job -------------------------------------------------------------------
    // Makes a Jobs row named after the path's name part (SQL path or plain name), with the
    // most specific defaults of its scope copied, and opens it. The row, its defaults, its
    // auxiliary store and its fields' default values (with the graphics they name) are made
    // in one transaction: a failure leaves none of them and no job open, and passes on. An empty path does nothing and answers true; a busy back end false.
    // An auxiliary file that another job names is never replaced.
    bool NewJob(const QString& path, std::int32_t flags, const NewJobParameters& parameters, bool copyDesigns) override;
    // Opens the job of the path's key (OpenSqlJob); false for a path without a known key.
    bool OpenJob(const QString& path, std::int32_t flags) override;
    // Closes the open job and opens it again; false when none is open.
    bool ReopenJob(std::int32_t flags) override;
    // Opens the job of the Jobs row with the id; false when there is none or the user gave up
    // on its missing auxiliary file. An open job is closed first.
    bool OpenSqlJob(std::int32_t jobId, std::int32_t flags);
    // Deletes the open job, which is closed first: its orders, the pre-orders of its subjects,
    // families and folders, and its Jobs row, in one transaction; once that is committed, its
    // auxiliary file, unless another job names the same file. A failing statement rolls all
    // of it back and passes on.
    bool DeleteJob() override;
    // Sets IsActive of the open job's Jobs row; a failure passes on.
    void SetJobActive(bool active) override;
    // Writes the deferred image changes, then forgets the job's cached data unless a sink
    // refuses (FileOkToRefreshEvent); the job stays open as it is.
    void RefreshJob() override;
    // Nothing to write: the job database holds every change already.
    bool Save() override;
    bool SaveJobAs() override;
    bool Compact() override;
    // Under a freeze: writes the deferred image changes, announces the close (FileClosingEvent
    // and fileClosing), forgets the job's cached state, its folder lists (and the application's
    // design folders of the job) and the catalogue's source, then FileCloseEvent and
    // fileClosed. True, also when no job was open.
    bool CloseJob() override;
    bool SaveModified() override;
    bool IsOpen() override;
    bool IsUntitled() override;
    bool IsReadOnly() override;
    bool NeedsNewerSource() override;
    bool IsBusy() override;
    bool IsModified() override;
    // The key of the job's Jobs row; the job database always gives a job one.
    QString EnsureJobKey() override;
    // Gives the job a new key from the database's RandomUserKey() and returns it.
    QString NewJobKey() override;
    QString GetJobKey() override;
    // The job's JobGID when it has 22 characters, otherwise the content id of its text.
    std::string GetJobGlobalId() override;

    // --- Naming and kind ----------------------------------------------------------------
    // "SQL:" + the job's name + ":" + its key while a job is open.
    QString GetPathName() override;
    // The job's name while a job is open.
    QString GetJobTitle() override;
    QString GetJobFileName() override;
    bool IsDatabaseJob() override;

    // --- Info-source fields -------------------------------------------------------------
    // In mode 0 also "seasoncode", "workspacecode", "accountcode", "offercode" (the code)
    // and "season", "workspace", "account", "offer" (the description) of the job, keys in
    // either case.
    bool GetJobFieldValue(const QString& key, oleauto::Variant& result, std::int32_t mode) override;

    // The code or description of the job's account, workspace, season or offer, read once
    // per job; empty when the job has none or its row is missing.
    QString GetAccountText(bool wantDescription);
    QString GetWorkspaceText(bool wantDescription);
    QString GetSeasonText(bool wantDescription);
    QString GetOfferText(bool wantDescription);

    // The job's name as one element of a folder path (MakeSafePathElement).
    QString GetSafeJobName() const;

    // --- Job settings -------------------------------------------------------------------
    // The image services answer this from the job's settings; until then no image set is
    // indexed.
    bool HasIndexedImages(std::int32_t imageSet) override;
    // The four JobSettings rows of the height indicators, read once per job
    // (thedocumentsql_heights.cpp). A member that is not set has no row. The four writes are
    // one transaction, and what was read is read again after any attempt, so that a failure
    // leaves neither half a change in the job nor stale answers.
    HeightSettings GetHeightSettings() override;
    void SetHeightSettings(const HeightSettings& settings) override;

    // --- Selection and properties -------------------------------------------------------
    // A new folder fires TemplateFolderEvent; the same one changes nothing.
    void SetTemplateFolder(const QString& path) override;
    QString GetTemplateFolder() override;
    // The Notes column of the job's row, read and written at once (thedocumentsql_notes.cpp):
    // an empty text is stored as NULL, and NULL or a missing row reads as empty. No event.
    QString GetJobNotes() override;
    void SetJobNotes(const QString& notes) override;
    // Opens the job dialog for editing properties, parented to the given widget, and applies
    // what the user changed to the job's row and auxiliary store (thedocumentsql_properties.cpp),
    // firing PropertiesChangeEvent if anything differs. If the store cannot be created or
    // moved, the error box says so and the job keeps its old store; existing files are not
    // overwritten.
    void EditProperties(QWidget* parent) override;

    // --- Designs ------------------------------------------------------------------------
    CDesigns* GetDesigns() override;

    // --- Entities (thedocumentsql_entities.cpp) -----------------------------------------
    // Each read from the job database on first use and kept for the open job; a failing
    // statement passes on. An id without a row answers empty texts and values.
    const DetailFieldSet& GetDetailFieldSet() override;
    DetailValues GetJobDetails() override;
    QString GetSubjectKey(const CObjectID& subject) override;
    DetailValues GetSubjectDetails(const CObjectID& subject) override;
    // Subjects whose key, unique-key, last-name or first-name column or home folder's name
    // begins with the text, or, for a text of two words, whose last and first names begin
    // with them in either order. A text shorter than 2 characters, or no open job, finds
    // nothing.
    std::shared_ptr<LookupSubjectQuery> FindSubjects(const QString& text) override;
    // A key of the job's Graphics rows gives the reduced picture kept there, with bitmaps
    // the full one of the auxiliary store, else of its source file (none when neither has
    // it); any other key is a file graphic (thedocumentsql_graphics.cpp, like the three
    // below). The graphics are never removed: RemoveGraphic leaves the row.
    CGraphicEntry GetGraphic(const QString& key, bool withBitmaps) override;
    // The Source of the key's row; empty without one.
    QString GetGraphicSource(const QString& key) override;
    // The file of that source, found as a graphic file, else as an image file.
    QString GetGraphicSourcePath(const QString& key) override;
    // The keys of the job's Graphics rows, in key order.
    QList<QString> GetGraphicKeys() override;
    // An absolute path of an existing file, else the name found in the job's graphics
    // folders (its file-name part first, then the whole name).
    QString LocateGraphicFile(const QString& name) override;
    // Stores one job value of a field of the job list (others are ignored), unless it has
    // that value already: a common field in its JobDetails column, any other in a JobExtras
    // row (an empty value deletes the row). Dates are converted to the date form first.
    void SetJobDetailValue(const CObjectID& field, const oleauto::Variant& value) override;
    // Stores all of the job's values: the common fields' columns in one statement, every
    // other field of the job list as SetJobDetailValue does, the latter in a transaction that
    // a failure rolls back. The cache then shares the map; ChangeFileEvent follows.
    void SetJobDetails(const DetailValues& values) override;
    // The job's tags, read once per job.
    std::set<QString> GetJobTags() override;
    // Replaces the job's tags in one transaction; an empty set deletes them all.
    void SetJobTags(const std::set<QString>& tags) override;
    // Each store writes a level's common fields as columns and the rest as extras rows; these
    // sort the values accordingly. A full store (`all`) also visits fields without a value,
    // so that their stored values are cleared.
    DetailValuesByStorage SplitFolderDetails(const DetailValues& values, bool all);
    DetailValuesByStorage SplitItemDetails(const DetailValues& values, bool all);
    DetailValuesByStorage SplitFamilyDetails(const DetailValues& values, bool all);
    DetailValuesByStorage SplitImageDetails(const DetailValues& values, bool all);

    // --- Folders (thedocumentsql_folders.cpp) -------------------------------------------
    // The rows of Folders, FolderDetails, FolderExtras and FolderTags, each part read on
    // first use and kept for the open job. Every change is written (several statements in one
    // transaction) before the cache takes it and before its events; a failing statement passes
    // on and leaves the cache and the events out. An unknown id reads as an empty record.
    bool FolderExists(const CObjectID& folder) override;
    QString GetFolderName(const CObjectID& folder) override;
    QString GetFolderKey(const CObjectID& folder) override;
    DetailValues GetFolderDetails(const CObjectID& folder) override;
    void RenameFolder(const CObjectID& folder, const QString& name) override;
    // A record without global id gets a new random one, one without key a new random key;
    // the key is then read back as stored. Its details go to FolderDetails and FolderExtras.
    CObjectID AddFolder(const CFolderData& record, const CObjectID& parent) override;
    // Deletes the folder's order items and its row; the database takes its details, extras
    // and tags along, and its child folders become root folders.
    void RemoveFolder(const CObjectID& folder) override;
    // Nothing also when the new parent is the folder itself.
    void MoveFolder(const CObjectID& folder, const CObjectID& newParent) override;
    // In CObjectID order.
    std::vector<CObjectID> GetFolders() override;
    std::vector<CObjectID> GetChildFolders(const CObjectID& parent) override;
    CObjectID GetFolderParent(const CObjectID& folder) override;
    CFolderData GetFolderInfo(const CObjectID& folder) override;
    // The stored global id; for a row without one, the one derived from the folder's id.
    std::string GetFolderGid(const CObjectID& folder) override;
    CObjectID FindFolderByGid(const std::string& gid) override;
    CObjectID FindFolderByKey(const QString& key) override;
    // Stored without an event.
    QString RenewFolderKey(const CObjectID& folder) override;
    void SetFolderKey(const CObjectID& folder, const QString& key) override;
    oleauto::Variant GetFolderDetailValue(const CObjectID& folder, const CObjectID& field) override;
    // The extras fields whose value changed each announce FolderChangedEvent once all is
    // committed, before the one of the whole change.
    void SetFolderDetails(const CObjectID& folder, const DetailValues& details) override;
    // A field that is not a folder field is ignored.
    void SetFolderDetailValue(const CObjectID& folder, const CObjectID& field, const oleauto::Variant& value) override;
    std::set<QString> GetFolderTags(const CObjectID& folder) override;
    // Nothing for the empty id.
    void SetFolderTags(const CObjectID& folder, const std::set<QString>& tags) override;
    std::uint32_t GetFolderExcludeOnline(const CObjectID& folder) override;
    void SetFolderExcludeOnline(const CObjectID& folder, std::uint32_t mask) override;
    std::uint32_t GetFolderPresentOnline(const CObjectID& folder) override;
    void SetFolderPresentOnline(const CObjectID& folder, std::uint32_t mask) override;
    // Look-ups over every job of the database, for the job import and merge: the first
    // folder with the key (empty when none) and the JobID of a folder (0 when unknown).
    CObjectID FindFolderByKeyInAnyJob(const QString& key);
    std::int32_t GetFolderJob(const CObjectID& folder);

    // --- Subjects (thedocumentsql_subjects.cpp, thedocumentsql_subjectfolders.cpp) ------
    // Records, ids, labels, name keys and folders are read on first use and kept for the open
    // job; the writers keep what is kept in step after their statements succeeded, then fire
    // their events. A failing statement passes on and leaves the caches as they were.
    // Stamps a record without stamp, gives it a key and a global id when it has none, and
    // stores it with its details and label in one transaction.
    CObjectID AddSubject(const CItemRecord& record, const CObjectID& folder) override;
    // Deletes the subject's order items and its row; the schema takes its other rows along.
    void RemoveSubject(const CObjectID& subject) override;
    bool SubjectExists(const CObjectID& subject) override;
    ObjectIds GetSubjects() override;
    CItemRecord GetSubjectRecord(const CObjectID& subject) override;
    std::string GetSubjectGID(const CObjectID& subject) override;
    CObjectID FindSubjectByGID(const std::string& gid) override;
    // The job database keeps no flag: false, and setting it only announces the change.
    bool GetSubjectFlag(const CObjectID& subject) override;
    void SetSubjectFlag(const CObjectID& subject, bool flag) override;
    // A new random key, stored; no event.
    QString RenewSubjectKey(const CObjectID& subject) override;
    void SetSubjectKey(const CObjectID& subject, const QString& key) override;
    CObjectID FindSubjectByKey(const QString& key) override;
    QString GetSubjectLabel(const CObjectID& subject) override;
    void SetSubjectLabels(const CObjectID& subject, const QString& label) override;
    ObjectIds FindSubjectsByLabel(const QString& label) override;
    // The columns in one upsert and the extra fields one by one, all in a transaction when
    // there are extra fields; the extra fields' events follow the commit.
    void SetSubjectDetails(const CObjectID& subject, const DetailValues& details) override;
    void SetSubjectDetailValue(const CObjectID& subject, const CObjectID& field, const oleauto::Variant& value) override;
    ObjectIds FindSubjectsByUniqueValue(const QString& value) override;
    QString GetSubjectNameKey(const CObjectID& subject) override;

    void SetSubjectHomeFolder(const CObjectID& subject, const CObjectID& folder) override;
    CObjectID GetSubjectHomeFolder(const CObjectID& subject) override;
    ObjectIds GetSubjectsOfHomeFolder(const CObjectID& folder) override;
    ObjectIds GetSubjectsInFolder(const CObjectID& folder) override;
    void AddSubjectFolder(const CObjectID& subject, const CObjectID& folder) override;
    bool IsSubjectInFolder(const CObjectID& subject, const CObjectID& folder) override;
    void RemoveSubjectFolder(const CObjectID& subject, const CObjectID& folder) override;
    ObjectIds ListSubjectFolders(const CObjectID& subject) override;
    ObjectIds GetSubjectAllFolders(const CObjectID& subject) override;
    void AddSubjectRelationshipFolder(const CObjectID& subject, const CObjectID& folder) override;
    void SetSubjectRelationship(const CObjectID& subject, const CObjectID& folder, const QString& text) override;
    bool HasSubjectRelationship(const CObjectID& subject, const CObjectID& folder) override;
    QString GetSubjectRelationship(const CObjectID& subject, const CObjectID& folder) override;
    void RemoveSubjectRelationship(const CObjectID& subject, const CObjectID& folder) override;
    void RemoveSubjectRelationships(const CObjectID& subject) override;
    ObjectIds ListSubjectRelationshipFolders(const CObjectID& subject) override;
    ObjectIds GetSubjectRelationshipFolders(const CObjectID& subject) override;
    ObjectIds GetFolderRelationshipSubjects(const CObjectID& folder) override;

    // --- Families (thedocumentsql_families.cpp, thedocumentsql_familymembers.cpp,
    //     thedocumentsql_familydetails.cpp) --------------------------------------------------
    // Families, family sets, members, folders, details, tags and labels, each part read on
    // first use and kept for the open job; the writers keep what is kept in step after their
    // statements succeeded, then fire their events. A failing statement passes on and leaves
    // the caches and the events out. An unknown id reads as an empty record.
    ObjectIds GetFamilySets() override;
    // The set's key is made here when it has none and read back as stored.
    CObjectID AddFamilySet(const CFamilySetInfo& record) override;
    // The database leaves the set's families without a set.
    void RemoveFamilySet(const CObjectID& set) override;
    void RenameFamilySet(const CObjectID& set, const QString& name) override;
    QString GetFamilySetName(const CObjectID& set) override;
    CFamilySetInfo GetFamilySetInfo(const CObjectID& set) override;
    QString RenewFamilySetKey(const CObjectID& set) override;
    QString GetFamilySetKey(const CObjectID& set) override;
    CObjectID FindFamilySetByKey(const QString& key) override;
    // Stamps a record without stamp, gives it a key and a global id when it has none, and
    // stores it with its details and label in one transaction; the key is read back as stored.
    // FolderEvent follows when the family has a home folder.
    CObjectID AddFamily(const CFamilyData& record, const CObjectID& set, const CObjectID& folder) override;
    // Deletes the family's order items and its row in one transaction; the database takes its
    // members, folder links, details, extras, tags and label along.
    void RemoveFamily(const CObjectID& family) override;
    void MoveFamilyToSet(const CObjectID& family, const CObjectID& set) override;
    ObjectIds GetFamilies() override;
    ObjectIds GetFamiliesInSet(const CObjectID& set) override;
    bool FamilyExists(const CObjectID& family) override;
    CObjectID GetFamilySetOf(const CObjectID& family) override;
    CFamilyData GetFamilyInfo(const CObjectID& family) override;
    std::string GetFamilyGID(const CObjectID& family) override;
    CObjectID FindFamilyByGID(const std::string& gid) override;
    // Stored without an event.
    QString RenewFamilyKey(const CObjectID& family) override;
    QString GetFamilyKey(const CObjectID& family) override;
    // The key is stored like a renewed one, so that keys given by a command or an import last.
    void SetFamilyKey(const CObjectID& family, const QString& key) override;
    CObjectID FindFamilyByKey(const QString& key) override;
    QString GetFamilyName(const CObjectID& family) override;
    void RenameFamily(const CObjectID& family, const QString& name) override;
    // Look-ups over every job of the database, for the job import and merge: the first
    // family with the key (empty when none) and the JobID of a family (0 when unknown).
    CObjectID FindFamilyByKeyInDatabase(const QString& key);
    std::int32_t GetFamilyJob(const CObjectID& family);

    ObjectIds GetFamilyMembers(const CObjectID& family) override;
    void AddFamilyMember(const CObjectID& family, const CObjectID& subject) override;
    void RemoveFamilyMember(const CObjectID& family, const CObjectID& subject) override;
    CFamilyMember GetFamilyMember(const CObjectID& family, const CObjectID& subject) override;
    // The sort order and the responsibility in one transaction: a responsible member takes it
    // from the others, any other member's is cleared.
    void SetFamilyMembersOrder(const CObjectID& family, const CObjectID& subject, const CFamilyMember& member) override;
    ObjectIds GetFamiliesOfSubject(const CObjectID& subject) override;
    void SetFamilyHomeFolder(const CObjectID& family, const CObjectID& folder) override;
    CObjectID GetFamilyHomeFolder(const CObjectID& family) override;
    ObjectIds GetFamiliesInFolder(const CObjectID& folder) override;
    void AddFamilyFolder(const CObjectID& family, const CObjectID& folder) override;
    bool IsFamilyInFolder(const CObjectID& family, const CObjectID& folder) override;
    void RemoveFamilyFolder(const CObjectID& family, const CObjectID& folder) override;
    // Read afresh, in storage order.
    ObjectIds GetFamilyFolders(const CObjectID& family) override;

    DetailValues GetFamilyDetails(const CObjectID& family) override;
    oleauto::Variant GetFamilyDetailValue(const CObjectID& family, const CObjectID& field) override;
    // The columns in one upsert and the extra fields one by one, all in a transaction when
    // there are extra fields; the extra fields' events follow the commit.
    void SetFamilyDetails(const CObjectID& family, const DetailValues& details) override;
    void SetFamilyDetailValue(const CObjectID& family, const CObjectID& field, const oleauto::Variant& value) override;
    ObjectIds FindFamiliesByUniqueValue(const QString& value) override;
    // Forgets the families' unique values; the next search reads them again.
    void ResetFamilyUniqueIndex();
    std::set<QString> GetFamilyTags(const CObjectID& family) override;
    // In one transaction; nothing for the empty id.
    void SetFamilyTags(const CObjectID& family, const std::set<QString>& tags) override;
    QString GetFamilyLabel(const CObjectID& family) override;
    // In one transaction.
    void SetFamilyLabel(const CObjectID& family, const QString& label) override;
    ObjectIds FindFamiliesByLabel(const QString& label) override;

    // --- Detail definitions and tag codes (thedocumentsql_detailfields.cpp) ---------------
    // The field set, read when stale.
    const DetailFieldSet& GetFieldSetLoaded();
    // Store one level's own definitions (those of other scopes are left alone), read the
    // level again so that new definitions get their ids, and fire the level's event. A
    // failure rolls the store back, reads nothing and fires nothing.
    void SetJobDetailFields(const DetailFields& fields) override;
    void SetFolderDetailFields(const DetailFields& fields) override;
    void SetSubjectDetailFields(const DetailFields& fields) override;
    void SetFamilyDetailFields(const DetailFields& fields) override;
    void SetImageDetailFields(const DetailFields& fields) override;
    // Store one level's tag codes, written through to the field set; no event.
    void SetFolderTagCodes(const DetailTagCodes& codes) override;
    void SetSubjectTagCodes(const DetailTagCodes& codes) override;
    void SetFamilyTagCodes(const DetailTagCodes& codes) override;
    void SetImageTagCodes(const DetailTagCodes& codes) override;
    // Stores a level's definitions of the job alone: the job's rows are numbered in list
    // order, new ones inserted, unlisted ones deleted, in one transaction. Only a job's own
    // definitions are stored here: a season, workspace or account id, or no job id, throws
    // std::invalid_argument.
    void SaveDetailFields(const DetailFields& fields, std::int32_t level, std::int32_t seasonId,
        std::int32_t workspaceId, std::int32_t accountId, std::int32_t jobId);
    // The fields common to all jobs (and the default tag codes), read on the first call of
    // the process and kept unchanged from then on.
    const DetailFieldSet& GetCommonDetailFieldSet();
    // Forgets what is kept of the subjects (families) that depends on their definitions and
    // tag codes.
    void ClearSubjectIndexCache();
    void ClearFamilyIndexCache();

    // Stores the graphic as the job's Graphics row of its content key (an existing row of
    // the key gets the new source) and returns the key. Without a source the full picture
    // also goes to the auxiliary store, when the job has one.
    QString AddGraphic(const CGraphic& graphic, const QString& source) override;
    // Forgets every entity record read for the job; the next use reads them again. The job
    // changing does so by itself.
    void ClearEntityCaches();

    // --- Images (thedocumentsql_images_*.cpp) ------------------------------------------
    // Sets, numbers, types and records come from memory once read: a set's ids in one query,
    // an image's set and record one query each, until the caches are emptied. An unknown id
    // answers empty or default values; database errors pass on.
    std::int32_t GetImageCount(std::int32_t imageSet) override;
    ImageIdList GetImages(std::int32_t imageSet) override;
    // The individual images, then the group images.
    ImageIdList GetAllImages();
    bool ImageExists(const CObjectID& image) override;
    bool IsImageNumberValid(std::int32_t number, std::int32_t imageSet) override;
    std::int32_t GetImageType(const CObjectID& image) override;
    std::int32_t GetImageNumber(const CObjectID& image) override;
    // std::out_of_range outside 1 to the set's count.
    CObjectID GetImageAtNumber(std::int32_t number, std::int32_t imageSet) override;
    ImageIdList FindImageByName(const QString& name, std::int32_t imageSet) override;
    ImageRecord GetImageRecord(const CObjectID& image) override;
    // The stored GID, or for an image without one the GID derived from its id (kept in the
    // cached record, not written).
    std::string GetImageGid(const CObjectID& image) override;
    CObjectID FindImageByGid(const std::string& gid);
    QString GetImageKey(const CObjectID& image) override;
    QString EnsureImageKey(const CObjectID& image);
    // A new random key, stored; no event.
    QString RenewImageKey(const CObjectID& image);
    CObjectID FindImageByKey(const QString& key);
    bool IsImageDuplicate(const CObjectID& image);
    bool IsBlankImage(const CObjectID& image) override;
    bool HasImageAlpha(const CObjectID& image);
    bool HasImageFile(const CObjectID& image) override;
    // The file's name (without extension unless asked) for an image with a file, else the
    // stored path as it is.
    QString GetImageName(const CObjectID& image, bool withExtension) override;
    QString GetImagePathFilename(const CObjectID& image) override;
    // Stores the image's file and, when given (also empty), its own mask's file name; no event.
    void SetImagePathFilename(const CObjectID& image, const QString& path, const std::optional<QString>& maskPath);
    QString LocateImageFile(const CObjectID& image) override;
    // Paths on disk of the image file and of its own mask file; either is empty if missing.
    std::pair<QString, QString> LocateImageFiles(const CObjectID& image);
    // The stored path itself when it is absolute and exists, else its file name in the first
    // of the job's image folders that has it; empty when none does.
    QString ResolveImagePath(const QString& storedPath);
    // ResolveImagePath, else the first of ImageFileCandidates that it finds, since file names
    // are case-sensitive here.
    QString FindImageFile(const QString& storedPath);
    // The processed bitmaps of the open job's images.
    DocumentImageCache& GetImageCache();
    // The set's list, read first when stale.
    SqlImageIdList& GetImageIdList(std::int32_t imageSet);
    // The cached record of the id, read on first use; an id without a row gets a default
    // record of its own.
    const ImageRecord& LoadImageRecord(const CObjectID& image);

    // Each change writes first and then keeps the caches in step and fires its events; the
    // inserts run in one transaction that a failure rolls back and passes on.
    CObjectID AddImage(const QString& path, const QString& name, const QImage& thumbnail, std::int32_t unused,
                       const CObjectID& folder) override;
    // std::out_of_range for a position at or past the count (other than -1), nothing changed.
    CObjectID InsertImage(std::int32_t imageSet, std::int32_t position, const NewImageData& data,
                          std::int32_t flags, const ImageColorSettings& settings) override;
    // In one transaction, so that a failure cannot mix the old row with the new bitmaps.
    CObjectID ReplaceImage(std::int32_t imageSet, std::int32_t position, const NewImageData& data,
                           std::int32_t flags, const ImageColorSettings& settings) override;
    // Empty when it failed; the failure is logged, and the import events always pair up.
    CObjectID DuplicateImage(const CObjectID& image, std::int32_t copyDetails) override;
    void RemoveImages(const ImageIdList& images) override;
    // The row goes with everything hanging off it, then the image's auxiliary copies.
    void RemoveImage(const CObjectID& image);

    // An image made in this job from another back end's image and record, appended to the
    // record's set at the record's Number: its full bitmap as the auxiliary copies, its
    // thumbnail made here, no original. The rows are one transaction that a failure rolls
    // back and passes on. A chroma key that is on is then stored on the new image.
    CObjectID CopyImageFrom(ImageBackEnd& source, const ImageRecord& record) override;

    // --- Image bitmaps (thedocumentsql_imagebitmaps_*.cpp) ------------------------------
    // An image's pixels live in its file (with HasImageFile), in its ImageBitmaps row (the
    // thumbnail with its colour settings applied, the original without) and in the auxiliary
    // copies, one per size of its set. The draft, when the set's preview size is not 0, is
    // the largest copy within that size; otherwise the thumbnail.
    //
    // The draft (full false) or the full picture: the auxiliary copy (draft only, colour
    // settings applied), else the stored blob (as stored; a blob that is no picture gives
    // none), else the file (within the draft budget, or whole with the colour settings),
    // else none. A file that cannot be found or read gives none.
    ImageBitmap ReadImageBitmap(const CObjectID& image, bool full);
    // The image's file with its own mask attached, and with applySettings its colour
    // settings applied. Throws CMyException: E_CANNOT_FIND_IMAGE_FILE when the file is not
    // located, E_CANNOT_OPEN_IMAGE_FILE when it or its mask file cannot be read,
    // E_NOINTERFACE without an engine bitmap.
    ImageBitmap OpenImageFile(const CObjectID& image, bool applySettings);
    // The file's engine bitmap with the mask file (when given) attached, both loaded with the
    // bits; none when either does not load. Throws CMyException E_NOINTERFACE without an
    // engine bitmap.
    ImageBitmap LoadImageFiles(const QString& imagePath, const QString& maskPath, std::int32_t bits);
    // Loads the file scaled up or down to fit budget bytes of pixels, with the image's colour
    // settings applied. Throws CMyException as OpenImageFile does.
    ImageBitmap OpenImageFileAtSize(const CObjectID& image, std::uint32_t budget);
    // The file without colour settings, else the stored original; the file's errors pass on.
    ImageBitmap GetImageFullBitmap(const CObjectID& image) override;
    // S_FALSE for a blank image; S_OK when its file (or, for an image without one, the stored
    // original) is readable. Otherwise E_CANNOT_FIND_IMAGE_FILE when nothing usable exists,
    // E_CANNOT_OPEN_IMAGE_FILE when the file exists but will not read.
    HRESULT CheckImageFile(const CObjectID& image);
    // The record's colour correction, chroma key and fine turn (tenths of a degree), which
    // the processed kinds and the rendered bitmap apply (thedocumentsql_imageadjustments.cpp).
    CColorCorrection GetImageColorCorrection(const CObjectID& image) override;
    ImageChromaKey GetImageChromaKey(const CObjectID& image) override;
    std::int32_t GetImageRotation(const CObjectID& image) override;
    // The faces of the cached record, and whether detection never ran on the image.
    StoredImageFaces GetImageFaces(const CObjectID& image) override;
    // The setters of the colour correction, the chroma key, the fine turn and the marks
    // (thedocumentsql_imagecorrection.cpp, _imagechromakey.cpp, _imagerotation.cpp,
    // _imagemarks.cpp). Each changes the cached record at once; while the back end defers
    // image writes, the database row follows at a later flush and the change is announced
    // now, otherwise the row is written first and nothing is announced. The cache is touched
    // only after a write went through, so an error never leaves it ahead of the database.
    // The correction is stored as given, in range or not.
    void SetImageColorCorrection(const CObjectID& image, const CColorCorrection& correction) override;
    // Adds the steps to each image's correction, every step held in its range once any of
    // the sums leaves its own.
    void AdjustImagesColorCorrection(const ImageIdList& images, const CColorCorrection& steps);
    // A key switched off that keeps nothing worth remembering drops its row instead of
    // storing an empty one.
    void SetImageChromaKey(const CObjectID& image, const ImageChromaKey& key) override;
    void SetImagesChromaKey(const ImageIdList& images, const ImageChromaKey& key);
    // A step that would reach 90 degrees either way is refused without a word.
    void SetImageRotation(const CObjectID& image, std::int32_t step) override;
    void AdjustImagesRotation(const ImageIdList& images, std::int32_t step);
    // An unset mark is stored as NULL. Marks leave the image cache alone.
    ImageMarks GetImageMarks(const CObjectID& image) override;
    void SetImageMarks(const CObjectID& image, const ImageMarks& marks) override;
    // Through the image cache: kind 0 the draft as read, 1 and 3 processed without the key,
    // 2 and 4 with it; any other kind throws CMyException E_UNEXPECTED. A blank image has
    // none. GetImageBitmap reads the draft into the cache first when it is not there.
    ImageBitmap GetImageBitmap(const CObjectID& image, std::int32_t kind) override;
    ImageBitmap GetImageBitmapOfKind(const CObjectID& image, std::int32_t kind) override;
    // The full picture for output with every setting applied (colour settings, fine turn,
    // key, correction), made anew each time and not cached; none when it cannot be made. The
    // file's errors pass on.
    ImageRenderSource GetImageRenderSource(const CObjectID& image) override;
    ImageBitmap GetImageRenderedBitmap(const CObjectID& image) override;
    // Of the rendered bitmap when processed, else of the draft; 0 x 0 without one.
    QSize GetImageBitmapSize(const CObjectID& image, bool processed) override;
    // The stored thumbnail, else the picture of the file, else the stored original; with
    // oriented, the image's turns and flips applied (the thumbnail carries them already).
    QImage LoadImageBitmap(const CObjectID& image, bool oriented) override;
    // The largest auxiliary copy, else the full picture; with oriented turned and flipped.
    QImage GetLargestCachedImage(const CObjectID& image, bool oriented) override;
    QImage GetImageQImage(const CObjectID& image, bool oriented) override;
    std::function<QImage()> GetImageQImageMaker(const CObjectID& image, bool oriented) override;
    // The file's picture, else the stored original, each side times the scale; null for a
    // blank image or when neither can be read.
    QImage GetImageQImageScaled(const CObjectID& image, double scale, bool oriented);
    // Write the image's ImageBitmaps row: the thumbnail alone, or the thumbnail with the
    // original (which then also replaces the auxiliary copies). False, with nothing written,
    // when a bitmap is missing or does not encode; false also when the database fails.
    bool StoreImageThumbnail(const CObjectID& image, const ImageBitmap& thumbnail);
    bool StoreImageBitmaps(const CObjectID& image, const ImageBitmap& original, const ImageBitmap& thumbnail);
    // Replaces the image's auxiliary copies by reductions of the bitmap to each size of its
    // set; without a bitmap deletes them. Nothing without an auxiliary store.
    void UpdateAuxiliaryImages(const CObjectID& image, const ImageBitmap& bitmap);

    // --- Image status, links, poses, retouches, faces, details and extras ----------------
    // (thedocumentsql_image{status,links,poses,retouches,faces,details,extras}.cpp) Each is
    // written at once. A write that fails passes on and leaves the cached record, the caches
    // of links and poses and the events out.
    // A flag setter that leaves the record's flags as they are runs nothing and fires nothing.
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
    // The links are read once per image and kept; setting one stores it and announces it also
    // when it is the link the image has. An empty id stores NULL.
    CObjectID GetImageMask(const CObjectID& image) override;
    void SetImageMask(const CObjectID& image, const CObjectID& mask) override;
    void RemoveImageMask(const CObjectID& image) override;
    CObjectID GetImageBackground(const CObjectID& image) override;
    void SetImageBackground(const CObjectID& image, const CObjectID& background) override;
    void RemoveImageBackground(const CObjectID& image) override;
    // The image's poses, numbers first, each once (texts equal but for case are one).
    QStringList GetImagePose(const CObjectID& image) override;
    // The pose goes to what the image is matched with (a folder, a subject or a family; any
    // other match, or an empty pose, changes nothing), taken from the image that held it
    // there: MatchChangedEvent for that image first, then for this one.
    void SetImagePose(const CObjectID& image, const QString& pose) override;
    void RemoveImagePose(const CObjectID& image) override;
    // The poses the job's subjects (families, folders) hold, read again after any pose change.
    QStringList GetSubjectPoses() override;
    QStringList GetFamilyPoses() override;
    QStringList GetFolderPoses() override;
    // Makes a matched image the primary one of what it is matched with.
    void UpdateImageMatchFromTable(const CObjectID& image) override;
    // Stamped with the time and the user at the computer; ImageRetouchedEvent.
    void AddImageRetouch(const CObjectID& image) override;
    bool IsImageRetouched(const CObjectID& image) override;
    // The faces in one transaction: rows of the list by index, the rows past its end
    // deleted, the image marked as searched. A failure is rolled back and passes on.
    void SetImageFaces(const CObjectID& image, const ImageFaceList& faces) override;
    DetailValues GetImageDetails(const CObjectID& image) override;
    oleauto::Variant GetImageDetailValue(const CObjectID& image, const CObjectID& field) override;
    // The columns in one upsert and the changed extra fields one by one, all in a transaction
    // when there are extra fields; each changed extra field announces ImageChangedEvent once
    // all is committed, before the one of the whole change.
    void SetImageDetails(const CObjectID& image, const DetailValues& values) override;
    void SetImageDetailValue(const CObjectID& image, const CObjectID& field, const oleauto::Variant& value) override;
    DetailValues GetImageExtras(const CObjectID& image) override;
    DetailFields GetImageExtraFields(const CObjectID& image) override;
    // Every field given is written, changed or not; the image's other extras go. One
    // transaction.
    void SetImageExtras(const CObjectID& image, const DetailFields& fields, const DetailValues& values) override;

private:
    // Stores the record's flags with the bits of the mask replaced by the bits given: the
    // statement runs with the value and the image, then the record takes them and the event
    // is fired. Nothing when the flags stay as they are.
    void ChangeImageFlags(const CObjectID& image, std::int32_t mask, std::int32_t bits, const char* statement,
                          std::int16_t value, Event& changed);
    SqlImageLinkCache& ImageLinks();
    // The link of the image as kept, read first by the statement (bound with the image).
    CObjectID LinkedId(ObjectIdMap<QString>& links, const char* statement, const CObjectID& image);
    // Runs the statement with the id (NULL when empty) and the image, keeps the link and
    // announces the change.
    void StoreLink(ObjectIdMap<QString>& links, const char* statement, const CObjectID& image,
                   const CObjectID& linked);
    const PoseSet& ImagePoses(const CObjectID& image);
    QStringList ReadPoseList(SqlPoseList& list, const char* statement);
    // The pose lists are read again on their next use, and the images' poses too.
    void ForgetPoses(std::initializer_list<CObjectID> images);

public:
    // --- Group pages (thedocumentsql_groups.cpp, thedocumentsql_groupnames.cpp) ---------
    // Pages are read through the record cache, once per page between flushes; the list
    // setters rewrite a page's list in one transaction, which a failure rolls back before
    // anything is cached or fired.
    std::vector<CObjectID> GetGroups() override;
    // The key made by the database is read back with the new row, so the page has it at
    // once. The versions' own name formats are written, the default name format only where
    // a version has none.
    CObjectID AddGroup(const CObjectID& folder, const GroupInfo& info, const CGroupVersions& versions,
                       const CGroupCopies& copies, const CGroupImages& images) override;
    // Deletes the page's row; its lists go with it.
    void RemoveGroup(const CObjectID& group) override;
    CObjectID GetGroupFolder(const CObjectID& group) override;
    // The lowest page id of the folder, once read; a page added meanwhile is the folder's.
    CObjectID GetFolderGroup(const CObjectID& folder) override;
    // A new random key, written at once; no event.
    QString RenewGroupKey(const CObjectID& group) override;
    QString GetGroupKey(const CObjectID& group) override;
    // Always asks the database.
    CObjectID FindGroupByKey(const QString& key) override;
    GroupInfo GetGroupInfo(const CObjectID& group) override;
    void SetGroupDescription(const CObjectID& group, const GroupInfo& info) override;
    CGroupImages GetGroupImages(const CObjectID& group) override;
    void SetGroupImages(const CObjectID& group, const CGroupImages& images) override;
    CGroupNames GetGroupNames(const CObjectID& group) override;
    // Names equal to the stored ones run nothing and fire nothing.
    void SetGroupNames(const CObjectID& group, const CGroupNames& names) override;
    CGroupCopies GetGroupCopies(const CObjectID& group) override;
    void SetGroupCopies(const CObjectID& group, const CGroupCopies& copies) override;
    CGroupVersions GetGroupVersions(const CObjectID& group) override;
    void SetGroupVersions(const CObjectID& group, const CGroupVersions& versions) override;
    std::vector<CObjectID> GetImageGroups(const CObjectID& image) override;
    // In list order, repeats kept.
    std::vector<CObjectID> GetGroupImageIds(const CObjectID& group) override;
    // Ordered by sub-type, then the pages naming the subject, those of its home folder and
    // each folder above it, those of its member folders; each page once, at its first place.
    // The empty sub-type takes the pages without one.
    std::vector<CObjectID> GetSubjectGroupsOfSubType(const CObjectID& subject, const QString& subType) override;
    std::vector<CObjectID> GetSubjectGroups(const CObjectID& subject) override;

    // --- Folder lists -------------------------------------------------------------------
    // Reads the open job's image, graphic, background and template folders (LoadSqlFolderLists);
    // with loadTemplates the template folders also become entry 1 of the application's design
    // folders. A failing statement passes on and leaves the lists as they were.
    void LoadFolderLists(bool loadTemplates);
    const SqlFolderLists& GetFolderLists() const { return m_folderLists; }

    // --- Colour settings ----------------------------------------------------------------
    // The colour space of the image set (-2 individual, -1 group images): 0 none set, -2 a
    // profile stored with the job, -1 colour management off for the set, 1 to 9 a built-in
    // space. Read once per job; a failing read passes on.
    std::int32_t GetImageColorSpace(std::int32_t imageSet) override;
    // Stores a colour space other than 0 and -2 for the set (false for those) and emits
    // icmChanged, also when the set had that space already.
    bool SetImageColorSpace(std::int32_t colorSpace, std::int32_t imageSet) override;
    // The profile is kept in memory once read or stored (thedocumentsql_colorprofiles.cpp).
    bool ReadImageColorProfile(ColorProfileStreamOut& sink, std::int32_t imageSet) override;
    using CTheDocumentImpl::SetColorProfile;
    // Equal profiles of the job share one stored copy. A source without a byte raises
    // CMyException 0x800707DB, as the job file does.
    bool SetColorProfile(ColorProfileStreamIn& source, std::int32_t imageSet) override;
    // Gives the image set the application's default colour setting; failures pass on.
    void InitColorProfiles(std::int32_t imageSet);
    // A new job's image sets all get the default colour setting; an opened job's sets without
    // a colour space get it only while colour management is on, with a note to the user. A
    // failure never passes on: the user is told, and an opened job's sets without a colour
    // space are switched off (-1).
    void ApplyDefaultColorSpaces(bool newJob);

    // --- Freeze -------------------------------------------------------------------------
    // The shared freeze, then the deferred image changes are written.
    void Freeze(std::int32_t mode) override;

    // --- Job identity and navigation ----------------------------------------------------
    // The SQL path (the job's name and the given key) and the JobID of the job with the key;
    // an empty path and 0 when no job has it.
    std::pair<QString, std::int32_t> FindJobByKey(const QString& key);
    // The JobID of the job with the name (the lowest when several share it); 0 when none has it.
    std::int32_t FindJobIdByName(const QString& name);
    // The SQL path of the job with the id; empty for an unknown id.
    QString GetJobPathById(std::int32_t jobId);
    // Makes the job with the id the open one: the open job itself changes nothing; another is
    // closed first and stays closed when the new one does not open. Sets the main window's
    // caption to the job. False for id 0 and when the job does not open.
    bool SwitchToJob(std::int32_t jobId);
    // Switch to the job that holds the object, then ask the views to show it: ImageSelectEvent
    // (mode 0, value 1) and, for an individual image matched to a subject, ItemSelectEvent 3
    // for that subject; ItemSelectEvent 2; OrderSelectEvent 2. False, with no event, when the
    // switch fails.
    bool JumpToImage(const CObjectID& imageId);
    bool JumpToSubject(const CObjectID& subjectId);
    bool JumpToOrder(const QString& orderKey);
    // The find dialogs over the main window, then the jump to the image or subject chosen;
    // false without a connection, on Cancel and when the jump fails.
    bool CanFindImage() override;
    bool FindImage() override;
    bool CanFindSubject() override;
    bool FindSubject() override;

    // --- Draft sizes (thedocumentsql_draftsize.cpp) -------------------------------------
    // The image preview dialog over the main window for the set (-2 individual, -1 group
    // images); on OK the size chosen becomes the set's draft size. False on Cancel.
    bool CanEditDraftSize() override;
    bool EditDraftSize(std::int32_t imageSet) override;
    // The set's draft size in KB as the application's options hold it; 0 for the thumbnail.
    std::int32_t GetDraftSizeSetting(std::int32_t imageSet) const;
    // The sizes in KB that the job's auxiliary store keeps of the set's images, ascending.
    std::vector<std::int32_t> GetDraftSizes(std::int32_t imageSet) const;
    // A size other than the set's current one becomes its draft size, and the views hear of
    // it (ImageDraftSizeChanged); the same size changes nothing.
    void SetDraftSize(std::int32_t size, std::int32_t imageSet);
    // Forgets the stored file paths of the open job's images.
    void ClearImagePaths();

    // Look-ups over every job of the database; the empty id or 0 when there is none.
    CObjectID FindSubjectByKeyInAnyJob(const QString& key);
    std::int32_t GetSubjectJob(const CObjectID& subjectId);
    CObjectID FindImageByKeyInAnyJob(const QString& key);
    std::int32_t GetImageJob(const CObjectID& imageId);

    // How every SQL back end makes sure the shared connection is open before it works with
    // the database, asking the user over the parent when it is not: the program sets its
    // connect dialog here. Without one, a back end goes on when its own connection is open.
    using ConnectFunction = std::function<bool(QWidget* parent)>;
    static void SetConnectFunction(ConnectFunction connect);
    bool ConnectDatabase(QWidget* parent);
    // The window that owns the back end's dialogs: the document's host's main window; none
    // without a document or a host.
    QWidget* DialogOwner() const;

    // Connected to the application's events for the back end's whole life: a scanned key
    // (BCKeyEvent) opens the job holding the subject, image or order with that key, tried in
    // this order, and shows it there.
    class MyEventSink : public EventSink {
    public:
        explicit MyEventSink(CTheDocumentSQL& backEnd);
        bool OnEvent(EventSource* source, Event& event) override;

    private:
        CTheDocumentSQL& m_backEnd;
    };

    // --- Deferred image writes ----------------------------------------------------------
    // Whether image changes are recorded rather than written.
    bool IsDeferringImageWrites() const { return m_deferImageWrites; }
    // Records the write of one aspect of an image (views apart, by view), replacing a write of
    // the same aspect recorded before, and schedules the idle work. The write runs later with
    // the deferral flag cleared, so that the image's setter writes at once.
    void DeferImageWrite(const CObjectID& image, std::uint32_t aspect, std::int32_t view, std::function<void()> write);
    // Writes the recorded changes of the first image (lowest id), in aspect order; true when
    // other images have changes pending. A failing write passes on, and that image's
    // changes are dropped.
    bool FlushDeferredImageChanges();
    // Joins the idle work and starts its timer again at 100 ms.
    void ScheduleIdleWork();
    // Leaves the idle work; the changes stay recorded.
    void LeaveIdleWork();
    // Writes every recorded change, then leaves the idle work.
    void FlushAndLeaveIdleWork();

    // --- Image views and crops (thedocumentsql_imageviews.cpp, _imagecrops.cpp) --------
    // The job's ImageViewSets rows by code (codes compared without regard to case), read when
    // stale. Adding a code the job has returns that view's id. Removing a view touches only its
    // ImageViewSets row: its ImageViews rows and cached entries stay.
    ImageViewSets GetImageViewSets() override;
    CObjectID AddImageView(const QString& code) override;
    void RenameImageView(const CObjectID& view, const QString& code) override;
    void RemoveImageView(const CObjectID& view) override;
    // The image's own crop (with the set's trim when it has none of its own), or its entry in
    // the view (the default value without one).
    ImageCropScale GetImageView(const CObjectID& image, const CObjectID& view) override;
    // With a view, stores the view entry that makes the image show the crop there; without,
    // the own crop as given. Deferred while the deferral is on, and then announced.
    void SetImageCropScale(const CObjectID& image, const ImageCropScale& crop, const CObjectID& view) override;
    // An identity entry deletes the view's row and stays cached.
    void SetImageView(const CObjectID& image, const CObjectID& view, const ImageCropScale& crop) override;
    // Moves and scales each image's own crop; a step that would leave the range keeps the
    // crop, which is stored and announced all the same. The view never moves its entries.
    void AdjustImagesCropScale(const ImageIdList& images, double dx, double dy, double factor);
    void AdjustImagesViewCropScale(const ImageIdList& images, const CObjectID& view, double dx, double dy,
                                   double factor);

    // --- Refresh, edited bitmaps and quarter turns (thedocumentsql_imagerefresh.cpp) ---
    // Picks up a changed file on disk: the file and its mask are loaded anew and the
    // thumbnail and auxiliary copies rebuilt from them. Answers false and announces nothing
    // when there is no file, it or its mask is missing or unreadable, or storing fails.
    bool RefreshImage(const CObjectID& image) override;
    // The newest of the stored file and the files of its title with the extensions PNG, JPG
    // and JPEG becomes the image's file (a bare name stays bare) and is read again; false
    // when none is newer than the stored file.
    bool RefreshRenamedImage(const CObjectID& image) override;
    // Stores the edited bitmap's thumbnail (and, without a file, the bitmap as the original)
    // and its auxiliary copies; a write that fails raises CMyException and announces nothing.
    void UpdateImageFromFile(const CObjectID& image, const ImageBitmap& bitmap) override;
    // Turns the draft by quarter turns (1 to the left) and stores it with the new orientation,
    // dropping the image's faces, in one transaction; false without a draft. A failure rolls
    // back, passes on and leaves the cached record as it was.
    bool RotateImage(const CObjectID& image, std::int32_t quarterTurns) override;

    // --- Backgrounds (thedocumentsql_backgrounds.cpp) ----------------------------------
    // Backgrounds rows of the job; a background's id is its BackgroundID. A row keeps the
    // draft (the bitmap at 24 bits within 0x80000 bytes of pixels, as a JPEG), the auxiliary
    // store the full bitmap; without that, the full bitmap is read from the row's Source or
    // from its file name in the background folders. The source is kept as given.
    CObjectID AddBackgroundImage(const QString& key, const QString& code, const QString& source,
                                 const QByteArray& bytes) override;
    CObjectID AddBackground(qyvImage::IImage* bitmap, const QString& code, const std::optional<QString>& key) override;
    ImageBitmap GetBackgroundBitmap(const CObjectID& background, std::int32_t kind) override;
    ImageBitmap LoadBackgroundBitmap(const CObjectID& background) override;
    // Rows are never deleted: nothing in the program removes a database job's background.
    void RemoveBackground(const QString& key) override;
    QString GetBackgroundCode(const CObjectID& background) override;
    QString GetBackgroundKey(const CObjectID& background) override;
    // In code order.
    std::vector<CObjectID> GetBackgrounds() override;
    CObjectID FindBackgroundByCode(const QString& code) override;
    CObjectID FindBackgroundByKey(const QString& key) override;
    BackgroundKeyMap GetBackgroundKeyMap() override;

private:
    struct BackgroundData {
        ImageBitmap Bitmap;
        QString Code;
        QString Key;
    };
    // The row's code and key, and its draft unless codeAndKeyOnly; a whole record (also an
    // empty one, for an id without a row) stays loaded until the next cache reset.
    BackgroundData LoadBackgroundRecord(const CObjectID& background, bool codeAndKeyOnly);
    ImageBitmap LoadBackgroundFromAuxiliary(const CObjectID& background);
    ImageBitmap LoadBackgroundImageFile(const CObjectID& background);
    const BackgroundKeyMap& BackgroundKeys();
    // The first column of the first row of the statement with the job id and the value.
    CObjectID FirstBackgroundOfJob(const char* statement, const QString& value);
    void ResetBackgrounds();

    // Every background of the job by key, read again when stale.
    BackgroundKeyMap m_backgroundKeys;
    bool m_backgroundKeysStale = true;
    std::map<CObjectID, BackgroundData> m_loadedBackgrounds;
    BackgroundBitmaps m_backgroundBitmaps;

public:
    // --- Masks (thedocumentsql_masks.cpp) ----------------------------------------------
    // Masks rows of the job (MaskKey unique per job) holding the draft, the bitmap at 8 bits
    // within 131 072 pixels, as a lossless picture; the full bitmap lives in the auxiliary
    // store only, so a job without one has drafts alone. A mask's id is its MaskID. Errors
    // of the database, the store and the engine pass on, nothing undone: an add that fails
    // in the store keeps its row.
    CObjectID AddMask(qyvImage::IImage* bitmap, const QString& code) override;
    ImageBitmap GetMaskBitmap(const CObjectID& mask, std::int32_t orientation, bool full) override;
    // Rows are never deleted: nothing in the program removes a database job's mask.
    void RemoveMask(const CObjectID& mask) override;
    QString GetMaskCode(const CObjectID& mask) override;
    // In code order.
    std::vector<CObjectID> GetMasks() override;

private:
    struct MaskData {
        ImageBitmap Bitmap;
        QString Code;
        QString Key;
    };
    // Every mask of the job by key, read again when stale.
    const std::map<QString, CObjectID>& MaskKeys();
    // The row's code and key, and its draft unless codeOnly; a whole record (also an empty
    // one, for an id without a row) stays loaded until the next cache reset.
    MaskData LoadMaskRecord(const CObjectID& mask, bool codeOnly);
    ImageBitmap LoadMaskFromAuxiliary(const CObjectID& mask);
    // The full bitmap into the auxiliary store, as the one row of the id.
    void StoreAuxiliaryMask(const CObjectID& mask, const QString& code, qyvImage::IImage* bitmap);
    void ResetMasks();

    std::map<QString, CObjectID> m_maskKeys;
    bool m_maskKeysStale = true;
    std::map<CObjectID, MaskData> m_loadedMasks;
    MaskBitmaps m_maskBitmaps;

public:
    // --- Matches (thedocumentsql_match*.cpp) -------------------------------------------
    // One ImageMatches row per matched image; the match id is the image id and the match
    // sequence the individual images in number order. Every match of the job is read with one
    // query on first use and kept until the job's caches are reset; every query is answered
    // from there. A change is written before the cache takes it, except during a shift, whose
    // records are written at the next idle tick. An id the job does not hold reads as an
    // unmatched record.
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
    // Whether the image is in the individual images' list; its match id is its own id.
    bool IsIndividualImage(const CObjectID& image) override;
    CObjectID GetImageMatchEntry(const CObjectID& image) override;

    void SetMatchText(const CObjectID& match, const QString& text) override;
    // The empty match id first appends a blank individual image, which then takes the match.
    void MatchImageWithFolder(const CObjectID& match, const CObjectID& folder) override;
    void MatchImageWithSubject(const CObjectID& match, const CObjectID& subject) override;
    void MatchImageWithFamily(const CObjectID& match, const CObjectID& family) override;
    void MatchImageWithText(const CObjectID& match, QString text) override;
    void DetachMatchImage(const CObjectID& match) override;
    void UnmatchImage(const CObjectID& match) override;
    void SetMatchLocked(const CObjectID& match, bool locked) override;
    void SetPrimaryImage(const CObjectID& match, bool primary) override;

    // std::out_of_range for a number outside the individual images, before anything changes.
    void UnmatchNumber(std::int32_t number) override;
    void MatchNumberWithFolder(std::int32_t number, const CObjectID& folder) override;
    void MatchNumberWithSubject(std::int32_t number, const CObjectID& subject) override;
    void MatchNumberWithFamily(std::int32_t number, const CObjectID& family) override;
    void MatchNumberWithText(std::int32_t number, QString text) override;

    // The job's JobSettings row "MonitorMismatched"; every set writes it and announces it,
    // also when the value stays.
    bool GetMonitorMismatched() override;
    void SetMonitorMismatched(bool monitor) override;
    // The job database has no lock of the matches: false, and setting it does nothing.
    bool IsMatchTableLocked() override;
    void SetMatchTableLocked(bool locked) override;
    ObjectIds GetMatchIds() override;
    void UnmatchAll() override;
    // Removes every blank individual image without a match, as RemoveEmptyMatch would.
    bool RemoveEmptyMatches() override;
    // False, with nothing changed, for an image that is not blank or is matched.
    bool RemoveEmptyMatch(const CObjectID& match) override;

    // In image-number order.
    bool HasImagesMatchedWithSubject(const CObjectID& subject) override;
    ObjectIds GetImagesMatchedWithSubject(const CObjectID& subject) override;
    bool HasImagesMatchedWithFamily(const CObjectID& family) override;
    ObjectIds GetImagesMatchedWithFamily(const CObjectID& family) override;
    bool HasImagesMatchedWithFolder(const CObjectID& folder) override;
    ObjectIds GetImagesMatchedWithFolder(const CObjectID& folder) override;

    // Over the positions of the individual images; the empty id is the end. An id that is not
    // an individual image answers false for CanShiftMatchesDown and ShiftMatchesDown and
    // throws std::out_of_range for the other six. The records a shift changes are announced
    // once it has moved them all, then written at the next idle tick; an error stops the
    // moving, and passes on once what moved so far is announced and scheduled.
    bool CanShiftMatchesUp(const CObjectID& match) override;
    bool CanShiftMatchRunUp(const CObjectID& match) override;
    bool CanShiftMatchesDown(const CObjectID& match) override;
    bool CanShiftMatchRunDown(const CObjectID& match) override;
    bool ShiftMatchesUp(const CObjectID& match) override;
    bool ShiftMatchRunUp(const CObjectID& match) override;
    bool ShiftMatchesDown(const CObjectID& match) override;
    bool ShiftMatchRunDown(const CObjectID& match) override;

    // The match cache, read first when it needs a load; a failing load passes on and leaves
    // it to be read again.
    SqlMatchCache& GetMatchCache();
    // The cached record of the image; an id without one gets an empty, unmatched record.
    MatchRecord& GetMatchRecord(const CObjectID& image);
    // Keeps the image's target sets and lists in step; the row is written first (a failure
    // passes on and leaves the cache as it was), or during a shift recorded for the idle tick.
    void SetMatchRecord(const CObjectID& image, const MatchRecord& record);
    // Deletes the image's row for an unmatched record, else inserts or replaces it.
    void WriteMatchRecord(const CObjectID& image, const MatchRecord& record);
    // The images matched with the subject, family or folder in image-number order, sorted
    // once and kept until a match of that target changes.
    const std::vector<CObjectID>& GetSubjectImageList(const CObjectID& subject);
    const std::vector<CObjectID>& GetFamilyImageList(const CObjectID& family);
    const std::vector<CObjectID>& GetFolderImageList(const CObjectID& folder);
    // The images ordered by their number, equal numbers by id.
    std::vector<CObjectID> SortByImageNumber(const std::set<CObjectID>& images);
    // Writes the records a shift left for the idle tick; a failing write passes on, that
    // record dropped and the others kept for the next tick.
    void WritePendingMatches();
    // A removed image's match leaves the cache and the backlog.
    void ForgetImageMatch(const CObjectID& image);

private:
    class SqlMatchStore;
    class SqlMatchSequence;
    const std::vector<CObjectID>& MatchedImageList(std::int32_t kind, const CObjectID& target);
    // The shared bodies of matching by number and matching one match.
    void MatchByNumber(std::int32_t number, const MatchTarget& target);
    void MatchImageWithTarget(const CObjectID& match, const MatchTarget& target);
    // The position of the match in the individual images (the count for the empty id, -1 for
    // an id that is not there).
    std::int32_t MatchPosition(const CObjectID& match);
    // Runs the shift over the individual images from the match's position; an unknown id
    // throws std::out_of_range.
    bool RunMatchShift(const CObjectID& match, bool (*shift)(MatchSequence&));
    bool m_deferMatchWrites = false;
    std::map<CObjectID, MatchRecord> m_pendingMatchWrites;

public:
    // --- Aspect ratios (thedocumentsql_aspectratios.cpp) --------------------------------
    // One set per image type, read at its first use after the job was opened, closed or
    // refreshed: the job's own AspectRatios rows with the default rows of its scope (those
    // marked inherited; the general and account defaults come first, then the job's own, then
    // the workspace's and the season's), its ImageTrims row and its HeadGuides row. A change
    // writes the job's own presets (inherited ones are never written back), its trim and its
    // head guides in one transaction. A failed write passes on and leaves the database as it
    // was, and then fires nothing.
    const AspectRatioSet& GetAspectRatios(std::int32_t imageType) override;
    void SetAspectRatios(std::int32_t imageType, const AspectRatioSet& set) override;
    bool EditAspectRatios(QWidget* parent, bool& solidLines) override;
    // The trim the job gives the images of the set that have none of their own.
    struct ImageTrim {
        bool IsOn = false;
        std::int32_t X = 1;
        std::int32_t Y = 1;
    };
    ImageTrim GetImageTrim(std::int32_t imageSet);

private:
    struct LoadedAspectRatios {
        AspectRatioSet Set;
        bool NeedsLoad = true;
    };
    // The set of the image type, read first when needed.
    AspectRatioSet& GetAspectRatioSet(std::int32_t imageType);
    void LoadAspectRatios(std::int32_t imageType, AspectRatioSet& set, std::int32_t seasonId, std::int32_t workspaceId,
                          std::int32_t accountId, std::int32_t jobId);
    void SaveAspectRatios(std::int32_t imageType, const AspectRatioSet& set);
    // Emptied with the job's other caches.
    std::map<std::int32_t, LoadedAspectRatios> m_aspectRatios;

public:
    // --- Auxiliary bitmap store ---------------------------------------------------------
    bool UsesAuxiliary() const { return m_usesAuxiliary; }
    // The job's store for one use: its MySQL tables when the job's auxiliary name is empty,
    // else its auxiliary file (opened as OpenAuxiliaryFile does); none when the job has no
    // store or the file cannot be opened.
    std::unique_ptr<Auxiliary> OpenAuxiliary(bool writable, bool create);
    // Makes a new, empty store for the job and fills the sizes of its image sets: the group
    // images from the sub-sample (0: the set's default), the individual images from their
    // default. An empty name makes the MySQL tables the store; otherwise the file at the path
    // is made anew (its folders made, a file there replaced). False when the file cannot be
    // made; the job is then unchanged.
    bool CreateAuxiliaryStore(const QString& auxiliaryName, const QString& filePath, std::int32_t subSampleId);
    // The first folder of the job's auxiliary folders (Paths rows of type 0, the job's own
    // scope first) that holds the file name; empty when none does.
    QString FindAuxiliaryFile(const QString& fileName);
    // Opens the job's store at job open (a file read-only) and reads the sizes of its image
    // sets. False when the file cannot be opened.
    bool AttachAuxiliaryStore(const QString& auxiliaryName, const QString& filePath);
    // Replaces the sizes of the image set (-2 or -1) in the store, and in the list the back
    // end keeps, by those of the sub-sample (0: the set's default).
    void SetAuxiliaryImageSizes(Auxiliary& store, std::int16_t imageSet, std::uint32_t subSampleId);
    // The sizes of the image set; empty before a store is created or attached.
    ImageSizeList GetAuxiliaryImageSizes(std::int32_t imageSet) const;
    // The folder with its job tokens replaced (SubstituteJobTokens of jobtokens.h) by the
    // job's safe name and the job's fields, and whether every token had a value.
    std::pair<bool, QString> SubstituteJobTokens(const QString& path);

    // --- Offer and products (orders/sqloffer.cpp) ---------------------------------------
    // The Products, Offers, Packages and PackageProducts rows. The offer is read once and
    // kept until a save, an open, a close or a refresh; the offer descriptions and package
    // texts are kept per key until a save or the job's state is reset. A save of several
    // rows is one transaction.
    ProductRecord GetProduct(const QString& productKey) override;
    void SaveProduct(const ProductList& products) override;
    OfferRecord GetOffer() override;
    // The job takes the offer inside the same transaction; the keys name its season,
    // workspace and account. Packages the offer no longer has stay stored.
    bool SaveOffer(const OfferRecord& offer, const OfferScopeKeys& keys) override;
    QString GetOfferDescription(const QString& offerKey) override;
    // Empty texts and sequence 0 for a key no package has.
    PackageTexts GetPackageTexts(const QString& packageKey) override;
    // The price of the number of packages in the job's price list; 0 when it has none.
    COleCurrency GetPackageSellPrice(const QString& packageKey, std::int32_t number) override;

    // --- Orders in memory (orders/) -----------------------------------------------------
    // Every order of the job is read in one pass on first need and served from memory after
    // that; the order-item index and the order-key cache are rebuilt when stale. Closing the
    // job and Freeze(1) make them stale.
    using COrderCache = SqlOrderCache;
    // The cached order of the key, valid until the cache next changes (callers copy it). A
    // stale cache is reloaded first, and what fails, also a key the load does not find,
    // reaches the caller; a current cache that lacks the key is reloaded once, and the shared
    // empty record comes back when that fails.
    const OrderRecord& LoadOrders(const QString& orderKey);
    // Enter or remove the order's items that target a subject, folder or family, each under
    // the object its target key names now.
    void IndexOrderItems(const QString& orderKey);
    void UnindexOrderItems(const QString& orderKey);
    // The order-item index, rebuilt from every order of the job when stale.
    const OrderItemIndex& GetOrderItemIndex();
    // Order key -> OrderID of every order of the job, read again when stale.
    const std::map<QString, QString>& GetOrderKeyCache();
    // By the orders filter (ordersfilter.h); filter 4 takes source 3 alone.
    QStringList GetFilteredOrderIds() override;

    // --- Storing and deleting orders (orders/sqlorderstore.cpp, sqlorderdelete.cpp) -------
    // A record whose key the open job holds replaces that order in one transaction, keeping
    // the pre-orders it came from; a key of another job's order is refused with nothing
    // written. Once committed, the replaced order's events come first, then the three order
    // mirrors follow inside ProcessOrdersBeginEvent and ProcessOrdersEndEvent; a failure
    // raises only that pair.
    void InsertOrder(const OrderRecord& order) override;
    // QueueRemoveEvent for each pack page removed, then ProcessOrdersBeginEvent and
    // ProcessOrdersEndEvent; a key the job does not hold does nothing.
    void DeleteOrder(const QString& orderKey) override;
    void SetOrderItemText(const QString& orderKey, const QString& orderItemKey, const QString& name,
                          const QString& value) override;

    // --- Order queries (orders/sqlorderqueries.cpp) -------------------------------------
    QString OrderKeyFromId(const QString& orderId) override;
    QString OrderItemKeyFromId(const QString& orderItemId) override;
    QString OrderIdFromKey(const QString& orderKey) override;
    QString OrderItemIdFromKey(const QString& orderItemKey) override;
    bool CheckPreOrderPackages(const PreOrderItemList& items) override;

    // --- Retouch queue (orders/sqlretouches.cpp) ----------------------------------------
    // The Retouches rows, shared by every client of the database: a lock code keeps two
    // workstations from taking one request. Each operation is one statement (the pending
    // mark two), without a transaction.
    // ProcessOrdersBeginEvent and ProcessOrdersEndEvent around its statement.
    void CreateOrderRetouches() override;
    RetouchList GetRetouches(std::int32_t flags) override;
    QString LockRetouch(const QString& retouchId, const QString& user, bool force) override;
    bool FinishRetouch(const QString& retouchId, const QString& lockCode, bool complete) override;
    // The mark is the object's one row without an order, made when first set; the answer is
    // remembered until the job is closed, also against other clients' changes. Setting it
    // raises ObjectRetouchChangeEvent, the object's change event, then ItemEvent.
    void SetRetouchPending(const CObjectRef& object, bool pending, bool completed) override;
    bool GetRetouchPending(const CObjectRef& object) override;

    // --- Order sets and pre-orders (orders/) --------------------------------------------
    // The PreOrderSets, PreOrders, PreOrderItems and Customers rows of the job, with three
    // caches of them (the order sets, the pre-orders by set, customer and object, and the
    // same by object), each read in one statement on first use and kept until the job is
    // closed; a change updates a current cache or marks it stale. Database errors pass on.
    // Item lists are stored in their stored form (MergeComponentsIntoOptions).
    OrderSetIds GetOrderSetIds() override;
    CObjectID AddOrderSet(const QString& name) override;
    // The job's pre-orders of the source set go to the target; the source set stays.
    void MoveOrderSet(const CObjectID& target, const CObjectID& source) override;
    // Deletes the orders made from the set's pre-orders, then the set.
    void RemoveOrderSet(const CObjectID& orderSet) override;
    void RenameOrderSet(const CObjectID& orderSet, const QString& name) override;
    // Empty for a set the job does not have, which is not entered into the cache either.
    QString GetOrderSetName(const CObjectID& orderSet) override;
    // DeletePreOrders and InsertPreOrder in one transaction: a failure leaves everything as
    // it was and raises no event.
    CObjectID ReplacePreOrders(const CObjectRef& object, const PreOrderItemList& items, const CObjectID& customer,
                               const CObjectID& orderSet) override;
    // All or nothing in one transaction; an empty customer id takes the object's customer,
    // made when the job has none.
    CObjectID AddPreOrder(const CObjectRef& object, const PreOrderItemList& items, const CObjectID& customer,
                          const CObjectID& orderSet) override;
    PreOrderGroupMap GetObjectPreOrders(const CObjectRef& object) override;
    PreOrderMap GetPreOrders(const CObjectRef& object, const CObjectID& customer, const CObjectID& orderSet) override;
    // Each object once.
    ObjectRefs GetPreOrderedObjects(const CObjectID& orderSet) override;
    // With the orders made from them, each through DeleteOrder.
    void DeletePreOrders(const CObjectRef& object, const CObjectID& orderSet) override;
    // "*" stands for every order set.
    bool HasPreOrders(const CObjectRef& object, const CObjectID& orderSet) override;
    void UpdatePreOrder(const CObjectID& preOrder, const PreOrderItemList& items) override;
    // Locks the counted rows until the caller's transaction ends.
    bool HasOpenPreOrders(const CObjectID& orderSet) override;
    // Writes one pre-order and its items inside the caller's transaction; an empty customer
    // id is first replaced by that of the object's customer, found or made.
    CObjectID InsertPreOrder(const CObjectRef& object, const PreOrderItemList& items, CObjectID& customer,
                             const CObjectID& orderSet);
    // The pre-order's items take the list's place (a shorter list drops the surplus
    // positions); the owner the pre-order cache, loaded first when stale, knows for it (kind 0
    // when none).
    PreOrderOwner WritePreOrderItems(const CObjectID& preOrder, const PreOrderItemList& items);
    // The caches, reloaded first when stale.
    const OrderSetTable& GetOrderSetCache();
    const PreOrderTable& GetPreOrderCache();
    const std::map<CObjectRef, PreOrderGroupMap>& GetObjectPreOrderCache();

    // --- Products of an object's orders (orders/sqlorderedproducts.cpp) ------------------
    // Package lines of the job's offer become components; an item that has components stays.
    PreOrderItemList ExpandPackageItems(const PreOrderItemList& items) override;
    // From the job's order items made from a pre-order or of source 1 or 3, each answer kept
    // by object and type until the job is opened, closed or refreshed.
    TemplateCopies GetOrderedTemplates(const CObjectRef& object, std::int32_t productType) override;
    OptionCopies GetOrderedProductOptions(const CObjectRef& object, std::int32_t productType) override;

    // Hands an event of the back end's own changes to its document; nothing while the back
    // end stands alone.
    void FireEvent(Event& event) const;

    // --- Order queries and order-item identification (orders/) -------------------------
    // The order list, the orders and the per-object item lists answer from the order caches
    // above; the item look-up asks the database for the item's order (in any job) first.
    // In key order.
    QStringList GetOrderIds() override;
    // What LoadOrders gives for the key, copied.
    OrderRecord GetOrder(const QString& orderKey) override;
    OrderItem GetOrderItem(const QString& orderItemKey) override;
    // An object without items gets an empty entry in the order-item index.
    OrderItemsWithOrders GetObjectOrderItems(const CObjectRef& object, const QList<std::int32_t>& sourceGroups,
                                             const QList<std::int32_t>& sourceVariants) override;
    // Of the orders of sources 0 to 2 only.
    QString GetOrdersText(const CObjectRef& object, const QString& orderSetFilter) override;
    QString GetOrderText(const QString& orderKey) override;
    // Every item of the order, in item order, with the order's key.
    OrderItemsWithOrders ListOrderItems(const QString& orderKey);
    QString FormatOrderItems(const OrderItemsWithOrders& items);
    // Whether an order of any job has the key, and that order's JobID (0 for none).
    bool OrderExists(const QString& orderKey);
    std::int32_t GetOrderJobId(const QString& orderKey);

    // The subjects, families or folders of the job whose texts begin with the
    // identification's (the database's LIKE, so "%" and "_" are wildcards there), sorted by
    // those texts; an identification with no text to compare gives the empty iterator, as
    // any other kind does.
    class CMyOrderItemIdentifyIterator;
    std::unique_ptr<COrderItemIdentifyIterator> GetIdentifyCandidates(
        const COrderItemIdentifiyObject& identification) override;
    std::unique_ptr<COrderItemIdentifyIterator> GetFamilyCandidates(const COrderItemIdentifiyFamily& identification);
    std::unique_ptr<COrderItemIdentifyIterator> GetFolderCandidates(const COrderItemIdentifiyFolder& identification);
    std::unique_ptr<COrderItemIdentifyIterator> GetSubjectCandidates(const COrderItemIdentifiySubject& identification);
    // Assigns the item of the open job to the object (2 subject, 4 family, 1 folder, 5
    // ticket; any other kind clears the assignment) with the status, in one transaction with
    // the item's pack pages deleted and, for status 1, its retouch entries moved from its
    // former object to the new one; then the cached item and the order-item index follow and
    // OrderItemIdentifiedEvent is raised. An item key the job's orders do not hold raises
    // CMyException E_INVALIDARG and writes nothing; a failing statement rolls all back.
    void IdentifyOrderItem(const QString& orderItemKey, std::int32_t identificationStatus,
                           const CObjectRef& object) override;
    // A key the job has already keeps its object.
    void AddIdentifiedLookup(const QString& key, const CObjectRef& object) override;
    IdentifiedLookupMap GetIdentifiedLookups() override;

protected:
    // The open job, as opening it sets it.
    bool m_open = false;
    QString m_jobName;
    std::int32_t m_jobId = 0;
    std::int32_t m_accountId = 0;
    std::int32_t m_workspaceId = 0;
    std::int32_t m_seasonId = 0;
    std::int32_t m_offerId = 0;
    bool m_prePaid = true;
    bool m_primaryImageFirst = false;
    bool m_monitorMismatched = false;
    // Which builds made and last saved the job; a database job records neither.
    CJobVersionInfo m_creator;
    CJobVersionInfo m_saver;
    // The job's offer, read on first use; the empty offer until then.
    OfferRecord m_offer;
    bool m_offerStale = true;
    // The job's orders, the order-item index and the order-key cache, each with its stale
    // flag (the order cache's is its own).
    COrderCache m_orderCache;
    OrderItemIndex m_orderItemIndex;
    bool m_orderItemIndexStale = true;
    std::map<QString, QString> m_orderKeys;
    bool m_orderKeysStale = true;
    // Runs between the order load's key snapshot and its other statements; tests store an
    // order there to see that the load leaves it out.
    std::function<void()> m_afterOrderKeySnapshot;
    // The retouch marks read or set since the job was opened.
    std::map<CObjectRef, bool> m_retouchPending;

    // The job's order sets and pre-orders in memory.
    SqlPreOrderCaches m_preOrderCaches;
    // The answers of GetOrderedTemplates and GetOrderedProductOptions by object (kind and id)
    // and product type, so that objects of different kinds with one id keep apart.
    using OrderedProductKey = std::pair<CObjectRef, std::int32_t>;
    std::map<OrderedProductKey, TemplateCopies> m_orderedTemplates;
    std::map<OrderedProductKey, OptionCopies> m_orderedOptions;

    // Forgets what the back end keeps of the open job, leaving the idle work without
    // writing; the job's identity and the recorded image changes stay.
    void ResetJobState();

private:
    // The code and description of one scope row, read once.
    struct ScopeText {
        QString code;
        QString description;
        bool stale = true;
    };

    // The writes recorded for one image, by aspect and view.
    struct PendingImageChange {
        std::map<std::pair<std::uint32_t, std::int32_t>, std::function<void()>> writes;
    };

    QString GetScopeText(const char* table, std::int32_t id, ScopeText& record, bool wantDescription);
    // Orders in memory (orders/): a statement whose one parameter is the job's JobID; the
    // order load behind LoadOrders; the order caches forgotten.
    std::unique_ptr<sql::Result> RunJobStatement(const char* statement);
    void ReadOrders();
    void ResetOrderCaches();
    // Steps of the pre-order operations: the object's customer, found or made from its key,
    // e-mail and names; the object's pre-orders of the set deleted with the orders made from
    // them, giving the customers they were filed under and the empty id; ObjectOrderChangeEvent.
    CObjectID FindOrMakeCustomer(const CObjectRef& object);
    std::set<CObjectID> DeletePreOrderRows(const CObjectRef& object, const CObjectID& orderSet);
    void FirePreOrderChange(const CObjectRef& object, const CObjectID& orderSet);
    // After an order's rows are committed gone: QueueRemoveEvent for each pack page
    // (PackPageID, QueueID) in turn, then the mirrors forget the order inside
    // ProcessOrdersBeginEvent and ProcessOrdersEndEvent.
    void FinishOrderRemoval(const QString& orderKey, const std::vector<std::pair<QString, QString>>& packPages);
    // The pre-order caches and the ordered-product answers forgotten.
    void ResetPreOrderCaches();
    void ResetOrderedProductCaches();
    // The text of the job field of the name through the document's lookup (the back end's
    // own fields without a document); empty when there is none.
    QString JobFieldText(const QString& name);
    std::unique_ptr<Auxiliary> OpenMysqlAuxiliary() const;
    void ReadAuxiliaryImageSizes(Auxiliary& store);

    // Steps of making and opening a job.
    void InsertJobRow(const QString& name, const SqlNewJobValues& values);
    void CopyJobDefaults();
    // The job-level fields with a default text get it as their value: a graphic field the
    // picture of the file it names (no value when none is found), any other the text in the
    // field's form (thedocumentsql_details.cpp).
    void ApplyJobDetailDefaults();
    void CreateJobAuxiliaryStore(const SqlNewJobValues& values);
    // False when the user gave up on an auxiliary file that cannot be found or opened.
    bool OpenJobAuxiliaryStore(const QString& auxiliaryName);
    // Steps of the properties (thedocumentsql_properties.cpp); each true when it changed
    // something.
    bool ApplyNameProperty(const QString& name);
    bool ApplyScopeProperty(const char* statement, std::int32_t id, std::int32_t& member);
    // A failure of the store is shown in the error box and changes nothing.
    bool ApplyAuxiliaryProperty(const SqlJobProperties& properties);
    bool ApplySubSampleProperty(std::int32_t subSampleId);
    // Makes the store of the name (the MySQL tables for an empty one; an existing file is
    // refused), fills it with the job's bitmaps from the store it has, names it in the job's
    // row and only then makes it the job's store. A failure passes on and leaves the job on
    // its old store, a file made on the way removed.
    void SwitchAuxiliaryStore(const QString& name, const QString& path, std::int32_t subSampleId);
    // Moves the open file under the path, refusing an existing file; a new name is stored in
    // the job's row. A failure passes on and changes nothing.
    bool MoveAuxiliaryFile(const QString& path, const QString& name);
    void StoreAuxiliaryName(const QString& name);
    // Whether a job other than the open one names the auxiliary file.
    bool IsAuxiliaryOfOtherJob(const QString& auxiliaryName);
    // The template folders and the catalogue's source, as a job open or a new job takes them.
    void LoadJobTemplates(bool loadTemplates);
    // QueuesSelectedEvent, then TemplateFolderEvent when the folder is no longer the one given.
    void AnnounceJobSelections(const QString& previousTemplateFolder);
    void ClearFolderLists();

    SqlConnection m_connection;
    bool m_usesAuxiliary = false;
    QString m_auxiliaryName;
    QString m_auxiliaryPath;
    std::map<std::int32_t, ImageSizeList> m_auxiliaryImageSizes;
    ScopeText m_accountText;
    ScopeText m_workspaceText;
    ScopeText m_seasonText;
    ScopeText m_offerText;
    // The offer descriptions and package texts asked for, by key.
    std::map<QString, QString> m_offerDescriptions;
    PackageTextsMap m_packageTexts;
    QString m_templateFolder;
    SqlFolderLists m_folderLists;
    QString m_selectedQueue;
    // The colour setting of an image set as the job stores it; the profile for space -2.
    struct ColorSettings {
        std::int32_t colorSpace = 0;
        QByteArray profile;
    };
    // Read on first use per set and kept until the job's state is reset.
    const ColorSettings& GetColorSettings(std::int32_t imageSet);
    // Writes the setting in one transaction, then keeps it and emits icmChanged; a failure
    // passes on and leaves the kept setting as it was.
    void StoreColorSettings(const ColorSettings& settings, std::int32_t imageSet);
    std::map<std::int32_t, ColorSettings> m_colorSettings;
    std::unique_ptr<CDesigns> m_designs;
    std::unique_ptr<SqlEntityCache> m_entities;

    // Steps of the entity operations.
    SqlEntityCache& Entities();
    // Fills the list (and the record, when given) with the level's definitions of the scope.
    void LoadDetailFields(DetailFields& fields, DetailTagCodes* codes, std::int32_t level, std::int32_t seasonId,
        std::int32_t workspaceId, std::int32_t accountId, std::int32_t jobId);
    // The level of the open job's field set read again, and what was built on its old list
    // dropped.
    void ReloadDetailLevel(std::int32_t level);
    void SetDetailFields(std::int32_t level, const DetailFields& fields);
    void SetTagCodes(std::int32_t level, const DetailTagCodes& codes);
    void SaveTagCodes(const DetailTagCodes& codes, std::int32_t level, std::int32_t jobId);
    SqlEntityCache& LoadJobDetails();
    // The folder's cached record, read first when needed.
    CFolderData& FolderRecord(const CObjectID& folder);
    std::string FolderRecordStatement(const std::vector<const DetailFieldDef*>& columns, const char* condition) const;
    // Every folder of the job in one statement per table (records with their parents, extras,
    // tags, first group pages); entries already cached stay as they are. Once per job until a
    // refresh point: later calls do nothing.
    void ReadAllFolders();
    // The job's folder ids, read when stale.
    SortedIdList& FolderIds();
    // Writes the key to the row and to the record when it is cached.
    void StoreFolderKey(const CObjectID& folder, const QString& key);
    // The folder's own event, then FolderEvent.
    void AnnounceFolderChange(Event& event);
    void UpdateFolderMask(const CObjectID& folder, const char* statement, std::uint32_t CFolderData::*mask,
                          std::uint32_t value);
    // The family's cached record, read first when needed (an id without row gets a record
    // of its id alone).
    CFamilyData& FamilyRecord(const CObjectID& family);
    // Every family of the job in one statement per table (records with their sets and home
    // folders, extras, members, further folders, tags); entries already cached stay. Once per
    // job until a refresh point: later calls do nothing.
    void ReadAllFamilies();
    // The job's family ids, read when stale.
    SortedIdList& FamilyIds();
    // The job's family sets, read when stale.
    std::map<CObjectID, CFamilySetInfo>& FamilySets();
    // The family's members with their records, read when not loaded.
    const IdSet& FamilyMembers(const CObjectID& family);
    // The set's (empty: no set's) families or the folder's (empty: no folder's) home families,
    // read when not loaded; each family read is recorded under its owner.
    // The statement run with the value and the id bound in this order.
    void RunWithId(const char* statement, const sql::Value& first, const CObjectID& id);
    // The family's owner in the index, read by the statement (bound with the family) when the
    // family has none there yet.
    const QString& OwnerOf(IdOwnerIndex& owners, const char* statement, const CObjectID& family);
    // The families (subjects) under the label ignoring case, read by the statement (bound with
    // the job and the label) when the label is not loaded; none for the empty label.
    ObjectIds LabelledIds(LabelIndex& labels, const char* statement, const QString& label);
    const IdSet& OwnedFamilies(IdRelationIndex& families, IdOwnerIndex& owners, const char* column,
                               const CObjectID& owner);
    // The cached record of the subject; the first miss of a job reads every record of the job
    // at once, a later miss the one record (an id without row gets a record of its id alone).
    CItemRecord& SubjectRecord(const CObjectID& subject);
    void ReadAllSubjectRecords();
    // The member folders and the families of every subject of the job, one statement each;
    // entries already loaded stay as they are.
    void ReadAllSubjectLinks();
    // Reads them when the index has no entry for the subject and they were not read yet.
    void ReadSubjectLinksFor(const IdRelationIndex& index, const CObjectID& subject);
    const SortedIdList& SubjectIds();
    // Forgets the subject's name key and marks the unique values stale.
    void DropSubjectNameKeys(const CObjectID& subject);
    // The rows of a subject or folder id read by the statement into the ids.
    ObjectIds ReadIds(const std::string& statement, const CObjectID& id);
    // Reads the relationships of one folder (or subject) into its side of the cache, unless
    // that key's side is loaded.
    void LoadRelationshipSide(bool ofFolder, const CObjectID& key);
    // Steps of the image operations.
    SqlImageCache& ImageCache();
    void FillImageRecord(sql::Result& row, std::size_t columnFields, ImageRecord& record);
    // Every image record of the job with its extras, views, faces and marks, its set and its
    // links, in one statement per table; records already cached stay as they are.
    void ReadAllImageRecords();
    // One row of the extras, views, faces or marks statements into the image's record.
    static void ReadImageExtra(sql::Result& row, const DetailFields& fields, ImageRecord& record);
    static void ReadImageView(sql::Result& row, ImageRecord& record);
    static void ReadImageFace(sql::Result& row, ImageRecord& record);
    static void ReadImageMarks(sql::Result& row, ImageRecord& record);
    // One setting change of an image: the record must load; then, while deferring, the redo
    // (the setter called again, which then writes) is recorded under the aspect, otherwise
    // the write runs. Only then does apply change the cached record; while deferring the
    // event is fired after it.
    void ChangeImageSetting(const CObjectID& image, std::uint32_t aspect, std::function<void()> redo,
        const std::function<void()>& write, const std::function<void(ImageRecord&)>& apply, Event& changed);
    // Stores the row's thumbnail and original and its mask file (or deletes the mask row).
    void WriteInsertedImageRows(const QByteArray& thumbnail, const QByteArray& original, const QString& maskPath);
    CObjectID LastInsertedImage();
    // The image's stored Thumbnail, or with original its Original; NULL without a row.
    sql::Value StoredImageBitmap(const CObjectID& image, bool original);
    // The auxiliary copy of at most the preview size (KB) with the colour settings applied;
    // none without a store, a preview size or a copy that loads.
    ImageBitmap ReadAuxiliaryDraft(const CObjectID& image, std::int32_t previewSize);
    ImageColorSettings ColorSettingsOf(const CObjectID& image);
    // The picture with the image's turns and flips applied when oriented; a null one as it is.
    QImage AsShown(const CObjectID& image, const QImage& picture, bool oriented);
    void DeleteAuxiliaryImages(const CObjectID& image);
    // The graphics of the open job (thedocumentsql_graphics.cpp): the keys and the
    // GraphicIDs of its rows, read first when stale; the record of a key as its row holds it
    // (an empty one without a row), read once for the open job; the full picture of the
    // auxiliary store and of the source file; the file a source names.
    std::set<CObjectID>& GraphicKeyList();
    std::map<CObjectID, QString>& GraphicIdMap();
    const CGraphicEntry& GetGraphicRecord(const CObjectID& key);
    CGraphic LoadGraphicFromAuxiliary(const CObjectID& key);
    CGraphic LoadGraphicFromSource(const CObjectID& key);
    QString ResolveGraphicSource(const QString& source);
    // Steps of the group page operations.
    SqlGroupCache& Groups();
    void LoadGroupIds();
    CGroup& LoadGroup(const CObjectID& group);
    // The page's rows and names with their faces, as LoadGroup reads them.
    CGroupNames LoadGroupNames(const CObjectID& group);
    void StoreGroupNames(const CObjectID& group, const CGroupNames& names);
    void CacheGroupFolder(const CObjectID& group, const CObjectID& folder);
    // Without a sub-type no filter.
    std::vector<CObjectID> QuerySubjectGroups(const CObjectID& subject, const std::optional<QString>& subType);
    // The thumbnail of a new bitmap of the image: its colour settings without sharpening.
    ImageBitmap NewImageThumbnail(const CObjectID& image, const ImageBitmap& bitmap);
    // Keeps a cached entry of the image in step with its new bitmap.
    void RefreshCachedBitmap(const CObjectID& image, const ImageBitmap& bitmap);
    // The view sets of the open job by code, read again when stale.
    std::map<QString, CObjectID, NoCaseTextLess> m_imageViewSets;
    bool m_imageViewSetsStale = true;
    // Forgets the view sets, so that their next use reads them, and announces the change.
    void AnnounceImageViewSetsChanged();
    bool m_deferImageWrites = true;
    std::map<CObjectID, PendingImageChange> m_pendingImageChanges;
    // Last, so that it is made once the rest is and goes first.
    std::unique_ptr<MyEventSink> m_eventSink = std::make_unique<MyEventSink>(*this);
};
