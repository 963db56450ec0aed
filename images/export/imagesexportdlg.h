#pragma once

#include "document/images/imagebackend.h"
#include "foundation/archive/objectid.h"
#include "images/export/imageexportjob.h"
#include "images/import/imagepreviewctl.h"

#include <QDialog>
#include <QFuture>
#include <QMessageBox>

#include <cstdint>

class CImageExportSettings;
class CTheDocument;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QThreadPool;

// The export of the job's images to a folder, each as a bitmap file of its own: rendered
// (cropped, with its mask, background, look-up table, sharpening, size and resolution as the
// setup gives them) or, in copy mode, its original file copied as it is. The images are the
// group set, the images selected in the images view, or those the view showed when the
// dialog opened. Modal; a run goes on inside it while the user can still stop it.
//
// A render run reads each image's file and settings on this thread and hands the decoding,
// processing, composing and writing to a pool of as many workers as there are cores, at most
// one image per worker in flight. The outcomes are taken up in list order here: the preview,
// the labels, the counts and every question follow the list as if one image were done after
// another. Stop lets the images in flight finish.
class CImagesExportDlg : public QDialog {
    Q_OBJECT

public:
    using CImageCtl = CImagePreviewCtl;

    static constexpr int IDD = 172;
    static constexpr int IDC_PATH = 1911;
    static constexpr int IDC_BROWSE = 1912;
    static constexpr int IDC_ALL = 1922;
    static constexpr int IDC_SELECTED = 1923;
    static constexpr int IDC_FILTERED = 1828;
    static constexpr int IDC_INCLUDE_OFF = 1924;
    static constexpr int IDC_COPY_ORIGINALS = 4242;
    static constexpr int IDC_USE_DRAFTS = 3816;
    static constexpr int IDC_EXPORT_WITH = 4243;
    static constexpr int IDC_WITH_MASK = 4244;
    static constexpr int IDC_WITH_BACKGROUND = 4245;
    static constexpr int IDC_SETUP = 1913;
    static constexpr int IDC_FILE = 1914;
    static constexpr int IDC_CURRENT = 1915;
    static constexpr int IDC_STATUS = 1916;
    static constexpr int IDC_OVERALL = 1917;
    static constexpr int IDC_PREVIEW = 1919;
    static constexpr int IDC_RESULT = 1918;
    static constexpr int IDC_START = 1920;
    static constexpr int IDC_STOP = 1921;
    static constexpr int IDC_EXIT = 2;

    // The image choice of the radio buttons.
    enum Choice : int { kAll = 0, kSelected = 1, kFiltered = 2 };

    // Asks the views for the selected and the shown images of the document (fixed for the
    // dialog's life) and takes its start from the export settings.
    CImagesExportDlg(CTheDocument& document, QWidget* parent);
    ~CImagesExportDlg() override;

    int DoModal();

    // "&Start": reads the controls and runs the export; returns when the run is over.
    void OnStart();
    // "S&top": the run ends once the images in flight are done.
    void OnStop();
    bool IsRunning() const { return m_running; }
    // The files the last run wrote or copied.
    std::int32_t GetExportedCount() const { return m_exported; }

    // Closing stores the controls in the settings; while a run goes on, it stops the run
    // and closes when it is over.
    void done(int result) override;

    // The controls, for the tests and the walk under a display.
    QLineEdit* PathEdit() const { return m_path; }
    QPushButton* BrowseButton() const { return m_browse; }
    QRadioButton* ChoiceRadio(Choice choice) const;
    QCheckBox* IncludeOffBox() const { return m_includeOff; }
    QCheckBox* CopyOriginalsBox() const { return m_copyOriginals; }
    QCheckBox* UseDraftsBox() const { return m_useDrafts; }
    QCheckBox* WithMaskBox() const { return m_withMask; }
    QCheckBox* WithBackgroundBox() const { return m_withBackground; }
    QLabel* ExportWithLabel() const { return m_exportWith; }
    QPushButton* SetupButton() const { return m_setup; }
    QPushButton* StartButton() const { return m_start; }
    QPushButton* StopButton() const { return m_stop; }
    QPushButton* ExitButton() const { return m_exit; }
    QLabel* FileLabel() const { return m_file; }
    QLabel* StatusLabel() const { return m_status; }
    QLabel* ResultLabel() const { return m_result; }
    QProgressBar* CurrentProgress() const { return m_current; }
    QProgressBar* OverallProgress() const { return m_overall; }
    CImageCtl* Preview() const { return m_preview; }

protected:
    // The folder picker of "B&rowse..."; the folder chosen, or the start folder.
    virtual QString BrowseFolder(const QString& start);
    // The setup dialog of "Set&up...", modal over this one.
    virtual void RunSetup();

private:
    // One image of a render run while it is in flight.
    struct InFlight {
        CObjectID image;
        QString fileName;
        // What the output and the preview share, asked of the job once (a keyed image's
        // backing colour takes a keyer of its own).
        ExportComposition shared;
        ImageExportJob job;
        // The background's load failed with this message, which is asked about when the
        // image is taken up; the job waits for the answer.
        QString backgroundProblem;
        bool submitted = false;
        QFuture<ImageExportOutcome> outcome;
    };

    void BuildControls();
    void AskViews();
    void LoadControls();
    void StoreControls();
    void UpdateControls();
    void OnBrowse();

    // The run (imagesexportdlg_run.cpp).
    void ExportImages();
    ImageIdList ListImages();
    // Each adds the files it writes to the count as it goes.
    void CopyOriginalFiles(const ImageIdList& images);
    void CopyOriginalFile(const CObjectID& image);
    void RenderImages(const ImageIdList& images);
    InFlight Prepare(const CObjectID& image, std::int32_t position);
    // What the output and the preview share: the crop, size, resolution and fills.
    ExportComposition CompositionOf(const CObjectID& image) const;
    void Submit(InFlight& item, QThreadPool& pool);
    // Waits for the outcome, serving the window's events meanwhile.
    ImageExportOutcome Await(InFlight& item);
    void ShowPreview(const InFlight& item);
    // Takes up one image in list order: true when its file was written.
    bool TakeUp(InFlight& item, QThreadPool& pool);
    void ShowPosition(std::int32_t position, std::int32_t count);
    void ServeEvents();
    // Answers an Abort, Retry or Ignore box; Abort sets the stop flag.
    QMessageBox::StandardButton AskAbortRetryIgnore(const QString& text, QMessageBox::Icon icon);
    void SetCurrentProgress(std::int32_t position, int percent);

    CTheDocument& m_document;
    CImageExportSettings& m_settings;
    ImageIdList m_selectedIds;
    ImageIdList m_filteredIds;
    bool m_running = false;
    bool m_stopFlag = false;
    bool m_closeAfterRun = false;
    std::int32_t m_exported = 0;
    // The position whose file the current-file bar follows; -1 for none.
    std::int32_t m_currentPosition = -1;

    QLineEdit* m_path = nullptr;
    QPushButton* m_browse = nullptr;
    QButtonGroup* m_choice = nullptr;
    QRadioButton* m_all = nullptr;
    QRadioButton* m_selected = nullptr;
    QRadioButton* m_filtered = nullptr;
    QCheckBox* m_includeOff = nullptr;
    QCheckBox* m_copyOriginals = nullptr;
    QCheckBox* m_useDrafts = nullptr;
    QLabel* m_exportWith = nullptr;
    QCheckBox* m_withMask = nullptr;
    QCheckBox* m_withBackground = nullptr;
    QPushButton* m_setup = nullptr;
    QLabel* m_file = nullptr;
    QProgressBar* m_current = nullptr;
    QLabel* m_status = nullptr;
    QProgressBar* m_overall = nullptr;
    CImageCtl* m_preview = nullptr;
    QLabel* m_result = nullptr;
    QPushButton* m_start = nullptr;
    QPushButton* m_stop = nullptr;
    QPushButton* m_exit = nullptr;
};
