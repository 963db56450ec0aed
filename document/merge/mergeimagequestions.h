#pragma once

#include <QString>

// What an image merge asks the user and how it keeps the program alive meanwhile.

// Lets waiting events run between two images, so that the program repaints and the busy
// indicator moves during a long merge. A pump begun while one runs (an event handler that
// merges) returns at once.
void PumpBetweenMergedImages();

// What the user chose when a file the merge needs cannot be had.
enum class MergeFileAnswer {
    Retry,
    Ignore,
    // Ignore, with Shift held: later failures of the kind are skipped without asking.
    IgnoreAll,
};

// Asks in a warning box with Abort, Retry and Ignore; the string's "%1!s!" is the file's name.
// Abort raises CMyException E_ABORT; a box closed any other way than by Retry goes on as Ignore.
MergeFileAnswer AskAboutMergedFile(unsigned int stringId, const QString& name);
