#pragma once

#include <QPixmap>
#include <QString>

// One of the program's own PNG pictures by its resource name ("ARROWUP", "CROSSSMALL",
// "GROUPFACEMATCHED", "IDENTIFYDEFERRED", ...), compared without regard to case; a null
// pixmap for a name that no picture has. Needs the GUI application.
QPixmap LoadPngResource(const QString& name);
