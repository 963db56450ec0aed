#pragma once

#include "foundation/events/eventbus.h"
#include "groups/list/groupslistctlowner.h"
#include "shell/commandtarget.h"

#include <QWidget>

class CGroupNamesViewOwner;
class CGroupsListCtl;
class CTheDocument;

// The left pane of the Names mode: the job's group pages, without their versions, as the
// names belong to the page. One page chosen is loaded for editing; none or several leave the
// editor empty and stay chosen for the commands over several pages.
class CGroupNamesListView : public QWidget, public CCmdTarget, public CGroupsListCtlOwner, public EventSink {
    Q_OBJECT

public:
    // Neither is owned; owner may be null.
    CGroupNamesListView(CTheDocument* document, CGroupNamesViewOwner* owner, QWidget* parent = nullptr);
    ~CGroupNamesListView() override;

    CGroupsListCtl* GetList() const { return m_list; }

    void OnGroupsSelected(GroupVersionRefs selected) override;
    void OnGroupDoubleClicked() override;
    bool OnEvent(EventSource* source, Event& event) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    CTheDocument* m_document;
    CGroupNamesViewOwner* m_owner;
    CGroupsListCtl* m_list;
};
