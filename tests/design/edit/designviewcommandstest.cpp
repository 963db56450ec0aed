// The design view's commands on the selection: alignment and equal sizes as one step, what
// the page selected or a single element leaves alone, fit modes, effects copied and pasted
// by unit kind, the element dialogs on a double-click, cut marks, and the frame check.
#include "platform/designengine/designenginetestsupport.h"

#include "design/cutmarksdlg.h"
#include "design/designcommands.h"
#include "design/designimageview.h"
#include "design/editors/designeffects.h"
#include "designengine/effects.h"
#include "designengine/holderelements.h"
#include "designengine/imageitem.h"
#include "designengine/pagearea.h"
#include "designengine/textelements.h"
#include "document/templates/designkinds.h"
#include "foundation/errors/messagepresenter.h"
#include "foundation/graphics/designersettings.h"
#include "imaging/framevariant.h"
#include "oleauto/safearray.h"
#include "shell/commandtarget.h"
#include "shell/controls/gridctrl.h"
#include "shell/imagemaskdlg.h"
#include "shell/modalrunner.h"

#include "support/capturedmessages.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using testsupport::CapturedMessages;

using designenginetest::As;
using designenginetest::DataOf;
using designenginetest::ElementOf;
using designenginetest::Make;
using designenginetest::NewBitmapElement;
using designenginetest::Object;
using qyvImage::TQyvFrame;

constexpr int kGroup = 4;

TQyvFrame Inches(double x, double y, double width, double height, double rotation = 0.0)
{
    return TQyvFrame{qyvImage::kUnitInches, x, y, width, height, rotation};
}

// Counts the dialogs the view opens and answers each with the answer given.
class DialogAnswers {
public:
    explicit DialogAnswers(std::function<int(QDialog&)> answer)
        : m_runner([this, answer = std::move(answer)](QDialog& dialog) {
            ++opened;
            names << dialog.metaObject()->className();
            return answer(dialog);
        })
    {
    }
    int opened = 0;
    QStringList names;

private:
    ScopedModalRunner m_runner;
};

class DesignViewCommandsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { designenginetest::RegisterEngines(); }

    void SetUp() override
    {
        TheDesignerSettings() = DesignerSettings();
        view.GetCompositeCtrl().SetDisplayResolution([] { return std::optional<QPoint>(QPoint(96, 96)); });
        view.resize(600, 500);
        view.show();
        proxy = std::make_shared<CDesignProxy>(NewDesignTemplate(kGroup));
        page = proxy->GetDesign()->GetPage(kVersionPrintable, true);
        ASSERT_EQ(ElementOf(page.Get())->SetExtent(PageExtent{qyvImage::kUnitInches, 10, 8, 0}), S_OK);
    }
    void TearDown() override
    {
        view.SetProxy(nullptr);
        TheDesignerSettings() = DesignerSettings();
    }

    // The elements added at their frames, then the page shown in the view.
    void Show(const std::vector<ComPtr<IDesignElement>>& added, const std::vector<TQyvFrame>& frames)
    {
        for (std::size_t i = 0; i < added.size(); ++i) {
            ASSERT_EQ(page->AddChild(added[i].Get(), nullptr, frames[i]), S_OK);
            elements.push_back(added[i]);
        }
        view.SetProxy(proxy);
    }
    void ShowPlain(const std::vector<TQyvFrame>& frames)
    {
        std::vector<ComPtr<IDesignElement>> added;
        for (std::size_t i = 0; i < frames.size(); ++i)
            added.push_back(NewBitmapElement(4, 4, Qt::red));
        Show(added, frames);
    }

    // The top-level items of the control by index: 0 is the page, 1 … its children.
    void Select(const std::vector<std::int32_t>& indexes)
    {
        std::vector<ComPtr<IImageParseItem>> held;
        std::vector<IImageParseItem*> items;
        for (std::int32_t index : indexes) {
            ComPtr<IUnknown> unknown;
            EXPECT_EQ(view.GetCompositeCtrl().TopLevelItems()->GetItem(oleauto::Variant(index).get(),
                                                                        unknown.ReleaseAndGetAddressOf()),
                      S_OK);
            held.push_back(As<IImageParseItem>(unknown.Get(), IID_IImageParseItem));
            items.push_back(held.back().Get());
        }
        view.GetCompositeCtrl().SelectItems(items);
        ASSERT_EQ(view.GetSelectionCount(), static_cast<int>(indexes.size()));
    }

    // By place: undo puts copies of the elements back.
    TQyvFrame FrameOf(std::int16_t child) const
    {
        TQyvFrame frame;
        EXPECT_EQ(page->GetChildFrame(oleauto::Variant(child).get(), &frame), S_OK);
        return frame;
    }

    // The control's callbacks, as the control calls them.
    CImageCompositeCtrlUser& User() { return view; }

    void Run(unsigned int id) { EXPECT_TRUE(view.OnCmdMsg(id, nullptr)) << id; }
    CCmdUI State(unsigned int id)
    {
        CCmdUI ui(id);
        EXPECT_TRUE(view.OnCmdMsg(id, &ui)) << id;
        return ui;
    }

    CDesignImageView view;
    std::shared_ptr<CDesignProxy> proxy;
    ComPtr<IDesignPage> page;
    std::vector<ComPtr<IDesignElement>> elements;
};

struct AlignCase {
    std::string name;
    unsigned int command;
    // What the first two elements must show afterwards.
    std::function<void(const TQyvFrame& before, const TQyvFrame& after)> check;
};

class DesignViewAlignTest : public DesignViewCommandsTest, public ::testing::WithParamInterface<AlignCase> {};

// The last selected element is the reference; the others move, with their mapping records,
// and the whole command is one step of the history.
TEST_P(DesignViewAlignTest, MovesTheOthersAsOneStep)
{
    ShowPlain({Inches(1, 3, 0.6, 0.4), Inches(8, 7, 0.8, 0.6), Inches(5, 5, 2, 1)});
    Select({1, 2, 3});
    ASSERT_TRUE(State(GetParam().command).IsEnabled());
    const TQyvFrame first = FrameOf(0);
    const TQyvFrame second = FrameOf(1);
    const bool couldUndo = view.CanUndo();
    Run(GetParam().command);
    GetParam().check(first, FrameOf(0));
    GetParam().check(second, FrameOf(1));
    EXPECT_EQ(FrameOf(2).x, 5.0) << "the reference stays";
    MappingRecord mapping;
    ASSERT_EQ(page->GetChildMapping(oleauto::Variant(std::int16_t(0)).get(), &mapping), S_OK);
    EXPECT_DOUBLE_EQ(MappingFrame(mapping).x, FrameOf(0).x);
    EXPECT_DOUBLE_EQ(MappingFrame(mapping).width, FrameOf(0).width);

    EXPECT_TRUE(view.CanUndo());
    Run(ID_DESIGN_EDIT_UNDO);
    EXPECT_DOUBLE_EQ(FrameOf(0).x, first.x);
    EXPECT_DOUBLE_EQ(FrameOf(1).x, second.x);
    EXPECT_DOUBLE_EQ(FrameOf(0).width, first.width);
    EXPECT_EQ(view.CanUndo(), couldUndo) << "one step took both back";
}

INSTANTIATE_TEST_SUITE_P(
    Commands, DesignViewAlignTest,
    ::testing::Values(
        AlignCase{"Left", ID_DESIGN_ALIGN_LEFT,
                  [](const TQyvFrame& before, const TQyvFrame& after) {
                      EXPECT_DOUBLE_EQ(after.x - after.width / 2, 4.0);
                      EXPECT_EQ(after.y, before.y);
                  }},
        AlignCase{"CentredVertically", ID_DESIGN_ALIGN_CENTER_VERTICAL,
                  [](const TQyvFrame& before, const TQyvFrame& after) {
                      EXPECT_DOUBLE_EQ(after.x, 5.0);
                      EXPECT_EQ(after.y, before.y);
                  }},
        AlignCase{"Bottom", ID_DESIGN_ALIGN_BOTTOM,
                  [](const TQyvFrame& before, const TQyvFrame& after) {
                      EXPECT_DOUBLE_EQ(after.y + after.height / 2, 5.5);
                      EXPECT_EQ(after.x, before.x);
                  }},
        AlignCase{"SameWidth", ID_DESIGN_SAME_WIDTH,
                  [](const TQyvFrame& before, const TQyvFrame& after) {
                      EXPECT_DOUBLE_EQ(after.width, 2.0);
                      EXPECT_DOUBLE_EQ(after.x - after.width / 2, before.x - before.width / 2);
                      EXPECT_EQ(after.height, before.height);
                  }}),
    [](const auto& info) { return info.param.name; });

// With the page among the selection, or one element alone, there is nothing to line up.
TEST_F(DesignViewCommandsTest, ThePageSelectedOrOneElementMovesNothing)
{
    ShowPlain({Inches(1, 3, 0.6, 0.4), Inches(5, 5, 2, 1)});
    for (const std::vector<std::int32_t>& selection : {std::vector<std::int32_t>{0, 1}, std::vector<std::int32_t>{1}}) {
        Select(selection);
        for (unsigned int id : {ID_DESIGN_ALIGN_LEFT, ID_DESIGN_SAME_SIZE}) {
            EXPECT_FALSE(State(id).IsEnabled()) << id;
            Run(id);
        }
        EXPECT_EQ(FrameOf(0).x, 1.0);
        EXPECT_EQ(FrameOf(0).width, 0.6);
    }
    Select({0, 1});
    EXPECT_FALSE(State(ID_DESIGN_ORDER_UP).IsEnabled());
}

// The check mark follows the selected element's own mode; a hole keeps it in its fitting
// record, a graphic as its element mode.
TEST_F(DesignViewCommandsTest, FitModesSetAndShowTheElementsOwnMode)
{
    auto hole = Make<IImageHolder>(CLSID_HoleElement, IID_IImageHolder);
    ASSERT_EQ(hole->PutFitting(MakeFittingRecord(kHolderFit)), S_OK);
    Show({ElementOf(hole.Get()), NewBitmapElement(4, 4, Qt::red)}, {Inches(2, 2, 1, 1), Inches(6, 2, 1, 1)});
    Select({1});
    EXPECT_TRUE(State(ID_DESIGN_FIT_FIT).IsChecked());
    EXPECT_FALSE(State(ID_DESIGN_FIT_FILL).IsChecked());
    Run(ID_DESIGN_FIT_FILL);
    ComPtr<IDesignElement> placed;
    ASSERT_EQ(page->GetChild(oleauto::Variant(std::int16_t(0)).get(), placed.ReleaseAndGetAddressOf()), S_OK);
    FittingRecord fitting{};
    ASSERT_EQ(As<IImageHolder>(placed.Get(), IID_IImageHolder)->GetFitting(&fitting), S_OK);
    EXPECT_EQ(FittingMode(fitting), kHolderFill);
    ASSERT_EQ(view.GetSelectionCount(), 1) << "the copy is selected in its place";
    EXPECT_TRUE(State(ID_DESIGN_FIT_FILL).IsChecked());
    EXPECT_FALSE(State(ID_DESIGN_FIT_FIT).IsChecked());

    Select({2});
    Run(ID_DESIGN_FIT_STRETCH);
    ASSERT_EQ(page->GetChild(oleauto::Variant(std::int16_t(1)).get(), placed.ReleaseAndGetAddressOf()), S_OK);
    std::int32_t mode = -1;
    ASSERT_EQ(placed->GetFitMode(&mode), S_OK);
    EXPECT_EQ(mode, kFitStretch);
    EXPECT_TRUE(State(ID_DESIGN_FIT_STRETCH).IsChecked());
    Select({1, 2});
    EXPECT_FALSE(State(ID_DESIGN_FIT_STRETCH).IsEnabled());
    EXPECT_FALSE(State(ID_DESIGN_FIT_STRETCH).IsChecked());
}

// A page that refuses the change makes the command fail: that is reported, and the batch it
// opened is closed again, or the view would record no step any more.
TEST_F(DesignViewCommandsTest, AFailingAlignmentIsReportedAndClosesItsBatch)
{
    ShowPlain({Inches(1, 3, 0.6, 0.4), Inches(5, 5, 2, 1)});
    Select({1, 2});
    ASSERT_EQ(As<IElementData>(page.Get(), IID_IElementData)->Freeze(), S_OK);
    CapturedMessages messages;
    Run(ID_DESIGN_ALIGN_LEFT);
    EXPECT_EQ(messages.texts.size(), 1);
    EXPECT_FALSE(view.IsBatchOpen());
    EXPECT_EQ(FrameOf(0).x, 1.0);
}

// A hole's mask is set on a copy in the mask dialog, which then takes the hole's place; the
// page is masked only after OK.
TEST_F(DesignViewCommandsTest, SetMaskGivesAHoleTheDialogsMaskOnlyAfterOk)
{
    Show({ElementOf(Make<IUnknown>(CLSID_HoleElement, IID_IUnknown).Get())}, {Inches(2, 2, 1, 1)});
    Select({1});
    ASSERT_TRUE(State(ID_DESIGN_SET_MASK).IsEnabled());
    const auto maskOf = [this] {
        ComPtr<IDesignElement> placed;
        EXPECT_EQ(page->GetChild(oleauto::Variant(std::int16_t(0)).get(), placed.ReleaseAndGetAddressOf()), S_OK);
        ComPtr<IUnknown> mask;
        EXPECT_EQ(As<IMaskHolder>(placed.Get(), IID_IMaskHolder)->GetMask(mask.ReleaseAndGetAddressOf()), S_OK);
        return mask;
    };
    bool accept = false;
    DialogAnswers answers([&](QDialog& dialog) {
        auto& masks = dynamic_cast<CImageMaskDlg&>(dialog);
        masks.PercentEdit()->setText(QStringLiteral("40"));
        masks.OnMake();
        return static_cast<int>(accept ? QDialog::Accepted : QDialog::Rejected);
    });
    Run(ID_DESIGN_SET_MASK);
    EXPECT_FALSE(maskOf()) << "a cancelled dialog leaves the hole alone";
    accept = true;
    Run(ID_DESIGN_SET_MASK);
    EXPECT_EQ(answers.opened, 2);
    EXPECT_TRUE(maskOf());
}

// Each selected element moves one step or to an end, in selection order.
TEST_F(DesignViewCommandsTest, StackingOrderMovesTheSelectedElements)
{
    ShowPlain({Inches(1, 1, 1, 1), Inches(3, 1, 1, 1), Inches(5, 1, 1, 1)});
    Select({1});
    Run(ID_DESIGN_ORDER_UP);
    EXPECT_EQ(FrameOf(1).x, 1.0);
    Run(ID_DESIGN_ORDER_TO_BOTTOM);
    EXPECT_EQ(FrameOf(0).x, 1.0);
    Select({3});
    Run(ID_DESIGN_ORDER_TO_BOTTOM);
    EXPECT_EQ(FrameOf(0).x, 5.0);
    EXPECT_EQ(FrameOf(2).x, 3.0);
}

std::int32_t EffectCount(IDesignElement* element)
{
    std::int32_t count = -1;
    EXPECT_EQ(As<IEffectList>(element, IID_IEffectList)->GetEffectCount(&count), S_OK);
    return count;
}

// Effects copied from an element measured in abstract units are pasted only on such
// elements; the others take the record copied from one of theirs.
TEST_F(DesignViewCommandsTest, PasteEffectsTakesTheRecordOfEachElementsUnitKind)
{
    const ComPtr<IDesignElement> shadowed = NewBitmapElement(4, 4, Qt::red);
    CDesignEffects shadow(PageExtent{qyvImage::kUnitAbstract, 1, 1, 0});
    shadow.dropShadow.SetDefaults(shadow);
    shadow.dropShadow.on = true;
    shadow.Apply(As<IEffectList>(shadowed.Get(), IID_IEffectList).Get());
    const TQyvFrame abstract{qyvImage::kUnitAbstract, 0.3, 0.3, 0.1, 0.1, 0};
    const TQyvFrame relative{qyvImage::kUnitRelative, 0.6, 0.6, 0.1, 0.1, 0};
    Show({shadowed, NewBitmapElement(4, 4, Qt::blue), NewBitmapElement(4, 4, Qt::green), NewBitmapElement(4, 4, Qt::black)},
         {abstract, relative, relative, abstract});
    Select({1});
    Run(ID_DESIGN_EFFECTS_COPY);
    Select({2});
    Run(ID_DESIGN_EFFECTS_COPY);
    Select({3, 4});
    ASSERT_TRUE(State(ID_DESIGN_EFFECTS_PASTE).IsEnabled());
    Run(ID_DESIGN_EFFECTS_PASTE);
    EXPECT_EQ(EffectCount(elements[2].Get()), 0) << "a relative element takes the other record";
    EXPECT_EQ(EffectCount(elements[3].Get()), 1);
}

// A double-click edits one element in its kind's dialog; two selected, or a page area, open
// nothing, and a cancelled dialog leaves page and history as they were.
TEST_F(DesignViewCommandsTest, DoubleClickOpensTheKindsDialogOnlyForOneElementWithOne)
{
    Show({ElementOf(Make<IUnknown>(CLSID_PageAreaElement, IID_IUnknown).Get()),
          ElementOf(Make<IUnknown>(CLSID_DesignTextObject, IID_IUnknown).Get()), NewBitmapElement(4, 4, Qt::red)},
         {Inches(2, 2, 1, 1), Inches(6, 2, 2, 1), Inches(6, 6, 1, 1)});
    DialogAnswers answers([](QDialog&) { return static_cast<int>(QDialog::Rejected); });
    int fileChoices = 0;
    const MessagePresenter previous = SetMessagePresenter([&](const UserMessage& message) {
        fileChoices += message.fileDialog ? 1 : 0;
        return QMessageBox::Cancel;
    });
    const QByteArray before = DataOf(page.Get());
    const bool couldUndo = view.CanUndo();
    Select({1, 2});
    User().OnDoubleClick();
    Select({1});
    User().OnDoubleClick();
    EXPECT_EQ(answers.opened, 0) << answers.names.join(',').toStdString();
    Select({2});
    User().OnDoubleClick();
    EXPECT_EQ(answers.opened, 1);
    // A graphic offers another file in its place.
    Select({3});
    User().OnDoubleClick();
    SetMessagePresenter(previous);
    EXPECT_EQ(fileChoices + answers.opened, 2);
    EXPECT_EQ(DataOf(page.Get()), before);
    EXPECT_EQ(view.CanUndo(), couldUndo);
}

// OK gives the template the dialog's marks, and the control draws them; a cell that holds no
// number is reported and the dialog stays open.
TEST_F(DesignViewCommandsTest, CutMarksGoToTheTemplateAndTheControlAndABadCellIsReported)
{
    ShowPlain({Inches(2, 2, 1, 1)});
    ASSERT_TRUE(State(ID_DESIGN_CUT_MARKS).IsEnabled());
    CapturedMessages messages;
    bool stayedOpen = false;
    DialogAnswers answers([&](QDialog& dialog) {
        auto& marks = dynamic_cast<CDesignCutMarksDlg&>(dialog);
        marks.NewButton()->click();
        marks.Grid()->SetItemText(1, CDesignCutMarksDlg::kOffsetColumn, QStringLiteral("two"));
        marks.accept();
        stayedOpen = marks.result() != QDialog::Accepted;
        marks.Grid()->SetItemText(1, CDesignCutMarksDlg::kOffsetColumn, QStringLiteral("5.5"));
        marks.NewButton()->click();
        marks.Grid()->SetItemText(2, CDesignCutMarksDlg::kOffsetColumn, QStringLiteral("2.25"));
        marks.accept();
        return marks.result();
    });
    Run(ID_DESIGN_CUT_MARKS);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(messages.texts.size(), 1);
    const CCutMarks& marks = proxy->GetDesign()->GetCutMarks();
    ASSERT_EQ(marks.m_marks.size(), 2u);
    EXPECT_DOUBLE_EQ(marks.m_marks[0].offset, 2.25);
    EXPECT_DOUBLE_EQ(marks.m_marks[1].offset, 5.5);
    EXPECT_EQ(view.GetCompositeCtrl().HardCutMarks().size(), 2u);
}

TEST_F(DesignViewCommandsTest, DisplaySwitchesToggleTheDesignerSettings)
{
    EXPECT_FALSE(State(ID_DESIGN_SHOW_GRID).IsEnabled()) << "no page shown";
    ShowPlain({Inches(2, 2, 1, 1)});
    const bool grid = TheDesignerSettings().ShowGrid;
    EXPECT_EQ(State(ID_DESIGN_SHOW_GRID).IsChecked(), grid);
    Run(ID_DESIGN_SHOW_GRID);
    EXPECT_EQ(TheDesignerSettings().ShowGrid, !grid);
    EXPECT_EQ(view.GetCompositeCtrl().GridShown(), !grid);
    const bool rulers = TheDesignerSettings().ShowRulers;
    Run(ID_DESIGN_SHOW_RULERS);
    EXPECT_EQ(TheDesignerSettings().ShowRulers, !rulers);
}

// The control's proposed frame is taken as it is, as a plain frame value; an array of
// another size stands for the whole parent.
TEST_F(DesignViewCommandsTest, AdjustFrameKeepsTheFrameAndMendsAWrongArray)
{
    const TQyvFrame proposed = Inches(1, 2, 3, 4, 0.25);
    oleauto::Variant frame = qyvImage::FrameToVariant(proposed);
    User().OnAdjustFrame(frame.ptr(), 9);
    EXPECT_EQ(frame.vt(), VT_ARRAY | VT_I1);
    const TQyvFrame kept = qyvImage::FrameFromVariant(frame.get());
    EXPECT_EQ(kept.x, 1.0);
    EXPECT_EQ(kept.height, 4.0);
    EXPECT_EQ(kept.rotation, 0.25);

    SAFEARRAY* shortArray = SafeArrayCreateVector(VT_I1, 0, 10);
    ASSERT_TRUE(shortArray);
    VARIANT wrong;
    VariantInit(&wrong);
    wrong.vt = VT_ARRAY | VT_I1;
    wrong.parray = shortArray;
    oleauto::Variant held = oleauto::Variant::Attach(wrong);
    User().OnAdjustFrame(held.ptr(), 9);
    const TQyvFrame whole = qyvImage::FrameFromVariant(held.get());
    EXPECT_EQ(whole.unit, qyvImage::kUnitRelative);
    EXPECT_EQ(whole.width, 1.0);
}

} // namespace
