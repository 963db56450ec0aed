/*
 * Defines what each kind of template may contain and makes templates by kind id. A constant row of
 * traits per kind goes through the class's constructor into CDesignKind, whose getters answer from
 * it; CreateDesignTemplate maps an id to the class. The id therefore stands in two places, the row
 * and the switch, and both must agree.
 */
#include "document/templates/designkinds.h"

namespace {

constexpr bool Y = true;
constexpr bool N = false;

// kind, space, cut marks, holes, orientation pages, keep size, preview, customer, customize
constexpr DesignKindTraits kPackLayout{0, kCoordinatesAbsolute, Y, Y, N, N, Y, Y, Y};
// Read by the columns: id 1, abstract coordinates, no cut marks, holes and orientation pages
// allowed, keep size off, and none of the preview, customer and customize versions.
constexpr DesignKindTraits kPackPlate{1, kCoordinatesAbstract, N, Y, Y, N, N, N, N};
constexpr DesignKindTraits kPackPlateSized{2, kCoordinatesAbsolute, N, Y, Y, N, N, N, N};
// Id 4 is also the number the file dialog tests for to offer its own filter.
constexpr DesignKindTraits kGroup{4, kCoordinatesAbsolute, Y, Y, Y, N, N, N, N};
// Same capabilities as id 4; the difference lies in the page names CDesignCompositePage overrides.
constexpr DesignKindTraits kCompositePage{5, kCoordinatesAbsolute, Y, Y, Y, N, N, N, N};
constexpr DesignKindTraits kCompositeBlock{6, kCoordinatesAbstract, N, Y, N, N, N, N, N};
constexpr DesignKindTraits kCompositeBoard{7, kCoordinatesAbstract, N, Y, N, N, N, N, N};
constexpr DesignKindTraits kSubjectStrip{8, kCoordinatesAbsolute, Y, Y, N, N, N, N, N};
constexpr DesignKindTraits kFolderHeader{9, kCoordinatesAbsolute, Y, N, N, N, N, N, N};
constexpr DesignKindTraits kSheetLayout{10, kCoordinatesAbsolute, Y, N, N, N, N, N, N};
constexpr DesignKindTraits kOrderItemStrip{11, kCoordinatesAbsolute, Y, Y, N, N, N, N, N};
constexpr DesignKindTraits kOrderHeader{12, kCoordinatesAbsolute, Y, Y, N, N, N, N, N};
// The only row with keep size set, and with id 0 one of the two that allow a customize version.
constexpr DesignKindTraits kPackage{13, kCoordinatesAbstract, N, N, Y, Y, N, N, Y};

} // namespace

CDesignPackLayout::CDesignPackLayout() : CDesignKind(kPackLayout) {}
CDesignPackPlate::CDesignPackPlate() : CDesignKind(kPackPlate) {}
CDesignPackPlateSized::CDesignPackPlateSized() : CDesignKind(kPackPlateSized) {}
CDesignGroup::CDesignGroup() : CDesignKind(kGroup) {}
CDesignCompositePage::CDesignCompositePage() : CDesignKind(kCompositePage) {}
CDesignCompositeBlock::CDesignCompositeBlock() : CDesignKind(kCompositeBlock) {}
CDesignCompositeBoard::CDesignCompositeBoard() : CDesignKind(kCompositeBoard) {}
CDesignSubjectStrip::CDesignSubjectStrip() : CDesignKind(kSubjectStrip) {}
CDesignFolderHeader::CDesignFolderHeader() : CDesignKind(kFolderHeader) {}
CDesignSheetLayout::CDesignSheetLayout() : CDesignKind(kSheetLayout) {}
CDesignOrderItemStrip::CDesignOrderItemStrip() : CDesignKind(kOrderItemStrip) {}
CDesignOrderHeader::CDesignOrderHeader() : CDesignKind(kOrderHeader) {}
CDesignPackage::CDesignPackage() : CDesignKind(kPackage) {}

// A null string makes ScanVersions and WriteVersions skip the version, so they handle just three
// names for a composite page, all of the printable version.
QString CDesignCompositePage::GetPageName(int version) const
{
    return version == kVersionPrintable ? QStringLiteral("Default") : QString();
}

QString CDesignCompositePage::GetHorizontalPageName(int version) const
{
    return version == kVersionPrintable ? QStringLiteral("Rotated") : QString();
}

QString CDesignCompositePage::GetVerticalPageName(int version) const
{
    return version == kVersionPrintable ? QStringLiteral("NonRotated") : QString();
}

std::unique_ptr<CDesignTemplate> CreateDesignTemplate(int kind)
{
    // The ids are stored in file headers, so a number given another class would open existing
    // files as the wrong kind. Ids 3 and -1 fall to the default and give null.
    switch (kind) {
    case 0: return std::make_unique<CDesignPackLayout>();
    case 1: return std::make_unique<CDesignPackPlate>();
    case 2: return std::make_unique<CDesignPackPlateSized>();
    case 4: return std::make_unique<CDesignGroup>();
    case 5: return std::make_unique<CDesignCompositePage>();
    case 6: return std::make_unique<CDesignCompositeBlock>();
    case 7: return std::make_unique<CDesignCompositeBoard>();
    case 8: return std::make_unique<CDesignSubjectStrip>();
    case 9: return std::make_unique<CDesignFolderHeader>();
    case 10: return std::make_unique<CDesignSheetLayout>();
    case 11: return std::make_unique<CDesignOrderItemStrip>();
    case 12: return std::make_unique<CDesignOrderHeader>();
    case 13: return std::make_unique<CDesignPackage>();
    default: return nullptr;
    }
}

std::unique_ptr<CDesignTemplate> NewDesignTemplate(int kind)
{
    std::unique_ptr<CDesignTemplate> design = CreateDesignTemplate(kind);
    // An unknown id passes through as null without New.
    if (design)
        design->New();
    return design;
}
