// The end of a run whose X server goes away: the program's own message and exit code 0.
#pragma once

namespace scenik::host {

// Watches the display of the application; from now on its loss ends the process.
// Called once the Qt application exists.
void WatchDisplay();
// Stops watching, before the application lets go of the display.
void StopWatchingDisplay();

} // namespace scenik::host
