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

// The Form pages mode: the job's group pages and their versions on the left, previews of the
// selected ones on the right, under the mode's tool bar. The selection is the frame's: its
// three commands set the details of the selected pages or versions, add a version to each
// selected page and remove the selected versions. The split's sizes and the tool bar's place
// are kept from one run to the next.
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
