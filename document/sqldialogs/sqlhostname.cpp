/*
 * Splits "host:port" at the last colon and words the message for a rejected name.
 */
#include "document/sqldialogs/sqlhostname.h"

#include "codepage/codepage.h"

std::optional<SqlHostName> ParseSqlHostName(const QString& text)
{
    const int colon = text.lastIndexOf(QLatin1Char(':'));
    // Port 0 means that none was given: "db" yields host "db" and port 0.
    if (colon < 0)
        return SqlHostName{text, 0};
    if (colon == 0)
        return std::nullopt;
    unsigned int port = 0;
    for (int at = colon + 1; at < text.size(); ++at) {
        const QChar c = text.at(at);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        port = port * 10 + static_cast<unsigned int>(c.unicode() - u'0');
        // Past the largest port already: more digits cannot bring it back.
        if (port > 65535)
            return std::nullopt;
    }
    // Catches both "db:" and "db:0", keeping 0 free for the missing port; "db:3307" passes with
    // port 3307.
    if (port == 0)
        return std::nullopt;
    return SqlHostName{text.left(colon), port};
}

QString InvalidHostNameMessage(const QString& text)
{
    return QLatin1Char('\'') + codepage::FromAnsi(codepage::ToAnsi(text))
        + QStringLiteral("' is not a valid host:port name");
}
