#pragma once

#include <QDialog>

#include <array>

class CMenuList;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The bitmap output's own choices, apart from the print setup because only that output needs
// them. Its OK writes the print settings straight away: the user confirmed these values here,
// and a later Cancel of the print setup is about the other choices.
class CPrintBitmapSetupDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int IDD = 636;
    static constexpr int IDC_DPI = 3212;
    static constexpr int IDC_FORMAT = 3213;
    static constexpr int IDC_LUT = 2419;
    static constexpr int IDC_LUT_EDIT = 2420;
    static constexpr int IDC_SHARPEN = 2435;
    static constexpr int IDC_KERNEL = 2436;
    static constexpr int IDC_STRENGTH = 2437;
    static constexpr int IDC_ROTATE_0 = 3369;

    explicit CPrintBitmapSetupDlg(QWidget* parent);

    int DoModal();

    QComboBox* DpiBox() const { return m_dpi; }
    CMenuList* FormatList() const { return m_format; }
    QComboBox* LutBox() const { return m_lut; }
    QPushButton* LutEditButton() const { return m_lutEdit; }
    QCheckBox* SharpenBox() const { return m_sharpen; }
    CMenuList* KernelList() const { return m_kernel; }
    QLineEdit* StrengthEdit() const { return m_strength; }
    QRadioButton* RotationButton(int index) const { return m_rotations[std::size_t(index)]; }

    void accept() override;
    // The LUT editor over the print settings' tables, starting at the chosen one.
    void OnEditLuts();

private:
    void FillLuts(const QString& chosenId);
    void EnableSharpen();

    QComboBox* m_dpi;
    CMenuList* m_format;
    QComboBox* m_lut;
    QPushButton* m_lutEdit;
    QCheckBox* m_sharpen;
    CMenuList* m_kernel;
    QLineEdit* m_strength;
    QButtonGroup* m_rotation;
    std::array<QRadioButton*, 4> m_rotations{};
};
