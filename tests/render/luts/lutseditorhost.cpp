// The look-up-table editor over a list of its own, for trying it by hand: a small window with
// the list's choice box and the "..." button that opens the editor, as the setups have them.
// lutseditorhost [--open] opens the editor at once with --open. Two tables to start with.

#include "document/images/lutlist.h"
#include "images/import/lutchoicebox.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

LutEntry Table(const char* id, const char* name, double gamma)
{
    qyvImage::LutObject::Curves curves{};
    for (std::size_t k = 0; k < curves.size(); ++k)
        for (std::size_t x = 0; x < 256; ++x)
            curves[k][x] = std::uint8_t(std::clamp(255.0 * std::pow(double(x) / 255.0, gamma + 0.1 * double(k)) + 0.5, 0.0, 255.0));
    LutEntry entry;
    entry.id = CObjectID(QString::fromLatin1(id));
    entry.name = QString::fromLatin1(name);
    entry.SetTableObject(qyvImage::LutObject(curves));
    return entry;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    LutList luts;
    luts.Replace({Table("brighter", "Brighter", 0.6), Table("darker", "Darker", 1.6)});

    QWidget window;
    window.setWindowTitle(QStringLiteral("LUT editor host"));
    auto* row = new QHBoxLayout(&window);
    auto* box = new QComboBox(&window);
    auto* edit = new QPushButton(QStringLiteral("..."), &window);
    row->addWidget(new QLabel(QStringLiteral("LUT"), &window));
    row->addWidget(box, 1);
    row->addWidget(edit);
    FillLutChoiceBox(*box, luts, QStringLiteral("darker"));
    QObject::connect(edit, &QPushButton::clicked, &window, [&] { EditLutsOfChoiceBox(*box, luts, true, &window); });
    window.resize(320, 60);
    window.show();
    if (application.arguments().contains(QStringLiteral("--open")))
        QTimer::singleShot(0, edit, &QPushButton::click);
    return application.exec();
}
