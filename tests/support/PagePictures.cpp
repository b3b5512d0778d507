/*
 * Saves a picture of a rendered report's first page without showing any window. screenPath builds
 * the file name from LEASE_SCREENS_DIR, and keepPage does nothing when that gives no path.
 */
#include "PagePictures.h"

#include "reports/engine/PagePainter.h"

#include <QImage>
#include <QPainter>

namespace testing_support {

QString screenPath(const char *name)
{
    const QString folder = qEnvironmentVariable("LEASE_SCREENS_DIR");
    return folder.isEmpty() ? QString() : folder + QLatin1Char('/') + QString::fromLatin1(name) + QStringLiteral(".png");
}

void keepPage(const reports::RenderedReport &pages, const char *name)
{
    const QString path = screenPath(name);
    if (path.isEmpty())
        return;
    // The painter is scaled by the same factor as the image, so paintPage can draw in twips: a
    // page 12240 twips wide becomes an image 918 pixels wide.
    const double scale = 0.075; // pixels per twip
    QImage image(int(pages.pageWidth * scale), int(pages.pageHeight * scale), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    reports::paintPage(painter, pages, 0);
    painter.end();
    image.save(path);
}

} // namespace testing_support
