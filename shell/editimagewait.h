#pragma once

#include <QDialog>

class QPushButton;

// The window over the disabled main window while the outside editor runs (680): a short text and
// the default button "Continue". It has no caption; "Continue" or Escape end the wait.
class CWaitDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int IDD = 680;

    explicit CWaitDlg(QWidget* parent);

    QPushButton* ContinueButton() const { return m_continue; }
    // Shows the window centred over its parent and runs events until the user ends the wait.
    void Wait();

private:
    QPushButton* m_continue;
};
