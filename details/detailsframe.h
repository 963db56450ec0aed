#pragma once

#include "shell/childframe.h"

#include <QString>

class CAlphaToolBar;
class CDetailsDataView;
class CMySplitterWnd;
class CTheDocument;

// The pane of the Details mode: the job's tree and the chosen object's own details on the
// left, one above the other, and the tabbed data view on the right, under the mode's tool
// bar. The sizes of both splits and the tool bar's place are kept from one run to the next.
class CDetailsFrame : public CChildFrame {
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

    CMySplitterWnd* GetOuterSplitter() const { return m_outer; }
    CMySplitterWnd* GetInnerSplitter() const { return m_inner; }
    CDetailsDataView* GetDataView() const;

protected:
    void OnShow() override;
    void OnHide() override;
    bool OnFrameCmdMsg(unsigned int id, CCmdUI* ui) override;

private:
    bool CreateToolBar();
    bool CreateClient();
    void ApplySavedOrDefaultSizes();

    CTheDocument* m_document;
    CAlphaToolBar* m_toolBar = nullptr;
    CMySplitterWnd* m_outer = nullptr;
    CMySplitterWnd* m_inner = nullptr;
    bool m_sized = false;
};
