// A run of the image export: the list of images, the copy of original files, and the render
// run, whose images are decoded, processed, composed and written on a pool of workers while
// this thread takes up their outcomes in list order.

#include "images/export/imagesexportdlg.h"

#include "document/documentbitmaps.h"
#include "document/images/imagesets.h"
#include "document/images/keybackingcolour.h"
#include "document/thedocument.h"
#include "foundation/errors/errorbox.h"
#include "foundation/errors/messagepresenter.h"
#include "foundation/events/waitcursor.h"
#include "foundation/files/filesystem.h"
#include "foundation/files/pathtext.h"
#include "images/export/exportfilename.h"
#include "images/export/exportlog.h"
#include "images/export/imageexportsettings.h"
#include "imaging/decodebuffers.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent>

#include <deque>

namespace {

// The table of the look-up table the settings name, in the shape the composition takes; empty
// when they name none.
oleauto::Variant ExportLookupTable(const CImageExportSettings& settings)
{
    if (settings.LUT.isEmpty())
        return {};
    VARIANT curves;
    VariantInit(&curves);
    settings.LUTs.Find(CObjectID(settings.LUT)).GetTable(&curves);
    oleauto::Variant table(curves);
    VariantClear(&curves);
    return table;
}

// A worker must be the only holder of the bitmaps it uses: the document's own stay here, and
// a copy (sharing the pixels until one side changes them) goes.
ComPtr<qyvImage::IImage> HandOver(const ImageBitmap& bitmap)
{
    return bitmap ? CopyEngineBitmap(bitmap.Get()) : nullptr;
}

} // namespace

void CImagesExportDlg::OnStart()
{
    if (m_running)
        return;
    m_settings.CopyOriginals = m_copyOriginals->isChecked();
    m_settings.UseDrafts = m_useDrafts->isChecked();
    {
        CWaitCursor wait;
        m_running = true;
        UpdateControls();
        ExportImages();
        m_running = false;
        UpdateControls();
    }
    if (m_closeAfterRun) {
        m_closeAfterRun = false;
        reject();
    }
}

ImageIdList CImagesExportDlg::ListImages()
{
    ImageIdList images;
    switch (m_choice->checkedId()) {
    case kSelected: images = m_selectedIds; break;
    case kFiltered: images = m_filteredIds; break;
    default: images = m_document.GetImages(kGroupImages); break;
    }
    const bool includeOff = m_includeOff->isChecked();
    images.erase(std::remove_if(images.begin(), images.end(),
                                [&](const CObjectID& image) {
                                    return m_document.IsBlankImage(image) || (!includeOff && m_document.IsImageOff(image));
                                }),
                 images.end());
    return images;
}

void CImagesExportDlg::ExportImages()
{
    const bool copying = m_copyOriginals->isChecked();
    const QString folder = m_path->text();
    if (!CreateFolderPath(folder)) {
        qCWarning(lcExport) << "the export folder cannot be made:" << folder;
        ShowMessage(FormatInserts(QStringLiteral("Unable to create directory %1!s!"), {folder}), QMessageBox::Warning,
                    QMessageBox::Ok, this);
        return;
    }
    m_preview->SetImage(&m_document, nullptr);
    m_status->clear();
    m_result->clear();
    m_overall->setValue(0);
    const ImageIdList images = ListImages();
    repaint();
    m_stopFlag = false;
    m_exported = 0;
    const bool ranThrough = RunUnderStandardHandler([&] {
        if (copying)
            CopyOriginalFiles(images);
        else
            RenderImages(images);
    });
    m_file->clear();
    m_current->setValue(100);
    m_currentPosition = -1;
    // A run that an error ended did not finish, whatever the stop flag says.
    m_result->setText(FormatInserts(
        LoadStringResource(m_stopFlag || !ranThrough ? IDS_EXPORT_IMAGES_STOPPED : IDS_EXPORT_IMAGES_FINISHED),
        {QString::number(m_exported)}));
}

void CImagesExportDlg::ShowPosition(std::int32_t position, std::int32_t count)
{
    m_status->setText(FormatInserts(LoadStringResource(IDS_EXPORT_IMAGE_OF),
                                    {QString::number(position + 1), QString::number(count)}));
    m_file->repaint();
    m_status->repaint();
}

void CImagesExportDlg::ServeEvents()
{
    QCoreApplication::processEvents();
}

QMessageBox::StandardButton CImagesExportDlg::AskAbortRetryIgnore(const QString& text, QMessageBox::Icon icon)
{
    const QMessageBox::StandardButton answer =
        ShowMessage(text, icon, QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore, this);
    if (answer == QMessageBox::Abort)
        m_stopFlag = true;
    return answer;
}

// --- Copying the original files -----------------------------------------------------------

void CImagesExportDlg::CopyOriginalFiles(const ImageIdList& images)
{
    const auto count = std::int32_t(images.size());
    for (std::int32_t position = 0; position < count && !m_stopFlag; ++position) {
        const CObjectID& image = images[position];
        if (!m_document.HasImageFile(image)) {
            const QString text =
                FormatInserts(QStringLiteral("Image file %1!s! is not referenced. Continue?"), {m_document.GetImagePathFilename(image)});
            if (ShowMessage(text, QMessageBox::Warning, QMessageBox::Yes | QMessageBox::No, this) == QMessageBox::No)
                m_stopFlag = true;
            continue;
        }
        CopyOriginalFile(image);
        if (m_stopFlag)
            break;
        ShowPosition(position, count);
        m_overall->setValue((position + 1) * 100 / count);
        ServeEvents();
    }
}

void CImagesExportDlg::CopyOriginalFile(const CObjectID& image)
{
    for (;;) {
        const QString found = m_document.LocateImageFile(image);
        const QString name = GetFileNameFromPath(found);
        const QString target = LocalFilePath(AddTrailingBackslash(m_path->text()) + name);
        m_file->setText(name);
        if (const ImageBitmap bitmap = m_document.GetImageBitmap(image, 0))
            m_preview->SetImage(&m_document, bitmap.Get());
        QString problem;
        if (found.isEmpty()) {
            problem = LoadStringResource(IDS_CANNOT_FIND_BITMAP);
        } else {
            // The copy replaces a file of that name; copying a file onto itself keeps it.
            const QString source = LocalFilePath(found);
            const bool same = QFileInfo(source).canonicalFilePath() == QFileInfo(target).canonicalFilePath();
            if (!same && QFile::exists(target))
                QFile::remove(target);
            if (same || QFile::copy(source, target)) {
                ++m_exported;
                return;
            }
            qCWarning(lcExport) << "the image file" << source << "cannot be copied to" << target;
            problem = QStringLiteral("Unable to copy image file %1!s!.");
        }
        if (AskAbortRetryIgnore(FormatInserts(problem, {m_document.GetImagePathFilename(image)}), QMessageBox::Warning)
            != QMessageBox::Retry)
            return;
    }
}

// --- The render run -----------------------------------------------------------------------

void CImagesExportDlg::RenderImages(const ImageIdList& images)
{
    const auto count = std::int32_t(images.size());
    const int workers = std::max(QThread::idealThreadCount(), 1);
    // Each worker decodes one picture at a time; the buffers of those done serve the next.
    const qyvImage::DecodeBufferReuse reuse(workers);
    // Declared before the images in flight, so that leaving by an error waits for every
    // worker before anything they report to is gone.
    QThreadPool pool;
    pool.setMaxThreadCount(workers);
    std::deque<InFlight> inFlight;
    std::int32_t next = 0;
    m_file->clear();
    const oleauto::Variant lut = ExportLookupTable(m_settings);
    const auto submitUpTo = [&](std::int32_t position) {
        while (!m_stopFlag && next < count && next < position + workers) {
            inFlight.push_back(Prepare(images[next], next));
            inFlight.back().job.composition.lut = lut;
            if (inFlight.back().backgroundProblem.isEmpty())
                Submit(inFlight.back(), pool);
            ++next;
        }
    };
    std::exception_ptr failure;
    try {
        for (std::int32_t position = 0; position < count && !m_stopFlag; ++position) {
            submitUpTo(position);
            InFlight item = std::move(inFlight.front());
            inFlight.pop_front();
            m_file->setText(item.fileName);
            ShowPosition(position, count);
            m_currentPosition = position;
            ShowPreview(item);
            if (TakeUp(item, pool))
                ++m_exported;
            m_overall->setValue((position + 1) * 100 / count);
            ServeEvents();
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // The images in flight when the run stopped or failed are finished all the same; those
    // written count, so that the count says what the folder holds. Nothing more is asked.
    for (InFlight& item : inFlight) {
        if (!item.submitted)
            continue;
        const ImageExportOutcome outcome = Await(item);
        if (outcome.written)
            ++m_exported;
        else
            qCWarning(lcExport) << "an image in flight when the run ended was not written:" << item.job.path;
    }
    if (failure)
        std::rethrow_exception(failure);
}

CImagesExportDlg::InFlight CImagesExportDlg::Prepare(const CObjectID& image, std::int32_t position)
{
    InFlight item;
    item.image = image;
    item.fileName = ExportImageFileName(m_document, image, m_settings);
    ImageExportJob& job = item.job;
    job.path = LocalFilePath(AddTrailingBackslash(m_path->text()) + item.fileName);
    job.type = m_settings.Type;
    job.bits = m_settings.Bits;
    job.source = m_document.GetImageRenderSource(image);
    item.shared = CompositionOf(image);
    job.composition = item.shared;
    ExportComposition& composition = job.composition;
    composition.final = true;
    composition.sharpen = m_settings.Sharpen;
    if (m_withMask->isChecked())
        composition.mask = HandOver(m_document.GetImageMaskBitmap(image, 1));
    if (m_withBackground->isChecked()) {
        // The question waits until the image is taken up, so that questions come in list
        // order; until then the image is not handed to a worker.
        QString& problem = item.backgroundProblem;
        composition.background = HandOver(m_document.LoadImageBackgroundBitmap(image, [&problem](const QString& message, bool*) {
            problem = message;
            return false;
        }));
    }
    // The run waits for every worker before it returns, so the dialog outlives the calls.
    job.progress = [this, position](int percent) {
        QMetaObject::invokeMethod(
            this, [this, position, percent] { SetCurrentProgress(position, percent); }, Qt::QueuedConnection);
    };
    return item;
}

ExportComposition CImagesExportDlg::CompositionOf(const CObjectID& image) const
{
    ExportComposition composition;
    composition.crop = m_document.GetImageCropScaleForView(image, CObjectID());
    composition.sameSize = m_settings.SameSize;
    composition.width = m_settings.SizeX;
    composition.height = m_settings.SizeY;
    composition.dpi = m_settings.DPI;
    composition.fillColour = KeyBackingColour(m_document.GetImageChromaKey(image));
    composition.transparencyUse = m_settings.TransparencyUse;
    composition.transparencyColour = m_settings.TransparencyColor;
    return composition;
}

void CImagesExportDlg::Submit(InFlight& item, QThreadPool& pool)
{
    item.submitted = true;
    item.outcome = QtConcurrent::run(&pool, [job = item.job] { return RunImageExportJob(job); });
}

ImageExportOutcome CImagesExportDlg::Await(InFlight& item)
{
    if (!item.outcome.isFinished()) {
        QEventLoop loop;
        QFutureWatcher<ImageExportOutcome> watcher;
        connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
        watcher.setFuture(item.outcome);
        if (!item.outcome.isFinished())
            loop.exec();
    }
    return item.outcome.result();
}

void CImagesExportDlg::ShowPreview(const InFlight& item)
{
    const CObjectID& image = item.image;
    // The preview is made from the small processed bitmap the views show, cut as the output
    // is but not resampled; without one the preview keeps what it shows.
    const ImageBitmap bitmap = m_document.GetImageBitmap(image, 4);
    if (!bitmap)
        return;
    ExportComposition preview = item.shared;
    preview.source = bitmap;
    preview.final = false;
    if (m_withMask->isChecked())
        preview.mask = m_document.GetImageMaskBitmap(image, 0);
    if (m_withBackground->isChecked())
        preview.background = m_document.GetImageBackgroundBitmap(image);
    if (const ComPtr<qyvImage::IImage> composed = ComposeExportBitmap(preview))
        m_preview->SetImage(&m_document, composed.Get());
}

void CImagesExportDlg::SetCurrentProgress(std::int32_t position, int percent)
{
    // Images written ahead report too; the bar follows the one taken up.
    if (position == m_currentPosition)
        m_current->setValue(percent);
}

bool CImagesExportDlg::TakeUp(InFlight& item, QThreadPool& pool)
{
    for (;;) {
        if (!item.submitted) {
            const QMessageBox::StandardButton answer = AskAbortRetryIgnore(item.backgroundProblem, QMessageBox::Warning);
            if (answer == QMessageBox::Abort)
                return false;
            if (answer == QMessageBox::Retry) {
                // Loaded again the usual way: asked about until it loads or the user gives up.
                item.job.composition.background = HandOver(m_document.LoadImageBackgroundBitmap(
                    item.image, [this](const QString& message, bool* /*abort*/) {
                        return AskAbortRetryIgnore(message, QMessageBox::Warning) == QMessageBox::Retry;
                    }));
                if (m_stopFlag)
                    return false;
            }
            Submit(item, pool);
        }
        const ImageExportOutcome outcome = Await(item);
        if (outcome.failure)
            std::rethrow_exception(outcome.failure);
        if (outcome.written)
            return true;
        if (outcome.fileError != S_OK) {
            const unsigned int id = outcome.fileError == E_CANNOT_FIND_IMAGE_FILE ? IDS_CANNOT_FIND_BITMAP : IDS_CANNOT_OPEN_BITMAP;
            const QString text = FormatInserts(LoadStringResource(id), {m_document.GetImagePathFilename(item.image)});
            if (AskAbortRetryIgnore(text, QMessageBox::Warning) != QMessageBox::Retry)
                return false;
            // The user may have put the file back: it is looked for again.
            item.job.source = m_document.GetImageRenderSource(item.image);
            Submit(item, pool);
            continue;
        }
        const ComPtr<qyvImage::IImage> bitmap = outcome.bitmap;
        for (;;) {
            qCWarning(lcExport) << "the image file cannot be written:" << item.job.path;
            if (AskAbortRetryIgnore(FormatInserts(QStringLiteral("Unable to write file %1!s!"), {item.job.path}), QMessageBox::Warning)
                != QMessageBox::Retry)
                return false;
            if (WriteExportBitmap(item.job.path, bitmap.Get(), item.job.type, item.job.bits,
                                  [this](int percent) { m_current->setValue(percent); }))
                return true;
        }
    }
}
