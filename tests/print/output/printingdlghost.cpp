// A small host window that prints three pages to bitmap files through a back end of its own,
// with the printing progress dialog over it, for trying the dialog by hand until the print
// command hosts it: printingdlghost. Each page takes three seconds, and the page being made
// when Abort is pressed is finished, as a printer finishes the sheet it has begun.

#include "render/letterpage.h"

#include "designengine/designengine.h"
#include "foundation/graphics/colormanagementsettings.h"
#include "imaging/engine.h"
#include "print/output/printabort.h"
#include "print/output/printingdlg.h"
#include "print/output/printpump.h"
#include "print/output/printto.h"
#include "document/printsettings/printsettings.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>
#include <QWidget>

#include <array>

namespace {

class SlowBitmapBackEnd final : public CPrintTo {
public:
    SlowBitmapBackEnd()
        : CPrintTo(nullptr)
    {
    }

    bool OutputPage(CPrintingDlg* progress, CPage& page, PageCounter*, bool, std::int32_t copies,
                    std::int32_t index) override
    {
        ++m_page;
        progress->SetPageText(QStringLiteral("Group page %1").arg(m_page));
        progress->SetFileText(GetOutputPath(page, copies, index, -1));
        progress->SetPreview(page, {qyvImage::kUnitRelative, 1.0, 1.0, 0.0});
        QElapsedTimer working;
        working.start();
        while (working.elapsed() < 3000) {
            PumpPrintMessages();
            QThread::msleep(20);
        }
        ++GetPrintSettings().nextNumber;
        return true;
    }

private:
    int m_page = 0;
};

class PrintHost final : public QWidget {
public:
    PrintHost()
        : m_status(new QLabel(QStringLiteral("Nothing printed yet."), this))
        , m_print(new QPushButton(QStringLiteral("&Print three pages"), this))
    {
        setWindowTitle(QStringLiteral("Print run"));
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(m_status);
        layout->addWidget(m_print);
        resize(420, 160);
        connect(m_print, &QPushButton::clicked, this, &PrintHost::PrintThreePages);
    }

private:
    // What the print command does around the driver: the dialog over the disabled window, the
    // pages until one fails or Abort is pressed, the end of the job and the report.
    void PrintThreePages()
    {
        setEnabled(false);
        auto* progress = new CPrintingDlg(0, this);
        progress->show();
        SlowBitmapBackEnd backEnd;
        bool ok = backEnd.Begin(progress, std::int32_t(m_pages.size()));
        for (std::size_t i = 0; ok && i < m_pages.size() && !PrintAbortFlag(); ++i)
            ok = backEnd.PrintPage(m_pages[i], 1, -1);
        const bool aborted = PrintAbortFlag();
        ok = backEnd.End(ok && !aborted) && ok;
        if (!ok && !aborted)
            backEnd.ReportError();
        m_status->setText(aborted ? QStringLiteral("Aborted after %1 of 3 pages.").arg(backEnd.GetPagesDone())
                                  : QStringLiteral("Printed %1 of 3 pages.").arg(backEnd.GetPagesDone()));
        delete progress;
        setEnabled(true);
    }

    QLabel* m_status;
    QPushButton* m_print;
    std::array<rendertest::LetterPage, 3> m_pages{rendertest::LetterPage(1, QSize(400, 300), QSize(800, 600)),
                                                  rendertest::LetterPage(2, QSize(400, 300), QSize(800, 600)),
                                                  rendertest::LetterPage(4, QSize(400, 300), QSize(800, 600))};
};

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    qyvImage::RegisterImagingEngine();
    RegisterDesignEngine();
    GetColorManagementSettings().Enabled = false;
    CPrintSettings& settings = GetPrintSettings();
    settings.outputKind = PrintOutputKind::BitmapFile;
    settings.folderBitmap = QStringLiteral("/srv/studio/prints/2026 spring/north campus");
    settings.filenamePrefix = QStringLiteral("Spring-");
    settings.nextNumber = 7;
    PrintHost host;
    host.show();
    return application.exec();
}
