#pragma once

#include "images/composite/compositegrid.h"
#include "designengine/designelement.h"
#include "designengine/parseitems.h"
#include "document/templates/cutmarks.h"
#include "imaging/frameset.h"
#include "imaging/textinterfaces.h"
#include "shell/controls/dragframe.h"
#include "storage/comptr.h"

#include <QCursor>
#include <QFont>
#include <QLine>
#include <QPoint>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class CImageCompositeCtrlUser;
class IDesignPage;
struct RenderContext;

// The layout of the control's client area, every rectangle with right and bottom just past
// its last pixel. The two ruler bands overlap in the top-left corner.
struct CompositeLayout {
    qyvImage::DeviceRect topRuler;
    qyvImage::DeviceRect leftRuler;
    // Where the sunken edge goes, and what lies inside it.
    qyvImage::DeviceRect edge;
    qyvImage::DeviceRect view;
    qyvImage::DeviceRect marginTop;
    qyvImage::DeviceRect marginLeft;
    qyvImage::DeviceRect marginRight;
    qyvImage::DeviceRect marginBottom;
    // The view less its margins, and the composite fitted into it.
    qyvImage::DeviceRect available;
    qyvImage::DeviceRect layout;
};

// One ruler's drawing: tick lines and labels, each label's text at its top-left corner.
struct RulerDrawing {
    std::vector<QLine> ticks;
    std::vector<QPoint> labelPositions;
    std::vector<QString> labels;
};

// The editing surface of a design. It keeps no copy of the design's state: edits go
// straight into the design so that the template file and undo see one truth, and each
// step is reported to the host, which owns commands, undo and the other views.
class CImageCompositeCtrl : public QWidget {
public:
    // The screen's logical resolution (x, y); none stands for a display that cannot be
    // asked, which leaves the layout empty. Tests give a fixed one.
    using DisplayResolution = std::function<std::optional<QPoint>()>;

    // clientEdge: the host asked for a sunken edge around the control's view.
    explicit CImageCompositeCtrl(CImageCompositeCtrlUser* user, QWidget* parent = nullptr, bool clientEdge = false);
    ~CImageCompositeCtrl() override;
    CImageCompositeCtrl(const CImageCompositeCtrl&) = delete;
    CImageCompositeCtrl& operator=(const CImageCompositeCtrl&) = delete;

    void SetDisplayResolution(DisplayResolution resolution);

    // The composite to show (an IDesignElement that parses itself and fires change
    // events), or none.
    void SetImage(IUnknown* image);
    IDesignElement* GetImage() const { return m_image.Get(); }
    void RecalcLayout(bool redraw);
    void ReloadItems();
    void Refresh();
    void RecalcGrid(bool redraw);
    void UpdateGrid();
    void SetCutMarks(const CCutMarks& marks);
    void UpdateCutMarks();
    void RedrawCutMarks(bool redraw);

    // The caller keeps none of these beyond the call without a reference of its own.
    const std::vector<ComPtr<IImageParseItem>>& GetSelectedItems() const { return m_selection; }
    void SelectItems(const std::vector<IImageParseItem*>& items);
    // Selects the top-level item that stands for object.
    void ReselectItems(IUnknown* object);
    void DeleteSelection();
    bool CanDeleteSelection() const;

    // 1 makes a left-button drag draw a band for a new element; 0 selects. Other values are
    // ignored.
    void SetCreateMode(int mode);
    void ShowRubberBand(bool visible);
    void ResetRubberBand();
    qyvImage::TQyvFrame GetRubberBandFrame() const;

    // A device point in composite units, measured from the composite's top-left corner.
    qyvImage::TQyvPoint PointToUnits(const QPoint& point) const;
    // The same; with snapping on, point moves onto the nearest grid position first.
    qyvImage::TQyvPoint SnapPoint(QPoint& point) const;

    // What the control shows, for its host's commands and for tests.
    const CompositeLayout& Layout() const { return m_layout; }
    const qyvImage::TQyvSize& CompositeSize() const { return m_size; }
    IImageItemCollection* TopLevelItems() const { return m_items.Get(); }
    const qyvImage::CFrameSet& SelectionFrames() const { return m_selectionFrames; }
    const CDragFrame& DragFrame() const { return m_dragFrame; }
    const GridSpec& Grid() const { return m_grid; }
    const GridMarks& GridMarkPoints() const { return m_gridMarks; }
    const RulerDrawing& TopRuler() const { return m_topRuler; }
    const RulerDrawing& LeftRuler() const { return m_leftRuler; }
    const std::vector<QLine>& SoftCutMarks() const { return m_softCuts; }
    const std::vector<QLine>& HardCutMarks() const { return m_hardCuts; }
    bool RulersShown() const { return m_showRulers; }
    bool GridShown() const { return m_showGrid; }
    bool SnappingOn() const { return m_snapToGrid; }
    bool CutMarksShown() const { return m_showCutMarks; }
    // 0 none, 1 rubber band, 2 marquee, 3 move, 4 resize.
    int Operation() const { return m_operation; }
    QRect MarqueeRect() const;
    // The two cursors of the program's own: a plain arrow, and the arrow over a dotted
    // rectangle with handles that create mode shows.
    const QCursor& ArrowCursor() const { return m_arrowCursor; }
    const QCursor& CreateCursor() const { return m_createCursor; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    // Tab and Shift+Tab step through the items instead of leaving the control.
    bool event(QEvent* event) override;

private:
    // Tells the control of the image's changes; it lives and dies with the control.
    class XImageEventsSink final : public qyvImage::IImageEvents {
    public:
        explicit XImageEventsSink(CImageCompositeCtrl& control) : m_control(control) {}
        HRESULT QueryInterface(REFIID riid, void** ppv) override;
        std::uint32_t AddRef() override { return 1; }
        std::uint32_t Release() override { return 1; }
        HRESULT OnChange() override;
        HRESULT OnProgress(std::int32_t) override { return S_OK; }
        HRESULT OnClose() override { return S_OK; }

    private:
        CImageCompositeCtrl& m_control;
    };

    struct DragStart {
        ComPtr<IUnknown> object;
        qyvImage::TQyvFrame frame;
        qyvImage::TQyvFrame deviceFrame;
    };

    struct DragState {
        QPoint last;
        QPoint offset;
        int code = 0;
        qyvImage::FrameExtent startExtent;
        qyvImage::TQyvPoint anchor;
        qyvImage::TQyvFrame startUnion;
    };

    // An edit's new frame for one item: from its frame at the edit's start, or none to
    // leave the item as it is.
    using FrameEdit = std::function<std::optional<qyvImage::TQyvFrame>(IImageParseItem* item)>;
    // A key's change of one frame (in the composite's unit) by the steps; false leaves it.
    using KeyEdit = std::function<bool(qyvImage::TQyvFrame& frame, double dx, double dy)>;

    // Model and selection (imagecompositectrl.cpp).
    void OnImageChanged();
    qyvImage::TQyvSize ReadSize() const;
    std::optional<QPoint> DisplayDpi() const;
    void MakeRulerFont();
    // The band on screen: normalised, inside the view.
    QRect BandRect() const;
    RenderContext GetRenderContext() const;
    ComPtr<IImageItemCollection> GetTopLevelItems() const;
    bool RebindSelection();
    bool IsRoot(IImageParseItem* item) const;
    bool RootSelected() const;
    bool IsSelected(IImageParseItem* item) const;
    void AddToSelection(IImageParseItem* item);
    void RemoveFromSelection(IImageParseItem* item);
    void ReplaceSelection(const std::vector<IImageParseItem*>& items);
    void ClearSelection();
    void RedrawDragFrame();
    void HideDragFrame();
    void ClearLayout();
    void Invalidate(const qyvImage::DeviceRect& rect);

    // Grid (imagecompositectrl_grid.cpp).
    void CalcGrid(int dpiX, int dpiY, bool redraw);

    // Mouse and keys (imagecompositectrl_editing.cpp).
    ComPtr<IImageParseItem> HitTestItem(const QPoint& point) const;
    bool ClickSelect(Qt::KeyboardModifiers modifiers, const QPoint& point);
    bool CycleSelect(Qt::KeyboardModifiers modifiers, const QPoint& point);
    bool ShiftSelect(IImageParseItem* item);
    bool OthersSelected() const;
    // Whether a Shift selection may take or drop item.
    bool ShiftAllowed(IImageParseItem* item) const;
    std::optional<qyvImage::TQyvFrame> StartFrameOf(IImageParseItem* item) const;
    void TabSelect(Qt::KeyboardModifiers modifiers, bool forward);
    void StartDrag(const QPoint& point, int code, const QPoint& handle);
    void RememberDragFrames();
    // How far the drag has moved the dragged point, in the composite's unit; none when it has
    // not moved or cannot be measured so.
    std::optional<qyvImage::TQyvPoint> DragDistance(const QPoint& point) const;
    void MoveSelection(const QPoint& point);
    void ResizeSelection(const QPoint& point, bool shift);
    // Applies edit to every selected item as one change of the image, telling the host of
    // each new frame. False when an item's parent cannot place it: the edit stops there.
    bool EditSelection(const FrameEdit& edit, std::int16_t code);
    void FinishMouseMove(const QPoint& point);
    void EndDrag();
    void MoveRubberBand(const QPoint& point, bool report);
    void EndMarquee(const QPoint& point, Qt::KeyboardModifiers modifiers);
    std::optional<QPointF> NudgeSteps() const;
    void EditByKeys(int stepsX, int stepsY, const KeyEdit& change);
    void NudgeSelection(int stepsX, int stepsY);
    void ResizeSelectionBy(int stepsX, int stepsY);
    void UpdateCursor();

    // Painting (imagecompositectrl_paint.cpp).
    void RecalcRulers(int dpiX, int dpiY, bool redraw);
    void CalcCutMarksX();
    void CalcCutMarksY();
    // across: the marks' offsets run along the width, and the lines cross the height.
    void CalcCutMarks(bool across);
    void DrawHorizontalRuler(QPainter& dc, const QRect& update) const;
    void DrawVerticalRuler(QPainter& dc, const QRect& update) const;
    // turned: the labels read upwards.
    void DrawRuler(QPainter& dc, const QRect& update, const qyvImage::DeviceRect& band, const RulerDrawing& ruler,
                   bool turned) const;
    void DrawComposite(QPainter& dc, const QRect& update);
    void DrawGrid(QPainter& dc) const;
    void DrawMarquee(QPainter& dc) const;
    void DrawCutMarks(QPainter& dc) const;

    CImageCompositeCtrlUser* const m_user;
    ComPtr<IDesignElement> m_image;
    qyvImage::TQyvSize m_size{qyvImage::kUnitRelative, 1.0, 1.0, 0.0};
    DWORD m_cookie = 0;
    CCutMarks m_cutMarks;
    ComPtr<IImageItemCollection> m_items;
    // Each item holds its parent, so the selection keeps every selected item's chain alive.
    std::vector<ComPtr<IImageParseItem>> m_selection;
    qyvImage::CFrameSet m_selectionFrames;
    CDragFrame m_dragFrame{1};
    bool m_dragFrameShown = false;
    bool m_rubberBandVisible = true;
    int m_createMode = 0;
    int m_operation = 0;
    bool m_dragCursorSet = false;
    bool m_captured = false;
    QPoint m_hoverPoint;
    QPoint m_bandAnchor;
    QPoint m_bandCorner;
    qyvImage::TQyvPoint m_bandAnchorUnits{0, 0.0, 0.0};
    qyvImage::TQyvPoint m_bandMovingUnits{0, 0.0, 0.0};
    QPoint m_marqueeStart;
    QPoint m_marqueeCurrent;
    qyvImage::TQyvPoint m_marqueeStartUnits{0, 0.0, 0.0};
    qyvImage::TQyvPoint m_marqueeCurrentUnits{0, 0.0, 0.0};
    DragState m_drag;
    std::vector<DragStart> m_dragStartFrames;
    bool m_ownChange = false;
    const bool m_clientEdge;
    QCursor m_arrowCursor;
    QCursor m_createCursor;
    QFont m_rulerFont;
    bool m_showRulers = false;
    bool m_showCutMarks = false;
    bool m_showGrid = false;
    bool m_snapToGrid = false;
    CompositeLayout m_layout;
    RulerDrawing m_topRuler;
    RulerDrawing m_leftRuler;
    GridSpec m_grid;
    GridMarks m_gridMarks;
    std::vector<QLine> m_softCuts;
    std::vector<QLine> m_hardCuts;
    XImageEventsSink m_sink{*this};
    DisplayResolution m_resolution;
};
