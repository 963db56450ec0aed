#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;

// The designer's grid page: the layout grid (physical units) and the item grid (relative
// units). It works on copies of the designer settings and stores them only on OK.
class CDesignOptionsGridPpg : public QWidget {
    Q_OBJECT
public:
    static constexpr int IDD = 651;
    static constexpr int IDC_ABSOLUTE_AUTO = 3283;
    static constexpr int IDC_ABSOLUTE_SPACING = 3284;
    static constexpr int IDC_ABSOLUTE_UNITS = 3285;
    static constexpr int IDC_ABSOLUTE_SUBDIVISIONS = 3282;
    static constexpr int IDC_ABSTRACT_AUTO = 3279;
    static constexpr int IDC_ABSTRACT_SPACING = 3280;
    static constexpr int IDC_ABSTRACT_UNITS = 3281;
    static constexpr int IDC_ABSTRACT_SUBDIVISIONS = 3278;

    explicit CDesignOptionsGridPpg(QWidget* parent = nullptr);

    // False, with the focus on the first edit that holds no number, when a value is not one.
    bool Validate();
    // Takes the controls' values into the designer settings; Validate first.
    void OnOK();

private:
    // One group: an "Automatic spacing" box, and the spacing, units and subdivisions it
    // switches off while checked.
    struct Group {
        QCheckBox* automatic = nullptr;
        QLineEdit* spacing = nullptr;
        QComboBox* units = nullptr;
        QLineEdit* subdivisions = nullptr;
    };
    void UpdateEnabling();

    Group m_absolute;
    Group m_abstract;
};
