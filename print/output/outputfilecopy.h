#pragma once

#include <QString>

// Copies the file at source to target, replacing a file there: the output back ends hand on a
// page they wrote before instead of rendering it again. 0, or the errno of the failure.
int CopyOutputFile(const QString& source, const QString& target);
