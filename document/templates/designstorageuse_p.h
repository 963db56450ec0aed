/*
 * Acquires a template's storage on construction and releases it on destruction, so early returns
 * and exceptions keep the two calls paired; the template must outlive it.
 */
#pragma once

#include "document/templates/designtemplate.h"

// Holds the template's storage for one operation.
class DesignStorageUse {
public:
    explicit DesignStorageUse(CDesignTemplate& design)
        : m_design(design)
    {
        m_design.AcquireStorage();
    }
    ~DesignStorageUse() { m_design.ReleaseStorage(); }
    DesignStorageUse(const DesignStorageUse&) = delete;
    DesignStorageUse& operator=(const DesignStorageUse&) = delete;

private:
    CDesignTemplate& m_design;
};
