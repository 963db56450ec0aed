#include "document/sqlbackend/sqlmainwindow.h"

#include <QApplication>
#include <QMainWindow>

QWidget* MainWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow*>(widget) && !widget->parentWidget())
            return widget;
    }
    return nullptr;
}
