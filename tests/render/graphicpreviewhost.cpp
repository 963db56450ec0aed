// The graphic value dialog over a small host window with the program's colour-matched
// previews, for trying the preview by hand: graphicpreviewhost [--proof]. Colour management is
// on; --proof soft-proofs the screen through a printer profile of narrow gamut made here.

#include "designengine/graphicelements.h"
#include "foundation/graphics/colormanagementsettings.h"
#include "foundation/graphics/graphic.h"
#include "foundation/graphics/standardcolorprofile.h"
#include "imaging/engine.h"
#include "document/printsettings/printsettings.h"
#include "render/colorpreviewdevice.h"
#include "shell/engineimage.h"
#include "shell/graphicdlg.h"

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QTimer>

#include <lcms2.h>

#include <cstring>

namespace {

// Saturated hues across, lighter downwards: where a narrow printer gamut shows.
QImage Hues()
{
    QImage image(360, 180, QImage::Format_RGB32);
    // The width of 360 gives each hue degree its own column, x running from 0 to 359. Saturation
    // is 255 in the top row and 76 in the last, y = 179, so no row fades fully to white.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixelColor(x, y, QColor::fromHsv(x, 255 - y, 255));
    return image;
}

// Returns false when the profile cannot be saved to the path; main then stops before any window
// opens.
bool WritePrinterProfile(const QString& path)
{
    const cmsCIExyY white {0.3457, 0.3585, 1.0};
    const cmsCIExyYTRIPLE primaries {{0.55, 0.33, 1.0}, {0.33, 0.50, 1.0}, {0.19, 0.16, 1.0}};
    cmsToneCurve* curve = cmsBuildGamma(nullptr, 1.8);
    // All three channels share one curve, so it is freed once. The profile keeps its own copy,
    // which is why the curve can go before the save.
    cmsToneCurve* curves[3] = {curve, curve, curve};
    cmsHPROFILE profile = cmsCreateRGBProfile(&white, &primaries, curves);
    cmsFreeToneCurve(curve);
    // cmsCreateRGBProfile marks its result as a display profile; the class must be changed before
    // saving for the file to describe an output device.
    cmsSetDeviceClass(profile, cmsSigOutputClass);
    const bool saved = cmsSaveProfileToFile(profile, path.toLocal8Bit().constData()) != 0;
    cmsCloseProfile(profile);
    return saved;
}

} // namespace

// Exits with 0 when the dialog is accepted, 2 when it is dismissed and 1 when the printer profile
// could not be written.
int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const bool proof = argc > 1 && std::strcmp(argv[1], "--proof") == 0;
    QTemporaryDir folder;
    // Set ahead of the profile installation, so that lookups through this variable land in the
    // temporary folder, which is deleted when main returns.
    qputenv("XDG_DATA_HOME", folder.filePath(QStringLiteral("user")).toLocal8Bit());
    InstallStandardColorProfile();
    const QString printer = folder.filePath(QStringLiteral("printer.icc"));
    if (!WritePrinterProfile(printer))
        return 1;
    GetPrintSettings().SetProfileName(printer);
    GetColorManagementSettings().Enabled = true;
    GetColorManagementSettings().SoftProofing = proof;
    // Declared before the host and the dialog, so it is destroyed after both.
    ColorPreviewDevice previews;
    SetPreviewDevice(&previews);
    qyvImage::RegisterImagingEngine();
    RegisterGraphicElements();

    const QString picture = folder.filePath(QStringLiteral("hues.png"));
    Hues().save(picture);
    const ComPtr<qyvImage::IImage> bitmap = NewEngineImage();
    CheckResult(bitmap->LoadFromFile(reinterpret_cast<const char16_t*>(picture.utf16()), 24));

    QMainWindow host;
    host.setWindowTitle(proof ? QStringLiteral("Graphic preview, soft proofing") : QStringLiteral("Graphic preview"));
    host.setCentralWidget(new QLabel(QStringLiteral("Host window"), &host));
    host.resize(320, 200);
    host.show();
    // The dialog is a stack object with a parent: declared after the host, it is destroyed first
    // and the host never tries to delete it.
    CGraphicDlg dialog(CGraphicEntry(CGraphic(bitmap.Get(), GraphicId{})), &host);
    return dialog.exec() == QDialog::Accepted ? 0 : 2;
}
