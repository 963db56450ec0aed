#pragma once

#include <QRectF>
#include <QSize>
#include <QString>

#include <vector>

class DetailFields;
class Faces;
struct DetailsImportSettings;

// What a studio brings home from a school's group day, made in a folder by the tests and the
// benchmarks of the whole road: the class list, a portrait of each subject, a group photo of
// each class with its barcode in the EXIF user comment, and the group template. Every face is
// cut from the face photographs of scripts/facephotos; each subject's face is a variant of its
// own (mirrored, turned or stretched), so the portrait and the face on the group photo match
// each other and no other subject's.
namespace schoolday {

struct Shape {
    int classes = 3;
    int subjectsPerClass = 30;
    QSize groupPhoto{3000, 2000};
    QSize portrait{240, 300};
    // The folder scripts/facephotos fills.
    QString facePhotos;
};

struct Subject {
    // The subject's "ID" value: unique, and the portrait's file name without ".jpg".
    QString id;
    QString firstName;
    QString lastName;
    int classIndex = 0;
    QString portrait;
    // Where the subject's face stands on the class's group photo, in fractions of its size.
    QRectF place;
    // How the names element prints the subject: first name, a space, last name.
    QString printedName() const;
};

struct Class {
    // The folder the class list puts the class's subjects in.
    QString name;
    // The text in the group photo's EXIF user comment: the folder prefix and the name.
    QString barcode;
    QString groupPhoto;
    // Indexes into Files::subjects.
    std::vector<int> subjects;
};

// Where the group template puts its elements, in fractions of the page (top left 0, 0).
struct TemplateLayout {
    QRectF photo;
    QRectF schoolName;
    QRectF names;
    QRectF code;
};

struct Files {
    QString school;
    QString classList;
    QString portraitFolder;
    QString groupPhotoFolder;
    // The template folder holds the one template file, named after the template.
    QString templateFolder;
    QString templateName;
    QString templateFile;
    // Inches.
    double pageWidth = 10.0;
    double pageHeight = 8.0;
    TemplateLayout layout;
    std::vector<Class> classes;
    std::vector<Subject> subjects;
};

// The columns of the class list, one subject a line, fields delimited by commas, no header
// line: the standard subject fields of a new job and the class.
enum ClassListColumn { kColumnId = 1, kColumnLastName, kColumnFirstName, kColumnClass };

// Makes everything in the folder (which must exist). The engine finds the faces in the face
// photographs and in the portraits, which it processes ahead on every core; the imaging and
// design engines must be registered for the template. False, with the reason, when a file
// could not be made or the photographs give too few faces or usable portraits.
bool Make(const QString& folder, const Shape& shape, Faces& engine, Files& files, QString* error);

// The class-list import's settings for the file Make writes: its columns onto the standard
// subject fields and the folder, subjects found again by their "ID".
void SetClassListImport(DetailsImportSettings& settings);

// The standard subject fields a new job starts with, which the class list fills, without ids:
// the back end that stores them gives them its own (an SQL job's are its rows').
DetailFields NewJobSubjectFields();

} // namespace schoolday
