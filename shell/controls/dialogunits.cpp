/*
 * Measures a font's base units and scales dialog units by them in whole-number arithmetic.
 */
#include "shell/controls/dialogunits.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>

QSize DialogBaseUnitsOf(const QFont& font)
{
    const QFontMetrics metrics(font);
    // The average of the 52 letters, rounded, as dialog units have always been measured.
    static const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // Dividing by 26 gives twice the average, which is then halved with rounding: 364 pixels give
    // 14, then 15 / 2 = 7.
    const int average = (metrics.horizontalAdvance(letters) / 26 + 1) / 2;
    return QSize(average, metrics.height());
}

QSize DialogBaseUnits()
{
    static const QSize units = DialogBaseUnitsOf(QApplication::font());
    return units;
}

QSize DialogUnitsToPixels(const QSize& dialogUnits, const QSize& baseUnits)
{
    // Multiplied before dividing to keep precision: 50 units at a base width of 7 give 350 / 4 =
    // 87.
    return QSize(dialogUnits.width() * baseUnits.width() / 4, dialogUnits.height() * baseUnits.height() / 8);
}
