// A window that hosts the details data view over a job of thirty subjects in two folders with
// a class each below them, and five families, for trying the view by hand on a filled job
// without the rest of the Details mode:
//   detailsdataviewhost [folder]   (the job file goes into the folder, a temporary one if none)
// The pages' commands run from keys of this window's own.

#include "details/detailsdatacommands.h"
#include "details/detailsdataview.h"
#include "document/details/detailsfields.h"
#include "document/details/detailsvalues.h"
#include "document/jobfile/jobfilesettings.h"
#include "document/jobfile/thedocumentqzh.h"
#include "document/thedocument.h"
#include "foundation/graphics/colormanagementsettings.h"
#include "shell/commandtarget.h"

#include <QApplication>
#include <QKeySequence>
#include <QMainWindow>
#include <QShortcut>
#include <QTabWidget>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace {

// The field's Id stays at the default here, so callers look it up again from the document once the
// field list has been stored.
DetailFieldDef TextField(const char* name, std::uint32_t special)
{
    DetailFieldDef field;
    field.Scope = DetailScopeJob;
    field.Name = QString::fromLatin1(name);
    field.Special = special;
    return field;
}

// Needs an open job, so main calls it after NewJob. Within it the order matters too: fields are
// stored before any value refers to them, and the two folders exist before the families and
// subjects that name them.
void FillJob(CTheDocument& document)
{
    DetailFields fields;
    fields.Add(TextField("First", DetailSpecialFirstName));
    fields.Add(TextField("Last", DetailSpecialLastName));
    fields.Add(TextField("Grade", DetailSpecialNone));
    document.SetSubjectDetailFields(fields);
    // Values are keyed by field Id, and the ids come from the list the document holds, not from
    // the local one passed in above.
    const DetailFields& stored = document.GetSubjectDetailFields();
    const CObjectID folders[] = {document.CreateFolder(CObjectID(), QStringLiteral("Class 1"), DetailValues()),
                                 document.CreateFolder(CObjectID(), QStringLiteral("Class 2"), DetailValues())};
    const char* firsts[] = {"Ann", "Bob", "Cara", "Dan", "Eve", "Finn"};
    const char* lasts[] = {"Lee", "Moss", "Nash", "Orr", "Park"};
    // Makes "Class 1b" below "Class 1" and "Class 2b" below "Class 2". Their ids are dropped, so
    // these two stay empty: families and subjects below go into the upper folders only.
    for (int index = 0; index < 2; ++index)
        document.CreateFolder(folders[index], QStringLiteral("Class %1b").arg(index + 1), DetailValues());
    DetailFields familyFields;
    familyFields.Add(TextField("Street", DetailSpecialNone));
    document.SetFamilyDetailFields(familyFields);
    const CObjectID street = document.GetFamilyDetailFields().GetByName(QStringLiteral("Street")).Id;
    const char* streets[] = {"north road", "mill lane", "high street", "park view", "church walk"};
    // Folders alternate by index: Lee, Nash and Park go to "Class 1", Moss and Orr to "Class 2".
    for (int index = 0; index < 5; ++index) {
        DetailValues values;
        values.SetValue(street, oleauto::Variant(QString::fromLatin1(streets[index])));
        document.CreateFamily(CObjectID(), folders[index % 2], QString::fromLatin1(lasts[index]), values);
    }
    // Six first names and five last names share no factor, so thirty subjects give each first and
    // last name pair exactly once. Index 7 becomes "S8", Bob Nash, grade 2, in "Class 2". As six
    // is even, a first name stays in one folder: Ann, Cara and Eve in "Class 1", the others in
    // "Class 2".
    for (int index = 0; index < 30; ++index) {
        DetailValues values;
        values.SetValue(stored.GetByName(QStringLiteral("First")).Id, oleauto::Variant(QString::fromLatin1(firsts[index % 6])));
        values.SetValue(stored.GetByName(QStringLiteral("Last")).Id, oleauto::Variant(QString::fromLatin1(lasts[index % 5])));
        values.SetValue(stored.GetByName(QStringLiteral("Grade")).Id, oleauto::Variant(QString::number(1 + index % 3)));
        document.CreateSubject(folders[index % 2], QStringLiteral("S%1").arg(index + 1), values);
    }
}

// Each command's key runs the command through the view, as the frame's routing does; the
// populate and change-case keys run the command of the shown tab's kind.
void AddCommandKeys(QMainWindow& window, CDetailsDataView& view)
{
    // The tab is read on each key press, not when the keys are set up. Any index other than
    // families or folders falls back to the subjects command.
    const auto byTab = [&view](unsigned int subjects, unsigned int families, unsigned int folders) {
        const int tab = view.findChild<QTabWidget*>()->currentIndex();
        DispatchCommand(view, tab == CDetailsDataView::FamiliesPage ? families
                              : tab == CDetailsDataView::FoldersPage ? folders
                                                                     : subjects);
    };
    // Each entry copies byTab, since the shortcuts outlive this function. The copy still refers to
    // the view itself, not to a local.
    const std::pair<const char*, std::function<void()>> kindKeys[] = {
        {"Ctrl+P", [=] { byTab(ID_DETAILS_POPULATE_SUBJECTS, ID_DETAILS_POPULATE_FAMILIES, ID_DETAILS_POPULATE_FOLDERS); }},
        {"Ctrl+E", [=] { byTab(ID_DETAILS_CHANGE_CASE_SUBJECTS, ID_DETAILS_CHANGE_CASE_FAMILIES, ID_DETAILS_CHANGE_CASE_FOLDERS); }}};
    for (const auto& [key, run] : kindKeys) {
        auto* shortcut = new QShortcut(QKeySequence(QString::fromLatin1(key)), &window);
        shortcut->setContext(Qt::WindowShortcut);
        QObject::connect(shortcut, &QShortcut::activated, &view, run);
    }
    const std::pair<const char*, unsigned int> keys[] = {
        {"Del", ID_DETAILS_DELETE},          {"Ctrl+D", ID_DETAILS_DUPLICATE},      {"Ctrl+H", ID_DETAILS_SET_HOME_FOLDER},
        {"Ctrl+M", ID_DETAILS_SET_RESPONSIBLE}, {"Ctrl+K", ID_DETAILS_COPY_KEY},   {"Ctrl+A", ID_DETAILS_SELECT_ALL},
        {"Ctrl+R", ID_DETAILS_RETOUCH_MARK}, {"Ctrl+U", ID_DETAILS_UNIQUE_KEYS},  {"Ctrl+Shift+D", ID_DETAILS_DOUBLE_ENTRY},
        {"Ctrl+L", ID_DETAILS_COLUMNS}};
    for (const auto& [key, id] : keys) {
        auto* shortcut = new QShortcut(QKeySequence(QString::fromLatin1(key)), &window);
        shortcut->setContext(Qt::WindowShortcut);
        // The id is copied into the lambda because the keys array ends with this function. Passing
        // the view as context drops the connection when the view is destroyed, so the lambda can't
        // run on a dead view.
        QObject::connect(shortcut, &QShortcut::activated, &view, [&view, id = id] { DispatchCommand(view, id); });
    }
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    // Declared before the document and the window, so the folder is removed only after both are
    // gone.
    QTemporaryDir temporary;
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temporary.path();
    qputenv("BREVANTO_SETTINGS_DIR", (folder + QStringLiteral("/settings")).toUtf8());
    // The path ends in a slash here, while the settings and job paths add their own to the bare
    // folder.
    GetJobFileSettings().FilesPath = folder + u'/';
    GetColorManagementSettings().BitmapSpace = 0;

    CTheDocument document(0);
    auto backEnd = std::make_shared<CTheDocumentQZH>(document);
    document.SetImpl(backEnd);

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Details data view"));
    // The window takes ownership through setCentralWidget. It is declared after the document, so
    // the view is destroyed before the document it points to.
    auto* view = new CDetailsDataView(&document);
    if (!view->Create())
        return 1;
    window.setCentralWidget(view);
    window.resize(view->GetDesignSize() * 2);
    AddCommandKeys(window, *view);
    window.show();

    // The view is already built and on screen when the job opens, so it goes from no job to an
    // open one while running.
    if (!backEnd->NewJob(folder + QStringLiteral("/host.qzh"), 0, {}, false))
        return 1;
    FillJob(document);
    view->SetActive(true);
    view->ShowAll();
    const int result = application.exec();
    // Detaches the back end while the document, view and window are all still alive, before the
    // locals are destroyed in reverse order.
    document.SetImpl(nullptr);
    return result;
}
