#pragma once

#include "groups/page/grouppage.h"

#include <QImage>
#include <QString>

#include <cstdint>
#include <functional>

class CDesigns;
class CDesignTemplate;
class IDesignPage;

// What the group page's tests and the groups host window share: pages drawn through a
// catalogue of their own, the template they draw and the group photos they place.

// A group page that takes its templates from the catalogue given, in place of the job's.
class CataloguedGroupPage : public CGroupPage {
public:
    CataloguedGroupPage(CTheDocument& document, const GroupVersionRef& group, CDesigns* designs);
    CDesigns* GetDesigns() override { return m_designs; }

private:
    CDesigns* m_designs;
};

// Saves a group template of the size (in the unit): a photo holder "photo" on the top half,
// a names block "names" below it and, for a code text, a barcode "code" of that text at the
// foot. More can go onto the page (or the template) before the save; its false, like a file
// that could not be written, makes the answer false. The imaging and design engines must be
// registered.
using MoreOnGroupTemplate = std::function<bool(IDesignPage& page, CDesignTemplate& design)>;
bool SaveGroupTemplate(const QString& path, std::int32_t unit, double width, double height,
    const QString& codeText = QString(), const MoreOnGroupTemplate& more = {});

// A new group image of the job (the group image set) showing the picture.
CObjectID InsertGroupPhoto(CTheDocument& document, const QImage& picture);
