#pragma once

// The modeless preview of one layout: page navigation, zoom, Print and Save
// as PDF, Close (also Esc and Ctrl+F4). Showing the layout again replaces the
// pages it shows. Every control of its bar is reached by Tab and has a
// shortcut its tooltip names: Ctrl+Home, Page Up, Page Down, Ctrl+End for the
// pages, Ctrl++, Ctrl+- and Ctrl+0 for the zoom, Ctrl+P to print, Ctrl+Shift+S
// to save as PDF, Esc to close; none is a shortcut of the frame's menus.
//
// Given a pager, the preview lays out page 1 (and, for a short report, the
// whole of it) before it returns, then pages the rest in short slices between
// the window's events: the user reads page 1 at once, the page count says
// "of 12..." until paging ends, "%P" prints "…" until then, and Print and
// Save as PDF first finish paging. It opens at page width, the page fitted
// beside the vertical scroll bar. Closed (or its window frame put away), it
// pages no more and is destroyed once control returns to the event loop; it
// is no longer the layout's preview (isGoing), and the next print of the
// layout opens a new one.

#include "reports/engine/Pages.h"

#include <QWidget>

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QScrollArea;
class QTimer;
class QToolButton;

namespace reports {

class PageView;
class ReportPager;

class ReportPreview : public QWidget
{
    Q_OBJECT

public:
    explicit ReportPreview(const QString &layoutName, QWidget *parent = nullptr);
    ~ReportPreview() override;

    QString layoutName() const { return m_layoutName; }
    // Shows the pages of a pager as it lays them out (see above).
    void setPager(std::unique_ptr<ReportPager> pager);
    const RenderedReport *report() const;

    int currentPage() const { return m_page; }
    // The pages ready to show; the whole report once paging has ended.
    int pageCount() const;
    void setPage(int page);

    bool isPaging() const;
    // Closed, or its window frame closed or put away: it is being destroyed.
    bool isGoing() const;
    // Lays out the rest of the report now (with a progress dialog when it is
    // long); false when the user cancelled.
    bool finishPaging();

    // Zoom as a factor of the page's real size; 0 fits the page width.
    void setZoom(double zoom);
    double zoom() const { return m_zoom; }

    // Writes every page to a PDF file; shows a critical message on failure.
    bool saveAsPdf(const QString &path);

public Q_SLOTS:
    void print();
    // Closes the preview (its Close button, Esc, Ctrl+F4).
    void closePreview();
    void saveAsPdfInteractive();

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void updateState();
    void pageSlice();
    // Runs a part of the paging; a failure to read the rows on ends the
    // paging with a critical message. False then.
    bool pageSafely(const std::function<void()> &work);
    // The zoom list's next (1) or previous (-1) percentage.
    void stepZoom(int step);

    QString m_layoutName;
    std::shared_ptr<const RenderedReport> m_report;
    std::unique_ptr<ReportPager> m_pager;
    QTimer *m_paging;
    int m_page = 0;
    double m_zoom = 0;
    bool m_closed = false;
    bool m_failed = false; // the rows could not be read on: the pages so far are all there is

    QToolButton *m_first, *m_previous, *m_next, *m_last, *m_print, *m_pdf, *m_close;
    QLabel *m_pageLabel;
    QComboBox *m_zoomBox;
    QScrollArea *m_scroll;
    PageView *m_view;
};

} // namespace reports
