/*
 * Builds designs with the real design engine, shows them in a composite control and drives that
 * control with mouse and key events sent straight to it. The fixture resets the shared designer
 * settings before and after each test and fixes the resolution at 96 dpi, so that pixel positions
 * can be worked out by hand. A test usually shows a design, sends events at positions from Pixel,
 * then compares the recorded calls, the selected indexes or the child frames. The events are
 * handled before the helpers return, so results can be read at once.
 */
#include "compositetestsupport.h"

#include "com/classregistry.h"
#include "com/sameobject.h"
#include "designengine/designengine.h"
#include "designengine/fillelement.h"
#include "document/settings/options.h"
#include "foundation/graphics/designersettings.h"
#include "imaging/engine.h"
#include "imaging/framevariant.h"
#include "oleauto/variantvalue.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace compositetest {

// The call is recorded even when no adjust function is set, and the variant then stays untouched.
// Otherwise the frame is unpacked, changed and packed again into the same variant.
void RecordingUser::OnAdjustFrame(VARIANT* frame, std::int16_t code)
{
    calls.push_back("OnAdjustFrame " + std::to_string(code));
    if (!adjust)
        return;
    qyvImage::TQyvFrame value = qyvImage::FrameFromVariant(*frame);
    adjust(value);
    oleauto::Variant replaced = qyvImage::FrameToVariant(value);
    // The old contents are freed before they are overwritten; Detach then passes ownership of the
    // new ones to the caller's variant.
    VariantClear(frame);
    *frame = replaced.Detach();
}

Design MakeDesign(const PageExtent& extent, const std::vector<qyvImage::TQyvFrame>& frames)
{
    // A static local runs the registration once per process, on the first design made.
    static const bool registered = [] {
        qyvImage::RegisterImagingEngine();
        RegisterDesignEngine();
        return true;
    }();
    (void)registered;
    Design design;
    // The checks are EXPECT and not ASSERT because a function that returns a value cannot hold an
    // ASSERT.
    EXPECT_EQ(CoCreateInstance(CLSID_DesignPage, nullptr, CLSCTX_ALL, IID_IDesignPage,
                               reinterpret_cast<void**>(design.page.ReleaseAndGetAddressOf())),
              S_OK);
    ComPtr<IDesignElement> page;
    EXPECT_EQ(design.page->QueryInterface(IID_IDesignElement, reinterpret_cast<void**>(page.ReleaseAndGetAddressOf())), S_OK);
    EXPECT_EQ(page->SetExtent(extent), S_OK);
    // Colours apart enough to tell the elements from each other in a screenshot.
    const std::uint32_t colours[] = {0x00D08040, 0x004080D0, 0x0040C060, 0x00A040A0};
    for (std::size_t index = 0; index < frames.size(); ++index) {
        ComPtr<IFillElement> fill;
        EXPECT_EQ(CoCreateInstance(CLSID_FillElement, nullptr, CLSCTX_ALL, IID_IFillElement,
                                   reinterpret_cast<void**>(fill.ReleaseAndGetAddressOf())),
                  S_OK);
        const std::uint32_t colour = colours[index % std::size(colours)];
        EXPECT_EQ(fill->PutColours(colour, colour), S_OK);
        ComPtr<IDesignElement> element;
        EXPECT_EQ(fill->QueryInterface(IID_IDesignElement, reinterpret_cast<void**>(element.ReleaseAndGetAddressOf())), S_OK);
        // The digit is the element's index, so the third frame gives element2.
        const std::u16string name = u"element" + std::u16string(1, char16_t(u'0' + index));
        EXPECT_EQ(design.page->AddChild(element.Get(), name.c_str(), frames[index]), S_OK);
        design.elements.push_back(element);
    }
    return design;
}

qyvImage::TQyvFrame Millimetres(double x, double y, double width, double height)
{
    return qyvImage::TQyvFrame{qyvImage::kUnitMillimetres, x, y, width, height, 0.0};
}

qyvImage::TQyvFrame ChildFrame(const Design& design, std::size_t child)
{
    qyvImage::TQyvFrame frame;
    // Child indexes count the page's children from 0, unlike the parse items, where the page
    // itself is 0 and its first child 1.
    EXPECT_EQ(design.page->GetChildFrame(oleauto::Variant(std::int16_t(child)).get(), &frame), S_OK);
    return frame;
}

void CompositeControlTest::SetUp()
{
    // The settings are shared by the whole process, so each test starts from defaults and not from
    // what the last one left.
    TheDesignerSettings() = DesignerSettings{};
    TheDesignerSettings().SnapToGrid = false;
    GetOptions().UseMetricUnits = false;
    control = std::make_unique<CImageCompositeCtrl>(&user);
    control->SetDisplayResolution([] { return std::optional<QPoint>(QPoint(96, 96)); });
}

void CompositeControlTest::TearDown()
{
    // The control goes while the recording host is still there to take its calls.
    control.reset();
    TheDesignerSettings() = DesignerSettings{};
}

void CompositeControlTest::Show(int width, int height)
{
    control->resize(width, height);
    control->show();
    QApplication::processEvents();
}

Design CompositeControlTest::ShowMillimetreDesign(const std::vector<qyvImage::TQyvFrame>& frames)
{
    Design design = MakeDesign(PageExtent{qyvImage::kUnitMillimetres, 100.0, 100.0, 0.0}, frames);
    Show();
    control->SetImage(design.page.Get());
    // Calls made while the design was being shown are dropped, so a test sees only what it causes
    // itself.
    user.calls.clear();
    return design;
}

QPoint CompositeControlTest::Pixel(double x, double y)
{
    // Of 428 pixels, 12 go to the ruler and 8 to each margin, which leaves 400 for 100 mm.
    // Pixel(30, 30) is therefore (140, 140).
    return QPoint(20 + int(x * 4), 20 + int(y * 4));
}

namespace {

void SendMouse(QWidget* widget, QEvent::Type type, QPoint point, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers modifiers)
{
    // Qt reports a move with no causing button, while the buttons argument still holds those that
    // are down; for a release that state is already empty.
    QMouseEvent event(type, point, widget->mapToGlobal(point), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      buttons, modifiers);
    QApplication::sendEvent(widget, &event);
}

} // namespace

void CompositeControlTest::Press(QPoint point, Qt::KeyboardModifiers modifiers)
{
    SendMouse(control.get(), QEvent::MouseButtonPress, point, Qt::LeftButton, modifiers);
}

void CompositeControlTest::Move(QPoint point, Qt::KeyboardModifiers modifiers)
{
    SendMouse(control.get(), QEvent::MouseMove, point, Qt::LeftButton, modifiers);
}

void CompositeControlTest::Release(QPoint point, Qt::KeyboardModifiers modifiers)
{
    SendMouse(control.get(), QEvent::MouseButtonRelease, point, Qt::NoButton, modifiers);
}

void CompositeControlTest::Click(QPoint point, Qt::KeyboardModifiers modifiers)
{
    Press(point, modifiers);
    Release(point, modifiers);
}

void CompositeControlTest::Key(int key, Qt::KeyboardModifiers modifiers)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(control.get(), &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(control.get(), &release);
}

ComPtr<IImageParseItem> CompositeControlTest::Item(std::int32_t index) const
{
    ComPtr<IUnknown> unknown;
    EXPECT_EQ(control->TopLevelItems()->GetItem(oleauto::Variant(index).get(), unknown.ReleaseAndGetAddressOf()), S_OK);
    ComPtr<IImageParseItem> item;
    if (unknown)
        unknown->QueryInterface(IID_IImageParseItem, reinterpret_cast<void**>(item.ReleaseAndGetAddressOf()));
    return item;
}

std::vector<std::int32_t> CompositeControlTest::SelectedIndexes() const
{
    std::vector<std::int32_t> indexes;
    std::int32_t count = 0;
    if (!control->TopLevelItems() || FAILED(control->TopLevelItems()->GetCount(&count)))
        return indexes;
    // The outer loop runs over the selection, so the indexes keep its order and not that of the
    // parse.
    for (const ComPtr<IImageParseItem>& selected : control->GetSelectedItems()) {
        for (std::int32_t index = 0; index < count; ++index) {
            if (SameObject(Item(index).Get(), selected.Get()))
                indexes.push_back(index);
        }
    }
    return indexes;
}

} // namespace compositetest
