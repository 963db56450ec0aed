#pragma once

#include "document/images/imagecropscale.h"
#include "foundation/archive/objectid.h"
#include "foundation/events/eventbus.h"
#include "foundation/graphics/colorcorrection.h"
#include "shell/commandtarget.h"

#include <QDockWidget>
#include <QKeySequence>
#include <QList>

#include <array>
#include <cstdint>
#include <map>
#include <vector>

class CButtonST;
class CMenuList;
class CTheDocument;
class CCorrectionSpin;
class QKeyEvent;
class QMenu;
class wcSliderButton;

// The docking bar beside the images view that shows and edits the crop and scale (in the
// chosen image view), the fine rotation and the colour correction of the selected images. It
// knows the view only through the document's events: it asks for the selection and for image
// lists, and hears of colour steps and of keys. With one image the fields hold its values;
// with several they hold amounts laid over the values each image had when it was selected, so
// that a change can always be taken back by returning the field to neutral.
class CImageCorrectDlg : public QDockWidget, public EventSink, public CCmdTarget {
    Q_OBJECT

public:
    // An image's values when the several-image selection was made.
    struct ORIGINAL {
        ImageCropScale cropScale;
        CColorCorrection colorCorrection;
        std::int32_t rotation = 0;
    };

    enum Mode : std::int32_t { kNothing = 0, kOneImage = 1, kSeveralImages = 2 };

    // The bar's window id and the ids of its controls and commands.
    enum : int {
        IDD_IMAGE_CORRECT = 162,
        IDC_COLOR_RESET = 1601,
        IDC_CROP_RESET = 1602,
        IDC_SIZE = 1603,
        IDC_SIZE_SPIN = 1604,
        IDC_OFFSET_X = 1605,
        IDC_OFFSET_X_SPIN = 1606,
        IDC_OFFSET_Y = 1607,
        IDC_OFFSET_Y_SPIN = 1608,
        IDC_INTENSITY = 1609,
        IDC_INTENSITY_SPIN = 1610,
        IDC_CONTRAST = 1611,
        IDC_CONTRAST_SPIN = 1612,
        IDC_RED = 1613,
        IDC_RED_SPIN = 1614,
        IDC_GREEN = 1615,
        IDC_GREEN_SPIN = 1616,
        IDC_BLUE = 1617,
        IDC_BLUE_SPIN = 1618,
        IDC_SATURATION = 1626,
        IDC_SATURATION_SPIN = 1627,
        IDC_CROP_MENU = 1628,
        IDC_COLOR_MENU = 1629,
        IDC_ROTATION = 1630,
        IDC_ROTATION_SPIN = 1631,
        IDC_ROTATION_RESET = 1632,
        IDC_ROTATION_MENU = 1633,
        IDC_VIEW_LIST = 1634,
        IDC_VIEW_MENU = 1635,
    };
    enum : unsigned int {
        ID_ADJUST_SIZE = 32800,
        ID_ADJUST_OFFSET_X = 32801,
        ID_ADJUST_OFFSET_Y = 32802,
        ID_ADJUST_INTENSITY = 32803,
        ID_ADJUST_CONTRAST = 32804,
        ID_ADJUST_RED = 32805,
        ID_ADJUST_BLUE = 32806,
        ID_ADJUST_GREEN = 32807,
        ID_ADJUST_SATURATION = 32816,
        ID_ADJUST_ROTATION = 32817,
        ID_VIEW_ADD = 33028,
        ID_VIEW_REMOVE = 33029,
        ID_VIEW_RENAME = 33030,
        ID_CROP_APPLY_REST = 35272,
        ID_CROP_APPLY_ALL = 35273,
        ID_CROP_APPLY_NEW = 35274,
        ID_COLOR_APPLY_REST = 35276,
        ID_COLOR_APPLY_ALL = 35277,
        ID_COLOR_APPLY_NEW = 35278,
        ID_ROTATION_APPLY_NEXT = 35426,
        ID_ROTATION_APPLY_REST = 35427,
        ID_ROTATION_APPLY_ALL = 35428,
        ID_CROP_APPLY_NEXT = 35441,
        ID_COLOR_APPLY_NEXT = 35442,
    };

    // One entry of the images menu's "Ad&just" popup, which moves the focus to a field, with
    // the key the images mode gives it (none for the rotation).
    struct AdjustCommand {
        unsigned int id;
        const char* text;
        QKeySequence key;
    };
    // The popup's entries in menu order; the frame of the images mode builds its menu and
    // its key table from them and routes the commands to the bar.
    static const std::vector<AdjustCommand>& AdjustCommands();

    // Neutral values, nothing selected, no view.
    explicit CImageCorrectDlg(CTheDocument* document);
    ~CImageCorrectDlg() override;

    // Makes the controls under the frame with the window id, lays them out and connects the
    // bar to the document's events; false when the window cannot be made.
    bool Create(QWidget* parentFrame, Qt::DockWidgetAreas style, int id);

    bool OnEvent(EventSource* source, Event& event) override;
    // Runs the bar's commands and the focus commands; with ui, only their state.
    bool OnCmdMsg(unsigned int id, CCmdUI* ui) override;
    // Every key pressed in the bar: handed to the images view first, then the letters that
    // move the focus to a field. True when used.
    bool PreTranslateMessage(const QKeyEvent& key);

    // --- For the frame and the test host ---------------------------------------------------
    wcSliderButton* GetField(int controlId) const;
    QWidget* GetSpin(int controlId) const;
    CMenuList* GetViewList() const { return m_viewList; }
    CButtonST* GetButton(int controlId) const;
    std::int32_t GetSelectionMode() const { return m_selectionMode; }
    // The view chosen; empty for "[default]".
    const CObjectID& GetCurrentViewId() const { return m_currentViewId; }

    // Fills the view list from the job, the view of the id current (or the one of the code
    // shown before, or "[default]").
    void ReloadImageViews(const CObjectID& select);
    void OnViewChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // --- Selection -------------------------------------------------------------------------
    void SelectNothing();
    void SelectImage(const CObjectID& image);
    void SelectImages(const QList<CObjectID>& images);
    void Reselect();
    void EnableEdits(bool enable);
    void ShowNeutral();

    // --- Fields ----------------------------------------------------------------------------
    // Moves the members into the fields without running the change handlers, and back.
    void ShowValues();
    void ReadValues();
    void ShowCropScale(const ImageCropScale& crop);
    void FocusField(int controlId);
    // The fields' crop and scale; false when they leave the bounds.
    bool FieldCropScale(ImageCropScale& crop) const;
    // The stored record with the fields typed over it: a field that still shows the stored
    // value leaves it as it is, and so does the trim; false when the fields leave the bounds.
    bool TypedCropScale(const ImageCropScale& stored, ImageCropScale& crop) const;
    CColorCorrection FieldColors() const;
    void SetFieldColors(const CColorCorrection& colors);

    // --- Editing ---------------------------------------------------------------------------
    void OnCropChange();
    void OnRotationChange();
    void OnColorChange();
    void OnCropReset();
    void OnRotationReset();
    void OnColorReset();
    // The colour component 1–6 stepped as the keys ask it.
    void StepColor(std::int32_t component, std::int32_t step);
    // The images of the list that an edit may change: blank ones left out, none in a job
    // opened read-only.
    QList<CObjectID> Editable(const QList<CObjectID>& images) const;
    // The one image or the several, as Editable leaves them.
    QList<CObjectID> EditableSelection() const;
    // Yes to the question, asked only when several images are selected.
    bool ConfirmSeveral(unsigned int question);
    // The field values to the images an "Apply to" request answers (type of the request).
    void ApplyCropTo(std::int32_t setType);
    void ApplyRotationTo(std::int32_t setType);
    void ApplyColorTo(std::int32_t setType);
    QList<CObjectID> RequestImageSet(std::int32_t setType);
    void ApplyCropToNew();
    void ApplyColorToNew();
    ORIGINAL& Original(const CObjectID& image);

    // --- Image views -----------------------------------------------------------------------
    void OnViewAdd();
    void OnViewRemove();
    void OnViewRename();
    // A text box over the bar; false when cancelled.
    bool AskText(const QString& label, QString& text);

    void OnJobOpened();
    void OnJobClosed();

    // --- Making the controls ---------------------------------------------------------------
    void MakeControls();
    QMenu* MakeMenu(const std::vector<std::pair<unsigned int, const char*>>& entries);

    CTheDocument* m_document;
    CMenuList* m_viewList = nullptr;
    // The fields by control id, in the order of the table of controls.
    std::map<int, wcSliderButton*> m_fields;
    std::map<int, CCorrectionSpin*> m_spins;
    std::map<int, CButtonST*> m_buttons;

    std::int32_t red = 0;
    std::int32_t green = 0;
    std::int32_t blue = 0;
    std::int32_t intensity = 0;
    std::int32_t contrast = 0;
    std::int32_t saturation = 0;
    std::int32_t size = 100;
    std::int32_t offsetX = 0;
    std::int32_t offsetY = 0;
    std::int32_t rotationValue = 0;

    CObjectID m_currentViewId;
    QString m_currentViewCode;
    bool m_jobOpen = false;
    bool m_editsEnabled = false;
    std::int32_t m_selectionMode = kNothing;
    CObjectID m_singleImageId;
    QList<CObjectID> m_imageList;
    // Set while the bar writes to the job, so that its own writes do not reload the fields.
    bool m_busy = false;
    // Set while the bar fills its fields, so that showing a value is not taken as an edit.
    bool m_showing = false;
    std::map<CObjectID, ORIGINAL> m_originals;
};
