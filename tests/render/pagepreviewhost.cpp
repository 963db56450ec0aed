// A small host window that draws a page's preview with the turned corner, for trying the
// preview by hand until the printing progress dialog hosts it: pagepreviewhost.

#include "letterpage.h"

#include "designengine/designengine.h"
#include "foundation/graphics/colormanagementsettings.h"
#include "icm/painterdc.h"
#include "imaging/engine.h"
#include "render/devicecontexts.h"
#include "render/renderdevice.h"
#include "render/renderentries.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>

namespace {

class PreviewHost final : public QWidget {
public:
    PreviewHost()
        : m_page(1, QSize(400, 300), QSize(1600, 1200))
    {
        setWindowTitle(QStringLiteral("Page preview"));
        resize(360, 420);
    }

protected:
    // Drawn into a picture first: the fold keeps the background it covers, and only a
    // picture's pixels can be read back.
    void paintEvent(QPaintEvent*) override
    {
        QImage buffer(size(), QImage::Format_RGB32);
        buffer.fill(QColor(0x4A, 0x6E, 0x8C));
        {
            QPainter painter(&buffer);
            const auto dc = MakeScreenDc(&painter);
            DisplayDevice device(dc.get());
            RenderPagePreview(device, buffer.rect().adjusted(20, 20, -20, -20), m_page,
                {qyvImage::kUnitRelative, 1.0, 1.0, 0.0}, true);
        }
        QPainter(this).drawImage(0, 0, buffer);
    }

private:
    rendertest::LetterPage m_page;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    qyvImage::RegisterImagingEngine();
    RegisterDesignEngine();
    GetColorManagementSettings().Enabled = false;
    PreviewHost host;
    host.show();
    return application.exec();
}
