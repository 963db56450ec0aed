#pragma once

#include <QString>

// The season, workspace and account an offer is filed under when it is stored in the job
// database; the job file keeps its one offer without them.
struct OfferScopeKeys {
    QString SeasonKey;
    QString WorkspaceKey;
    QString AccountKey;
};
