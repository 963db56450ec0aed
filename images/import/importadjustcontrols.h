#pragma once

#include <QObject>
#include <QString>

#include <array>
#include <cstdint>

class CMenuList;
class LutList;
class QBoxLayout;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;
struct SharpenValues;

// The controls the imports' setup dialogs share for what each imported image gets: the
// quarter turns 1622 "&0°", 1623 "&90°", 1625 "&180°", 1624 "2&70°", the flips 1702 and 1703,
// the look-up table 1813 with its editor button 1814, and sharpening 1824 with its kernel
// 1825 and strength 1826, enabled only while sharpening is ticked.
class ImportAdjustControls : public QObject {
    Q_OBJECT

public:
    static constexpr int IDC_ROTATE_0 = 1622;
    static constexpr int IDC_ROTATE_90 = 1623;
    static constexpr int IDC_ROTATE_270 = 1624;
    static constexpr int IDC_ROTATE_180 = 1625;
    static constexpr int IDC_FLIP_VERTICAL = 1702;
    static constexpr int IDC_FLIP_HORIZONTAL = 1703;
    static constexpr int IDC_LUT = 1813;
    static constexpr int IDC_EDIT_LUTS = 1814;
    static constexpr int IDC_SHARPEN = 1824;
    static constexpr int IDC_KERNEL = 1825;
    static constexpr int IDC_STRENGTH = 1826;

    // The controls, children of the dialog, laid out at the end of its column.
    ImportAdjustControls(QWidget& dialog, QBoxLayout& column);

    // Shows the values; the combo box lists "[none]" and the tables of the list, with the
    // one of that id chosen (or "[none]"). The editor button edits that list, which has to
    // outlive the controls.
    void Load(std::int32_t rotate, bool flipVertical, bool flipHorizontal, const QString& lutId, LutList& luts,
              const SharpenValues& sharpen);
    // The values shown: a turn outside 0 to 3 as 0, an empty id for "[none]".
    void Store(std::int32_t& rotate, bool& flipVertical, bool& flipHorizontal, QString& lutId,
               SharpenValues& sharpen) const;

    // In the order of the quarter turns: 0°, 90°, 180°, 270°.
    QRadioButton* RotationRadio(int quarterTurns) const { return m_rotations[std::size_t(quarterTurns)]; }
    QCheckBox* FlipVerticalBox() const { return m_flipVertical; }
    QCheckBox* FlipHorizontalBox() const { return m_flipHorizontal; }
    QComboBox* LutBox() const { return m_lut; }
    QPushButton* EditLutsButton() const { return m_editLuts; }
    QCheckBox* SharpenBox() const { return m_sharpen; }
    CMenuList* KernelList() const { return m_kernel; }
    QLineEdit* StrengthEdit() const { return m_strength; }

private:
    void UpdateControls();

    QWidget& m_dialog;
    // The list the box shows; none until Load.
    LutList* m_luts = nullptr;
    QButtonGroup* m_rotationGroup;
    std::array<QRadioButton*, 4> m_rotations{};
    QCheckBox* m_flipVertical;
    QCheckBox* m_flipHorizontal;
    QComboBox* m_lut;
    QPushButton* m_editLuts;
    QCheckBox* m_sharpen;
    CMenuList* m_kernel;
    QLineEdit* m_strength;
};
