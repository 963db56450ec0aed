/*
 * Takes pictures from the clipboard and from bitmap devices as they turn up and imports them into
 * the open job one by one. PollClipboard and OnBitmap put packed bitmaps into one queue, and
 * StartNext gives the foremost to a worker whenever none is busy. The worker's result comes back
 * through OnBitmapRead, which adds the image and answers the worker; OnWorkerEnded then starts the
 * next. Stop, idle state and answer travel through the signals object shared with the worker.
 * Pausing the import or closing the job stops the worker and empties the queue.
 */
#include "images/import/imagesfromhotdlg.h"

#include "document/documentevents.h"
#include "document/documentsettings.h"
#include "document/images/imageevents.h"
#include "document/images/imagesets.h"
#include "document/thedocument.h"
#include "foundation/errors/errorbox.h"
#include "images/import/hotimportsettings.h"
#include "images/import/imageimportoptions.h"
#include "images/import/imagesfromhotsetupdlg.h"
#include "images/import/importcolorsettings.h"
#include "images/import/importlog.h"
#include "images/import/importsignals.h"
#include "images/import/packeddib.h"
#include "shell/controls/dialogitembuilding.h"
#include "shell/controls/dialogunits.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QVBoxLayout>

CImagesFromHotDlg::CImagesFromHotDlg(CTheDocument& document, QWidget* parent, const QString& serverPath)
    : QDialog(parent)
    , m_document(document)
    , m_signals(std::make_shared<ImportSignals>(this))
    , m_channel(new HotSourceChannel(*this, this))
{
    setWindowTitle(QStringLiteral("Images From Hot Source"));
    setModal(false);
    BuildControls();
    m_timer.setInterval(kClipboardPollMs);
    connect(&m_timer, &QTimer::timeout, this, &CImagesFromHotDlg::PollClipboard);
    m_document.Connect(this);
    const CHotImportSettings& settings = GetHotImportSettings();
    // The boxes must be filled before OnSources runs, because it writes their state back to the
    // settings and starts the timer by it; called earlier, it would store them unticked. Listening
    // begins last, when the controls that the device calls ask are in place.
    m_clipboard->setChecked(settings.OnClipboard);
    m_devices->setChecked(settings.OnSolvane);
    m_pause->setChecked(!GetImageImportOptions().ImportGo);
    OnSources();
    UpdateNote();
    m_channel->Listen(serverPath);
}

CImagesFromHotDlg::~CImagesFromHotDlg()
{
    // The worker is stopped first, while the dialog it reports to is still whole. The signals
    // object is shared and can outlive the dialog, so it is closed rather than left to go with it.
    StopWorker();
    m_signals->Close();
    m_document.Disconnect(this);
}

void CImagesFromHotDlg::BuildControls()
{
    const QSize units = DialogBaseUnits();
    auto* previewItem = WithDialogItemId(new QLabel(this), IDC_PREVIEW);
    previewItem->setMinimumSize(40 * units.width(), 12 * units.height());
    m_clipboard = WithDialogItemId(new QCheckBox(QStringLiteral("&Clipboard"), this), IDC_CLIPBOARD);
    m_devices = WithDialogItemId(new QCheckBox(QStringLiteral("&Solvane bitmap devices"), this), IDC_DEVICES);
    m_pause = WithDialogItemId(new QCheckBox(QStringLiteral("&Pause importing"), this), IDC_PAUSE);
    m_note = WithDialogItemId(
        new QLabel(QStringLiteral("Note: The current file has indexed images. Images will not import unless the source "
                                  "provides an image number."),
                   this),
        IDC_INDEXED_NOTE);
    m_note->setWordWrap(true);
    m_setup = WithDialogItemId(new QPushButton(QStringLiteral("Set&up..."), this), IDC_SETUP);
    m_hide = WithDialogItemId(new QPushButton(QStringLiteral("Hide"), this), IDC_HIDE);

    auto* sources = new QGroupBox(QStringLiteral("Import from"), this);
    auto* sourceColumn = new QVBoxLayout(sources);
    sourceColumn->addWidget(m_clipboard);
    sourceColumn->addWidget(m_devices);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_pause);
    buttons->addStretch();
    buttons->addWidget(m_setup);
    buttons->addWidget(m_hide);
    auto* column = new QVBoxLayout(this);
    column->addWidget(previewItem, 1);
    column->addWidget(sources);
    column->addWidget(m_note);
    column->addLayout(buttons);

    m_preview = new CImageCtl(this);
    // The preview finds its place through the dialog item with this id, so the label has to exist
    // and carry the id before this call.
    m_preview->AttachDlgItem(IDC_PREVIEW, this);
    QPalette greys = m_preview->palette();
    greys.setColor(QPalette::Button, QColor(192, 192, 192));
    greys.setColor(QPalette::Light, QColor(255, 255, 255));
    greys.setColor(QPalette::Dark, QColor(64, 64, 64));
    m_preview->setPalette(greys);

    connect(m_clipboard, &QCheckBox::clicked, this, &CImagesFromHotDlg::OnSources);
    connect(m_devices, &QCheckBox::clicked, this, &CImagesFromHotDlg::OnSources);
    connect(m_pause, &QCheckBox::clicked, this, &CImagesFromHotDlg::OnPause);
    connect(m_setup, &QPushButton::clicked, this, &CImagesFromHotDlg::OnSetup);
    // Hiding stops neither the timer nor the worker: the sources go on feeding the job while the
    // window is out of sight.
    connect(m_hide, &QPushButton::clicked, this, &QWidget::hide);
}

void CImagesFromHotDlg::OnSources()
{
    CHotImportSettings& settings = GetHotImportSettings();
    settings.OnClipboard = m_clipboard->isChecked();
    settings.OnSolvane = m_devices->isChecked();
    // start() on a running timer begins the interval anew, so a click on the devices box would put
    // off the next poll. The devices need no timer; their box is asked each time a number or
    // bitmap arrives.
    if (settings.OnClipboard && !m_timer.isActive())
        m_timer.start();
    else if (!settings.OnClipboard)
        m_timer.stop();
}

void CImagesFromHotDlg::OnPause()
{
    ImageImportOptions& options = GetImageImportOptions();
    // The option has to change before the event goes out, since OnEvent reads the option and not
    // the event to see whether importing is paused.
    options.ImportGo = !options.ImportGo;
    ImageImportGoEvent go(m_pause->isChecked());
    m_document.Fire(go);
}

void CImagesFromHotDlg::OnSetup()
{
    CImagesFromHotSetupDlg setup(this);
    setup.DoModal();
}

bool CImagesFromHotDlg::JobTakesImages()
{
    return m_document.IsOpen() && !m_document.IsReadOnly();
}

bool CImagesFromHotDlg::IsIndexed()
{
    return m_document.IsOpen() && m_document.IsImageSetIndexed(kGroupImages);
}

void CImagesFromHotDlg::UpdateNote()
{
    m_note->setVisible(IsIndexed());
}

bool CImagesFromHotDlg::IsImporting() const
{
    return !m_signals->IsIdle() || !m_queue.empty();
}

void CImagesFromHotDlg::PollClipboard()
{
    // With an indexed image set the clipboard is left untouched, and the user's picture stays on
    // it.
    if (!m_clipboard->isChecked() || IsIndexed())
        return;
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* data = clipboard->mimeData();
    if (!data || !data->hasImage())
        return;
    // Without a job that takes the picture it stays where the user put it.
    if (!JobTakesImages())
        return;
    const QByteArray dib = ImageToPackedDib(clipboard->image());
    // Cleared so that the next poll does not take the same picture again, and before the check
    // below, so that one that cannot be converted is logged once and not at each poll. The image
    // has to be fetched before this.
    clipboard->clear();
    if (dib.isEmpty()) {
        qCWarning(lcImport) << "the clipboard's picture cannot be taken as a bitmap";
        return;
    }
    // While paused the picture is taken from its source all the same, and not imported.
    if (!GetImageImportOptions().ImportGo)
        return;
    Queue(dib, m_pendingNumber);
}

bool CImagesFromHotDlg::OnImageNumber(std::int32_t number)
{
    if (!m_devices->isChecked() || !JobTakesImages())
        return false;
    // The number waits here for the bitmap that follows. OnBitmap sets it back to -1 once it has
    // queued one, so a device's number is not used for its next bitmap as well; a refused bitmap
    // leaves it in place.
    m_pendingNumber = number;
    return true;
}

bool CImagesFromHotDlg::OnBitmap(const QByteArray& dib)
{
    // An indexed image set needs a number above 0 for each bitmap, so the -1 of a bitmap sent
    // without a number is refused here.
    if (!m_devices->isChecked() || !JobTakesImages() || (IsIndexed() && m_pendingNumber <= 0))
        return false;
    // A bitmap that would be dropped is refused, so that the device keeps its picture.
    if (!GetImageImportOptions().ImportGo)
        return false;
    PackedDibLayout layout;
    const PackedDibCheck check = ReadPackedDibLayout(dib, &layout);
    if (check != PackedDibCheck::kValid) {
        qCWarning(lcImport) << "a device bitmap is refused:" << PackedDibCheckText(check);
        return false;
    }
    // Only the bytes the layout accounts for are kept: if it comes to 1000 bytes and 1024 arrived,
    // the last 24 are cut off. The size may be used only after the check above has found the
    // layout valid.
    Queue(dib.left(int(layout.size)), m_pendingNumber);
    m_pendingNumber = -1;
    return true;
}

void CImagesFromHotDlg::Queue(QByteArray dib, std::int32_t number)
{
    // The bitmap always goes through the queue, even when no worker is busy, so pictures are
    // imported in the order they arrived.
    m_queue.push_back(Arrival{std::move(dib), number});
    StartNext();
}

void CImagesFromHotDlg::StartNext()
{
    // Called on each arrival and each worker's end, so it must do nothing when the time is wrong.
    // m_stopping keeps a new worker from starting while StopWorker waits for the old one.
    if (m_stopping || m_queue.empty() || !m_signals->IsIdle())
        return;
    Arrival next = std::move(m_queue.front());
    m_queue.pop_front();
    // The settings are read when a picture's turn comes, not when it arrives, so a change in the
    // setup also holds for pictures still waiting.
    const CHotImportSettings& settings = GetHotImportSettings();
    HotImportJob job;
    job.dib = std::move(next.dib);
    job.number = next.number;
    job.settings = MakeImportColorSettings(settings.Rotate, settings.FlipVertical, settings.FlipHorizontal, settings.LUT,
                                           settings.LUTs, settings.Sharpen);
    job.draftResize = GetDocumentSettings().ResizeDraftOnly;
    // Numbers the workers, so that OnBitmapRead can tell a record of the current one from a late
    // one.
    job.worker = ++m_worker;
    StartHotImportWorker(std::move(job), m_signals, this);
}

void CImagesFromHotDlg::StopWorker()
{
    // The worker never waits on this thread except for its answer, which the stop replaces:
    // waiting here cannot hold it up.
    m_stopping = true;
    m_signals->SetStop();
    while (!m_signals->WaitIdle(100)) {
    }
    // Emptied once the worker is idle: the waiting pictures are dropped, not put off, and a later
    // OnWorkerEnded finds nothing to start.
    m_queue.clear();
    m_stopping = false;
}

void CImagesFromHotDlg::OnBitmapRead(std::shared_ptr<HotImportRecord> record)
{
    // A record of a worker that was stopped meanwhile has no one waiting for it.
    if (record->worker != m_worker || m_signals->IsStopped())
        return;
    // Asked again here, because importing may have been paused or the job closed since the picture
    // was queued. The picture is then dropped, but the answer below is still given, or the worker
    // would go on waiting for it.
    if (GetImageImportOptions().ImportGo && JobTakesImages()) {
        m_preview->SetImage(&m_document, record->preview.Get());
        AddImage(*record);
    }
    m_signals->SetAnswer(1);
}

void CImagesFromHotDlg::AddImage(HotImportRecord& record)
{
    RunUnderStandardHandler([&] {
        // The picture comes from no file, so it has no name to pass, and the 0 marks it as an
        // image of its own and not a reference. An empty result means that the job did not take
        // it.
        if (m_document.ImportImageAt(record.number, record.image.Get(), QString(), 0, &record.settings).isEmpty())
            qCWarning(lcImport) << "the job did not take an image from a hot source";
    });
}

void CImagesFromHotDlg::OnWorkerEnded(std::uint64_t /*worker*/)
{
    // The worker's number is not needed: StartNext looks at the idle state itself and starts
    // nothing while another worker is busy.
    StartNext();
}

bool CImagesFromHotDlg::OnEvent(EventSource* /*source*/, Event& event)
{
    if (dynamic_cast<ImageImportGoEvent*>(&event)) {
        // setChecked does not send clicked, so bringing the box in line with the option does not
        // run OnPause, which would flip the option back and fire the event again.
        m_pause->setChecked(!GetImageImportOptions().ImportGo);
        if (!GetImageImportOptions().ImportGo)
            StopWorker();
    } else if (dynamic_cast<FileNewEvent*>(&event) || dynamic_cast<FileOpenEvent*>(&event)
               || dynamic_cast<PropertiesChangeEvent*>(&event)) {
        UpdateNote();
    } else if (dynamic_cast<FileCloseEvent*>(&event)) {
        // The worker has to be idle before the close goes on, so that no image is on its way into
        // a job that is going away.
        StopWorker();
        UpdateNote();
        // A back end may announce the close before it counts as closed: look again once the
        // close is through.
        QTimer::singleShot(0, this, &CImagesFromHotDlg::UpdateNote);
    }
    return true;
}
