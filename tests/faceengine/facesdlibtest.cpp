// The engine over a fake face library: the parameters it passes, the faces it keeps, the
// index it builds, and how a missing library object reaches the user.

#include "faceengine/fakefaceservice.h"

#include "faceengine/confirmfacesbusy.h"
#include "faceengine/facesdlib.h"
#include "faceengine/facesdlibgetter.h"
#include "platform/registry/temporarysettings.h"
#include "support/categorylog.h"

#include "foundation/errors/messagepresenter.h"
#include "registry/profile.h"
#include "document/settings/options.h"
#include "document/settings/optionsvariables.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include <cmath>
#include <stdexcept>

namespace {

// Puts a fake face service and a recording message presenter in place of the real ones, both of
// which are global to the program. Tests change the setup to script what the library returns or
// refuses, then read the calls and the shown messages to see what the engine did.
class FakeEngineTest : public ::testing::Test {
protected:
    FakeEngineTest()
    {
        // The maker holds the shared setup and counters, not copies of their contents, so a test
        // can still change the setup after this point and see the calls counted.
        SetFaceServiceMaker([setup = m_setup, calls = m_calls] {
            ++calls->servicesMade;
            return MakeFakeFaceService(setup, calls);
        });
        // The presenter answers at once instead of opening a box. It also notes whether the window
        // was enabled at that moment, which could not be found out afterwards.
        m_previousPresenter = SetMessagePresenter([this](const UserMessage& message) {
            m_shown.push_back(message);
            m_enabledWhileShown.push_back(m_window.isEnabled());
            return m_answer;
        });
    }
    ~FakeEngineTest() override
    {
        // The presenter points into this fixture, so it must be replaced before the fixture goes.
        // The options are reset too, since tests may have loaded others.
        SetMessagePresenter(m_previousPresenter);
        SetFaceServiceMaker({});
        GetOptionsVariables() = OptionsVariables();
    }

    Faces_Dlib& Engine() { return m_engine; }

    // Builds a square face at a pixel position. The bytes become its template; in these tests the
    // ones the fake can read begin with "T", and empty bytes stand for a face that yields no
    // template.
    static facesdk::RawSamplePtr Sample(int x, int y, int size, float score, std::string bytes = "T")
    {
        return std::make_shared<FakeSample>(facesdk::Rectangle{x, y, size, size}, score, std::move(bytes));
    }

    std::shared_ptr<FakeFaceSetup> m_setup = std::make_shared<FakeFaceSetup>();
    std::shared_ptr<FakeFaceCalls> m_calls = std::make_shared<FakeFaceCalls>();
    Faces_Dlib m_engine;
    QWidget m_window;
    std::vector<UserMessage> m_shown;
    std::vector<bool> m_enabledWhileShown;
    // Cancel by default, so that a question offering Retry ends after one round unless a test
    // decides otherwise.
    QMessageBox::StandardButton m_answer = QMessageBox::Cancel;
    MessagePresenter m_previousPresenter;
    // The size makes fractions easy to check: 100 pixels are 0.1 of the width.
    const QImage m_image = QImage(1000, 600, QImage::Format_RGB32);
};

struct MinSizeCase {
    const char* name;
    MinFaceSize rule;
    double minSize;
};

class MinSizeTest : public FakeEngineTest, public ::testing::WithParamInterface<MinSizeCase> {};

TEST_P(MinSizeTest, SetsTheCapturersMinimumSize)
{
    // The detected faces do not matter here, only the parameter the call passes on to the
    // capturer.
    Engine().detectFaceRects(m_image, GetParam().rule);
    EXPECT_EQ(m_calls->parameters.at("min_size"), GetParam().minSize);
}

// Kind 0 takes pixels, cut to a whole number and never below 20: 12.7 gives 20 and 30.9 gives 30.
// Kind 1 takes a fraction of the width: 0.05 of 1000 is 50. Another kind ignores its value, so 300
// still gives 50.
INSTANTIATE_TEST_SUITE_P(Rules, MinSizeTest,
                         ::testing::Values(MinSizeCase{"PixelsRaisedTo20", {0, 12.7}, 20},
                                           MinSizeCase{"PixelsTruncated", {0, 30.9}, 30},
                                           MinSizeCase{"FractionOfWidth", {1, 0.05}, 50},
                                           MinSizeCase{"OtherKindFixed", {7, 300.0}, 50}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FakeEngineTest, NewCapturerTakesTheStoredScoreThreshold)
{
    // Must come before the profile is written, so that the value goes to temporary settings and
    // not to the user's own.
    TemporarySettingsFolder settings;
    WriteProfileInt(QStringLiteral("Settings"), QStringLiteral("FaceCaptureScoreThreshold"), 75);
    // The stored value reaches the capturer by way of the loaded options. It is kept as a
    // percentage, so 75 becomes a threshold of 0.75.
    GetOptions().Load();
    ASSERT_TRUE(CreateCapturer().object);
    EXPECT_DOUBLE_EQ(m_calls->parameters.at("score_threshold"), 0.75);
}

struct OverlapCase {
    const char* name;
    float firstScore;
    float secondScore;
    int keptX; // the x of the face that stays
};

class OverlapTest : public FakeEngineTest, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(OverlapTest, OverlappingFacesKeepOne)
{
    // The first two boxes share an area of 40 x 70 pixels: x from 150 to 190 and y from 120 to
    // 190. The third touches neither, and its score of 0.1 shows that a low score alone does not
    // remove a face at this stage.
    m_setup->samples = {Sample(100, 100, 90, GetParam().firstScore), Sample(150, 120, 90, GetParam().secondScore),
                        Sample(600, 100, 90, 0.1f)};
    const QList<QRect> rects = Engine().detectFaceRects(m_image, {0, 50});
    ASSERT_EQ(rects.size(), 2);
    EXPECT_EQ(rects[0].x(), GetParam().keptX);
    EXPECT_EQ(rects[1].x(), 600) << "a face apart stays, in its place";
}

// On equal scores the later face wins, so the comparison must not be turned round without noticing
// this case.
INSTANTIATE_TEST_SUITE_P(Scores, OverlapTest,
                         ::testing::Values(OverlapCase{"FirstHigher", 0.9f, 0.8f, 100},
                                           OverlapCase{"SecondHigher", 0.7f, 0.8f, 150},
                                           OverlapCase{"TieKeepsTheLater", 0.8f, 0.8f, 150}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FakeEngineTest, DetectFaceGivesTheSmallestFaceOrAnEmptyRectangle)
{
    // No samples are set yet. A QRect whose right and bottom are one less than its left and top
    // has width and height 0, which is how no face is reported.
    EXPECT_EQ(Engine().detectFace(m_image, {0, 50}), QRect(QPoint(0, 0), QPoint(-1, -1)));
    // The smallest face, 60 pixels, stands in the middle of the list, so neither the first nor the
    // last would pass for it.
    m_setup->samples = {Sample(100, 100, 90, 0.9f), Sample(500, 100, 60, 0.9f), Sample(700, 100, 120, 0.9f)};
    EXPECT_EQ(Engine().detectFace(m_image, {0, 50}), QRect(500, 100, 60, 60));
}

TEST_F(FakeEngineTest, ProcessOfANullImageCallsNothing)
{
    EXPECT_TRUE(Engine().process(QImage(), {0, 50}).isEmpty());
    // The engine asks for the service only when it needs it, so a null image returns before any
    // models would be loaded.
    EXPECT_EQ(m_calls->servicesMade, 0);
    EXPECT_EQ(m_calls->capturersMade, 0);
    EXPECT_EQ(m_calls->captures, 0);
}

TEST_F(FakeEngineTest, ProcessMakesRecordsLargestFirst)
{
    // The small face comes first, so the order expected below shows sorting by size. The third
    // face has no bytes and must be dropped.
    m_setup->samples = {Sample(100, 100, 60, 0.9f, "Tsmall"), Sample(500, 100, 200, 0.9f, "Tlarge"),
                        Sample(300, 400, 80, 0.9f, "")};
    const QList<Face> faces = Engine().process(m_image, {0, 50});
    ASSERT_EQ(faces.size(), 2) << "a face without a template is left out";
    EXPECT_EQ(faces[0].templateValue, QByteArray("Tlarge"));
    EXPECT_EQ(faces[1].templateValue, QByteArray("Tsmall"));
    const Face& face = faces[0];
    EXPECT_EQ(face.templateType, Engine().templateType());
    // Positions are centres as fractions of the image, rounded to four places. For the large face,
    // x is (500 + 100) / 1000 = 0.6 and y is (100 + 100) / 600 = 0.3333.
    EXPECT_DOUBLE_EQ(face.captureX, 0.6);
    EXPECT_DOUBLE_EQ(face.captureY, 0.3333);
    EXPECT_DOUBLE_EQ(face.captureCX, 0.2);
    EXPECT_DOUBLE_EQ(face.captureCY, 0.3333);
    EXPECT_DOUBLE_EQ(face.yaw, 0.025);
    EXPECT_DOUBLE_EQ(face.pitch, 0.05);
    EXPECT_DOUBLE_EQ(face.roll, -0.1);
    EXPECT_EQ(face.leftEye.state, 1);
    EXPECT_DOUBLE_EQ(face.leftEye.score, 0.8765);
    EXPECT_EQ(face.rightEye.state, 0);
    // The chin lies on the box's bottom, the box's centre the origin.
    EXPECT_DOUBLE_EQ(face.landmarks.c.x(), 0.0);
    // Landmarks are measured from the centre of the box but still as fractions of the whole image:
    // half the box's height is 100 / 600 = 0.1667 down, and half its width is 100 / 1000 = 0.1 to
    // the left.
    EXPECT_DOUBLE_EQ(face.landmarks.c.y(), 0.1667);
    EXPECT_DOUBLE_EQ(face.landmarks.lel.x(), -0.1);
}

TEST_F(FakeEngineTest, SearchOfAnEmptyIndexGivesNoMatch)
{
    // An index without entries is valid to search and answers with an empty label and a score of
    // 0, not with an error.
    const QSharedPointer<Faces::TemplateIndex> index = Engine().createIndex();
    const FaceMatch match = Engine().search(index.data(), "Tanything", 0);
    EXPECT_EQ(match.label, QString());
    EXPECT_EQ(match.score, 0.0);
}

TEST_F(FakeEngineTest, SearchBeyondTheLabelsLoadsNothing)
{
    const QSharedPointer<Faces::TemplateIndex> index = Engine().createIndex();
    index->add("ann", "Tann");
    index->add("bob", "Tbob");
    // Read after the templates were added, so that loading done by the adding does not count
    // against the search.
    const int loads = m_calls->loads;
    // Two labels have the ranks 0 and 1, so rank 2 can be answered without reading the template or
    // searching.
    const FaceMatch match = Engine().search(index.data(), "Tann", 2);
    EXPECT_EQ(match.label, QString());
    EXPECT_EQ(match.score, 0.0);
    EXPECT_EQ(m_calls->loads, loads);
    EXPECT_EQ(m_calls->searches, 0);
}

TEST_F(FakeEngineTest, AddRebuildsTheIndexOnceAndSearchRanksByScore)
{
    const QSharedPointer<Faces::TemplateIndex> index = Engine().createIndex();
    index->add("ann", "Tannx");
    index->add("bob", "Tbobx");
    EXPECT_EQ(Engine().search(index.data(), "Tbobx", 0).label, "bob");
    EXPECT_EQ(Engine().search(index.data(), "Tbobx", 1).label, "ann");
    // Two additions and two searches cost one build: the index is built when a search first needs
    // it and kept until the next addition makes it out of date.
    EXPECT_EQ(m_calls->indexesBuilt, 1);
    index->add("cid", "Tcidy");
    const FaceMatch best = Engine().search(index.data(), "Tcidy", 0);
    EXPECT_EQ(best.label, "cid");
    // The template searched for is the same as the added one, which the fake scores as a full
    // match.
    EXPECT_DOUBLE_EQ(best.score, 1.0);
    EXPECT_EQ(m_calls->indexesBuilt, 2);
}

TEST_F(FakeEngineTest, AddLeavesOutBytesTheEngineCannotRead)
{
    CategoryLog log("brevanto.faces");
    const QSharedPointer<Faces::TemplateIndex> index = Engine().createIndex();
    index->add("foreign", "not ours");
    index->add("ann", "Tann");
    // Rank 1 would exist if both entries had been taken in, so the empty label proves that the
    // unreadable one was left out.
    EXPECT_EQ(Engine().search(index.data(), "Tann", 1).label, QString()) << "only one entry stands";
    ASSERT_EQ(log.Kept().size(), 1);
    // The log names the label, so that the entry with the bad template can be found.
    EXPECT_TRUE(log.Kept()[0].contains("foreign"));
}

TEST_F(FakeEngineTest, WithoutARecognizerNoEstimatorIsTriedAndCancelGivesNone)
{
    m_setup->recognizerFails = true;
    // Enabled explicitly, so the checks below show the window being disabled for the question and
    // enabled again afterwards.
    m_window.setEnabled(true);
    EXPECT_FALSE(ConfirmFacesBusy(&m_window));
    // The objects are tried in order: capturer, recognizer, estimator. The first failure ends the
    // attempt, so the estimator is not reached.
    EXPECT_EQ(m_calls->capturersMade, 1);
    EXPECT_EQ(m_calls->recognizersMade, 1);
    EXPECT_EQ(m_calls->estimatorsMade, 0);
    ASSERT_EQ(m_shown.size(), 1u);
    EXPECT_EQ(m_shown[0].caption, "Faces");
    EXPECT_EQ(m_shown[0].text, "Faces service is busy in another application.\n\nWhat would you like to do?");
    EXPECT_EQ(m_shown[0].icon, QMessageBox::Question);
    EXPECT_EQ(m_shown[0].buttons, QMessageBox::Retry | QMessageBox::Cancel);
    EXPECT_EQ(m_shown[0].parent, &m_window);
    EXPECT_FALSE(m_enabledWhileShown[0]);
    EXPECT_TRUE(m_window.isEnabled());
}

TEST_F(FakeEngineTest, RetryMakesTheEngineOnceTheObjectsCanBeHad)
{
    m_setup->estimatorFails = true;
    int asked = 0;
    // Replaces the fixture's presenter. It clears the failure before answering Retry, as if the
    // other application had let go of the service in the meantime, so the second attempt succeeds.
    SetMessagePresenter([&](const UserMessage&) {
        m_setup->estimatorFails = false;
        ++asked;
        return QMessageBox::Retry;
    });
    const QSharedPointer<Faces> engine = ConfirmFacesBusy(&m_window);
    ASSERT_TRUE(engine);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(engine->name(), "Dlib");
    EXPECT_TRUE(m_window.isEnabled());
}

TEST_F(FakeEngineTest, AMissingServiceIsShownOnceAndTriedAgainNextCall)
{
    int attempts = 0;
    // The return type is spelled out because a body that only throws would otherwise be taken to
    // return nothing.
    SetFaceServiceMaker([&]() -> facesdk::FaceServicePtr {
        ++attempts;
        throw std::runtime_error("no models");
    });
    EXPECT_FALSE(ConfirmFacesBusy(&m_window));
    // A service that cannot be made is reported by one message and gives no engine; the call does
    // not go round again.
    ASSERT_EQ(m_shown.size(), 1u);
    EXPECT_TRUE(m_shown[0].text.contains(
        "Failed to create face detector/recognizer service. You may need to install the Face SDK."))
        << m_shown[0].text.toStdString();
    EXPECT_EQ(attempts, 1);
    // The failure is not remembered: the next request calls the maker again, so a later attempt
    // can succeed.
    EXPECT_THROW(GetFaceService(), std::runtime_error);
    EXPECT_EQ(attempts, 2);
    EXPECT_TRUE(m_window.isEnabled());
}

// What each failing operation says, and that it says it in the engine's error.
struct FailureCase {
    const char* name;
    // Plain function pointers are enough, since the lambdas in the table capture nothing and get
    // what they need as arguments.
    void (*arrange)(FakeFaceSetup& setup);
    void (*act)(Faces_Dlib& engine, const QImage& image);
    const char* text;
};

// Holds one entry, because a search in an empty index returns early and would never reach the
// failing operation.
QSharedPointer<Faces::TemplateIndex> IndexOfOne(Faces_Dlib& engine)
{
    QSharedPointer<Faces::TemplateIndex> index = engine.createIndex();
    index->add("ann", "Tann");
    return index;
}

// The first three cases make the library fail through the setup. Verify and Search need no setup,
// as the bytes "bad" cannot be read as a template.
const FailureCase kFailures[] = {
    {"CreateCapturer", [](FakeFaceSetup& s) { s.capturerFails = true; },
     [](Faces_Dlib& e, const QImage& i) { e.detectFace(i, {}); }, "Failed to create capturer"},
    {"Capture", [](FakeFaceSetup& s) { s.captureThrows = true; },
     [](Faces_Dlib& e, const QImage& i) { e.process(i, {}); }, "Failed to capture"},
    {"CreateRecognizer", [](FakeFaceSetup& s) { s.recognizerFails = true; },
     [](Faces_Dlib& e, const QImage&) { e.createIndex(); }, "Failed to create recognizer"},
    {"Verify", [](FakeFaceSetup&) {}, [](Faces_Dlib& e, const QImage&) { e.verify("Tann", "bad"); }, "Failed to verify"},
    {"Search", [](FakeFaceSetup&) {},
     [](Faces_Dlib& e, const QImage&) { e.search(IndexOfOne(e).data(), "bad", 0); }, "Failed to search"},
};

class FailureTest : public FakeEngineTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FailureTest, ThrowsTheEnginesErrorWithTheOperation)
{
    // Comes before the engine is used, since the engine makes its library objects on first need
    // and would otherwise already have working ones.
    GetParam().arrange(*m_setup);
    try {
        GetParam().act(Engine(), m_image);
        FAIL() << "no error";
    } catch (const Faces_Dlib::error& e) {
        // Just the beginning is compared: the detail after the blank line comes from the failure
        // itself and differs from case to case.
        EXPECT_TRUE(QString::fromLatin1(e.what()).startsWith(QStringLiteral("Faces Error: %1\n\n").arg(GetParam().text)))
            << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Operations, FailureTest, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FakeEngineTest, AFaceWhoseEstimatorFailsIsLeftOutAndLogged)
{
    CategoryLog log("brevanto.faces");
    m_setup->estimatorFails = true;
    m_setup->samples = {Sample(100, 100, 90, 0.9f)};
    // Here the error stays inside: a failure while working on one face costs that face alone,
    // whereas a failed capture is thrown to the caller.
    EXPECT_TRUE(Engine().process(m_image, {0, 50}).isEmpty());
    ASSERT_FALSE(log.Kept().isEmpty());
    EXPECT_TRUE(log.Kept().back().contains("Faces Error: Failed to create face attributes estimator")) << log.Kept().back().toStdString();
}

TEST(FacesDlibError, MessageIsLatin1WithQuestionMarks)
{
    // The first character outside ASCII exists in Latin-1 and becomes the single byte E9; the
    // second does not and becomes a question mark. In the expected text the space after that byte
    // also ends the hexadecimal escape.
    const Faces_Dlib::error error("Failed to verify", QStringLiteral("caf\u00e9 \u4e2d"));
    EXPECT_STREQ(error.what(), "Faces Error: Failed to verify\n\ncaf\xe9 ?");
}

} // namespace
