#pragma once

#include "designengine/designelement.h"
#include "document/details/details.h"
#include "document/groupnames/groupnames.h"
#include "document/groups/groupimages.h"
#include "groups/list/groupversionref.h"
#include "render/page.h"
#include "storage/comptr.h"

#include <QString>

#include <cstdint>
#include <map>

class CTheDocument;

// The printable page of one version of a group page: the version's design template with the
// group's image in its image holders, the rows of names in its names blocks and its fields
// filled from the group, its folders, the job and the image. Printing builds one per chosen
// version and the form pages draw it in their previews. It reads the job when it is built
// (and the detail values at the first field request) and never follows later changes; it
// lives for one print or one drawing. User-interface thread only.
class CGroupPage : public CPage {
public:
    // secondName, when given, leads the title; reserved is 0. document may be null.
    CGroupPage(CTheDocument* document, const GroupVersionRef& group, const QString& secondName = QString(),
        std::int32_t reserved = 0);
    ~CGroupPage() override;

    // Whether the version names a template that the catalogue has.
    bool HasDesign() override;
    const CObjectID& GetImageID() const { return m_imageID; }
    const QString& GetDesignName() const { return m_designName; }

    PageDigest GetPageKey() override;
    QString GetTitle() override;
    QString GetObjectNumber() override;
    QString GetObjectTag() override;
    QString GetColorCorrections() override;
    QString GetProductCode() override;
    bool NameWithOwner() override;
    bool KeepInPageCache() override;
    // In inches; 0 × 0 without a template.
    FrameSize GetPageSize() override;
    // Built at the first request for the level and kept, a null answer included.
    ComPtr<IDesignElement> GetRootItem(std::int32_t level) override;
    CCutMarks GetCutMarks() override;

    bool GetField(const QString* scope, const QString& key, std::int32_t flags, oleauto::Variant& result,
        std::int32_t mode) override;

private:
    // The template's page for the orientation as a composition of this page's own.
    ComPtr<IDesignElement> OpenComposition(bool landscape);
    ComPtr<IDesignElement> BuildRootItem(std::int32_t level);
    // Has the group's image and names drawn in the places of the composition's holders and
    // names blocks, through filled copies; the template's own elements stay as they were.
    void PlaceContent(IDesignElement* composition, IDesignElement* composed);
    // The filled copy that draws in the child's place; none for a child left as it is.
    ComPtr<IDesignElement> FilledChild(IDesignElement* child, IDesignElement* composed);
    void FillNamesBlock(IUnknown* block);

    // The field lookup's steps.
    void LoadDetails(CTheDocument& document);
    bool GetSubjectField(CTheDocument& document, const QString& name, const QString& key, std::int32_t flags,
        oleauto::Variant& result, std::int32_t mode);
    bool GetScopedField(CTheDocument& document, const QString& scope, const QString& key, std::int32_t flags,
        oleauto::Variant& result, std::int32_t mode);
    bool GetOwnField(CTheDocument& document, const QString& key, std::int32_t flags, oleauto::Variant& result,
        std::int32_t mode);

    GroupVersionRef m_group;
    QString m_secondName;
    QString m_designName;
    CObjectID m_imageID;
    CGroupImages m_images;
    CGroupNames m_names;
    QString m_nameFormat;
    std::map<std::int32_t, ComPtr<IDesignElement>> m_pageImages;
    CObjectID m_folderID;
    CDetails m_folderDetails;
    CDetails m_jobDetails;
    CDetails m_imageDetails;
    bool m_detailsLoaded = false;
};
