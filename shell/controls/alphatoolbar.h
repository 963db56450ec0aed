#pragma once

#include <QPixmap>
#include <QToolBar>

#include <vector>

// The toolbar every frame and view uses. Its layout comes from the resource ":/toolbar/<id>"
// (little-endian 16-bit words: version, image width, image height, item count, then a
// command id per item, 0 meaning a separator) and its pictures from one strip, ":/bitmap/<id>".
// The hover ("hot", darker and more saturated) and disabled (light grey) looks are computed
// from that strip, so an artist draws each toolbar once. Strips with alpha keep it; older
// ones use silver, RGB(192, 192, 192), as the see-through colour. A button's action holds its
// command id in data(), and clicks arrive through actionTriggered.
class CAlphaToolBar : public QToolBar {
    Q_OBJECT

public:
    explicit CAlphaToolBar(QWidget* parent = nullptr);
    ~CAlphaToolBar() override;

    // alpha 1 makes all three sets of images; any other value only the normal images, with
    // silver transparent. False when the toolbar resource or its bitmap is missing or unusable.
    bool LoadToolBar(int id, int alpha);

private:
    // Replaces the buttons: one per command id, a separator for 0.
    bool SetButtons(const std::vector<int>& ids);
    bool LoadBitmapImages(int id);

    std::vector<QPixmap> m_normalImages;
    std::vector<QPixmap> m_hotImages;
    std::vector<QPixmap> m_disabledImages;
    QSize m_imageSize;
    int m_colorDepth = 0; // 4: normal images only, with silver as mask; 32: all three
};
