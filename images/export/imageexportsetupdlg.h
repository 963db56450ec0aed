#pragma once

#include <QDialog>
#include <QString>

#include <cstdint>
#include <map>

class CColourPicker;
class CImageExportSettings;
class CMenuList;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The export's choices in one place, with a live example of a file name, since naming rules
// are hard to judge from their parts. A working copy keeps a cancelled edit from reaching a run
// that reads the settings; the profile itself is written at exit, with the other settings.
class CImagesExportSetupDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int IDD = 173;
    static constexpr int IDC_NAME_ORIGINAL = 1708;
    static constexpr int IDC_NAME_FORMAT = 1709;
    static constexpr int IDC_NAME_TEXT = 1710;
    static constexpr int IDC_NAME_TEMPLATE = 1711;
    static constexpr int IDC_PREFIX = 1704;
    static constexpr int IDC_WIDTH = 1705;
    static constexpr int IDC_POSTFIX = 1706;
    static constexpr int IDC_EXTENSION = 1707;
    static constexpr int IDC_EXAMPLE = 1701;
    static constexpr int IDC_TYPE = 1925;
    static constexpr int IDC_BITS_24 = 1926;
    static constexpr int IDC_BITS_8 = 1927;
    static constexpr int IDC_SAME_SIZE = 1928;
    static constexpr int IDC_TO_SIZE = 1929;
    static constexpr int IDC_SIZE_X = 1930;
    static constexpr int IDC_SIZE_Y = 1931;
    static constexpr int IDC_DPI = 1827;
    static constexpr int IDC_TRANSPARENCY = 3800;
    static constexpr int IDC_TRANSPARENCY_COLOUR = 3801;
    static constexpr int IDC_LUT = 1932;
    static constexpr int IDC_EDIT_LUTS = 1933;
    static constexpr int IDC_SHARPEN = 1824;
    static constexpr int IDC_KERNEL = 1825;
    static constexpr int IDC_STRENGTH = 1826;

    // The record is not owned and must outlive the dialog.
    CImagesExportSetupDlg(CImageExportSettings& settings, QWidget* parent);
    ~CImagesExportSetupDlg() override;

    int DoModal();

    // The controls, for the export dialog's tests and this dialog's own.
    QRadioButton* NameModeRadio(int dialogMode) const;
    QLineEdit* TemplateEdit() const { return m_template; }
    QLineEdit* PrefixEdit() const { return m_prefix; }
    QLineEdit* WidthEdit() const { return m_width; }
    QLineEdit* PostfixEdit() const { return m_postfix; }
    QLineEdit* ExtensionEdit() const { return m_extension; }
    QLabel* ExampleLabel() const { return m_example; }
    QComboBox* TypeBox() const { return m_type; }
    QRadioButton* Bits8Radio() const { return m_bits8; }
    QRadioButton* ToSizeRadio() const { return m_toSize; }
    QLineEdit* SizeXEdit() const { return m_sizeX; }
    QLineEdit* SizeYEdit() const { return m_sizeY; }
    QLineEdit* DpiEdit() const { return m_dpi; }
    QCheckBox* TransparencyBox() const { return m_transparency; }
    CColourPicker* TransparencyColourButton() const { return m_colour; }
    QComboBox* LutBox() const { return m_lut; }
    QPushButton* EditLutsButton() const { return m_editLuts; }
    QCheckBox* SharpenBox() const { return m_sharpen; }
    CMenuList* KernelList() const { return m_kernel; }
    QLineEdit* StrengthEdit() const { return m_strength; }
    QPushButton* OkButton() const { return m_ok; }

    void accept() override;

private:
    // The naming values of one key as the dialog edits them; mode counts as the radios do
    // (0 original, 1 format, 2 text).
    struct Naming {
        std::int32_t mode = -1;
        QString prefix;
        QString text;
        QString postfix;
    };

    void BuildControls();
    void OnInitDialog();
    void ShowNaming();
    void ReadNaming();
    void EnableNameControls();
    void UpdateExample();
    void EnableSettingControls();
    std::int32_t NameMode() const;
    std::int32_t EditedKey() const;

    CImageExportSettings& m_settings;
    std::map<std::int32_t, Naming> m_naming;
    // Which key's naming the edits go to, so a change of key can store them first; -1 before
    // the dialog opens.
    std::int32_t m_keyIndex = -1;

    QButtonGroup* m_nameModeGroup = nullptr;
    QLineEdit* m_template = nullptr;
    QLineEdit* m_prefix = nullptr;
    QLineEdit* m_width = nullptr;
    QLineEdit* m_postfix = nullptr;
    QLineEdit* m_extension = nullptr;
    QLabel* m_example = nullptr;
    QComboBox* m_type = nullptr;
    QRadioButton* m_bits24 = nullptr;
    QRadioButton* m_bits8 = nullptr;
    QRadioButton* m_sameSize = nullptr;
    QRadioButton* m_toSize = nullptr;
    QLineEdit* m_sizeX = nullptr;
    QLineEdit* m_sizeY = nullptr;
    QLineEdit* m_dpi = nullptr;
    QCheckBox* m_transparency = nullptr;
    CColourPicker* m_colour = nullptr;
    QComboBox* m_lut = nullptr;
    QPushButton* m_editLuts = nullptr;
    QCheckBox* m_sharpen = nullptr;
    CMenuList* m_kernel = nullptr;
    QLineEdit* m_strength = nullptr;
    QPushButton* m_ok = nullptr;
};
