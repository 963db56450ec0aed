#pragma once

#include <QApplication>
#include <QString>

#include <utility>

// The program's Qt application. Every event of the program passes its notify, which keeps an
// exception thrown by an event handler from leaving the event loop: the exception's message
// is shown and the program goes on.
class CTavikQtApplication : public QApplication {
    Q_OBJECT

public:
    CTavikQtApplication(int& argc, char** argv);
    ~CTavikQtApplication() override;

    bool notify(QObject* receiver, QEvent* event) override;
};

// An exception that escaped a handler of the program's events, by its message text.
class MessageHandlerException {
public:
    explicit MessageHandlerException(QString text)
        : m_text(std::move(text))
    {
    }
    const QString& GetErrorMessage() const { return m_text; }

private:
    QString m_text;
};

// Shows the report of an exception that escaped an event handler.
void ReportWndProcException(const MessageHandlerException& exception);
