#include "masterdata/ui/MasterdataWindows.h"

#include "core/ui/WindowRegistry.h"
#include "masterdata/ui/frmAdd.h"
#include "masterdata/ui/frmStockCard.h"

namespace masterdata::ui {

void registerMasterdataWindows()
{
    core::ui::WindowRegistry &registry = core::ui::WindowRegistry::instance();
    registry.registerWindow(QStringLiteral("frmAdd"), [] { return new frmAdd; }, {});
    registry.registerWindow(QStringLiteral("frmStockCard"), [] { return new frmStockCard; }, {.maximized = true});
}

} // namespace masterdata::ui
