#include "document/workspaces/workspaceprofile.h"

#include "document/details/detailfieldsetrecord.h"

void ReadWorkspaceDetailFields(Archive& archive, DetailFieldSet& set)
{
    ReadDetailFieldSet(archive, set, "workspaces", __LINE__);
}

// Family settings need the third version, which keeps them from one start to the next.
void WriteWorkspaceDetailFields(Archive& archive, const DetailFieldSet& set)
{
    WriteDetailFieldSet(archive, set, DetailFieldSetVersion(set));
}
