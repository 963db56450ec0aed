#pragma once

#include "printoutputtestsupport.h"

#include "document/templates/cutmarks.h"
#include "imaging/units.h"
#include "document/printsettings/printsettings.h"

#include "support/cupstestserver.h"

#include <QString>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace printtest {

// A page of the size (inches) and title, cut at the marks given; it draws nothing.
class SizedPage final : public PlainPage {
public:
    SizedPage(QString title, double width, double height, CCutMarks marks = {})
        : PlainPage(std::move(title))
        , width(width)
        , height(height)
        , marks(std::move(marks))
    {
    }
    FrameSize GetPageSize() override { return {qyvImage::kUnitInches, width, height, 0.0}; }
    CCutMarks GetCutMarks() override { return marks; }

    double width;
    double height;
    CCutMarks marks;
};

// The printer's print settings as a test leaves them: the test queue's printer with its
// defaults and the other printer settings back as they were.
class PrinterSettingsScope {
public:
    explicit PrinterSettingsScope(const QString& queue);
    ~PrinterSettingsScope();
    PrinterSettingsScope(const PrinterSettingsScope&) = delete;
    PrinterSettingsScope& operator=(const PrinterSettingsScope&) = delete;

private:
    PrintSettingsScope m_scope;
    std::int32_t m_paperChoice;
    bool m_customSizesOnly;
    std::int32_t m_align;
    bool m_cutMarksOn;
    QString m_folderPrinter;
    std::int32_t m_printDpi;
};

// A test on the test script's CUPS queue, with the printer settings set to it; skipped (under
// CI: failed) without the server.
class QueueTest : public ::testing::Test {
protected:
    void SetUp() override;

    std::optional<testsupport::CupsTestServer> server;
    std::unique_ptr<PrinterSettingsScope> scope;
};

} // namespace printtest
