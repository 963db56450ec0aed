#pragma once

#include "registry/regkey.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>

class QSettings;

// How keys and values lie in the INI files. A key path is a group path; a value is a key of
// its group, and its kind is told by the form QSettings keeps:
//   REG_SZ         a plain text
//   REG_BINARY     a byte array ("@ByteArray(...)")
//   REG_DWORD      the list ("dword", decimal number)
//   REG_EXPAND_SZ  the list ("expand", text)
// Plain texts stay readable and are what hand-written registrations hold; the lists cannot
// be mistaken for a text, which QSettings always writes quoted when it holds a comma.
namespace registry::detail {

struct StoredValue {
    DWORD type = REG_NONE;
    QString text;
    DWORD number = 0;
    QByteArray bytes;
};

QVariant EncodeString(const QString& text);
QVariant EncodeExpandString(const QString& text);
QVariant EncodeDWORD(DWORD value);
QVariant EncodeBinary(const QByteArray& bytes);
StoredValue Decode(const QVariant& value);

// A key or value name as a group or key of the file: "/" would split it into groups, so it
// is written "%2F" (and "%" itself "%25"). The key's default value, which has the empty name,
// is the key "@", as .reg files write it.
QString EncodeName(const QString& name);
QString DecodeName(const QString& stored);
QString ValueKey(const QString& valueName);

// The entry of the list that names the same thing without regard to case, as the registry
// compares names; empty when none does.
QString FindWithoutCase(const QStringList& storedNames, const QString& storedName);

} // namespace registry::detail
