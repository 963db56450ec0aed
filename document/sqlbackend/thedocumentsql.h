#pragma once

#include "document/sql/auxiliarystore.h"
#include "document/sqlbackend/sqlconnection.h"
#include "document/thedocumentimpl.h"
#include "foundation/objectid.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class CDesigns;

// The status bit of an image set among an image's status flags: 0x80000 for the group images
// (-1), 0x10000 for every other set.
std::uint32_t ImageSetStatusFlag(std::int32_t imageSet);

// The back end that keeps the open job in the MySQL job database, its bitmaps in an auxiliary
// store (Auxiliary). Nearly every statement runs through the connection's statement cache.
// Image changes are written later, one image per tick of the idle-work timer, while the
// deferral flag is set; closing and freezing the job write them first, and so does the
// destruction of the back end, which then leaves the idle work.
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
    // Creating and opening jobs in the job database come with the job's lifecycle; until
    // then this back end opens no job and these answer false.
    bool NewJob(const QString& path, std::int32_t flags, const NewJobParameters& parameters, bool copyDesigns) override;
    bool OpenJob(const QString& path, std::int32_t flags) override;
    bool ReopenJob(std::int32_t flags) override;
    // Nothing to write: the job database holds every change already.
    bool Save() override;
    bool SaveJobAs() override;
    bool Compact() override;
    // Under a freeze: writes the deferred image changes, announces the close (FileClosingEvent
    // and fileClosing), forgets the job's cached state and the catalogue's source, then
    // FileCloseEvent and fileClosed. True, also when no job was open.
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
    // The image services answer these from the job's settings; until then no image set is
    // indexed and the job has no height indicators.
    bool HasIndexedImages(std::int32_t imageSet) override;
    HeightSettings GetHeightSettings() override;

    // --- Selection and properties -------------------------------------------------------
    // A new folder fires TemplateFolderEvent; the same one changes nothing.
    void SetTemplateFolder(const QString& path) override;
    QString GetTemplateFolder() override;

    // --- Designs ------------------------------------------------------------------------
    CDesigns* GetDesigns() override;

    // --- Freeze -------------------------------------------------------------------------
    // The shared freeze, then the deferred image changes are written.
    void Freeze(std::int32_t mode) override;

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

protected:
    // The open job, as opening it sets it.
    bool m_open = false;
    QString m_jobName;
    std::int32_t m_jobId = 0;
    std::int32_t m_accountId = 0;
    std::int32_t m_workspaceId = 0;
    std::int32_t m_seasonId = 0;
    std::int32_t m_offerId = 0;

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
    // The text of the job field of the name through the document's lookup (the back end's
    // own fields without a document); empty when there is none.
    QString JobFieldText(const QString& name);
    std::unique_ptr<Auxiliary> OpenMysqlAuxiliary() const;
    void ReadAuxiliaryImageSizes(Auxiliary& store);

    SqlConnection m_connection;
    bool m_usesAuxiliary = false;
    QString m_auxiliaryName;
    QString m_auxiliaryPath;
    std::map<std::int32_t, ImageSizeList> m_auxiliaryImageSizes;
    ScopeText m_accountText;
    ScopeText m_workspaceText;
    ScopeText m_seasonText;
    ScopeText m_offerText;
    QString m_templateFolder;
    std::unique_ptr<CDesigns> m_designs;
    bool m_deferImageWrites = true;
    std::map<CObjectID, PendingImageChange> m_pendingImageChanges;
};
