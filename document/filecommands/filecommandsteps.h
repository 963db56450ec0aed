#pragma once

#include <QString>

// Steps that several file commands take alike.

// Tells the user that the open job refused to close, so that the command stopped short.
void SayJobNotClosed();
// The close's answer, said to the user when it failed: a command that would replace the open
// job stops then.
bool ClosedOrSaidSo(bool closed);

// The folder of a job file's path becomes the process's working folder; an SQL path has none,
// and a failure to change it does not matter.
void SetWorkingFolder(const QString& path);
