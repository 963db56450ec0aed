#pragma once

#include <QString>

#include <functional>

// The outside image-editing program the studio named in the options. The main frame, which
// keeps the options, installs where the name comes from at start-up; until then, and while
// the options name none, the name is empty.
void SetImageEditorProgramSource(std::function<QString()> source);
QString ImageEditorProgram();
// Whether the edit commands can be offered: a program is named.
bool HasImageEditor();
