#include "reports/ui/ShowReport.h"

#include "core/ui/MessageService.h"
#include "core/Session.h"
#include "reports/ui/ReportPreview.h"
#include "reports/engine/Renderer.h"
#include "reports/layouts/Catalogue.h"

#include <QHash>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProgressDialog>

namespace reports {

namespace {

// Rows from which a render shows its progress and can be cancelled.
constexpr int kProgressRows = 5000;

std::function<void(QWidget *)> &previewHost()
{
    static std::function<void(QWidget *)> host;
    return host;
}

QHash<QString, QPointer<ReportPreview>> &previews()
{
    static QHash<QString, QPointer<ReportPreview>> open;
    return open;
}

void reportFailure(const QString &caption, const QString &message)
{
    core::MsgBox(message, core::vbCritical, caption);
}

void bringToFront(ReportPreview *preview)
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(preview->parentWidget())) {
        sub->show();
        if (QMdiArea *area = sub->mdiArea())
            area->setActiveSubWindow(sub);
        return;
    }
    preview->show();
    preview->raise();
    preview->activateWindow();
}

} // namespace

void setPreviewHost(std::function<void(QWidget *)> host)
{
    previewHost() = std::move(host);
}

ReportPreview *findPreview(const QString &layoutName)
{
    return previews().value(layoutName.toLower()).data();
}

bool showBoundReport(const BoundReport &report)
{
    const Layout &layout = *report.layout;
    RenderOptions options;
    std::unique_ptr<QProgressDialog> progress;
    if (report.rows.recordCount() >= kProgressRows) {
        progress = std::make_unique<QProgressDialog>(QStringLiteral("Preparing %1...").arg(layout.caption),
                                                     QStringLiteral("Cancel"), 0, report.rows.recordCount());
        progress->setWindowTitle(layout.caption);
        progress->setWindowModality(Qt::ApplicationModal);
        progress->setMinimumDuration(300);
        options.progress = [&](int done, int) {
            progress->setValue(done);
            return !progress->wasCanceled();
        };
    }
    std::optional<RenderedReport> pages = renderReport(report, options);
    progress.reset();
    if (!pages)
        return false; // cancelled: the preview keeps what it showed

    QPointer<ReportPreview> &slot = previews()[layout.name.toLower()];
    const bool created = slot.isNull();
    if (created)
        slot = new ReportPreview(layout.name);
    slot->setReport(std::make_shared<const RenderedReport>(std::move(*pages)));
    if (created && previewHost())
        previewHost()(slot.data());
    bringToFront(slot.data());
    return true;
}

bool ShowReport(core::db::Connection &cnn, const Layout &layout, const QString &sql, bool header,
                const ReportSettings &settings, const core::db::Params &params)
{
    // Everything that can fail happens before the preview is touched.
    try {
        const BoundReport bound = prepareReport(cnn, layout, sql, header, settings, params);
        return showBoundReport(bound);
    } catch (const core::db::DbError &e) {
        reportFailure(layout.caption, e.message());
    } catch (const ReportError &e) {
        reportFailure(layout.caption, e.message());
    }
    return false;
}

bool ShowReport(const QString &layoutName, const QString &sql, bool header, const ReportSettings &settings,
                const core::db::Params &params)
{
    const Layout *layout = findLayout(layoutName);
    if (!layout) {
        reportFailure(core::applicationTitle(), QStringLiteral("There is no report layout \"%1\".").arg(layoutName));
        return false;
    }
    return ShowReport(core::session().Cnn, *layout, sql, header, settings, params);
}

} // namespace reports
