#pragma once

#include <QString>

class CPrintSettings;

// The destination as the print windows name it: the kind of file for file output, the
// printer's or plug-in's own name otherwise.
QString PrintDestinationName(const CPrintSettings& settings);
