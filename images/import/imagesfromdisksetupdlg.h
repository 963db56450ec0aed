#pragma once

#include <QDialog>

#include <array>

class CMenuList;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// What the import from disk does with the files it imports: keep only a reference to each
// file (always for an SQL job, whose images live in the database's store), remember or drop
// the file's path, turn and flip each image, give it a look-up table and sharpen it. OK
// stores the choices in the disk import settings.
class CImagesFromDiskSetupDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int IDD = 169;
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
    static constexpr int IDC_REFERENCE = 1827;
    static constexpr int IDC_KEEP_PATH = 3154;
    static constexpr int IDC_DISCARD_PATH = 3155;
    static constexpr int IDC_SEARCH_NOTE = 3156;

    CImagesFromDiskSetupDlg(bool sqlJob, QWidget* parent);

    int DoModal();

    QCheckBox* ReferenceBox() const { return m_reference; }
    QRadioButton* KeepPathRadio() const { return m_keepPath; }
    QRadioButton* DiscardPathRadio() const { return m_discardPath; }
    QLabel* SearchNote() const { return m_searchNote; }
    // In the order of the settings' quarter turns: 0°, 90°, 180°, 270°.
    QRadioButton* RotationRadio(int quarterTurns) const { return m_rotations[std::size_t(quarterTurns)]; }
    QCheckBox* FlipVerticalBox() const { return m_flipVertical; }
    QCheckBox* FlipHorizontalBox() const { return m_flipHorizontal; }
    QComboBox* LutBox() const { return m_lut; }
    QPushButton* EditLutsButton() const { return m_editLuts; }
    QCheckBox* SharpenBox() const { return m_sharpen; }
    CMenuList* KernelList() const { return m_kernel; }
    QLineEdit* StrengthEdit() const { return m_strength; }
    QPushButton* OkButton() const { return m_ok; }

    void accept() override;

private:
    // The combo box lists "[none]" and the entries of the settings' look-up tables, with the
    // entry of that id chosen (or "[none]").
    void FillLutBox(const QString& chosenId);
    void UpdateControls();

    const bool m_sqlJob;
    QCheckBox* m_reference;
    QRadioButton* m_keepPath;
    QRadioButton* m_discardPath;
    QLabel* m_searchNote;
    QButtonGroup* m_rotationGroup;
    std::array<QRadioButton*, 4> m_rotations{};
    QCheckBox* m_flipVertical;
    QCheckBox* m_flipHorizontal;
    QComboBox* m_lut;
    QPushButton* m_editLuts;
    QCheckBox* m_sharpen;
    CMenuList* m_kernel;
    QLineEdit* m_strength;
    QPushButton* m_ok = nullptr;
};
