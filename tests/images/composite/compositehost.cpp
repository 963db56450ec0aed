// The composite control in a host window over a three-element design, for trying it by
// hand: compositehost. It prints each call the control makes of its host, and where the
// composite lies on the screen, so that a scripted mouse can find the elements.

#include "designengine/designengine.h"
#include "designengine/designpage.h"
#include "designengine/engineobject.h"
#include "designengine/fillelement.h"
#include "foundation/graphics/designersettings.h"
#include "images/composite/imagecompositectrl.h"
#include "images/composite/imagecompositectrluser.h"
#include "imaging/engine.h"
#include "imaging/frame.h"
#include "storage/comptr.h"

#include <QApplication>
#include <QMainWindow>
#include <QTimer>

#include <cstdio>

namespace {

class PrintingUser final : public CImageCompositeCtrlUser {
public:
    void OnMouseDown() override { Say("OnMouseDown"); }
    void OnDoubleClick() override { Say("OnDoubleClick"); }
    void OnRubberBandStart() override { Say("OnRubberBandStart"); }
    void OnRubberBandMove() override { Say("OnRubberBandMove"); }
    void OnRubberBandEnd() override { Say("OnRubberBandEnd"); }
    void OnSelectionChanged() override { Say("OnSelectionChanged"); }
    // The variant is left as it came, so this host never alters a frame the control proposes.
    void OnAdjustFrame(VARIANT*, std::int16_t code) override { std::printf("OnAdjustFrame %d\n", code); }
    void OnImageChanged() override { Say("OnImageChanged"); }
    void OnDragStart() override { Say("OnDragStart"); }
    void OnDragEnd() override { Say("OnDragEnd"); }

private:
    static void Say(const char* call) { std::printf("%s\n", call); }
};

ComPtr<IDesignPage> ThreeElements()
{
    const ComPtr<IDesignPage> page = MakeEngineObject<IDesignPage>(CLSID_DesignPage, IID_IDesignPage);
    ComPtr<IDesignElement> element;
    page->QueryInterface(IID_IDesignElement, reinterpret_cast<void**>(element.ReleaseAndGetAddressOf()));
    element->SetExtent(PageExtent{qyvImage::kUnitMillimetres, 150.0, 100.0, 0.0});
    // A frame gives its centre and then its size: the first covers 10 to 60 mm across and 15 to 55
    // mm down. The second and third overlap between 75 and 105 mm across, and the third, added
    // last, lies on top.
    const struct {
        qyvImage::TQyvFrame frame;
        std::uint32_t colour;
    } fills[] = {
        {{qyvImage::kUnitMillimetres, 35, 35, 50, 40, 0}, 0x00D08040},
        {{qyvImage::kUnitMillimetres, 95, 40, 40, 50, 0}, 0x004080D0},
        {{qyvImage::kUnitMillimetres, 75, 75, 60, 25, 0}, 0x0040C060},
    };
    for (const auto& fill : fills) {
        const ComPtr<IFillElement> made = MakeEngineObject<IFillElement>(CLSID_FillElement, IID_IFillElement);
        // The same value goes in for both colours, so that each element is one flat colour.
        made->PutColours(fill.colour, fill.colour);
        ComPtr<IDesignElement> child;
        made->QueryInterface(IID_IDesignElement, reinterpret_cast<void**>(child.ReleaseAndGetAddressOf()));
        page->AddChild(child.Get(), u"fill", fill.frame);
    }
    return page;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    // Line buffering hands each call on as it happens; into a pipe, stdout would otherwise hold
    // the text back until its buffer filled.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // Both registrations must come before ThreeElements, which makes its objects by class
    // identifier.
    qyvImage::RegisterImagingEngine();
    RegisterDesignEngine();
    TheDesignerSettings().ShowGrid = true;
    TheDesignerSettings().SnapToGrid = true;

    // Declared before the window, so that it outlives the control, which the window owns and which
    // keeps calling it.
    PrintingUser user;
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Composite control"));
    auto* control = new CImageCompositeCtrl(&user, &window, true);
    window.setCentralWidget(control);
    window.resize(900, 660);
    window.move(0, 0);
    window.show();

    const ComPtr<IDesignPage> design = ThreeElements();
    control->SetImage(design.Get());
    CCutMarks marks;
    marks.m_horizontal = true;
    marks.m_unit = qyvImage::kUnitMillimetres;
    // The second member tells a hard mark from a soft one: here a soft mark at 50 mm and a hard
    // one at 100 mm.
    marks.m_marks = {CutMark{50.0, false, false}, CutMark{100.0, true, false}};
    control->SetCutMarks(marks);
    control->setFocus();

    // Once laid out: where a millimetre of the page lies on the screen.
    QTimer::singleShot(300, control, [control] {
        // The layout is in the control's own pixels, so its corner is mapped to the screen. With
        // the printed left edge and width, a page position of 35 mm lies at left + 35 × width /
        // 150.
        const qyvImage::DeviceRect& layout = control->Layout().layout;
        const QPoint origin = control->mapToGlobal(QPoint(layout.left, layout.top));
        std::printf("layout %d %d %d %d\n", origin.x(), origin.y(), layout.right - layout.left, layout.bottom - layout.top);
    });
    const int result = application.exec();
    // The design is released before the window and its control, so the control lets go of it
    // first.
    control->SetImage(nullptr);
    return result;
}
