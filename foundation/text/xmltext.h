#pragma once

#include <QString>

// Escaping of texts for the records the program writes as XML, and reading of simple XML.

// "&", "<", ">", apostrophe and double quote become their entities, line feed and carriage
// return their numeric references ("&#xA;", "&#xD;"); a tab stays and every other control
// character U+0001 to U+001F is removed. Nothing is escaped twice.
QString EscapeXmlText(const QString& text);

// The five named entities back to their characters, left to right, each replaced character
// taken as it stands (an escaped "&" followed by "lt;" stays "&lt;"); numeric references and
// other "&" sequences are left alone.
QString UnescapeXmlText(const QString& text);

QString ToXmlAttribute(const QString& text);
QString FromXmlText(const QString& text);

// The characters between the first "<name>" and the first "</name>"; empty when either is
// missing or the closing tag comes first.
QString GetXmlElementText(const QString& text, const QString& elementName);
