#pragma once

#include "foundation/events/eventbus.h"
#include "groupnames/mode/groupnamesviewowner.h"
#include "shell/childframe.h"

#include <QSharedPointer>

#include <functional>
#include <memory>
#include <vector>

class CAlphaToolBar;
class CGroupNamesGroupView;
class CGroupNamesListView;
class CMySplitterWnd;
class CTheDocument;
class Faces;
class QWidget;

// The Names mode: a list of the job's group pages at the left, at the right the editor of the
// names of the page chosen, and the tool bar over both. The frame owns the manager of the page being edited, saves it on
// every change of page, on leaving the mode and before the job closes, freezes or prints, and
// carries the commands over whole pages: detecting and recognising faces, applying row names,
// setting up the row names, and the loaded page's copies and details.
class CGroupNamesFrame : public CChildFrame, public CGroupNamesViewOwner, public EventSink {
    Q_OBJECT

public:
    // A face engine for a detection run, given the main window to ask over; none ends the run.
    using FacesEngineMaker = std::function<QSharedPointer<Faces>(QWidget* mainWindow)>;

    explicit CGroupNamesFrame(CTheDocument* document, QWidget* parent = nullptr);
    ~CGroupNamesFrame() override;

    // Builds the tool bar, the split and the panes; false when one cannot be made. The split
    // takes its sizes when the frame is first shown.
    bool Create();
    void SaveLayout() const;

    unsigned int GetMenuId() const override;
    void UpdateToolBar();

    void SetCurrentGroup(const CObjectID& group) override;
    void SetSelectedGroups(const std::vector<CObjectID>& groups) override;
    void OnPageDetails() override;
    GroupNamesManager* GetManager() override { return m_manager.get(); }

    const CObjectID& GetCurrentGroup() const { return m_currentGroup; }
    const std::vector<CObjectID>& GetSelectedGroups() const { return m_selectedGroups; }
    CMySplitterWnd* GetSplitter() const { return m_splitter; }
    CGroupNamesListView* GetListView() const;
    CGroupNamesGroupView* GetGroupView() const;
    CAlphaToolBar* GetToolBar() const { return m_toolBar; }
    void SetFacesEngineMaker(FacesEngineMaker maker) { m_facesEngineMaker = std::move(maker); }

    bool OnEvent(EventSource* source, Event& event) override;

protected:
    void OnShow() override;
    void OnHide() override;
    void resizeEvent(QResizeEvent* event) override;
    bool OnFrameCmdMsg(unsigned int id, CCmdUI* ui) override;

private:
    bool CreateClient();
    // Stores the page the editor holds; a failure is shown in the standard error box and the
    // list goes back to the pages the editor still stands for. True when it was stored.
    bool SaveEditedPage();
    void SizeSplitOnce();
    void ApplySavedOrDefaultSizes();
    bool HasJob() const;
    QWidget* MainWindow() const;
    // The threshold the face capturers made from now on find faces with.
    void UseCaptureThreshold(bool low);
    void DetectFaces();
    void ApplyRowNames();
    void OnRowNamesSetup();
    void OnCopies();

    CTheDocument* m_document;
    std::unique_ptr<GroupNamesManager> m_manager;
    CObjectID m_currentGroup;
    std::vector<CObjectID> m_selectedGroups;
    CAlphaToolBar* m_toolBar = nullptr;
    CMySplitterWnd* m_splitter = nullptr;
    bool m_sized = false;
    FacesEngineMaker m_facesEngineMaker;
};
