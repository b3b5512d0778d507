#include "ReportFiles.h"

#include "reports/engine/PagePainter.h"

#include <QImage>
#include <QPainter>

namespace testing_support {

bool saveFirstPage(const reports::RenderedReport &pages, const QString &path, double heightShare)
{
    const double scale = 0.08;
    QImage image(int(reports::kPageWidth * scale), int(reports::kPageHeight * scale * heightShare),
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(scale, scale);
    reports::paintPage(painter, pages, 0);
    painter.end();
    return image.save(path);
}

} // namespace testing_support
