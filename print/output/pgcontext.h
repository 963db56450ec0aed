#pragma once

#include "document/printsettings/printersettings.h"
#include "printing/devmode.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace printing {
class PrinterDC;
}

// The cuts a printer's own driver makes inside one printed piece: positions in inches, running
// in direction kind (0 none, 1 or 2).
struct CutInformation {
    std::vector<float> positions;
    std::int32_t kind = 0;
};

// A paper of the printer in inches, as it stands in portrait, with its number.
struct PaperEntry {
    float width = 0.0f;
    float height = 0.0f;
    std::int16_t id = 0;
};

// What a printer back end's job draws on, set up anew for each page:
// copies, quality, paper and orientation go into the printer's settings, which the context is
// reset by. The print settings' paper choice makes one of three kinds.
class CPgContext {
public:
    // 2 the custom sizer, 1 the paper picker, anything else the default kind.
    static std::unique_ptr<CPgContext> Create(std::int32_t paperChoice);

    virtual ~CPgContext();
    CPgContext(const CPgContext&) = delete;
    CPgContext& operator=(const CPgContext&) = delete;

    // Opens the print settings' printer; false after "Cannot open printer" where it cannot be
    // opened, with errno as the failure left it.
    virtual bool OpenPrinterDC();
    // The paper layout the pieces of a page of width × height (inches) are cut for, kind as
    // the cut information's; only the custom sizer fixes a side.
    virtual bool SetPieceLayout(float width, float height, std::int32_t kind);
    // The context set up for a page (or piece) of width × height inches; none, with errno
    // set, when it cannot be reset.
    printing::PrinterDC* PreparePage(float width, float height, std::int32_t copies, const CutInformation* cut);

    printing::PrinterDC* GetDC() const { return m_dc.get(); }
    const printing::DevMode& GetDevMode() const { return m_devMode; }
    // The turn (a fraction of a revolution) the file a picture-writing driver wrote for the
    // last page prepared needs to stand as the user set the printer; 0 for none.
    float GetAfterTurn() const { return m_afterTurn; }

protected:
    CPgContext();
    // The kind's own part of PreparePage, the reset of the context included.
    virtual bool PrepareKind(float width, float height, const CutInformation* cut) = 0;
    bool ResetDC();

    PrinterSettings m_printer;
    printing::DevMode m_devMode;
    std::int32_t m_orientationOverride = 0;
    float m_afterTurn = 0.0f;
    std::unique_ptr<printing::PrinterDC> m_dc;
};

// Keeps the printer's paper and only turns the orientation to match the page.
class CDefaultPgContext final : public CPgContext {
public:
    // 0 when the paper already stands as the page does, else the orientation to set.
    std::int16_t GetOrientationFor(bool landscape) const;

private:
    bool PrepareKind(float width, float height, const CutInformation* cut) override;
};

// The printer's smallest paper that the page fits on.
class CPaperPickerPgContext final : public CPgContext {
public:
    bool OpenPrinterDC() override;

private:
    bool PrepareKind(float width, float height, const CutInformation* cut) override;

    std::vector<PaperEntry> m_papers;
};

// Asks the driver for a paper of the page's own size, as roll printers take it.
class CCustomSizerPgContext final : public CPgContext {
public:
    bool SetPieceLayout(float width, float height, std::int32_t kind) override;

private:
    bool PrepareKind(float width, float height, const CutInformation* cut) override;

    float m_fixedAcross = 0.0f;
    float m_fixedAlong = 0.0f;
    bool m_turned = false;
};

// Whether the printer's driver cuts in direction kind: any driver but the program's own does
// not say, and is taken at its word.
bool DriverAcceptsCut(printing::PrinterDC& dc, std::int32_t kind);

// The paper the picker sets in devMode for a page of w × h inches among papers, kind the cut
// kind that driverAccepts is asked about for each choice; none, with the paper fields cleared,
// when no paper may be taken.
std::optional<PaperEntry> ChoosePaper(float w, float h, printing::DevMode& devMode, std::int32_t cutKind,
                                      const std::vector<PaperEntry>& papers, bool customSizesOnly,
                                      const std::function<bool(const printing::DevMode&)>& driverAccepts);

// Whether the settings ask for a paper of the user's own size rather than a listed one.
bool IsCustomDevMode(const printing::DevMode& devMode);

// The extents a printer takes papers of its own size in, in 0.1 mm.
struct PaperExtents {
    std::int16_t minimumWidth = 0;
    std::int16_t minimumLength = 0;
    std::int16_t maximumWidth = 0;
    std::int16_t maximumLength = 0;
    // Whether the printer feeds paper from a roll wider than long.
    bool IsRoll() const { return maximumWidth > maximumLength; }
};

// A paper size of x × y inches in 0.1 mm within the maximum extent, and whether it fits
// unclamped.
struct DevmodeSize {
    std::int16_t width = 0;
    std::int16_t length = 0;
    bool fits = true;
};
DevmodeSize ToDevmodeSize(float x, float y, const PaperExtents& extents);

// The printer's extents; the largest a paper may be told where it gives none.
PaperExtents GetExtents(const printing::PrinterDC& dc);
