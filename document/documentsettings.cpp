#include "document/documentsettings.h"

DocumentSettings& GetDocumentSettings()
{
    static DocumentSettings settings;
    return settings;
}
