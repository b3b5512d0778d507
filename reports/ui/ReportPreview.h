#pragma once

// The modeless preview of one layout: page navigation, zoom, Print and Save
// as PDF. Showing the layout again replaces the pages it shows.

#include "reports/engine/Pages.h"

#include <QWidget>

#include <memory>

class QComboBox;
class QLabel;
class QScrollArea;
class QToolButton;

namespace reports {

class PageView;

class ReportPreview : public QWidget
{
    Q_OBJECT

public:
    explicit ReportPreview(const QString &layoutName, QWidget *parent = nullptr);
    ~ReportPreview() override;

    QString layoutName() const { return m_layoutName; }
    void setReport(std::shared_ptr<const RenderedReport> report);
    const RenderedReport *report() const { return m_report.get(); }

    int currentPage() const { return m_page; }
    int pageCount() const { return m_report ? m_report->pageCount() : 0; }
    void setPage(int page);

    // Zoom as a factor of the page's real size; 0 fits the page width.
    void setZoom(double zoom);
    double zoom() const { return m_zoom; }

    // Writes every page to a PDF file; shows a critical message on failure.
    bool saveAsPdf(const QString &path);

public Q_SLOTS:
    void print();
    void saveAsPdfInteractive();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void updateState();

    QString m_layoutName;
    std::shared_ptr<const RenderedReport> m_report;
    int m_page = 0;
    double m_zoom = 0;

    QToolButton *m_first, *m_previous, *m_next, *m_last, *m_print, *m_pdf;
    QLabel *m_pageLabel;
    QComboBox *m_zoomBox;
    QScrollArea *m_scroll;
    PageView *m_view;
};

} // namespace reports
