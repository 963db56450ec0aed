// The default colour settings a job file gets when it is made or opened.

#include "document/jobfile/thedocumentqzh.h"

#include "document/images/imagesets.h"
#include "document/jobfile/jobfilelog.h"
#include "foundation/errors/capturedexception.h"
#include "foundation/errors/messagepresenter.h"
#include "foundation/graphics/colormanagementsettings.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"

namespace {

constexpr std::int32_t kNoColorManagement = -1;
constexpr std::int32_t kCheckedSets[] = {kIndividualImages, kGroupImages};

} // namespace

void CTheDocumentQZH::CheckColorSpaces(bool newJob)
{
    if (!newJob && !GetColorManagementSettings().Enabled)
        return;
    bool reading = false;
    try {
        bool applied = false;
        for (const std::int32_t imageSet : kCheckedSets) {
            if (newJob) {
                InitColorProfiles(false, imageSet);
                continue;
            }
            reading = true;
            const bool unset = GetImageColorSpace(imageSet) == 0;
            reading = false;
            if (unset) {
                InitColorProfiles(!m_readOnly, imageSet);
                applied = true;
            }
        }
        if (applied)
            ShowMessage(LoadStringResource(IDS_DEFAULT_COLOR_SPACE_SET), QMessageBox::Information, QMessageBox::Ok);
    } catch (...) {
        qCWarning(lcJobFile).noquote() << "The default colour spaces could not be applied:"
                                       << DescribeCurrentException();
        if (!newJob) {
            // The sets still without a setting go without colour management while the job is open.
            for (const std::int32_t imageSet : kCheckedSets) {
                try {
                    if (GetImageColorSpace(imageSet) == 0)
                        SetImageColorSpace(kNoColorManagement, imageSet);
                } catch (...) {
                    qCWarning(lcJobFile).noquote() << "Image set" << imageSet
                                                   << "keeps no colour setting:" << DescribeCurrentException();
                }
            }
        }
        ShowMessage(
            LoadStringResource(reading ? IDS_CANNOT_READ_COLOR_SPACE : IDS_CANNOT_READ_DEFAULT_COLOR_SPACE),
            QMessageBox::Warning, QMessageBox::Ok);
    }
}
