/*
 * Builds a tool bar from two resources that share a number: a list of command ids and a strip of
 * pictures. LoadToolBar reads the list, makes the actions, has LoadBitmapImages cut the strip into
 * pixmaps and then pairs pictures with buttons by position. LoadBitmapImages reads m_imageSize and
 * m_colorDepth, so both must be set before it is called.
 */
#include "shell/controls/alphatoolbar.h"

#include <QAction>
#include <QFile>
#include <QIcon>
#include <QImage>

#include <cmath>
#include <optional>

namespace {

constexpr QRgb kSilver = 0xC0C0C0;

struct ToolBarResource {
    QSize imageSize;
    std::vector<int> ids;
};

// The casts keep a byte of 0x80 or more from turning negative: bytes 0x34 0x12 give 0x1234. The
// caller makes sure that offset + 1 lies inside the data.
int WordAt(const QByteArray& data, int offset)
{
    return static_cast<unsigned char>(data[offset]) | (static_cast<unsigned char>(data[offset + 1]) << 8);
}

std::optional<ToolBarResource> ReadToolBarResource(int id)
{
    QFile file(QStringLiteral(":/toolbar/%1").arg(id));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray data = file.readAll();
    if (data.size() < 8)
        return std::nullopt;
    const int count = WordAt(data, 6);
    // Keeps the reading loop inside the data: 3 items need 8 + 2 * 3 = 14 bytes.
    if (data.size() < 8 + 2 * count)
        return std::nullopt;
    ToolBarResource resource;
    resource.imageSize = QSize(WordAt(data, 2), WordAt(data, 4));
    // SplitImages steps along the strip by this width and would never end with a width of 0.
    if (resource.imageSize.isEmpty())
        return std::nullopt;
    for (int i = 0; i < count; ++i)
        resource.ids.push_back(WordAt(data, 8 + 2 * i));
    return resource;
}

bool IsSilver(QRgb pixel)
{
    return (pixel & 0xFFFFFF) == kSilver;
}

QRgb Grey(QRgb pixel)
{
    // Weighted brightness, then a square root that lightens the middle tones: brightness 64
    // becomes 127, while 0 and 255 stay. Alpha is kept.
    const double brightness = 0.587 * qGreen(pixel) + 0.299 * qRed(pixel) + 0.114 * qBlue(pixel);
    const int g = static_cast<int>(255.0 * std::pow(brightness / 255.0, 0.5));
    return qRgba(g, g, g, qAlpha(pixel));
}

QRgb Deepened(QRgb pixel)
{
    // The power darkens middle values and leaves 0 and 255 alone: 128 becomes 97. Strong channels
    // lose less than weak ones, which deepens the colour.
    const auto channel = [](int c) { return static_cast<int>(255.0 * std::pow(c / 255.0, 1.4)); };
    return qRgba(channel(qRed(pixel)), channel(qGreen(pixel)), channel(qBlue(pixel)), qAlpha(pixel));
}

// The pixels with every one changed, except silver ones where silver is the mask.
QImage Changed(const QImage& pixels, QRgb (*change)(QRgb), bool keepSilver)
{
    // The loop treats each line as QRgb values, so the pixels must come in a 32-bit format.
    QImage result = pixels.copy();
    for (int y = 0; y < result.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            // Grey would turn silver's 192 into 221, and SilverMasked would no longer recognise
            // it.
            if (!(keepSilver && IsSilver(line[x])))
                line[x] = change(line[x]);
        }
    }
    return result;
}

// The pixels with silver made transparent.
QImage SilverMasked(const QImage& pixels)
{
    // Gives any source format 32-bit pixels with room for the alpha written below.
    QImage result = pixels.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < result.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            if (IsSilver(line[x]))
                line[x] = qRgba(192, 192, 192, 0);
        }
    }
    return result;
}

std::vector<QPixmap> SplitImages(const QImage& strip, const QSize& size)
{
    std::vector<QPixmap> images;
    // Only whole pictures count: a strip 50 wide with pictures 16 wide gives three, and the last 2
    // columns are dropped.
    for (int x = 0; x + size.width() <= strip.width(); x += size.width())
        images.push_back(QPixmap::fromImage(strip.copy(x, 0, size.width(), size.height())));
    return images;
}

} // namespace

CAlphaToolBar::CAlphaToolBar(QWidget* parent)
    : QToolBar(parent)
{
}

CAlphaToolBar::~CAlphaToolBar() = default;

bool CAlphaToolBar::SetButtons(const std::vector<int>& ids)
{
    clear();
    for (const int id : ids) {
        if (id == 0)
            addSeparator();
        else
            addAction(QString())->setData(id);
    }
    return true;
}

bool CAlphaToolBar::LoadToolBar(int id, int alpha)
{
    const std::optional<ToolBarResource> resource = ReadToolBarResource(id);
    if (!resource)
        return false;
    const bool buttons = SetButtons(resource->ids);
    m_imageSize = resource->imageSize;
    setIconSize(m_imageSize);
    m_normalImages.clear();
    m_hotImages.clear();
    m_disabledImages.clear();
    // Qt draws the alpha channel of toolbar images everywhere, so alpha 1 always gets full
    // colour depth.
    m_colorDepth = alpha == 1 ? 32 : 4;
    // On failure the new buttons stay on the bar, without pictures.
    if (!LoadBitmapImages(id))
        return false;

    // Room around the picture: one of 16 by 15 gets a button of 24 by 22.
    const QSize buttonSize(m_imageSize.width() + 8, m_imageSize.height() + 7);
    // Counts buttons only, since separators have no picture in the strip: with ids 5, 0, 6 the
    // second picture goes to 6. Buttons beyond the last picture get no icon.
    std::size_t image = 0;
    for (QAction* action : actions()) {
        if (action->isSeparator())
            continue;
        if (QWidget* button = widgetForAction(action))
            button->setFixedSize(buttonSize);
        if (image < m_normalImages.size()) {
            QIcon icon(m_normalImages[image]);
            if (image < m_hotImages.size())
                icon.addPixmap(m_hotImages[image], QIcon::Active);
            if (image < m_disabledImages.size())
                icon.addPixmap(m_disabledImages[image], QIcon::Disabled);
            action->setIcon(icon);
        }
        ++image;
    }
    return buttons;
}

bool CAlphaToolBar::LoadBitmapImages(int id)
{
    const QImage bitmap(QStringLiteral(":/bitmap/%1").arg(id));
    if (bitmap.isNull() || bitmap.width() < m_imageSize.width())
        return false;
    if (m_colorDepth == 4) {
        m_normalImages = SplitImages(SilverMasked(bitmap), m_imageSize);
        return true;
    }
    // Pixels with an alpha channel carry their own transparency; without one, silver is the
    // mask and stays silver through the changes so that it stays transparent.
    const bool alphaPixels = bitmap.hasAlphaChannel();
    // Both formats hold 32 bits a pixel, as Changed needs.
    const QImage pixels = bitmap.convertToFormat(alphaPixels ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    QImage disabled = Changed(pixels, Grey, !alphaPixels);
    QImage hot = Changed(pixels, Deepened, !alphaPixels);
    QImage normal = pixels;
    if (!alphaPixels) {
        normal = SilverMasked(normal);
        disabled = SilverMasked(disabled);
        hot = SilverMasked(hot);
    }
    m_normalImages = SplitImages(normal, m_imageSize);
    m_hotImages = SplitImages(hot, m_imageSize);
    m_disabledImages = SplitImages(disabled, m_imageSize);
    return true;
}
