/*
 * Cuts a barcode text at its first percent sign and resolves the left part to a field id, trying
 * names before positions.
 */
#include "document/details/detailassignment.h"

DetailAssignment ParseDetailAssignment(const DetailFields& fields, const QString& text)
{
    const qsizetype separator = text.indexOf(u'%');
    const QString field = separator < 0 ? text : text.left(separator);
    DetailAssignment result;
    if (field.isEmpty())
        return result;
    // A field named "3" is therefore found by its name, even when it is not the third.
    if (fields.ContainsName(field)) {
        result.FieldId = fields.GetByName(field).Id;
    } else {
        bool isNumber = false;
        const int position = field.toInt(&isNumber);
        if (!isNumber || position < 1 || position > fields.GetCount())
            return result;
        // Positions count from 1, GetAt from 0.
        result.FieldId = fields.GetAt(position - 1).Id;
    }
    // Only the first "%" separates: "5%a%b" sets "a%b".
    result.Value = oleauto::Variant(separator < 0 ? QString() : text.mid(separator + 1));
    return result;
}
