#pragma once

#include "foundation/events/eventbus.h"
#include "images/import/diskimportworker.h"
#include "images/import/imagepreviewctl.h"
#include "images/import/importfilelist.h"
#include "images/import/importfolderplacement.h"

#include <QDialog>

#include <memory>
#include <vector>

class CGridCtrl;
class CTheDocument;
class ImportSignals;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;

// The import of image files from disk into the job's group images: the user lists files (a
// folder tree, a numbered mask, a selection), ticks the ones wanted and starts; a worker reads
// them in the background, showing each in the preview, and the dialog adds them to the job and
// puts them on the group pages of the folders their barcodes name. Importing can be paused
// and stopped; files that cannot be read are asked about. Modeless; hidden when a run
// finishes.
class CImagesFromDiskDlg : public QDialog, public EventSink, private DiskImportHost {
    Q_OBJECT

public:
    using CImageCtl = CImagePreviewCtl;

    static constexpr int IDD = 168;
    static constexpr int IDC_START = 1801;
    static constexpr int IDC_STOP = 1802;
    static constexpr int IDC_PREVIEW = 1803;
    static constexpr int IDC_SETUP = 1812;
    static constexpr int IDC_HIDE = 1815;
    static constexpr int IDC_STATUS = 1817;
    static constexpr int IDC_OVERALL = 1818;
    static constexpr int IDC_RESULT = 1819;
    static constexpr int IDC_FILE = 1820;
    static constexpr int IDC_CURRENT = 1822;
    static constexpr int IDC_PAUSE = 3006;
    static constexpr int IDC_LIST = 3176;
    static constexpr int IDC_ADD_FOLDER = 3177;
    static constexpr int IDC_EMPTY_LIST = 3178;
    static constexpr int IDC_ADD_MASK = 3179;
    static constexpr int IDC_ADD_SELECTED = 3180;
    static constexpr int IDC_ORDER_NUMERIC = 3548;
    static constexpr int IDC_ORDER_ALPHABETIC = 3549;
    static constexpr int IDC_USE_EXIF = 3553;
    static constexpr int IDC_USE_BARCODE = 4096;
    static constexpr int IDC_MODE_LEAD = 4097;
    static constexpr int IDC_MODE_ALL = 4098;
    static constexpr int IDC_MODE_MATCHED = 4099;
    static constexpr int IDC_IMPORT_LEAD = 4100;
    static constexpr int IDC_DONT_MATCH = 4101;

    // Made hidden, for the document (fixed for its life) under the parent.
    CImagesFromDiskDlg(CTheDocument& document, QWidget* parent);
    ~CImagesFromDiskDlg() override;

    // --- The list ------------------------------------------------------------------------
    // Each adds its files in list order (see SortImportFiles); a path listed already is
    // ticked again.
    void AddFolderTree(const QString& folder);
    void AddSelectedFiles(const QStringList& paths);
    // The files of the mask in the disk import settings; the mask dialog comes first when
    // the user asks for it (OnAddMask).
    void AddMaskedFiles();
    void EmptyList();
    int GetRowCount() const;
    QString GetRowPath(int row) const;
    bool IsRowTicked(int row) const;
    void SetRowTicked(int row, bool ticked);
    QColor GetRowTextColour(int row) const;

    // --- The run -------------------------------------------------------------------------
    void Start();
    // Ends a run: the worker is told to stop, and until it is idle the calls it waits on are
    // served and the rest dropped; then the preview and the labels are cleared and an image
    // held by the pause is let go.
    void Stop();
    bool IsRunning() const;
    void OnPause();

    CImageCtl* Preview() const { return m_preview; }
    QLabel* StatusLabel() const { return m_status; }
    QLabel* ResultLabel() const { return m_result; }
    QLabel* FileLabel() const { return m_file; }
    QProgressBar* OverallProgress() const { return m_overall; }
    QProgressBar* CurrentProgress() const { return m_current; }
    QPushButton* StartButton() const { return m_start; }
    QPushButton* StopButton() const { return m_stop; }
    QCheckBox* PauseBox() const { return m_pause; }
    QCheckBox* UseBarcodeBox() const { return m_useBarcode; }
    CGridCtrl* Grid() const { return m_grid; }

    bool OnEvent(EventSource* source, Event& event) override;

protected:
    // The question about a file the worker could not read (kCannotRead: Abort, Retry or
    // Ignore) or could not number (kInvalidNumber: OK or Cancel), asked in a warning box.
    virtual DiskImportAnswer AskFileProblem(DiskImportProblem problem, const QString& path);

private:
    void BuildControls();
    void UpdateControls();
    void LoadOptions();
    void AddEntries(std::vector<ImportFileEntry> entries, bool sort);
    void AddRow(const QString& path);
    void RemoveRow(int row);
    void OnGridNotify(int code, int row, int column);
    void OnAddFolder();
    void OnAddMask();
    void OnAddSelected();
    void OnSetup();
    void OnBarcodeControls();
    void AddRecord(const std::shared_ptr<DiskImportRecord>& record);
    void ClearRunDisplay();
    void EndRun(bool finished, std::int32_t imported);

    // DiskImportHost, on the user-interface thread.
    void OnFileStarted(const QString& path, std::int32_t position, std::int32_t count) override;
    void OnFileProgress(std::int32_t position, std::int32_t percent) override;
    void OnFileProblem(std::uint64_t run, DiskImportProblem problem, const QString& path) override;
    void OnImageRead(std::shared_ptr<DiskImportRecord> record) override;
    void OnFileDone(const QString& path, std::int32_t position, std::int32_t count) override;
    void OnRunEnded(bool finished, std::int32_t imported, const std::vector<DiskImportNote>& notes) override;
    void OnRunFailed(const QString& message) override;

    CTheDocument& m_document;
    std::shared_ptr<ImportSignals> m_signals;
    ImportPathIndex m_index;
    ImportFolderPlacement m_placement;
    std::uint64_t m_run = 0;
    std::int32_t m_currentPosition = -1;
    // The record being added (for the image-added event) and the one the pause holds.
    std::shared_ptr<DiskImportRecord> m_adding;
    std::shared_ptr<DiskImportRecord> m_held;

    CGridCtrl* m_grid = nullptr;
    CImageCtl* m_preview = nullptr;
    QLabel* m_file = nullptr;
    QLabel* m_status = nullptr;
    QLabel* m_result = nullptr;
    QProgressBar* m_overall = nullptr;
    QProgressBar* m_current = nullptr;
    QPushButton* m_start = nullptr;
    QPushButton* m_stop = nullptr;
    QPushButton* m_hide = nullptr;
    QPushButton* m_setup = nullptr;
    QPushButton* m_emptyList = nullptr;
    QPushButton* m_addFolder = nullptr;
    QPushButton* m_addMask = nullptr;
    QPushButton* m_addSelected = nullptr;
    QCheckBox* m_pause = nullptr;
    QButtonGroup* m_order = nullptr;
    QCheckBox* m_useExif = nullptr;
    QCheckBox* m_useBarcode = nullptr;
    QButtonGroup* m_mode = nullptr;
    std::vector<QRadioButton*> m_modeRadios;
    QCheckBox* m_importLead = nullptr;
    QCheckBox* m_dontMatch = nullptr;
};
