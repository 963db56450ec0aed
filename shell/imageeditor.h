#pragma once

#include <QString>

// The outside image-editing program the studio named in the options; the main frame sets it
// at start-up and whenever the options change. Empty while none is named.
void SetImageEditorProgram(const QString& program);
QString ImageEditorProgram();
// Whether the edit commands can be offered: a program is named.
bool HasImageEditor();
