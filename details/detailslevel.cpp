#include "details/detailslevel.h"

#include "document/details/detailsfields.h"
#include "document/details/detailspagekind.h"
#include "document/thedocument.h"

int LevelKind(int level)
{
    return level == kFolderPage || level == kFamilyPage ? level : kSubjectPage;
}

QString LevelWord(int level)
{
    switch (LevelKind(level)) {
    case kFolderPage: return QStringLiteral("folder");
    case kFamilyPage: return QStringLiteral("family");
    default: return QStringLiteral("subject");
    }
}

bool LevelHasName(int level)
{
    return LevelKind(level) != kSubjectPage;
}

DetailFields LevelDetailFields(CTheDocument& document, int level)
{
    switch (LevelKind(level)) {
    case kFolderPage: return document.GetFolderDetailFields();
    case kFamilyPage: return document.GetFamilyDetailFields();
    default: return document.GetSubjectDetailFields();
    }
}

std::size_t LevelObjectCount(CTheDocument& document, int level)
{
    switch (LevelKind(level)) {
    case kFolderPage: return document.GetFolders().size();
    case kFamilyPage: return document.GetFamilies().size();
    default: return document.GetSubjects().size();
    }
}
