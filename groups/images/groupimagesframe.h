#pragma once

#include "foundation/events/eventbus.h"
#include "groups/images/groupimagesfoldersviewowner.h"
#include "shell/childframe.h"

#include <QPointer>
#include <QString>

class CAlphaToolBar;
class CGroupImagesFoldersView;
class CGroupImagesView;
class CImageCorrectDlg;
class CImagesFromDiskDlg;
class CImagesFromHotDlg;
class CImagesImportPanelDlg;
class CMySplitterWnd;
class CTheDocument;

// The Images mode: the tree of the group images' folders on the left, their thumbnails on the
// right, the correction bar docked beside them and the mode's tool bar above. The frame also
// owns the imports: the hot source's dialog listens from the frame's making on, the disk's is
// made on first use, and the import panel floats hidden until asked for. The split's sizes and
// the bars' places are kept from one run to the next.
class CGroupImagesFrame : public CChildFrame, public CGroupImagesFoldersViewOwner, public EventSink {
    Q_OBJECT

public:
    // The hot source's dialog takes the capture devices' bitmaps at the socket path; empty for
    // the session's own.
    explicit CGroupImagesFrame(CTheDocument* document, const QString& hotSourcePath = QString(),
                               QWidget* parent = nullptr);
    ~CGroupImagesFrame() override;

    // Builds the tool bar, the bars, the split and its panes and the hot source's dialog;
    // false when one cannot be made. The split takes its sizes when the frame is first shown.
    bool Create();
    // Keeps the split's sizes and the bar layout for the next run.
    void SaveLayout() const;

    unsigned int GetMenuId() const override;
    void UpdateToolBar();

    CMySplitterWnd* GetSplitter() const { return m_splitter; }
    CGroupImagesFoldersView* GetFoldersView() const;
    CGroupImagesView* GetImagesView() const;
    CAlphaToolBar* GetToolBar() const { return m_toolBar; }
    CImageCorrectDlg* GetCorrectionBar() const { return m_correctionBar; }
    CImagesImportPanelDlg* GetImportPanel() const { return m_importPanel; }
    // None until the first import from disk.
    CImagesFromDiskDlg* GetDiskImport() const;
    CImagesFromHotDlg* GetHotImport() const;

    void OnAllSelected() override;
    void OnFoldersSelected() override;
    void OnUnallocatedSelected() override;
    void OnFolderSelected(const CObjectID& folder) override;

    bool OnEvent(EventSource* source, Event& event) override;

protected:
    void OnShow() override;
    void resizeEvent(QResizeEvent* event) override;
    void OnHide() override;
    bool OnFrameCmdMsg(unsigned int id, CCmdUI* ui) override;

private:
    bool CreateClient();
    bool CreateBars();
    // The split takes its first sizes once the window it shows in is laid out: at the program's
    // start the mode is chosen before the main window has its size.
    void SizeSplitOnce();
    void ApplySavedOrDefaultSizes();
    void ToggleDiskImport();
    void ToggleImportPanel();

    CTheDocument* m_document;
    QString m_hotSourcePath;
    CMySplitterWnd* m_splitter = nullptr;
    CAlphaToolBar* m_toolBar = nullptr;
    CImageCorrectDlg* m_correctionBar = nullptr;
    CImagesImportPanelDlg* m_importPanel = nullptr;
    bool m_panelPlaced = false;
    QPointer<CImagesFromDiskDlg> m_diskImport;
    QPointer<CImagesFromHotDlg> m_hotImport;
    bool m_sized = false;
};
