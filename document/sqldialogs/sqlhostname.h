#pragma once

#include <QString>

#include <optional>

// A server address as the connect dialog takes it: a host name or address, optionally
// followed by ":" and a port.
struct SqlHostName {
    QString host;
    // 0 is the client library's default port.
    unsigned int port = 0;
};

// Splits the text at its last ":". Without one the whole text is the host on the default
// port. With one, the host is invalid when the ":" comes first, or when the text after it is
// not a decimal number from 1 to 65535 (an empty port counts as 0, anything after the digits
// makes it invalid). Nothing for an invalid text.
std::optional<SqlHostName> ParseSqlHostName(const QString& text);

// "'" + the text + "' is not a valid host:port name", with the text as the program's 8-bit
// code page can write it.
QString InvalidHostNameMessage(const QString& text);
