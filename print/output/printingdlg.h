#pragma once

#include "render/rendercontext.h"
#include "shell/controls/ownerctl.h"

#include <QDialog>
#include <QImage>

#include <cstdint>

class CPage;
class QLabel;
class QProgressBar;
class QPushButton;

// The progress window of a print run: where the output goes, the page and file being made, a
// preview of the page, the progress, and Abort, which sets the print abort flag. Modeless:
// the print command shows it over the disabled main window and the back ends pump its events
// between pages. User-interface thread only.
class CPrintingDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int IDD = 178;
    static constexpr int IDC_DESTINATION = 2460;
    static constexpr int IDC_FILE = 2461;
    static constexpr int IDC_PROGRESS = 2462;
    static constexpr int IDC_ABORT = 2463;
    static constexpr int IDC_PAGE = 2464;
    static constexpr int IDC_PREVIEW = 2465;

    // The page's preview: the last picture made, drawn as it stands.
    class CImageCtl final : public COwnerCtl {
    public:
        explicit CImageCtl(QWidget* parent = nullptr);

        // Draws the page's preview into the kept picture; a page whose drawing fails leaves
        // the picture it had.
        void RenderPage(CPage& page, const FrameSize& size);
        const QImage& GetBitmap() const { return m_bitmap; }

        void DoPaint(QPainter* dc, const QRect& client, const QRect& paint) override;

    private:
        QImage m_bitmap;
    };

    // mode is kept for the print command, which passes 0. The dialog is set up at once: the
    // destination from the print settings, the abort flag cleared.
    explicit CPrintingDlg(std::int32_t mode, QWidget* parent = nullptr);

    void SetPageText(const QString& text);
    // Shows only the file's name, however long its path.
    void SetFileText(const QString& path);
    // 0 to 100; more stays at 100.
    void SetProgress(int position);
    void SetPreview(CPage& page, const FrameSize& size);

    std::int32_t GetMode() const { return m_mode; }
    CImageCtl* GetPreview() const { return m_preview; }

private:
    void OnInitDialog();
    void OnAbort();
    void UpdateControls();

    QProgressBar* m_progress;
    QLabel* m_destination;
    QLabel* m_page;
    QLabel* m_file;
    CImageCtl* m_preview;
    QPushButton* m_abort;
    QString m_destinationText;
    QString m_pageText;
    QString m_fileText;
    std::int32_t m_mode;
};
