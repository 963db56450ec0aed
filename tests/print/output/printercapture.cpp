/*
 * Finds the print jobs a test sent by polling a folder for new job files, and reads PDF files
 * through the pdfinfo, qpdf and pdftoppm programs. A CaptureWatch has to be made before the jobs
 * are sent, since the files it finds at that moment are left out later. WaitForJobs then takes
 * each new file's title from ReadPdfFacts and keeps the file if the title is wanted. The programs
 * are started by Run, which blocks while it waits for them.
 */
#include "printercapture.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>


#include <algorithm>

namespace printtest {
namespace {

QStringList CapturedFiles(const QString& folder)
{
    QStringList files = QDir(folder).entryList({QStringLiteral("job-*.data")}, QDir::Files);
    // Job numbers grow as the queue takes the jobs.
    std::sort(files.begin(), files.end(), [](const QString& a, const QString& b) {
        // Compared as numbers, since as text job-10.data would come before job-9.data: mid(4)
        // drops "job-" and the part before the first dot gives 10 and 9.
        return a.mid(4).section(u'.', 0, 0).toInt() < b.mid(4).section(u'.', 0, 0).toInt();
    });
    return files;
}

QString Run(const QString& program, const QStringList& arguments, int* exitCode = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(30000);
    if (exitCode)
        *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

CaptureWatch::CaptureWatch(QString folder)
    : m_folder(std::move(folder))
{
    for (const QString& file : CapturedFiles(m_folder))
        m_before.insert(file);
}

// A pass over the folder is finished even when count is reached within it, so the list can be
// longer than count; after the deadline it can be shorter.
QStringList CaptureWatch::WaitForJobs(const QStringList& documentNames, int count)
{
    QStringList found;
    std::set<QString> seen = m_before;
    const QDeadlineTimer deadline(20000);
    while (found.size() < count && !deadline.hasExpired()) {
        for (const QString& file : CapturedFiles(m_folder)) {
            if (seen.contains(file))
                continue;
            seen.insert(file);
            const QString path = QDir(m_folder).filePath(file);
            const QString title = ReadPdfFacts(path).title;
            // The title comes trimmed from ReadPdfFacts, so the names are trimmed as well.
            if (std::any_of(documentNames.begin(), documentNames.end(),
                            [&](const QString& name) { return name.trimmed() == title; }))
                found << path;
        }
        if (found.size() < count)
            QThread::msleep(50);
    }
    return found;
}

PdfFacts ReadPdfFacts(const QString& path)
{
    PdfFacts facts;
    // Given a page range, pdfinfo writes one size line for each page, such as "Page    1 size: 612
    // x 792 pts"; pages after the 1000th are not read.
    const QString text = Run(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                                          QStringLiteral("1000"), path});
    static const QRegularExpression size(QStringLiteral("^Page +\\d+ size: +([\\d.]+) x ([\\d.]+) pts"),
                                         QRegularExpression::MultilineOption);
    for (auto match = size.globalMatch(text); match.hasNext();) {
        const QRegularExpressionMatch page = match.next();
        facts.pageSizes.emplace_back(page.captured(1).toDouble(), page.captured(2).toDouble());
    }
    static const QRegularExpression title(QStringLiteral("^Title: +(.*)$"), QRegularExpression::MultilineOption);
    facts.title = title.match(text).captured(1).trimmed();
    return facts;
}

bool QpdfChecks(const QString& path)
{
    int exitCode = -1;
    Run(QStringLiteral("qpdf"), {QStringLiteral("--check"), path}, &exitCode);
    return exitCode == 0;
}

std::vector<QImage> RenderPdfPages(const QString& path, int dpi)
{
    QTemporaryDir folder;
    int exitCode = -1;
    Run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"), path,
                                     folder.filePath(QStringLiteral("page"))},
        &exitCode);
    std::vector<QImage> pages;
    if (exitCode != 0)
        return pages;
    // pdftoppm pads the page numbers with zeros to one width, so the order by name is the page
    // order.
    QStringList files = QDir(folder.path()).entryList({QStringLiteral("page*.png")}, QDir::Files, QDir::Name);
    for (const QString& file : files)
        pages.emplace_back(folder.filePath(file));
    return pages;
}

} // namespace printtest
