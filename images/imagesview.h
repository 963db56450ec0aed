#pragma once

#include "document/images/imagecropscale.h"
#include "document/images/imagerecord.h"
#include "foundation/archive/objectid.h"
#include "document/images/chromakey.h"
#include "imaging/interfaces.h"
#include "oleauto/variantvalue.h"
#include "storage/comptr.h"
#include "foundation/events/eventbus.h"
#include "foundation/files/arrangesettings.h"
#include "images/cellgeometry.h"
#include "shell/commandtarget.h"
#include "shell/controls/ownercellctl.h"
#include "shell/controls/ownercellctlowner.h"

#include <QByteArray>
#include <QFont>
#include <QList>
#include <QSharedPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

class CAlphaToolBar;
class CCellSizeCtl;
class CImagePrimatteDlg;
class ChromaKeyEngine;
struct CellLayout;
class CTheDocument;
class Faces;
class ImageSelectionRequestEvent;
class ImageSetRequestEvent;
class MessageEvent;
class QKeyEvent;
class QLabel;
class QMimeData;
class QPainter;

// The thumbnail view of the images mode: the images of a job as a grid of cells, a tool bar
// along the bottom and a small mark in the bottom-right corner that shows which view takes the
// keys. Which images it shows is the derived view's business (GetImageIds); the cells edit the
// crops, scales and marks of the selected images in place. As a command target it answers the
// images mode's menu items, keys and its own tool bar.
class CImagesView : public QWidget, public COwnerCellCtlOwner, public EventSink, public CCmdTarget {
    Q_OBJECT

public:
    // The active tool.
    enum Tool : std::int32_t {
        kNoTool = 0,
        kCropTool = 1,
        kCloneTool = 2,
        kChromaKeyTool = 3,
        kHeightTool = 4,
        kFacesTool = 5,
    };

    // What an image was when a drag on it began, so that the drag is worked out from there.
    struct ORIGINAL {
        ImageCropScale cropScale;
        std::array<std::int32_t, 6> colorCorrection{};
        MarkPosition head;
        MarkPosition feet;
        MarkPosition navel;
    };

    // The display zoom and pan of one thumbnail; the job is not changed by it.
    struct ThumbZoom {
        double scale = 1.0;
        double x = 0.0;
        double y = 0.0;
    };

    // The cell control: shows the corner mark while it has the keyboard focus.
    class CListCtl : public COwnerCellCtl {
    public:
        explicit CListCtl(CImagesView* view);
        void DoSetFocus(QWidget* other) override;
        void DoKillFocus(QWidget* other) override;

    private:
        CImagesView* m_view;
    };

    // The largest grid the cell-size pop-up offers.
    static constexpr int kGridLimit = 20;

    explicit CImagesView(CTheDocument* document, QWidget* parent = nullptr);
    // Saves the arrangement.
    ~CImagesView() override;

    // Makes the child windows, reads the arrangement and the shared cell colours and empties
    // the cells; false when the cell control cannot be made.
    bool Create();

    // --- What the derived views decide -----------------------------------------------------
    virtual void SetActive(bool active);
    // The images the view shows, in order.
    virtual std::vector<CObjectID> GetImageIds() = 0;
    virtual bool BelongsToView(const CObjectID& image);
    virtual QString GetScopeId();
    virtual void BeforeDragImages();
    virtual void AfterDragImages();
    virtual bool HandleDeleteImages(const std::vector<CObjectID>& images);
    // The text after the number in a cell's caption.
    virtual QString GetCaption(const CObjectID& image);
    // 1 when b's image number is lower than a's, else -1: a new cell of an equal number goes
    // after the cells there are.
    virtual std::int32_t CompareImageIds(const CObjectID& a, const CObjectID& b);
    // A job was made or opened: the view shows its images from now on.
    virtual void Refresh();
    // Empties the cells and what the view keeps per image; the view shows nothing until the
    // next Refresh.
    virtual void ClearImages();
    // Brings the cells in line with GetImageIds; put off until the view is active.
    virtual void Reload();

    // --- Events ------------------------------------------------------------------------------
    bool OnEvent(EventSource* source, Event& event) override;

    // Every key pressed in the view or its children comes here first: Escape gives up a
    // chroma-key marquee and goes on; the keypad's correction keys, when they are switched on,
    // step a colour of the selected images. True when used.
    bool PreTranslateMessage(const QKeyEvent& key);
    // The keys of a colour-correction keyboard, when the option is on: colour and crop steps,
    // stepping through the images, the crop tool on and off. True when the key is one of them.
    bool OnCorrectionDeviceKey(const QKeyEvent& key);

    // The commands the view's keys raise (removing images, turning them, the correction bar's
    // "Apply to rest") go to the frame's command router, which the frame installs; the view
    // never looks for the main window. Posted: they run once the key's handling is over.
    using CommandRouter = std::function<void(unsigned int)>;
    void SetCommandRouter(CommandRouter router) { m_commandRouter = std::move(router); }
    void PostCommand(unsigned int id);

    // --- Commands ------------------------------------------------------------------------------
    // The view's command map: runs the command (ui null) or fills in its state.
    bool OnCmdMsg(unsigned int id, CCmdUI* ui) override;
    // Brings the tool bar's buttons in line with their commands' state.
    void UpdateToolBar();
    // The cell-size pop-up's run at the screen point; tests answer in the user's place. False
    // when it could not open.
    using CellSizePicker = std::function<bool(CCellSizeCtl& popup, const QPoint& point)>;
    void SetCellSizePicker(CellSizePicker picker) { m_cellSizePicker = std::move(picker); }
    // Where face recognition gets its engine; the shared engine, asked for over the main
    // window, unless a test gives its own. None: the run ends.
    using FacesEngineMaker = std::function<QSharedPointer<Faces>()>;
    void SetFacesEngineMaker(FacesEngineMaker maker) { m_facesEngineMaker = std::move(maker); }
    // The background and mask commands remember, for the whole program, the folder of the file
    // last chosen and the field last chosen, apart for backgrounds and masks.
    struct RememberedChoice {
        QString folder;
        QString field;
    };
    static RememberedChoice& RememberedBackground();
    static RememberedChoice& RememberedMask();

    // --- Cell maintenance ----------------------------------------------------------------------
    // Adds the image's cell, selected alone when select is set; while the mouse button is held
    // on the cells the image waits until the release (FlushPendingCells).
    void AddImageCell(const CObjectID& image, bool select);
    bool RemoveImageCell(const CObjectID& image);
    void RepaintImageCell(const CObjectID& image);
    // The faces tool: the first face of the cell whose box holds the point.
    const CellFace* FaceAt(const std::vector<CellFace>& faces, const QPoint& point) const;
    void SetHoveredFace(const CObjectID& image, const FaceBox& box);
    void ClearHoveredFace();
    bool IsHoveredFace(const CObjectID& image, const Face& face) const;
    void RedrawVisibleCellsLater();
    void FlushPendingCells();
    void Relayout();

    // --- Selection -------------------------------------------------------------------------------
    // While the view is inactive the selection waits for the activation; a later request
    // replaces an earlier one.
    void SelectImage(const CObjectID& image);
    void SelectImages(const QList<CObjectID>& images);
    const CObjectID& GetViewId() const { return m_viewId; }
    // Offers the ids of the selected images, in selection order, to a drag under the format
    // "vq_qel_ImageIDs"; after a drop the cells of images that no longer belong are removed.
    void DragSelectedImages();
    // The drag and drop loop, replaced by tests; it answers the drop's action.
    using DragRunner = std::function<Qt::DropAction(std::unique_ptr<QMimeData> data)>;
    void SetDragRunner(DragRunner runner) { m_dragRunner = std::move(runner); }
    // The drag data of the images: the scope id, the count and the ids.
    QByteArray ImageIdsDragData(const QList<CObjectID>& images);

    // --- Cells ------------------------------------------------------------------------------
    // The key of the image's cell, a new cell in its sorted place when it has none.
    unsigned FindOrAddImageCell(const CObjectID& image);
    QString GetImageIdAt(int index) const;
    CListCtl* GetListCtl() const { return m_listCtl; }
    // The tool changes what the cells show and edit.
    void SetTool(std::int32_t tool);
    std::int32_t GetTool() const { return m_tool; }
    void SetViewId(const CObjectID& view) { m_viewId = view; }
    const ArrangeSettings& GetArrange() const { return m_arrange; }
    void ApplyCellGrid();

    // --- Editing steps on the selected images ----------------------------------------------
    ORIGINAL& GetOriginal(const CObjectID& image);
    ThumbZoom& GetThumbZoom(const CObjectID& image);
    void StepCropOffset(int dx, int dy);
    void StepCropScale(int steps);
    void PanCropByDrag(const QRect& cell, int dx, int dy);
    void ZoomCropByDrag(const QRect& cell, int dx, int dy);
    void SetHeadMarkByDrag(const QRect& cell, int y, int dy);
    void SetFeetMarkByDrag(const QRect& cell, int y, int dy);
    void StepHeadMark(int steps);
    void StepFeetMark(int steps);
    void PanThumbnail(int dx, int dy);
    void ZoomThumbnail(int steps);
    void BeginDragZoom() { m_dragZoom = 0.0f; }

    // --- Drawing ----------------------------------------------------------------------------
    // Everything of a cell but its background, frame and caption; false when the image has no
    // bitmap yet (nothing drawn).
    bool DrawCellContent(QPainter* dc, const QRect& cell, const CObjectID& image, bool fast);
    // The aspect the image's thumbnail is framed in.
    QSize GetDisplaySize(const CObjectID& image, const QSize& size);
    std::vector<CellFace> GetCellFaces(const CObjectID& image, const QRect& cell);
    // Writes "name=degrees" with a shadow at the top of the rectangle and moves the rectangle
    // down by the text's height, for the next label.
    static void DrawAngleLabel(QPainter* dc, QRect& rect, const QString& name, double angle);

    // --- The chroma-key tool (imagesview_chromakey.cpp) -------------------------------------
    // The bar shown above the cells while the tool is active.
    CImagePrimatteDlg* GetChromaKeyBar() const { return m_chromaKeyBar; }
    void SetChromaKeyViewMode(std::int32_t mode);
    void SetChromaKeyOperation(std::int32_t operation);
    // Sets the engine's algorithm, and for the selected images stores their profiles with it.
    void SetChromaKeyAlgorithm(std::int32_t algorithm);
    // Mode 0 a solid colour (-1: the profile's own), 1 the complement, 2 the defocused backing.
    void SetSpillReplacement(std::int32_t mode, std::int32_t colour);
    // The bar's values: previewed on the selected cells, stored for the selected images when
    // apply is set.
    void OnFineTuneProfile(const std::string& profile, bool apply);
    void OnAutoComputeValues(float fgFactor, float bgFactor, bool apply);
    void OnSpillSuppressColorValues(std::uint32_t colour, bool apply);
    // Where the image lies in the cell in this tool (its own aspect, its own zoom and pan);
    // uncropped, when asked for, is where the whole image lies under the view's crop.
    QRect GetChromaKeyImageRect(const CObjectID& image, const QRect& cell, QRect* uncropped = nullptr);
    // A press on the image: true when a marquee starts.
    bool BeginChromaKeyPress(const CObjectID& image, const QRect& cell, const QPoint& point);
    // The pixels between the two cell points sampled and applied to the selected images.
    void SampleChromaKeyRect(const CObjectID& image, const QRect& cell, const QPoint& a, const QPoint& b);
    void ApplyChromaKeySample(const VARIANT& sample);
    void AddOpaqueRegion(const CObjectID& image, const QRect& cell, const QPoint& a, const QPoint& b);
    void AddGarbageRegion(const CObjectID& image, const QRect& cell, const QPoint& a, const QPoint& b);
    // The profile the preview keys the image by in the operations that preview.
    std::string GetPreviewProfile(const CObjectID& image);
    // One tick of the repeat that a held "more" or "less" press runs every 200 ms; tests tick
    // it themselves.
    void OnChromaKeyRepeat();
    bool IsChromaKeyRepeatRunning() const { return m_repeatTimer.isActive(); }
    int ChromaKeyRepeatInterval() const { return m_repeatTimer.interval(); }
    const ImageChromaKey& GetChromaKeyClipboard() const { return m_chromaKey; }

    // --- The cell control's owner -------------------------------------------------------------
    void OnCellDeleted(COwnerCellCtl* ctl, CellKey key) override;
    bool OnDrawCell(COwnerCellCtl* ctl, QPainter* dc, int index, const QRect& cell, const QRect& clip,
                    int mode) override;
    int OnCompareCells(COwnerCellCtl* ctl, int indexA, CellKey keyA, int indexB, CellKey keyB) override;
    void OnCellLButtonDown(COwnerCellCtl* ctl, int index, const QRect& cell, unsigned flags,
                           const QPoint& point) override;
    void OnCellLButtonUp(COwnerCellCtl* ctl, int index, const QRect& cell, unsigned flags,
                         const QPoint& point) override;
    void OnCellLButtonDblClk(COwnerCellCtl* ctl, int index, const QRect& cell, unsigned flags,
                             const QPoint& point) override;
    void OnCellMouseMove(COwnerCellCtl* ctl, int index, const QRect& cell, unsigned flags,
                         const QPoint& point) override;
    void OnCellMouseWheel(COwnerCellCtl* ctl, int index, const QRect& cell, unsigned flags, short delta,
                          const QPoint& point) override;
    void OnCellKeyDown(COwnerCellCtl* ctl, unsigned key, unsigned repeat, unsigned flags) override;
    void OnCellKeyUp(COwnerCellCtl* ctl, unsigned key, unsigned repeat, unsigned flags) override;
    void OnCellChar(COwnerCellCtl* ctl, unsigned character, unsigned repeat, unsigned flags) override;
    void OnCellClick(COwnerCellCtl* ctl, unsigned flags, int index) override;
    void OnCellSelectionChanged(COwnerCellCtl* ctl, int index) override;
    // In the chroma-key tool a right press or double click chooses the view mode.
    void OnCellRButtonDown(COwnerCellCtl* ctl, int index, const QRect& cell, unsigned flags,
                           const QPoint& point) override;
    void OnCellRButtonDblClk(COwnerCellCtl* ctl, int index, const QRect& cell, unsigned flags,
                             const QPoint& point) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    // The sound of a scanned image code that selects nothing.
    virtual void Beep();

    void resizeEvent(QResizeEvent* event) override;
    void LayoutChildren(int width, int height);

    CTheDocument* m_document;

private:
    friend class CListCtl;

    bool LayoutCell(const CObjectID& image, const QRect& cell, qyvImage::IImage* bitmap, CellLayout& layout);

    void AnswerSelectionRequest(ImageSelectionRequestEvent& request) const;
    void AnswerSetRequest(ImageSetRequestEvent& request) const;
    void SelectByParameter(const QString& parameter);
    void SelectByBarcode(const QString& data);
    // A key the correction bar passed on: the direction keys, when the option is on, go to the
    // cells.
    void OnMessageEvent(MessageEvent& message);
    // Selects the cell before (step -1) or after (+1) the first selected one; the last or the
    // first when none is selected.
    void SelectNeighbour(int step);
    // The image ids of the selected cells by the order they were selected.
    QList<CObjectID> GetSelectionInOrder() const;
    // The image ids of the selected cells in cell order.
    QList<CObjectID> GetSelectedImages() const;

    // The commands of the view's command map.
    void OnAddBlank();
    void OnInsertBlanks();
    void OnRemoveImages();
    void OnDuplicateImages();
    void OnEditImages();
    void OnSelectAll();
    // Runs the document's operation on each selected image, under the wait cursor, unless the
    // job is read-only.
    void ForSelectedImages(const std::function<void(const CObjectID&)>& change);
    void OnChooseGridSize();
    void OnLockCellSize();
    // Toggles a shown option and redraws the cells.
    void ToggleOption(bool& option);

    // The background and mask commands: the two kinds differ only in the document's calls
    // and the remembered choice.
    void OnBackgroundSet();
    void OnBackgroundSetFromField();
    void OnBackgroundOn();
    void OnBackgroundOff();
    void OnMaskSet();
    void OnMaskSetFromField();
    void OnMaskOn();
    void OnMaskOff();
    struct LayerKind;
    static const LayerKind& BackgroundLayer();
    static const LayerKind& MaskLayer();
    void OnLayerOn(const LayerKind& kind, bool on);
    void OnLayerSet(const LayerKind& kind);
    void OnLayerSetFromField(const LayerKind& kind);
    // The file loaded into a new bitmap of the imaging engine; none when it cannot be loaded.
    static ComPtr<qyvImage::IImage> LoadLayerFile(const QString& path);
    // Says that the files could not be opened.
    void ShowCannotOpen(const QString& names);

    void OnRecognizeFaces();

    // What the image is now, kept as the start of the drags that follow.
    void RecordOriginal(const CObjectID& image);

    // The selected images in cell order that the editing steps may change: blank ones left
    // out, none in a job opened read-only.
    std::vector<CObjectID> GetEditableImages() const;
    // The rectangle a drag moves the crop in, as the cell shows the image; empty without a bitmap.
    QRect GetCropFrame(const CObjectID& image, const QRect& cell);
    // Adds the step to the scale of each selected crop that stays in range, and to the drag's
    // running total.
    void ScaleSelectedCrops(float step);
    void SetMarkByDrag(const QRect& cell, int y, int dy, bool head);
    void StepMark(int steps, bool head);
    // Applies a change to the selected thumbnails, or, without arranging and selection, to the
    // first visible one.
    bool ForThumbnails(const std::function<bool(ThumbZoom&)>& check, const std::function<void(ThumbZoom&)>& change);

    // The display bitmap of the kind; outside a fast pass it is loaded when the cache has none.
    ComPtr<qyvImage::IImage> GetCellBitmap(const CObjectID& image, std::int32_t kind, bool fast);
    void DrawMaskedPicture(QPainter* dc, const CellLayout& layout, qyvImage::IImage* background,
                           qyvImage::IImage* mask);
    void DrawEmptyCell(QPainter* dc, const QRect& cell, const QRect& clip);
    void DrawCaption(QPainter* dc, const QRect& cell, const CObjectID& image);
    void DrawFaceMarks(QPainter* dc, const CObjectID& key, const std::vector<CellFace>& faces, const QRect& image);
    void DrawCropOverlays(QPainter* dc, const CellLayout& layout, std::size_t faceCount);
    void DrawNameLabel(QPainter* dc, const QRect& frame, const CObjectID& image);
    bool DrawHeightToolCell(QPainter* dc, const QRect& cell, const CObjectID& image, bool fast);

    // The chroma-key tool's own parts.
    bool OnChromaKeyCmdMsg(unsigned int id, CCmdUI* ui);
    bool OnChromaKeyEvent(Event& event);
    void OnChromaKeyCopy();
    void OnChromaKeyPaste();
    void PasteChromaKeyOnto(const CObjectID& image, bool withOpaque, bool withGarbage);
    void OnChromaKeyUndo(bool undo);
    void ResetThumbnailZoom();
    void RedrawSelectedCells(int delay);
    // The selected images the tool may change: blank ones left out, none in a job opened
    // read-only.
    std::vector<CObjectID> GetChromaKeyTargets() const;
    // Runs change on the engine loaded with each target's profile and stores what the engine
    // holds after; false when there is no target or no engine.
    bool StoreEngineProfiles(const std::function<HRESULT(ChromaKeyEngine&, const ImageChromaKey&)>& change);
    // A value of the bar arrived: a new one drops the previews made with the old and redraws
    // them; apply stores what the previews show.
    void TakePreviewValue(bool changed, bool apply);
    void ApplyPreviewProfiles(const std::function<std::string(const CObjectID&)>& profileOf);
    void AddChromaKeyRegion(const CObjectID& image, const QRect& cell, const QPoint& a, const QPoint& b, bool opaque);
    bool OnChromaKeyImage(const CObjectID& image, const QRect& cell, const QPoint& point);
    void OnChromaKeyLButtonDown(COwnerCellCtl* ctl, int index, const QRect& cell, unsigned flags, const QPoint& point);
    void OnChromaKeyMouseMove(int index, const QRect& cell, unsigned flags, const QPoint& point);
    void OnChromaKeyLButtonUp(const QRect& cell, const QPoint& point);
    // Takes the marquee off the screen and forgets it.
    void EndRubberBand();
    void OnChromaKeyRButtonDown(unsigned flags);
    bool DrawChromaKeyToolCell(QPainter* dc, const QRect& cell, const CObjectID& image, bool fast);
    // A copy of the unkeyed bitmap keyed by the preview profile and the image's areas.
    ComPtr<qyvImage::IImage> KeyedPreview(const CObjectID& image);

    CAlphaToolBar* m_toolBar = nullptr;
    QFont m_fontNumber;
    QFont m_fontCaption;
    QFont m_fontText;
    QFont m_fontLabel;
    CListCtl* m_listCtl = nullptr;
    QLabel* m_cellSizeButton = nullptr;
    std::int32_t m_tool = kNoTool;
    CObjectID m_viewId;
    bool m_active = false;
    bool m_loaded = false;
    bool m_reloadPending = false;
    CObjectID m_pendingSelectId;
    QList<CObjectID> m_pendingSelection;
    // Images added while the mouse button was held on the cells, and whether the last is to
    // be selected.
    std::vector<CObjectID> m_pendingCells;
    bool m_pendingSelect = false;
    // The left button pressed on a cell and held: the cell control has the mouse.
    bool m_buttonHeld = false;
    // The press of a drag: its cell, its point, the last point the mouse was at and where
    // Shift was pressed (zooming runs from there).
    QRect m_pressCell;
    QPoint m_pressPoint;
    QPoint m_lastPoint;
    QPoint m_scaleAnchor;
    // A press only arms a drag of the images (1): a click must still select, so the drag
    // starts (2) when the mouse leaves the pressed cell; 0 when neither.
    int m_dragState = 0;
    QRect m_armedCell;
    // A click on a cell already selected, whose selection waits for the release: a move out
    // of the cell drags all the selected images instead.
    bool m_deferredClick = false;
    unsigned m_deferredFlags = 0;
    int m_deferredIndex = -1;
    // A face deleted by a click: that click selects nothing.
    bool m_skipNextClickSelection = false;
    // The face under the mouse in the faces tool (no image: none), its capture box as
    // fractions of the image; the drawing marks it.
    CObjectID m_hoveredFaceImage;
    FaceBox m_hoveredFace;
    DragRunner m_dragRunner;
    CommandRouter m_commandRouter;
    CellSizePicker m_cellSizePicker;
    FacesEngineMaker m_facesEngineMaker;
    bool m_reportSelectionChanges = true;
    // Between the begin and end of a batch of image changes: the single events wait for the
    // reload at the end.
    bool m_inMultipleChange = false;
    bool m_useFaceDetect = false;
    QTimer m_beepTimer;
    ArrangeSettings m_arrange;
    std::unordered_map<CObjectID, ORIGINAL, CObjectIDHash, CObjectIDEquivalent> m_originals;
    float m_dragZoom = 0.0f;
    std::map<CObjectID, ThumbZoom> m_thumbZoom;
    std::map<CObjectID, unsigned> m_cellOfImage;
    // The chroma-key tool: its bar, the clipboard of Ctrl+click and copy, the view mode each
    // right-click choice came from, the press (its image, cell, marquee and last point), the
    // last sample and whether one was applied since the press, the repeat of a held press,
    // and the preview parameters the bar sent with the profiles computed from them.
    CImagePrimatteDlg* m_chromaKeyBar = nullptr;
    ImageChromaKey m_chromaKey;
    std::array<std::int32_t, 4> m_previousViewMode{};
    CObjectID m_pressImageId;
    QRect m_pressRect;
    QPoint m_bandAnchor;
    QPoint m_chromaLastPoint;
    bool m_chromaPressHeld = false;
    bool m_bandActive = false;
    std::int32_t m_bandShape = ChromaKeyRegion::kEllipse;
    CObjectID m_altDragImage;
    oleauto::Variant m_lastSample;
    bool m_sampleApplied = false;
    QTimer m_repeatTimer;
    std::string m_fineTuneProfile;
    float m_autoComputeFgFactor = 0.0f;
    float m_autoComputeBgFactor = 0.0f;
    std::uint32_t m_solidColor = 0;
    std::map<CObjectID, std::string> m_previewProfiles;
    // Images whose bitmap could not be had, so that each is logged once.
    std::set<CObjectID> m_missingLogged;
};
