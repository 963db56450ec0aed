/*
 * Reads a job back through its document, and a printed page back through OCR, so that tests can
 * compare both with the files the group day was made from. Class folders are found by name and
 * subjects by the text of their ID; a page's photos and names are reached through the folder's
 * group. The face engine and the made files are function-local statics, set up at first use and
 * shared from then on.
 */
#include "schooldayroad.h"

#include "../faceengine/facephotos.h"
#include "../print/pdf/pdffilechecks.h"

#include "document/groups/groupimages.h"
#include "document/thedocument.h"
#include "faceengine/facesdlib.h"
#include "platform/designengine/designenginetestsupport.h"

#include <sstream>

namespace schooldayroad {
namespace {

QString TextOf(const oleauto::Variant& value)
{
    // A value that is not a string reads as an empty text.
    return value.vt() == VT_BSTR ? oleauto::ToQString(value.get().bstrVal) : QString();
}

// A word as the reader gives it, without the punctuation the names block puts between names.
QString Bare(QString word)
{
    // "(Anna)," becomes "Anna", "O'Neil" keeps its inner apostrophe and "--" ends up empty, which
    // is why both loops test for that first.
    while (!word.isEmpty() && !word.back().isLetterOrNumber())
        word.chop(1);
    while (!word.isEmpty() && !word.front().isLetterOrNumber())
        word.remove(0, 1);
    return word;
}

} // namespace

Faces& SharedEngine()
{
    // The models are set up before the engine is made. It is never deleted, so no destructor runs
    // for it at program exit.
    static Faces_Dlib* const engine = [] {
        UseSystemFaceModels();
        return new Faces_Dlib;
    }();
    return *engine;
}

const schoolday::Files& SharedFiles()
{
    // Static as well, because its destructor removes the folder with the made files; the
    // initializer below needs its path.
    static QTemporaryDir folder;
    static const schoolday::Files files = [] {
        schoolday::Files made;
        if (!HaveFacePhotos())
            return made;
        designenginetest::RegisterEngines();
        schoolday::Shape shape;
        shape.facePhotos = FacePhotosFolder();
        QString error;
        // An engine of the making's own: the road's engine makes its helpers when the road's
        // command runs, with the options the command sets.
        UseSystemFaceModels();
        Faces_Dlib making;
        // A failed making is kept like a good one: the failure is recorded with the first test
        // that asks, and SchoolDayRoad finds no subjects and skips.
        if (!schoolday::Make(folder.path(), shape, making, made, &error)) {
            ADD_FAILURE() << error.toStdString();
            return schoolday::Files();
        }
        return made;
    }();
    return files;
}

bool PrintedPage::Shows(const QString& text, const QRectF& area) const
{
    const QStringList wanted = text.split(u' ', Qt::SkipEmptyParts);
    // Tries each run of neighbouring words: two wanted words among five give starts 0 to 3. The
    // sum stands on the left because a subtraction would wrap around when the page has fewer words
    // than wanted. A text without words is found at once.
    for (std::size_t start = 0; start + std::size_t(wanted.size()) <= words.size(); ++start) {
        bool all = true;
        for (int k = 0; k < wanted.size() && all; ++k) {
            const Word& word = words[start + std::size_t(k)];
            // Only the page's word is stripped, so a wanted word with punctuation at either end
            // never matches. The centre decides, so a box may reach over the area's edge.
            all = Bare(word.text) == wanted[k] && area.contains(word.box.center());
        }
        if (all)
            return true;
    }
    return false;
}

std::string PrintedPage::Words() const
{
    std::ostringstream out;
    for (const Word& word : words)
        out << word.text.toStdString() << " (" << word.box.x() << "," << word.box.y() << ") ";
    return out.str();
}

PrintedPage ReadPrintedPage(const QString& pdf)
{
    PrintedPage page;
    page.picture = pdftest::RenderPage(pdf, 1, 150);
    if (page.picture.isNull())
        return page;
    QTemporaryDir folder;
    const QString picture = folder.filePath(QStringLiteral("page.png"));
    if (!page.picture.save(picture))
        return page;
    int exitCode = 0;
    const QString tsv = pdftest::RunTool(QStringLiteral("tesseract"), {picture, QStringLiteral("-"), QStringLiteral("tsv")}, exitCode);
    EXPECT_EQ(exitCode, 0) << tsv.toStdString();
    // Columns: level, page, block, paragraph, line, word, left, top, width, height, confidence,
    // text; level 5 is a word.
    const double width = page.picture.width();
    const double height = page.picture.height();
    for (const QString& line : tsv.split(u'\n')) {
        const QStringList cells = line.split(u'\t');
        // Drops the heading row, the rows of larger units and blank words. The cell count is
        // tested first, so that an empty last line is not indexed.
        if (cells.size() < 12 || cells[0] != QLatin1String("5") || cells[11].trimmed().isEmpty())
            continue;
        // Pixels become fractions: on a picture 1200 wide, a word at left 300 and 60 wide gets x
        // 0.25 and width 0.05.
        page.words.push_back({cells[11].trimmed(), QRectF(cells[6].toDouble() / width, cells[7].toDouble() / height,
                                                          cells[8].toDouble() / width, cells[9].toDouble() / height)});
    }
    return page;
}

Road::Road(CTheDocument& document)
    : RoadSteps(document)
    , m_document(document)
{
}

CObjectID Road::FolderNamed(const QString& name)
{
    for (const CObjectID& folder : m_document.GetFolders()) {
        if (m_document.GetFolderName(folder) == name)
            return folder;
    }
    return CObjectID();
}

QStringList Road::PagePhotos(const CObjectID& folder)
{
    QStringList names;
    if (!m_document.HasFolderGroup(folder))
        return names;
    const CGroupImages images = m_document.GetGroupImages(m_document.GetFolderGroup(folder));
    for (std::int32_t i = 0; i < images.GetCount(); ++i)
        names << m_document.GetImageName(images.GetAt(i).ImageID, true);
    return names;
}

QString Road::IdOf(const CObjectID& subject)
{
    const DetailFields& fields = m_document.GetSubjectDetailFields();
    // A field named ID wins over the one marked unique; with neither, the test fails with the list
    // of field names and gets an empty text.
    if (fields.ContainsName(QStringLiteral("ID")))
        return TextOf(m_document.GetSubjectDetailValue(subject, fields.GetByName(QStringLiteral("ID")).Id));
    if (fields.ContainsSpecial(DetailSpecialUnique))
        return TextOf(m_document.GetSubjectDetailValue(subject, fields.GetBySpecial(DetailSpecialUnique).Id));
    QStringList names;
    for (int i = 0; i < fields.GetCount(); ++i)
        names << fields.GetAt(i).Name;
    ADD_FAILURE() << "no ID field among " << names.join(u',').toStdString();
    return QString();
}

CObjectID Road::SubjectWithId(const QString& id)
{
    for (const CObjectID& subject : m_document.GetSubjects()) {
        if (IdOf(subject) == id)
            return subject;
    }
    return CObjectID();
}

NamingScore Road::ScoreNames(const schoolday::Files& files)
{
    NamingScore score;
    for (const schoolday::Class& group : files.classes) {
        const CObjectID folder = FolderNamed(group.name);
        // A class without a folder or group page adds nothing to any count, so the number of faces
        // has to be looked at along with the share named right.
        if (folder.isEmpty() || !m_document.HasFolderGroup(folder))
            continue;
        const CGroupNames names = m_document.GetGroupNames(m_document.GetFolderGroup(folder));
        for (std::int32_t row = 0; row < names.GetRowCount(); ++row) {
            for (std::int32_t position = 0; position < names.GetNameCount(row); ++position) {
                const CGroupNames::NAME& name = names.GetName(row, position);
                if (name.FaceData.FaceID.isEmpty())
                    continue;
                ++score.faces;
                const QPointF centre(name.FaceData.FaceRecord.captureX, name.FaceData.FaceRecord.captureY);
                // A name of type 2 carries its own subject; for other types the subject stored
                // with the face counts.
                const CObjectID named = name.Type == 2 ? name.SubjectID : name.FaceData.SubjectID;
                score.named += named.isEmpty() ? 0 : 1;
                for (int n : group.subjects) {
                    const schoolday::Subject& subject = files.subjects[std::size_t(n)];
                    // The named subject must be the one whose place holds the face's centre. With
                    // 30 faces, 28 named and one of those given a neighbour's subject, the score
                    // is 30, 28 and 27.
                    if (subject.place.contains(centre) && !named.isEmpty() && IdOf(named) == subject.id)
                        ++score.right;
                }
            }
        }
    }
    return score;
}

QString Road::Snapshot()
{
    QStringList folders;
    // Both texts go in with one call, so a "%2" inside a folder name is not filled in.
    for (const CObjectID& folder : m_document.GetFolders())
        folders << QStringLiteral("%1: %2\n").arg(m_document.GetFolderName(folder), PagePhotos(folder).join(u' '));
    // Makes the text independent of the order of the folders, while a changed order of photos on a
    // page still shows. A line for a folder that sorts last can simply be appended to an earlier
    // snapshot.
    folders.sort();
    return QStringLiteral("%1 subjects\n").arg(m_document.GetSubjects().size()) + folders.join(QString());
}

QStringList Road::NamesOnPage(const schoolday::Files& files, const schoolday::Class& group)
{
    QStringList printed;
    const CObjectID folder = FolderNamed(group.name);
    if (folder.isEmpty() || !m_document.HasFolderGroup(folder))
        return printed;
    const CGroupNames names = m_document.GetGroupNames(m_document.GetFolderGroup(folder));
    for (std::int32_t row = 0; row < names.GetRowCount(); ++row) {
        for (std::int32_t position = 0; position < names.GetNameCount(row); ++position) {
            const CGroupNames::NAME& name = names.GetName(row, position);
            // Stricter than ScoreNames: a subject known only from the face does not count here.
            if (name.Type != 2)
                continue;
            const QString id = IdOf(name.SubjectID);
            // Looks through the subjects of all classes, so a name from another class on this page
            // is listed too.
            for (const schoolday::Subject& subject : files.subjects) {
                if (subject.id == id)
                    printed << subject.printedName();
            }
        }
    }
    return printed;
}

} // namespace schooldayroad
