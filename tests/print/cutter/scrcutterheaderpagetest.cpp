/*
 * Checks the header page that leads a cutter batch, both as the cutter creates it and as built
 * directly from a width and a batch number. The fixture resets the settings and then registers the
 * design engine. One test reads the page's key, title and size; the other goes from the root
 * element to its single text child, then draws the page and measures where the dark pixels fall.
 */
#include "print/cutter/scrcutterheaderpage.h"

#include "cuttertestsupport.h"
#include "designengine/designengine.h"
#include "designengine/textelements.h"
#include "oleauto/bstr.h"
#include "render/interfacequery.h"

#include <QCryptographicHash>
#include <QImage>
#include <QPainter>

namespace {

class ScrCutterHeaderPage : public CutterTest {
protected:
    void SetUp() override
    {
        CutterTest::SetUp();
        RegisterDesignEngine();
    }
};

// Works the key out independently: MD5 over the 13 characters, their closing zero, which the
// length 14 takes in, and the batch number with its low byte first. Batch 40000 is 0x9C40, so the
// last four bytes are 40 9C 00 00.
PageDigest ExpectedKey(std::uint32_t batch)
{
    QByteArray bytes("cutterheader/", 14);
    for (int k = 0; k < 4; ++k)
        bytes.append(char(batch >> (8 * k)));
    const QByteArray digest = QCryptographicHash::hash(bytes, QCryptographicHash::Md5);
    PageDigest key{};
    std::copy(digest.begin(), digest.end(), key.begin());
    return key;
}

TEST_F(ScrCutterHeaderPage, IsKeyedAndTitledByItsBatchAndSizedByTheWidthAsked)
{
    TheScrCutterSettings().headerWidth = 4.25;
    TheScrCutterSettings().batchNext = 40000;
    CSCRCutter cutter;
    CPage* page = cutter.CreateHeaderPage(2.5f);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetPageKey(), ExpectedKey(40000));
    EXPECT_EQ(page->GetTitle(), QStringLiteral("Cutter batch 40000"));
    const FrameSize asked = page->GetPageSize();
    EXPECT_EQ(asked.unit, qyvImage::kUnitInches);
    EXPECT_EQ(asked.width, 2.5);
    EXPECT_EQ(asked.height, 3.5);
    EXPECT_TRUE(page->GetCutMarks().IsEmpty());

    // A width of 0 falls back to the headerWidth setting, 4.25 here, while the height stays 3.5.
    const FrameSize standard = cutter.CreateHeaderPage(0.0f)->GetPageSize();
    EXPECT_EQ(standard.width, 4.25);
    EXPECT_EQ(standard.height, 3.5);

    // The width plays no part in the key: 1.0 and 2.5 inches give batch 40000 the same one.
    CSCRCutter::CHeaderPage same(1.0f, 40000);
    CSCRCutter::CHeaderPage other(1.0f, 40001);
    EXPECT_EQ(same.GetPageKey(), ExpectedKey(40000));
    EXPECT_NE(other.GetPageKey(), same.GetPageKey());
}

TEST_F(ScrCutterHeaderPage, ShowsTheBatchInBoldCourierInTheMiddle)
{
    CSCRCutter::CHeaderPage page(2.5f, 32767);
    const ComPtr<IDesignElement> root = page.GetRootItem(CPage::kLevelPrint);
    ASSERT_TRUE(root);
    PageExtent extent;
    ASSERT_EQ(root->GetExtent(&extent), S_OK);
    EXPECT_EQ(extent, (PageExtent{qyvImage::kUnitInches, 2.5, 3.5, 0.0}));

    const auto design = Query<IDesignPage>(root.Get(), IID_IDesignPage);
    ASSERT_TRUE(design);
    std::int32_t children = 0;
    ASSERT_EQ(design->GetChildCount(&children), S_OK);
    ASSERT_EQ(children, 1);
    VARIANT first{};
    first.vt = VT_I2;
    first.iVal = 0;
    ComPtr<IDesignElement> child;
    ASSERT_EQ(design->GetChild(first, child.ReleaseAndGetAddressOf()), S_OK);
    const auto text = Query<IDesignText>(child.Get(), IID_IDesignText);
    ASSERT_TRUE(text);
    BSTR shown = nullptr;
    ASSERT_EQ(text->GetText(0, -1, &shown), S_OK);
    EXPECT_EQ(oleauto::ToQString(shown), QStringLiteral("Batch 32767"));
    // The string from GetText belongs to the caller, who has to free it.
    SysFreeString(shown);
    qyvImage::TextCharFormat format;
    format.mask = qyvImage::kTextCharEverything;
    ASSERT_EQ(text->GetCharFormat(0, 5, &format), S_OK);
    EXPECT_EQ(format.Face(), QStringLiteral("Courier New"));
    EXPECT_EQ(format.effects & qyvImage::kTextEffectBold, qyvImage::kTextEffectBold);
    EXPECT_EQ(format.colour, 0u);
    qyvImage::TextParaFormat paragraph;
    ASSERT_EQ(text->GetParaFormat(0, 1, &paragraph), S_OK);
    EXPECT_EQ(paragraph.alignment, 1u);

    // Drawn at 100 pixels an inch, the text stands centred across the page at the top of its
    // frame, which covers the middle three quarters of the page's height.
    QImage drawn(250, 350, QImage::Format_RGB32);
    drawn.fill(Qt::white);
    QPainter painter(&drawn);
    ASSERT_TRUE(SUCCEEDED(root->Draw(&painter, QRectF(0, 0, 250, 350))));
    painter.end();
    // Grows from an empty rectangle to the box around the pixels darker than 128.
    QRect ink;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if (qGray(drawn.pixel(x, y)) < 128)
                ink |= QRect(x, y, 1, 1);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_NEAR(ink.center().x(), 125, 3);
    // The frame leaves an eighth of the 350 pixels above it, 43.75, hence 43. Ink ending before
    // 175 keeps the text in the upper half of the page.
    EXPECT_GE(ink.top(), 43);
    EXPECT_LT(ink.bottom(), 175);
}

} // namespace
