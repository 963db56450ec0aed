#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// Collects every warning Qt reports while it lives, so that a test can fail on the
// complaints of QAbstractItemModelTester (in its Warning mode) or of the model classes
// instead of aborting the whole program.
class WarningLog {
public:
    WarningLog() : m_previous(qInstallMessageHandler(&WarningLog::collect)) { messages().clear(); }
    ~WarningLog() { qInstallMessageHandler(m_previous); }
    WarningLog(const WarningLog&) = delete;
    WarningLog& operator=(const WarningLog&) = delete;

    static QStringList& messages()
    {
        static QStringList collected;
        return collected;
    }
    static std::string text() { return messages().join('\n').toStdString(); }

private:
    static void collect(QtMsgType type, const QMessageLogContext&, const QString& message)
    {
        if (type != QtDebugMsg && type != QtInfoMsg)
            messages().append(message);
    }

    QtMessageHandler m_previous;
};
