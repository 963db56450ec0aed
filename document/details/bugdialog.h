#pragma once

#include <QDialog>
#include <QString>

class QWidget;

// The dialog that tells the user an internal error was written to a report file and asks for
// it to be sent to support: an icon, the message, the details line in a read-only box and a
// "Close" button.
class CBugDialog : public QDialog {
    Q_OBJECT

public:
    CBugDialog(const QString& caption, const QString& message, const QString& details,
               QWidget* parent = nullptr);
    ~CBugDialog() override;

private:
    void OnInitDialog();

    QString m_caption;
    QString m_message;
    QString m_details;
};
