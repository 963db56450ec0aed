#pragma once

#include <QIcon>
#include <QString>

// One of the program's PNG pictures as an icon, loaded on first use and kept for the run.
QIcon GroupNamesIcon(const QString& name);
