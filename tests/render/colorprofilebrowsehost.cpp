// The colour profile browser shown on its own, for trying it by hand until the colour
// settings dialog calls it: colorprofilebrowsehost [path]. Prints the chosen path, or
// "cancelled".

#include "render/colorprofilefiles.h"

#include "foundation/graphics/standardcolorprofile.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    InstallStandardColorProfile();
    QString path = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (!BrowseColorProfile(path, nullptr)) {
        std::puts("cancelled");
        return 1;
    }
    std::puts(path.toLocal8Bit().constData());
    return 0;
}
