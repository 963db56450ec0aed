#pragma once

#include <QString>

// What the job-file import remembers of the user's answers for the rest of the run (never
// saved): the three choices of its questions and where an imported offer is created.
struct JobFileImportChoices {
    bool ImportOffer = false;
    bool ImportAspectRatios = false;
    bool MatchImageKeys = false;
};

// The keys of the season, workspace and account an imported offer is created in; empty
// means no particular one.
struct OfferTargetKeys {
    QString SeasonKey;
    QString WorkspaceKey;
    QString AccountKey;
};

JobFileImportChoices& TheJobFileImportChoices();
OfferTargetKeys& TheOfferTargetKeys();
