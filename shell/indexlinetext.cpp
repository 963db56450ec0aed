#include "shell/indexlinetext.h"

#include "foundation/files/pathtext.h"

#include <QLocale>

namespace {

// What one code letter stands for; nothing for letters that are no code.
QString CodeText(QChar code, const IndexLineItem& item, const QDateTime& printTime)
{
    // The date and time read the same whatever the user's language.
    const QLocale fixed = QLocale::c();
    switch (code.unicode()) {
    case '@': return QStringLiteral("@");
    case 'D': return fixed.toString(printTime.date(), QStringLiteral("d-MMM-yy"));
    case 'T': return fixed.toString(printTime.time(), QStringLiteral("HH:mm:ss"));
    case 'F': return item.jobPath;
    case 'f': return GetFileNameFromPath(item.jobPath);
    case 'n': return item.imageNumber;
    case 't': return item.imageTag;
    case 'c': return item.corrections;
    case 'p': return item.pack;
    default: return QString();
    }
}

} // namespace

QString ExpandIndexLine(const QString& text, const IndexLineItem& item, const QDateTime& printTime)
{
    QString line;
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] != QLatin1Char('@')) {
            line += text[i];
            continue;
        }
        if (++i < text.size())
            line += CodeText(text[i], item, printTime);
    }
    return line;
}
