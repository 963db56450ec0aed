/*
 * Exercises COwnerCtl, the base control that hands painting and input to an owner or to its own
 * virtual functions. LoggingCtl and LoggingOwner write what reaches them into one shared list of
 * strings, prefixed ctl or owner, so a single comparison shows who handled an event, in what
 * order, and that nobody else did. Other tests cover the deferred redraw, where SetTimer marks a
 * redraw as pending and OnRedrawTimer carries it out, and putting a control in the place of a
 * dialog item.
 */
#include "shell/controls/ownerctl.h"

#include "shell/controls/ownerctltestsupport.h"

#include "shell/controls/dialogitem.h"
#include "shell/controls/mousekeyflags.h"
#include "shell/controls/ownerctlowner.h"
#include "shell/controls/virtualkeys.h"

#include <QDialog>
#include <QLabel>
#include <QPainter>
#include <QTest>
#include <QTimerEvent>
#include <QVBoxLayout>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace ownerctltest;
using testing::ElementsAre;

namespace {

// Gives entries such as "ctl:ldown 1 10,20". The number is a long long so that both unsigned flags
// and negative wheel distances fit.
std::string Describe(const char* who, const char* what, long long a, const QPoint& point)
{
    return std::string(who) + ":" + what + " " + std::to_string(a) + " " + std::to_string(point.x()) + "," +
        std::to_string(point.y());
}

std::string Describe(const char* who, const char* what, long long a, unsigned b)
{
    return std::string(who) + ":" + what + " " + std::to_string(a) + " " + std::to_string(b);
}

// A control whose own virtuals write into a shared log.
class LoggingCtl : public COwnerCtl {
public:
    LoggingCtl(COwnerCtlOwner* owner, std::vector<std::string>& log)
        : COwnerCtl(owner)
        , m_log(log)
    {
        // Notifications go into the same list as the input calls, which lets a test check that a
        // notification comes before the operation it belongs to.
        connect(this, &COwnerCtl::notify, this, [this](const NMHDR& record) {
            ASSERT_EQ(record.hwndFrom, this);
            m_log.push_back("notify " + std::to_string(record.code) + " id " + std::to_string(record.idFrom));
        });
    }

    std::vector<QRect> paints;
    std::vector<int> otherTimers;
    bool throwInPaint = false;

    // The call is recorded before the optional throw, so a test can still see that painting was
    // attempted.
    void DoPaint(QPainter*, const QRect& client, const QRect& paint) override
    {
        paints.push_back(paint);
        m_log.push_back("ctl:paint");
        EXPECT_EQ(client, rect());
        if (throwInPaint)
            throw std::runtime_error("broken drawing");
    }
    void DoLButtonDown(unsigned f, const QPoint& p) override { m_log.push_back(Describe("ctl", "ldown", f, p)); }
    void DoLButtonUp(unsigned f, const QPoint& p) override { m_log.push_back(Describe("ctl", "lup", f, p)); }
    void DoLButtonDblClk(unsigned f, const QPoint& p) override { m_log.push_back(Describe("ctl", "ldbl", f, p)); }
    void DoRButtonDown(unsigned f, const QPoint& p) override { m_log.push_back(Describe("ctl", "rdown", f, p)); }
    void DoRButtonUp(unsigned f, const QPoint& p) override { m_log.push_back(Describe("ctl", "rup", f, p)); }
    void DoRButtonDblClk(unsigned f, const QPoint& p) override { m_log.push_back(Describe("ctl", "rdbl", f, p)); }
    void DoMouseMove(unsigned f, const QPoint& p) override { m_log.push_back(Describe("ctl", "move", f, p)); }
    // Logs only the distance; the 0 fills the second field.
    void DoMouseWheel(unsigned, short d, const QPoint&) override { m_log.push_back(Describe("ctl", "wheel", d, 0u)); }
    void DoKeyDown(unsigned k, unsigned, unsigned f) override { m_log.push_back(Describe("ctl", "keydown", k, f)); }
    void DoKeyUp(unsigned k, unsigned, unsigned f) override { m_log.push_back(Describe("ctl", "keyup", k, f)); }
    void DoChar(unsigned c, unsigned, unsigned f) override { m_log.push_back(Describe("ctl", "char", c, f)); }
    // Kept apart from the log because timer ids are not known beforehand; tests compare them with
    // the value startTimer returned.
    void DoOtherTimer(int id) override { otherTimers.push_back(id); }
    void OnAttach() override { m_log.push_back("ctl:attach"); }

    using COwnerCtl::startTimer;

private:
    // Held by reference, so the list must still exist whenever a handler writes to it.
    std::vector<std::string>& m_log;
};

// An owner that handles everything itself.
class LoggingOwner : public COwnerCtlOwner {
public:
    explicit LoggingOwner(std::vector<std::string>& log)
        : m_log(log)
    {
    }

    // None of these overrides calls the base class version, so the control's own operations are
    // not reached. With a plain COwnerCtlOwner the same input ends up in the control.
    void OnOwnerPaint(COwnerCtl*, QPainter*, const QRect&, const QRect&) override { m_log.push_back("owner:paint"); }
    void OnOwnerLButtonDown(COwnerCtl*, unsigned f, const QPoint& p) override
    {
        m_log.push_back(Describe("owner", "ldown", f, p));
    }
    void OnOwnerLButtonUp(COwnerCtl*, unsigned f, const QPoint& p) override
    {
        m_log.push_back(Describe("owner", "lup", f, p));
    }
    void OnOwnerLButtonDblClk(COwnerCtl*, unsigned f, const QPoint& p) override
    {
        m_log.push_back(Describe("owner", "ldbl", f, p));
    }
    void OnOwnerRButtonDown(COwnerCtl*, unsigned f, const QPoint& p) override
    {
        m_log.push_back(Describe("owner", "rdown", f, p));
    }
    void OnOwnerRButtonUp(COwnerCtl*, unsigned f, const QPoint& p) override
    {
        m_log.push_back(Describe("owner", "rup", f, p));
    }
    void OnOwnerRButtonDblClk(COwnerCtl*, unsigned f, const QPoint& p) override
    {
        m_log.push_back(Describe("owner", "rdbl", f, p));
    }
    void OnOwnerMouseMove(COwnerCtl*, unsigned f, const QPoint& p) override
    {
        m_log.push_back(Describe("owner", "move", f, p));
    }
    void OnOwnerMouseWheel(COwnerCtl*, unsigned, short d, const QPoint&) override
    {
        m_log.push_back(Describe("owner", "wheel", d, 0u));
    }
    void OnOwnerKeyDown(COwnerCtl*, unsigned k, unsigned, unsigned f) override
    {
        m_log.push_back(Describe("owner", "keydown", k, f));
    }
    void OnOwnerKeyUp(COwnerCtl*, unsigned k, unsigned, unsigned f) override
    {
        m_log.push_back(Describe("owner", "keyup", k, f));
    }
    void OnOwnerChar(COwnerCtl*, unsigned c, unsigned, unsigned f) override
    {
        m_log.push_back(Describe("owner", "char", c, f));
    }

private:
    std::vector<std::string>& m_log;
};

// Drives one control through a click, a double click, a right click, a move, the wheel and a
// key with text.
void DriveInput(COwnerCtl* ctl)
{
    const QPoint point(10, 20);
    Click(ctl, Qt::LeftButton, point);
    // Delivers a full sequence: press, release, double click, release. The right button therefore
    // appears in the log with an ordinary press first.
    DoubleClick(ctl, Qt::RightButton, point);
    Move(ctl, QPoint(11, 21));
    Wheel(ctl, point, -120);
    // QTest presses Shift as a key of its own around the letter, which gives key codes 16 and 65
    // and, between them and the releases, the character 97.
    QTest::keyClick(ctl, Qt::Key_A, Qt::ShiftModifier);
}

enum class OwnerKind { None, Defaults, Overriding };

struct DispatchCase {
    const char* name;
    OwnerKind owner;
    // Used as the prefix of the expected log entries, so it must match the names passed to
    // Describe.
    const char* who; // whose operations the input reaches
};

class OwnerCtlDispatch : public testing::TestWithParam<DispatchCase> {};

TEST_P(OwnerCtlDispatch, EveryMessageReachesEitherTheOwnerOrTheControlNeverBoth)
{
    std::vector<std::string> log;
    // Does not log anything itself; the entries in this case come from the control it passes the
    // input back to.
    COwnerCtlOwner defaults;
    LoggingOwner overriding(log);
    COwnerCtlOwner* owner = GetParam().owner == OwnerKind::None ? nullptr
        : GetParam().owner == OwnerKind::Defaults               ? &defaults
                                                                : static_cast<COwnerCtlOwner*>(&overriding);
    LoggingCtl ctl(owner, log);
    // A distinctive id, set before any input, proves that notifications carry the control's id.
    ctl.SetDlgCtrlID(4311);
    ctl.resize(100, 100);

    DriveInput(&ctl);

    const std::string w = GetParam().who;
    // The comparison is exact, so an event handled by both sides would show up as an extra entry.
    // Each notification precedes its press or double click, and releases, moves, wheel and keys
    // have none. The last key-up has flags 0 because Shift itself was released.
    EXPECT_THAT(log,
        ElementsAre("notify -2 id 4311", w + ":ldown 1 10,20", w + ":lup 0 10,20", "notify -5 id 4311",
            w + ":rdown 2 10,20", w + ":rup 0 10,20", "notify -6 id 4311", w + ":rdbl 2 10,20", w + ":rup 0 10,20",
            w + ":move 0 11,21", w + ":wheel -120 0", w + ":keydown 16 " + std::to_string(MK_SHIFT),
            w + ":keydown 65 " + std::to_string(MK_SHIFT), w + ":char 97 " + std::to_string(MK_SHIFT),
            w + ":keyup 65 " + std::to_string(MK_SHIFT), w + ":keyup 16 0"));
}

INSTANTIATE_TEST_SUITE_P(Owners, OwnerCtlDispatch,
    testing::Values(DispatchCase{"NoOwner", OwnerKind::None, "ctl"},
        DispatchCase{"OwnerWithDefaults", OwnerKind::Defaults, "ctl"},
        DispatchCase{"OverridingOwner", OwnerKind::Overriding, "owner"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OwnerCtl, ButtonReleasesSendNoNotificationAndDoubleClicksDo)
{
    std::vector<std::string> log;
    LoggingCtl ctl(nullptr, log);
    ctl.resize(50, 50);
    const QPoint point(5, 5);

    Press(&ctl, Qt::LeftButton, point);
    Release(&ctl, Qt::LeftButton, point);
    // The double click brings its own first press, so code -2 appears a second time before -3. The
    // id is 0 since none was set.
    DoubleClick(&ctl, Qt::LeftButton, point);

    EXPECT_THAT(log,
        ElementsAre("notify -2 id 0", "ctl:ldown 1 5,5", "ctl:lup 0 5,5", "notify -2 id 0", "ctl:ldown 1 5,5",
            "ctl:lup 0 5,5", "notify -3 id 0", "ctl:ldbl 1 5,5", "ctl:lup 0 5,5"));
}

TEST(OwnerCtl, WheelIsHandledEvenWhenNobodyUsesIt)
{
    COwnerCtlOwner defaults;
    COwnerCtl ctl(&defaults);
    ctl.resize(50, 50);

    EXPECT_TRUE(Wheel(&ctl, QPoint(5, 5), 120));
    // A distance of 30 is a quarter of the usual 120 wheel step, and even that must count as
    // handled.
    EXPECT_TRUE(Wheel(&ctl, QPoint(5, 5), 30));
}

TEST(OwnerCtl, EnterInADialogKeepsItsDialogMeaning)
{
    QDialog dialog;
    std::vector<std::string> log;
    auto* ctl = new LoggingCtl(nullptr, log);
    // The parent takes ownership, so neither control is deleted here.
    ctl->setParent(&dialog);
    // A plain parent serves as the contrast: the same key reaches the control there, while in the
    // dialog no part of the key press may.
    QWidget plain;
    std::vector<std::string> plainLog;
    auto* plainCtl = new LoggingCtl(nullptr, plainLog);
    plainCtl->setParent(&plain);

    QTest::keyClick(ctl, Qt::Key_Return);
    QTest::keyClick(plainCtl, Qt::Key_Return);

    EXPECT_TRUE(log.empty());
    EXPECT_THAT(plainLog, ElementsAre("ctl:keydown 13 0", "ctl:char 13 0", "ctl:keyup 13 0"));
}

class OwnerCtlPaint : public testing::Test {
protected:
    void SetUp() override
    {
        ctl.resize(120, 80);
        ShowExposed(&ctl);
        // Showing the control paints it, so both records are emptied to leave only what the test
        // itself causes.
        log.clear();
        ctl.paints.clear();
    }

    // Declared before the control, which keeps a reference to it and is destroyed first.
    std::vector<std::string> log;
    LoggingCtl ctl{nullptr, log};
};

TEST_F(OwnerCtlPaint, APartialPaintBeforeTheDeferredRedrawBecomesOneFullPaint)
{
    ctl.SetTimer(50);
    ASSERT_TRUE(ctl.IsRedrawPending());

    // The small paint arrives while a redraw is pending. It has to end as a single paint of the
    // whole client area, with nothing left for the timer to do.
    ctl.repaint(QRect(0, 0, 10, 10));
    FlushPaints();

    EXPECT_FALSE(ctl.IsRedrawPending());
    EXPECT_THAT(ctl.paints, ElementsAre(ctl.rect()));
}

TEST_F(OwnerCtlPaint, TheDeferredRedrawRepaintsTheWholeControlOnce)
{
    ctl.SetTimer(50);
    // A second request while one is pending must not lead to a second paint.
    ctl.SetTimer(80);

    // Called directly instead of waiting for the timer. The second flush below would reveal a
    // further paint still queued.
    ctl.OnRedrawTimer();
    FlushPaints();
    FlushPaints();

    EXPECT_FALSE(ctl.IsRedrawPending());
    EXPECT_THAT(ctl.paints, ElementsAre(ctl.rect()));
}

TEST_F(OwnerCtlPaint, RedrawNowPaintsAtOnceAndSwallowsDrawingErrors)
{
    ctl.throwInPaint = true;

    // The exception thrown in DoPaint must not leave this call. The recorded rectangle also shows
    // that painting happened at once, since nothing is flushed.
    ctl.RedrawNow();

    EXPECT_THAT(ctl.paints, ElementsAre(ctl.rect()));
}

TEST_F(OwnerCtlPaint, EnablingAndDisablingRepaintsEverything)
{
    ctl.setEnabled(false);
    // Flushed after each change, because two pending updates could otherwise merge into one paint.
    FlushPaints();
    ctl.setEnabled(true);
    FlushPaints();

    EXPECT_THAT(ctl.paints, ElementsAre(ctl.rect(), ctl.rect()));
}

TEST_F(OwnerCtlPaint, ForeignTimersReachDoOtherTimer)
{
    // The interval of a minute keeps the timer from firing by itself; the event is sent by hand
    // instead.
    const int id = ctl.startTimer(60000);
    QTimerEvent event(id);
    QCoreApplication::sendEvent(&ctl, &event);
    ctl.killTimer(id);

    EXPECT_THAT(ctl.otherTimers, ElementsAre(id));
    // A timer the control did not start for redrawing must not cause a paint.
    EXPECT_TRUE(ctl.paints.empty());
}

TEST(OwnerCtl, AttachDlgItemTakesThePlaceOfTheDialogItem)
{
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* above = new QLabel("above");
    auto* placeholder = new QLabel("image");
    SetDialogItemId(placeholder, 1803);
    layout->addWidget(above);
    layout->addWidget(placeholder);
    std::vector<std::string> log;
    auto ctl = std::make_unique<LoggingCtl>(nullptr, log);

    // No item has this id, so the call returns false, and the control must stay without a parent
    // and without an OnAttach call.
    ASSERT_FALSE(ctl->AttachDlgItem(1919, &dialog));
    EXPECT_EQ(ctl->parentWidget(), nullptr);
    EXPECT_TRUE(log.empty());

    ASSERT_TRUE(ctl->AttachDlgItem(1803, &dialog));
    // Given up only after attaching succeeded; until then the unique_ptr deletes the control if
    // the test stops early.
    LoggingCtl* attached = ctl.release(); // the dialog owns it now
    EXPECT_EQ(attached->parentWidget(), &dialog);
    EXPECT_EQ(attached->GetDlgCtrlID(), 1803);
    // Index 1 is where the placeholder was, below the first label. The control also takes over its
    // id, so a lookup of 1803 now finds the control.
    EXPECT_EQ(layout->indexOf(attached), 1);
    EXPECT_EQ(layout->indexOf(placeholder), -1);
    EXPECT_EQ(FindDialogItem(&dialog, 1803), attached);
    EXPECT_THAT(log, ElementsAre("ctl:attach"));
}

} // namespace
