#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// What the PDF tests ask of a written file: its bytes, whether a PDF checker and a renderer
// outside the program accept it, and the picture the renderer makes of a page.
namespace pdftest {

inline QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// The output of a tool run to its end; the exit code in exitCode (-1 when it did not run).
inline QString RunTool(const QString& program, const QStringList& arguments, int& exitCode)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    // tesseract's OpenMP threads spin against each other on a busy machine until the wait
    // runs out; one thread reads a page in a few seconds.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("OMP_THREAD_LIMIT"), QStringLiteral("1"));
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit) {
        exitCode = -1;
        return process.errorString();
    }
    exitCode = process.exitCode();
    return QString::fromLocal8Bit(process.readAll());
}

// qpdf --check finds nothing wrong (exit code 0; 3 means warnings).
inline void ExpectQpdfAccepts(const QString& path)
{
    int exitCode = 0;
    const QString output = RunTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), path}, exitCode);
    EXPECT_EQ(exitCode, 0) << output.toStdString();
}

// The page (1-based) as pdftoppm renders it at dpi; a null picture when it cannot.
inline QImage RenderPage(const QString& path, int page, int dpi)
{
    QTemporaryDir folder;
    const QString prefix = folder.filePath(QStringLiteral("page"));
    int exitCode = 0;
    const QString output = RunTool(QStringLiteral("pdftoppm"),
        {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"), QString::number(page),
         QStringLiteral("-l"), QString::number(page), QStringLiteral("-singlefile"), path, prefix},
        exitCode);
    EXPECT_EQ(exitCode, 0) << output.toStdString();
    return QImage(prefix + QStringLiteral(".png"));
}

// The text of the indirect object numbered number, between its "obj" line and "endobj".
inline QByteArray ObjectText(const QByteArray& file, int number)
{
    const QByteArray head = "\r\n" + QByteArray::number(number) + " 0 obj\r\n";
    const int start = file.indexOf(head);
    if (start < 0)
        return {};
    const int body = start + head.size();
    const int end = file.indexOf("\r\nendobj\r\n", body);
    return file.mid(body, end - body);
}

// qpdf accepts the file and pdftoppm renders its first page.
inline void ExpectValidPdf(const QString& path)
{
    ExpectQpdfAccepts(path);
    EXPECT_FALSE(RenderPage(path, 1, 10).isNull()) << path.toStdString();
}

} // namespace pdftest
