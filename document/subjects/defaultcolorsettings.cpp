/*
 * Gives a job's image sets the default colour setting through the back end's steps and falls back
 * to no colour management when that fails. An opened job is first asked for each set's current
 * value, where 0 means unset; a new job is not asked. Both outcomes can end in a message to the
 * user.
 */
#include "document/subjects/defaultcolorsettings.h"

#include "document/documentlog.h"
#include "document/images/imagesets.h"
#include "document/thedocumentimpl.h"
#include "foundation/errors/capturedexception.h"
#include "foundation/errors/messagepresenter.h"
#include "foundation/graphics/colormanagementsettings.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"

namespace {

constexpr std::int32_t kNoColorManagement = -1;
constexpr std::int32_t kImageSets[] = {kIndividualImages, kGroupImages};

} // namespace

void ApplyDefaultColorSettings(CTheDocumentImpl& job, bool newJob, const DefaultColorSteps& steps)
{
    if (!newJob && !GetColorManagementSettings().Enabled)
        return;
    // Stays true only when GetImageColorSpace throws, which lets the handler choose between the
    // two warnings.
    bool reading = false;
    try {
        bool applied = false;
        for (const std::int32_t imageSet : kImageSets) {
            if (!newJob) {
                reading = true;
                const bool unset = job.GetImageColorSpace(imageSet) == 0;
                reading = false;
                if (!unset)
                    continue;
            }
            steps.give(imageSet);
            applied = true;
        }
        if (!newJob && applied)
            ShowMessage(LoadStringResource(IDS_DEFAULT_COLOR_SPACE_SET), QMessageBox::Information, QMessageBox::Ok);
    } catch (...) {
        qCWarning(lcDocument).noquote() << "The default colour spaces could not be applied:"
                                        << DescribeCurrentException();
        // A new job gets the warning alone; its sets are left as the failed step left them.
        if (!newJob) {
            for (const std::int32_t imageSet : kImageSets) {
                // Each set has its own try, so a failure on the first does not keep the second
                // from being switched off.
                try {
                    // Sets with a value are left alone. The -1 stored here differs from 0, so a
                    // set that reads back -1 no longer counts as unset.
                    if (job.GetImageColorSpace(imageSet) == 0)
                        job.SetImageColorSpace(kNoColorManagement, imageSet);
                } catch (...) {
                    qCWarning(lcDocument).noquote() << "Colour management stays off for image set" << imageSet
                                                    << "while the job is open:" << DescribeCurrentException();
                    // This callback may be empty, whereas give is called untested and must be set.
                    if (steps.keepOffUnstored)
                        steps.keepOffUnstored(imageSet);
                }
            }
        }
        ShowMessage(
            LoadStringResource(reading ? IDS_CANNOT_READ_COLOR_SPACE : IDS_CANNOT_READ_DEFAULT_COLOR_SPACE),
            QMessageBox::Warning, QMessageBox::Ok);
    }
}
