#pragma once

#include <QDialog>

#include <array>
#include <cstdint>
#include <optional>

class QCheckBox;
class QLineEdit;
class QPushButton;

// Where the user sets up the cutter: the folder of the batch files, the cycle of batch
// numbers and the next one, the side of the barcode strip and the four envelope lines. OK
// checks the numbers and keeps the dialog open on the first that does not fit; otherwise it
// stores everything in the cutter settings, which reach the profile when the cutter goes.
class CSCRCutterSetupDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int IDD = 764;
    static constexpr int IDC_PATH = 3755;
    static constexpr int IDC_BROWSE = 3756;
    static constexpr int IDC_OTHER_SIDE = 3758;
    static constexpr int IDC_BATCH_FROM = 3759;
    static constexpr int IDC_BATCH_TO = 3760;
    static constexpr int IDC_BATCH_NEXT = 3761;
    static constexpr int IDC_LINE1 = 3767;

    explicit CSCRCutterSetupDlg(QWidget* parent);

    int DoModal();

    QLineEdit* PathEdit() const { return m_path; }
    QPushButton* BrowseButton() const { return m_browse; }
    QLineEdit* FromEdit() const { return m_from; }
    QLineEdit* ToEdit() const { return m_to; }
    QLineEdit* NextEdit() const { return m_next; }
    QCheckBox* OtherSideBox() const { return m_otherSide; }
    QLineEdit* LineEdit(int index) const { return m_lines[std::size_t(index)]; }
    QPushButton* OkButton() const { return m_ok; }

    void accept() override;
    // The folder picker, starting at the path shown; leaving it keeps that path.
    void OnBrowse();

private:
    // The box's number, or a message, the focus on the box and none.
    std::optional<std::uint32_t> ReadNumber(QLineEdit* edit);
    void Refuse(QLineEdit* edit, const QString& message);

    QLineEdit* m_path;
    QPushButton* m_browse;
    QLineEdit* m_from;
    QLineEdit* m_to;
    QLineEdit* m_next;
    QCheckBox* m_otherSide;
    std::array<QLineEdit*, 4> m_lines{};
    QPushButton* m_ok = nullptr;
};
