#pragma once

#include <QString>

// The MIME type that carries the data of a registered clipboard format ("vq_qel_ImageIDs",
// ...) on the clipboard and in drag and drop. It is the type Qt itself gives registered
// formats, so the data keeps its format name wherever it goes.
QString ClipboardFormatMimeType(const QString& formatName);
