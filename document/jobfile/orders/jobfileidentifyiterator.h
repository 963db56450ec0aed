#pragma once

#include "document/jobfile/thedocumentqzh.h"
#include "document/orders/orderitemidentifyiterator.h"

#include <QList>
#include <QPair>
#include <QString>

#include <cstdint>

// The job file's identify iterator: a list of (label, object id) pairs made when it is built,
// every object of one kind.
class CTheDocumentQZH::CMyOrderItemIdentifyIterator : public COrderItemIdentifyIterator {
public:
    using LabelledIds = QList<QPair<QString, QString>>;

    CMyOrderItemIdentifyIterator(std::int32_t kind, LabelledIds pairs);

    bool Next() override;
    // Both read the pair reached; before the first pair and after the last they raise
    // CMyException E_HANDLE.
    CObjectRef GetObject() const override;
    QString GetLabel() const override;

private:
    const QPair<QString, QString>& Current() const;

    std::int32_t m_kind;
    LabelledIds m_pairs;
    std::int32_t m_position = -1;
};
