#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;

// Where the user sets up the index line printed beside each image: its height, the gap to
// the image, where it goes and how it is aligned, and its text with "@" codes, which a popup
// of the codes inserts. OK writes the five values to the program's index-line settings;
// Cancel leaves them alone.
class CIndexLineSetupDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int IDD = 175;
    static constexpr int IDC_INSERT_CODE = 2601;
    static constexpr int IDC_GAP = 2602;
    static constexpr int IDC_HEIGHT = 2603;
    static constexpr int IDC_POSITION = 2604;
    static constexpr int IDC_ALIGN = 2605;
    static constexpr int IDC_TEXT = 2606;

    explicit CIndexLineSetupDlg(QWidget* parent);

    // Runs the dialog; QDialog::Accepted after OK.
    int DoModal();

    QLineEdit* HeightEdit() const { return m_height; }
    QLineEdit* GapEdit() const { return m_gap; }
    QComboBox* PositionBox() const { return m_position; }
    QComboBox* AlignBox() const { return m_align; }
    QLineEdit* TextEdit() const { return m_text; }
    QToolButton* InsertCodeButton() const { return m_insertCode; }
    QPushButton* OkButton() const { return m_ok; }

    // A number box left empty keeps the value the setting had.
    void accept() override;

    // The code popup at the pointer; the code chosen replaces the text's selection, as one
    // step the text's Undo takes back.
    void OnInsertCode();

private:
    QLineEdit* m_height;
    QLineEdit* m_gap;
    QComboBox* m_position;
    QComboBox* m_align;
    QLineEdit* m_text;
    QToolButton* m_insertCode;
    QPushButton* m_ok = nullptr;
};
