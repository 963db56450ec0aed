#pragma once

#include <QImage>

// The pictures of the correction bar's buttons and field labels by resource number: 158 the
// menu arrow, 159 the reset mark, 123 to 125 size, X and Y, 170 rotation, 127 to 131
// intensity, contrast and the three colour channels, 139 saturation. Drawn on RGB(255, 0, 254),
// the colour the bitmap buttons leave see-through; an unknown number gives an empty picture.
QImage CorrectionBarBitmap(int id);
