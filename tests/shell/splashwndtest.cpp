// The splash window: its title line for each kind of build, what closes it, and where the
// press that closed it goes.
#include "shell/splashwnd.h"

#include "shell/splashversion.h"

#include "qstringprinter.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <ostream>

namespace {

struct TitleCase {
    const char* name;
    SplashVersion version;
    const char* title;
};

// GoogleTest finds this overload through the argument's namespace and prints the case's name in
// failure output; without it the parameter would appear as a dump of raw bytes.
void PrintTo(const TitleCase& c, std::ostream* os) { *os << c.name; }

// Every version built here is readable and carries the text "work tree", so a case shows that text
// just when the title falls back to it. The unreadable case therefore can't come from here and
// uses a default SplashVersion.
SplashVersion Build(bool privateBuild, const char* computer, const char* user, const char* date)
{
    SplashVersion version;
    version.Readable = true;
    version.PrivateBuild = privateBuild;
    version.ProductName = QStringLiteral("Brevanto");
    version.ProductVersion = QStringLiteral("4.2.1");
    version.PrivateBuildText = QStringLiteral("work tree");
    version.BuildComputer = QString::fromUtf8(computer);
    version.BuildUser = QString::fromUtf8(user);
    version.BuildDate = QString::fromUtf8(date);
    return version;
}

class SplashTitle : public ::testing::TestWithParam<TitleCase> {};

TEST_P(SplashTitle, NamesTheReleaseOrWhoBuiltItWhereAndWhen)
{
    EXPECT_EQ(SplashTitleLine(GetParam().version), QString::fromUtf8(GetParam().title));
}

INSTANTIATE_TEST_SUITE_P(
    , SplashTitle,
    ::testing::Values(
        TitleCase{"Release", Build(false, "pc7", "ann", "2026-12-19"), "Brevanto Version 4.2.1"},
        TitleCase{"Private", Build(true, "pc7", "ann", "2026-12-19"), "Private build · \\\\pc7\\ann · 2026-12-19"},
        TitleCase{"PrivateWithoutComputer", Build(true, "", "ann", "2026-12-19"), "Private build · work tree · 2026-12-19"},
        TitleCase{"PrivateWithoutUser", Build(true, "pc7", "", "2026-12-19"), "Private build · work tree · 2026-12-19"},
        TitleCase{"PrivateWithoutDate", Build(true, "pc7", "ann", ""), "Private build · \\\\pc7\\ann"},
        TitleCase{"Unreadable", SplashVersion(), "Private build · "}),
    [](const ::testing::TestParamInfo<TitleCase>& info) { return std::string(info.param.name); });

// A window that counts the presses it gets.
class PressTarget : public QWidget {
public:
    int keys = 0;
    int clicks = 0;

protected:
    void keyPressEvent(QKeyEvent*) override { ++keys; }
    void mousePressEvent(QMouseEvent*) override { ++clicks; }
};

// The application's filter, which asks the splash first about every event.
class AppFilter : public QObject {
public:
    // Returning true from an event filter stops the event, so a press that the splash claims here
    // does not reach PressTarget's counters.
    bool eventFilter(QObject*, QEvent* event) override { return CSplashWnd::PreTranslateAppMessage(event); }
};

// Each test starts with no splash, a window to press in and the application's filter on.
class Splash : public ::testing::Test {
protected:
    // The close delay is static, shared by all splashes. Zero lets the timer tests end on the next
    // turn of the event loop instead of after seconds.
    Splash()
    {
        CSplashWnd::SetCloseDelay(0);
        target.resize(300, 200);
        target.show();
        qApp->installEventFilter(&filter);
    }
    // The splash is closed while target still exists, because target may be its parent. No event
    // loop runs between tests, so deferred deletions are delivered by hand here, before the next
    // test asks for a splash. The delay is put back last for tests outside this fixture.
    ~Splash() override
    {
        qApp->removeEventFilter(&filter);
        CSplashWnd::CloseSplashScreen();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CSplashWnd::SetCloseDelay(3000);
    }

    PressTarget target;
    AppFilter filter;
};

TEST_F(Splash, ShowsOnlyOneAtATime)
{
    CSplashWnd::ShowSplashScreen();
    CSplashWnd* first = CSplashWnd::GetSplash();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->windowTitle(), QStringLiteral("Brevanto"));
    // A second call that passes a parent must neither replace the splash nor give the first one
    // that parent.
    CSplashWnd::ShowSplashScreen(&target);
    EXPECT_EQ(CSplashWnd::GetSplash(), first);
    EXPECT_EQ(first->parentWidget(), nullptr);
}

TEST_F(Splash, AKeyWhileItIsUpClosesItAndReachesNoWindow)
{
    CSplashWnd::ShowSplashScreen();
    ASSERT_NE(CSplashWnd::GetSplash(), nullptr);
    // The event goes to the target, not to the splash, so this shows that the application filter
    // catches keys meant for other windows.
    QTest::keyClick(&target, Qt::Key_A);
    EXPECT_EQ(CSplashWnd::GetSplash(), nullptr);
    EXPECT_EQ(target.keys, 0);
    // Once it is gone keys go where they were meant to.
    QTest::keyClick(&target, Qt::Key_A);
    EXPECT_EQ(target.keys, 1);
}

TEST_F(Splash, AsAboutBoxAClickOnTheMainWindowClosesItAndReachesTheWindow)
{
    CSplashWnd::ShowSplashScreen(&target);
    ASSERT_NE(CSplashWnd::GetSplash(), nullptr);
    EXPECT_EQ(CSplashWnd::GetSplash()->parentWidget(), &target);
    // WaitUntilClosed blocks, so the click is queued beforehand and runs from inside the wait.
    QTimer::singleShot(0, &target, [this] {
        // The box stays while events come and go, until the press.
        EXPECT_NE(CSplashWnd::GetSplash(), nullptr);
        QTest::mouseClick(&target, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    });
    CSplashWnd::WaitUntilClosed();
    EXPECT_EQ(CSplashWnd::GetSplash(), nullptr);
    EXPECT_EQ(target.clicks, 1);
}

TEST_F(Splash, ATimerThatRanOutBeforeTheWaitEndsItAtOnce)
{
    CSplashWnd::ShowSplashScreen();
    CSplashWnd::StartCloseTimer();
    // Turning the event loop lets the zero timer run out. The splash must still be there
    // afterwards: expiry outside a wait is remembered, and the wait that follows acts on it.
    QTest::qWait(20);
    ASSERT_NE(CSplashWnd::GetSplash(), nullptr);
    CSplashWnd::WaitUntilClosed();
    EXPECT_EQ(CSplashWnd::GetSplash(), nullptr);
}

TEST_F(Splash, TheTimerEndsTheWait)
{
    CSplashWnd::ShowSplashScreen();
    CSplashWnd::StartCloseTimer();
    CSplashWnd::WaitUntilClosed();
    EXPECT_EQ(CSplashWnd::GetSplash(), nullptr);
    EXPECT_EQ(target.keys + target.clicks, 0);
}

TEST_F(Splash, WithoutASplashNothingWaitsAndNothingIsSwallowed)
{
    // With no splash both calls have to return at once; a wait that started anyway would hang the
    // test.
    CSplashWnd::StartCloseTimer();
    CSplashWnd::WaitUntilClosed();
    QTest::keyClick(&target, Qt::Key_A);
    EXPECT_EQ(target.keys, 1);
}

TEST_F(Splash, DrawsTheCopyrightLine)
{
    SplashVersion version;
    SetSplashVersionSource([&version] { return version; });
    CSplashWnd::ShowSplashScreen();
    ASSERT_NE(CSplashWnd::GetSplash(), nullptr);
    const QImage without = CSplashWnd::GetSplash()->grab().toImage();
    version.LegalCopyright = QStringLiteral("Copyright (C) Vellacord");
    const QImage with = CSplashWnd::GetSplash()->grab().toImage();
    SetSplashVersionSource({});
    // The line sits in the lower part of the picture, under the title.
    const QRect lower(0, with.height() / 2, with.width(), with.height() / 2);
    EXPECT_NE(with.copy(lower), without.copy(lower));
    // The upper half must stay identical, which shows that the new line moves nothing above it.
    // With an odd height the halves leave out the last pixel row: 301 rows compare 0 to 149 and
    // 150 to 299.
    EXPECT_EQ(with.copy(0, 0, with.width(), with.height() / 2), without.copy(0, 0, with.width(), with.height() / 2));
}

} // namespace
