#pragma once

// The one abort flag of the print run: the progress dialog clears it when it opens and its
// Abort button sets it; the driver and the back ends read it between pages. User-interface
// thread only.
bool& PrintAbortFlag();
