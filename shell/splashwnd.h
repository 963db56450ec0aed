#pragma once

#include <QBasicTimer>
#include <QPixmap>
#include <QWidget>

class QEvent;

// The program's picture with its product, version and copyright: it covers the start, which
// may take a while, and doubles as the About box. The user can dismiss it at any moment; it
// deletes itself when it goes, so at most one is ever up.
class CSplashWnd : public QWidget {
    Q_OBJECT

public:
    // Shows the splash over the owner (none: on its own, centred on the screen) unless one is
    // up already. No splash when its picture is missing.
    static void ShowSplashScreen(QWidget* owner = nullptr);
    // Repaints the splash and (re)starts the timer that lets it go.
    static void StartCloseTimer();
    // Returns once no splash is up: at once when its timer already ran out, else after the
    // timer, a key or a mouse button. That press still goes on to the window it was meant
    // for.
    static void WaitUntilClosed();
    // Seen first of every event of the program: a key or mouse button pressed while the
    // splash is up closes it, and the press goes no further (true).
    static bool PreTranslateAppMessage(QEvent* event);

    // Takes the splash down at once, for the shut-down; never from inside one of its events.
    static void CloseSplashScreen();

    // The splash that is up, or null.
    static CSplashWnd* GetSplash();
    // How long the close timer runs, in milliseconds (3000 unless a test changes it).
    static void SetCloseDelay(int milliseconds);

protected:
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    CSplashWnd(const QPixmap& picture, QWidget* owner);
    ~CSplashWnd() override;

    // Takes the splash down; the object goes once the events come round again.
    static void Destroy();

    QPixmap m_picture;
    QBasicTimer m_closeTimer;
};
