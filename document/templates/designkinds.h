#pragma once

#include "document/templates/designtemplate.h"

#include <memory>

// What a kind of template is: its id (stored in the file header) and what it allows.
struct DesignKindTraits {
    int kind;
    int coordinateSpace;
    bool cutMarks;
    bool holes;
    bool orientationPages;
    bool orientationPagesKeepSize;
    bool previewVersion;
    bool customerVersion;
    bool customizeVersion;
};

// A template whose capabilities come from its kind's traits.
class CDesignKind : public CDesignTemplate {
public:
    explicit CDesignKind(const DesignKindTraits& traits)
        : m_traits(traits)
    {
    }

    int GetKind() const override { return m_traits.kind; }
    int GetCoordinateSpace() const override { return m_traits.coordinateSpace; }
    bool CanHaveCutMarks() const override { return m_traits.cutMarks; }
    bool CanHaveHoles() const override { return m_traits.holes; }
    bool CanHaveOrientationPages() const override { return m_traits.orientationPages; }
    bool OrientationPagesKeepSize() const override { return m_traits.orientationPagesKeepSize; }
    bool CanHavePreviewVersion() const override { return m_traits.previewVersion; }
    bool CanHaveCustomerVersion() const override { return m_traits.customerVersion; }
    bool CanHaveCustomizeVersion() const override { return m_traits.customizeVersion; }

private:
    DesignKindTraits m_traits;
};

// The kinds, by id (there is no kind 3).
class CDesignPackLayout final : public CDesignKind { public: CDesignPackLayout(); };
class CDesignPackPlate final : public CDesignKind { public: CDesignPackPlate(); };
class CDesignPackPlateSized final : public CDesignKind { public: CDesignPackPlateSized(); };
class CDesignGroup final : public CDesignKind { public: CDesignGroup(); };
class CDesignCompositeBlock final : public CDesignKind { public: CDesignCompositeBlock(); };
class CDesignCompositeBoard final : public CDesignKind { public: CDesignCompositeBoard(); };
class CDesignSubjectStrip final : public CDesignKind { public: CDesignSubjectStrip(); };
class CDesignFolderHeader final : public CDesignKind { public: CDesignFolderHeader(); };
class CDesignSheetLayout final : public CDesignKind { public: CDesignSheetLayout(); };
class CDesignOrderItemStrip final : public CDesignKind { public: CDesignOrderItemStrip(); };
class CDesignOrderHeader final : public CDesignKind { public: CDesignOrderHeader(); };
class CDesignPackage final : public CDesignKind { public: CDesignPackage(); };

// A group composite page: only the printable version, whose orientation pages are the
// rotated and the unrotated page.
class CDesignCompositePage final : public CDesignKind {
public:
    CDesignCompositePage();
    QString GetPageName(int version) const override;
    QString GetHorizontalPageName(int version) const override;
    QString GetVerticalPageName(int version) const override;
};

// A new template of the kind, closed; null for an id that names no kind.
std::unique_ptr<CDesignTemplate> CreateDesignTemplate(int kind);
// CreateDesignTemplate and New; the template goes again when New fails.
std::unique_ptr<CDesignTemplate> NewDesignTemplate(int kind);
