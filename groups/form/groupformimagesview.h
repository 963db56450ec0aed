#pragma once

#include "foundation/events/eventbus.h"
#include "groups/list/groupversionref.h"
#include "shell/commandtarget.h"
#include "shell/controls/ownercellctl.h"
#include "shell/controls/ownercellctlowner.h"

#include <QFont>
#include <QWidget>

class CTheDocument;

// The right pane of the form pages: one cell per selected page or version, showing the
// printed page when its template is in the catalogue and else the page's first photo in its
// crop, each captioned with the page's title, version code and template. The cells read the
// job afresh whenever they draw, so the view keeps nothing but the pages and versions.
class CGroupFormImagesView : public QWidget, public CCmdTarget, public COwnerCellCtlOwner, public EventSink {
    Q_OBJECT

public:
    // The cell control: one cell fills it, and it scrolls from page to page.
    class CGroupsCtl : public COwnerCellCtl {
    public:
        explicit CGroupsCtl(COwnerCellCtlOwner* owner, QWidget* parent = nullptr);
    };

    // A catalogue change is shown once things have been quiet this long.
    static constexpr int kDesignsRepaintDelay = 250;

    // The document is not owned.
    explicit CGroupFormImagesView(CTheDocument* document, QWidget* parent = nullptr);
    ~CGroupFormImagesView() override;

    void SetGroups(GroupVersionRefs groups);
    const GroupVersionRefs& GetGroups() const { return m_groups; }
    CGroupsCtl* GetCells() const { return m_cells; }
    // The text under the entry's cell.
    QString CaptionOf(const GroupVersionRef& entry);

    bool OnDrawCell(COwnerCellCtl* ctl, QPainter* dc, int index, const QRect& cell, const QRect& clip,
        int mode) override;
    void OnCellLButtonDown(COwnerCellCtl* ctl, int index, const QRect& cell, unsigned flags,
        const QPoint& point) override;
    void OnCellLButtonDblClk(COwnerCellCtl* ctl, int index, const QRect& cell, unsigned flags,
        const QPoint& point) override;
    bool OnEvent(EventSource* source, Event& event) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void DrawCell(QPainter* dc, int index, const QRect& cell);
    void DrawPhoto(QPainter* dc, const CObjectID& image, const QRect& content);

    CTheDocument* m_document;
    QFont m_captionFont;
    CGroupsCtl* m_cells;
    GroupVersionRefs m_groups;
};
