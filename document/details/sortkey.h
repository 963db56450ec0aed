#pragma once

#include <QString>

// The text that orders subjects, folders and families: a leading number of the text,
// right-aligned in ten characters, else "_" for an empty text and "?" for any other, then the
// text and the two further texts, each after a "/". Compared by character codes, texts that
// start with the same number sort together and before texts without one, smaller numbers first.
QString MakeSortKey(const QString& text, const QString& second, const QString& third);
