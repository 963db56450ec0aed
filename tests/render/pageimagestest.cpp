// How a page fetches the bitmaps of a job's images for printing, over a job file and over an
// SQL job of the test server: drafts while the print asks for them, the image's file otherwise,
// and the question when that file is missing or unreadable.
#include "testbackends.h"
#include "testpage.h"

#include "document/documentbitmaps.h"
#include "document/images/imagecolorsettings.h"
#include "document/images/newimagedata.h"
#include "document/sqlbackend/sqlbackendtest.h"
#include "foundation/errors/messagepresenter.h"
#include "foundation/errors/myexception.h"
#include "imaging/engine.h"
#include "platform/registry/temporarysettings.h"
#include "render/finalimages.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr std::int32_t kIndividual = -2;

// Encodes in memory through a QBuffer that writes into the returned array. PNG keeps the size and
// the pixels, so a 64 by 48 picture reads back 64 wide.
QByteArray PngBytes(QRgb colour, int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "png");
    return bytes;
}

std::int32_t WidthOf(qyvImage::IImage* image)
{
    std::int32_t width = 0;
    image->GetWidth(&width);
    return width;
}

class PageImages
    : public sqlbackendtest::SqlBackEndTest
    , public ::testing::WithParamInterface<DocumentKind> {
protected:
    void SetUp() override
    {
        // A skip or a fatal failure in the base set-up does not leave this function by itself,
        // hence the check. Returning here leaves m_registration empty, which TearDown reads as a
        // set-up that never got going.
        if (Sql()) {
            SqlBackEndTest::SetUp();
            if (IsSkipped() || HasFatalFailure())
                return;
        }
        sqlbackendtest::EnsureApplication();
        qyvImage::RegisterImagingEngine();
        // The message is stored before the answer is looked up, so the first message takes
        // answers[0]. Tests that set answers clear shown first, or the index would be off; one
        // message more than there are answers makes at() throw.
        m_presenter = SetMessagePresenter([this](const UserMessage& message) {
            shown.push_back(message);
            if (onAnswer)
                onAnswer();
            return answers.empty() ? QMessageBox::Ignore : answers.at(shown.size() - 1);
        });
        // The back end has to be registered before a document of its kind is made and opens a job.
        m_registration = rendertest::RegisterTestBackEnd(GetParam(), Server());
        m_document = std::make_unique<CTheDocument>(GetParam());
        const QString job = Sql() ? QStringLiteral("Spring") : m_folder.filePath(QStringLiteral("spring.qzh"));
        ASSERT_TRUE(m_document->NewJob(job, 0, {}, false));
        photo = m_folder.filePath(QStringLiteral("photo.png"));
        WritePhoto(PngBytes(qRgb(200, 30, 40), 64, 48));
        NewImageData data;
        data.Bitmap = ComPtr<qyvImage::IImage>(LoadBitmapFromBytes(PngBytes(qRgb(200, 30, 40), 64, 48)).Get());
        data.FilePath = photo;
        // The job keeps no copy of the picture: printing reads the image's file.
        constexpr std::int32_t kKeepsOwnFile = 1;
        image = m_document->Images().InsertImage(kIndividual, -1, data, kKeepsOwnFile, ImageColorSettings());
        ASSERT_FALSE(image.isEmpty());
        // The page has no root element and gets the document as a plain pointer, so the document
        // must outlive it.
        page = std::make_unique<rendertest::TestPage>(FrameSize{qyvImage::kUnitInches, 1, 1, 0},
            ComPtr<IDesignElement>(), m_document.get());
    }
    void TearDown() override
    {
        // Set-up ended early: no page, document or presenter of this fixture is in place, so the
        // base alone cleans up.
        if (!m_registration)
            return SqlBackEndTest::TearDown();
        // The reverse of the set-up order: the page points to the document, and the document works
        // through the registered back end.
        page.reset();
        m_document.reset();
        m_registration.reset();
        SetMessagePresenter(m_presenter);
        if (Sql())
            SqlBackEndTest::TearDown();
    }

    bool Sql() const { return GetParam() == kSqlBackEnd; }
    void WritePhoto(const QByteArray& bytes)
    {
        // The file closes when it goes out of scope, so the new bytes can be read as soon as this
        // returns.
        QFile file(photo);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    std::vector<UserMessage> shown;
    // One answer per message since shown was last cleared; an empty list answers Ignore.
    std::vector<QMessageBox::StandardButton> answers;
    std::function<void()> onAnswer;
    QString photo;
    CObjectID image;
    std::unique_ptr<rendertest::TestPage> page;

private:
    TemporarySettingsFolder m_settingsFolder;
    QTemporaryDir m_folder;
    MessagePresenter m_presenter;
    std::unique_ptr<BackEndRegistration> m_registration;
    std::unique_ptr<CTheDocument> m_document;
};

TEST_P(PageImages, DraftsComeBackWithTheFileGone)
{
    const FinalImageModeScope drafts(page->GetDocument(), FinalImages::kDrafts);
    ASSERT_TRUE(QFile::remove(photo));
    // The file is already gone, so the draft must come from elsewhere. Its size is not fixed here,
    // just that it has one.
    const ComPtr<qyvImage::IImage> draft = page->LoadItemImage(image);
    ASSERT_TRUE(draft);
    EXPECT_GT(WidthOf(draft.Get()), 0);
    EXPECT_TRUE(shown.empty());
}

TEST_P(PageImages, AMissingFileIsAskedAboutWithItsStoredPath)
{
    const FinalImageModeScope full(page->GetDocument(), FinalImages::kFullImages);
    const ComPtr<qyvImage::IImage> loaded = page->LoadItemImage(image);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(WidthOf(loaded.Get()), 64);
    EXPECT_TRUE(shown.empty());

    ASSERT_TRUE(QFile::remove(photo));
    // With no answers set the presenter says Ignore, and the page then returns no image instead of
    // throwing.
    EXPECT_FALSE(page->LoadItemImage(image));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, QStringLiteral("Cannot find bitmap image file ") + page->GetDocument()->GetImagePathFilename(image));
    EXPECT_TRUE(shown[0].onTop);
    EXPECT_EQ(shown[0].buttons, QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore);

    // Retry after the file is back: the user puts it back while the box is open.
    shown.clear();
    answers = {QMessageBox::Retry};
    // Runs before Retry is returned, so the second attempt finds the file and no second message
    // follows.
    onAnswer = [this] { WritePhoto(PngBytes(qRgb(10, 200, 40), 64, 48)); };
    const ComPtr<qyvImage::IImage> restored = page->LoadItemImage(image);
    ASSERT_TRUE(restored);
    EXPECT_EQ(shown.size(), 1u);

    // Abort passes the error on.
    ASSERT_TRUE(QFile::remove(photo));
    shown.clear();
    answers = {QMessageBox::Abort};
    // Without this the handler of the Retry step would write the file again while the box is open.
    onAnswer = {};
    try {
        page->LoadItemImage(image);
        FAIL() << "no error after Abort";
    } catch (const CMyException& error) {
        EXPECT_EQ(error.GetHResult(), E_CANNOT_FIND_IMAGE_FILE);
    }
}

TEST_P(PageImages, AnUnreadableFileAndAnUnknownIdAreToldApart)
{
    const FinalImageModeScope full(page->GetDocument(), FinalImages::kFullImages);
    // The file exists but does not decode, which gives a text other than the one for a missing
    // file.
    WritePhoto("no picture at all");
    EXPECT_FALSE(page->LoadItemImage(image));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].text.startsWith(QStringLiteral("Cannot open bitmap image file ")));

    shown.clear();
    // An id the job does not know gives no image and asks nothing, as there is no file to look
    // for.
    EXPECT_FALSE(page->LoadItemImage(CObjectID(QStringLiteral("{6F1E2D3C-0000-0000-0000-00000000ABCD}"))));
    EXPECT_TRUE(shown.empty());
}

INSTANTIATE_TEST_SUITE_P(BackEnds, PageImages, ::testing::Values(kJobFileBackEnd, kSqlBackEnd),
    [](const auto& info) { return std::string(info.param == kSqlBackEnd ? "Sql" : "JobFile"); });

} // namespace
