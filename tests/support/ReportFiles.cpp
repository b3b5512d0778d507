#include "ReportFiles.h"

#include "reports/engine/PagePainter.h"

#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>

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

ToolRun runTool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    ToolRun result;
    result.ok =
        process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

QString pdfFaults(const QString &path)
{
    if (QStandardPaths::findExecutable(QStringLiteral("qpdf")).isEmpty())
        return QStringLiteral("qpdf is not installed: %1 is not checked").arg(path);
    // Exit code 0 is a sound file; 3 a file with warnings, 2 one with errors.
    const ToolRun check = runTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), path});
    const QString said = QString::fromUtf8(check.out + check.err);
    if (!check.ok || !check.err.isEmpty() || said.contains(QLatin1String("WARNING"), Qt::CaseInsensitive))
        return QStringLiteral("qpdf --check %1:\n%2").arg(path, said);
    // qpdf does not read the fonts' character maps; poppler reads them (and
    // the content streams) when it takes the text out, and says on its error
    // output what it had to skip or could not parse.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        return QStringLiteral("pdftotext is not installed: the text of %1 is not checked").arg(path);
    const ToolRun read = runTool(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    if (!read.ok || !read.err.isEmpty())
        return QStringLiteral("pdftotext %1:\n%2").arg(path, QString::fromUtf8(read.err));
    return QString();
}

bool havePoppler()
{
    for (const char *tool : {"pdftotext", "pdftoppm", "pdfinfo", "pdffonts"})
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            return false;
    return true;
}

QString pdfText(const QString &path, bool layout)
{
    QStringList arguments;
    if (layout)
        arguments << QStringLiteral("-layout");
    arguments << path << QStringLiteral("-");
    const ToolRun read = runTool(QStringLiteral("pdftotext"), arguments);
    return read.ok ? QString::fromUtf8(read.out) : QString();
}

} // namespace testing_support
