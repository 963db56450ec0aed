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

// The line without the white space at its end.
QString WithoutTrailingSpace(const QString& line);

// Lets the busy indicator and the rest of the program breathe between the lines of an import.
void PumpImportEvents();

// The error box of an import file that cannot be read: the standard text, the file's name and
// the system's reason.
void ReportUnreadableImportFile(const QString& path, const QString& reason);

// The error box of an import file none of whose lines reaches the column where the setup
// finds whose line it is (a field number, or a character of a fixed-width line).
void ReportMisshapenImportFile(const QString& path, int column, bool fixedWidth);
