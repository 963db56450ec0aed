#pragma once

#include <QByteArray>

namespace designEngine {

// A metafile's drawing as SVG text: an enhanced metafile through libemf2svg, a Windows
// metafile (placeable or not) through libwmf's SVG device. Empty, logged, when neither reads it.
QByteArray MetafileToSvg(const QByteArray& metafile);

} // namespace designEngine
