/*
 * Sends simulated key presses through the barcode filter and checks both of its results: the
 * events that reach the sink and the text that reaches the edit box. The filter sits on the
 * application, so it sees each key before the box does. A code closed by Enter becomes an event
 * and leaves no text behind, while an unknown or abandoned one has to come back to the box as
 * ordinary typing, in order. Time is a counter that the typing helper moves forward, so pauses
 * between keys are exact and need no waiting.
 */
#include "shell/barcodeeventfilter.h"
#include "shell/barcodeevents.h"

#include "foundation/events/eventbus.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include "shell/qstringprinter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <typeindex>
#include <vector>

namespace {

using namespace std::chrono_literals;

// The type is kept beside the text so that one comparison checks which event came and what it
// carried.
struct Raised {
    std::type_index kind;
    QString text;
    bool operator==(const Raised&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Raised& raised)
{
    return out << raised.kind.name() << " \"" << raised.text.toStdString() << '"';
}

class RecordingSink : public EventSink {
public:
    bool OnEvent(EventSource*, Event& event) override
    {
        // The reference is polymorphic, so typeid gives the event's real class and not the base. A
        // key event passes both casts and is recorded in both lists.
        if (auto* code = dynamic_cast<BCEvent*>(&event))
            raised.push_back({typeid(event), code->GetText()});
        if (auto* key = dynamic_cast<BCKeyEvent*>(&event))
            keyFlags.push_back(key->GetFlag());
        return true;
    }
    std::vector<Raised> raised;
    std::vector<bool> keyFlags;
};

// A window with one edit box that has the focus, the filter on the application and a clock
// the test moves by hand.
class BarcodeFilterTest : public testing::Test {
protected:
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&m_window);
        m_edit = new QLineEdit(&m_window);
        layout->addWidget(m_edit);
        m_window.show();
        QApplication::setActiveWindow(&m_window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_window));
        m_edit->setFocus();
        m_source.Connect(&m_sink);
        qApp->installEventFilter(&m_filter);
    }
    // The filter must come off the application before the next test installs its own, or keys
    // would pass through two.
    void TearDown() override { qApp->removeEventFilter(&m_filter); }

    // The clock moves after each key, the last one included, so 10 ms have already gone by when
    // the function returns. Tests that add a pause have to count them.
    void Type(const char* keys)
    {
        for (const char* c = keys; *c; ++c) {
            QTest::keyClick(m_edit, *c);
            m_now += 10ms;
        }
    }
    void Enter() { QTest::keyClick(m_edit, Qt::Key_Return); }

    std::chrono::milliseconds m_now{1000};
    QWidget m_window;
    QLineEdit* m_edit = nullptr;
    EventSource m_source;
    RecordingSink m_sink;
    // Declared last because its initialiser uses the source and its clock reads the counter;
    // members are built in declaration order and destroyed in reverse, so both outlive the filter.
    BarcodeEventFilter m_filter{qApp, m_source, [this] { return m_now; }};
};

TEST_F(BarcodeFilterTest, LowerCaseKindLetterRaisesSubjectCode)
{
    Type("/%s1234");
    Enter();
    EXPECT_EQ(m_sink.raised, (std::vector<Raised>{{typeid(BCSubjectEvent), "1234"}}));
    EXPECT_EQ(m_edit->text(), "");
}

TEST_F(BarcodeFilterTest, SecondPrefixInsideDataStartsNextCode)
{
    // The second prefix closes the first code without an Enter, so 1234 is raised at that point or
    // later but still before 99.
    Type("/%S1234/%I99");
    Enter();
    EXPECT_EQ(m_sink.raised,
              (std::vector<Raised>{{typeid(BCSubjectEvent), "1234"}, {typeid(BCImageEvent), "99"}}));
    EXPECT_EQ(m_edit->text(), "");
}

TEST_F(BarcodeFilterTest, PrefixWithoutDataRaisesEmptyText)
{
    Type("/%S");
    Enter();
    EXPECT_EQ(m_sink.raised, (std::vector<Raised>{{typeid(BCSubjectEvent), ""}}));
}

TEST_F(BarcodeFilterTest, NoKindLetterGivesEveryKeyBackInOrder)
{
    // The letter x names no kind, so the held prefix is released and the digits after it are plain
    // text as well.
    Type("/%x1234");
    Enter();
    EXPECT_TRUE(m_sink.raised.empty());
    EXPECT_EQ(m_edit->text(), "/%x1234");
}

TEST_F(BarcodeFilterTest, SlashThenLetterReachesWidgetInOrder)
{
    Type("/a");
    EXPECT_EQ(m_edit->text(), "/a");
}

TEST_F(BarcodeFilterTest, EnterAfterPrefixOnlyIsNotConsumed)
{
    QLineEdit* edit = m_edit;
    bool enterSeen = false;
    // The text is read inside the signal, so the flag is set only if the two held keys are already
    // in the box when Enter arrives. Reading it afterwards could not prove that order.
    QObject::connect(edit, &QLineEdit::returnPressed, [&] { enterSeen = edit->text() == "/%"; });
    Type("/%");
    Enter();
    EXPECT_TRUE(enterSeen);
    EXPECT_TRUE(m_sink.raised.empty());
}

TEST_F(BarcodeFilterTest, TimerGivesHalfReadCodeBack)
{
    Type("/%S12");
    EXPECT_TRUE(m_filter.IsWaiting());
    // The timeout is called directly instead of being waited for. It gives back the five held
    // keys, and the Enter that follows finds no code to finish.
    m_filter.timeout();
    Enter();
    EXPECT_TRUE(m_sink.raised.empty());
    EXPECT_EQ(m_edit->text(), "/%S12");
}

TEST_F(BarcodeFilterTest, PauseOverIntervalAbandonsPrefix)
{
    Type("/%");
    // With the 10 ms from the last typed key the gap is 161 ms, long enough to drop the prefix, so
    // S1 counts as ordinary text.
    m_now += 151ms;
    Type("S1");
    Enter();
    EXPECT_TRUE(m_sink.raised.empty());
    EXPECT_EQ(m_edit->text(), "/%S1");
}

TEST_F(BarcodeFilterTest, PauseOfExactlyIntervalKeepsReading)
{
    Type("/%S");
    m_now += 140ms; // the typing step adds the last 10 ms
    Type("1");
    Enter();
    // A gap of 10 + 140 = 150 ms still belongs to the code: the limit is inclusive.
    EXPECT_EQ(m_sink.raised, (std::vector<Raised>{{typeid(BCSubjectEvent), "1"}}));
}

TEST_F(BarcodeFilterTest, KeyCodeCarriesFalseFlag)
{
    Type("/%K77");
    Enter();
    EXPECT_EQ(m_sink.raised, (std::vector<Raised>{{typeid(BCKeyEvent), "77"}}));
    EXPECT_EQ(m_sink.keyFlags, std::vector<bool>{false});
}

struct KindCase {
    const char* name;
    const char* keys;
    std::type_index kind;
};

// Takes the window, clock and sink from the fixture above and adds one kind per run.
class BarcodeKindTest : public BarcodeFilterTest, public testing::WithParamInterface<KindCase> {};

TEST_P(BarcodeKindTest, KindLetterRaisesItsEvent)
{
    Type(GetParam().keys);
    Enter();
    EXPECT_EQ(m_sink.raised, (std::vector<Raised>{{GetParam().kind, "42"}}));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, BarcodeKindTest,
    testing::Values(KindCase{"Subject", "/%S42", typeid(BCSubjectEvent)},
                    KindCase{"Image", "/%I42", typeid(BCImageEvent)},
                    KindCase{"Order", "/%O42", typeid(BCOrderEvent)},
                    KindCase{"Retouch", "/%R42", typeid(BCRetouchEvent)},
                    KindCase{"Details", "/%D42", typeid(BCDetailsEvent)},
                    KindCase{"Pose", "/%P42", typeid(BCPoseEvent)},
                    KindCase{"Command", "/%C42", typeid(BCCommandEvent)},
                    KindCase{"Ticket", "/%T42", typeid(BCTicketEvent)},
                    KindCase{"Key", "/%K42", typeid(BCKeyEvent)},
                    KindCase{"Height", "/%H42", typeid(BCHeightEvent)},
                    KindCase{"Customer", "/%.42", typeid(BCCustomerEvent)}),
    [](const testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });

TEST(BarcodeKindOf, OnlyUpperCaseLettersOfTheTable)
{
    EXPECT_EQ(BarcodeKindOf(u'S'), BarcodeKindSubject);
    EXPECT_EQ(BarcodeKindOf(u'.'), BarcodeKindCustomer);
    // The lookup itself is case-sensitive, so the lower-case letter accepted in a typed code is
    // not this function's doing.
    EXPECT_EQ(BarcodeKindOf(u's'), BarcodeKindNone);
    EXPECT_EQ(BarcodeKindOf(u'X'), BarcodeKindNone);
}

} // namespace
