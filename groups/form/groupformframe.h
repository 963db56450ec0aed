#pragma once

#include "foundation/events/eventbus.h"
#include "groups/form/groupformviewowner.h"
#include "groups/list/groupversionref.h"
#include "shell/childframe.h"

class CAlphaToolBar;
class CGroupFormImagesView;
class CGroupFormListView;
class CMySplitterWnd;
class CTheDocument;

// The pane of the Form pages mode: a list of pages beside previews, so the user sees what a
// change of version does while choosing it. The frame, not the list, owns the
// selection and the commands on it, so that the tool bar and the menu act on the same rows
// whichever pane has the focus. The split's sizes and the tool bar's place are kept from one
// run to the next, as a studio sets the mode up once.
class CGroupFormFrame : public CChildFrame, public CGroupFormViewOwner, public EventSink {
    Q_OBJECT

public:
    explicit CGroupFormFrame(CTheDocument* document, QWidget* parent = nullptr);
    ~CGroupFormFrame() override;

    // Builds the tool bar, the split and the panes; false when one cannot be made. The split
    // takes its sizes when the frame is first shown, from the size it has then.
    bool Create();
    // Keeps the split's sizes and the bar layout for the next run.
    void SaveLayout() const;

    unsigned int GetMenuId() const override;
    void UpdateToolBar();

    const GroupVersionRefs& GetSelection() const { return m_selection; }
    void SetSelection(GroupVersionRefs selection) override;

    void OnSetDetails() override;
    void OnNewVersion();
    void OnRemoveVersion();

    CMySplitterWnd* GetSplitter() const { return m_splitter; }
    CGroupFormListView* GetListView() const;
    CGroupFormImagesView* GetImagesView() const;
    CAlphaToolBar* GetToolBar() const { return m_toolBar; }

    bool OnEvent(EventSource* source, Event& event) override;

protected:
    void OnShow() override;
    bool OnFrameCmdMsg(unsigned int id, CCmdUI* ui) override;

private:
    bool CreateClient();
    void ApplySavedOrDefaultSizes();

    CTheDocument* m_document;
    CAlphaToolBar* m_toolBar = nullptr;
    CMySplitterWnd* m_splitter = nullptr;
    bool m_sized = false;
    GroupVersionRefs m_selection;
};
