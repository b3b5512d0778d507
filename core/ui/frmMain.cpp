/*
 * Builds the dashboard from the dashboardButtons table. Each entry becomes a picture button. It
 * goes on one of four tabs, or, with page -1, on the frame below the tabs as Close. A click opens
 * the entry's window through the WindowRegistry, passing the entry's tab and front flag; an entry
 * with no window ends the program instead. Load writes the version line and calls refreshButtons,
 * which enables a button only when its window is registered. The table, the registry and the
 * buttons' object names must therefore agree.
 */
#include "core/ui/frmMain.h"

#include "core/db/Connection.h"
#include "core/ui/EndProgram.h"
#include "core/ui/MessageService.h"
#include "core/ui/Pictures.h"
#include "core/ui/WindowRegistry.h"
#include "core/ui/kit/Errors.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVersionNumber>

namespace core::ui {

const std::vector<DashboardButton> &dashboardButtons()
{
    // Fields in order are object name, caption, tab (0 General, 1 Purchase, 2 Sale, 3 Accounts, -1
    // outside the tabs), window, that window's tab and the front flag. Order within a page sets
    // the grid position. Company, Dealer and Supplier all open frmAdd, on its tabs 0, 2 and 1.
    static const std::vector<DashboardButton> buttons = {
        {"Command6", "Company", 0, "frmAdd", 0},
        {"Command2", "&Products", 0, "frmStockCard"},
        {"Command4", "Customers", 0, "frmCustomerEntry"},
        {"Command9", "Guarantor", 0, "frmGuarantorEntry"},
        {"Command3", "Dealer", 0, "frmAdd", 2},
        {"Command7", "Supplier", 0, "frmAdd", 1},
        {"Command14", "Purchase", 1, "frmPurch"},
        {"Command11", "Purchase View", 1, "frmPurchVw", -1, true},
        {"Command1", "Lease", 2, "frmLease"},
        {"Command5", "General Sale", 2, "frmGSale"},
        {"Command13", "Sale to Dealer", 2, "frmInv"},
        {"Command17", "Monthly Installments", 3, "frmInstallment"},
        {"Command8", "Supplier Accounts", 3, "frmSuppAcc"},
        {"Command10", "Dealer Accounts", 3, "frmDealerAcc"},
        {"Command15", "Reports", 3, "frmReport"},
        {"Command16", "Close", -1, QString()},
    };
    return buttons;
}

QString versionLine()
{
    // A version string "2.7.1" gives "Version : 2.7": later parts are dropped, and a missing minor
    // part reads 0.
    const QVersionNumber version = QVersionNumber::fromString(QStringLiteral(LEASE_VERSION));
    return QStringLiteral("Version : %1.%2").arg(version.majorVersion()).arg(version.minorVersion());
}

namespace {

Picture pictureOf(const QString &button)
{
    static const QHash<QString, Picture> pictures = {
        {"Command6", Picture::Company},       {"Command2", Picture::Products},
        {"Command4", Picture::Customers},     {"Command9", Picture::Guarantor},
        {"Command3", Picture::Dealer},        {"Command7", Picture::Supplier},
        {"Command14", Picture::Purchase},     {"Command11", Picture::PurchaseView},
        {"Command1", Picture::Lease},         {"Command5", Picture::GeneralSale},
        {"Command13", Picture::SaleToDealer}, {"Command17", Picture::Installments},
        {"Command8", Picture::SupplierAccounts}, {"Command10", Picture::DealerAccounts},
        {"Command15", Picture::Reports},      {"Command16", Picture::Close},
    };
    // The keys must match the object names in dashboardButtons; a name missing here gets the logo
    // picture.
    return pictures.value(button, Picture::Logo);
}

QToolButton *pictureButton(const DashboardButton &button, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(button.name);
    b->setText(button.caption);
    b->setIcon(pictureIcon(pictureOf(button.name), 64));
    b->setIconSize(QSize(64, 64));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setAutoRaise(true);
    // The fixed size keeps every cell of the three-column grids alike, whatever the caption
    // length.
    b->setFixedSize(150, 118);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

} // namespace

frmMain::frmMain(QWidget *parent) : WorkingWindow(QStringLiteral("frmMain"), parent)
{
    setWindowTitle(QStringLiteral("Lease management System"));
    setMinimumSize(760, 560);

    auto *Label1 = new QLabel(QStringLiteral("Lease Management System"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setStyleSheet(QStringLiteral("color: #143d66; font-size: 30px; font-weight: bold;"));
    auto *Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setStyleSheet(QStringLiteral("color: #40566e; font-size: 13px;"));
    auto *Image5 = new QLabel(this);
    Image5->setObjectName(QStringLiteral("Image5"));
    Image5->setPixmap(picture(Picture::Logo, 84));

    auto *Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setStyleSheet(QStringLiteral(
        "QFrame#Frame1 { background: rgba(255,255,255,215); border: 1px solid #9fb3c8; border-radius: 10px; }"
        "QToolButton { font-size: 13px; color: #1d2d3e; border-radius: 8px; }"
        "QToolButton:hover { background: #e3eef9; }"
        "QToolButton:disabled { color: #9aa5b1; }"));
    auto *SSTab1 = new QTabWidget(Frame1);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    // DashboardButton::page indexes this list: the n-th caption is tab n.
    const QStringList pages = {QStringLiteral("General"), QStringLiteral("Purchase"), QStringLiteral("Sale"),
                               QStringLiteral("Accounts")};
    QList<QGridLayout *> grids;
    for (const QString &caption : pages) {
        auto *page = new QWidget(SSTab1);
        auto *grid = new QGridLayout(page);
        grid->setContentsMargins(18, 18, 18, 18);
        grid->setSpacing(14);
        grid->setAlignment(Qt::AlignTop | Qt::AlignLeft);
        grids << grid;
        SSTab1->addTab(page, caption);
    }
    QToolButton *close = nullptr;
    for (const DashboardButton &button : dashboardButtons()) {
        // A button on a tab is parented to that tab's page. The page -1 entry is parented to
        // Frame1 and kept as close, which is laid out under the tabs further down.
        QToolButton *b = pictureButton(button, button.page >= 0 ? SSTab1->widget(button.page) : Frame1);
        if (button.page >= 0) {
            QGridLayout *grid = grids.at(button.page);
            const int index = grid->count();
            // Three buttons per row, filled in table order: the fourth button of a page (index 3)
            // lands at row 1, column 0, and the sixth at row 1, column 2.
            grid->addWidget(b, index / 3, index % 3);
        } else {
            close = b;
        }
        // The entry is captured by value, so each slot keeps its own window, tab and front flag.
        connect(b, &QToolButton::clicked, this, [button] {
            // An entry without a window (Close in the table) ends the program rather than opening
            // anything.
            if (button.window.isEmpty()) {
                endProgram();
                return;
            }
            kit::attempt([&] {
                WindowRegistry::instance().open(button.window, {.toFront = button.toFront, .tab = button.tab});
            });
        });
    }
    SSTab1->setMinimumSize(530, 330);

    auto *frameLayout = new QVBoxLayout(Frame1);
    frameLayout->setContentsMargins(16, 16, 16, 12);
    frameLayout->addWidget(SSTab1);
    frameLayout->addWidget(close, 0, Qt::AlignRight);

    auto *heading = new QHBoxLayout;
    heading->addWidget(Image5);
    auto *titles = new QVBoxLayout;
    titles->addWidget(Label1);
    titles->addWidget(Label2);
    heading->addLayout(titles);
    heading->addStretch();

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(30, 20, 30, 20);
    // Stretch 1 above and 2 below sets the block above the vertical centre: a third of the spare
    // height goes above it, two thirds below.
    page->addStretch(1);
    auto *centre = new QVBoxLayout;
    centre->addLayout(heading);
    centre->addSpacing(10);
    centre->addWidget(Frame1);
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addLayout(centre);
    row->addStretch();
    page->addLayout(row);
    page->addStretch(2);
}

void frmMain::Load()
{
    // Relies on the Label2 made in the constructor; the text is set at each Load, not at
    // construction.
    findChild<QLabel *>(QStringLiteral("Label2"))->setText(versionLine());
    refreshButtons();
}

void frmMain::refreshButtons()
{
    const WindowRegistry &registry = WindowRegistry::instance();
    for (const DashboardButton &button : dashboardButtons()) {
        // Looked up by object name, so a name with no button is skipped. Close has no window and
        // is therefore always enabled.
        if (auto *b = findChild<QToolButton *>(button.name))
            b->setEnabled(button.window.isEmpty() || registry.hasWindow(button.window));
    }
}

void frmMain::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Only the backdrop is painted here; the child widgets draw themselves over it.
    paintBackdrop(painter, rect());
}

} // namespace core::ui
