#include "shell/splashwnd.h"

#include "shell/shelllog.h"
#include "shell/splashversion.h"

#include "resources/bitmapresource.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"
#include "shell/controls/dialogunits.h"

#include <QApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimerEvent>

#include <algorithm>
#include <utility>

namespace {

// The one splash of the process and what its close timer and its waiting know.
struct SplashState {
    CSplashWnd* splash = nullptr;
    bool timerFired = false;
    bool waiting = false;
    QEventLoop* waitLoop = nullptr;
    int closeDelay = 3000;
};

SplashState& State()
{
    static SplashState state;
    return state;
}

// The presses that close the splash: any key (system keys too) and the left, right and
// middle mouse buttons, inside a window or on its frame.
bool IsClosingPress(const QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::NonClientAreaMouseButtonPress: {
        const Qt::MouseButton button = static_cast<const QMouseEvent*>(event)->button();
        return button == Qt::LeftButton || button == Qt::RightButton || button == Qt::MiddleButton;
    }
    default:
        return false;
    }
}

// While WaitUntilClosed waits, a press takes the splash down and still reaches its window.
// Installed after the application's own filter, so it sees every press first.
class WaitPressFilter : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (State().splash && IsClosingPress(event))
            CSplashWnd::PreTranslateAppMessage(event);
        return false;
    }
};

QFont SplashFont(int pixelHeight, bool bold)
{
    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(std::max(1, pixelHeight));
    font.setBold(bold);
    return font;
}

} // namespace

CSplashWnd::CSplashWnd(const QPixmap& picture, QWidget* owner)
    // A plain frameless window: a splash-screen window would handle waiting events while it is
    // shown, and a press among them would take it down before it is up.
    : QWidget(owner, Qt::Window | Qt::FramelessWindowHint)
    , m_picture(picture)
{
    setCursor(Qt::ArrowCursor);
    setWindowTitle(LoadStringResource(IDR_MAINFRAME));
    resize(m_picture.size() / m_picture.devicePixelRatio());
    // Centred over the owner, else over the screen.
    QRect area;
    if (owner && owner->isVisible())
        area = owner->frameGeometry();
    else if (const QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->geometry();
    if (area.isValid())
        move(area.center() - rect().center());
}

CSplashWnd::~CSplashWnd()
{
    if (State().splash == this)
        State().splash = nullptr;
}

void CSplashWnd::ShowSplashScreen(QWidget* owner)
{
    SplashState& state = State();
    if (state.splash)
        return;
    const QPixmap picture(BitmapResourcePath(IDB_SPLASH));
    if (picture.isNull()) {
        qCWarning(lcShell) << "The splash picture" << IDB_SPLASH << "is missing: no splash is shown";
        return;
    }
    auto* splash = new CSplashWnd(picture, owner);
    state.splash = splash;
    state.timerFired = false;
    state.waiting = false;
    splash->show();
    if (state.splash == splash)
        splash->repaint();
}

void CSplashWnd::StartCloseTimer()
{
    CSplashWnd* splash = State().splash;
    if (!splash)
        return;
    splash->update();
    splash->m_closeTimer.start(State().closeDelay, splash);
}

void CSplashWnd::WaitUntilClosed()
{
    SplashState& state = State();
    if (!state.splash)
        return;
    if (state.timerFired) {
        Destroy();
        return;
    }
    state.waiting = true;
    WaitPressFilter filter;
    qApp->installEventFilter(&filter);
    QEventLoop loop;
    state.waitLoop = &loop;
    loop.exec();
    state.waitLoop = nullptr;
    qApp->removeEventFilter(&filter);
    state.waiting = false;
    // The loop also ends when the application quits; the splash goes with it.
    Destroy();
}

bool CSplashWnd::PreTranslateAppMessage(QEvent* event)
{
    if (!State().splash || !IsClosingPress(event))
        return false;
    Destroy();
    return true;
}

void CSplashWnd::CloseSplashScreen()
{
    if (CSplashWnd* splash = State().splash) {
        Destroy();
        delete splash;
    }
}

CSplashWnd* CSplashWnd::GetSplash()
{
    return State().splash;
}

void CSplashWnd::SetCloseDelay(int milliseconds)
{
    State().closeDelay = milliseconds;
}

void CSplashWnd::Destroy()
{
    SplashState& state = State();
    if (CSplashWnd* splash = std::exchange(state.splash, nullptr)) {
        splash->m_closeTimer.stop();
        splash->hide();
        splash->deleteLater();
    }
    if (state.waitLoop)
        state.waitLoop->quit();
}

void CSplashWnd::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_closeTimer.timerId()) {
        QWidget::timerEvent(event);
        return;
    }
    m_closeTimer.stop();
    if (State().waiting)
        Destroy();
    else
        State().timerFired = true;
}

void CSplashWnd::paintEvent(QPaintEvent*)
{
    QPainter dc(this);
    dc.drawPixmap(0, 0, m_picture);

    // Sizes from the dialog base units, each product cut to whole pixels.
    const QSize units = DialogBaseUnits();
    const int x = units.width();
    const int y = units.height();
    const int lineHeight = static_cast<int>(y * 7.5 / 8);
    const int left = x * 6 / 4;
    const int right = width() - left;
    const int bottom = height() - y * 6 / 8;
    const int gap = static_cast<int>(y * 0.8 / 8);
    const QRect copyrightBox(QPoint(left, bottom - 2 * lineHeight - gap), QPoint(right, bottom - lineHeight - gap));
    const QRect titleBox(QPoint(left, bottom - 3 * lineHeight - 2 * gap), QPoint(right, bottom - 2 * lineHeight - 2 * gap));

    const SplashVersion version = GetSplashVersion();
    dc.setPen(Qt::white);
    // A line stands on the bottom of its box; the bold title's letters may rise above it.
    constexpr int flags = Qt::AlignBottom | Qt::AlignLeft | Qt::TextSingleLine | Qt::TextDontClip;
    dc.setFont(SplashFont(y * 9 / 8, true));
    dc.drawText(titleBox, flags, SplashTitleLine(version));
    dc.setFont(SplashFont(lineHeight, false));
    dc.drawText(copyrightBox, flags, version.LegalCopyright);
}
