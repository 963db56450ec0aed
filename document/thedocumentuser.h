#pragma once

#include "foundation/eventbus.h"

class CTheDocument;

// The base of the frames and windows that follow the job document: it stays connected to the
// document's event source for exactly as long as it lives. A subclass overrides OnEvent to
// react to the job's events. The document must outlive every user made with it.
class CTheDocumentUser : public EventSink {
public:
    // With no document the object receives no job events.
    explicit CTheDocumentUser(CTheDocument* document);
    ~CTheDocumentUser() override;

    virtual CTheDocument* GetDocument() const;

private:
    CTheDocument* const m_document;
};
