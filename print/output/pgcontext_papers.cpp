// The page contexts that choose the paper: the picker among the printer's papers and the
// custom sizer, which has the driver cut a paper of the page's own size.

#include "print/output/pgcontext.h"

#include "print/output/printoutputlog.h"
#include "document/printsettings/printsettings.h"
#include "printing/printerdc.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

using namespace printing;

namespace {

// Custom numbers begin above the standard papers'.
constexpr std::int16_t kLastStandardPaper = 255;
// The longest side a driver is ever told, in inches.
constexpr float kLargestSide = 129.0f;
constexpr std::int16_t kLargestExtent = 32767;

// One way to lay a page on a paper: an index into the papers list and whether the paper is turned.
// The defaulted ordering is what lets a std::set hold the placements already refused.
struct Placement {
    std::size_t paper = 0;
    bool turned = false;
    auto operator<=>(const Placement&) const = default;
};

// Smaller area first; equal areas: the smaller height, then the smaller width, as listed.
bool Smaller(const PaperEntry& a, const PaperEntry& b)
{
    const float areaA = a.width * a.height;
    const float areaB = b.width * b.height;
    if (areaA != areaB)
        return areaA < areaB;
    if (a.height != b.height)
        return a.height < b.height;
    return a.width < b.width;
}

// Larger area first; ties as Smaller.
bool Larger(const PaperEntry& a, const PaperEntry& b)
{
    const float areaA = a.width * a.height;
    const float areaB = b.width * b.height;
    if (areaA != areaB)
        return areaA > areaB;
    if (a.height != b.height)
        return a.height < b.height;
    return a.width < b.width;
}

// One round of the scan: the best placement not excluded, or the fallback when none fits.
std::optional<Placement> ScanPapers(float w, float h, const std::vector<PaperEntry>& papers, bool customSizesOnly,
                                    const std::set<Placement>& excluded)
{
    std::optional<Placement> best;
    std::optional<std::size_t> largest;
    for (std::size_t n = 0; n < papers.size(); ++n) {
        const PaperEntry& paper = papers[n];
        // With customSizesOnly, papers numbered 255 or lower count neither for the fit nor for the
        // fallback.
        if (customSizesOnly && paper.id <= kLastStandardPaper)
            continue;
        // The largest paper is tracked even when its placements are excluded, so the fallback is
        // the same paper in each round.
        if (!largest || Larger(paper, papers[*largest]))
            largest = n;
        for (const bool turned : {false, true}) {
            const Placement placement{n, turned};
            if (excluded.contains(placement))
                continue;
            const float across = turned ? paper.height : paper.width;
            const float along = turned ? paper.width : paper.height;
            // Smaller is strict, so a tie keeps the earlier find: the unturned placement before
            // the turned one, the first listed among equal sizes. An 11 × 8.5 page on an 8.5 × 11
            // paper fails unturned (11 > 8.5) and fits turned.
            if (w <= across && h <= along && (!best || Smaller(paper, papers[best->paper])))
                best = placement;
        }
    }
    if (best || !largest)
        return best;
    const PaperEntry& paper = papers[*largest];
    // The fallback is turned when paper and page run in different directions: for a 20 × 10 page
    // and an 11 × 17 paper, false != true gives turned.
    const Placement fallback{*largest, (paper.width > paper.height) != (w > h)};
    if (excluded.contains(fallback))
        return std::nullopt;
    return fallback;
}

void Apply(DevMode& devMode, const PaperEntry& paper, bool turned)
{
    devMode.paperSize = paper.id;
    devMode.orientation = turned ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
}

// Clamping before the narrowing keeps a large value from wrapping in 16 bits: 40000 becomes 32767,
// and a negative value becomes 0.
std::int16_t ClampedExtent(int tenths)
{
    return std::int16_t(std::clamp(tenths, 0, int(kLargestExtent)));
}

} // namespace

bool IsCustomDevMode(const DevMode& devMode)
{
    const std::uint32_t set = DM_PAPERWIDTH | DM_PAPERLENGTH | DM_ORIENTATION;
    return (devMode.fields & set) == set && !(devMode.fields & (DM_FORMNAME | DM_PAPERSIZE));
}

std::optional<PaperEntry> ChoosePaper(float w, float h, DevMode& devMode, std::int32_t cutKind,
                                      const std::vector<PaperEntry>& papers, bool customSizesOnly,
                                      const std::function<bool(const DevMode&)>& driverAccepts)
{
    // The paper is named by its number here, so the flags for an explicit size or a form name left
    // by earlier settings must go.
    devMode.fields &= ~(DM_PAPERLENGTH | DM_PAPERWIDTH | DM_FORMNAME);
    devMode.fields |= DM_ORIENTATION | DM_PAPERSIZE;
    std::set<Placement> excluded;
    std::optional<Placement> first;
    for (;;) {
        const std::optional<Placement> chosen = ScanPapers(w, h, papers, customSizesOnly, excluded);
        if (!chosen)
            break;
        Apply(devMode, papers[chosen->paper], chosen->turned);
        // Remembers the best choice by size alone, in case the driver refuses every placement.
        if (!first)
            first = chosen;
        if (cutKind == 0 || driverAccepts(devMode))
            return papers[chosen->paper];
        // A refused placement is not offered again, and a paper has only two, so the loop must
        // end.
        excluded.insert(*chosen);
    }
    // Everything was refused, so the first choice is taken after all. It has to be applied again
    // because devMode still holds the last placement tried.
    if (first) {
        Apply(devMode, papers[first->paper], first->turned);
        return papers[first->paper];
    }
    // No scan gave a paper, as with an empty list. Apply has not run, so paperSize keeps its old
    // value and only its flag is cleared.
    devMode.fields &= ~(DM_ORIENTATION | DM_PAPERSIZE);
    devMode.orientation = 0;
    return std::nullopt;
}

bool CPaperPickerPgContext::OpenPrinterDC()
{
    // The base class must open the context first, because the papers are read from it.
    if (!CPgContext::OpenPrinterDC())
        return false;
    m_papers.clear();
    // The extents are in tenths of a millimetre, 254 to the inch: 2100 becomes about 8.27.
    for (const PaperSize& paper : m_dc->GetPapers())
        m_papers.push_back({paper.extent.width() / 254.0f, paper.extent.height() / 254.0f, paper.id});
    return true;
}

bool CPaperPickerPgContext::PrepareKind(float width, float height, const CutInformation* cut)
{
    const std::int32_t kind = cut ? cut->kind : 0;
    const std::optional<PaperEntry> paper =
        ChoosePaper(width, height, m_devMode, kind, m_papers, GetPrintSettings().customSizesOnly,
                    [&](const DevMode&) { return DriverAcceptsCut(*m_dc, kind); });
    // The physical size read below reflects the chosen paper only once the context has been reset.
    if (!ResetDC())
        return false;
    const int physicalWidth = m_dc->GetPhysicalWidth();
    const int physicalHeight = m_dc->GetPhysicalHeight();
    if (!(m_devMode.fields & DM_ORIENTATION) || physicalWidth == physicalHeight || !paper
        || paper->width == paper->height)
        return true;
    // Portrait means that the sheet stands the same way as the paper's entry. For an 8.5 × 11
    // entry and a sheet reported wider than high, false == true gives false, so a portrait setting
    // becomes landscape and the context is reset once more.
    const bool portraitWanted = (paper->width > paper->height) == (physicalHeight < physicalWidth);
    if (m_devMode.orientation == DMORIENT_PORTRAIT && !portraitWanted)
        m_devMode.orientation = DMORIENT_LANDSCAPE;
    else if (m_devMode.orientation == DMORIENT_LANDSCAPE && portraitWanted)
        m_devMode.orientation = DMORIENT_PORTRAIT;
    else
        return true;
    return ResetDC();
}

PaperExtents GetExtents(const PrinterDC& dc)
{
    const std::optional<CustomPaperRange>& range = dc.GetExtents();
    if (!range) {
        qCInfo(lcPrintOutput).noquote() << "The printer" << dc.GetPrinterName()
                                        << "names no paper extents: sizes are limited only by the largest side";
        // 129 × 254 is 32766, just inside the 16-bit limit of 32767.
        const auto largest = ClampedExtent(int(std::lround(kLargestSide * 254)));
        return {0, 0, largest, largest};
    }
    return {ClampedExtent(range->minimum.width()), ClampedExtent(range->minimum.height()),
            ClampedExtent(range->maximum.width()), ClampedExtent(range->maximum.height())};
}

DevmodeSize ToDevmodeSize(float x, float y, const PaperExtents& extents)
{
    DevmodeSize size;
    auto convert = [&size](float inches, std::int16_t maximum) {
        // The cap comes before the conversion, so the tenths stay within 16 bits. Either side that
        // is cut down marks the whole size as not fitting.
        if (inches > kLargestSide) {
            inches = kLargestSide;
            size.fits = false;
        }
        const long tenths = std::lround(double(inches) * 254.0);
        if (tenths > maximum) {
            size.fits = false;
            return maximum;
        }
        return std::int16_t(tenths);
    };
    size.width = convert(x, extents.maximumWidth);
    size.length = convert(y, extents.maximumLength);
    return size;
}

bool CCustomSizerPgContext::SetPieceLayout(float width, float height, std::int32_t kind)
{
    // A layout from an earlier call must not carry over: with both sides at 0, PrepareKind chooses
    // the orientation freely.
    m_fixedAcross = 0.0f;
    m_fixedAlong = 0.0f;
    m_turned = false;
    if (kind == 0)
        return true;
    // An orientation override decides which way the paper runs; only without one are the printer's
    // extents asked, which needs an open context.
    bool roll = false;
    if (m_orientationOverride == DMORIENT_PORTRAIT)
        roll = false;
    else if (m_orientationOverride == DMORIENT_LANDSCAPE)
        roll = true;
    else
        roll = GetExtents(*m_dc).IsRoll();
    if (!roll) {
        // Off a roll the paper's width is fixed. For a 20 × 30 layout, kind 1 fixes 30 across and
        // turns the pieces, while kind 2 fixes 20 and leaves them upright.
        m_fixedAcross = kind == 1 ? height : width;
        m_turned = kind == 1;
    } else {
        // On a roll the length is fixed instead, and the turn is reversed: kind 1 stays upright
        // and kind 2 is turned.
        m_fixedAlong = kind == 1 ? height : width;
        m_turned = kind != 1;
    }
    return true;
}

bool CCustomSizerPgContext::PrepareKind(float width, float height, const CutInformation* cut)
{
    // These flags are exactly what IsCustomDevMode tests for; a leftover form name or paper number
    // would make the settings count as a listed paper.
    m_devMode.fields &= ~(DM_FORMNAME | DM_PAPERSIZE);
    m_devMode.fields |= DM_PAPERWIDTH | DM_PAPERLENGTH | DM_ORIENTATION;
    m_devMode.paperSize = 0;
    m_devMode.formName.clear();
    const PaperExtents extents = GetExtents(*m_dc);
    auto write = [this](const DevmodeSize& size, std::int16_t orientation) {
        m_devMode.paperWidth = size.width;
        m_devMode.paperLength = size.length;
        m_devMode.orientation = orientation;
    };
    // A side fixed by SetPieceLayout holds for each piece, and only the other side follows the
    // piece's own size.
    if (m_fixedAcross > 0) {
        if (m_turned)
            write(ToDevmodeSize(m_fixedAcross, width, extents), DMORIENT_LANDSCAPE);
        else
            write(ToDevmodeSize(m_fixedAcross, height, extents), DMORIENT_PORTRAIT);
    } else if (m_fixedAlong > 0) {
        if (m_turned)
            write(ToDevmodeSize(height, m_fixedAlong, extents), DMORIENT_LANDSCAPE);
        else
            write(ToDevmodeSize(width, m_fixedAlong, extents), DMORIENT_PORTRAIT);
    } else {
        const DevmodeSize portrait = ToDevmodeSize(width, height, extents);
        const DevmodeSize landscape = ToDevmodeSize(height, width, extents);
        bool chooseLandscape = false;
        // A 10 × 20 page on a printer taking up to 6096 × 32766 fits both ways. That is no roll,
        // so the lengths decide: 2540 in landscape against 5080 in portrait, and landscape is
        // chosen.
        if (landscape.fits != portrait.fits)
            chooseLandscape = landscape.fits;
        else
            // Of two sizes that both fit (or both do not), the one that uses less of the paper's
            // free direction: its width on a roll, its length otherwise.
            chooseLandscape = extents.IsRoll() ? landscape.width < portrait.width : landscape.length < portrait.length;
        write(chooseLandscape ? landscape : portrait, chooseLandscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT);
        // Without a cut the kind is 0, which DriverAcceptsCut accepts for any driver, so the
        // choice above stands.
        if (!DriverAcceptsCut(*m_dc, cut ? cut->kind : 0))
            write(chooseLandscape ? portrait : landscape, chooseLandscape ? DMORIENT_PORTRAIT : DMORIENT_LANDSCAPE);
    }
    if (!ResetDC())
        return false;
    const int physicalWidth = m_dc->GetPhysicalWidth();
    const int physicalHeight = m_dc->GetPhysicalHeight();
    if (!IsCustomDevMode(m_devMode) || physicalWidth == physicalHeight)
        return true;
    // The sheet should be wide when exactly one of landscape and paperWide holds. A 5080 × 2540
    // paper in landscape gives true != true, an upright sheet; if the driver reports a wide one,
    // the orientation is flipped and the context reset again.
    const bool landscape = m_devMode.orientation == DMORIENT_LANDSCAPE;
    const bool paperWide = m_devMode.paperLength < m_devMode.paperWidth;
    const bool sheetWide = physicalHeight < physicalWidth;
    // The driver stood the paper the other way than the settings meant.
    if ((landscape != paperWide) != sheetWide) {
        m_devMode.orientation = m_devMode.orientation == DMORIENT_LANDSCAPE ? DMORIENT_PORTRAIT : DMORIENT_LANDSCAPE;
        return ResetDC();
    }
    return true;
}
