#pragma once

#include <QString>

#include <cstddef>

class CTheDocument;
class DetailFields;

// What the populate and change-case dialogs need to know of the level they are opened for.
// A level is an object kind: 1 folders, 4 families; any other is taken as the subjects.

// The level as the remembered choices number it (1, 2 or 4).
int LevelKind(int level);
// "folder", "family" or "subject", for the dialogs' captions.
QString LevelWord(int level);
// Folders and families have a name of their own besides their fields; subjects do not.
bool LevelHasName(int level);
DetailFields LevelDetailFields(CTheDocument& document, int level);
// How many objects of the level the job holds.
std::size_t LevelObjectCount(CTheDocument& document, int level);
