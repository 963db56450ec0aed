#pragma once

// Makes the detail fields sheet the one the document and the default-set command run; once at
// start-up.
void RegisterDetailsDialogs();
