/*
 * Imports a list of files on a thread of its own, reading ahead on a pool while one loop takes the
 * results strictly in list order. For each file the loop waits for Prepare, lets TakeFile settle a
 * failed read with the user, then has HandOver pass the image to the host and wait for its answer.
 * The pool's threads run only Prepare, which changes no member, so the count, the notes and the
 * barcode rule belong to the loop's thread and need no lock. A stop is noticed between these steps
 * and in the waits for an answer.
 */
#include "images/import/diskimportworker.h"

#include "document/images/resizebysetting.h"
#include "images/import/importbarcodetext.h"
#include "images/import/importlog.h"
#include "images/import/importpreview.h"
#include "images/import/importsignals.h"

#include <QFuture>
#include <QThreadPool>
#include <QtConcurrent>

#include <deque>
#include <exception>
#include <system_error>
#include <thread>

namespace {

// One file read ahead: what was read, the preview made from it, or why it failed.
struct ReadAhead {
    ImportFileRead read;
    ComPtr<qyvImage::IImage> preview;
    ComPtr<qyvImage::IImage> draft;
    // Filled only when Prepare caught an exception, and it ends the run. A file that is missing or
    // no picture is told by read.status instead, and the user is asked about it.
    QString error;
};

class DiskImportWorker {
public:
    DiskImportWorker(DiskImportRun run, std::shared_ptr<ImportSignals> channel, DiskImportHost* host)
        : m_run(std::move(run)), m_signals(std::move(channel)), m_host(host)
    {
    }

    void Run();

private:
    enum class Step { kNext, kStop };

    ReadAhead Prepare(const QString& path, std::int32_t position) const;
    // The job's thumbnail of a read image; none when the job makes its own.
    ComPtr<qyvImage::IImage> MakeJobDraft(const ComPtr<qyvImage::IImage>& image) const;
    // The file read, or asked about until it is read or skipped; kStop ends the run.
    Step TakeFile(std::int32_t position, ReadAhead& item);
    Step HandOver(std::int32_t position, ReadAhead& item);
    // Posts the question and waits; false when the run is stopped meanwhile.
    bool Ask(DiskImportProblem problem, const QString& path, DiskImportAnswer* answer);
    void Send(std::function<void(DiskImportHost*)> call);

    // Constant because the loop and the pool's threads read it at the same time without a lock.
    const DiskImportRun m_run;
    const std::shared_ptr<ImportSignals> m_signals;
    // Not owned, and not called directly: each call to it goes through m_signals.
    DiskImportHost* const m_host;
    std::int32_t m_imported = 0;
    std::vector<DiskImportNote> m_notes;
    std::unique_ptr<LeadBarcodeRule> m_rule;
};

void DiskImportWorker::Send(std::function<void(DiskImportHost*)> call)
{
    DiskImportHost* host = m_host;
    m_signals->Send([host, call = std::move(call)] { call(host); });
}

ReadAhead DiskImportWorker::Prepare(const QString& path, std::int32_t position) const
{
    ReadAhead item;
    // Exceptions are kept as text in the result, so a failure in a file read ahead comes up only
    // when the loop reaches that file, after the files before it have been dealt with.
    try {
        // Copied into locals so that the posted progress calls hold no pointer to the worker,
        // which may be gone by the time they run.
        DiskImportHost* host = m_host;
        const std::shared_ptr<ImportSignals> channel = m_signals;
        item.read = ReadImportFile(path, m_run.read, [host, channel, position](int percent) {
            channel->Post([host, position, percent] { host->OnFileProgress(position, percent); });
        });
        if (item.read.status == ImportFileRead::kImage) {
            item.draft = MakeJobDraft(item.read.image);
            // The job's thumbnail is already turned, flipped and looked up, and reducing it
            // costs little next to reducing the whole picture: the preview is made from it
            // and only sharpened.
            ImageColorSettings previewSettings = m_run.settings;
            if (item.draft) {
                // Starting from default settings keeps the turn, the flips and the look-up table
                // from being applied twice: one quarter turn would otherwise show as a half turn.
                previewSettings = ImageColorSettings();
                previewSettings.sharpen = m_run.settings.sharpen;
            }
            item.preview = MakeImportPreview(item.draft ? item.draft.Get() : item.read.image.Get(), m_run.draftResize);
            if (item.preview)
                ResizeImageBySetting(item.preview.Get(), previewSettings);
        }
    } catch (const std::exception& error) {
        item.error = QString::fromLocal8Bit(error.what());
    } catch (...) {
        item.error = QStringLiteral("unexpected error");
    }
    return item;
}

ComPtr<qyvImage::IImage> DiskImportWorker::MakeJobDraft(const ComPtr<qyvImage::IImage>& image) const
{
    if (!m_run.makeDraft)
        return {};
    return m_run.makeDraft(image, m_run.settings);
}

bool DiskImportWorker::Ask(DiskImportProblem problem, const QString& path, DiskImportAnswer* answer)
{
    // Must come before the question is posted: clearing afterwards could wipe out a quick answer
    // and leave the worker waiting.
    m_signals->ResetAnswer();
    DiskImportHost* host = m_host;
    const std::uint64_t run = m_run.run;
    m_signals->Post([host, run, problem, path] { host->OnFileProblem(run, problem, path); });
    int value = 0;
    if (!m_signals->WaitForAnswer(&value))
        return false;
    *answer = static_cast<DiskImportAnswer>(value);
    return true;
}

DiskImportWorker::Step DiskImportWorker::TakeFile(std::int32_t position, ReadAhead& item)
{
    const QString& path = m_run.paths[position];
    const auto count = std::int32_t(m_run.paths.size());
    // Retrying reads the file again on this thread and judges the new result from the start. The
    // loop ends with an image, an exception's text, or an answer other than retry.
    while (item.error.isEmpty() && item.read.status != ImportFileRead::kImage) {
        const DiskImportProblem problem = item.read.status == ImportFileRead::kMissing ? DiskImportProblem::kCannotRead
                                                                                         : DiskImportProblem::kNoPicture;
        DiskImportAnswer answer = DiskImportAnswer::kIgnore;
        if (!Ask(problem, path, &answer) || answer == DiskImportAnswer::kAbort)
            return Step::kStop;
        // The status is left as it was, and the notes below use it to record the file as skipped.
        if (answer != DiskImportAnswer::kRetry)
            break;
        item = Prepare(path, position);
    }
    // Caught in Run, which gives up the rest of the list and reports the failure.
    if (!item.error.isEmpty())
        throw std::runtime_error(item.error.toStdString());
    if (m_signals->IsStopped())
        return Step::kStop;
    if (item.read.status == ImportFileRead::kNoPicture)
        m_notes.push_back({path, QStringLiteral("skipped: it is not a picture this program can read")});
    else if (item.read.status == ImportFileRead::kMissing)
        m_notes.push_back({path, QStringLiteral("skipped: it could not be read")});
    else if (!item.read.damage.isEmpty())
        m_notes.push_back({path, QStringLiteral("damaged: ") + item.read.damage});
    if (item.read.status == ImportFileRead::kImage)
        Send([position](DiskImportHost* host) { host->OnFileProgress(position, 100); });
    // Done means read or skipped, not added: the image is handed over only after this.
    Send([path, position, count](DiskImportHost* host) { host->OnFileDone(path, position, count); });
    return Step::kNext;
}

DiskImportWorker::Step DiskImportWorker::HandOver(std::int32_t position, ReadAhead& item)
{
    const QString& path = m_run.paths[position];
    // In an indexed run the first place, 0, is no valid number. Any answer but cancel leaves that
    // image out and goes on with place 1.
    if (m_run.indexed && position < 1) {
        DiskImportAnswer answer = DiskImportAnswer::kOk;
        if (!Ask(DiskImportProblem::kInvalidNumber, path, &answer) || answer == DiskImportAnswer::kCancel)
            return Step::kStop;
        return Step::kNext;
    }
    if (m_signals->IsStopped())
        return Step::kStop;
    // Applied here and not in Prepare, because here the barcodes arrive one by one in list order,
    // whichever file was read first.
    const ImageBarcodeDecision decision = m_rule->Apply(item.read.barcode);
    auto record = std::make_shared<DiskImportRecord>();
    record->path = path;
    record->position = position;
    record->image = item.read.image;
    record->preview = item.preview;
    record->draft = item.draft;
    record->import = decision.import;
    record->reference = m_run.reference;
    record->keepPath = m_run.keepPath;
    record->dontMatch = decision.dontMatch;
    record->settings = m_run.settings;
    record->barcode = decision.barcode;
    record->run = m_run.run;
    // The worker lets go of the images: from here the record is the dialog's to use.
    item = ReadAhead();

    m_signals->ResetAnswer();
    DiskImportHost* host = m_host;
    m_signals->Post([host, record] { host->OnImageRead(record); });
    // The value of the answer is not looked at, only that it came; the dialog's verdict comes back
    // in record->import. Until then the worker leaves the record alone.
    int answer = 0;
    if (!m_signals->WaitForAnswer(&answer))
        return Step::kStop;
    // The dialog clears the flag of an image the job did not take.
    if (record->import)
        ++m_imported;
    // Checked after counting, so an image the job took is counted even if the run is stopped at
    // that moment.
    return m_signals->IsStopped() ? Step::kStop : Step::kNext;
}

void DiskImportWorker::Run()
{
    m_rule = std::make_unique<LeadBarcodeRule>(m_run.leadMode, m_run.importLeadImage, m_run.dontMatchLead);
    const auto count = std::int32_t(m_run.paths.size());
    bool finished = false;
    QString failure;
    {
        // The pool lives in this inner block so that its threads, which use this worker, have
        // ended before the end of the run is reported.
        QThreadPool pool;
        pool.setMaxThreadCount(std::max(m_run.readAhead, 1));
        // Holds the reads for the places from position up to next - 1, so its front always belongs
        // to position. With a readAhead of 3, files 0, 1 and 2 start first, and file 3 starts once
        // 0 has been taken off.
        std::deque<QFuture<ReadAhead>> ahead;
        std::int32_t next = 0;
        try {
            std::int32_t position = 0;
            for (; position < count; ++position) {
                if (m_signals->IsStopped())
                    break;
                // At least one read is queued even for a readAhead of 0; without it, front() below
                // would be called on an empty queue.
                while (next < count && std::int32_t(ahead.size()) < std::max(m_run.readAhead, 1)) {
                    const QString path = m_run.paths[next];
                    const std::int32_t at = next++;
                    ahead.push_back(QtConcurrent::run(&pool, [this, path, at] { return Prepare(path, at); }));
                }
                const QString path = m_run.paths[position];
                Send([path, position, count](DiskImportHost* host) { host->OnFileStarted(path, position, count); });
                Send([position](DiskImportHost* host) { host->OnFileProgress(position, 0); });
                // Waits for this one file while those behind it go on loading.
                ReadAhead item = ahead.front().result();
                ahead.pop_front();
                if (TakeFile(position, item) == Step::kStop)
                    break;
                if (item.read.status != ImportFileRead::kImage)
                    continue;
                if (HandOver(position, item) == Step::kStop)
                    break;
            }
            // A break leaves position short of count, and an exception skips this line, so both
            // count as not finished. An empty list counts as finished with 0 images.
            finished = position == count;
        } catch (const std::exception& error) {
            failure = QString::fromLocal8Bit(error.what());
        }
        // What was read ahead and not handed over goes with the pool.
        pool.clear();
        for (QFuture<ReadAhead>& future : ahead)
            future.waitForFinished();
    }
    // A failed run makes two reports: this one with the message, then OnRunEnded with finished
    // false.
    if (!failure.isEmpty()) {
        qCWarning(lcImport) << "the import from disk failed:" << failure;
        Send([failure](DiskImportHost* host) { host->OnRunFailed(failure); });
    }
    const std::int32_t imported = m_imported;
    for (const DiskImportNote& note : m_notes)
        qCWarning(lcImport).noquote() << "the import from disk" << note.reason << "-" << note.path;
    // Set before the last report, so that the dialog finds the signals idle while it handles
    // OnRunEnded.
    m_signals->SetIdle();
    Send([finished, imported, notes = m_notes](DiskImportHost* host) { host->OnRunEnded(finished, imported, notes); });
}

} // namespace

void StartDiskImportWorker(DiskImportRun run, std::shared_ptr<ImportSignals> channel, DiskImportHost* host)
{
    // The thread's function holds the worker, which is freed when that function goes. channel is
    // copied and not moved because the handler below still needs it.
    auto worker = std::make_shared<DiskImportWorker>(std::move(run), channel, host);
    try {
        std::thread([worker] { worker->Run(); }).detach();
    } catch (const std::system_error& error) {
        qCWarning(lcImport) << "the import from disk cannot start its worker:" << error.what();
        channel->SetIdle();
        channel->Post([host] { host->OnRunEnded(false, 0, {}); });
    }
}
