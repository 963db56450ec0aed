#pragma once

// Makes the subject details import setup the one the details import's Setup button opens.
void RegisterDetailsImportSetupDialog();
