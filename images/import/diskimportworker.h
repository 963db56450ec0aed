#pragma once

#include "document/images/imagebackend.h"
#include "document/images/imagecolorsettings.h"
#include "images/import/importfilereading.h"
#include "imaging/interfaces.h"
#include "storage/comptr.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

class ImportSignals;

// One image a disk import hands to its dialog: the file, its place in the run's list, the
// image and its preview (with the import's settings applied), whether and how it is to be
// added, the settings it is added with and its barcode text.
struct DiskImportRecord {
    QString path;
    std::int32_t position = 0;
    ComPtr<qyvImage::IImage> image;
    ComPtr<qyvImage::IImage> preview;
    // The job's thumbnail of the image, made where it was read; none: the job makes it.
    ComPtr<qyvImage::IImage> draft;
    bool import = true;
    bool reference = true;
    bool keepPath = true;
    bool dontMatch = false;
    ImageColorSettings settings;
    QString barcode;
    // The run the record belongs to, so that a dialog drops records of a run it stopped.
    std::uint64_t run = 0;
};

// A file of a run that was skipped, or imported although damaged, and why; the run tells
// them all at its end.
struct DiskImportNote {
    QString path;
    QString reason;
};

// The questions a worker asks of its dialog, and the answers it understands.
enum class DiskImportProblem : std::int32_t { kCannotRead = 0, kNoPicture = 1, kInvalidNumber = 2 };
enum class DiskImportAnswer : std::int32_t { kAbort, kRetry, kIgnore, kOk, kCancel };

// Where a worker reports, each call on the dialog's thread. The calls marked "sent" block the
// worker until the dialog returns from them; the others are posted and answered through the
// signals' answer event.
class DiskImportHost {
public:
    virtual ~DiskImportHost() = default;
    // Sent as each file is taken up.
    virtual void OnFileStarted(const QString& path, std::int32_t position, std::int32_t count) = 0;
    // Posted while a file loads, sent at its start (0) and once it is read (100).
    virtual void OnFileProgress(std::int32_t position, std::int32_t percent) = 0;
    virtual void OnFileProblem(std::uint64_t run, DiskImportProblem problem, const QString& path) = 0;
    virtual void OnImageRead(std::shared_ptr<DiskImportRecord> record) = 0;
    // Sent after each file, read or skipped.
    virtual void OnFileDone(const QString& path, std::int32_t position, std::int32_t count) = 0;
    // Sent last: the run went through its list, or was stopped, with the images imported and
    // the files skipped or damaged on the way, in list order.
    virtual void OnRunEnded(bool finished, std::int32_t imported, const std::vector<DiskImportNote>& notes) = 0;
    // Sent when the run fails on an error it cannot go on after.
    virtual void OnRunFailed(const QString& message) = 0;
};

// Everything a run takes at its start, so that the worker never reads what the dialog
// changes.
struct DiskImportRun {
    QStringList paths;
    std::uint64_t run = 0;
    bool indexed = false;
    bool reference = true;
    bool keepPath = true;
    ImportReadOptions read;
    bool leadMode = false;
    bool importLeadImage = true;
    bool dontMatchLead = false;
    ImageColorSettings settings;
    bool draftResize = false;
    // Makes the job's thumbnail of each image on the thread that read it, so that adding
    // the image does not decode it again; empty: the job makes it as it adds the image.
    ImageDraftMaker makeDraft;
    // At most this many files are read ahead, each on a thread of the run's own pool.
    int readAhead = 1;
};

// Starts the worker of a run on a thread of its own. The worker reads ahead in list order,
// hands the images over one at a time (waiting for each answer), sets idle as its last act
// before it reports the end, and goes with its thread. A worker that cannot start still sets
// idle and reports a stopped run with 0 images.
void StartDiskImportWorker(DiskImportRun run, std::shared_ptr<ImportSignals> channel, DiskImportHost* host);
