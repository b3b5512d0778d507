#include "reports/ui/ShowReport.h"

#include "core/Session.h"
#include "core/ui/MessageService.h"
#include "core/ui/RunningStatement.h"
#include "reports/engine/Renderer.h"
#include "reports/layouts/Catalogue.h"
#include "reports/ui/ReportPreview.h"

#include <QApplication>
#include <QHash>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include <optional>

namespace reports {

namespace {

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
    ReportPreview *preview = previews().value(layoutName.toLower()).data();
    return preview && !preview->isGoing() ? preview : nullptr;
}

bool showBoundReport(BoundReport report)
{
    const Layout &layout = *report.layout;
    auto pager = std::make_unique<ReportPager>(std::make_shared<const BoundReport>(std::move(report)));
    QPointer<ReportPreview> &slot = previews()[layout.name.toLower()];
    // A preview closed a moment ago is destroyed once control returns to the
    // event loop (a click on Report right after Esc, both waiting while the
    // last print was read): this print gets a new one.
    const bool created = slot.isNull() || slot->isGoing();
    if (created)
        slot = new ReportPreview(layout.name);
    slot->setPager(std::move(pager));
    if (created && previewHost())
        previewHost()(slot.data());
    bringToFront(slot.data());
    return true;
}

bool ShowReport(core::db::Connection &cnn, const Layout &layout, const QString &sql, bool header,
                const ReportSettings &settings, const core::db::Params &params, const RowKey &key)
{
    // Everything that can fail happens before the preview is touched. Rows
    // read whole (no key) may take a while: past a moment the "Running"
    // window says so and offers Cancel, which prints nothing.
    try {
        std::optional<BoundReport> bound;
        core::ui::runCancellable(cnn, QApplication::activeWindow(),
                                 [&] { bound.emplace(prepareReport(cnn, layout, sql, header, settings, params, key)); });
        return showBoundReport(std::move(*bound));
    } catch (const core::db::StatementCancelled &) {
        return false;
    } catch (const core::db::DbError &e) {
        reportFailure(layout.caption, e.message());
    } catch (const ReportError &e) {
        reportFailure(layout.caption, e.message());
    }
    return false;
}

bool ShowReport(const QString &layoutName, const QString &sql, bool header, const ReportSettings &settings,
                const core::db::Params &params, const RowKey &key)
{
    const Layout *layout = findLayout(layoutName);
    if (!layout) {
        reportFailure(core::applicationTitle(), QStringLiteral("There is no report layout \"%1\".").arg(layoutName));
        return false;
    }
    return ShowReport(core::session().Cnn, *layout, sql, header, settings, params, key);
}

} // namespace reports
