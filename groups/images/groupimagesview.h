#pragma once

#include "foundation/archive/objectid.h"
#include "images/imagesview.h"

#include <cstdint>
#include <vector>

// The Images mode's thumbnails: all group images (mode 1), those on no group page (mode 2),
// or the images of one group page with its primary image first (mode 3); nothing in mode 0.
// Removing images in mode 3 takes them off the page only, and the one selected image can be
// made the page's primary.
class CGroupImagesView : public CImagesView {
    Q_OBJECT

public:
    enum Mode : std::int32_t { kNothing = 0, kAll = 1, kUnallocated = 2, kGroup = 3 };

    explicit CGroupImagesView(CTheDocument* document, QWidget* parent = nullptr);

    std::int32_t GetMode() const { return m_mode; }
    const CObjectID& GetShownGroup() const { return m_group; }
    const CObjectID& GetPrimaryImage() const { return m_primary; }

    void ShowAll();
    void ShowUnallocated();
    void ShowGroup(const CObjectID& group);
    void ShowNothing();

    std::vector<CObjectID> GetImageIds() override;
    bool BelongsToView(const CObjectID& image) override;
    QString GetScopeId() override;
    bool HandleDeleteImages(const std::vector<CObjectID>& images) override;
    std::int32_t CompareImageIds(const CObjectID& a, const CObjectID& b) override;
    void ClearImages() override;

    bool OnCmdMsg(unsigned int id, CCmdUI* ui) override;
    bool OnEvent(EventSource* source, Event& event) override;

private:
    void Show(std::int32_t mode, const CObjectID& group);
    // The one selected cell's index, when it may become the page's primary; -1 otherwise.
    int PrimaryCandidate() const;
    void OnMakePrimary();

    std::int32_t m_mode = kNothing;
    CObjectID m_group;
    CObjectID m_primary;
};
