#pragma once

#include "document/images/faces.h"

#include <QSharedPointer>

class QWidget;

// The one maker of face engines for the commands: while the engine's objects cannot be had,
// asks over the main window whether to try again. None when the user gives up or a failure
// was shown (a missing face service is shown once, with no retry). The main window, when
// given, is disabled for the whole time.
QSharedPointer<Faces> ConfirmFacesBusy(QWidget* mainWindow);
