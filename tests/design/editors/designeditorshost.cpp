// A window with one element of each kind the editors edit, drawn as the engine draws them, and
// a button per editor. "--open hole|holder|fill|barcode|qr|names|vnames|effects|text|curved"
// opens that editor at start.
#include "editorstestsupport.h"

#include "design/editors/designeditattributedlg.h"
#include "design/editors/designeditbarcodedlg.h"
#include "design/editors/designeditfilldlg.h"
#include "design/editors/designeditgroupnamesdlg.h"
#include "design/editors/designeditholderdlg.h"
#include "design/editors/designedittextdlg.h"
#include "design/editors/designeffects.h"
#include "design/editors/designeffectsdlg.h"

#include "designengine/effects.h"
#include "designengine/textelements.h"
#include "imaging/units.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <functional>
#include <vector>

using namespace designeditorstest;

namespace {

// An element and the caption drawn above it. Its position in the vector picks its cell on the
// canvas and is also the index the editor buttons use.
struct Placed {
    QString caption;
    ComPtr<IDesignElement> element;
};

// Draws the elements side by side, one cell each. It holds a reference to main's vector, not a
// copy, so an element replaced there shows at the next paint, and the vector must outlive the
// widget.
class ElementsCanvas : public QWidget {
public:
    explicit ElementsCanvas(const std::vector<Placed>& elements)
        : m_elements(elements)
    {
        setMinimumSize(1100, 240);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        // The division needs a non-empty vector. At the minimum width of 1100 with nine elements a
        // cell is 122 pixels wide, and the remainder stays blank at the right.
        const int cell = width() / int(m_elements.size());
        for (int i = 0; i < int(m_elements.size()); ++i) {
            // The frame starts below the caption band, which ends at 28, and leaves 16 pixels at
            // either side and 24 at the bottom. At the minimum size that gives an area of 90 by
            // 180.
            const QRectF frame(i * cell + 16, 36, cell - 32, height() - 60);
            painter.drawText(QRectF(i * cell, 8, cell, 20), Qt::AlignCenter, m_elements[i].caption);
            m_elements[i].element->Draw(&painter, frame);
        }
    }

private:
    const std::vector<Placed>& m_elements;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Has to come before the list below, whose elements are created by class id.
    RegisterEngines();
    // The editors address these entries by fixed index, 0 for the hole up to 8 for the curved
    // text, so inserting or reordering one means changing the onCopy calls and the elements[2],
    // [7] and [8] lookups too.
    std::vector<Placed> elements = {
        {QStringLiteral("Hole"), NewSepiaHole(30)},
        {QStringLiteral("Labeled holder"), NewLabeledHolder(QStringLiteral("Teacher"))},
        {QStringLiteral("Fill"), NewFountain(0.125f, 0x0000C0, 0xFFE0A0, 1.0f)},
        {QStringLiteral("Barcode"), NewBarcode(0, QStringLiteral("S0042"))},
        {QStringLiteral("QR code"), NewQrCode(QStringLiteral("https://example.org/s/0042"))},
        {QStringLiteral("Names"), NewElement(CLSID_GroupNamesElement)},
        {QStringLiteral("Vertical names"), NewElement(CLSID_GroupNamesVerticalElement)},
        {QStringLiteral("Text"), NewText(QStringLiteral("Spring 2027\rClass photos"))},
        {QStringLiteral("Curved text"), NewElement(CLSID_CurvedTextObject)},
    };
    // The text's first word bold and coloured, so that an editor opens on mixed formats.
    qyvImage::TextCharFormat marked;
    marked.mask = qyvImage::kTextCharBold | qyvImage::kTextCharColour;
    marked.effects = qyvImage::kTextEffectBold;
    marked.colour = 0x2020C0;
    // The range 0, 6 covers "Spring", the six letters before the first space.
    Ask<IDesignText>(elements[7].element.Get(), IID_IDesignText)->SetCharFormat(0, 6, marked);
    const QString curvedText = QStringLiteral("Riverside Rowing Club");
    // QString stores UTF-16, so its buffer can be passed as char16_t. The length counts code units
    // without the terminator, here 21.
    Ask<IFormattedText>(elements[8].element.Get(), IID_IFormattedText)
        ->InsertText(reinterpret_cast<const char16_t*>(curvedText.utf16()), std::int32_t(curvedText.size()));
    // The fill carries a drop shadow for the effects sheet to open on.
    CDesignEffects shadowed(PageExtent{qyvImage::kUnitInches, 1.6, 1.2, 0.0});
    shadowed.dropShadow.on = true;
    shadowed.Apply(Ask<IEffectList>(elements[2].element.Get(), IID_IEffectList).Get());

    // Declared after the elements, so it is destroyed before them, together with the canvas that
    // refers to them.
    QWidget window;
    window.setWindowTitle(QStringLiteral("Design element editors"));
    // Created without a parent; adding it to the window's layout makes the window its owner.
    auto* canvas = new ElementsCanvas(elements);
    auto* buttons = new QHBoxLayout;
    auto* column = new QVBoxLayout(&window);
    column->addWidget(canvas, 1);
    column->addLayout(buttons);

    // Each editor works on a copy, which takes the element's place only when the editor ends
    // with OK: an editor left with Cancel after a failed write leaves the element as it was.
    const auto onCopy = [&](int index, const std::function<int(IDesignElement*)>& edit) {
        ComPtr<IDesignElement> copy;
        if (FAILED(elements[index].element->Clone(copy.ReleaseAndGetAddressOf())))
            return;
        // The canvas reads the same vector, so this assignment is enough for the next paint to
        // show the edited copy.
        if (edit(copy.Get()) == QDialog::Accepted)
            elements[index].element = copy;
    };
    // The names serve both as button labels and as the values "--open" accepts. The functions
    // capture main's locals by reference, which holds because main doesn't return before the event
    // loop ends.
    const std::vector<std::pair<QString, std::function<void()>>> editors = {
        {QStringLiteral("hole"),
         [&] {
             onCopy(0, [&](IDesignElement* element) {
                 CDesignEditHolderDlg dialog(&window);
                 dialog.SetElement(element, 1);
                 return dialog.exec();
             });
         }},
        {QStringLiteral("holder"),
         [&] {
             onCopy(1, [&](IDesignElement* element) {
                 CDesignEditAttributeDlg dialog(&window);
                 dialog.SetElement(Ask<ILabeledHolder>(element, IID_ILabeledHolder).Get());
                 return dialog.exec();
             });
         }},
        {QStringLiteral("fill"),
         [&] {
             onCopy(2, [&](IDesignElement* element) {
                 CDesignEditFillDlg dialog(&window);
                 dialog.SetElement(Ask<IFillElement>(element, IID_IFillElement).Get());
                 return dialog.exec();
             });
         }},
        {QStringLiteral("barcode"),
         [&] {
             onCopy(3, [&](IDesignElement* element) {
                 CDesignEditBarcodeDlg dialog(&window);
                 dialog.SetBarcodeElement(Ask<IBarcodeElement>(element, IID_IBarcodeElement).Get());
                 return dialog.exec();
             });
         }},
        {QStringLiteral("qr"),
         [&] {
             onCopy(4, [&](IDesignElement* element) {
                 CDesignEditBarcodeDlg dialog(&window);
                 dialog.SetQrElement(Ask<IQrCodeElement>(element, IID_IQrCodeElement).Get());
                 return dialog.exec();
             });
         }},
        {QStringLiteral("names"),
         [&] {
             onCopy(5, [&](IDesignElement* element) {
                 CDesignEditGroupNamesDlg dialog(&window);
                 // EditElement runs the dialog itself and answers with an HRESULT, which is turned
                 // into the dialog code onCopy expects. S_OK alone counts as accepted; another
                 // success code such as S_FALSE would also drop the copy.
                 return dialog.EditElement(element) == S_OK ? QDialog::Accepted : QDialog::Rejected;
             });
         }},
        {QStringLiteral("vnames"),
         [&] {
             onCopy(6, [&](IDesignElement* element) {
                 CDesignEditGroupNamesVerticalDlg dialog(&window);
                 return dialog.EditElement(element) == S_OK ? QDialog::Accepted : QDialog::Rejected;
             });
         }},
        {QStringLiteral("text"),
         [&] {
             onCopy(7, [&](IDesignElement* element) {
                 CDesignEditTextDlg dialog(&window);
                 dialog.SetText(element, 0);
                 return dialog.exec();
             });
         }},
        {QStringLiteral("curved"),
         [&] {
             onCopy(8, [&](IDesignElement* element) {
                 CDesignEditTextDlg dialog(&window);
                 dialog.SetCurvedText(element, 0);
                 return dialog.exec();
             });
         }},
        {QStringLiteral("effects"),
         [&] {
             // The sheet shows each change on the element at once; Cancel puts the effects
             // back as they were.
             const auto list = Ask<IEffectList>(elements[2].element.Get(), IID_IEffectList);
             CDesignEffects effects(PageExtent{qyvImage::kUnitInches, 1.6, 1.2, 0.0});
             effects.Load(list.Get());
             // Copied after Load and before the sheet opens, so it holds the state that Cancel has
             // to bring back.
             const CDesignEffects kept = effects;
             const auto show = [&] {
                 effects.Apply(list.Get());
                 canvas->update();
             };
             // Here the effects are only written back; the repaint follows from the caller, which
             // updates the canvas after each run.
             if (!EditDesignEffects(effects, &window, show))
                 kept.Apply(list.Get());
         }},
    };
    for (const auto& [name, run] : editors) {
        auto* button = new QPushButton(name);
        // "run = run" gives the handler its own copy of the function: a structured binding can't
        // be captured by plain reference before C++20, and the loop variable is gone by the time
        // of the click.
        QObject::connect(button, &QPushButton::clicked, &window, [&, run = run] {
            run();
            canvas->update();
        });
        buttons->addWidget(button);
    }
    window.show();
    const QStringList arguments = app.arguments();
    const int open = arguments.indexOf(QStringLiteral("--open"));
    // indexOf gives -1 when the option is absent, and an "--open" with nothing after it is
    // ignored. A name that matches no editor opens nothing.
    if (open >= 0 && open + 1 < arguments.size()) {
        for (const auto& [name, run] : editors) {
            if (name == arguments[open + 1])
                QTimer::singleShot(200, &window, [&, run = run] {
                    run();
                    canvas->update();
                });
        }
    }
    return app.exec();
}
