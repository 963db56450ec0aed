#pragma once

#include "foundation/events/eventbus.h"
#include "images/import/hotimportworker.h"
#include "images/import/hotsourcechannel.h"
#include "images/import/imagepreviewctl.h"

#include <QDialog>
#include <QTimer>

#include <deque>
#include <memory>

class CTheDocument;
class ImportSignals;
class QCheckBox;
class QLabel;
class QPushButton;

// The import from a hot source: while the studio shoots, pictures that another program puts
// on the clipboard, or that a capture-device program sends through the bitmap channel, are
// copied in at once, queued, and each read by a short-lived worker and added to the job's
// group images in arrival order. Made hidden with its frame; showing or hiding it changes
// nothing in its work. Modeless.
class CImagesFromHotDlg : public QDialog, public EventSink, private HotSourceReceiver, private HotImportHost {
    Q_OBJECT

public:
    // Drawn in fixed greys, whatever the system's colours.
    using CImageCtl = CImagePreviewCtl;

    static constexpr int IDD = 505;
    static constexpr int IDC_PREVIEW = 1803;
    static constexpr int IDC_SETUP = 1812;
    static constexpr int IDC_HIDE = 1815;
    static constexpr int IDC_PAUSE = 3006;
    static constexpr int IDC_CLIPBOARD = 3013;
    static constexpr int IDC_DEVICES = 3014;
    static constexpr int IDC_INDEXED_NOTE = 3015;
    static constexpr int kClipboardPollMs = 1000;

    // Made hidden, for the document (fixed for its life) under the parent; the bitmap channel
    // listens at the server path.
    CImagesFromHotDlg(CTheDocument& document, QWidget* parent,
                      const QString& serverPath = HotSourceChannel::DefaultServerPath());
    ~CImagesFromHotDlg() override;

    // One look at the clipboard, as each tick of the clipboard timer takes.
    void PollClipboard();
    // A worker runs or bitmaps wait for one.
    bool IsImporting() const;

    CImageCtl* Preview() const { return m_preview; }
    QCheckBox* ClipboardBox() const { return m_clipboard; }
    QCheckBox* DevicesBox() const { return m_devices; }
    QCheckBox* PauseBox() const { return m_pause; }
    QLabel* IndexedNote() const { return m_note; }
    const QTimer& ClipboardTimer() const { return m_timer; }
    HotSourceChannel& Channel() const { return *m_channel; }

    bool OnEvent(EventSource* source, Event& event) override;

protected:
    // Runs the setup dialog modally.
    virtual void OnSetup();
    // Adds a bitmap that was read to the job, at its number, with its settings; errors are
    // shown in the standard error boxes.
    virtual void AddImage(HotImportRecord& record);

private:
    struct Arrival {
        QByteArray dib;
        std::int32_t number = -1;
    };

    void BuildControls();
    void OnSources();
    void OnPause();
    // Whether bitmaps can go into the job now: one is open and may be written.
    bool JobTakesImages();
    bool IsIndexed();
    void UpdateNote();
    void Queue(QByteArray dib, std::int32_t number);
    void StartNext();
    // Stops the worker, waiting until it is idle, and discards the bitmaps queued.
    void StopWorker();

    // HotSourceReceiver.
    bool OnImageNumber(std::int32_t number) override;
    bool OnBitmap(const QByteArray& dib) override;
    // HotImportHost, on the user-interface thread.
    void OnBitmapRead(std::shared_ptr<HotImportRecord> record) override;
    void OnWorkerEnded(std::uint64_t worker) override;

    CTheDocument& m_document;
    std::shared_ptr<ImportSignals> m_signals;
    HotSourceChannel* m_channel = nullptr;
    QTimer m_timer;
    std::deque<Arrival> m_queue;
    // The number the next device bitmap takes; -1 for none.
    std::int32_t m_pendingNumber = -1;
    // The worker last started; records of earlier ones are stale.
    std::uint64_t m_worker = 0;
    bool m_stopping = false;

    CImageCtl* m_preview = nullptr;
    QCheckBox* m_clipboard = nullptr;
    QCheckBox* m_devices = nullptr;
    QCheckBox* m_pause = nullptr;
    QLabel* m_note = nullptr;
    QPushButton* m_setup = nullptr;
    QPushButton* m_hide = nullptr;
};
