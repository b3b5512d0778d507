#include "reports/engine/Renderer.h"

#include "core/Conventions.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>
#include <memory>

namespace reports {

QFont twipFont(const FontSpec &spec)
{
    QFont font(resolveFamily(spec.family));
    font.setPixelSize(int(std::lround(spec.size * 20)));
    font.setBold(spec.bold);
    if (spec.family.compare(QLatin1String("Arial Black"), Qt::CaseInsensitive) == 0)
        font.setWeight(QFont::Black);
    font.setItalic(spec.italic);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    return font;
}

QString resolveFamily(const QString &family)
{
    if (family.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0
        || family.compare(QLatin1String("Arial Black"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Sans");
    if (family.compare(QLatin1String("Arial Narrow"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Sans Narrow");
    if (family.compare(QLatin1String("Times New Roman"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Serif");
    return family;
}

QString longDate(const QDate &date)
{
    return core::formatDate(QDateTime(date, QTime(0, 0)), u"dddd, mmmm dd, yyyy");
}

QStringList RenderedReport::pageTexts(int page) const
{
    std::vector<const PageItem *> texts;
    for (const PageItem &item : pages.at(size_t(page)).items)
        if (item.kind == PageItem::Kind::Text && !item.text.isEmpty())
            texts.push_back(&item);
    std::stable_sort(texts.begin(), texts.end(), [](const PageItem *a, const PageItem *b) {
        return a->rect.top() != b->rect.top() ? a->rect.top() < b->rect.top() : a->rect.left() < b->rect.left();
    });
    QStringList out;
    for (const PageItem *item : texts)
        out << item->text;
    return out;
}

QStringList RenderedReport::textsOf(int page, const QString &controlName) const
{
    QStringList out;
    for (const PageItem &item : pages.at(size_t(page)).items)
        if (item.kind == PageItem::Kind::Text && item.source
            && item.source->name.compare(controlName, Qt::CaseInsensitive) == 0)
            out << item.text;
    return out;
}

namespace {

// One control of a section, prepared once per render.
struct Prepared
{
    const Control *control = nullptr;
    int font = 0;
    int column = -1;      // text boxes
    QString fixedText;    // labels (special fields resolved but %p/%P) and functions
    bool pageFields = false;
};

struct PreparedSection
{
    const Section *section = nullptr;
    std::vector<Prepared> controls;
    bool hasGrowth = false;
    int height() const { return section ? section->height : 0; }
    bool prints() const { return section && section->height > 0; }
};

// One band about to be placed: its texts and how far can-grow controls grew.
struct BandPlan
{
    std::vector<QString> texts; // per prepared control
    std::vector<int> growth;    // per prepared control
    std::vector<int> shift;     // per prepared control
    int height = 0;
};

class Renderer
{
public:
    Renderer(const BoundReport &report, const RenderOptions &options) : m_report(report), m_options(options)
    {
        m_result.layout = report.layout;
    }

    std::optional<RenderedReport> run();

private:
    int fontIndex(const FontSpec &spec);
    PreparedSection prepare(const QString &sectionName);
    QString aggregateText(const Control &c) const;
    QString textOf(const Prepared &p, int row) const;
    void plan(const PreparedSection &section, int row, BandPlan &band);
    void place(const PreparedSection &section, const BandPlan &band, int y);
    int emit(const PreparedSection &section, int row, int y);
    void newPage();
    void finishPage();

    const BoundReport &m_report;
    const RenderOptions &m_options;
    RenderedReport m_result;
    std::vector<std::unique_ptr<QFontMetricsF>> m_metrics;
    QString m_today;

    PreparedSection m_reportHeader, m_pageHeader, m_detail, m_pageFooter, m_reportFooter;
    int m_y = 0;
    int m_limit = 0; // where the page footer begins
    int m_pageRow = -1; // first row on the current page, for page header and footer boxes
    BandPlan m_band;
};

int Renderer::fontIndex(const FontSpec &spec)
{
    for (size_t i = 0; i < m_result.fonts.size(); ++i) {
        const FontSpec &f = m_result.fonts[i];
        if (f.family == spec.family && f.size == spec.size && f.bold == spec.bold && f.italic == spec.italic)
            return int(i);
    }
    m_result.fonts.push_back(spec);
    m_metrics.push_back(std::make_unique<QFontMetricsF>(twipFont(spec)));
    return int(m_result.fonts.size() - 1);
}

QString Renderer::aggregateText(const Control &c) const
{
    const core::db::Recordset &rows = m_report.rows;
    if (c.aggregate == Aggregate::RowCount) {
        const int count = rows.recordCount();
        return c.format.isEmpty() ? QString::number(count) : core::formatValue(count, c.format);
    }
    const int column = m_report.columnOf.value(&c, -1);
    long double total = 0;
    if (column >= 0)
        for (const QVariantList &row : rows.rows())
            total += core::toNumber(row.at(column));
    const double sum = double(total);
    return c.format.isEmpty() ? core::textOf(sum) : core::formatValue(sum, c.format);
}

PreparedSection Renderer::prepare(const QString &sectionName)
{
    PreparedSection ps;
    ps.section = m_report.layout->find(sectionName);
    if (!ps.section)
        return ps;
    for (const Control &c : ps.section->controls) {
        if (!c.visible || m_report.hidden.contains(&c))
            continue;
        Prepared p;
        p.control = &c;
        p.font = fontIndex(c.font.value_or(m_report.layout->font));
        switch (c.kind) {
        case ControlKind::Label: {
            QString caption = m_report.captions.value(&c, c.caption);
            caption.replace(QLatin1String("%D"), m_today);
            p.pageFields = caption.contains(QLatin1String("%p")) || caption.contains(QLatin1String("%P"));
            p.fixedText = caption;
            break;
        }
        case ControlKind::TextBox:
            p.column = m_report.columnOf.value(&c, -1);
            break;
        case ControlKind::Function:
            p.fixedText = aggregateText(c);
            break;
        default:
            break;
        }
        if (c.canGrow)
            ps.hasGrowth = true;
        ps.controls.push_back(std::move(p));
    }
    return ps;
}

QString Renderer::textOf(const Prepared &p, int row) const
{
    const Control &c = *p.control;
    if (c.kind != ControlKind::TextBox)
        return p.fixedText;
    if (p.column < 0 || row < 0 || row >= m_report.rows.recordCount())
        return QString();
    const QVariant &value = m_report.rows.rows()[size_t(row)].at(p.column);
    return c.format.isEmpty() ? core::textOf(value) : core::formatValue(value, c.format);
}

void Renderer::plan(const PreparedSection &section, int row, BandPlan &band)
{
    const size_t n = section.controls.size();
    band.texts.resize(n);
    band.growth.assign(n, 0);
    band.shift.assign(n, 0);
    for (size_t i = 0; i < n; ++i)
        band.texts[i] = textOf(section.controls[i], row);
    band.height = section.height();
    if (!section.hasGrowth)
        return;

    int maxGrowth = 0;
    for (size_t i = 0; i < n; ++i) {
        const Control &c = *section.controls[i].control;
        const QString &text = band.texts[i];
        if (!c.canGrow || text.isEmpty() || c.kind == ControlKind::Line || c.kind == ControlKind::Shape)
            continue;
        const QFontMetricsF &fm = *m_metrics[size_t(section.controls[i].font)];
        if (!text.contains(u'\n') && fm.horizontalAdvance(text) <= c.width && fm.height() <= c.height)
            continue;
        const QRectF needed = fm.boundingRect(QRectF(0, 0, c.width, 1e7), Qt::TextWordWrap, text);
        band.growth[i] = std::max(0, int(std::ceil(needed.height())) - c.height);
        maxGrowth = std::max(maxGrowth, band.growth[i]);
    }
    if (maxGrowth == 0)
        return;
    // Whatever lies wholly below a grown control moves down with it.
    for (size_t i = 0; i < n; ++i) {
        const Control &c = *section.controls[i].control;
        for (size_t g = 0; g < n; ++g) {
            const Control &grown = *section.controls[g].control;
            if (band.growth[g] > 0 && c.top >= grown.top + grown.height)
                band.shift[i] = std::max(band.shift[i], band.growth[g]);
        }
    }
    band.height += maxGrowth;
}

void Renderer::place(const PreparedSection &section, const BandPlan &band, int y)
{
    Page &page = m_result.pages.back();
    const int x0 = m_report.layout->margins.left;
    for (size_t i = 0; i < section.controls.size(); ++i) {
        const Prepared &p = section.controls[i];
        const Control &c = *p.control;
        PageItem item;
        item.source = &c;
        item.rect = QRect(x0 + c.left, y + c.top + band.shift[i], c.width, c.height + band.growth[i]);
        switch (c.kind) {
        case ControlKind::Line:
            item.kind = PageItem::Kind::Line;
            item.lineColor = c.lineColor.rgba();
            item.lineStyle = c.lineStyle;
            break;
        case ControlKind::Shape:
            item.kind = PageItem::Kind::Rect;
            item.rounded = c.shape == ShapeKind::RoundedRectangle;
            item.filled = c.filled;
            item.foreColor = c.foreColor.rgba();
            item.lineColor = c.lineColor.rgba();
            item.lineStyle = c.lineStyle;
            break;
        case ControlKind::Image:
            if (c.image.isNull())
                continue;
            item.kind = PageItem::Kind::Image;
            break;
        default:
            if (band.texts[i].isEmpty() && !c.backColor && !c.border)
                continue;
            item.kind = PageItem::Kind::Text;
            item.text = band.texts[i];
            item.align = c.align;
            item.wrap = c.canGrow;
            item.rightToLeft = c.rightToLeft;
            item.border = c.border;
            item.font = qint16(p.font);
            item.foreColor = c.foreColor.rgba();
            item.backColor = c.backColor ? c.backColor->rgba() : 0;
            item.pageFields = p.pageFields;
            break;
        }
        page.items.push_back(std::move(item));
    }
}

int Renderer::emit(const PreparedSection &section, int row, int y)
{
    if (!section.prints())
        return 0;
    plan(section, row, m_band);
    place(section, m_band, y);
    return m_band.height;
}

void Renderer::newPage()
{
    m_result.pages.emplace_back();
    m_y = m_report.layout->margins.top;
}

void Renderer::finishPage()
{
    emit(m_pageFooter, m_pageRow, m_limit);
}

std::optional<RenderedReport> Renderer::run()
{
    const Layout &layout = *m_report.layout;
    m_today = longDate(m_options.today);
    m_reportHeader = prepare(kReportHeader);
    m_pageHeader = prepare(kPageHeader);
    m_detail = prepare(kDetail);
    m_pageFooter = prepare(kPageFooter);
    m_reportFooter = prepare(kReportFooter);

    m_limit = m_result.pageHeight - layout.margins.bottom - m_pageFooter.height();
    const int rowCount = m_report.rows.recordCount();
    m_pageRow = rowCount > 0 ? 0 : -1;

    newPage();
    m_y += emit(m_reportHeader, m_pageRow, m_y);
    m_y += emit(m_pageHeader, m_pageRow, m_y);
    bool pageHasRows = false;

    BandPlan band;
    for (int row = 0; row < rowCount; ++row) {
        if (m_options.progress && row % 256 == 0 && !m_options.progress(row, rowCount))
            return std::nullopt;
        if (!m_detail.prints())
            continue;
        plan(m_detail, row, band);
        if (m_y + band.height > m_limit && pageHasRows) {
            finishPage();
            newPage();
            m_pageRow = row;
            m_y += emit(m_pageHeader, row, m_y);
        }
        place(m_detail, band, m_y);
        m_y += band.height;
        pageHasRows = true;
    }

    if (m_reportFooter.prints()) {
        plan(m_reportFooter, rowCount - 1, band);
        if (m_y + band.height > m_limit && pageHasRows) {
            finishPage();
            newPage();
            m_y += emit(m_pageHeader, rowCount - 1, m_y);
        }
        place(m_reportFooter, band, m_y);
        m_y += band.height;
    }
    finishPage();

    const QString total = QString::number(m_result.pageCount());
    for (int i = 0; i < m_result.pageCount(); ++i) {
        const QString number = QString::number(i + 1);
        for (PageItem &item : m_result.pages[size_t(i)].items) {
            if (!item.pageFields)
                continue;
            item.text.replace(QLatin1String("%p"), number, Qt::CaseSensitive);
            item.text.replace(QLatin1String("%P"), total, Qt::CaseSensitive);
            item.pageFields = false;
        }
    }
    if (m_options.progress)
        m_options.progress(rowCount, rowCount);
    return std::move(m_result);
}

} // namespace

std::optional<RenderedReport> renderReport(const BoundReport &report, const RenderOptions &options)
{
    Renderer renderer(report, options);
    return renderer.run();
}

} // namespace reports
