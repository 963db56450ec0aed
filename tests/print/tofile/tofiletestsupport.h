#pragma once

#include "designengine/designpage.h"
#include "designengine/graphicelements.h"
#include "document/templates/cutmarks.h"
#include "foundation/graphics/colormanagementsettings.h"
#include "platform/designengine/designenginetestsupport.h"
#include "print/output/printabort.h"
#include "print/pagecache/printpagecache.h"
#include "document/printsettings/printsettings.h"
#include "render/page.h"
#include "render/renderdevice.h"
#include "storage/comptr.h"

#include "../output/printoutputtestsupport.h"

#include <QColor>
#include <QImage>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>

namespace tofiletest {

// A page of the given size in inches holding one picture of one colour: two pages of one
// colour are the same picture. It counts the renderings it is asked for.
class ColourPage final : public CPage {
public:
    ColourPage(QString title, QColor colour, double width = 2.0, double height = 1.0)
        : CPage(nullptr)
        , title(std::move(title))
        , width(width)
        , height(height)
    {
        using namespace designenginetest;
        m_page = NewPage();
        root = ElementOf(m_page.Get());
        EXPECT_EQ(root->SetExtent({qyvImage::kUnitInches, width, height, 0.0}), S_OK);
        AddPicture(colour, {qyvImage::kUnitRelative, 0.0, 0.0, 1.0, 1.0, 0.0});
    }

    // One more picture over the page, in the frame (relative to the page): of one colour, or
    // of the pixels given. Its identity is made from its colour, or from its first pixel.
    void AddPicture(QColor colour, const qyvImage::TQyvFrame& frame)
    {
        QImage pixels(8, 8, QImage::Format_RGB32);
        pixels.fill(colour);
        AddPicture(pixels, frame);
    }
    void AddPicture(const QImage& pixels, const qyvImage::TQyvFrame& frame)
    {
        using namespace designenginetest;
        const ComPtr<IDesignElement> picture = NewBitmapElement(1, 1, Qt::black);
        EXPECT_EQ(As<IBitmapGraphic>(picture.Get(), IID_IBitmapGraphic)->SetBitmap(BitmapOf(pixels).Get()), S_OK);
        // The digest sees a picture by its identity, as a job's images are seen.
        ElementIdentity identity{};
        const QRgb rgb = pixels.pixel(0, 0);
        std::memcpy(identity.data(), &rgb, sizeof rgb);
        EXPECT_EQ(picture->SetIdentity(identity), S_OK);
        EXPECT_EQ(m_page->AddChild(picture.Get(), u"picture", frame), S_OK);
    }

    QString GetTitle() override { return title; }
    FrameSize GetPageSize() override { return {qyvImage::kUnitInches, width, height, 0.0}; }
    ComPtr<IDesignElement> GetRootItem(std::int32_t) override { return root; }
    CCutMarks GetCutMarks() override { return cutMarks; }
    bool KeepInPageCache() override { return keepInCache; }
    void Draw(RenderDevice& device, std::int32_t level, const DrawContext& context, const qyvImage::TQyvFrame& frame,
              const RenderTarget& target, std::uint32_t flags) override
    {
        ++draws;
        if (abortWhileDrawing)
            PrintAbortFlag() = true;
        if (failWhileDrawing)
            throw std::runtime_error("the picture cannot be drawn");
        CPage::Draw(device, level, context, frame, target, flags);
    }

    QString title;
    double width;
    double height;
    ComPtr<IDesignElement> root;
    CCutMarks cutMarks;
    bool keepInCache = false;
    bool abortWhileDrawing = false;
    bool failWhileDrawing = false;
    int draws = 0;

private:
    ComPtr<IDesignPage> m_page;
};

// The print settings the file back ends read, given back as they were (the print tests'
// settings scope), with colour management off (the profiles are not under test) and the
// output going to a fresh folder.
class ToFileTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { designenginetest::RegisterEngines(); }

    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // Pages cached by an earlier test would be copied instead of rendered.
        GetPrintPageCache().Clear();
        PrintAbortFlag() = false;
        m_colour = GetColorManagementSettings();
        GetColorManagementSettings().Enabled = false;
        CPrintSettings& s = GetPrintSettings();
        s.printCutter = false;
        s.folderBitmap = folder.path();
        s.folderJobFile = folder.path();
        s.filenamePrefix.clear();
        s.filenameSuffix.clear();
        s.filenameUse = 3;
        s.filenameExt = QStringLiteral("jpg");
        s.bitmapDpi = 20;
        s.bitmapFormat = qyvImage::kFormatJpeg;
        s.bitmapQuality = 2;
        s.cutMarksOn = true;
        s.rerenderCopies = false;
        s.copyFiles = false;
        s.align = 1;
        s.bitmapRotation = 0;
        s.mirror = false;
        s.lutId.clear();
    }

    void TearDown() override
    {
        PrintAbortFlag() = false;
        GetColorManagementSettings() = m_colour;
    }

    // The names of the files in the output folder, in name order.
    QStringList Files() const { return QDir(folder.path()).entryList(QDir::Files, QDir::Name); }

    QTemporaryDir folder;
    printtest::PrintSettingsScope m_settings;

private:
    ColorManagementSettings m_colour;
};

} // namespace tofiletest
