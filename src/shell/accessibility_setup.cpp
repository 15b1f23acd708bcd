/*
 * Registers the grid's and the announcer's accessibility factories, then installs the
 * password-text filter.
 */
#include "shell/accessibility_setup.h"

#include "grid/grid_accessible.h"
#include "res/announcer.h"
#include "res/secret_text.h"

#include <QAccessible>

namespace qx418 {

void InstallAccessibility() {
    QAccessible::installFactory(&GridAccessibleFactory);
    QAccessible::installFactory(&AnnouncerFactory);
    InstallSecretTextFilter();
}

} // namespace qx418
