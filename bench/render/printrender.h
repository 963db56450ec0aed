#pragma once

#include "icm/painterdc.h"
#include "render/devicecontexts.h"
#include "render/page.h"
#include "render/renderdevice.h"
#include "render/renderentries.h"

#include <QImage>
#include <QPainter>

#include <chrono>
#include <functional>

// What the page benchmarks share: the time a step takes, and a page rendered for print at its
// own size on a white sheet, as a printing back end renders it.
namespace benchrender {

inline double Seconds(const std::function<void()>& run)
{
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

inline QImage RenderForPrint(CPage& page, int dpi, QImage::Format format = QImage::Format_RGB888)
{
    const FrameSize paper = page.GetPageSize();
    QImage sheet(int(paper.width * dpi), int(paper.height * dpi), format);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    const auto dc = MakePrinterDc(&painter);
    ThePrinterDevice device(dc.get(), 1);
    RenderPrintPageAtSize(device, sheet.rect(), page, paper, 0);
    return sheet;
}

} // namespace benchrender
