#pragma once

#include "document/orders/objectref.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

// The recipient of an order item as written in the order: a subject (names, id, folder), a
// family (name, members) or a whole folder (name). Immutable after construction, which is
// what lets several items point at the same instance.
class COrderItemIdentifiyObject {
public:
    COrderItemIdentifiyObject() = default;
    COrderItemIdentifiyObject& operator=(const COrderItemIdentifiyObject&) = delete;
    virtual ~COrderItemIdentifiyObject() = default;

    // The kind of job object the identification names (a CObjectRef kind).
    virtual std::int32_t GetKind() const = 0;
    // True when at least one text is not empty.
    virtual bool IsValid() const = 0;
    // 22 characters that stand for the texts, so that a choice made once can be remembered
    // for every item identified alike; empty when no text is set.
    virtual QString GetKey() const = 0;
    // The set texts in their display forms, one blank between them.
    virtual QString GetLabel() const = 0;
    // A copy of its own, for the caller to own.
    virtual std::unique_ptr<COrderItemIdentifiyObject> Clone() const = 0;
    // The texts in constructor order, as an order list stores them.
    virtual QStringList GetFieldTexts() const = 0;

protected:
    COrderItemIdentifiyObject(const COrderItemIdentifiyObject&) = default;
};

// The kinds an order names someone by: texts, each hashed under a name of its own and shown in
// a display form of its own.
class COrderItemIdentifiyTexts : public COrderItemIdentifiyObject {
public:
    // How a kind hashes and shows its texts: the key's prefix and, per text in field order, the
    // name it is hashed under and its display form ("%1" standing for the text); the key takes
    // the texts in the hashing order, the label in field order.
    struct KindSpec {
        const char* keyPrefix;
        std::vector<const char*> keyNames;
        std::vector<const char*> labelFormats;
        std::vector<int> hashOrder;
    };

    bool IsValid() const override;
    QString GetKey() const override;
    QString GetLabel() const override;
    QStringList GetFieldTexts() const override;

protected:
    COrderItemIdentifiyTexts(const KindSpec& spec, QStringList texts);
    const QString& Text(int field) const { return m_texts.at(field); }

private:
    const KindSpec& m_spec;
    const QStringList m_texts;
};

class COrderItemIdentifiySubject final : public COrderItemIdentifiyTexts {
public:
    COrderItemIdentifiySubject(QString lastname, QString firstname, QString id, QString folder, QString extra);

    std::int32_t GetKind() const override;
    std::unique_ptr<COrderItemIdentifiyObject> Clone() const override;

    const QString& Lastname() const { return Text(0); }
    const QString& Firstname() const { return Text(1); }
    const QString& ID() const { return Text(2); } // compared with the subject's unique field
    const QString& Folder() const { return Text(3); }
    const QString& Extra() const { return Text(4); } // free text: only part of the key and the label
};

class COrderItemIdentifiyFamily final : public COrderItemIdentifiyTexts {
public:
    COrderItemIdentifiyFamily(QString name, QString members, QString id, QString folder, QString extra);

    std::int32_t GetKind() const override;
    std::unique_ptr<COrderItemIdentifiyObject> Clone() const override;

    const QString& Name() const { return Text(0); }
    const QString& Members() const { return Text(1); } // as the ordering side wrote them
    const QString& ID() const { return Text(2); }
    const QString& Folder() const { return Text(3); } // the family set
    const QString& Extra() const { return Text(4); }
};

// The key takes Extra before Folder, unlike the label and the other kinds: keys stored by
// earlier runs were made that way.
class COrderItemIdentifiyFolder final : public COrderItemIdentifiyTexts {
public:
    COrderItemIdentifiyFolder(QString name, QString id, QString folder, QString extra);

    std::int32_t GetKind() const override;
    std::unique_ptr<COrderItemIdentifiyObject> Clone() const override;

    const QString& Name() const { return Text(0); }
    const QString& ID() const { return Text(1); }
    const QString& Folder() const { return Text(2); } // the parent folder
    const QString& Extra() const { return Text(3); }
};

// Null object for items without a recipient: kind 0, invalid, empty key and label. Readers
// get Instance() instead of a null pointer.
class COrderItemIdentifiyNone final : public COrderItemIdentifiyObject {
public:
    COrderItemIdentifiyNone() = default;
    COrderItemIdentifiyNone(const COrderItemIdentifiyNone&) = default;

    static const COrderItemIdentifiyNone& Instance();

    std::int32_t GetKind() const override;
    bool IsValid() const override;
    QString GetKey() const override;
    QString GetLabel() const override;
    std::unique_ptr<COrderItemIdentifiyObject> Clone() const override;
    QStringList GetFieldTexts() const override;
};

// Contact details that arrive together with an item's recipient.
struct OrderItemContact {
    QString Name;
    QString Phone;
    QString Email;
    QString Notes;

    friend bool operator==(const OrderItemContact&, const OrderItemContact&) = default;
};

// Identification key (case-sensitive order) to the job object it was found to stand for.
using IdentifiedLookupMap = std::map<QString, CObjectRef>;
