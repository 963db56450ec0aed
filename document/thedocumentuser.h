#pragma once

#include "foundation/events/eventbus.h"

class CTheDocument;

// Frames and windows that track the job derive from this so that the subscription to the
// document's events is tied to their lifetime: no window can forget to disconnect and be
// called after it is gone. React to events by overriding OnEvent. The document has to
// outlive every user made with it.
class CTheDocumentUser : public EventSink {
public:
    // With no document the object receives no job events.
    explicit CTheDocumentUser(CTheDocument* document);
    ~CTheDocumentUser() override;

    virtual CTheDocument* GetDocument() const;

private:
    CTheDocument* const m_document;
};
