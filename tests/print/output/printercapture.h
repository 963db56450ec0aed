#pragma once

#include <QImage>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <set>
#include <vector>

namespace printtest {

// The jobs the test queue's back end captured since the watch began, told apart from other
// tests' jobs by the document names they carry.
class CaptureWatch {
public:
    explicit CaptureWatch(QString folder);
    // The captured documents of the names, in the order the queue took them; waits until
    // count of them are there, or gives up after a while with what there is.
    QStringList WaitForJobs(const QStringList& documentNames, int count);

private:
    QString m_folder;
    std::set<QString> m_before;
};

// What poppler's pdfinfo reads of a PDF file: its title (without blanks at either end) and its
// pages' sizes in points.
struct PdfFacts {
    QString title;
    std::vector<QSizeF> pageSizes;
};
PdfFacts ReadPdfFacts(const QString& path);
// Whether qpdf --check finds the file sound.
bool QpdfChecks(const QString& path);
// The pages of the PDF as pdftoppm draws them at the resolution; none when it cannot.
std::vector<QImage> RenderPdfPages(const QString& path, int dpi);

} // namespace printtest
