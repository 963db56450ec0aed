#include "support/schoolday/schooldayfiles.h"

#include "document/defaultdetailfields.h"
#include "document/details/detailsimportsettings.h"
#include "document/detailfieldset.h"
#include "document/images/facecapturelimits.h"
#include "document/images/faces.h"
#include "document/images/imagefaces.h"
#include "document/templates/cutmarks.h"
#include "document/templates/designtemplate.h"
#include "designengine/designpage.h"
#include "designengine/textelements.h"
#include "support/grouppages/grouppagesupport.h"
#include "imaging/units.h"
#include "support/picturefiles/picturefiles.h"
#include "render/interfacequery.h"
#include "com/classregistry.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <memory>
#include <numeric>

namespace schoolday {
namespace {

// The photographs of one large face each, and the part of each photograph that face stands
// in (fractions of its size): some show one person several times side by side, as a
// tutorial's before and after. The others of scripts/facephotos show faces too small to
// tell from their own variants, or (faceDetection.png) one that the detector no longer finds
// once cut tight.
struct FacePhoto {
    const char* file;
    QRectF part;
};
const QRectF kWhole(0, 0, 1, 1);
const FacePhoto kFacePhotos[] = {{"face_swapped.jpg", kWhole},
                                 {"julia_facedetect_sample.jpg", kWhole},
                                 {"astronaut.png", kWhole},
                                 {"grace_hopper.jpg", kWhole},
                                 {"example.jpg", QRectF(0, 0, 1.0 / 3, 1)},
                                 {"12.jpg", QRectF(0, 0, 1.0 / 3, 1)},
                                 {"05.jpg", QRectF(0, 0, 1.0 / 3, 1)},
                                 {"230501201_1.jpg", kWhole},
                                 {"227943776_1.jpg", kWhole},
                                 {"ab.jpg", kWhole},
                                 {"Cascade_Classifier_Tutorial_Result_Haar.jpg", kWhole},
                                 {"qt-logo.jpg", QRectF(0, 0, 0.38, 1)},
                                 {"qt-logo.jpg", QRectF(0.6, 0, 0.4, 1)},
                                 {"new_wave_2.jpg", kWhole},
                                 {"jesper_2.jpg", kWhole}};

const char* const kFirstNames[] = {"Ada", "Ben", "Cora", "Dan", "Eve", "Finn", "Gina", "Hugo", "Iris", "Jack",
                                   "Kira", "Leo", "Mona", "Ned", "Olga", "Paul", "Rosa", "Sam", "Tara", "Umar",
                                   "Vera", "Will", "Xena", "Yuri", "Zoe", "Amos", "Bea", "Carl", "Dora", "Emil",
                                   "Faye", "Gus", "Hana", "Ivan", "Jo", "Karl", "Lena", "Max", "Nora", "Otto"};
const char* const kLastNames[] = {"Abbott", "Baker", "Carter", "Dalton", "Ellis", "Fisher", "Garner", "Harper",
                                  "Ingram", "Jensen", "Keller", "Lawson", "Mercer", "Nolan", "Osborn", "Porter",
                                  "Quinn", "Rhodes", "Sutton", "Turner", "Upton", "Vance", "Walsh", "Yates",
                                  "Zeller", "Archer", "Bishop", "Cooper", "Dunn", "Everett", "Foster", "Gibbs",
                                  "Hayes", "Irwin", "Jordan", "Knight", "Lowe", "Marsh", "Norris", "Oakley",
                                  "Parker", "Reed", "Shaw", "Tate", "Vaughn", "Webb", "York", "Ashby", "Boyle",
                                  "Clarke"};

// Subjects who share a face photograph are told apart by the shape of their faces: each is
// stretched upright and slanted its own way, which the recogniser, levelling and scaling
// faces on their eyes alone, still sees; mirrored or not. Past those, face paint: dots at half
// of these places (in fractions of the face's size from its centre, clear of eyes and mouth).
constexpr std::array kStretches{1.0, 1.14, 1.28};
constexpr std::array kSlants{0.0, 0.15};
// Light from neither side, from the left, from the right: the darker side's share of the light.
constexpr std::array kShades{1.0, 0.45, -0.45};
constexpr std::array<QPointF, 12> kDotPlaces{
    QPointF(-0.3, -0.42), QPointF(-0.1, -0.44), QPointF(0.1, -0.44), QPointF(0.3, -0.42),
    QPointF(-0.4, 0.08),  QPointF(-0.26, 0.14), QPointF(0.26, 0.14), QPointF(0.4, 0.08),
    QPointF(-0.3, 0.42),  QPointF(-0.12, 0.48), QPointF(0.12, 0.48), QPointF(0.3, 0.42)};
constexpr double kDotRadius = 0.055;
constexpr int kDotsApart = 6;
// Faces of the photographs smaller than this (pixels) are left out.
constexpr double kSmallestFace = 80.0;
// Fine enough that a face keeps its likeness to its own portrait through both files.
constexpr int kJpegQuality = 97;
// A cut is this many times the face's size.
constexpr double kCutPerFace = 1.7;
// The share of the stored faces' angle limits that a portrait's face stays within, the
// smallest face the job looks for in a portrait, and how many heads are tried for each one
// kept before the photographs are taken to give too few.
constexpr double kAngleShare = 0.8;
constexpr double kPortraitMinFace = 50.0;
constexpr int kMostTriesPerHead = 4;
constexpr int kMostPortraitsARound = 256;

// Sets of six of the twelve places, each differing from every other in at least six.
const std::vector<unsigned>& DotSets()
{
    static const std::vector<unsigned> sets = [] {
        std::vector<unsigned> chosen{0u};
        for (unsigned set = 0; set < (1u << kDotPlaces.size()); ++set) {
            if (std::popcount(set) != int(kDotPlaces.size()) / 2)
                continue;
            if (std::all_of(chosen.begin(), chosen.end(), [set](unsigned other) { return std::popcount(set ^ other) >= kDotsApart; }))
                chosen.push_back(set);
        }
        return chosen;
    }();
    return sets;
}

// The head a portrait shows, also pasted on the group photo: the face with room around it on a
// plain background, in the portrait's shape.
constexpr QSize kHead{300, 375};
const QColor kPortraitBackground(188, 200, 214);

bool Fail(QString* error, const QString& reason)
{
    if (error)
        *error = reason;
    return false;
}

// A square around each face the engine finds in the photographs, larger than the face so that
// the detector sees a whole head again.
std::vector<QImage> FaceCuts(const QString& folder, Faces& engine)
{
    std::vector<QImage> cuts;
    for (const FacePhoto& source : kFacePhotos) {
        const QImage photo(QDir(folder).filePath(QString::fromLatin1(source.file)));
        if (photo.isNull())
            continue;
        for (const Face& face : engine.process(photo, {0, 30})) {
            if (!source.part.contains(QPointF(face.captureX, face.captureY)))
                continue;
            const double size = std::max(face.captureCX * photo.width(), face.captureCY * photo.height());
            // A small face in the background of a photograph, blown up to a portrait's size,
            // has too little detail left to be told from its own variants.
            if (size < kSmallestFace)
                continue;
            const double side = kCutPerFace * size;
            const QPointF centre(face.captureX * photo.width(), face.captureY * photo.height());
            const int pixels = int(side);
            QImage cut(pixels, pixels, QImage::Format_RGB32);
            cut.fill(kPortraitBackground);
            {
                // Only the face's own part of the photograph: a neighbouring copy of it would
                // be a second face in the portrait.
                const QRectF square(centre - QPointF(side / 2, side / 2), QSizeF(side, side));
                const QRectF part(source.part.x() * photo.width(), source.part.y() * photo.height(),
                                  source.part.width() * photo.width(), source.part.height() * photo.height());
                const QRectF taken = square & part;
                QPainter painter(&cut);
                painter.drawImage(taken.topLeft() - square.topLeft(), photo, taken);
            }
            cuts.push_back(cut);
        }
    }
    return cuts;
}

// Light falling from one side: the far side keeps the share of its light (negative: the light
// comes from the right).
void ShadeSideways(QImage& cut, double share)
{
    QPainter painter(&cut);
    painter.setCompositionMode(QPainter::CompositionMode_Multiply);
    QLinearGradient light(0, 0, cut.width(), 0);
    const QColor full(255, 255, 255);
    const int dark = int(255 * std::abs(share));
    light.setColorAt(share > 0 ? 0 : 1, full);
    light.setColorAt(share > 0 ? 1 : 0, QColor(dark, dark, dark));
    painter.fillRect(cut.rect(), light);
}

void PaintDots(QImage& cut, unsigned set)
{
    const double face = cut.width() / kCutPerFace;
    const QPointF centre(cut.width() / 2.0, cut.height() / 2.0);
    QPainter painter(&cut);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(40, 24, 96));
    for (std::size_t place = 0; place < kDotPlaces.size(); ++place) {
        if (set & (1u << place))
            painter.drawEllipse(centre + kDotPlaces[place] * face, kDotRadius * face, kDotRadius * face);
    }
}

// The head of the subject with that number: which face, its shape, its dots and whether it is
// mirrored follow from the number, so that the first cuts × 36 × DotSets() subjects of a job
// each have a face of their own.
QImage Head(const std::vector<QImage>& cuts, int number)
{
    const int count = int(cuts.size());
    QImage cut = cuts[std::size_t(number % count)];
    const int variant = number / count;
    const bool mirrored = variant % 2 == 1;
    const int shape = variant / 2;
    const int stretches = int(kStretches.size());
    const int slants = int(kSlants.size());
    const int shades = int(kShades.size());
    const double stretch = kStretches[std::size_t(shape % stretches)];
    const double slant = kSlants[std::size_t(shape / stretches % slants)];
    const double shade = kShades[std::size_t(shape / (stretches * slants) % shades)];
    PaintDots(cut, DotSets()[std::size_t(shape / (stretches * slants * shades)) % DotSets().size()]);
    if (shade != 1.0)
        ShadeSideways(cut, shade);
    QImage head(kHead, QImage::Format_RGB32);
    head.fill(kPortraitBackground);
    QPainter painter(&head);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.translate(kHead.width() / 2.0, kHead.height() / 2.0);
    painter.scale(mirrored ? -1.0 : 1.0, stretch);
    painter.shear(slant, 0.0);
    const double side = kHead.width() * 0.8;
    painter.drawImage(QRectF(-side / 2, -side / 2, side, side), cut);
    return head;
}

// The portrait of the head with that number, as the studio took it.
QImage Portrait(const std::vector<QImage>& cuts, int number, const QSize& size)
{
    return Head(cuts, number).scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

// The numbers of the first heads whose portraits the job keeps a face of: a stretched or
// slanted face can read as a head turned past the angles within which the program stores
// faces, and a studio would take such a portrait again. The face must stay well within them,
// so that the portrait's file, coded once more, keeps it too.
std::vector<int> UsableHeads(const std::vector<QImage>& cuts, std::size_t count, const QSize& size, Faces& engine)
{
    FaceCaptureLimits limits = GetFaceCaptureLimits();
    limits.maxPitch *= kAngleShare;
    limits.maxYaw *= kAngleShare;
    limits.maxRoll *= kAngleShare;
    std::vector<int> heads;
    int tried = 0;
    const int most = int(count) * kMostTriesPerHead;
    // Rounds of twice as many heads as are still wanted, their faces found on every core; a
    // job of thousands of subjects holds a round's portraits in memory a few hundred at a time.
    while (heads.size() < count && tried < most) {
        const int round = std::min({2 * int(count - heads.size()), most - tried, kMostPortraitsARound});
        QList<QImage> portraits;
        for (int number = tried; number < tried + round; ++number)
            portraits.append(Portrait(cuts, number, size));
        const std::unique_ptr<Faces::Batch> found = engine.processAhead(portraits, {0, kPortraitMinFace});
        for (int number = tried; number < tried + round; ++number) {
            const QList<Face> faces = found->next().faces;
            if (faces.size() == 1 && FilterFacesByAngle(faces, limits).size() == 1 && heads.size() < count)
                heads.push_back(number);
        }
        tried += round;
    }
    return heads;
}

// A soft vertical gradient, as a backdrop in a school hall might be.
QImage Backdrop(const QSize& size)
{
    QImage backdrop(size, QImage::Format_RGB32);
    QPainter painter(&backdrop);
    QLinearGradient gradient(0, 0, 0, size.height());
    gradient.setColorAt(0, QColor(70, 96, 130));
    gradient.setColorAt(1, QColor(150, 170, 190));
    painter.fillRect(backdrop.rect(), gradient);
    return backdrop;
}

bool WriteClassList(const Files& files, QString* error)
{
    QByteArray text;
    for (const Subject& subject : files.subjects) {
        text += QStringLiteral("%1,%2,%3,%4\r\n")
                    .arg(subject.id, subject.lastName, subject.firstName, files.classes[std::size_t(subject.classIndex)].name)
                    .toUtf8();
    }
    QFile file(files.classList);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        return Fail(error, QStringLiteral("cannot write %1").arg(files.classList));
    return true;
}

// The class's portraits, and its group photo with its subjects in rows across it, each head in
// a cell of its own. Classes are made side by side: each writes only its own subjects' places.
bool WriteClassPictures(Files& files, Class& group, const std::vector<QImage>& cuts, const std::vector<int>& heads,
                        const Shape& shape, QString* error)
{
    const int count = int(group.subjects.size());
    const double aspect = double(shape.groupPhoto.width()) / shape.groupPhoto.height();
    const int columns = std::max(1, int(std::ceil(std::sqrt(count * aspect))));
    const int rows = std::max(1, (count + columns - 1) / columns);
    QImage photo = Backdrop(shape.groupPhoto);
    QPainter painter(&photo);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSizeF cell(double(photo.width()) / columns, double(photo.height()) / rows);
    for (int n = 0; n < count; ++n) {
        const int number = group.subjects[std::size_t(n)];
        Subject& subject = files.subjects[std::size_t(number)];
        const QImage portrait = Portrait(cuts, heads[std::size_t(number)], shape.portrait);
        if (!portrait.save(subject.portrait, "JPEG", kJpegQuality))
            return Fail(error, QStringLiteral("cannot write %1").arg(subject.portrait));
        // The portrait's own pixels where the cell has room for them, so that the face the
        // names step finds is the one the portrait shows, not a resampled copy of it.
        const QRectF box(QPointF((n % columns) * cell.width(), (n / columns) * cell.height()), cell);
        QSizeF fitted = portrait.size();
        if (fitted.width() > box.width() * 0.95 || fitted.height() > box.height() * 0.95)
            fitted = fitted.scaled(box.size() * 0.95, Qt::KeepAspectRatio);
        const QRectF target(QPointF(std::floor(box.center().x() - fitted.width() / 2),
                                    std::floor(box.center().y() - fitted.height() / 2)), fitted);
        painter.drawImage(target, portrait);
        subject.place = QRectF(target.x() / photo.width(), target.y() / photo.height(), target.width() / photo.width(),
                               target.height() / photo.height());
    }
    painter.end();
    if (!picturefiles::WriteJpeg(group.groupPhoto, photo, group.barcode, kJpegQuality))
        return Fail(error, QStringLiteral("cannot write %1").arg(group.groupPhoto));
    return true;
}

QRectF Fractions(const qyvImage::TQyvFrame& frame, double width, double height)
{
    return QRectF((frame.x - frame.width / 2) / width, (frame.y - frame.height / 2) / height, frame.width / width,
                  frame.height / height);
}

// The group template: the photo, the names and the code as every group test's template has
// them, the school's name in the gap between photo and names, and a soft cut mark that tells
// the cutter where to trim without splitting the page.
bool WriteTemplate(Files& files, QString* error)
{
    const double width = files.pageWidth;
    const double height = files.pageHeight;
    const qyvImage::TQyvFrame caption{qyvImage::kUnitInches, width / 2, height * 0.5, width * 0.8, height * 0.08, 0.0};
    files.layout.photo = Fractions({qyvImage::kUnitInches, width / 2, height / 4, width * 0.8, height * 0.4, 0.0}, width, height);
    files.layout.schoolName = Fractions(caption, width, height);
    files.layout.names = Fractions({qyvImage::kUnitInches, width / 2, height * 0.7, width * 0.9, height * 0.3, 0.0}, width, height);
    files.layout.code = Fractions({qyvImage::kUnitInches, width / 2, height * 0.92, width * 0.6, height * 0.1, 0.0}, width, height);
    const QString school = files.school;
    const auto more = [&caption, school](IDesignPage& page, CDesignTemplate& design) {
        ComPtr<IDesignTextFrame> text;
        if (FAILED(CoCreateInstance(CLSID_DesignTextObject, nullptr, CLSCTX_ALL, IID_IDesignTextFrame,
                                    reinterpret_cast<void**>(text.ReleaseAndGetAddressOf()))))
            return false;
        qyvImage::TextParaFormat centred;
        centred.mask = qyvImage::kTextParaAlignment;
        centred.alignment = 1;
        const auto element = Query<IDesignElement>(text.Get(), IID_IDesignElement);
        if (!element || FAILED(text->SetText(reinterpret_cast<const char16_t*>(school.utf16()), std::int32_t(school.size())))
            || FAILED(text->SetParaFormat(0, -1, centred)) || FAILED(text->SetFitToFrame(VARIANT_TRUE))
            || FAILED(text->SetVerticalAlignment(kTextMiddle)) || FAILED(page.AddChild(element.Get(), u"school", caption)))
            return false;
        CCutMarks marks = design.GetCutMarks();
        marks.m_unit = qyvImage::kUnitInches;
        marks.m_horizontal = true;
        marks.m_marks = {CutMark{0.25, false, false}};
        design.SetCutMarks(marks);
        return true;
    };
    if (!SaveGroupTemplate(files.templateFile, qyvImage::kUnitInches, width, height, QStringLiteral("BRIGHTWATER"), more))
        return Fail(error, QStringLiteral("cannot write %1").arg(files.templateFile));
    return true;
}

bool MakeFolder(const QString& path, QString* error)
{
    return QDir().mkpath(path) || Fail(error, QStringLiteral("cannot make %1").arg(path));
}

} // namespace

QString Subject::printedName() const
{
    return firstName + QLatin1Char(' ') + lastName;
}

bool Make(const QString& folder, const Shape& shape, Faces& engine, Files& files, QString* error)
{
    const QDir root(folder);
    files = Files();
    files.school = QStringLiteral("Brightwater Primary School");
    files.classList = root.filePath(QStringLiteral("classlist.csv"));
    files.portraitFolder = root.filePath(QStringLiteral("portraits"));
    files.groupPhotoFolder = root.filePath(QStringLiteral("groups"));
    files.templateFolder = root.filePath(QStringLiteral("templates"));
    files.templateName = QStringLiteral("Class Group");
    files.templateFile = QDir(files.templateFolder).filePath(files.templateName + QStringLiteral(".qxw"));
    if (!MakeFolder(files.portraitFolder, error) || !MakeFolder(files.groupPhotoFolder, error)
        || !MakeFolder(files.templateFolder, error))
        return false;

    const std::vector<QImage> cuts = FaceCuts(shape.facePhotos, engine);
    if (cuts.size() < 3)
        return Fail(error, QStringLiteral("only %1 faces in the photographs of %2").arg(cuts.size()).arg(shape.facePhotos));

    const int firstCount = int(std::size(kFirstNames));
    const int lastCount = int(std::size(kLastNames));
    for (int c = 0; c < shape.classes; ++c) {
        Class group;
        group.name = QStringLiteral("Class %1").arg(c + 1, 2, 10, QLatin1Char('0'));
        group.barcode = QStringLiteral("/%F") + group.name;
        group.groupPhoto = QDir(files.groupPhotoFolder).filePath(group.name + QStringLiteral(".jpg"));
        for (int s = 0; s < shape.subjectsPerClass; ++s) {
            const int number = int(files.subjects.size());
            Subject subject;
            subject.id = QStringLiteral("S%1").arg(number + 1, 5, 10, QLatin1Char('0'));
            // Walking both lists at once with coprime lengths gives each of the first
            // firstCount × lastCount subjects a name of its own.
            subject.firstName = QString::fromLatin1(kFirstNames[number % firstCount]);
            subject.lastName = QString::fromLatin1(kLastNames[(number + number / (firstCount * lastCount)) % lastCount]);
            subject.classIndex = c;
            subject.portrait = QDir(files.portraitFolder).filePath(subject.id + QStringLiteral(".jpg"));
            group.subjects.push_back(number);
            files.subjects.push_back(subject);
        }
        files.classes.push_back(group);
    }
    const std::vector<int> heads = UsableHeads(cuts, files.subjects.size(), shape.portrait, engine);
    if (heads.size() < files.subjects.size())
        return Fail(error, QStringLiteral("only %1 usable portraits from the photographs of %2").arg(heads.size()).arg(shape.facePhotos));
    std::vector<QString> failures(files.classes.size());
    std::vector<int> order(files.classes.size());
    std::iota(order.begin(), order.end(), 0);
    QtConcurrent::blockingMap(order, [&](int c) {
        WriteClassPictures(files, files.classes[std::size_t(c)], cuts, heads, shape, &failures[std::size_t(c)]);
    });
    for (const QString& failure : failures) {
        if (!failure.isEmpty())
            return Fail(error, failure);
    }
    return WriteClassList(files, error) && WriteTemplate(files, error);
}

void SetClassListImport(DetailsImportSettings& settings)
{
    settings = DetailsImportSettings();
    settings.FileType = 1;
    settings.FieldDelimiter = u',';
    settings.FieldFolder.No = kColumnClass;
    settings.FieldItem.No = kColumnId;
    settings.ItemUniqueField = QStringLiteral("ID");
    settings.SetFieldMapItem(QStringLiteral("ID"), {0, 0, kColumnId});
    settings.SetFieldMapItem(QStringLiteral("Lastname"), {0, 0, kColumnLastName});
    settings.SetFieldMapItem(QStringLiteral("Firstname"), {0, 0, kColumnFirstName});
}

DetailFields NewJobSubjectFields()
{
    DetailFieldSet standard;
    AddStandardDetailsFields(standard);
    DetailFields fields;
    for (int i = 0; i < standard.ItemFields.GetCount(); ++i) {
        DetailFieldDef definition = standard.ItemFields.GetAt(i);
        definition.Id.clear();
        fields = fields.WithField(definition);
    }
    return fields;
}

} // namespace schoolday
