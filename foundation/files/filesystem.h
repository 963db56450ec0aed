#pragma once

#include <QString>
#include <QStringList>

// Helpers that touch the file system (or ask the system about the running program). Paths
// may come in Windows form, with "\" or "/" and a drive prefix; the paths these helpers make
// use "/". Failures come back as false or an empty text, with errno telling why; nothing
// here throws.

// Replaces the path by its full form: a relative path is taken from the current folder, "."
// and ".." are resolved; a trailing separator stays. False, and the path unchanged, for an
// empty path.
bool MakeFullPath(QString& path);

// A temporary file name in the folder (the system's temporary folder when it is empty):
// the first three characters of the prefix, the unique number as four hexadecimal digits
// and ".tmp". With the number 0 a number not yet taken is chosen and the file is made,
// empty; otherwise the name is only made. When the file cannot be made the output is
// emptied and errno kept; the result is still true, since a folder was known, so callers
// test the output.
bool MakeTempFileName(const QString& folder, const QString& prefix, unsigned uniqueNumber, QString& output);

// The path as this system's file calls take it: every "\" becomes "/".
QString LocalFilePath(QString path);

// Makes every missing folder along the path, from the root down. A drive ("X:\") or a
// server ("\\server\") is not made; a path naming only a server gives false, a path that is
// only a root true. A trailing separator is allowed.
bool CreateFolderPath(const QString& path);

// The folder of the running program, without a trailing separator (the root keeps its
// "/"); empty when it cannot be told.
QString GetModuleFolder();

// The maker's shared folder: the common files folder of the machine's settings (value
// "CommonFilesDir" of HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion) followed
// by "Vellacord Shared". Empty, with errno ENOENT, when the key is not there.
QString GetSharedFilesFolder();

// A search for the files a pattern ("D:\Jobs\*.qzh") names: folders, hidden files (whose
// names start with ".") and special files are passed over; names come in name order, the
// pattern matched without case as the system's searches match it.
class CFileFinder {
public:
    explicit CFileFinder(const QString& pattern);

    // The first name; empty when there is none.
    QString FindFirst();
    // The next name; empty at the end, or when the search has not started.
    QString FindNext();

private:
    QString m_pattern;
    QStringList m_names;
    int m_next = -1;
};
