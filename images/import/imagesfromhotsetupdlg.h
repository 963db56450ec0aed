#pragma once

#include <QDialog>

class ImportAdjustControls;
class QPushButton;

// What the import from a hot source does with each image it imports: turn and flip it, give
// it a look-up table and sharpen it. OK stores the choices in the hot-source settings.
class CImagesFromHotSetupDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int IDD = 506;

    explicit CImagesFromHotSetupDlg(QWidget* parent);

    int DoModal();

    ImportAdjustControls& Adjust() const { return *m_adjust; }
    QPushButton* OkButton() const { return m_ok; }

    void accept() override;

private:
    ImportAdjustControls* m_adjust = nullptr;
    QPushButton* m_ok = nullptr;
};
