#pragma once

#include "document/orders/objectref.h"
#include "foundation/text/oledatetime.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <utility>

// The retouch queue: requests to retouch an image, subject, family or folder, made from an
// ordered retouch product or by the object's pending mark, each waiting, locked by whoever
// works on it, or completed.

// Status of a request.
constexpr std::int32_t kRetouchWaiting = 0;
constexpr std::int32_t kRetouchLocked = 1;
constexpr std::int32_t kRetouchCompleted = -1;
constexpr std::int32_t kRetouchFurther = 2;

// Filter bits of a queue listing: the statuses taken (none of them: every status), rows with
// an order only, rows with a product only, and the rows of every job.
constexpr std::int32_t kRetouchListWaiting = 0x01;
constexpr std::int32_t kRetouchListLocked = 0x02;
constexpr std::int32_t kRetouchListCompleted = 0x04;
constexpr std::int32_t kRetouchListFurther = 0x08;
constexpr std::int32_t kRetouchListWithOrder = 0x10;
constexpr std::int32_t kRetouchListWithProduct = 0x20;
constexpr std::int32_t kRetouchListAllJobs = 0x80;

// The product type of retouch products.
constexpr std::int32_t kProductRetouch = 5;

// One request as listed. A date the store has no value for is the date 0, valid.
struct RetouchRecord {
    QString RetouchID;
    COleDateTime RetouchDate;
    QString OrderKey;
    QString ProductKey;
    std::int32_t Status = kRetouchWaiting;
    CObjectRef Object;
    COleDateTime LockedAt;
    QString LockedBy;
    COleDateTime CompletedAt;
    QString CompletedBy;
};

// Each request with the id of the job it belongs to.
using RetouchList = QList<std::pair<std::int32_t, RetouchRecord>>;
