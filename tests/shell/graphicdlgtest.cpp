// The graphic value dialog: working on a copy, picking the transparent colour, loading files
// by the graphics settings, emptying and the control states.
#include "imageeditingsupport.h"

#include "designengine/graphicelements.h"
#include "foundation/graphics/graphicssettings.h"
#include "imaging/engine.h"
#include "imaging/maskinterfaces.h"
#include "shell/controls/ownerctl.h"
#include "shell/filegraphicopendlg.h"
#include "shell/graphicdlg.h"
#include "shell/modalrunner.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

using namespace editingtest;

// The image must offer IImageMaskInfo, as info is used straight after the query. The -1 is what
// comes back if GetMaskKind fails without writing a value.
std::int32_t MaskKindOf(qyvImage::IImage* image)
{
    ComPtr<qyvImage::IImageMaskInfo> info;
    image->QueryInterface(qyvImage::IID_IImageMaskInfo, reinterpret_cast<void**>(info.ReleaseAndGetAddressOf()));
    std::int32_t kind = -1;
    EXPECT_EQ(info->GetMaskKind(&kind), S_OK);
    return kind;
}

// Sends the events straight to the preview in its own coordinates, so no dialog has to be on
// screen and the real mouse plays no part.
void Click(COwnerCtl* preview, QPoint point)
{
    QMouseEvent press(QEvent::MouseButtonPress, point, preview->mapToGlobal(point), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(preview, &press);
    // The left button caused this event but is no longer held, hence NoButton for the held
    // buttons, as Qt reports a real release.
    QMouseEvent release(QEvent::MouseButtonRelease, point, preview->mapToGlobal(point), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(preview, &release);
}

class GraphicDialog : public testing::Test {
protected:
    void SetUp() override
    {
        // Must come before ImageOf, which creates its image by class id.
        qyvImage::RegisterImagingEngine();
        RegisterGraphicElements();
        // The settings are global and the tests alter them, KeepPath directly and Path by loading
        // a file, so TearDown puts this copy back.
        m_settings = TheGraphicsSettings();
        // Left half red, right half blue.
        picture = Filled(20, 10, qRgb(255, 0, 0));
        for (int y = 0; y < 10; ++y)
            for (int x = 10; x < 20; ++x)
                picture.setPixel(x, y, qRgb(0, 0, 255));
        bitmap = ImageOf(picture);
    }
    void TearDown() override { TheGraphicsSettings() = m_settings; }

    // Accepts the caption with or without its mnemonic mark and gives null if no button has
    // either.
    static QPushButton* FindOk(CGraphicDlg& dialog)
    {
        for (auto* button : dialog.findChildren<QPushButton*>())
            if (button->text() == QStringLiteral("&OK") || button->text() == QStringLiteral("OK"))
                return button;
        return nullptr;
    }

    // A preview of 200 × 160, whose picture (2 : 1) is 180 × 90 at (10, 35).
    static void ShowPreview(CGraphicDlg& dialog)
    {
        // With 10 pixels free on each side, 180 of the 200 remain; at 2 : 1 the height is 90, and
        // (160 - 90) / 2 = 35 centres it. One bitmap pixel thus covers 9 × 9 preview pixels, which
        // the click and sample points in the tests rely on.
        dialog.Preview()->resize(200, 160);
        ASSERT_EQ(dialog.PictureRect(dialog.Preview()->GetClientRect()), QRect(10, 35, 180, 90));
    }

    // Loads path through the graphic file dialog with the reference setting given.
    static void Load(CGraphicDlg& dialog, const QString& path, bool reference)
    {
        // The answer must be in place before the click, since click() does not return until the
        // modal dialog it opens is finished.
        const ScopedModalRunner answer([&](QDialog& shown) {
            auto* files = qobject_cast<CFileGraphicOpenDlg*>(&shown);
            EXPECT_NE(files, nullptr);
            // An ASSERT would return without a value, which a lambda returning int does not allow,
            // so the null case is rejected by hand.
            if (!files)
                return int(QDialog::Rejected);
            // Set in both directions, so the outcome does not depend on how the box starts out.
            files->ReferenceBox()->setChecked(reference);
            files->selectFile(path);
            return int(QDialog::Accepted);
        });
        dialog.Button(CGraphicDlg::IDC_SELECT_FILE)->click();
    }

    GraphicsSettings m_settings;
    // bitmap holds the same pixels as picture: the dialogs are given bitmap, and their results are
    // compared with picture.
    QImage picture;
    ComPtr<qyvImage::IImage> bitmap;
};

TEST_F(GraphicDialog, PickingAColourTakesThePixelUnderTheClickOnACopy)
{
    CGraphicDlg dialog(CGraphicEntry(CGraphic(bitmap.Get(), GraphicId{})), nullptr);
    ShowPreview(dialog);
    // Nothing has been changed yet, so there is nothing to confirm, and without a mask there is
    // none to remove.
    EXPECT_FALSE(FindOk(dialog)->isEnabled());
    EXPECT_FALSE(dialog.Button(CGraphicDlg::IDC_NO_MASK)->isEnabled());
    // x = 150 falls on bitmap column (150 - 10) / 9 = 15, in the blue half. Mask colours are
    // 0x00BBGGRR, so blue reads 0x00FF0000.
    Click(dialog.Preview(), {150, 80});
    EXPECT_EQ(dialog.GetMaskColor(), 0x00FF0000);
    // x = 20 falls on column 1, which is red. The second pick replaces the first.
    Click(dialog.Preview(), {20, 80});
    EXPECT_EQ(dialog.GetMaskColor(), 0x000000FF);
    EXPECT_TRUE(FindOk(dialog)->isEnabled());
    EXPECT_TRUE(dialog.Button(CGraphicDlg::IDC_NO_MASK)->isEnabled());
    dialog.reject();
    // Cancel: the caller's bitmap never got the colour.
    EXPECT_EQ(MaskKindOf(bitmap.Get()), qyvImage::kMaskNone);
}

// What the preview shows of the left (red) and right (blue) halves of the bitmap, and that
// the bitmap the dialog gives back keeps its pixels and has no mask of its own.
struct PreviewCase {
    const char* name;
    // As 0x00BBGGRR, or kNoColor for none. It is used only when the case has no mask image.
    std::int32_t maskColor;
    // Mask image: the opacity of its left and right halves; negative for none.
    int leftOpacity;
    // Read only if leftOpacity is not negative, as that field alone decides whether there is a
    // mask image.
    int rightOpacity;
    bool leftShowsHatch;
    bool rightShowsHatch;
};

void PrintTo(const PreviewCase& c, std::ostream* os)
{
    *os << c.name;
}

class PreviewOfMask : public GraphicDialog, public testing::WithParamInterface<PreviewCase> {
protected:
    // White or the hatch colour: what lies below the picture.
    static bool IsHatch(QRgb pixel)
    {
        // Neither colour occurs in the red and blue picture, so a match means the picture does not
        // cover that pixel.
        return pixel == qRgb(255, 255, 255) || pixel == qRgb(0xC0, 0xC0, 0xC0);
    }
};

TEST_P(PreviewOfMask, LetsTheHatchShowThroughTheTransparentParts)
{
    const PreviewCase& c = GetParam();
    ComPtr<qyvImage::IImage> mask;
    if (c.leftOpacity >= 0) {
        // The mask stores opacity as a grey level: 0 lets the hatch through and 255 hides it.
        QImage levels = Filled(20, 10, qRgb(c.leftOpacity, c.leftOpacity, c.leftOpacity));
        for (int y = 0; y < 10; ++y)
            for (int x = 10; x < 20; ++x)
                levels.setPixel(x, y, qRgb(c.rightOpacity, c.rightOpacity, c.rightOpacity));
        mask = ImageOf(levels);
    }
    // A mask image wins over a mask colour, and with neither the bitmap goes in plain.
    const CGraphic input = mask ? CGraphic(bitmap.Get(), mask.Get(), GraphicId{})
                         : c.maskColor != CGraphic::kNoColor ? CGraphic(bitmap.Get(), c.maskColor, GraphicId{})
                                                             : CGraphic(bitmap.Get(), GraphicId{});
    CGraphicDlg dialog(CGraphicEntry(input), nullptr);
    ShowPreview(dialog);
    // Has the size of the preview, so positions in it are preview coordinates.
    QImage shown(200, 160, QImage::Format_RGB32);
    {
        // The inner block ends the painter before the pixels are read. Calling the paint handler
        // directly, with the whole client area as both rectangles, needs no visible window.
        QPainter painter(&shown);
        const QRect client = dialog.Preview()->GetClientRect();
        dialog.OnOwnerPaint(dialog.Preview(), &painter, client, client);
    }
    // x = 40 falls on bitmap column 3 and x = 160 on column 16, both well away from the border
    // between the halves at x = 100.
    const QRgb left = shown.pixel(40, 80);
    const QRgb right = shown.pixel(160, 80);
    EXPECT_EQ(IsHatch(left), c.leftShowsHatch) << std::hex << left;
    EXPECT_EQ(IsHatch(right), c.rightShowsHatch) << std::hex << right;
    // The exact colour is checked only where the picture covers the hatch; elsewhere the pixel may
    // be white or grey, depending on where it falls in the pattern.
    if (!c.leftShowsHatch) {
        EXPECT_EQ(left, qRgb(255, 0, 0));
    }
    if (!c.rightShowsHatch) {
        EXPECT_EQ(right, qRgb(0, 0, 255));
    }

    const CGraphic result = dialog.GetResult();
    EXPECT_EQ(PictureOf(result.GetBitmap()), picture);
    EXPECT_EQ(MaskKindOf(result.GetBitmap()), qyvImage::kMaskNone);
}

// OpaqueMask has a mask that hides nothing, which separates having a mask from having transparent
// parts. The labels become test names, so they may contain only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Masks, PreviewOfMask,
                         testing::Values(PreviewCase{"NoMask", CGraphic::kNoColor, -1, -1, false, false},
                                         PreviewCase{"RedIsTransparent", 0x000000FF, -1, -1, true, false},
                                         PreviewCase{"BlueIsTransparent", 0x00FF0000, -1, -1, false, true},
                                         PreviewCase{"MaskClearsTheLeft", CGraphic::kNoColor, 0, 255, true, false},
                                         PreviewCase{"OpaqueMask", CGraphic::kNoColor, 255, 255, false, false}),
                         [](const testing::TestParamInfo<PreviewCase>& info) { return std::string(info.param.name); });

TEST_F(GraphicDialog, AClickOutsideThePictureOrOnADrawingDoesNothing)
{
    CGraphicDlg dialog(CGraphicEntry(CGraphic(bitmap.Get(), GraphicId{})), nullptr);
    ShowPreview(dialog);
    // The picture covers x from 10 to 189 and y from 35 to 124. The first point lies above it, the
    // second to the right of it and below.
    Click(dialog.Preview(), {100, 20});
    Click(dialog.Preview(), {195, 150});
    EXPECT_EQ(dialog.GetMaskColor(), CGraphic::kNoColor);
    EXPECT_FALSE(FindOk(dialog)->isEnabled());

    // Needed here only for file paths in its folder.
    FakeEditor files(false);
    const QString path = files.FilePath(QStringLiteral("drawing.wmf"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromHex("d7cdc69a00000000000000000000000000000000000000000000"));
    file.close();
    CGraphicDlg vector(CGraphicEntry(CGraphic()), nullptr);
    Load(vector, path, true);
    ASSERT_EQ(vector.GetKind(), CGraphic::Vector);
    // Drawings are always embedded, whatever the reference setting.
    EXPECT_TRUE(vector.GetPath().isEmpty());
    EXPECT_TRUE(vector.GetFileName().isEmpty());
    vector.Preview()->resize(200, 120);
    // The middle of the 200 × 120 preview, so the click is refused because of the graphic's kind
    // and not because of its position.
    Click(vector.Preview(), {100, 60});
    EXPECT_EQ(vector.GetMaskColor(), CGraphic::kNoColor);
    EXPECT_FALSE(vector.Button(CGraphicDlg::IDC_MASK_FILE)->isEnabled());
}

// Little-endian words and double words, as metafiles are written.
void Put16(QByteArray& bytes, std::uint16_t value)
{
    // Low byte first: 0x020B becomes 0B 02.
    bytes.append(static_cast<char>(value & 0xFF)).append(static_cast<char>(value >> 8));
}

void Put32(QByteArray& bytes, std::uint32_t value)
{
    // Low word first, so kRed becomes FF 00 00 00.
    Put16(bytes, static_cast<std::uint16_t>(value & 0xFFFF));
    Put16(bytes, static_cast<std::uint16_t>(value >> 16));
}

constexpr std::uint32_t kRed = 0x000000FF; // 0x00BBGGRR

// A placeable Windows metafile of 100 × 100 units filled with a red rectangle.
QByteArray RedWindowsMetafile()
{
    QByteArray records;
    const auto record = [&](std::uint16_t function, std::initializer_list<std::uint16_t> parameters) {
        // A record's size counts 16-bit words and includes its own three, two for the size and one
        // for the function. With four parameters it is 7.
        Put32(records, static_cast<std::uint32_t>(3 + parameters.size()));
        Put16(records, function);
        for (std::uint16_t parameter : parameters)
            Put16(records, parameter);
    };
    record(0x020B, {0, 0});                             // window origin
    record(0x020C, {100, 100});                         // window extent
    record(0x02FC, {0, kRed & 0xFFFF, kRed >> 16, 0});  // solid red brush
    // The brush took the first free object slot, 0, and this parameter names that slot.
    record(0x012D, {0});                                // select it
    record(0x041B, {100, 100, 0, 0});                   // rectangle: bottom, right, top, left
    record(0x0000, {});                                 // end
    QByteArray placeable;
    Put32(placeable, 0x9AC6CDD7);
    // The handle, the bounds from (0, 0) to (100, 100), and 96 units to the inch.
    for (std::uint16_t word : {0, 0, 0, 100, 100, 96})
        Put16(placeable, word);
    Put32(placeable, 0);
    // The XOR of the ten words before it: 4 bytes of key, 12 from the loop above and 4 reserved
    // make 20 bytes.
    std::uint16_t checksum = 0;
    for (int i = 0; i < 20; i += 2)
        checksum ^= static_cast<std::uint16_t>(std::uint8_t(placeable[i]) | std::uint8_t(placeable[i + 1]) << 8);
    Put16(placeable, checksum);
    QByteArray header;
    Put16(header, 1);
    Put16(header, 9);
    Put16(header, 0x0300);
    // The length in words, 9 for this header plus the records, whose size is in bytes and is
    // therefore halved.
    Put32(header, static_cast<std::uint32_t>(9 + records.size() / 2));
    Put16(header, 1);
    // The largest record in words: the brush and the rectangle have 3 + 4 = 7 each. A longer
    // record would have to raise this number.
    Put32(header, 7);
    Put16(header, 0);
    return placeable + header + records;
}

// An enhanced metafile of 100 × 100 pixels filled with a red rectangle.
QByteArray RedEnhancedMetafile()
{
    QByteArray records;
    // Here every record starts with its type and its size in bytes, counting both fields. The
    // brush record has six double words, hence 24.
    Put32(records, 39); // solid red brush as object 1
    Put32(records, 24);
    // Object numbers start at 1 because 0 stands for the metafile itself. That is why the header
    // below counts two handles for one brush.
    Put32(records, 1);
    Put32(records, 0);
    Put32(records, kRed);
    Put32(records, 0);
    Put32(records, 37); // select it
    Put32(records, 12);
    Put32(records, 1);
    Put32(records, 43); // rectangle
    Put32(records, 24);
    for (std::uint32_t edge : {0, 0, 100, 100})
        Put32(records, edge);
    Put32(records, 14); // end
    Put32(records, 20);
    Put32(records, 0);
    Put32(records, 16);
    Put32(records, 20);
    QByteArray header;
    Put32(header, 1);
    Put32(header, 88);
    for (std::uint32_t edge : {0, 0, 99, 99}) // bounds in pixels
        Put32(header, edge);
    // 100 pixels at 96 to the inch are 26.46 mm.
    for (std::uint32_t edge : {0, 0, 2646, 2646}) // frame in hundredths of a millimetre
        Put32(header, edge);
    Put32(header, 0x464D4520);
    Put32(header, 0x10000);
    // The total size in bytes, so the records must be complete before the header is written.
    Put32(header, static_cast<std::uint32_t>(88 + records.size()));
    // The number of records, counting the header: header, brush, selection, rectangle and end. It
    // must change with the records above.
    Put32(header, 5);
    Put16(header, 2);
    Put16(header, 0);
    // No description and no palette, then the reference device: 1024 × 768 pixels on 270 × 203 mm.
    // These seven values bring the header to its 88 bytes.
    for (std::uint32_t value : {0u, 0u, 0u, 1024u, 768u, 270u, 203u})
        Put32(header, value);
    return header + records;
}

// A placeable header over nothing: a metafile the loader takes that neither reader can draw.
QByteArray UnreadableMetafile()
{
    return QByteArray::fromHex("d7cdc69a00000000000000000000000000000000000000000000");
}

struct DrawingCase {
    const char* name;
    const char* file;
    // A function instead of the bytes themselves, so the file's content is built when the case
    // runs.
    QByteArray (*bytes)();
    // Red where it is drawn; else the hatch stays.
    bool drawn;
};

class PreviewOfDrawing : public GraphicDialog, public testing::WithParamInterface<DrawingCase> {};

TEST_P(PreviewOfDrawing, ShowsTheDrawingOrTheHatchWhereItCannotBeDrawn)
{
    const DrawingCase& c = GetParam();
    FakeEditor files(false);
    const QString path = files.FilePath(QString::fromLatin1(c.file));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(c.bytes());
    file.close();
    CGraphicDlg dialog(CGraphicEntry(CGraphic()), nullptr);
    Load(dialog, path, false);
    ASSERT_EQ(dialog.GetKind(), CGraphic::Vector);
    dialog.Preview()->resize(200, 160);
    QImage shown(200, 160, QImage::Format_RGB32);
    {
        QPainter painter(&shown);
        const QRect client = dialog.Preview()->GetClientRect();
        dialog.OnOwnerPaint(dialog.Preview(), &painter, client, client);
    }
    const QRgb middle = shown.pixel(100, 80);
    // The limits accept a red that scaling or smoothing has altered slightly.
    const bool red = qRed(middle) > 200 && qGreen(middle) < 60 && qBlue(middle) < 60;
    EXPECT_EQ(red, c.drawn) << std::hex << middle;
    bool hatch = false;
    // Searches a whole row, as a single pixel may fall on the white of the hatch. Only grey
    // counts, because white could just as well be a blank background.
    for (int x = 20; x < 180 && !hatch; ++x)
        hatch = shown.pixel(x, 80) == qRgb(0xC0, 0xC0, 0xC0);
    EXPECT_EQ(hatch, !c.drawn);
}

// Two cases share the ending .wmf, so their different outcomes come from the content alone.
INSTANTIATE_TEST_SUITE_P(Metafiles, PreviewOfDrawing,
    testing::Values(DrawingCase {"Windows", "drawing.wmf", &RedWindowsMetafile, true},
        DrawingCase {"Enhanced", "drawing.emf", &RedEnhancedMetafile, true},
        DrawingCase {"Unreadable", "drawing.wmf", &UnreadableMetafile, false}),
    [](const testing::TestParamInfo<DrawingCase>& info) { return std::string(info.param.name); });

TEST_F(GraphicDialog, EmptyGivesAnEmptyResultAndKeepsTheName)
{
    CGraphicDlg dialog(CGraphicEntry(CGraphic(bitmap.Get(), GraphicId{}), QStringLiteral("pic.bmp"),
                                     QStringLiteral("/photos/pic.bmp")),
                       nullptr);
    EXPECT_EQ(dialog.NameLabel()->text(), QStringLiteral("pic.bmp"));
    EXPECT_TRUE(dialog.Button(CGraphicDlg::IDC_EDIT)->isEnabled());
    // Emptying drops the graphic but not the file name: GetFileName() still gives "pic.bmp" while
    // the label goes blank. It also counts as a change, so OK becomes available.
    dialog.Button(CGraphicDlg::IDC_EMPTY)->click();
    EXPECT_TRUE(dialog.IsEmpty());
    EXPECT_EQ(dialog.GetResult().GetKind(), CGraphic::Empty);
    EXPECT_EQ(dialog.GetFileName(), QStringLiteral("pic.bmp"));
    EXPECT_TRUE(dialog.NameLabel()->text().isEmpty());
    EXPECT_TRUE(FindOk(dialog)->isEnabled());
    EXPECT_FALSE(dialog.Button(CGraphicDlg::IDC_EMPTY)->isEnabled());
    EXPECT_FALSE(dialog.Button(CGraphicDlg::IDC_EDIT)->isEnabled());
}

struct ReferenceCase {
    const char* name;
    bool reference;
    // keepPath is the setting put in, while keepsPath is whether the dialog is expected to report
    // a path.
    bool keepPath;
    bool keepsPath;
    // The name is 0 none, 1 the file name, 2 the full path.
    int nameKind;
};

class LoadedBitmap : public GraphicDialog, public testing::WithParamInterface<ReferenceCase> {};

TEST_P(LoadedBitmap, FollowsTheReferenceSettings)
{
    FakeEditor files(false);
    const QString path = files.FilePath(QStringLiteral("loaded.png"));
    ASSERT_TRUE(picture.save(path, "PNG"));
    // Global, and put back by TearDown of the base fixture.
    TheGraphicsSettings().KeepPath = GetParam().keepPath;
    CGraphicDlg dialog(CGraphicEntry(CGraphic()), nullptr);
    EXPECT_FALSE(dialog.Button(CGraphicDlg::IDC_EDIT)->isEnabled());
    Load(dialog, path, GetParam().reference);
    ASSERT_EQ(dialog.GetKind(), CGraphic::Bitmap);
    EXPECT_EQ(dialog.GetPath().toStdString(), (GetParam().keepsPath ? path : QString()).toStdString());
    // Indexed by nameKind, so the order must match the numbering in ReferenceCase.
    const QString names[] = {QString(), QStringLiteral("loaded.png"), path};
    EXPECT_EQ(dialog.GetFileName().toStdString(), names[GetParam().nameKind].toStdString());
    EXPECT_EQ(dialog.NameLabel()->text(), names[GetParam().nameKind]);
    EXPECT_TRUE(dialog.Button(CGraphicDlg::IDC_EDIT)->isEnabled());
    EXPECT_TRUE(FindOk(dialog)->isEnabled());
    // Loading stores the file's folder with a closing slash, for embedded and referenced graphics
    // alike.
    EXPECT_EQ(TheGraphicsSettings().Path.toStdString(), (files.FilePath(QString()) + QLatin1Char('/')).toStdString());
    const CGraphic result = dialog.GetResult();
    ASSERT_EQ(result.GetKind(), CGraphic::Bitmap);
    EXPECT_EQ(PictureOf(result.GetBitmap()), picture);
}

// Embedded has KeepPath on and still gets neither path nor name. ReferenceByName has it off, which
// shortens only the name: GetPath() still gives the full path.
INSTANTIATE_TEST_SUITE_P(Settings, LoadedBitmap,
                         testing::Values(ReferenceCase{"Embedded", false, true, false, 0},
                                         ReferenceCase{"ReferenceWithPath", true, true, true, 2},
                                         ReferenceCase{"ReferenceByName", true, false, true, 1}),
                         [](const testing::TestParamInfo<ReferenceCase>& info) { return std::string(info.param.name); });

TEST_F(GraphicDialog, AFileAlphaComesInAsTheMaskImageAndTravelsInTheResult)
{
    FakeEditor files(false);
    const QString path = files.FilePath(QStringLiteral("alpha.png"));
    QImage translucent(2, 1, QImage::Format_ARGB32);
    translucent.setPixel(0, 0, qRgba(1, 2, 3, 0));
    translucent.setPixel(1, 0, qRgba(4, 5, 6, 255));
    ASSERT_TRUE(translucent.save(path, "PNG"));
    CGraphicDlg dialog(CGraphicEntry(CGraphic()), nullptr);
    Load(dialog, path, false);
    ASSERT_EQ(dialog.GetKind(), CGraphic::Bitmap);
    EXPECT_TRUE(dialog.Button(CGraphicDlg::IDC_NO_MASK)->isEnabled());
    dialog.accept();
    const CGraphic result = dialog.GetResult();
    ASSERT_NE(result.GetMask(), nullptr);
    // Alpha 0 becomes level 0, black, and alpha 255 becomes level 255, white. That is the same
    // scale as in the preview cases.
    EXPECT_EQ(PictureOf(result.GetMask()), []{
        QImage levels = Filled(2, 1, qRgb(0, 0, 0));
        levels.setPixel(1, 0, qRgb(255, 255, 255));
        return levels;
    }());
    // The bitmap itself is opaque: the mask is beside it.
    EXPECT_EQ(MaskKindOf(result.GetBitmap()), qyvImage::kMaskNone);
}

TEST_F(GraphicDialog, AFileThatIsNoGraphicChangesNothing)
{
    FakeEditor files(false);
    // The ending fits a picture, so it must be the content that makes loading fail.
    const QString path = files.FilePath(QStringLiteral("text.png"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("hello");
    file.close();
    CGraphicDlg dialog(CGraphicEntry(CGraphic(bitmap.Get(), GraphicId{})), nullptr);
    Load(dialog, path, true);
    // The graphic from before is still there, and a failed load does not count as a change that OK
    // could confirm.
    EXPECT_EQ(dialog.GetKind(), CGraphic::Bitmap);
    EXPECT_FALSE(FindOk(dialog)->isEnabled());
}

} // namespace
