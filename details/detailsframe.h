#pragma once

#include "foundation/archive/objectid.h"
#include "foundation/events/eventbus.h"
#include "details/detailsfoldersview.h"
#include "shell/childframe.h"

#include <QString>
#include <QTimer>

class CAlphaToolBar;
class CDetailsDataView;
class CMySplitterWnd;
class COtherDetailsView;
class CTheDocument;

// The pane of the Details mode: the job's tree and the chosen object's own details on the
// left, one above the other, and the tabbed data view on the right, under the mode's tool
// bar. The sizes of both splits and the tool bar's place are kept from one run to the next.
// While it is shown a scanned subject barcode or key shows that subject; a request to show a
// subject made while another mode is shown waits until this one is.
class CDetailsFrame : public CChildFrame, public EventSink, public CDetailsFoldersViewOwner {
    Q_OBJECT

public:
    explicit CDetailsFrame(CTheDocument* document, QWidget* parent = nullptr);
    ~CDetailsFrame() override;

    // Builds the tool bar, the splits and the panes; false when one cannot be made. The splits
    // take their sizes when the frame is first shown, from the size it has then.
    bool Create();
    // Keeps the splits' sizes and the bar layout for the next run.
    void SaveLayout() const;

    unsigned int GetMenuId() const override;
    // Each tool bar button enabled as its command's update handler says; done when idle.
    void UpdateToolBar();

    // Shows the subject in the tree (its home folder, or "All") and its row in the data pages.
    void SelectSubject(const CObjectID& subject);
    bool OnEvent(EventSource* source, Event& event) override;
    // The subject a request asked for while the frame was hidden; empty when none waits.
    const CObjectID& GetPendingSubject() const { return m_pendingSubject; }

    CMySplitterWnd* GetOuterSplitter() const { return m_outer; }
    CMySplitterWnd* GetInnerSplitter() const { return m_inner; }
    CDetailsDataView* GetDataView() const;
    CDetailsFoldersView* GetFoldersView() const;
    COtherDetailsView* GetOtherDetailsView() const;

    // What the tree chose, passed on to the data view.
    void OnSelectAll() override;
    void OnSelectUnallocated() override;
    void OnSelectFoldersRoot() override;
    void OnSelectFolder(const CObjectID& folder) override;
    void OnSelectFamilySet(const CObjectID& set) override;
    void OnSelectFamily(const CObjectID& family) override;

protected:
    void OnShow() override;
    void OnHide() override;
    bool OnFrameCmdMsg(unsigned int id, CCmdUI* ui) override;

private:
    bool CreateToolBar();
    bool CreateClient();
    void ApplySavedOrDefaultSizes();
    void ClearOtherDetails();
    // Shows the scanned subject and tells the other views, or beeps when the scan named none.
    void OnScannedSubject(const CObjectID& subject);

    CTheDocument* m_document;
    CAlphaToolBar* m_toolBar = nullptr;
    CMySplitterWnd* m_outer = nullptr;
    CMySplitterWnd* m_inner = nullptr;
    bool m_sized = false;
    CObjectID m_pendingSubject;
    // A scan that found no subject beeps a moment later, once the scanner's own beep is over.
    QTimer m_beepTimer;
};
