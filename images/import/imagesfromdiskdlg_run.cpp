// A run of the import from disk on the dialog's side: starting and stopping the worker, what
// it reports, and adding the images it hands over.

#include "images/import/imagesfromdiskdlg.h"

#include "document/images/imageevents.h"
#include "document/images/imagesets.h"
#include "document/documentsettings.h"
#include "document/thedocument.h"
#include "foundation/errors/errorbox.h"
#include "foundation/errors/messagepresenter.h"
#include "foundation/files/pathtext.h"
#include "images/import/diskimportsettings.h"
#include "images/import/imageimportoptions.h"
#include "images/import/importcolorsettings.h"
#include "images/import/importlog.h"
#include "images/import/importsignals.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"
#include "shell/controls/gridctrl.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QThread>

namespace {

const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kUnreadable(255, 64, 64);
// The most files a run's end names one by one; the log has them all.
constexpr std::size_t kNotesShown = 20;

// The files a run skipped or took damaged, one a line with the reason.
QString ImportNotesText(const std::vector<DiskImportNote>& notes)
{
    QStringList lines;
    for (std::size_t k = 0; k < notes.size() && k < kNotesShown; ++k)
        lines.append(notes[k].path + QStringLiteral(" - ") + notes[k].reason);
    // With 23 notes the loop above writes 20 lines and this one adds "... and 3 more files"; with
    // exactly 20 it adds nothing.
    if (notes.size() > kNotesShown)
        lines.append(QStringLiteral("... and %1 more files, named in the program's log").arg(notes.size() - kNotesShown));
    return QStringLiteral("Not every file was imported whole:\n\n") + lines.join(u'\n');
}

} // namespace

bool CImagesFromDiskDlg::IsRunning() const
{
    // The idle state shared with the worker is what tells whether a run is on; the dialog keeps no
    // flag of its own that could disagree with it.
    return !m_signals->IsIdle();
}

void CImagesFromDiskDlg::ClearRunDisplay()
{
    m_preview->SetImage(&m_document, nullptr);
    m_status->clear();
    m_result->clear();
    m_overall->setValue(0);
}

void CImagesFromDiskDlg::Start()
{
    if (IsRunning())
        return;
    // Stays set for the length of the run; OnRunEnded takes it back and repaints the grid.
    m_grid->HighlightHidden = true;
    ClearRunDisplay();
    m_file->clear();
    m_placement.Reset(m_document);
    ImageImportStartEvent start;
    m_document.Fire(start);

    const CDiskImportSettings& settings = GetDiskImportSettings();
    const ImageImportOptions& options = GetImageImportOptions();
    // The ticked paths and the flags are copied into the run on this thread, so the worker need
    // not touch the grid and later ticking has no effect on a run under way.
    DiskImportRun run;
    for (int row = 0; row < GetRowCount(); ++row) {
        if (IsRowTicked(row))
            run.paths.append(GetRowPath(row));
    }
    // A fresh number for each run. OnFileProblem and OnImageRead compare it with the one they are
    // given, so a call still queued from an earlier run is dropped instead of being taken for this
    // one.
    run.run = ++m_run;
    run.indexed = m_document.IsImageSetIndexed(kGroupImages);
    // An SQL job takes references whatever the setting says.
    run.reference = m_document.IsSqlKind() || settings.Reference;
    run.keepPath = settings.KeepPath;
    run.read.useBarcode = options.UseBarcode;
    run.read.useExif = options.UseExif;
    run.leadMode = options.UseBarcode && options.BarcodeMode == ImageImportOptions::kLeadImageHasBarcode;
    run.importLeadImage = options.ImportLeadImage;
    run.dontMatchLead = options.DontMatchLead;
    run.settings = MakeImportColorSettings(settings.Rotate, settings.FlipVertical, settings.FlipHorizontal, settings.LUT,
                                           settings.LUTs, settings.Sharpen);
    run.draftResize = GetDocumentSettings().ResizeDraftOnly;
    run.makeDraft = m_document.GetImportDraftMaker();
    // Qt may be unable to tell the number of cores; the run reads at least one file ahead in that
    // case too.
    run.readAhead = std::max(QThread::idealThreadCount(), 1);

    // Both resets must come before the worker starts. A stop left from the last run would make the
    // handlers below drop what the new worker sends, and the idle state must be off for IsRunning
    // to hold when UpdateControls is called.
    m_signals->ResetStop();
    m_signals->ResetIdle();
    // No file has position -1, so the progress of files read ahead does not move the bar until
    // OnFileStarted names the current one.
    m_currentPosition = -1;
    StartDiskImportWorker(std::move(run), m_signals, this);
    UpdateControls();
}

void CImagesFromDiskDlg::Stop()
{
    m_signals->SetStop();
    // The worker may wait in a call it sent: serving the queue lets it through, while the
    // questions and images it posted are dropped (they belong to a stopped run).
    while (!m_signals->IsIdle()) {
        // User input stays out of this loop, so no click can start something else in the middle of
        // the stop. The short wait after it keeps the loop from spinning while the worker winds
        // up.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        m_signals->WaitIdle(5);
    }
    ClearRunDisplay();
    // An image held back by a pause belongs to the stopped run and is let go with it.
    m_held.reset();
}

void CImagesFromDiskDlg::OnFileStarted(const QString& path, std::int32_t position, std::int32_t count)
{
    m_currentPosition = position;
    // Rows are looked up by path, not by the file's position: OnImageRead removes rows as the run
    // goes on, so the two soon differ. A path without a row still updates the texts below.
    const int row = m_index.Find(path);
    if (row >= 0) {
        for (int column = 0; column < 2; ++column) {
            m_grid->SetItemFgColour(row, column, kWhite);
            m_grid->SetItemBkColour(row, column, kBlack);
        }
        m_grid->RedrawRow(row);
    }
    m_file->setText(path);
    m_status->setText(
        FormatInserts(LoadStringResource(IDS_IMPORT_FILE_OF), {QString::number(position + 1), QString::number(count)}));
}

void CImagesFromDiskDlg::OnFileProgress(std::int32_t position, std::int32_t percent)
{
    // Files read ahead report too; the bar follows the one being taken up.
    if (position == m_currentPosition)
        m_current->setValue(percent);
}

DiskImportAnswer CImagesFromDiskDlg::AskFileProblem(DiskImportProblem problem, const QString& path)
{
    if (problem == DiskImportProblem::kInvalidNumber) {
        QString text = LoadStringResource(IDS_IMPORT_INVALID_NUMBER);
        text.replace(QStringLiteral("%1!s!"), path);
        return ShowMessage(text, QMessageBox::Warning, QMessageBox::Ok | QMessageBox::Cancel, this) == QMessageBox::Ok
                   ? DiskImportAnswer::kOk
                   : DiskImportAnswer::kCancel;
    }
    QString text = QStringLiteral("Unable to read file %1!s!");
    text.replace(QStringLiteral("%1!s!"), path);
    switch (ShowMessage(text, QMessageBox::Warning, QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore, this)) {
    case QMessageBox::Abort:
        return DiskImportAnswer::kAbort;
    case QMessageBox::Retry:
        return DiskImportAnswer::kRetry;
    // Whatever is neither Abort nor Retry, such as closing the box, skips this file and lets the
    // run go on.
    default:
        return DiskImportAnswer::kIgnore;
    }
}

void CImagesFromDiskDlg::OnFileProblem(std::uint64_t run, DiskImportProblem problem, const QString& path)
{
    // A question from an earlier or stopped run gets no answer, for an answer set now could be
    // taken for that of a later question.
    if (run != m_run || m_signals->IsStopped())
        return;
    // A file without a picture is passed over without asking the user.
    const DiskImportAnswer answer =
        problem == DiskImportProblem::kNoPicture ? DiskImportAnswer::kIgnore : AskFileProblem(problem, path);
    // On Retry the row stays as it is, since the file is tried again. With the other answers it
    // turns to the unreadable colour and loses its tick, but stays listed, so the next Start
    // leaves it out unless the user ticks it again.
    if (answer != DiskImportAnswer::kRetry) {
        const int row = m_index.Find(path);
        if (row >= 0) {
            for (int column = 0; column < 2; ++column) {
                m_grid->SetItemFgColour(row, column, kUnreadable);
                m_grid->SetItemBkColour(row, column, kWhite);
            }
            SetRowTicked(row, false);
            m_grid->RedrawRow(row);
        }
    }
    m_signals->SetAnswer(static_cast<int>(answer));
}

void CImagesFromDiskDlg::OnImageRead(std::shared_ptr<DiskImportRecord> record)
{
    if (record->run != m_run || m_signals->IsStopped())
        return;
    m_preview->SetImage(&m_document, record->preview.Get());
    const int row = m_index.Find(record->path);
    // The row goes once the image has been read, whether or not the job takes it afterwards.
    if (row >= 0)
        RemoveRow(row);
    // While importing is paused the record is kept and no answer is set. The worker gets its
    // answer from AddRecord, so the run stands still until the record is passed there.
    if (GetImageImportOptions().ImportGo)
        AddRecord(record);
    else
        m_held = std::move(record);
}

// Also called for a record that is not to be imported: the import is skipped, and the worker still
// gets its answer.
void CImagesFromDiskDlg::AddRecord(const std::shared_ptr<DiskImportRecord>& record)
{
    if (record->import) {
        // The full path is used only when the image is a reference and paths are kept.
        // C:\scans\a7.bmp imported whole is named a7.bmp even with keepPath set.
        const QString name =
            record->reference && record->keepPath ? record->path : GetFileNameFromPath(record->path);
        m_adding = record;
        // Set only once ImportImageAt has returned, so an import broken off by an exception the
        // handler takes counts as not added, just like an empty result.
        bool added = false;
        RunUnderStandardHandler([&] {
            added = !m_document.ImportImageAt(record->position, record->image.Get(), name, record->reference ? 1 : 0,
                                              &record->settings, record->draft)
                         .isEmpty();
        });
        m_adding.reset();
        // Only an image that is in the job counts as imported.
        if (!added) {
            qCWarning(lcImport) << "the job did not take the image of" << record->path;
            record->import = false;
        }
    }
    // The answer comes last: the record is shared with the worker, so its import flag must have
    // its final value before the worker goes on.
    m_signals->SetAnswer(static_cast<int>(DiskImportAnswer::kOk));
}

void CImagesFromDiskDlg::OnFileDone(const QString& /*path*/, std::int32_t position, std::int32_t count)
{
    // Positions count from 0, so the file just done is included: position 2 of 8 gives 300 / 8 =
    // 37 percent. A count of 0 shows 0 instead of dividing by it.
    m_overall->setValue(count > 0 ? (position + 1) * 100 / count : 0);
}

void CImagesFromDiskDlg::OnRunFailed(const QString& message)
{
    ShowMessage(message, QMessageBox::Critical, QMessageBox::Ok, this);
}

void CImagesFromDiskDlg::OnRunEnded(bool finished, std::int32_t imported, const std::vector<DiskImportNote>& notes)
{
    m_current->setValue(0);
    m_file->clear();
    m_result->setText(
        FormatInserts(LoadStringResource(finished ? IDS_IMPORT_FINISHED : IDS_IMPORT_STOPPED), {QString::number(imported)}));
    if (!notes.empty())
        ShowMessage(ImportNotesText(notes), QMessageBox::Warning, QMessageBox::Ok, this);
    m_grid->HighlightHidden = false;
    m_grid->viewport()->update();
    UpdateControls();
    // Pairs with the start event fired in Start, and goes out after the user has closed the box
    // with the notes. Listeners learn from it whether the run got to its end; a stopped run leaves
    // the dialog open.
    ImageImportStopEvent stop(finished);
    m_document.Fire(stop);
    if (finished)
        hide();
}
