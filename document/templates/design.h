#pragma once

#include "designengine/designpage.h"
#include "storage/comptr.h"

class CCutMarks;

// The versions of a design. The printable one always exists in an open template; the others
// exist once made, and only for kinds that support them.
enum DesignVersion : int {
    kVersionPrintable = 0,
    // Shown in the print queue.
    kVersionPreview = 1,
    // Shown to customers.
    kVersionCustomer = 2,
    // Shown to customers while they customise.
    kVersionCustomize = 3,
};
constexpr int kDesignVersionCount = 4;

// The coordinate spaces of GetCoordinateSpace.
constexpr int kCoordinatesAbsolute = 0;
// Scaled into a place of another design; measured in abstract units only.
constexpr int kCoordinatesAbstract = 1;

// What the views, the catalogue and printing ask of a design, whatever it is. Pages are
// handed out with a reference for the caller; a null page means the design has none there.
// Failures are raised (CMyException or the engine's ComError).
class CDesign {
public:
    CDesign() = default;
    CDesign(const CDesign&) = delete;
    CDesign& operator=(const CDesign&) = delete;
    virtual ~CDesign() = default;

    virtual int GetKind() const = 0;
    virtual int GetCoordinateSpace() const = 0;
    virtual bool CanHaveCutMarks() const = 0;
    virtual bool CanHaveHoles() const { return true; }
    // Whether the printable (and customise) version may be split into a horizontal and a
    // vertical page; preview and customer versions always may.
    virtual bool CanHaveOrientationPages() const { return false; }
    // A split keeps the page size for the new page instead of turning it.
    virtual bool OrientationPagesKeepSize() const { return false; }
    virtual bool CanHavePreviewVersion() const { return false; }
    virtual bool CanHaveCustomerVersion() const { return false; }
    virtual bool CanHaveCustomizeVersion() const { return false; }

    virtual bool HasOrientationPages(int version) const { (void)version; return HasOrientationPages(); }
    virtual bool HasOrientationPages() const { return false; }

    virtual ComPtr<IDesignPage> GetPage(bool editable) = 0;
    virtual ComPtr<IDesignPage> GetPage(int version, bool editable) { (void)version; return GetPage(editable); }
    virtual ComPtr<IDesignPage> GetDefaultPage(bool editable) { return GetPage(editable); }
    virtual ComPtr<IDesignPage> GetHorizontalPage(int version, bool editable) { (void)version; return GetHorizontalPage(editable); }
    // A design without orientation pages fails with E_FAIL.
    virtual ComPtr<IDesignPage> GetHorizontalPage(bool editable);
    virtual ComPtr<IDesignPage> GetVerticalPage(int version, bool editable) { (void)version; return GetVerticalPage(editable); }
    virtual ComPtr<IDesignPage> GetVerticalPage(bool editable);

    virtual bool HasVersion(int version) const { return version == kVersionPrintable; }
    virtual void MakeOrientationPages(int version, bool rotate) { (void)version; (void)rotate; }
    virtual void KeepHorizontalPage(int version) { (void)version; }
    virtual void KeepVerticalPage(int version) { (void)version; }
    virtual void MakePreviewVersion() {}
    virtual void DiscardPreviewVersion() {}
    virtual void MakeCustomerVersion() {}
    virtual void DiscardCustomerVersion() {}
    virtual void MakeCustomizeVersion() {}
    virtual void DiscardCustomizeVersion() {}

    virtual const CCutMarks& GetCutMarks() const = 0;
};
