#include "document/defaultdetailfields.h"

#include "document/details/detailfieldssheet.h"
#include "document/documentlog.h"
#include "foundation/archive/archivememory.h"
#include "foundation/errors/capturedexception.h"
#include "registry/profile.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace {

const QString kDetailsSection = QStringLiteral("General\\Details");

// Stores what the writer put into a memory archive as the value, also when it stopped early:
// the value then holds what was written before the failure, which is logged.
void SaveValue(const QString& name, const std::function<void(Archive&)>& write)
{
    ArchiveMemory archive;
    try {
        write(archive);
    } catch (...) {
        qCWarning(lcDocument) << "Writing the default detail field value" << name
                              << "failed:" << DescribeCurrentException();
    }
    const QByteArray bytes(reinterpret_cast<const char*>(archive.GetBuffer()), static_cast<int>(archive.GetLength()));
    if (!WriteProfileBinary(kDetailsSection, name, bytes))
        qCWarning(lcDocument) << "The default detail field value" << name << "could not be stored";
}

} // namespace

DetailFieldSet& GetJobFileDefaultDetailFieldSet()
{
    static DetailFieldSet set;
    return set;
}

void SaveDefaultDetailFieldSet(const DetailFieldSet& set)
{
    SaveValue(QStringLiteral("Items"), [&set](Archive& a) { WriteDetailFields(a, set.ItemFields); });
    SaveValue(QStringLiteral("File"), [&set](Archive& a) { WriteDetailFields(a, set.JobFields); });
    SaveValue(QStringLiteral("Folders"), [&set](Archive& a) { WriteDetailFields(a, set.FolderFields); });
    SaveValue(QStringLiteral("FolderTags"), [&set](Archive& a) { WriteDetailTagCodes(a, set.FolderTagCodes); });
    SaveValue(QStringLiteral("ItemTags"), [&set](Archive& a) { WriteDetailTagCodes(a, set.ItemTagCodes); });
    SaveValue(QStringLiteral("Images"), [&set](Archive& a) { WriteDetailFields(a, set.ImageFields); });
    SaveValue(QStringLiteral("ImageTags"), [&set](Archive& a) { WriteDetailTagCodes(a, set.ImageTagCodes); });
}

void EditJobFileDefaultDetailFields(QWidget* parent)
{
    DetailFieldSet& defaults = GetJobFileDefaultDetailFieldSet();
    DetailFieldSet edited = defaults;
    if (!RunDetailFieldsSheet(parent, edited))
        return;
    defaults = edited;
    SaveDefaultDetailFieldSet(defaults);
}

void EditDefaultDetailFields(QWidget* parent)
{
    EditJobFileDefaultDetailFields(parent);
}
