#pragma once

#include "designengine/designelement.h"
#include "designengine/designpage.h"
#include "designengine/parseitems.h"
#include "images/composite/imagecompositectrl.h"
#include "images/composite/imagecompositectrluser.h"
#include "imaging/frame.h"
#include "storage/comptr.h"

#include <QPoint>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace compositetest {

// Keeps every call the control makes of its host, by name (OnAdjustFrame with its code).
class RecordingUser : public CImageCompositeCtrlUser {
public:
    void OnMouseDown() override { calls.push_back("OnMouseDown"); }
    void OnDoubleClick() override { calls.push_back("OnDoubleClick"); }
    void OnRubberBandStart() override { calls.push_back("OnRubberBandStart"); }
    void OnRubberBandMove() override { calls.push_back("OnRubberBandMove"); }
    void OnRubberBandEnd() override { calls.push_back("OnRubberBandEnd"); }
    void OnSelectionChanged() override { calls.push_back("OnSelectionChanged"); }
    void OnAdjustFrame(VARIANT* frame, std::int16_t code) override;
    void OnImageChanged() override { calls.push_back("OnImageChanged"); }
    void OnDragStart() override { calls.push_back("OnDragStart"); }
    void OnDragEnd() override { calls.push_back("OnDragEnd"); }

    std::vector<std::string> calls;
    // Run on each frame before it goes back to the control, when set.
    std::function<void(qyvImage::TQyvFrame&)> adjust;
};

// A design the engine builds: a page of the extent holding one fill per frame, in order
// (the last one on top).
struct Design {
    ComPtr<IDesignPage> page;
    std::vector<ComPtr<IDesignElement>> elements;
};
Design MakeDesign(const PageExtent& extent, const std::vector<qyvImage::TQyvFrame>& frames);

// A millimetre frame by its centre and size, measured from the page's top-left corner.
qyvImage::TQyvFrame Millimetres(double x, double y, double width, double height);
qyvImage::TQyvFrame ChildFrame(const Design& design, std::size_t child);

// The control over a host at 96 dpi, with the designer settings at their defaults and
// snapping off; the client is 428 × 428 pixels, so that a square composite fills the
// square from (20, 20) to (420, 420).
class CompositeControlTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void Show(int width = 428, int height = 428);
    // A 100 × 100 mm page (four pixels a millimetre) with the frames, shown.
    Design ShowMillimetreDesign(const std::vector<qyvImage::TQyvFrame>& frames);
    // Where a point of the 100 × 100 mm page lies on the control.
    static QPoint Pixel(double x, double y);

    void Press(QPoint point, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void Move(QPoint point, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void Release(QPoint point, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void Click(QPoint point, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    // The top-level item at index of the control's parse; its object.
    ComPtr<IImageParseItem> Item(std::int32_t index) const;
    // The indexes of the selected items, in selection order.
    std::vector<std::int32_t> SelectedIndexes() const;

    RecordingUser user;
    std::unique_ptr<CImageCompositeCtrl> control;
};

} // namespace compositetest
