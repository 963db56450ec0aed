/*
 * Reads a stored integer as a character, keeping its low 16 bits.
 */
#include "document/details/importsettingvalues.h"

QChar ReadImportCharacter(const QString& section, const QString& name, QChar defaultValue)
{
    return QChar(static_cast<char16_t>(GetProfileInt(section, name, defaultValue.unicode()) & 0xFFFF));
}
