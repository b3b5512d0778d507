/*
 * Saves pictures of a window, a widget or a layout's open preview into the screens folder, and
 * does nothing when screenPath gives no path.
 */
#include "Screens.h"

#include "reports/engine/PagePainter.h"
#include "reports/ui/ReportPreview.h"
#include "reports/ui/ShowReport.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

namespace testing_support {

void keepScreen(QWidget *window, const char *name, const QSize &size)
{
    const QString path = screenPath(name);
    if (path.isEmpty())
        return;
    // The window is resized before grab() so the picture has the requested size, whatever size the
    // test left it at.
    window->resize(size);
    window->grab().save(path);
}

void keepScreen(QWidget *widget, const char *name)
{
    const QString path = screenPath(name);
    if (!path.isEmpty())
        widget->grab().save(path);
}

void keepPrintout(const char *layoutName)
{
    const QString path = screenPath(layoutName);
    const reports::ReportPreview *preview = reports::findPreview(QString::fromLatin1(layoutName));
    // Nothing is saved when no preview of that layout is open, or when the preview holds no
    // rendered report yet.
    if (path.isEmpty() || !preview || !preview->report())
        return;
    // The image is only half the page high, so only the top half of page 1 lands in it and the
    // rest is not drawn.
    const double scale = 0.09; // pixels per twip; the upper half of the page
    QImage image(int(reports::kPageWidth * scale), int(reports::kPageHeight * scale / 2), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(scale, scale);
    reports::paintPage(painter, *preview->report(), 0);
    painter.end();
    image.save(path);
}

} // namespace testing_support
