#pragma once

#include <QApplication>
#include <QByteArray>

// The one application object a benchmark program needs for widgets, pictures and job files,
// made on the first call; without a platform named it draws offscreen, as no benchmark
// shows a window.
inline QApplication& BenchApplication()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "brevanto_bench";
    static char* argv[] = {name, nullptr};
    static QApplication application(argc, argv);
    return application;
}
