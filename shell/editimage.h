#pragma once

#include "imaging/interfaces.h"
#include "storage/comptr.h"

#include <QDateTime>
#include <QString>

#include <map>

class QWidget;

// What a file looked like at one moment: whether it existed, its modification time to the
// finest resolution the file system keeps and its size.
struct FileStamp {
    bool Exists = false;
    QDateTime Modified;
    qint64 Size = 0;

    static FileStamp Of(const QString& path);
    bool operator==(const FileStamp& other) const;
};

// One file handed to the editor.
struct TempFile {
    // True when the session made the file and deletes it when it ends.
    bool Owns = false;
    QString Path;
    FileStamp Before; // just before the editor started
    FileStamp After;  // when the user clicked "Continue"
};

// One session with the outside image editor: images are added under keys, the editor gets all
// their files in one start, and once the user has clicked "Continue" every file that changed is
// loaded back. An image with a file of its own is edited in place; any other is first written
// to a new temporary TIFF file, which the session deletes when it ends.
class CEditImage {
public:
    // program: the editor to start; normally ImageEditorProgram().
    explicit CEditImage(QString program);
    ~CEditImage();

    CEditImage(const CEditImage&) = delete;
    CEditImage& operator=(const CEditImage&) = delete;

    // Registers an existing file under key (replacing an entry of the key); it is never deleted.
    void AddFile(const QString& key, const QString& path);
    // Writes the image to a new temporary TIFF file and registers that under key. A file that
    // cannot be made or written raises ComError.
    void AddBitmap(const QString& key, qyvImage::IImage* image);
    bool Contains(const QString& key) const;
    // A copy of the key's entry; an empty one when there is none.
    TempFile GetFile(const QString& key) const;

    // Starts the editor with every file, in key order, each its own argument, and waits in a
    // "Continue" window over the disabled parent until the user is done. False, after an
    // error box, when the editor cannot be started.
    bool DoIt(QWidget* parent);
    // The key's file loaded into a new image when it changed during DoIt; null when it did
    // not or cannot be loaded.
    ComPtr<qyvImage::IImage> LoadResult(const QString& key) const;

    // Starts program with the arguments, unchanged and without a shell, in folder (empty: the
    // program's own folder). False, after the error box "Application: %s\nError: %s", when it
    // cannot be started.
    static bool StartProgram(const QString& program, const QStringList& arguments, const QString& folder);

private:
    QString m_program;
    std::map<QString, TempFile> m_files;
};
