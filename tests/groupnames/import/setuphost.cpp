// A host for trying the group names import setup by hand until the names menu opens it:
// "groupnames_import_setup_host" shows the dialog over a document with two subject fields and
// prints the record it leaves when it is closed.
#include "document/groupnames/groupnamesimportsettings.h"
#include "document/thedocument.h"
#include "groupnames/import/groupnamesimportsetupdlg.h"

#include <QApplication>

#include <cstdio>

namespace {

class FieldsDocument : public CTheDocument {
public:
    FieldsDocument()
        : CTheDocument(0)
    {
        for (const char* name : {"Student ID", "Grade"}) {
            DetailFieldDef field;
            field.Name = QString::fromLatin1(name);
            m_fields.Add(field);
        }
    }
    const DetailFields& GetSubjectDetailFields() override { return m_fields; }

private:
    DetailFields m_fields;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    FieldsDocument document;
    CGroupNamesImportSetupDlg dialog(document, nullptr);
    const int result = dialog.DoModal();
    const GroupNamesImportSettings& s = TheGroupNamesImportSettings();
    std::printf("result %d FileType %d FormGroup %d FieldItem %d,%d,%d UniqueField '%s'\n", result, s.FileType,
                s.FormGroup, s.FieldItem.From, s.FieldItem.To, s.FieldItem.No, qPrintable(s.UniqueField));
    return 0;
}
