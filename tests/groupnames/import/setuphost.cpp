// A host for trying the group names import setup by hand until the names menu opens it:
// "groupnames_import_setup_host" shows the dialog over a document with two subject fields and
// prints the record it leaves when it is closed.
#include "../../document/fieldsdocument.h"

#include "document/groupnames/groupnamesimportsettings.h"
#include "groupnames/import/groupnamesimportsetupdlg.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    FieldsDocument document{"Student ID", "Grade"};
    CGroupNamesImportSetupDlg dialog(document, nullptr);
    const int result = dialog.DoModal();
    const GroupNamesImportSettings& s = TheGroupNamesImportSettings();
    std::printf("result %d FileType %d FormGroup %d FieldItem %d,%d,%d UniqueField '%s'\n", result, s.FileType,
                s.FormGroup, s.FieldItem.From, s.FieldItem.To, s.FieldItem.No, qPrintable(s.UniqueField));
    return 0;
}
