// The export of the open job into a new job file, which is also the backup Delete makes.

#include "document/thedocument.h"

#include "document/jobfile/jobfilesettings.h"
#include "document/jobfile/thedocumentqzh.h"
#include "document/merge/transfersource.h"
#include "document/merge/mergelog.h"
#include "document/newjobparameters.h"
#include "document/windowdisabler.h"
#include "foundation/errors/capturedexception.h"
#include "foundation/errors/messagepresenter.h"
#include "foundation/errors/myexception.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"
#include "shell/busyapp.h"
#include "win/hresult.h"

namespace {

// Removes the half-made file unless the export got through: a file that was not filled and
// saved whole must not pass for a backup.
class HalfMadeFile {
public:
    explicit HalfMadeFile(CTheDocumentImpl& backEnd)
        : m_backEnd(backEnd)
    {
    }
    ~HalfMadeFile()
    {
        if (m_keep)
            return;
        try {
            m_backEnd.DeleteJob();
        } catch (...) {
            // The failure that ended the export is the one to report; this one only goes to the log.
            qCWarning(lcMerge).noquote() << "The half-made export file could not be deleted:"
                                         << DescribeCurrentException();
        }
    }
    HalfMadeFile(const HalfMadeFile&) = delete;
    HalfMadeFile& operator=(const HalfMadeFile&) = delete;

    void Keep() { m_keep = true; }

private:
    CTheDocumentImpl& m_backEnd;
    bool m_keep = false;
};

} // namespace

bool CTheDocument::ExportToJobFile(const QString& path, bool includeImages, bool includeOrders, bool includeOffer)
{
    if (!m_impl || IsBusy() || !m_impl->IsOpen())
        return false;
    const ExportSource source = CheckExportSource(*this, *m_impl);

    CTheDocument exported(kJobFileBackEnd);
    auto* jobFile = dynamic_cast<CTheDocumentQZH*>(exported.m_impl.get());
    if (!jobFile)
        throw CMyException(E_UNEXPECTED, "No job-file back end is available for the export.");
    const NewJobParameters parameters =
        MakeExportJobParameters(GetJobFileSettings().DefaultDraftSize, source.PrimaryIsFirst, GetJobKey());
    if (!jobFile->NewJob(path, CTheDocumentQZH::kClearIndexedImages | CTheDocumentQZH::kCreateDirect, parameters,
                         false)) {
        ShowMessage(LoadStringResource(IDS_CANNOT_CREATE_FILE), QMessageBox::Warning, QMessageBox::Ok);
        return false;
    }
    HalfMadeFile file(*jobFile);

    CBusyApp busy(IDS_EXPORTING_FILE);
    const CWindowDisabler disabler(FileCommandWindow());
    const std::int32_t flags = 0xF0 | (includeImages ? 1 : 0) | (includeOrders ? 2 : 0) | (includeOffer ? 4 : 0);
    exported.CopyJobFrom(*this, 0, 0, includeOffer, true, flags);
    if (busy.IsCancelled())
        throw CMyException(E_ABORT, "The export was cancelled.");
    if (!jobFile->Save())
        return false;
    file.Keep();
    return jobFile->CloseJob();
}
