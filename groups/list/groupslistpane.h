#pragma once

#include "foundation/events/eventbus.h"
#include "groups/list/groupslistctlowner.h"
#include "shell/commandtarget.h"

#include <QWidget>

#include <cstdint>

class CGroupsListCtl;
class CTheDocument;

// A pane of a mode filled by a list of the job's group pages: it empties when the job closes and
// fills again when a job opens or its pages, their images, versions or folders change.
// What the user selects and double-clicks is the mode's own pane to pass on.
class CGroupsListPane : public QWidget, public CCmdTarget, public CGroupsListCtlOwner, public EventSink {
    Q_OBJECT

public:
    // The document is not owned; mode is the list's (CGroupsListCtl).
    CGroupsListPane(CTheDocument* document, std::int32_t mode, QWidget* parent = nullptr);
    ~CGroupsListPane() override;

    CGroupsListCtl* GetList() const { return m_list; }

    bool OnEvent(EventSource* source, Event& event) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    CTheDocument* m_document;
    CGroupsListCtl* m_list;
};
