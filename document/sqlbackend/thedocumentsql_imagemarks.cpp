// The SQL back end's head, feet and navel marks of images: one ImageMarks row per image that
// has been given marks, an unset mark NULL.

#include "document/sqlbackend/thedocumentsql.h"

#include "document/images/imageevents.h"
#include "document/sqlbackend/sqlimagestatements.h"
#include "document/sqlbackend/sqlrecordcolumns.h"

namespace {

sql::Value MarkValue(const MarkPosition& mark)
{
    return mark.Unset ? sql::Value() : sql::Value::FromDouble(mark.Value);
}

} // namespace

void CTheDocumentSQL::SetImageMarks(const CObjectID& image, const ImageMarks& marks)
{
    ImageMarksChangeEvent changed(image);
    ChangeImageSetting(
        image, kImageMarks, [this, image, marks] { SetImageMarks(image, marks); },
        [&] {
            RunImageStatement(m_connection,
                "INSERT INTO ImageMarks (ImageID,Head,Feet,Navel) VALUES (?:4) ON DUPLICATE KEY UPDATE "
                "Head=VALUES(Head),Feet=VALUES(Feet),Navel=VALUES(Navel)",
                {SqlIdValue(image), MarkValue(marks.Head), MarkValue(marks.Feet), MarkValue(marks.Navel)});
        },
        [&](ImageRecord& record) { record.Marks = marks; },
        changed);
}
