#pragma once

#include "design/editors/designelementdlg.h"

#include "designengine/fillelement.h"
#include "storage/comptr.h"


class CColourPicker;
class CMenuList;
class QLineEdit;
class wcSliderButton_Degrees;
class wcSliderButton_Percent;

// Control ids of the fill dialog.
enum DesignEditFillControl : int {
    kFillTypeListId = 3788,
    kFromColourId = 3789,
    kToColourId = 3790,
    kFillOpacityId = 3791,
    kFillAngleId = 3792,
    kFillAngleLabelId = 3793,
    kFromFieldEditId = 3794,
    kToFieldEditId = 3795,
    kToColourLabelId = 3796,
    kToFieldLabelId = 3797,
    kToFieldMarkId = 3798,
};

// The fill dialog: plain ("normal") or graded ("fountain"), the opacity, for a fountain the
// angle and the "to" colour, and the data fields that may give the two colours. Angles show
// in degrees from -180 to 179; the element keeps fractions of a turn. A write that fails is
// reported and the dialog stays open.
class CDesignEditFillDlg : public CDesignElementDlg {
    Q_OBJECT

public:
    explicit CDesignEditFillDlg(QWidget* parent = nullptr);

    void SetElement(IFillElement* element);

    bool OnInitDialog() override;
    void accept() override;

    CMenuList& TypeList() const { return *m_type; }
    wcSliderButton_Percent& OpacityEdit() const { return *m_opacity; }
    wcSliderButton_Degrees& AngleEdit() const { return *m_angle; }
    CColourPicker& FromColour() const { return *m_from; }
    CColourPicker& ToColour() const { return *m_to; }
    QLineEdit& FromField() const { return *m_fromField; }
    QLineEdit& ToField() const { return *m_toField; }

private:
    void UpdateControls();
    void Load();
    void Save();

    ComPtr<IFillElement> m_element;
    CMenuList* m_type = nullptr;
    wcSliderButton_Percent* m_opacity = nullptr;
    wcSliderButton_Degrees* m_angle = nullptr;
    CColourPicker* m_from = nullptr;
    CColourPicker* m_to = nullptr;
    QLineEdit* m_fromField = nullptr;
    QLineEdit* m_toField = nullptr;
};
