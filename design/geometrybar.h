#pragma once

#include "design/designuser.h"
#include "designengine/designelement.h"
#include "designengine/designpage.h"
#include "designengine/parseitems.h"
#include "storage/comptr.h"

#include <QString>
#include <QWidget>

#include <memory>
#include <utility>
#include <vector>

class CMenuList;
class QLineEdit;
class QPushButton;
class wcSliderButton_Degrees;

// A length as the bar shows it in unit kind, with as many decimals as a nudge in that unit
// can change; never a negative zero, which would read as a different place.
QString FormatLength(double value, std::int32_t unit);

// The one-line "Tools" bar of the designer (101): the offset, size and angle of the one
// selected element, or the size of the selected page, in numbers, and the keyboard's nudge
// step. It follows the design view's selection through the edit state's events and writes an
// element's frame back to its page between DesignMultipleBegin and DesignMultipleEnd, so that
// the view records one step; the end is fired whatever the writing did.
class CDesignToolsDlg : public QWidget, public CDesignUser {
    Q_OBJECT

public:
    static constexpr int IDD = 101;
    static constexpr int IDC_UNITS = 2801;
    static constexpr int IDC_LEFT = 2802;
    static constexpr int IDC_TOP = 2803;
    static constexpr int IDC_WIDTH = 2804;
    static constexpr int IDC_HEIGHT = 2805;
    static constexpr int IDC_APPLY = 2806;
    static constexpr int IDC_ANGLE = 2807;
    static constexpr int IDC_NUDGE_X = 2810;
    static constexpr int IDC_NUDGE_Y = 2811;

    enum Mode : int { kModeNone = 0, kModeElement = 1, kModePage = 2 };

    explicit CDesignToolsDlg(QWidget* parent = nullptr);
    ~CDesignToolsDlg() override;

    bool OnEvent(EventSource* source, Event& event) override;
    void OnDisconnect(EventSource* source) override;

    void OnSelectionChange(const std::vector<ComPtr<IImageParseItem>>& selection);
    // Shows the nudge step for the page the view now shows (null: none).
    void OnPageShown(IDesignPage* page);
    // The fields written back by mode: the element's frame, or the page's size.
    void OnApply();
    // The unit list's choice: the shown numbers are converted between inch and mm.
    void OnUnitChange();
    // A nudge field typed in: both steps stored for the shown unit, without their signs.
    void OnNudgeEdited();

    Mode GetMode() const { return m_mode; }
    bool IsPending() const { return m_pending; }
    CMenuList* Units() const { return m_units; }
    QLineEdit* Field(int id) const;
    wcSliderButton_Degrees* Angle() const { return m_angle; }
    QPushButton* ApplyButton() const { return m_apply; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Clear();
    void SelectElement(IDesignElement* element, IDesignPage* parent);
    void SelectPage(IDesignElement* page);
    void ShowFrame(const qyvImage::TQyvFrame& frame);
    void ShowAngle(int degrees);
    void ShowNudge(std::pair<double, double> step);
    void FillUnits(bool abstract, std::int32_t current);
    void ApplyElement();
    void ApplyPage();
    void UpdateControls();
    void OnGeometryEdited();

    Mode m_mode = kModeNone;
    ComPtr<IDesignElement> m_element;
    ComPtr<IDesignPage> m_parent;
    ComPtr<IDesignElement> m_page;
    std::int32_t m_unit = -1;
    std::int32_t m_nudgeUnit = -1;
    bool m_pending = false;
    // Set while the bar writes its own fields, so that they are not taken as the user's.
    bool m_showing = false;

    CMenuList* m_units;
    QLineEdit* m_left;
    QLineEdit* m_top;
    QLineEdit* m_width;
    QLineEdit* m_height;
    wcSliderButton_Degrees* m_angle;
    QPushButton* m_apply;
    QLineEdit* m_nudgeX;
    QLineEdit* m_nudgeY;
};
