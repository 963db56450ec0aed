// The active-state mix-in and the bitmap button's see-through colour and hover colours.
#include "shell/controls/active.h"
#include "shell/controls/buttonst.h"

#include <QApplication>
#include <QEvent>
#include <QImage>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// Keeps what OnActivate heard, with the flag as it stood at that moment.
class Recorder : public CActive {
public:
    std::vector<std::pair<bool, bool>> heard;

protected:
    void OnActivate(bool active) override { heard.emplace_back(active, m_active); }
};

TEST(Active, StartsInactiveAndHearsOnlyChangesWithTheFlagAlreadySet)
{
    Recorder recorder;
    EXPECT_FALSE(recorder.IsActive());
    recorder.SetActive(false);
    recorder.SetActive(true);
    recorder.SetActive(true);
    recorder.SetActive(false);
    EXPECT_EQ(recorder.heard, (std::vector<std::pair<bool, bool>>{{true, true}, {false, false}}));
    EXPECT_FALSE(recorder.IsActive());
}

// The button's picture as shown: its first pixel a see-through one, the second red.
QImage Shown(const CButtonST& button)
{
    return button.icon().pixmap(button.iconSize()).toImage().convertToFormat(QImage::Format_ARGB32);
}

TEST(ButtonST, IsGreyUnlessTheMouseIsOverIt)
{
    QImage bitmap(2, 1, QImage::Format_RGB32);
    bitmap.setPixel(0, 0, qRgb(255, 0, 254));
    bitmap.setPixel(1, 0, qRgb(255, 0, 0));
    CButtonST button;
    button.SetBitmap(bitmap);
    ASSERT_EQ(button.iconSize(), QSize(2, 1));
    QImage shown = Shown(button);
    EXPECT_EQ(qAlpha(shown.pixel(0, 0)), 0);
    const QRgb grey = shown.pixel(1, 0);
    EXPECT_EQ(qRed(grey), qGreen(grey));
    EXPECT_EQ(qGreen(grey), qBlue(grey));

    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(&button, &enter);
    shown = Shown(button);
    EXPECT_EQ(qAlpha(shown.pixel(0, 0)), 0);
    EXPECT_EQ(shown.pixel(1, 0), qRgb(255, 0, 0));

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&button, &leave);
    EXPECT_EQ(Shown(button).pixel(1, 0), grey);
}

} // namespace
