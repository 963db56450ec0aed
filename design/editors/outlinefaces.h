#pragma once

#include <QStringList>

// The typefaces the text editors offer: every family the system draws from outlines
// (TrueType, OpenType or Type 1), symbol fonts left out, each name once, sorted.
QStringList OutlineFaces();
