// A dialog whose writes fail reports the failure and stays open: it never ends with OK over
// a half-written element, so the caller can only drop the copy it gave.
#include "editorstestsupport.h"

#include "design/editors/designeditattributedlg.h"
#include "design/editors/designeditbarcodedlg.h"
#include "design/editors/designeditfilldlg.h"
#include "design/editors/designeditholderdlg.h"

#include "support/categorylog.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace designeditorstest {
namespace {

// One dialog and the element it edits. Both are given as functions because the parameter values
// are built before SetUpTestSuite has registered the engines; the element can't be created until
// the test runs.
struct FailedSaveCase {
    const char* name;
    std::function<ComPtr<IDesignElement>()> element;
    // The dialog over the element, its controls read in.
    std::function<std::unique_ptr<QDialog>(IDesignElement*)> open;
};

class FailedSaveTest : public ::testing::TestWithParam<FailedSaveCase> {
protected:
    static void SetUpTestSuite() { RegisterEngines(); }
};

TEST_P(FailedSaveTest, ReportsAndStaysOpen)
{
    // Declared before the dialog, so the element is released after the dialog is destroyed.
    const ComPtr<IDesignElement> element = GetParam().element();
    const std::unique_ptr<QDialog> dialog = GetParam().open(element.Get());
    ASSERT_TRUE(dialog);
    dialog->show();
    // A read-only element refuses every change.
    ASSERT_EQ(Ask<IElementData>(element.Get(), IID_IElementData)->Freeze(), S_OK);
    // Has to be in place before accept(): it answers the failure's box at once, where a real box
    // would wait for a user and hang the test.
    ShownBoxes boxes;
    CategoryLog log("brevanto.design");
    dialog->accept();
    // QDialog::accept() would both set the result and hide the dialog, so the two checks together
    // show that it was never reached.
    EXPECT_NE(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(dialog->isVisible());
    // Exactly one box and one log entry: a dialog that makes several writes must not report each
    // of them.
    EXPECT_EQ(boxes.Texts().size(), 1);
    EXPECT_EQ(log.Kept().size(), 1);
    // Cancel must still close the dialog after the failed attempt.
    dialog->reject();
    EXPECT_FALSE(dialog->isVisible());
}

// Reads the controls in through OnInitDialog, called here while the concrete type is known, then
// hands the dialog on as a QDialog. If that fails the dialog is destroyed and null is returned,
// which the test's ASSERT_TRUE catches.
template <class Dialog> std::unique_ptr<QDialog> Opened(std::unique_ptr<Dialog> dialog)
{
    if (!dialog->OnInitDialog())
        return nullptr;
    return dialog;
}

// The barcode dialog appears twice, because it takes a barcode or a QR element through different
// setters and has to refuse to close for both. SetElement comes before Opened in these cases,
// since OnInitDialog fills the controls from the element.
INSTANTIATE_TEST_SUITE_P(
    Dialogs, FailedSaveTest,
    ::testing::Values(
        FailedSaveCase{"Hole", [] { return NewSepiaHole(90); },
                       [](IDesignElement* element) {
                           auto dialog = std::make_unique<CDesignEditHolderDlg>();
                           dialog->SetElement(element, 1);
                           return Opened(std::move(dialog));
                       }},
        FailedSaveCase{"LabeledHolder", [] { return NewLabeledHolder(QStringLiteral("Coach")); },
                       [](IDesignElement* element) {
                           auto dialog = std::make_unique<CDesignEditAttributeDlg>();
                           dialog->SetElement(Ask<ILabeledHolder>(element, IID_ILabeledHolder).Get());
                           return Opened(std::move(dialog));
                       }},
        FailedSaveCase{"Fill", [] { return NewFountain(0.5f, 0, 0xFFFFFF, 0.5f); },
                       [](IDesignElement* element) {
                           auto dialog = std::make_unique<CDesignEditFillDlg>();
                           dialog->SetElement(Ask<IFillElement>(element, IID_IFillElement).Get());
                           return Opened(std::move(dialog));
                       }},
        FailedSaveCase{"Barcode", [] { return NewBarcode(kCode39, QStringLiteral("A")); },
                       [](IDesignElement* element) {
                           auto dialog = std::make_unique<CDesignEditBarcodeDlg>();
                           dialog->SetBarcodeElement(Ask<IBarcodeElement>(element, IID_IBarcodeElement).Get());
                           return Opened(std::move(dialog));
                       }},
        FailedSaveCase{"QrCode", [] { return NewQrCode(QStringLiteral("Q")); },
                       [](IDesignElement* element) {
                           auto dialog = std::make_unique<CDesignEditBarcodeDlg>();
                           dialog->SetQrElement(Ask<IQrCodeElement>(element, IID_IQrCodeElement).Get());
                           return Opened(std::move(dialog));
                       }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace designeditorstest
