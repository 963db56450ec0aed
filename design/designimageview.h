#pragma once

#include "design/designuser.h"
#include "design/editors/designeffects.h"
#include "designengine/designelement.h"
#include "designengine/designpage.h"
#include "designengine/parseitems.h"
#include "images/composite/imagecompositectrl.h"
#include "images/composite/imagecompositectrluser.h"
#include "imaging/frame.h"
#include "shell/commandtarget.h"
#include "shell/controls/ownerctlowner.h"
#include "shell/viewcommands.h"
#include "storage/comptr.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QEvent;
class QFocusEvent;
class QResizeEvent;

// The insertion tool that is armed: each kind of element the designer can draw has one.
// The numbers are kept as the designer has always counted them (7 and 11 to 16 are unused).
enum DesignCreateMode : int {
    kCreateNone = 0,
    kCreateGraphic = 1,
    kCreateText = 2,
    kCreateCurvedText = 3,
    kCreateBarcode = 4,
    kCreateQrCode = 5,
    kCreateHole = 6,
    kCreateLabeledImage = 8,
    kCreateNames = 9,
    kCreateVerticalNames = 10,
    kCreateFill = 17,
    kCreatePageArea = 18,
};

// The design editor's view: the page the designer follows, shown in a composite control that
// selects, moves and resizes its elements. The view turns the control's gestures and the
// menu's commands into edits of the template: the insertion tools, a clipboard of its own
// (never the system's, so that elements keep everything the engine knows of them) and an
// undo history of the page. It draws nothing itself.
class CDesignImageView : public QWidget,
                         public CCmdTarget,
                         public CDesignUser,
                         public CImageCompositeCtrlUser,
                         public COwnerCtlOwner {
    Q_OBJECT

public:
    // The control's child id, as the designer's other windows know it.
    static constexpr int IDC_COMPOSITE = 3021;
    // Steps the history ring holds; one is always the present, so one fewer can be undone.
    static constexpr int kUndoCapacity = 32;

    // Without an edit state: the frame hands the view its proxy with SetProxy.
    explicit CDesignImageView(QWidget* parent = nullptr);
    ~CDesignImageView() override;
    CDesignImageView(const CDesignImageView&) = delete;
    CDesignImageView& operator=(const CDesignImageView&) = delete;

    bool OnCmdMsg(unsigned int id, CCmdUI* ui) override;

    void OnConnect(EventSource* source) override;
    void OnDisconnect(EventSource* source) override;
    bool OnEvent(EventSource* source, Event& event) override;

    CImageCompositeCtrl& GetCompositeCtrl() { return m_composite; }
    const CImageCompositeCtrl& GetCompositeCtrl() const { return m_composite; }
    int GetCreateMode() const { return m_createMode; }
    int GetSelectionCount() const { return m_selectionCount; }
    bool IsRootSelected() const { return m_rootSelected; }
    bool IsBatchOpen() const { return m_batchOpen; }

    // The element and the frame of the selected item at index (in selection order); an index
    // outside the selection throws std::out_of_range.
    ComPtr<IDesignElement> GetSelectedElement(int index) const;
    qyvImage::TQyvFrame GetSelectedFrame(int index) const;
    // Puts replacement in the place of element on the current page (it keeps the element's
    // name, frame and mapping); with reselect it becomes the selection. The focus goes back
    // to the control either way. A failing engine call is raised.
    void ReplaceElement(IDesignElement* element, IDesignElement* replacement, bool reselect);
    // Runs the dialog of the kind's element modally on element (the kind interface is asked
    // for here); true when the user accepted it. The graphic and the page area have no
    // dialog of this kind and give false.
    bool RunElementEditor(int mode, IUnknown* element);
    // The graphic file chooser: a new vector or bitmap graphic from the file the user picks,
    // or none when the user cancels or the file is neither.
    ComPtr<IDesignElement> ChooseGraphicFile();

    // Runs change as one step of the history, whatever number of page changes it makes; a
    // fresh batch forgets a change an earlier batch saw. The batch closes however change ends.
    void RunAsOneChange(const std::function<void()>& change, bool freshBatch);

    bool CanUndo() const;
    bool CanRedo() const;

signals:
    // The state the commands' buttons show may have changed (selection, tool, history).
    void CommandStateChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    // The Delete key deletes before the control sees it.
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Gestures of the control that change the page or its selection.
    void OnRubberBandEnd() override;
    void OnSelectionChanged() override;
    void OnImageChanged() override;
    void OnDragStart() override;
    void OnDragEnd() override;

    // Editing commands (designimageviewcommands.cpp), kept apart from the view's own life so
    // that each file stays about one thing.
    void OnMouseDown() override;
    void OnDoubleClick() override;
    void OnRubberBandStart() override;
    void OnRubberBandMove() override;
    void OnAdjustFrame(VARIANT* frame, std::int16_t code) override;
    std::vector<ViewCommand> EditingCommandTable();
    // The one selected element edited in its kind's dialog (or, for a graphic, replaced by
    // another file's or given a transparency); nothing for any other selection.
    void EditSelectedElement();
    // The selected bitmap graphic's copy given a transparency in the bitmap mask dialog;
    // true when the user accepted it.
    bool RunBitmapMask(IDesignElement* copy);
    void SetFitMode(std::int32_t mode);
    // The fit mode of the one selected element, for the checks of the fit commands.
    std::int32_t SelectedFitMode() const;
    void SetMask();
    void MoveSelected(HRESULT (IDesignPage::*move)(const VARIANT&));
    // The selected elements but the last moved (AlignEdge values per axis) or sized
    // (EqualPart) after the last one.
    void AlignSelected(int horizontal, int vertical);
    void EqualiseSelected(int part);
    void ChangeOthersToMatchLast(const std::function<qyvImage::TQyvFrame(const qyvImage::TQyvFrame& reference,
                                                                         const qyvImage::TQyvFrame& frame)>& change);
    void SetEffects();
    void CopyEffects();
    void PasteEffects();
    // The record copied effects go into and come from for elements of that unit kind.
    CDesignEffects& CopiedEffectsFor(std::int32_t unit);
    void EditCutMarks();
    // Show Grid, Snap to Grid, Show Rulers or Show Cut Marks switched, by command id.
    void ToggleDisplaySetting(unsigned int id);
    // Exactly one item is selected and its element answers iid.
    bool OneSelectedAnswers(REFIID iid) const;
    // End of editing commands

private:
    class CClipboard;
    class CUndo;

    // What the commands' rules share: a template is open; one is open that may be edited;
    // elements (not the page) are selected.
    bool TemplateOpen() const;
    bool TemplateEditable() const;
    bool SomethingSelected() const;
    // The page the control shows (null: none); EditedPage raises E_POINTER without one.
    ComPtr<IDesignPage> ShownPage() const;
    ComPtr<IDesignPage> EditedPage() const;
    IImageParseItem* SelectedItem(int index) const;

    std::vector<ViewCommand> CommandTable();
    std::vector<ViewCommand> ToolCommands();
    void LoadPage();
    void ShowNoPage();
    void ToggleCreateTool(int mode);
    void SetCreateTool(int mode);
    // The element the armed tool makes in frame, added to the page; none when the user
    // cancelled or the tool could not make it (which was then reported).
    ComPtr<IDesignElement> CreateElement(int mode, const qyvImage::TQyvFrame& frame);
    ComPtr<IDesignElement> MakeElementOfKind(int mode);
    // A text is placed by the unit frame of its mapping, every other kind by its frame.
    void AddToPage(IDesignElement* element, const qyvImage::TQyvFrame& frame, bool unitMapping);
    void OnCopy();
    void OnCut();
    void OnPaste();
    void OnDelete();
    void OnUndo();
    void OnRedo();
    void StepHistory(bool (CUndo::*step)(IDesignPage*));
    // The selection the present step of the history kept.
    void SelectStoredItems();
    void OnChangesBegin();
    void OnChangesEnd();
    void FireOnDesign(Event& event);

    std::unique_ptr<CClipboard> m_clipboard;
    std::unique_ptr<CUndo> m_undo;
    CImageCompositeCtrl m_composite;
    // The count of the control's selection at its last notice.
    int m_selectionCount = 0;
    // The page itself is among the selected items.
    bool m_rootSelected = false;
    // While a drag or a multi-element edit runs, the history waits for its end so that the
    // whole of it undoes in one step; m_changeSeen remembers whether there is a step to take.
    bool m_batchOpen = false;
    bool m_changeSeen = false;
    int m_createMode = kCreateNone;
    // The effects last copied, one record for elements measured in abstract units and one
    // for all others, so that a paste takes lengths of the unit they were copied in.
    CDesignEffects m_copiedEffectsAbstract;
    CDesignEffects m_copiedEffectsOther;
    std::vector<ViewCommand> m_commands;
};
