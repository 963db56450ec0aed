// A window that hosts the details data view over a job of thirty subjects in two folders,
// for trying the view by hand until the Details mode's frame hosts it:
//   detailsdataviewhost [folder]   (the job file goes into the folder, a temporary one if none)

#include "details/detailsdataview.h"
#include "document/details/detailsfields.h"
#include "document/details/detailsvalues.h"
#include "document/jobfile/jobfilesettings.h"
#include "document/jobfile/thedocumentqzh.h"
#include "document/thedocument.h"
#include "foundation/graphics/colormanagementsettings.h"

#include <QApplication>
#include <QMainWindow>
#include <QTemporaryDir>

#include <memory>

namespace {

DetailFieldDef TextField(const char* name, std::uint32_t special)
{
    DetailFieldDef field;
    field.Scope = DetailScopeJob;
    field.Name = QString::fromLatin1(name);
    field.Special = special;
    return field;
}

void FillJob(CTheDocument& document)
{
    DetailFields fields;
    fields.Add(TextField("First", DetailSpecialFirstName));
    fields.Add(TextField("Last", DetailSpecialLastName));
    fields.Add(TextField("Grade", DetailSpecialNone));
    document.SetSubjectDetailFields(fields);
    const DetailFields& stored = document.GetSubjectDetailFields();
    const CObjectID folders[] = {document.CreateFolder(CObjectID(), QStringLiteral("Class 1"), DetailValues()),
                                 document.CreateFolder(CObjectID(), QStringLiteral("Class 2"), DetailValues())};
    const char* firsts[] = {"Ann", "Bob", "Cara", "Dan", "Eve", "Finn"};
    const char* lasts[] = {"Lee", "Moss", "Nash", "Orr", "Park"};
    for (int index = 0; index < 30; ++index) {
        DetailValues values;
        values.SetValue(stored.GetByName(QStringLiteral("First")).Id, oleauto::Variant(QString::fromLatin1(firsts[index % 6])));
        values.SetValue(stored.GetByName(QStringLiteral("Last")).Id, oleauto::Variant(QString::fromLatin1(lasts[index % 5])));
        values.SetValue(stored.GetByName(QStringLiteral("Grade")).Id, oleauto::Variant(QString::number(1 + index % 3)));
        document.CreateSubject(folders[index % 2], QStringLiteral("S%1").arg(index + 1), values);
    }
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QTemporaryDir temporary;
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temporary.path();
    qputenv("BREVANTO_SETTINGS_DIR", (folder + QStringLiteral("/settings")).toUtf8());
    GetJobFileSettings().FilesPath = folder + u'/';
    GetColorManagementSettings().BitmapSpace = 0;

    CTheDocument document(0);
    auto backEnd = std::make_shared<CTheDocumentQZH>(document);
    document.SetImpl(backEnd);

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Details data view"));
    auto* view = new CDetailsDataView(&document);
    if (!view->Create())
        return 1;
    window.setCentralWidget(view);
    window.resize(view->GetDesignSize() * 2);
    window.show();

    if (!backEnd->NewJob(folder + QStringLiteral("/host.qzh"), 0, {}, false))
        return 1;
    FillJob(document);
    view->SetActive(true);
    view->ShowAll();
    const int result = application.exec();
    document.SetImpl(nullptr);
    return result;
}
