/*
 * Registers both purchase windows by name with the window registry, each as a factory that makes a
 * new window, to be opened maximized.
 */
#include "purchasing/ui/PurchasingWindows.h"

#include "core/ui/WindowRegistry.h"
#include "purchasing/ui/frmPurch.h"
#include "purchasing/ui/frmPurchVw.h"

namespace purchasing::ui {

void registerPurchasingWindows()
{
    core::ui::WindowRegistry &registry = core::ui::WindowRegistry::instance();
    registry.registerWindow(QStringLiteral("frmPurch"), [] { return new frmPurch; }, {.maximized = true});
    registry.registerWindow(QStringLiteral("frmPurchVw"), [] { return new frmPurchVw; }, {.maximized = true});
}

} // namespace purchasing::ui
