/*
 * Paints each picture in code on a 100 by 100 grid that picture() scales to the requested pixel
 * size. A tile is a rounded square filled with a vertical gradient of its group colour, with a
 * white symbol drawn over it; the logo instead gets a white glow with a car. Symbols reuse the
 * tile colour to cut windows, lines and cells into their white shapes, so tileColour serves both
 * the tile and the symbol. The backdrop and banner paint whole window areas rather than pictures.
 */
#include "core/ui/Pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>

namespace core::ui {

namespace {

// Pictures of one dashboard group share a colour. Logo has no tile and breaks out to the final
// return, which also catches any value the switch does not list.
QColor tileColour(Picture which)
{
    switch (which) {
    case Picture::Company: case Picture::Products: case Picture::Customers:
    case Picture::Guarantor: case Picture::Dealer: case Picture::Supplier:
        return QColor(0x2f, 0x6f, 0xb3); // general: blue
    case Picture::Purchase: case Picture::PurchaseView:
        return QColor(0x2e, 0x8b, 0x57); // purchase: green
    case Picture::Lease: case Picture::GeneralSale: case Picture::SaleToDealer:
        return QColor(0xd0, 0x7a, 0x1c); // sale: amber
    case Picture::Installments: case Picture::SupplierAccounts:
    case Picture::DealerAccounts: case Picture::Reports:
        return QColor(0x6a, 0x4c, 0x9c); // accounts: violet
    case Picture::Close:
        return QColor(0xb0, 0x30, 0x30);
    case Picture::Login:
        return QColor(0x1f, 0x5a, 0x8c);
    case Picture::Logo:
        break;
    }
    return QColor(0x1f, 0x5a, 0x8c);
}

// The head is a circle centred 14 units above (x, y); the body is a closed curve from 18 units
// left to 18 units right, with its base at y + 22. Pen and brush come from the caller, so Dealer
// can draw a translucent person behind a solid one.
void person(QPainter &p, qreal x, qreal y, qreal scale = 1.0)
{
    p.drawEllipse(QPointF(x, y - 14 * scale), 10 * scale, 10 * scale);
    QPainterPath body;
    body.moveTo(x - 18 * scale, y + 22 * scale);
    body.cubicTo(x - 18 * scale, y, x + 18 * scale, y, x + 18 * scale, y + 22 * scale);
    body.closeSubpath();
    p.drawPath(body);
}

// Leaves the brush white and the pen thick grey for the caller. Lines start 12 below the top and
// are 9 apart, and odd lines stop 14 short of the right edge instead of 7, which makes the text
// look ragged. For example, five lines in a rect with top 16 sit at y 28, 37, 46, 55 and 64.
void document(QPainter &p, const QRectF &r, int lines)
{
    p.setBrush(Qt::white);
    p.drawRoundedRect(r, 3, 3);
    p.setPen(QPen(QColor(0, 0, 0, 90), 3, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < lines; ++i) {
        const qreal y = r.top() + 12 + i * 9;
        p.drawLine(QPointF(r.left() + 7, y), QPointF(r.right() - (i % 2 ? 14 : 7), y));
    }
}

// Only the white fill is set here; the caller's pen draws the rim.
void wheel(QPainter &p, qreal x, qreal y, qreal radius)
{
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(x, y), radius, radius);
}

// A side view on the 100 grid: the body path, two window polygons, then dark tyres of radius 9 and
// light hubs of radius 4 at x 28 and 76, both on y 64.
void car(QPainter &p, const QColor &body, const QColor &glass)
{
    QPainterPath shape;
    shape.moveTo(8, 64);
    shape.lineTo(10, 52);
    shape.quadTo(14, 46, 26, 44);
    shape.lineTo(36, 32);
    shape.quadTo(40, 28, 48, 28);
    shape.lineTo(66, 28);
    shape.quadTo(72, 28, 76, 33);
    shape.lineTo(84, 44);
    shape.quadTo(94, 46, 94, 54);
    shape.lineTo(94, 64);
    shape.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(body);
    p.drawPath(shape);
    p.setBrush(glass);
    p.drawPolygon(QPolygonF({QPointF(39, 43), QPointF(46, 34), QPointF(56, 34), QPointF(56, 43)}));
    p.drawPolygon(QPolygonF({QPointF(60, 43), QPointF(60, 34), QPointF(68, 34), QPointF(76, 43)}));
    p.setBrush(QColor(0x30, 0x30, 0x30));
    p.drawEllipse(QPointF(28, 64), 9, 9);
    p.drawEllipse(QPointF(76, 64), 9, 9);
    p.setBrush(QColor(0xdd, 0xdd, 0xdd));
    p.drawEllipse(QPointF(28, 64), 4, 4);
    p.drawEllipse(QPointF(76, 64), 4, 4);
}

// The symbol of each picture, in a 100 x 100 square.
void symbol(QPainter &p, Picture which)
{
    // Each symbol starts with no pen and a white brush. A case that changes either leaves it
    // changed, which is harmless because picture() draws nothing afterwards.
    const QColor ink = Qt::white;
    const QPen outline(ink, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    switch (which) {
    case Picture::Company:
        p.drawRect(QRectF(28, 22, 44, 58));
        // The windows are filled with the tile colour so they read as holes in the white block: 4
        // rows by 3 columns, 12 units apart across and 11 down.
        p.setBrush(tileColour(which));
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 3; ++col)
                p.drawRect(QRectF(34 + col * 12, 28 + row * 11, 7, 6));
        p.drawRect(QRectF(45, 68, 10, 12));
        break;
    case Picture::Products:
        p.drawPolygon(QPolygonF({QPointF(50, 20), QPointF(80, 34), QPointF(50, 48), QPointF(20, 34)}));
        // The side faces get less opacity than the top (200, then 150), which shades the box.
        p.setBrush(QColor(255, 255, 255, 200));
        p.drawPolygon(QPolygonF({QPointF(20, 38), QPointF(48, 52), QPointF(48, 82), QPointF(20, 68)}));
        p.setBrush(QColor(255, 255, 255, 150));
        p.drawPolygon(QPolygonF({QPointF(80, 38), QPointF(52, 52), QPointF(52, 82), QPointF(80, 68)}));
        break;
    case Picture::Customers:
        person(p, 50, 48, 1.3);
        break;
    case Picture::Guarantor: {
        person(p, 40, 50, 1.1);
        QPainterPath shield;
        shield.moveTo(70, 44);
        shield.lineTo(86, 50);
        shield.quadTo(86, 72, 70, 82);
        shield.quadTo(54, 72, 54, 50);
        shield.closeSubpath();
        p.setBrush(QColor(0xff, 0xd5, 0x4f));
        p.drawPath(shield);
        // The tick is stroked in the tile colour over the gold shield.
        p.setPen(QPen(tileColour(which), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(63, 62), QPointF(69, 68), QPointF(78, 56)}));
        break;
    }
    case Picture::Dealer:
        p.setBrush(QColor(255, 255, 255, 170));
        person(p, 64, 46, 1.0);
        p.setBrush(ink);
        person(p, 40, 54, 1.15);
        break;
    case Picture::Supplier:
        p.drawRoundedRect(QRectF(14, 32, 46, 34), 3, 3);
        p.drawPolygon(QPolygonF({QPointF(62, 42), QPointF(78, 42), QPointF(88, 54), QPointF(88, 66),
                                 QPointF(62, 66)}));
        p.setBrush(tileColour(which));
        p.drawRect(QRectF(66, 46, 10, 8));
        // The wheels take this tile-coloured pen, so wheel() draws white discs ringed in the tile
        // colour.
        p.setPen(QPen(tileColour(which), 3));
        wheel(p, 30, 68, 8);
        wheel(p, 74, 68, 8);
        break;
    case Picture::Purchase:
        // The handle and base are stroked with no fill, the basket is filled over them, and the
        // two wheels are drawn without an outline.
        p.setPen(outline);
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(QPolygonF({QPointF(14, 24), QPointF(26, 24), QPointF(34, 62), QPointF(76, 62)}));
        p.setBrush(ink);
        p.drawPolygon(QPolygonF({QPointF(28, 32), QPointF(84, 32), QPointF(78, 54), QPointF(33, 54)}));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(40, 74), 6, 6);
        p.drawEllipse(QPointF(70, 74), 6, 6);
        break;
    case Picture::PurchaseView:
        document(p, QRectF(20, 16, 44, 60), 5);
        // The handle is drawn first so that the lens ring, drawn after it, covers the joint. The
        // lens fill is only faintly opaque, so the document shows through.
        p.setPen(QPen(ink, 7, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(72, 72), QPointF(86, 86));
        p.setPen(QPen(ink, 5));
        p.setBrush(QColor(255, 255, 255, 60));
        p.drawEllipse(QPointF(62, 62), 14, 14);
        break;
    case Picture::Lease:
        p.setPen(QPen(ink, 7, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(34, 50), 14, 14);
        p.drawLine(QPointF(48, 50), QPointF(86, 50));
        // The two short drops from the shaft are the key's teeth.
        p.drawLine(QPointF(74, 50), QPointF(74, 62));
        p.drawLine(QPointF(84, 50), QPointF(84, 60));
        break;
    case Picture::GeneralSale:
        p.drawPolygon(QPolygonF({QPointF(18, 50), QPointF(42, 24), QPointF(82, 24), QPointF(82, 76),
                                 QPointF(42, 76)}));
        p.setBrush(tileColour(which));
        p.drawEllipse(QPointF(42, 50), 6, 6);
        p.setPen(QPen(tileColour(which), 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(56, 40), QPointF(72, 40));
        p.drawLine(QPointF(56, 50), QPointF(72, 50));
        p.drawLine(QPointF(56, 60), QPointF(66, 60));
        break;
    case Picture::SaleToDealer:
        document(p, QRectF(26, 14, 48, 70), 6);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xff, 0xd5, 0x4f));
        p.drawEllipse(QPointF(70, 74), 12, 12);
        break;
    case Picture::Installments:
        p.drawRoundedRect(QRectF(18, 24, 64, 58), 5, 5);
        p.setBrush(QColor(255, 255, 255, 140));
        p.drawRect(QRectF(18, 24, 64, 14));
        // The day cells are filled with the tile colour: 3 rows by 4 columns, 14 units apart
        // across and 12 down, below a translucent header band.
        p.setBrush(tileColour(which));
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 4; ++col)
                p.drawRect(QRectF(25 + col * 14, 44 + row * 12, 8, 7));
        p.setBrush(ink);
        p.drawRoundedRect(QRectF(30, 16, 6, 14), 2, 2);
        p.drawRoundedRect(QRectF(64, 16, 6, 14), 2, 2);
        break;
    case Picture::SupplierAccounts:
    case Picture::DealerAccounts:
        p.drawRoundedRect(QRectF(22, 18, 52, 66), 4, 4);
        p.setBrush(tileColour(which));
        p.drawRect(QRectF(30, 18, 3, 66));
        p.setPen(QPen(tileColour(which), 3, Qt::SolidLine, Qt::RoundCap));
        for (int i = 0; i < 4; ++i)
            p.drawLine(QPointF(40, 32 + i * 10), QPointF(66, 32 + i * 10));
        p.setPen(Qt::NoPen);
        // DealerAccounts stacks three gold ellipses, each 7 units above the last; SupplierAccounts
        // draws a single rounded gold block instead.
        if (which == Picture::DealerAccounts) {
            p.setBrush(QColor(0xff, 0xd5, 0x4f));
            for (int i = 0; i < 3; ++i)
                p.drawEllipse(QRectF(62, 70 - i * 7, 26, 10));
        } else {
            p.setBrush(QColor(0xff, 0xd5, 0x4f));
            p.drawRoundedRect(QRectF(60, 62, 28, 20), 3, 3);
        }
        break;
    case Picture::Reports:
        p.drawRect(QRectF(20, 56, 12, 24));
        p.drawRect(QRectF(38, 40, 12, 40));
        p.drawRect(QRectF(56, 28, 12, 52));
        p.drawRect(QRectF(74, 48, 10, 32));
        p.setPen(outline);
        p.drawLine(QPointF(16, 84), QPointF(88, 84));
        break;
    case Picture::Close:
        p.setPen(QPen(ink, 7, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        // Arc angles are in sixteenths of a degree. The arc starts at 125° and spans 290°, ending
        // at 55°, which leaves a 70° gap at the top where the vertical stroke stands.
        p.drawArc(QRectF(24, 26, 52, 52), 125 * 16, 290 * 16);
        p.drawLine(QPointF(50, 18), QPointF(50, 48));
        break;
    case Picture::Login:
        p.setPen(QPen(ink, 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        // A frame open to the left, with an arrow entering it from the left.
        p.drawPolyline(QPolygonF({QPointF(56, 22), QPointF(80, 22), QPointF(80, 78), QPointF(56, 78)}));
        p.drawLine(QPointF(18, 50), QPointF(62, 50));
        p.drawPolyline(QPolygonF({QPointF(48, 36), QPointF(62, 50), QPointF(48, 64)}));
        break;
    case Picture::Logo:
        break;
    }
}

} // namespace

QPixmap picture(Picture which, int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Every coordinate below is in grid units; a size of 64, for example, scales them by 0.64.
    p.scale(size / 100.0, size / 100.0);
    if (which == Picture::Logo) {
        QRadialGradient glow(QPointF(50, 50), 50);
        glow.setColorAt(0, QColor(255, 255, 255, 230));
        glow.setColorAt(1, QColor(255, 255, 255, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawEllipse(QRectF(0, 0, 100, 100));
        car(p, QColor(0xc6, 0x28, 0x28), QColor(0xbb, 0xde, 0xfb));
        return pixmap;
    }
    const QColor base = tileColour(which);
    // The gradient runs from y 0 to y 100 in grid units because the painter is already scaled.
    QLinearGradient fill(0, 0, 0, 100);
    fill.setColorAt(0, base.lighter(125));
    fill.setColorAt(1, base.darker(115));
    p.setPen(QPen(base.darker(140), 1.5));
    p.setBrush(fill);
    // The tile is inset by 2 units so the 1.5-wide outline stays inside the pixmap.
    p.drawRoundedRect(QRectF(2, 2, 96, 96), 18, 18);
    symbol(p, which);
    return pixmap;
}

// Holds one pixmap at the given size and one at double that size, so QIcon can choose the sharper
// one when drawn at a larger size or on a high-density screen.
QIcon pictureIcon(Picture which, int size)
{
    QIcon icon;
    icon.addPixmap(picture(which, size));
    icon.addPixmap(picture(which, size * 2));
    return icon;
}

void paintBackdrop(QPainter &painter, const QRect &area)
{
    // Light at the top to a little darker at the bottom, in solid bands, one
    // per step of the colour (as fine as a gradient shows on the screen). A
    // gradient fill of a whole window is shared out to a pool of painting
    // threads, which the program's first paint would have to start.
    const QColor top(0xe8, 0xf0, 0xf8);
    const QColor bottom(0xc4, 0xd6, 0xe8);
    // The band count is the largest channel difference: red 232−196 = 36, green 26, blue 16, so
    // steps is 36 and the loop paints 37 bands. Because steps is not zero, mix never divides by
    // zero.
    const int steps = std::max({top.red() - bottom.red(), top.green() - bottom.green(), top.blue() - bottom.blue()});
    const int height = area.height();
    // A zero or negative height paints nothing. Band edges are computed from the full height, so
    // the bands tile the area exactly; a height of 370 gives 37 bands of 10 pixels.
    for (int i = 0; i <= steps && height > 0; ++i) {
        const int y0 = area.top() + height * i / (steps + 1);
        const int y1 = area.top() + height * (i + 1) / (steps + 1);
        // Integer interpolation: i = 0 gives the top colour and i = steps gives the bottom colour
        // exactly.
        const auto mix = [&](int a, int b) { return a + (b - a) * i / steps; };
        painter.fillRect(QRect(area.left(), y0, area.width(), y1 - y0),
                         QColor(mix(top.red(), bottom.red()), mix(top.green(), bottom.green()),
                                mix(top.blue(), bottom.blue())));
    }
}

void paintBanner(QPainter &painter, const QRect &area)
{
    // Runs left to right from a dark blue to the same blue the general tiles use.
    QLinearGradient fill(area.topLeft(), area.topRight());
    fill.setColorAt(0, QColor(0x14, 0x3d, 0x66));
    fill.setColorAt(1, QColor(0x2f, 0x6f, 0xb3));
    painter.fillRect(area, fill);
}

} // namespace core::ui
