#pragma once

#include <QGuiApplication>

// Pixmaps, fonts and screens need the GUI application; the first test that needs it makes
// it, for the rest of the run.
inline void EnsureGuiApplication()
{
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "tests";
    static char* argv[] = {name, nullptr};
    static QGuiApplication application(argc, argv);
}
