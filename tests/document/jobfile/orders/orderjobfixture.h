#pragma once

#include "document/jobfile/jobfiletest.h"
#include "document/orders/orderrecord.h"
#include "document/orders/preorders.h"
#include "foundation/archive/archive.h"

#include <QByteArray>
#include <QString>

#include <functional>

// A job-file back end whose order side the tests can see and set, as the order operations
// and the load leave it.
class OrderJobProbe : public CTheDocumentQZH {
public:
    using CTheDocumentQZH::CTheDocumentQZH;
    using CTheDocumentQZH::m_identifiedLookups;
    using CTheDocumentQZH::m_orderItemIndex;
    using CTheDocumentQZH::m_orderItemIndexStale;
    using CTheDocumentQZH::m_orders;
    using CTheDocumentQZH::m_ordersChanged;
    using CTheDocumentQZH::m_preOrderIndex;
    using CTheDocumentQZH::m_preOrderIndexStale;
    using CTheDocumentQZH::m_preOrders;
    using CTheDocumentQZH::m_preOrdersChanged;
    using CTheDocumentQZH::m_preOrderSets;
};

// A job file made by the test: folders, families and subjects of known ids and keys saved
// at the path, to which the test then adds order storages of its own making.
class OrderJobFileTest : public JobFileTest {
protected:
    // A new job at the path, open.
    void NewJob();
    // The same holding folder F1 ("folder-key", "Class 5A"), family M1 ("family-key") and
    // subject S1 ("subject-key").
    void NewJobWithOneOfEachKind();
    void AddFolder(const char* id, const char* key, const char* name = "");
    void AddFamily(const char* id, const char* key);
    void AddSubject(const char* id, const char* key, const DetailValues& details = {});
    // Saves the open job and closes it.
    void SaveAndClose();
    // Adds the streams to the closed job file, in place of any of the same path.
    void AddStreams(const FileStreams& streams);
    void Open();

    const QString path = PathOf(QStringLiteral("orders.qzh"));
    OrderJobProbe job{document};
};

// The bytes the body writes.
QByteArray BytesOf(const std::function<void(Archive&)>& body);
// A stream word of version 1, then what the body writes.
QByteArray Worded(const std::function<void(Archive&)>& body);

// A pre-order line of the package code, with one option and the copies.
PreOrderItem PreOrderLine(const char* packageCode, std::int32_t copies = 1);
// One pre-order of the id holding the line.
PreOrderMap OnePreOrder(const char* id, const PreOrderItem& line);

// An order of the source whose items are assigned to the targets given as (type, key).
OrderRecord OrderOf(const char* key, std::int32_t source, const std::vector<std::pair<std::int32_t, QString>>& targets);
