// The SQL job's identify iterator over the rows of a candidate statement.

#include "document/sqlbackend/orders/sqlidentifyiterator.h"

#include "document/sqlbackend/sqlrecordcolumns.h"

#include <utility>

CTheDocumentSQL::CMyOrderItemIdentifyIterator::CMyOrderItemIdentifyIterator(std::int32_t kind,
                                                                            std::unique_ptr<sql::Result> result,
                                                                            QStringList patterns)
    : m_kind(kind)
    , m_result(std::move(result))
    , m_patterns(std::move(patterns))
{
}

// Must be called before the first row can be read. Once the result is released, each further call
// returns false.
bool CTheDocumentSQL::CMyOrderItemIdentifyIterator::Next()
{
    if (!m_result)
        return false;
    if (!m_result->Next()) {
        m_result.reset();
        return false;
    }
    const CObjectRef object = GetObject();
    // Only neighbouring rows are compared: ids 7, 9, 9, 12 yield 7 and 9, then the walk stops
    // before 12.
    if (object.Kind == m_lastKind && object.Id == m_lastId) {
        m_result.reset();
        return false;
    }
    m_lastKind = object.Kind;
    m_lastId = object.Id;
    return true;
}

CObjectRef CTheDocumentSQL::CMyOrderItemIdentifyIterator::GetObject() const
{
    if (!m_result)
        return CObjectRef();
    const sql::Value id = SqlColumn(*m_result, 0);
    // A row id of 0 counts as no object.
    if (id.ToInt() == 0)
        return CObjectRef();
    return CObjectRef(m_kind, CObjectID(id.ToString()));
}

QString CTheDocumentSQL::CMyOrderItemIdentifyIterator::GetLabel() const
{
    QString label;
    if (!m_result)
        return label;
    // Pattern n belongs to column n + 1, counting patterns from 0; columns beyond the patterns are
    // ignored.
    for (int column = 1; column < m_result->ColumnCount() && column - 1 < m_patterns.size(); ++column) {
        const sql::Value value = SqlColumn(*m_result, column);
        if (value.IsNull())
            continue;
        if (!label.isEmpty())
            label += u' ';
        // With patterns "%,", "%", "(%)", "[%]" and the texts Smith, NULL, 12, 3A, the label is
        // "Smith, (12) [3A]". The pattern is copied first, so the shared list stays unchanged.
        label += QString(m_patterns.at(column - 1)).replace(u'%', value.ToString());
    }
    return label;
}
