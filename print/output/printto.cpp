// The driver of one output job and the error record of its run.

#include "print/output/printto.h"

#include "document/thedocument.h"
#include "foundation/files/filesystem.h"
#include "foundation/errors/capturedexception.h"
#include "foundation/errors/messagepresenter.h"
#include "print/output/printabort.h"
#include "print/output/printingdlg.h"
#include "print/output/printoutputlog.h"
#include "document/printsettings/printsettings.h"
#include "render/page.h"
#include "win/errnoerror.h"
#include "win/systemmessage.h"

#include <cerrno>

CPrintTo::CPrintTo(CTheDocument* document)
    : m_document(document)
{
}

CPrintTo::~CPrintTo() = default;

bool CPrintTo::BeginBatch(std::int32_t)
{
    return true;
}

bool CPrintTo::EndBatch(std::int32_t)
{
    return true;
}

bool CPrintTo::IsPdfOutput()
{
    return false;
}

bool CPrintTo::StartJob(const QString& jobTitle, CInfoSource&)
{
    return Prepare(jobTitle);
}

bool CPrintTo::Prepare(const QString&)
{
    return true;
}

bool CPrintTo::OpenOutput(CPrintingDlg*)
{
    return true;
}

bool CPrintTo::BeginPage(CPrintingDlg*, CPage&, std::int32_t, std::int32_t)
{
    return true;
}

bool CPrintTo::DrawPage(CPrintingDlg* progress, CPage& page, std::int32_t copies, std::int32_t index)
{
    return OutputPage(progress, page, nullptr, false, copies, index);
}

bool CPrintTo::EndPage(CPrintingDlg*, bool)
{
    return true;
}

bool CPrintTo::FinishOutput(CPrintingDlg*, bool)
{
    return true;
}

bool CPrintTo::EndJob(bool)
{
    return true;
}

float CPrintTo::GetHeaderSize()
{
    return 0.0f;
}

bool CPrintTo::Begin(CPrintingDlg* progress, std::int32_t pageTotal)
{
    m_jobTitle = m_document ? m_document->GetJobTitle() : QString();
    m_progress = progress;
    m_pageTotal = pageTotal;
    m_pagesDone = 0;
    CBlankInfoSource blank;
    return Start(blank);
}

bool CPrintTo::Start(CInfoSource& infoSource)
{
    if (!StartJob(m_jobTitle, infoSource))
        return false;
    if (!OpenOutput(m_progress)) {
        EndJob(false);
        return false;
    }
    m_started = true;
    CPrintSettings& settings = GetPrintSettings();
    if (!settings.printCutter)
        return true;
    CPrint::CCutter* cutter = settings.GetCutter();
    if (!cutter)
        return true;
    CPage* header = cutter->CreateHeaderPage(GetHeaderSize());
    if (!header)
        return true;
    return BeginPage(m_progress, *header, 1, -1) && DrawPage(m_progress, *header, 1, -1) && EndPage(m_progress, true);
}

bool CPrintTo::PrintPage(CPage& page, std::int32_t copies, std::int32_t index)
{
    if (!BeginPage(m_progress, page, copies, index))
        return false;
    if (!OutputPage(m_progress, page, nullptr, false, copies, index))
        return false;
    const bool aborted = PrintAbortFlag();
    if (!aborted) {
        ++m_pagesDone;
        // A run of no pages never gets here with a page to count.
        if (m_progress && m_pageTotal > 0)
            m_progress->SetProgress(m_pagesDone * 100 / m_pageTotal);
    }
    return EndPage(m_progress, !aborted);
}

bool CPrintTo::End(bool success)
{
    if (!m_started)
        return true;
    m_started = false;
    const bool finished = FinishOutput(m_progress, success);
    const bool ended = EndJob(success && finished);
    return ended && finished;
}

void CPrintTo::ReportError()
{
    if (!m_hasError || m_errorReported)
        return;
    QString message = m_errorText;
    if (message.isEmpty()) {
        HRESULT code = m_errorCode;
        // A missing folder reads better as the system's text of the path not found; the
        // program's own codes have no system text, and another code's text would mislead.
        if (code == STG_E_PATHNOTFOUND)
            code = HRESULT(3);
        else if (IsInterfaceSpecificCode(code))
            code = S_OK;
        message = QStringLiteral("Print Error");
        QString systemText;
        if (code != S_OK && FormatSystemMessageW(code, nullptr, systemText))
            message += QStringLiteral(": ") + systemText;
    }
    qCWarning(lcPrintOutput, "The print run failed (0x%08x): %s", unsigned(m_errorCode), qUtf8Printable(message));
    ShowMessage(message, QMessageBox::Critical, QMessageBox::Ok);
    m_errorReported = true;
}

bool CPrintTo::RecordLastError()
{
    return RecordError(win::HResultFromErrno(errno), false);
}

bool CPrintTo::RecordError(HRESULT code, bool reported)
{
    return RecordErrorText(code, QString(), reported);
}

bool CPrintTo::RecordErrorText(HRESULT code, const QString& text, bool reported)
{
    if (!m_hasError) {
        m_errorCode = code;
        m_errorText = text;
        m_errorReported = reported;
        m_hasError = true;
    }
    return false;
}

bool CPrintTo::CreateOutputFolder()
{
    const QString folder = GetPrintSettings().GetFilenamePath();
    if (CreateFolderPath(folder))
        return true;
    const int error = errno;
    qCWarning(lcPrintOutput, "The output folder %s cannot be made (errno %d)", qUtf8Printable(folder), error);
    return RecordErrorText(win::HResultFromErrno(error), QStringLiteral("Unable to create directory %1").arg(folder),
                           false);
}

bool CPrintTo::RecordCurrentException(const QString& what)
{
    CapturedException failure;
    CaptureCurrentException(failure);
    QString text;
    const HRESULT code = failure.GetQtText(text);
    qCWarning(lcPrintOutput, "%s (0x%08x): %s", qUtf8Printable(what), unsigned(code), qUtf8Printable(text));
    return RecordErrorText(code, text, false);
}

bool CPrintTo::CBlankInfoSource::GetField(const QString*, const QString&, std::int32_t, oleauto::Variant&,
                                          std::int32_t)
{
    return false;
}
