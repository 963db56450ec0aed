#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The text of an import file's bytes: a byte-order mark (UTF-8, UTF-16 either way) decides;
// without one the bytes are UTF-8 when they are valid UTF-8, else Windows-1252.
QString DecodeImportText(const QByteArray& bytes);

// The lines of the text, split at CR LF, LF or CR; a last line break adds no empty line.
QStringList SplitImportLines(const QString& text);

// Reads the file whole. False when it cannot be opened or read, with the system's reason.
bool ReadImportFile(const QString& path, QStringList& lines, QString& reason);
