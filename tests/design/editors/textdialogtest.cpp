// The text editor's window: typing into the text object in place, the tool bar's fields over
// a selection, the curved-text variant, what OK and Cancel leave, and the size it keeps.
#include "editorstestsupport.h"

#include "design/editors/designedittextdlg.h"
#include "design/editors/designtextedits.h"
#include "design/editors/elementcalls.h"
#include "oleauto/takebstr.h"
#include "shell/controls/qyvtextimagectrl.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace designeditorstest {
namespace {

using qyvImage::TextCharFormat;

TextCharFormat Asking(std::uint32_t mask)
{
    TextCharFormat format;
    format.mask = mask;
    return format;
}

QString TextOf(IDesignText& text)
{
    BSTR characters = nullptr;
    EXPECT_EQ(text.GetText(0, -1, &characters), S_OK);
    return oleauto::TakeBstr(characters);
}

double SizeAt(IDesignText& text, int position)
{
    TextCharFormat format = Asking(qyvImage::kTextCharSize);
    EXPECT_EQ(text.GetCharFormat(position, 1, &format), S_OK);
    return format.size;
}

void SetRange(IDesignText& text, int start, int count, std::uint32_t mask, double size, std::uint32_t effects = 0)
{
    TextCharFormat format = Asking(mask);
    format.size = size;
    format.effects = effects;
    ASSERT_EQ(text.SetCharFormat(start, count, format), S_OK);
}

// Selects the whole text as the keyboard does, which the dialog hears of.
void SelectAll(CQyvTextImageCtrl& control)
{
    QTest::keyClick(&control, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(&control, Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
}

// A plain text "aaabbb", sizes 0.2 and 0.3, its first half bold, open in the editor.
class TextDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterEngines();
        m_element = NewElement(CLSID_DesignTextObject);
        m_text = Ask<IDesignTextFrame>(m_element.Get(), IID_IDesignTextFrame);
        ASSERT_EQ(m_text->SetText(u"aaabbb", -1), S_OK);
        SetRange(*m_text.Get(), 0, 3, qyvImage::kTextCharSize | qyvImage::kTextCharBold, 0.2, qyvImage::kTextEffectBold);
        SetRange(*m_text.Get(), 3, 3, qyvImage::kTextCharSize | qyvImage::kTextCharBold, 0.3);
        ASSERT_EQ(m_text->SetScaleFactor(2.0), S_OK);
        Open();
    }
    void Open()
    {
        m_dialog = std::make_unique<CDesignEditTextDlg>();
        m_dialog->SetText(m_element.Get(), 0);
        m_dialog->OnInitDialog();
        m_dialog->show();
    }

    ComPtr<IDesignElement> m_element;
    ComPtr<IDesignTextFrame> m_text;
    std::unique_ptr<CDesignEditTextDlg> m_dialog;
};

// The text control edits the text object itself: typed characters land in it at the caret,
// in the format picked for them, and Return breaks the line.
TEST_F(TextDialogTest, TypingWritesTheTextObjectInPlace)
{
    CQyvTextImageCtrl& control = m_dialog->TextControl();
    QTest::keyClick(&control, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(&control, Qt::Key_Right);
    QTest::keyClick(&control, Qt::Key_Right);
    QTest::keyClick(&control, Qt::Key_Right);
    m_dialog->RunCommand(kEditTextItalic);
    QTest::keyClicks(&control, QStringLiteral("xy"));
    QTest::keyClick(&control, Qt::Key_Return);
    EXPECT_EQ(TextOf(*m_text.Get()), QStringLiteral("aaaxy\rbbb"));
    TextCharFormat typed = Asking(qyvImage::kTextCharItalic | qyvImage::kTextCharSize);
    ASSERT_EQ(m_text->GetCharFormat(3, 2, &typed), S_OK);
    EXPECT_EQ(typed.mask, qyvImage::kTextCharItalic | qyvImage::kTextCharSize);
    EXPECT_EQ(typed.effects & qyvImage::kTextEffectItalic, qyvImage::kTextEffectItalic);
    // The size of the character the caret stood after, exactly as it was.
    EXPECT_EQ(typed.size, 0.2);
    EXPECT_EQ(m_dialog->result(), 0);
}

// Mixed sizes show an empty size field and the up arrow grows each run by 0.1; mixed bold
// shows the bold button half checked and a click makes it all bold.
TEST_F(TextDialogTest, MixedSelectionShowsEmptyFieldsAndArrowsStepEachRun)
{
    SelectAll(m_dialog->TextControl());
    EXPECT_EQ(m_dialog->SizeEdit().text(), QString());
    EXPECT_EQ(m_dialog->CommandState(kEditTextBold), Qt::PartiallyChecked);
    m_dialog->StepSize(1);
    EXPECT_NEAR(SizeAt(*m_text.Get(), 0), 0.3, 1e-12);
    EXPECT_NEAR(SizeAt(*m_text.Get(), 5), 0.4, 1e-12);
    m_dialog->RunCommand(kEditTextBold);
    TextCharFormat bold = Asking(qyvImage::kTextCharBold);
    ASSERT_EQ(m_text->GetCharFormat(0, 6, &bold), S_OK);
    EXPECT_EQ(bold.mask, qyvImage::kTextCharBold);
    EXPECT_EQ(bold.effects, qyvImage::kTextEffectBold);
    EXPECT_EQ(m_dialog->CommandState(kEditTextBold), Qt::Checked);
}

// A face chosen from the list goes on the selection, and the list shows it for that
// selection from then on.
TEST_F(TextDialogTest, ChosenFaceGoesOnTheSelection)
{
    QComboBox& faces = m_dialog->FaceList();
    int index = faces.count() - 1;
    // A face record holds 31 characters of a name.
    while (index >= 0 && faces.itemText(index).size() > 31)
        --index;
    if (index < 0)
        GTEST_SKIP() << "no outline typeface of a short name on this system";
    SelectAll(m_dialog->TextControl());
    const QString chosen = faces.itemText(index);
    emit faces.activated(index);
    TextCharFormat face = Asking(qyvImage::kTextCharFace);
    ASSERT_EQ(m_text->GetCharFormat(0, 6, &face), S_OK);
    EXPECT_EQ(face.mask, qyvImage::kTextCharFace);
    EXPECT_EQ(face.Face(), chosen);
    SelectAll(m_dialog->TextControl());
    EXPECT_EQ(faces.currentText(), chosen);
}

struct TypedSizeCase {
    const char* name;
    // The size extent's width, in percent (unit kind 2).
    double extentWidth;
    const char* typed;
    double size;
};

class TextDialogTypedSizeTest : public TextDialogTest, public ::testing::WithParamInterface<TypedSizeCase> {};

// Sizes below 0.1 change nothing; others are set on the selection, in percent of the size
// extent's width: "10%" of a half width is a raw 0.2.
TEST_P(TextDialogTypedSizeTest, SetsOnlySizesFromTheSmallest)
{
    ASSERT_EQ(m_text->SetSizeExtent({qyvImage::kUnitRelative, GetParam().extentWidth, 1.0, 0.0}), S_OK);
    SelectAll(m_dialog->TextControl());
    QLineEdit& edit = m_dialog->SizeEdit();
    edit.clear();
    QTest::keyClicks(&edit, QString::fromLatin1(GetParam().typed));
    EXPECT_NEAR(SizeAt(*m_text.Get(), 0), GetParam().size > 0 ? GetParam().size : 0.2, 1e-12);
    EXPECT_NEAR(SizeAt(*m_text.Get(), 5), GetParam().size > 0 ? GetParam().size : 0.3, 1e-12);
}

// The opacity field shows whole percents and clamps what is typed.
TEST_F(TextDialogTest, OpacityFieldShowsPercentsAndClampsTyped)
{
    TextCharFormat half = Asking(qyvImage::kTextCharOpacity);
    half.opacity = 128;
    ASSERT_EQ(m_text->SetCharFormat(0, -1, half), S_OK);
    SelectAll(m_dialog->TextControl());
    EXPECT_EQ(m_dialog->OpacityEdit().text(), QStringLiteral("50%"));
    m_dialog->OpacityEdit().clear();
    QTest::keyClicks(&m_dialog->OpacityEdit(), QStringLiteral("150"));
    TextCharFormat opacity = Asking(qyvImage::kTextCharOpacity);
    ASSERT_EQ(m_text->GetCharFormat(0, 6, &opacity), S_OK);
    EXPECT_EQ(opacity.mask, qyvImage::kTextCharOpacity);
    EXPECT_EQ(opacity.opacity, 255);
}

INSTANTIATE_TEST_SUITE_P(Sizes, TextDialogTypedSizeTest,
                         ::testing::Values(TypedSizeCase{"TooSmall", 1.0, "0.05", 0.0},
                                           TypedSizeCase{"Zero", 1.0, "0", 0.0},
                                           TypedSizeCase{"HalfTheWidth", 1.0, "50%", 0.5},
                                           TypedSizeCase{"TenPercentOfHalf", 0.5, "10%", 0.2}),
                         [](const auto& info) { return std::string(info.param.name); });

// With the text fitted to its frame the frame decides the size of the whole text, so the size
// field takes input only for a part of it.
TEST_F(TextDialogTest, FitToFrameTakesSizesOnlyForPartOfTheText)
{
    ASSERT_NE(m_dialog->Command(kEditTextFit), nullptr);
    m_dialog->RunCommand(kEditTextFit);
    VARIANT_BOOL fit = VARIANT_FALSE;
    ASSERT_EQ(m_text->GetFitToFrame(&fit), S_OK);
    EXPECT_NE(fit, VARIANT_FALSE);
    CQyvTextImageCtrl& control = m_dialog->TextControl();
    SelectAll(control);
    EXPECT_FALSE(m_dialog->SizeEdit().isEnabled());
    QTest::keyClick(&control, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(&control, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_TRUE(m_dialog->SizeEdit().isEnabled());
}

// Deleting every character starts the text again at the size of a new text, for what is
// typed next too.
TEST_F(TextDialogTest, DeletingAllTextStartsAgainAtTheSizeOfANewText)
{
    CQyvTextImageCtrl& control = m_dialog->TextControl();
    SelectAll(control);
    QTest::keyClick(&control, Qt::Key_Delete);
    QApplication::processEvents();
    EXPECT_EQ(SizeAt(*m_text.Get(), 0), kEmptyTextSize);
    QTest::keyClicks(&control, QStringLiteral("z"));
    EXPECT_EQ(TextOf(*m_text.Get()), QStringLiteral("z"));
    EXPECT_EQ(SizeAt(*m_text.Get(), 0), kEmptyTextSize);
}

// While the editor is open the text is drawn at scale 1.0; whichever way it closes, the
// text object has its own scale factor back, so that Cancel does not leave it drawn larger
// or smaller than before.
TEST_F(TextDialogTest, ScaleFactorComesBackWithOkAndWithCancel)
{
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        double scale = 0.0;
        ASSERT_EQ(m_text->GetScaleFactor(&scale), S_OK);
        EXPECT_EQ(scale, 1.0);
        ok ? m_dialog->accept() : m_dialog->reject();
        ASSERT_EQ(m_text->GetScaleFactor(&scale), S_OK);
        EXPECT_EQ(scale, 2.0);
        Open();
    }
}

// A size the user gives the window comes back at the next opening in the same run.
TEST_F(TextDialogTest, GivenSizeComesBackAtTheNextOpening)
{
    const QSize given = m_dialog->size() + QSize(120, 80);
    m_dialog->resize(given);
    m_dialog->reject();
    Open();
    EXPECT_EQ(m_dialog->size(), given);
    EXPECT_EQ(CDesignEditTextDlg::RememberedSize(), given);
}

// A new text as the designer's text tool makes it: empty, in Times New Roman, at the scale
// that leaves room round its letters, open in the editor as the user sees it, the keys
// going wherever the window's focus is.
class NewTextDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterEngines();
        m_element = NewElement(CLSID_DesignTextObject);
        m_text = Ask<IDesignTextFrame>(m_element.Get(), IID_IDesignTextFrame);
        TextCharFormat face = Asking(qyvImage::kTextCharFace);
        face.SetFace(QStringLiteral("Times New Roman"));
        ASSERT_EQ(m_text->SetCharFormat(0, -1, face), S_OK);
        ASSERT_EQ(m_text->SetScaleFactor(0.85), S_OK);
        m_dialog = std::make_unique<CDesignEditTextDlg>();
        m_dialog->SetText(m_element.Get(), 0);
        m_dialog->OnInitDialog();
        m_dialog->resize(480, 240);
        m_dialog->show();
        m_dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_dialog.get()));
        QApplication::processEvents();
    }
    // Types as the keyboard does: into the widget that has the focus.
    void Type(const QString& keys)
    {
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        QTest::keyClicks(focused, keys);
        QApplication::processEvents();
    }

    ComPtr<IDesignElement> m_element;
    ComPtr<IDesignTextFrame> m_text;
    std::unique_ptr<CDesignEditTextDlg> m_dialog;
};

// The editor opens with the focus in its text, which takes the typed title and shows it with
// its caret inside the preview, in a size that fits the frame on the page as well.
TEST_F(NewTextDialogTest, TakesTypedKeysAndShowsThemInThePreview)
{
    CQyvTextImageCtrl& control = m_dialog->TextControl();
    EXPECT_EQ(QApplication::focusWidget(), &control);
    // The text's face is named even where the system draws it in a stand-in.
    EXPECT_EQ(m_dialog->FaceList().currentText(), QStringLiteral("Times New Roman"));
    Type(QStringLiteral("Class of 2027"));
    EXPECT_EQ(TextOf(*m_text.Get()), QStringLiteral("Class of 2027"));
    EXPECT_EQ(SizeAt(*m_text.Get(), 0), kEmptyTextSize);
    const QRect caret = control.CaretRect();
    EXPECT_FALSE(caret.isEmpty());
    EXPECT_TRUE(control.rect().contains(caret)) << caret.x() << "," << caret.y() << " " << caret.width() << "x"
                                                << caret.height();
    // The letters are drawn in the preview: dark pixels on its green-grey.
    const QImage shown = control.grab().toImage();
    int dark = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x)
            dark += qGray(shown.pixel(x, y)) < 64 ? 1 : 0;
    }
    EXPECT_GT(dark, 50);
    m_dialog->accept();
    double scale = 0;
    ASSERT_EQ(m_text->GetScaleFactor(&scale), S_OK);
    EXPECT_DOUBLE_EQ(scale, 0.85);
}

// A face chosen before typing is the face of what is typed, and the list keeps showing it.
TEST_F(NewTextDialogTest, AChosenFaceSticksToWhatIsTyped)
{
    QComboBox& faces = m_dialog->FaceList();
    int index = faces.count() - 1;
    while (index >= 0 && (faces.itemText(index).size() > 31 || faces.itemText(index) == faces.currentText()))
        --index;
    if (index < 0)
        GTEST_SKIP() << "no second outline typeface on this system";
    const QString chosen = faces.itemText(index);
    faces.setCurrentIndex(index);
    emit faces.activated(index);
    EXPECT_EQ(QApplication::focusWidget(), &m_dialog->TextControl());
    Type(QStringLiteral("Team"));
    TextCharFormat face = Asking(qyvImage::kTextCharFace);
    ASSERT_EQ(m_text->GetCharFormat(0, 4, &face), S_OK);
    EXPECT_EQ(face.mask, qyvImage::kTextCharFace);
    EXPECT_EQ(face.Face(), chosen);
    EXPECT_EQ(faces.currentText(), chosen);
}

// A curved text "Club" with a label on "lu", spacing 1.5 and scale 3.0, open in the editor.
class CurvedTextDialogTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        RegisterEngines();
        m_element = NewElement(CLSID_CurvedTextObject);
        m_curved = Ask<ICurvedText>(m_element.Get(), IID_ICurvedText);
        m_content = Ask<IFormattedText>(m_element.Get(), IID_IFormattedText);
        m_labels = Ask<ICurvedTextLabels>(m_element.Get(), IID_ICurvedTextLabels);
        ASSERT_EQ(m_content->InsertText(u"Club", -1), S_OK);
        ASSERT_EQ(m_labels->SetLabel(1, 2, u"middle"), S_OK);
        ASSERT_EQ(m_curved->SetLetterSpacing(1.5), S_OK);
        ASSERT_EQ(m_curved->SetScaleFactor(3.0), S_OK);
        m_dialog = std::make_unique<CDesignEditTextDlg>();
        m_dialog->SetCurvedText(m_element.Get(), 0);
        m_dialog->OnInitDialog();
        m_dialog->show();
    }

    QString CurvedText() const
    {
        BSTR characters = nullptr;
        EXPECT_EQ(m_content->GetText(0, -1, &characters), S_OK);
        return oleauto::TakeBstr(characters);
    }

    ComPtr<IDesignElement> m_element;
    ComPtr<ICurvedText> m_curved;
    ComPtr<IFormattedText> m_content;
    ComPtr<ICurvedTextLabels> m_labels;
    std::unique_ptr<CDesignEditTextDlg> m_dialog;
};

// A curved text is one line: no fit, wrap or vertical buttons, the spacing field shown, and
// Return presses OK.
TEST_F(CurvedTextDialogTest, ShowsTheSpacingAndReturnPressesOk)
{
    for (const int id : {kEditTextFit, kEditTextWrap, kEditTextAlignTop, kEditTextAlignMiddle, kEditTextAlignBottom})
        EXPECT_TRUE(!m_dialog->Command(id) || !m_dialog->Command(id)->isVisible()) << id;
    EXPECT_TRUE(m_dialog->SpacingEdit().isVisible());
    EXPECT_EQ(m_dialog->SpacingEdit().text(), QStringLiteral("150%"));
    auto* label = m_dialog->findChild<QLabel*>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral(" Kerning "));
    QTest::keyClick(&m_dialog->TextControl(), Qt::Key_Return);
    EXPECT_EQ(m_dialog->result(), QDialog::Accepted);
    EXPECT_EQ(CurvedText(), QStringLiteral("Club"));
}

// OK writes the edited copy back, spacing and labels included; Cancel leaves the curved
// text's characters, formats and scale factor as they were.
TEST_P(CurvedTextDialogTest, OkWritesTheCopyBackAndCancelLeavesTheCurvedText)
{
    const bool ok = GetParam();
    CQyvTextImageCtrl& control = m_dialog->TextControl();
    QTest::keyClick(&control, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(&control, QStringLiteral("s"));
    SelectAll(control);
    m_dialog->RunCommand(kEditTextUnderline);
    m_dialog->StepSpacing(1);
    ok ? m_dialog->accept() : m_dialog->reject();

    EXPECT_EQ(CurvedText(), ok ? QStringLiteral("Clubs") : QStringLiteral("Club"));
    TextCharFormat underline = Asking(qyvImage::kTextCharUnderline);
    ASSERT_EQ(m_content->GetCharFormat(0, 4, &underline), S_OK);
    EXPECT_EQ(underline.effects & qyvImage::kTextEffectUnderline, ok ? qyvImage::kTextEffectUnderline : 0u);
    double spacing = 0.0;
    ASSERT_EQ(m_curved->GetLetterSpacing(&spacing), S_OK);
    EXPECT_NEAR(spacing, ok ? 1.55 : 1.5, 1e-12);
    double scale = 0.0;
    ASSERT_EQ(m_curved->GetScaleFactor(&scale), S_OK);
    EXPECT_EQ(scale, 3.0);
    ComPtr<IEnumTextRanges> ranges;
    ASSERT_EQ(m_labels->EnumLabelRanges(0, -1, u"middle", ranges.ReleaseAndGetAddressOf()), S_OK);
    std::int32_t start = 0, count = 0;
    ASSERT_EQ(ranges->Next(1, &start, &count, nullptr), S_OK);
    EXPECT_EQ(start, 1);
    EXPECT_EQ(count, 2);
}

INSTANTIATE_TEST_SUITE_P(Endings, CurvedTextDialogTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Ok" : "Cancel"); });

} // namespace
} // namespace designeditorstest
