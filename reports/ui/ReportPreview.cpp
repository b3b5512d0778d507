#include "reports/ui/ReportPreview.h"

#include "core/ui/MessageService.h"
#include "reports/engine/PagePainter.h"
#include "reports/engine/Renderer.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace reports {

namespace {
constexpr int kPaperGap = 16; // pixels of grey around the page
// Rows laid out before the preview shows (page 1 always); a short report is
// complete by then.
constexpr int kRowsBeforeShowing = 1500;
// Time given to paging between the window's events.
constexpr int kSliceMilliseconds = 25;
// Rows still to page from which finishing shows a progress dialog.
constexpr int kProgressRows = 5000;
// A slice that found the connection in the middle of another statement tries
// again this much later.
constexpr int kWaitMilliseconds = 50;
}

// Paints the current page at the preview's scale.
class PageView : public QWidget
{
public:
    explicit PageView(QWidget *parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    // Forgets the pages shown, before they are replaced: the next show()
    // repaints whatever it is given.
    void clear()
    {
        m_report = nullptr;
        update();
    }

    void show(const RenderedReport *report, int page, double pixelsPerTwip)
    {
        // Paging slices refresh the buttons often; the page itself only
        // repaints when it changes.
        if (report == m_report && page == m_page && pixelsPerTwip == m_scale)
            return;
        m_report = report;
        m_page = page;
        m_scale = pixelsPerTwip;
        const int w = report ? int(report->pageWidth * m_scale) : 0;
        const int h = report ? int(report->pageHeight * m_scale) : 0;
        setFixedSize(w + 2 * kPaperGap, h + 2 * kPaperGap);
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(128, 128, 128));
        if (!m_report || m_page >= m_report->pageCount())
            return;
        const QRectF paper(kPaperGap, kPaperGap, m_report->pageWidth * m_scale, m_report->pageHeight * m_scale);
        painter.fillRect(paper.translated(4, 4), QColor(70, 70, 70));
        painter.fillRect(paper, Qt::white);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setClipRect(paper);
        painter.translate(paper.topLeft());
        painter.scale(m_scale, m_scale);
        paintPage(painter, *m_report, m_page);
    }

private:
    const RenderedReport *m_report = nullptr;
    int m_page = 0;
    double m_scale = 0.05;
};

namespace {

// A tool button reached by Tab (and pressed by Space or Enter there); its
// tooltip names its shortcut.
QToolButton *toolButton(QWidget *parent, const QString &name, const QString &text, const QString &tip,
                        const QKeySequence &keys)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    button->setToolTip(QStringLiteral("%1 (%2)").arg(tip, keys.toString(QKeySequence::NativeText)));
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

// A shortcut of the preview, heard wherever the focus is inside it.
QShortcut *previewShortcut(QWidget *preview, const QKeySequence &keys)
{
    auto *shortcut = new QShortcut(keys, preview);
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    return shortcut;
}

} // namespace

ReportPreview::ReportPreview(const QString &layoutName, QWidget *parent)
    : QWidget(parent), m_layoutName(layoutName)
{
    setObjectName(layoutName);
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::StrongFocus);

    const QKeySequence firstKeys(Qt::CTRL | Qt::Key_Home), previousKeys(Qt::Key_PageUp),
        nextKeys(Qt::Key_PageDown), lastKeys(Qt::CTRL | Qt::Key_End);
    m_first = toolButton(this, QStringLiteral("cmdFirst"), QStringLiteral("|<"), tr("First page"), firstKeys);
    m_previous =
        toolButton(this, QStringLiteral("cmdPrevious"), QStringLiteral("<"), tr("Previous page"), previousKeys);
    m_pageLabel = new QLabel(this);
    m_pageLabel->setObjectName(QStringLiteral("lblPage"));
    m_pageLabel->setMinimumWidth(110);
    m_pageLabel->setAlignment(Qt::AlignCenter);
    m_next = toolButton(this, QStringLiteral("cmdNext"), QStringLiteral(">"), tr("Next page"), nextKeys);
    m_last = toolButton(this, QStringLiteral("cmdLast"), QStringLiteral(">|"), tr("Last page"), lastKeys);
    m_zoomBox = new QComboBox(this);
    m_zoomBox->setObjectName(QStringLiteral("cmbZoom"));
    m_zoomBox->addItem(tr("Page width"), 0.0);
    for (int percent : {50, 75, 100, 125, 150, 200})
        m_zoomBox->addItem(QStringLiteral("%1%").arg(percent), percent / 100.0);
    // Reached by Tab (the arrow keys then choose), or by its shortcuts.
    const QKeySequence zoomInKeys(Qt::CTRL | Qt::Key_Plus), zoomOutKeys(Qt::CTRL | Qt::Key_Minus),
        pageWidthKeys(Qt::CTRL | Qt::Key_0);
    m_zoomBox->setFocusPolicy(Qt::TabFocus);
    m_zoomBox->setToolTip(tr("Zoom (%1 larger, %2 smaller, %3 page width)")
                              .arg(zoomInKeys.toString(QKeySequence::NativeText),
                                   zoomOutKeys.toString(QKeySequence::NativeText),
                                   pageWidthKeys.toString(QKeySequence::NativeText)));
    // Neither is a shortcut of the frame's menus (Ctrl+P, Ctrl+Shift+S).
    const QKeySequence printKeys(QKeySequence::Print), pdfKeys(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
        closeKeys(Qt::Key_Escape);
    m_print = toolButton(this, QStringLiteral("cmdPrint"), tr("Print..."), tr("Print the report"), printKeys);
    m_pdf = toolButton(this, QStringLiteral("cmdPdf"), tr("Save as PDF..."), tr("Save the report as a PDF file"),
                       pdfKeys);
    m_close = toolButton(this, QStringLiteral("cmdClose"), tr("Close"), tr("Close the preview"), closeKeys);

    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(4, 2, 4, 2);
    for (QWidget *w : std::initializer_list<QWidget *>{m_first, m_previous, m_pageLabel, m_next, m_last})
        bar->addWidget(w);
    bar->addSpacing(12);
    bar->addWidget(m_zoomBox);
    bar->addSpacing(12);
    bar->addWidget(m_print);
    bar->addWidget(m_pdf);
    bar->addStretch();
    bar->addWidget(m_close);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("scrPage"));
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_view = new PageView(m_scroll);
    m_scroll->setWidget(m_view);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(bar);
    layout->addWidget(m_scroll, 1);

    connect(m_first, &QToolButton::clicked, this, [this] { setPage(0); });
    connect(m_previous, &QToolButton::clicked, this, [this] { setPage(m_page - 1); });
    connect(m_next, &QToolButton::clicked, this, [this] { setPage(m_page + 1); });
    connect(m_last, &QToolButton::clicked, this, [this] { setPage(pageCount() - 1); });
    connect(m_zoomBox, &QComboBox::activated, this, [this](int index) {
        setZoom(m_zoomBox->itemData(index).toDouble());
    });
    m_paging = new QTimer(this);
    m_paging->setSingleShot(true);
    m_paging->setInterval(0);
    connect(m_paging, &QTimer::timeout, this, &ReportPreview::pageSlice);
    connect(m_print, &QToolButton::clicked, this, &ReportPreview::print);
    connect(m_pdf, &QToolButton::clicked, this, &ReportPreview::saveAsPdfInteractive);
    connect(m_close, &QToolButton::clicked, this, &ReportPreview::closePreview);
    // Every action of the bar by keys: a button's shortcut presses it (a
    // disabled button stays unpressed), the zoom keys step the zoom list.
    for (const auto &[button, keys] : {std::pair{m_first, firstKeys}, std::pair{m_last, lastKeys},
                                       std::pair{m_print, printKeys}, std::pair{m_pdf, pdfKeys}})
        connect(previewShortcut(this, keys), &QShortcut::activated, button, &QToolButton::click);
    connect(previewShortcut(this, closeKeys), &QShortcut::activated, this, &ReportPreview::closePreview);
    connect(previewShortcut(this, zoomInKeys), &QShortcut::activated, this, [this] { stepZoom(1); });
    // Ctrl+= is where Ctrl++ lies unshifted.
    connect(previewShortcut(this, QKeySequence(Qt::CTRL | Qt::Key_Equal)), &QShortcut::activated, this,
            [this] { stepZoom(1); });
    connect(previewShortcut(this, zoomOutKeys), &QShortcut::activated, this, [this] { stepZoom(-1); });
    connect(previewShortcut(this, pageWidthKeys), &QShortcut::activated, this, [this] { setZoom(0); });

    resize(900, 700);
    updateState();
}

ReportPreview::~ReportPreview()
{
    m_view->clear();
    m_pager.reset();
    m_report.reset();
#ifdef __GLIBC__
    // What the report's rows and pages took goes back to the system, not
    // only to the heap the next report would grow again.
    malloc_trim(0);
#endif
}

void ReportPreview::setPager(std::unique_ptr<ReportPager> pager)
{
    m_paging->stop();
    // The view shows pages of the pager about to go.
    m_view->clear();
    m_report.reset();
    m_pager.reset();
    m_failed = false;
    m_pager = std::move(pager);
    // Titled first: a failure while page 1 is laid out names the report.
    if (const Layout *layout = m_pager->pages().layout)
        setWindowTitle(layout->caption);
    pageSafely([this] {
        while (!m_pager->finished() && (m_pager->readyPages() < 1 || m_pager->rowsDone() < kRowsBeforeShowing)) {
            m_pager->step(64);
            if (m_pager->waiting())
                break;
        }
    });
    m_page = 0;
    updateState();
    if (isPaging())
        m_paging->start(m_pager->waiting() ? kWaitMilliseconds : 0);
}

bool ReportPreview::pageSafely(const std::function<void()> &work)
{
    try {
        work();
        return true;
    } catch (const core::db::DbError &e) {
        // The rows could not be read on: the pages laid out so far stay.
        m_failed = true;
        m_paging->stop();
        updateState();
        core::MsgBox(tr("The rest of the report could not be read:\n%1").arg(e.message()), core::vbCritical,
                     windowTitle(), this);
    } catch (const std::runtime_error &e) {
        m_failed = true;
        m_paging->stop();
        updateState();
        core::MsgBox(QString::fromUtf8(e.what()), core::vbCritical, windowTitle(), this);
    }
    return false;
}

const RenderedReport *ReportPreview::report() const
{
    return m_pager ? &m_pager->pages() : m_report.get();
}

int ReportPreview::pageCount() const
{
    if (m_pager)
        return m_pager->readyPages();
    return m_report ? m_report->pageCount() : 0;
}

bool ReportPreview::isPaging() const
{
    return m_pager && !m_pager->finished() && !m_failed;
}

bool ReportPreview::isGoing() const
{
    const QWidget *frame = parentWidget();
    return m_closed || (frame && frame->isHidden());
}

void ReportPreview::pageSlice()
{
    if (!isPaging() || m_closed)
        return;
    QElapsedTimer clock;
    clock.start();
    pageSafely([&] {
        while (!m_pager->finished() && !m_pager->waiting() && clock.elapsed() < kSliceMilliseconds)
            m_pager->step(32);
    });
    updateState();
    if (m_pager->finished())
        m_view->update(); // "%P" is known now
    else if (isPaging())
        m_paging->start(m_pager->waiting() ? kWaitMilliseconds : 0);
}

bool ReportPreview::finishPaging()
{
    if (!isPaging())
        return true;
    m_paging->stop();
    std::unique_ptr<QProgressDialog> progress;
    // A report read in blocks does not know its rows in all: the dialog
    // counts the pages laid out.
    const bool counted = m_pager->rowCount() >= 0;
    if (!counted || m_pager->rowCount() - m_pager->rowsDone() >= kProgressRows) {
        progress = std::make_unique<QProgressDialog>(tr("Preparing %1...").arg(windowTitle()), tr("Cancel"), 0,
                                                     counted ? m_pager->rowCount() : 0, this);
        progress->setWindowModality(Qt::WindowModal);
        progress->setMinimumDuration(300);
    }
    bool done = false;
    const bool read = pageSafely([&] {
        while (!(done = m_pager->step(256))) {
            if (m_pager->waiting())
                return;
            if (progress) {
                if (counted)
                    progress->setValue(m_pager->rowsDone());
                else
                    progress->setLabelText(tr("Preparing %1... page %2").arg(windowTitle()).arg(m_pager->readyPages()));
                if (!counted)
                    progress->setValue(0); // lets the dialog show and answer Cancel
                if (progress->wasCanceled())
                    return;
            }
        }
    });
    if (!done) {
        if (read)
            m_paging->start(); // goes on paging in the background
        return false;
    }
    updateState();
    m_view->update();
    return true;
}

void ReportPreview::setPage(int page)
{
    m_page = std::clamp(page, 0, std::max(0, pageCount() - 1));
    updateState();
    m_scroll->verticalScrollBar()->setValue(0);
}

void ReportPreview::setZoom(double zoom)
{
    m_zoom = zoom;
    const int index = m_zoomBox->findData(zoom);
    if (index >= 0)
        m_zoomBox->setCurrentIndex(index);
    updateState();
}

void ReportPreview::stepZoom(int step)
{
    // The list's percentages in order: "Page width" first, 50% to 200% after.
    const int index = std::clamp(m_zoomBox->currentIndex() + step, 1, m_zoomBox->count() - 1);
    setZoom(m_zoomBox->itemData(m_zoomBox->currentIndex() == 0 && step < 0 ? 1 : index).toDouble());
}

void ReportPreview::updateState()
{
    const int count = pageCount();
    if (isPaging())
        m_pageLabel->setText(tr("Page %1 of %2...").arg(m_page + 1).arg(count));
    else
        m_pageLabel->setText(count ? tr("Page %1 of %2").arg(m_page + 1).arg(count) : QString());
    m_first->setEnabled(m_page > 0);
    m_previous->setEnabled(m_page > 0);
    m_next->setEnabled(m_page + 1 < count);
    m_last->setEnabled(m_page + 1 < count);
    m_print->setEnabled(count > 0);
    m_pdf->setEnabled(count > 0);

    const RenderedReport *pages = report();
    double scale;
    if (m_zoom > 0) {
        scale = m_zoom * logicalDpiX() / 1440.0;
    } else {
        // Page width: the paper and its grey border fill the area beside the
        // vertical scroll bar, which a portrait page always needs, so that no
        // horizontal scroll bar appears.
        const int pageWidth = pages ? pages->pageWidth : kPageWidth;
        const int pageHeight = pages ? pages->pageHeight : kPageHeight;
        const QRect area = m_scroll->contentsRect();
        int available = area.width() - 2 * kPaperGap;
        scale = double(available) / pageWidth;
        if (pageHeight * scale + 2 * kPaperGap > area.height()) {
            available -= m_scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_scroll);
            scale = double(available) / pageWidth;
        }
        scale = std::max(0.02, std::floor(scale * pageWidth) / pageWidth);
    }
    m_view->show(pages, m_page, scale);
}

void ReportPreview::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_zoom <= 0)
        updateState();
}

bool ReportPreview::event(QEvent *event)
{
    // Ctrl+F4 closes the preview rather than reaching the frame's shortcuts;
    // it comes back as a key press.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_F4 && (key->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier) {
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

void ReportPreview::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    if (!event->isAccepted())
        return;
    // Nobody reads the rest of the report now.
    m_closed = true;
    m_paging->stop();
}

void ReportPreview::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F4 && (event->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier) {
        closePreview();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter presses the tool button that has the focus, as Space does.
        if (auto *button = qobject_cast<QToolButton *>(focusWidget()); button && isAncestorOf(button)) {
            button->click();
            return;
        }
        QWidget::keyPressEvent(event);
        break;
    case Qt::Key_PageDown:
        setPage(m_page + 1);
        break;
    case Qt::Key_PageUp:
        setPage(m_page - 1);
        break;
    case Qt::Key_Home:
        if (event->modifiers() & Qt::ControlModifier)
            setPage(0);
        break;
    case Qt::Key_End:
        if (event->modifiers() & Qt::ControlModifier)
            setPage(pageCount() - 1);
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void ReportPreview::closePreview()
{
    // In the frame the preview lives in a window frame of its own.
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()))
        frame->close();
    else
        close();
}

void ReportPreview::print()
{
    if (!report() || !finishPaging() || pageCount() == 0)
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::Letter));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setDocName(windowTitle());
    printer.setFullPage(true); // the pages are laid out from the paper's corner
    printer.setFromTo(1, pageCount());
    QPrintDialog dialog(&printer, this);
    dialog.setMinMax(1, pageCount());
    if (dialog.exec() != QDialog::Accepted)
        return;
    int first = 0, last = pageCount() - 1;
    if (printer.printRange() == QPrinter::PageRange) {
        first = printer.fromPage() - 1;
        last = printer.toPage() - 1;
    } else if (printer.printRange() == QPrinter::CurrentPage) {
        first = last = m_page;
    }
    if (!printReport(printer, *report(), first, last))
        core::MsgBox(tr("The report could not be sent to the printer."), core::vbCritical, windowTitle(), this);
}

bool ReportPreview::saveAsPdf(const QString &path)
{
    if (!report() || !finishPaging())
        return false;
    std::unique_ptr<QProgressDialog> progress;
    if (pageCount() > 40) {
        progress = std::make_unique<QProgressDialog>(tr("Saving %1...").arg(windowTitle()), tr("Cancel"), 0,
                                                     pageCount(), this);
        progress->setWindowModality(Qt::WindowModal);
        progress->setMinimumDuration(500);
    }
    QString error;
    const bool ok = writePdf(*report(), path, &error, [&](int done, int) {
        if (!progress)
            return true;
        progress->setValue(done);
        return !progress->wasCanceled();
    });
    if (!ok && !(progress && progress->wasCanceled()))
        core::MsgBox(error, core::vbCritical, windowTitle(), this);
    return ok;
}

void ReportPreview::saveAsPdfInteractive()
{
    const QString suggested = QDir::home().filePath(windowTitle().simplified() + QStringLiteral(".pdf"));
    const QString path =
        QFileDialog::getSaveFileName(this, tr("Save as PDF"), suggested, tr("PDF files (*.pdf)"));
    if (!path.isEmpty())
        saveAsPdf(path);
}

} // namespace reports
