/*
 * Builds the named values for NewJob, with one function for an export and one for a job made from
 * a file.
 */
#include "document/newjobparameters.h"

NewJobParameters MakeExportJobParameters(std::int32_t draftSize, bool primaryIsFirst, const QString& jobKey)
{
    // Filled by hand so that the value has the type VT_INT.
    VARIANT size{};
    size.vt = VT_INT;
    size.intVal = draftSize;
    NewJobParameters parameters;
    parameters.emplace(QStringLiteral("DraftSize"), oleauto::Variant(size));
    parameters.emplace(QStringLiteral("PrimaryIsFirst"), oleauto::Variant(primaryIsFirst));
    parameters.emplace(QStringLiteral("Empty"), oleauto::Variant(true));
    parameters.emplace(QStringLiteral("FileKey"), oleauto::Variant(jobKey));
    return parameters;
}

NewJobParameters MakeJobFromFileParameters(bool noOffer, const std::optional<QString>& fileKey)
{
    NewJobParameters parameters;
    // When not wanted, this entry and "FileKey" are left out altogether, not stored as false or
    // empty; "Active" is always present.
    if (noOffer)
        parameters.emplace(QStringLiteral("NoOffer"), oleauto::Variant(true));
    if (fileKey)
        parameters.emplace(QStringLiteral("FileKey"), oleauto::Variant(*fileKey));
    parameters.emplace(QStringLiteral("Active"), oleauto::Variant(false));
    return parameters;
}
