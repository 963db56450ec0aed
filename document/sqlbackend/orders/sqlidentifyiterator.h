#pragma once

#include "document/orders/orderitemidentifyiterator.h"
#include "document/sql/sqlserver.h"
#include "document/sqlbackend/thedocumentsql.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

// The SQL job's identify iterator: walks the rows of one candidate statement, every object of
// one kind. Column 0 is the object's row id; each further column, when not NULL, adds its
// display pattern to the label with "%" standing for the column's text. A row that names the
// object of the row before ends the walk, as the end of the rows does; both let the result go.
class CTheDocumentSQL::CMyOrderItemIdentifyIterator : public COrderItemIdentifyIterator {
public:
    // The empty iterator: no candidates.
    CMyOrderItemIdentifyIterator() = default;
    CMyOrderItemIdentifyIterator(std::int32_t kind, std::unique_ptr<sql::Result> result, QStringList patterns);

    bool Next() override;
    // Both read the current row; without one, the empty object and the empty label.
    CObjectRef GetObject() const override;
    QString GetLabel() const override;

private:
    std::int32_t m_kind = CObjectRef::kNone;
    std::unique_ptr<sql::Result> m_result;
    QStringList m_patterns;
    std::int32_t m_lastKind = CObjectRef::kNone;
    CObjectID m_lastId;
};
