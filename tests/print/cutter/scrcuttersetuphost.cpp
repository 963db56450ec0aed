// The cutter's setup dialog on its own, for trying it by hand until the print setup's
// cutter button calls it: scrcuttersetuphost [from to next]. The numbers, when given, are
// typed into the dialog before it shows. Prints "ok" or "cancelled".

#include "print/cutter/scrcuttersetupdlg.h"

#include <QApplication>
#include <QLineEdit>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    CSCRCutterSetupDlg dialog(nullptr);
    if (argc > 3) {
        dialog.FromEdit()->setText(QString::fromLocal8Bit(argv[1]));
        dialog.ToEdit()->setText(QString::fromLocal8Bit(argv[2]));
        dialog.NextEdit()->setText(QString::fromLocal8Bit(argv[3]));
    }
    const bool ok = dialog.DoModal() == QDialog::Accepted;
    std::puts(ok ? "ok" : "cancelled");
    return ok ? 0 : 1;
}
