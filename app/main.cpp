// Scaffolding until the application object exists: an empty main window titled with the
// application's name, and the program ends when it is closed. It is replaced, not extended.

#include "resources/stringids.h"
#include "resources/stringtable.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle(LoadStringResource(AFX_IDS_APP_TITLE));
    window.resize(1024, 768);
    window.show();
    return application.exec();
}
