// A window that stands where the Names mode's frame will: its one button opens the row-names
// setup over it, as the mode's command does, so that the dialog can be tried by hand.
#include "groupnames/rownames/groupnamesrownames.h"
#include "groupnames/rownames/groupnamesrownamesdlg.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QVBoxLayout>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QMainWindow frame;
    frame.setWindowTitle(QStringLiteral("Names"));
    auto* centre = new QWidget;
    auto* layout = new QVBoxLayout(centre);
    auto* open = new QPushButton(QStringLiteral("Row names &setup ..."));
    auto* titles = new QLabel;
    const auto showTitles = [titles] { titles->setText(GroupNamesRowNames().names(3).join(QStringLiteral(" | "))); };
    layout->addWidget(open);
    layout->addWidget(titles);
    layout->addStretch();
    frame.setCentralWidget(centre);
    QObject::connect(open, &QPushButton::clicked, [&] {
        GroupNamesRowNamesDlg dialog(&frame);
        dialog.runAndSave();
        showTitles();
    });
    showTitles();
    frame.resize(640, 480);
    frame.show();
    return application.exec();
}
