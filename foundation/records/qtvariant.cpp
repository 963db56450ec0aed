#include "foundation/records/qtvariant.h"

#include "oleauto/date.h"

#include <QDateTime>
#include <QVariant>

oleauto::Variant QVariantToVariant(const QVariant& value)
{
    switch (value.userType()) {
    case QMetaType::Int:
        return oleauto::Variant(static_cast<std::int32_t>(value.toInt()));
    case QMetaType::UInt:
        // The 32 bits as they are, so that the number comes back as the same unsigned value.
        return oleauto::Variant(static_cast<std::int32_t>(value.toUInt()));
    case QMetaType::Double:
    case QMetaType::Float:
        return oleauto::Variant(value.toDouble());
    case QMetaType::QString:
        return oleauto::Variant(value.toString());
    case QMetaType::QDate: {
        DATE date = 0;
        if (oleauto::DateFromQDateTime(QDateTime(value.toDate(), QTime(0, 0)), &date))
            return oleauto::Variant::FromDate(date);
        return oleauto::Variant();
    }
    default:
        return oleauto::Variant();
    }
}
