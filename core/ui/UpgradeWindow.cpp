/*
 * Builds the upgrade window lazily from the upgrade's own reports: the reporter starts a clock at
 * the first report, and each report after the delay has passed, or once the window exists, creates
 * or updates it. The dialog belongs to the unique pointer and goes with this object; the label and
 * bar are its children, so their raw pointers live only as long as it does.
 */
#include "core/ui/UpgradeWindow.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace core::ui {

UpgradeWindow::UpgradeWindow(QWidget *parent)
    : m_parent(parent)
{
}

UpgradeWindow::~UpgradeWindow() = default;

QWidget *UpgradeWindow::window() const
{
    return m_window.get();
}

db::UpgradeReport UpgradeWindow::reporter()
{
    return [this](const db::UpgradeProgress &progress) {
        // The delay counts from the first report, not from construction.
        if (!m_clock.isValid())
            m_clock.start();
        // Once shown, the window keeps updating even if later reports come quickly.
        if (m_window || m_clock.elapsed() >= kUpgradeShowsAfterMs)
            show(progress);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
}

void UpgradeWindow::show(const db::UpgradeProgress &progress)
{
    if (!m_window) {
        // Centred over the frame: the login window is not shown yet.
        QWidget *host = m_parent && m_parent->window()->isVisible() ? m_parent->window()
                                                                     : QApplication::activeWindow();
        m_window = std::make_unique<QDialog>(host);
        m_window->setObjectName(QStringLiteral("frmUpgrade"));
        m_window->setWindowTitle(QStringLiteral("Upgrading the database"));
        // Nothing may be closed or cancelled half-way: the upgrade is one unit.
        m_window->setWindowFlags(m_window->windowFlags() & ~Qt::WindowCloseButtonHint);
        m_window->setWindowModality(Qt::ApplicationModal);
        auto *layout = new QVBoxLayout(m_window.get());
        auto *label = new QLabel(QStringLiteral("The database is being upgraded to this version of the program. "
                                                "Please wait..."),
                                 m_window.get());
        label->setObjectName(QStringLiteral("Label1"));
        label->setWordWrap(true);
        layout->addWidget(label);
        m_step = new QLabel(m_window.get());
        m_step->setObjectName(QStringLiteral("LabelStep"));
        layout->addWidget(m_step);
        m_bar = new QProgressBar(m_window.get());
        m_bar->setObjectName(QStringLiteral("PG"));
        layout->addWidget(m_bar);
        m_window->resize(420, m_window->sizeHint().height());
        m_window->show();
    }
    m_bar->setRange(0, progress.total);
    m_bar->setValue(progress.done);
    // With done 2 and total 5 the label reads Step 3 of 5, naming the step now running; once done
    // reaches total it reads Finishing.
    m_step->setText(progress.done < progress.total
                        ? QStringLiteral("Step %1 of %2: %3").arg(progress.done + 1).arg(progress.total).arg(progress.description)
                        : QStringLiteral("Finishing..."));
}

} // namespace core::ui
