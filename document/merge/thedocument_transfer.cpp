// What the merge, new-from-file and import commands do with their source job. The source is
// always opened in a separate document on the stack, so the user's open job stays untouched
// until the step that replaces it.

#include "document/thedocument.h"

#include "document/filecommandhost.h"
#include "document/filecommands/filecommandsteps.h"
#include "document/freezeguard.h"
#include "document/jobfile/jobfilesettings.h"
#include "document/jobpaths.h"
#include "document/newjobparameters.h"
#include "document/merge/importchoices.h"
#include "document/merge/importqzhdlgs.h"
#include "document/merge/transfersource.h"
#include "document/sql/mysqllibrary.h"
#include "document/sqlbackend/thedocumentsql.h"
#include "document/sqljobchooser.h"
#include "document/windowdisabler.h"
#include "foundation/errors/errorbox.h"
#include "foundation/errors/messagepresenter.h"
#include "foundation/errors/myexception.h"
#include "foundation/events/waitcursor.h"
#include "foundation/files/pathtext.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"
#include "shell/busyapp.h"
#include "win/hresult.h"

#include <functional>
#include <optional>

namespace {

// A source is only read: opened read-only and without the check of its colour spaces.
constexpr std::int32_t kOpenAsTransferSource = 2 | 4;

// The new job's preview size is set while the job is made; the option keeps the user's value,
// whatever happens on the way.
class DraftSizeDuringCreation {
public:
    // The initializer saves the option before the body sets it to 0; the other way round the
    // user's value would be lost.
    DraftSizeDuringCreation()
        : m_remembered(GetJobFileSettings().DefaultDraftSize)
    {
        GetJobFileSettings().DefaultDraftSize = 0;
    }
    // Runs on an exception from NewJob as well, so the global option gets its value back on every
    // way out of the scope. Copying is ruled out because a second object would write the value
    // back a second time, at the wrong moment.
    ~DraftSizeDuringCreation() { GetJobFileSettings().DefaultDraftSize = m_remembered; }
    DraftSizeDuringCreation(const DraftSizeDuringCreation&) = delete;
    DraftSizeDuringCreation& operator=(const DraftSizeDuringCreation&) = delete;

private:
    const std::int32_t m_remembered;
};

// E_ABORT is the code NewJobFromFile takes for a cancel and swallows; any other code would reach
// the error handler and be reported.
void ThrowIfCancelled(CBusyApp& busy)
{
    if (busy.IsCancelled())
        throw CMyException(E_ABORT, "The transfer was cancelled.");
}

// The first job of the database holding an object of the source whose key is known there;
// 0 when none does.
std::int32_t JobHoldingAKey(const std::vector<CObjectID>& objects, const std::function<QString(const CObjectID&)>& key,
                            const std::function<CObjectID(const QString&)>& find,
                            const std::function<std::int32_t(const CObjectID&)>& jobOf)
{
    for (const CObjectID& object : objects) {
        const QString text = key(object);
        // An object without a key cannot be looked up, so the search goes on with the next one.
        if (text.isEmpty())
            continue;
        const CObjectID found = find(text);
        // The first known key decides. If the second object belongs to job 7 and the third to job
        // 9, the answer is 7 and the third is not looked up.
        if (!found.isEmpty())
            return jobOf(found);
    }
    return 0;
}

} // namespace

bool CTheDocument::OpenTransferSource(CTheDocument& source, const QString& path)
{
    return source.OpenJob(path, kOpenAsTransferSource);
}

// Tells two failures apart: an exception goes to the standard handler and gets no second message
// here, while an open that merely returns false is reported with the message below.
bool CTheDocument::OpenJobFileSource(CTheDocument& source, const QString& path)
{
    bool opened = false;
    if (!RunUnderStandardHandler([&] { opened = OpenTransferSource(source, path); }))
        return false;
    if (!opened) {
        ShowMessage(LoadStringResource(IDS_CANNOT_OPEN_FILE), QMessageBox::Warning, QMessageBox::Ok);
        return false;
    }
    return source.IsOpen();
}

// No open job counts as success, so a second call does no harm: OnFileNewFromQzh closes the job
// and NewJobFromFile then calls this again.
bool CTheDocument::CloseForNewJob()
{
    return !IsOpen() || ClosedOrSaidSo(CloseJob());
}

// Merges one source of either kind into the open job. False means that no job is open or the
// source did not open; exceptions from opening or merging go on to the caller.
bool CTheDocument::MergeFromPath(const QString& path, std::uint8_t keyOption, std::int32_t matchImageKeys,
                                 bool copyOffer, bool copyAspectRatios)
{
    if (!IsOpen())
        return false;
    CTheDocument source(IsSqlJobPath(path) ? kSqlBackEnd : kJobFileBackEnd);
    if (!OpenTransferSource(source, path))
        return false;
    // Declared after the source is open, so a failed open returns without freezing anything. The
    // guards end in reverse order, and the source is destroyed last.
    const CFreezeGuard frozen(m_impl.get(), 0);
    const CWaitCursor wait;
    CBusyApp busy(LoadStringResource(IDS_MERGING_FILE) + u' ' + GetFileTitleFromPath(path));
    MergeJobFrom(source, keyOption, matchImageKeys, copyOffer, copyAspectRatios);
    return true;
}

// Makes a job of the document's present kind and fills it from the file, so the caller has to set
// the kind first. Everything that can fail or be cancelled early, such as opening the file and
// choosing the job's name, comes before the open job is closed.
bool CTheDocument::NewJobFromFile(const QString& path, bool newKeys)
{
    if (IsBusy())
        return false;
    CTheDocument source(kJobFileBackEnd);
    if (!OpenJobFileSource(source, path))
        return false;

    // The file's title is the name ChooseSqlJob starts from. For a job file the name is not used:
    // NewJob then gets an empty path and empty parameters.
    QString jobPath = GetFileTitleFromPath(path);
    const JobFileImportChoices& choices = TheJobFileImportChoices();
    NewJobParameters parameters =
        MakeJobFromFileParameters(choices.ImportOffer && SourceHasOffer(*source.m_impl),
                                  newKeys ? std::nullopt : std::optional<QString>(source.GetJobKey()));
    if (GetKind() == kSqlBackEnd
        && !ChooseSqlJob(FileCommandWindow(), LoadStringResource(IDS_NEW_JOB), true, jobPath, &parameters))
        return false;
    if (!CloseForNewJob() || GetKind() == kNoBackEnd)
        return false;

    const CWaitCursor wait;
    CBusyApp busy(IDS_IMPORTING_FILE);
    const CWindowDisabler disabler(FileCommandWindow());
    // The two flags separate the endings: neither set means there is nothing to delete, created
    // without filled means a partial job that is deleted below, and both set means the job stays.
    bool created = false;
    bool filled = false;
    RunUnderStandardHandler([&] {
        {
            // The scope ends before the copy starts, so CopyJobFrom already sees the user's draft
            // size again.
            const DraftSizeDuringCreation draftSize;
            created = GetKind() == kSqlBackEnd ? m_impl->NewJob(jobPath, 3, parameters, true)
                                               : m_impl->NewJob(QString(), 0, NewJobParameters(), true);
        }
        if (!created)
            return;
        try {
            CopyJobFrom(source, newKeys ? 1 : 0, choices.MatchImageKeys ? 1 : 0, choices.ImportOffer,
                        choices.ImportAspectRatios, 0xFF);
            // Catches a cancel after which CopyJobFrom still returned normally; without it a
            // cancelled job would be made active and kept.
            ThrowIfCancelled(busy);
        } catch (const CMyException& e) {
            // The user's cancel ends the filling without a report.
            if (e.GetHResult() != E_ABORT)
                throw;
            return;
        }
        // An SQL job was created with "Active" false and is switched on only once it is complete.
        // As filled is set afterwards, a failure here also leads to the deletion.
        m_impl->SetJobActive(true);
        filled = true;
    });
    if (created && !filled) {
        // The deletion has a handler of its own because the first one has already ended; a failure
        // to delete is reported in turn.
        RunUnderStandardHandler([&] {
            if (!m_impl->DeleteJob())
                throw CMyException(E_FAIL, "The half-made job could not be deleted.");
        });
    }
    return filled;
}

// Looks in the database for a job that already holds the file's content, lets the user choose, and
// then merges or makes a new job. The file is opened here only to be searched; the chosen action
// opens it again.
bool CTheDocument::ImportJobFile(const QString& path)
{
    if (IsBusy())
        return false;
    CTheDocument source(kJobFileBackEnd);
    if (!OpenJobFileSource(source, path))
        return false;

    // A back end of its own, without a document, so the searches do not go through the open job.
    CTheDocumentSQL lookups(GetSqlServer(), nullptr);
    if (!lookups.ConnectDatabase(FileCommandWindow()))
        return false;
    const bool hasOffer = SourceHasOffer(*source.m_impl);
    CTheDocumentImpl& file = *source.m_impl;

    // The job's own key comes first, then the keys of subjects, families and folders, each tried
    // only while the id is still 0. A file whose job key is unknown but which has a subject in job
    // 12 gives 12, and families and folders are skipped.
    std::int32_t jobId = lookups.FindJobByKey(source.GetJobKey()).second;
    if (jobId == 0) {
        jobId = JobHoldingAKey(
            file.GetSubjects(), [&](const CObjectID& id) { return file.GetSubjectKey(id); },
            [&](const QString& key) { return lookups.FindSubjectByKeyInAnyJob(key); },
            [&](const CObjectID& id) { return lookups.GetSubjectJob(id); });
    }
    if (jobId == 0) {
        jobId = JobHoldingAKey(
            file.GetFamilies(), [&](const CObjectID& id) { return file.GetFamilyKey(id); },
            [&](const QString& key) { return lookups.FindFamilyByKeyInDatabase(key); },
            [&](const CObjectID& id) { return lookups.GetFamilyJob(id); });
    }
    if (jobId == 0) {
        jobId = JobHoldingAKey(
            file.GetFolders(), [&](const CObjectID& id) { return file.GetFolderKey(id); },
            [&](const QString& key) { return lookups.FindFolderByKeyInAnyJob(key); },
            [&](const CObjectID& id) { return lookups.GetFolderJob(id); });
    }

    const JobFileImportChoices& choices = TheJobFileImportChoices();
    // The source is closed first because MergeFromPath opens the same path in a document of its
    // own. The back-end reference taken above must not be used after this.
    const auto mergeIntoOpenJob = [&] {
        source.CloseJob();
        return MergeFromPath(path, 0, choices.MatchImageKeys ? 1 : 0, choices.ImportOffer,
                             choices.ImportAspectRatios);
    };
    // The order matters: NewJobFromFile chooses its way by GetKind, so the SQL kind has to be set
    // after the old job is closed and before the call. A failing step stops the rest.
    const auto newJob = [&](bool newKeys) {
        source.CloseJob();
        return CloseForNewJob() && SetKind(kSqlBackEnd) && NewJobFromFile(path, newKeys);
    };

    // No match: 901 merges into the open job, 903 makes a job with the file's key and 904 one with
    // new keys. Any other answer leaves everything as it is.
    if (jobId == 0) {
        switch (CImportQZHNotExistsDlg(IsOpen(), hasOffer, lookups.Connection().Server(), FileCommandWindow())
                    .DoModal()) {
        case 901: return mergeIntoOpenJob();
        case 903: return newJob(false);
        case 904: return newJob(true);
        default: return false;
        }
    }
    const QString jobPath = lookups.GetJobPathById(jobId);
    const bool isOpenJob = IsOpen() && GetPathName() == jobPath;
    switch (CImportQZHExistsDlg(IsOpen() && !isOpenJob, hasOffer, lookups.Connection().Server(), FileCommandWindow())
                .DoModal()) {
    // The job found becomes the open job, unless it is already, and only then takes the merge; if
    // it cannot be opened, nothing is merged.
    case 900:
        if (!isOpenJob && !OpenJob(jobPath, kOpenTemplatesFromJob))
            return false;
        return mergeIntoOpenJob();
    // Merges into whichever job is open, which need not be the one that was found.
    case 901: return mergeIntoOpenJob();
    case 902: return newJob(true);
    default: return false;
    }
}
