#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// Keeps the warnings and worse logged under one category while it lives, so that a test can
// check that a failure the code does not pass on still leaves a trace. One at a time: Qt
// has a single message handler.
class CategoryLog {
public:
    explicit CategoryLog(const char* category)
        : m_previous(qInstallMessageHandler(&CategoryLog::Keep))
    {
        Category() = category;
        Messages().clear();
    }
    ~CategoryLog() { qInstallMessageHandler(m_previous); }
    CategoryLog(const CategoryLog&) = delete;
    CategoryLog& operator=(const CategoryLog&) = delete;

    const QStringList& Kept() const { return Messages(); }

private:
    static QByteArray& Category()
    {
        static QByteArray category;
        return category;
    }
    static QStringList& Messages()
    {
        static QStringList messages;
        return messages;
    }
    static void Keep(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (type != QtDebugMsg && type != QtInfoMsg && context.category && Category() == context.category)
            Messages().append(message);
    }

    QtMessageHandler m_previous;
};
