#pragma once

#include <QPixmap>
#include <QToolBar>

#include <vector>

// The toolbar of the program's frames and views. It loads a toolbar resource, ":/toolbar/<id>"
// (16-bit little-endian words: version, image width, image height, item count, then one
// command id per item, 0 for a separator), and the bitmap ":/bitmap/<id>" with the images side
// by side, and makes from that one bitmap three sets of images: the normal ones, darker and
// deeper-coloured "hot" ones shown under the mouse, and light grey disabled ones. Bitmaps
// with an alpha channel keep their transparency; in others silver, RGB(192, 192, 192), is
// transparent. Each button's action carries its command id as data(); a click comes out as
// actionTriggered.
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
