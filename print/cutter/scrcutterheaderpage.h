#pragma once

#include "designengine/designpage.h"
#include "document/templates/cutmarks.h"
#include "print/cutter/scrcutter.h"
#include "render/page.h"

// The page that heads every cutter batch: "Batch" and the number in bold in the middle of a
// page 3.5 inches tall, so that the cutter can tell the batch apart. Made of the design
// engine's page and text elements; without the page element it cannot be made and raises
// the COM error, which ends the print run as any failing page does. It belongs to no job, so
// it answers no fields.
class CSCRCutter::CHeaderPage final : public CPage {
public:
    static constexpr double kHeight = 3.5;

    // width in inches; 0 takes the cutter's header width setting.
    CHeaderPage(float width, std::uint32_t batchNumber);
    ~CHeaderPage() override;

    // The same for every header page of one batch number, different for each other one.
    PageDigest GetPageKey() override;
    QString GetTitle() override;
    FrameSize GetPageSize() override;
    ComPtr<IDesignElement> GetRootItem(std::int32_t level) override;
    CCutMarks GetCutMarks() override;

private:
    FrameSize m_pageSize;
    std::uint32_t m_batchNumber;
    ComPtr<IDesignPage> m_design;
    CCutMarks m_cutMarks;
};
