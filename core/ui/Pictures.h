#pragma once

// The program's pictures, painted in code: the dashboard's and the login
// window's button pictures, the logo and the window backgrounds.

#include <QIcon>
#include <QPixmap>

class QPainter;
class QRect;

namespace core::ui {

enum class Picture {
    Company, Products, Customers, Guarantor, Dealer, Supplier,
    Purchase, PurchaseView,
    Lease, GeneralSale, SaleToDealer,
    Installments, SupplierAccounts, DealerAccounts, Reports,
    Close, Login, Logo,
};

// A square picture of `size` pixels: a coloured tile with a white symbol
// (the logo has no tile).
QPixmap picture(Picture which, int size);
QIcon pictureIcon(Picture which, int size = 64);

// The soft backdrop behind the login window and the dashboard.
void paintBackdrop(QPainter &painter, const QRect &area);
// A banner strip across the top of a window.
void paintBanner(QPainter &painter, const QRect &area);

} // namespace core::ui
