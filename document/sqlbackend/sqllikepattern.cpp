#include "document/sqlbackend/sqllikepattern.h"

QString SqlLikePrefixPattern(const QString& text)
{
    QString pattern;
    pattern.reserve(text.size() * 2 + 1);
    for (const QChar character : text) {
        if (character == u'%' || character == u'_' || character == u'!')
            pattern += u'!';
        pattern += character;
    }
    pattern += u'%';
    return pattern;
}
