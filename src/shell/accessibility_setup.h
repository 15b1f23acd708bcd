#pragma once

namespace qx418 {

// Makes the program's own controls known to assistive technology (the
// channel grid as a table, the announcements) and keeps password fields
// secret on the accessibility bus. Called once, after the application object
// exists and before the first window is made.
void InstallAccessibility();

} // namespace qx418
