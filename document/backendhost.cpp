#include "document/backendhost.h"

BackEndHost::~BackEndHost() = default;

bool BackEndHost::RunDetailFieldsSheet(QWidget*, DetailFieldSet&)
{
    return false;
}
