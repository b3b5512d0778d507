/*
 * Holds the menu bar's content as data: seven top menus, then a flat list of entries that each
 * name the menu they belong to, with a caption, an optional shortcut and a route saying what
 * choosing them does. Both tables are function-local statics, built once on the first call and
 * returned by reference, so every caller reads the same vectors for the rest of the program. An
 * entry whose route is Submenu names a menu that later entries use as their parent.
 */
#include "core/ui/FrameMenus.h"

namespace core::ui {

// Returns the web address as fixed text; menuEntries() uses it as the caption of its last entry,
// mnuWeb, whose route is the WebPage command.
QString makerWebAddress()
{
    return QStringLiteral("https://www.example.com/lease-management");
}

// Seven top menus by object name and caption, in the vector's order. Only mnuOmbrith gives TopMenu
// a third value, false; the others keep that field's default. The .menu field of each entry in
// menuEntries() refers to one of these names, or to the submenu mnuSaleR.
const std::vector<TopMenu> &topMenus()
{
    static const std::vector<TopMenu> menus = {
        {"mnuMain", "Main"},
        {"mnuAdd", "Add / Edit"},
        {"mnuInvent", "Inventory"},
        {"mnuAccounts", "Accounts"},
        {"mnuReport", "Report"},
        {"mnuData", "Data"},
        {"mnuOmbrith", "Ombrith", false},
    };
    return menus;
}

// Each entry names its parent menu in .menu, and a Separator entry carries nothing else. What
// .target holds depends on the route: a window name for Window, a name such as rptStock for
// Action, a FrameCommand for Command. Entries given no route (mnuCateg, mnuInvVw and
// mnuTranscation, which are hidden; mnuResetQty and mnuPrRules, which are disabled) keep
// MenuRoute's default.
const std::vector<MenuEntry> &menuEntries()
{
    using R = MenuRoute;
    // One window can be reached from several entries: frmAdd from four, each with its own .tab (0
    // Company, 1 Supplier, 2 Dealer, 3 Godown); frmReport with tab 0 and tab 2; frmBank from three
    // entries, one of them with tab 3; frmInstallment from three; and frmAdmin from two. No two
    // entries share a shortcut (Ctrl+M, T, H, S, K, A, I, W, B, E, N), though Ctrl+W sits on the
    // hidden mnuInvVw. A new shortcut must therefore avoid all of these. Six entries are marked
    // guarded.
    static const std::vector<MenuEntry> entries = {
        {.menu = "mnuMain", .name = "mnucompInfo", .caption = "Company Information", .route = R::Window, .target = "frmInfo", .toFront = true},
        {.menu = "mnuMain", .name = "mnuUser", .caption = "Users and Rights", .route = R::Window, .target = "frmAdmin"},
        {.menu = "mnuMain", .route = R::Separator},
        {.menu = "mnuMain", .name = "mnuAdminLogin", .caption = "Administrator Login", .route = R::Window, .target = "frmAdmin"},
        {.menu = "mnuMain", .name = "mnuMainMenu", .caption = "Main Menu", .shortcut = "Ctrl+M", .route = R::Command, .target = FrameCommand::MainMenu, .guarded = true},
        {.menu = "mnuMain", .route = R::Separator},
        {.menu = "mnuMain", .name = "mnuCalculatot", .caption = "Calculator", .shortcut = "Ctrl+T", .route = R::Command, .target = FrameCommand::Calculator, .guarded = true},
        {.menu = "mnuMain", .name = "mnuexit", .caption = "Exit", .route = R::Command, .target = FrameCommand::Exit},

        {.menu = "mnuAdd", .name = "mnuGuarantor", .caption = "Guarantor", .route = R::Window, .target = "frmGuarantorEntry", .toFront = true},
        {.menu = "mnuAdd", .name = "mnuComp", .caption = "Company", .route = R::Window, .target = "frmAdd", .toFront = true, .tab = 0},
        {.menu = "mnuAdd", .name = "mnuAddSupp", .caption = "Supplier", .route = R::Window, .target = "frmAdd", .toFront = true, .tab = 1},
        {.menu = "mnuAdd", .name = "mnuDealerA", .caption = "Dealer", .route = R::Window, .target = "frmAdd", .toFront = true, .tab = 2},
        {.menu = "mnuAdd", .name = "mnuGodown", .caption = "Godown", .route = R::Window, .target = "frmAdd", .toFront = true, .tab = 3},
        {.menu = "mnuAdd", .name = "mnuAddCust", .caption = "Customer", .shortcut = "Ctrl+H", .route = R::Window, .target = "frmCustomerEntry", .toFront = true, .guarded = true},
        {.menu = "mnuAdd", .name = "mnuCateg", .caption = "Category", .hidden = true},
        {.menu = "mnuAdd", .name = "mnuBankLedger", .caption = "Bank Entry", .route = R::Window, .target = "frmBank", .toFront = true},
        {.menu = "mnuAdd", .name = "mnuStock", .caption = "Stock", .shortcut = "Ctrl+S", .route = R::Window, .target = "frmStockCard", .toFront = true},

        {.menu = "mnuInvent", .name = "mnuGenPurch", .caption = "Purchase", .shortcut = "Ctrl+K", .route = R::Window, .target = "frmPurch", .toFront = true, .guarded = true},
        {.menu = "mnuInvent", .name = "mnuPurchView", .caption = "Purchase View", .shortcut = "Ctrl+A", .route = R::Window, .target = "frmPurchVw", .toFront = true},
        {.menu = "mnuInvent", .route = R::Separator},
        {.menu = "mnuInvent", .name = "mnuLease", .caption = "Lease to Customer", .route = R::Window, .target = "frmLease"},
        {.menu = "mnuInvent", .route = R::Separator},
        {.menu = "mnuInvent", .name = "mnuInv", .caption = "Sale Invoice", .shortcut = "Ctrl+I", .route = R::Window, .target = "frmInv", .toFront = true, .guarded = true},
        {.menu = "mnuInvent", .name = "mnuInvVw", .caption = "Invoice View", .shortcut = "Ctrl+W", .hidden = true},

        {.menu = "mnuAccounts", .name = "mnuInst", .caption = "Installment Details", .route = R::Window, .target = "frmInstallment"},
        {.menu = "mnuAccounts", .name = "mnuDealerAcc", .caption = "Dealer Accounts", .shortcut = "Ctrl+B", .route = R::Window, .target = "frmDealerAcc"},
        {.menu = "mnuAccounts", .name = "mnuSuppAcc", .caption = "Supplier Accounts", .shortcut = "Ctrl+E", .route = R::Window, .target = "frmSuppAcc", .toFront = true},
        {.menu = "mnuAccounts", .route = R::Separator},
        {.menu = "mnuAccounts", .name = "mnuBankTrans", .caption = "Bank Transactions", .shortcut = "Ctrl+N", .route = R::Window, .target = "frmBank", .toFront = true, .guarded = true},
        {.menu = "mnuAccounts", .name = "mnuExpTrans", .caption = "Expense Transactions", .route = R::Window, .target = "frmExp", .toFront = true},
        {.menu = "mnuAccounts", .name = "mnuCashBook", .caption = "Cash Book", .route = R::Window, .target = "frmCashTr", .toFront = true},

        {.menu = "mnuReport", .name = "mnuStockRep", .caption = "Stock Items", .route = R::Action, .target = "rptStock"},
        {.menu = "mnuReport", .name = "mnuStAmt", .caption = "Stock Amount Details", .route = R::Action, .target = "rptStockAmt"},
        {.menu = "mnuReport", .name = "mnuStockLedger", .caption = "Stock Ledger", .route = R::Window, .target = "frmReport", .toFront = true, .tab = 0},
        {.menu = "mnuReport", .name = "mnuSaleR", .caption = "Sale", .route = R::Submenu},
        {.menu = "mnuSaleR", .name = "mnuSaleRep", .caption = "Sale Report", .route = R::Window, .target = "frmSale", .toFront = true},
        {.menu = "mnuSaleR", .name = "mnuSaleProfit", .caption = "Sale and Profit", .route = R::Window, .target = "frmSaleProfit", .toFront = true},
        {.menu = "mnuSaleR", .name = "mnuSaleSr", .caption = "Search Sale", .route = R::Window, .target = "frmReport", .toFront = true, .tab = 2},
        {.menu = "mnuReport", .name = "mnuPURCRep", .caption = "Purchase Report", .route = R::Window, .target = "frmPurchRep"},
        {.menu = "mnuReport", .name = "mnuCustInst", .caption = "Customer Installments", .route = R::Window, .target = "frmInstallment"},
        {.menu = "mnuReport", .route = R::Separator},
        {.menu = "mnuReport", .name = "mnuSPS", .caption = "Search Product sold", .route = R::Window, .target = "frmSPS"},
        {.menu = "mnuReport", .name = "mnuLeaseRep", .caption = "Lease Reports", .route = R::Window, .target = "frmInstallment"},
        {.menu = "mnuReport", .name = "mnuBank", .caption = "Bank Reports", .route = R::Window, .target = "frmBank", .toFront = true, .tab = 3},
        {.menu = "mnuReport", .name = "mnuMarketBal", .caption = "Market Outsatnding", .route = R::Action, .target = "rptMarketBal"},
        {.menu = "mnuReport", .name = "mnuTranscation", .caption = "Cash Transaction", .hidden = true},

        {.menu = "mnuData", .name = "mnuClearData", .caption = "Clear Data", .route = R::Window, .target = "frmDataClear", .toFront = true},
        {.menu = "mnuData", .name = "mnuGeneral", .caption = "General ", .route = R::Window, .target = "frmSetting"},
        {.menu = "mnuData", .name = "mnuResetQty", .caption = "Reset Quantity", .disabled = true},
        {.menu = "mnuData", .name = "mnuDataUpdate", .caption = "Database Update", .route = R::Command, .target = FrameCommand::DatabaseUpdate},

        {.menu = "mnuOmbrith", .name = "mnuAbout", .caption = "About us", .route = R::Window, .target = "frmabout", .toFront = true},
        {.menu = "mnuOmbrith", .name = "mnuPrRules", .caption = "Rules and Regulations", .disabled = true},
        {.menu = "mnuOmbrith", .name = "mnuWeb", .caption = makerWebAddress(), .route = R::Command, .target = FrameCommand::WebPage},
    };
    // The vector, including the caption taken from makerWebAddress(), is built on the first call
    // only; later calls return that same vector.
    return entries;
}

} // namespace core::ui
