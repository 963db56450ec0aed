#pragma once

#include "foundation/events/eventbus.h"
#include "groups/list/groupslistctlowner.h"
#include "shell/commandtarget.h"

#include <QWidget>

class CGroupFormViewOwner;
class CGroupsListCtl;
class CTheDocument;

// The left pane of the form pages: the job's group pages with their versions, folded away
// under each page, refilled whenever pages, their versions or their folders change. What the
// user selects and double-clicks goes to the frame.
class CGroupFormListView : public QWidget, public CCmdTarget, public CGroupsListCtlOwner, public EventSink {
    Q_OBJECT

public:
    // Neither is owned; owner may be null.
    CGroupFormListView(CTheDocument* document, CGroupFormViewOwner* owner, QWidget* parent = nullptr);
    ~CGroupFormListView() override;

    CGroupsListCtl* GetList() const { return m_list; }

    void OnGroupsSelected(GroupVersionRefs selected) override;
    void OnGroupDoubleClicked() override;
    bool OnEvent(EventSource* source, Event& event) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    CTheDocument* m_document;
    CGroupFormViewOwner* m_owner;
    CGroupsListCtl* m_list;
};
