#include "reports/engine/Renderer.h"

#include "reports/engine/TextMeasure.h"

#include "core/Conventions.h"

#include <QFontMetricsF>

#include <algorithm>
#include <limits>
#include <cmath>
#include <memory>
#include <numeric>

namespace reports {

QFont twipFont(const FontSpec &spec)
{
    QFont font(resolveFamily(spec.family));
    font.setPixelSize(int(std::lround(spec.size * 20)));
    font.setBold(spec.bold);
    if (spec.family.compare(QLatin1String("Arial Black"), Qt::CaseInsensitive) == 0)
        font.setWeight(QFont::Black);
    font.setItalic(spec.italic);
    // Scripts the report families lack (the Urdu captions) come from a face
    // that has them, so every character prints and is shaped.
    font.setFamilies({font.family(), QStringLiteral("Noto Naskh Arabic"), QStringLiteral("Noto Sans Arabic")});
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

QString unformattedText(const QVariant &value)
{
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString();
        if (text.size() >= 10 && text.at(4) == u'-' && text.at(7) == u'-' && text.at(0).isDigit()) {
            const QDateTime stamp = core::dateTimeFromValue(value);
            if (stamp.isValid())
                return stamp.time() == QTime(0, 0) ? core::showDate(stamp.date()) : core::textOf(QVariant(stamp));
        }
    }
    return core::textOf(value);
}

namespace {

// An item's text as printed: "%p" and "%P" filled in once the report is complete.
QString printedText(const RenderedReport &report, int page, const PageItem &item)
{
    if (!item.pageFields || !report.complete)
        return item.text;
    QString text = item.text;
    text.replace(QLatin1String("%p"), QString::number(page + 1), Qt::CaseSensitive);
    text.replace(QLatin1String("%P"), QString::number(report.pageCount()), Qt::CaseSensitive);
    return text;
}

} // namespace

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
        out << printedText(*this, page, *item);
    return out;
}

QStringList RenderedReport::textsOf(int page, const QString &controlName) const
{
    QStringList out;
    for (const PageItem &item : pages.at(size_t(page)).items)
        if (item.kind == PageItem::Kind::Text && item.source
            && item.source->name.compare(controlName, Qt::CaseInsensitive) == 0)
            out << printedText(*this, page, item);
    return out;
}

namespace {

// One control of a section, prepared once per render.
struct Prepared
{
    const Control *control = nullptr;
    int font = 0;
    int column = -1;      // text boxes
    bool head = false;    // a text box showing the head row of its group
    bool groupAggregate = false; // a function counting the current group only
    bool runningTotal = false;   // a report footer's function: the rows laid out so far, that is all of them
    QString fixedText;    // labels (special fields resolved but %p/%P) and report-wide functions
    bool pageFields = false;
    const LateCaption *late = nullptr; // a label's caption not computed yet
};

struct PreparedSection
{
    const Section *section = nullptr;
    std::vector<Prepared> controls;
    bool hasGrowth = false; // can-grow controls or codes, which may take more lines
    bool late = false;      // labels whose caption is computed when the section is first laid out
    int height() const { return section ? section->height : 0; }
    bool prints() const { return section && section->height > 0; }
};

// One band about to be placed: its texts and how far can-grow controls grew.
struct BandPlan
{
    std::vector<QString> texts; // per prepared control
    std::vector<int> growth;    // per prepared control
    std::vector<int> shift;     // per prepared control
    std::vector<std::vector<int>> lineStarts; // per prepared control; empty: not broken into lines
    // Per prepared control: the font it prints in (a code may print smaller),
    // and how far a smaller code's top lies below its box's (on the box's baseline).
    std::vector<int> fonts;
    std::vector<int> drop;
    int height = 0;
};

// What a band prints from: the group, its head row and the detail row (its values).
struct RowContext
{
    int group = -1;
    int head = -1;
    QVariantList row;
    bool hasRow = false;
};

// The rows could not be read just now (ReportRows::waiting); the step ends
// before anything of the row is laid out.
struct RowsWaiting
{
};

// Rows taken from a report read in blocks at a time (it reads a block when
// it has none left to give).
constexpr int kRowsAtOnce = 64;

bool isGroupSection(const QString &name)
{
    return name.compare(kGroupHeader, Qt::CaseInsensitive) == 0
        || name.compare(kGroupFooter, Qt::CaseInsensitive) == 0;
}

} // namespace

class ReportPager::Impl
{
public:
    Impl(std::shared_ptr<const BoundReport> report, const RenderOptions &options);

    bool step(int budget);
    bool stepRows(int budget);
    bool finished() const { return m_phase == Phase::Done; }
    int rowsDone() const { return m_rowsDone; }
    int rowCount() const { return m_rowsInAll; }
    bool waiting() const { return m_waiting; }
    int readyPages() const { return finished() ? m_result.pageCount() : std::max(0, m_result.pageCount() - 1); }
    const RenderedReport &pages() const { return m_result; }
    RenderedReport take() { return std::move(m_result); }

private:
    enum class Phase { Start, GroupHeader, Detail, GroupFooter, ReportFooter, Done };

    int fontIndex(const FontSpec &spec);
    PreparedSection prepare(const QString &sectionName);
    void setCaption(Prepared &p, QString caption) const;
    void resolveLate(PreparedSection &section);
    QString aggregateText(const Control &c, int group) const;
    QString textOf(const Prepared &p, const RowContext &at) const;
    void plan(const PreparedSection &section, const RowContext &at, BandPlan &band);
    int fitCode(const Control &c, const QString &text, BandPlan &band, size_t i);
    void place(const PreparedSection &section, const BandPlan &band, int y, int limit);
    int emit(const PreparedSection &section, const RowContext &at, int y, int limit);
    void placeBody(const PreparedSection &section, const RowContext &at);
    void newPage(const RowContext &at);
    void finishPage();
    void fillPageCount();

    int groupCount() const { return m_report->grouped ? int(m_report->groups.size()) : 1; }
    // Whether the group has a detail row at `index`; a report read in blocks
    // reads the next block here when it needs it.
    bool hasRow(int group, int index);
    const QVariantList &rowAt(int group, int index) const;
    RowContext contextAt(int group, int index)
    {
        RowContext at;
        if (group >= groupCount())
            return at;
        at.group = group;
        at.head = m_report->grouped ? group : -1;
        if (hasRow(group, index)) {
            at.row = rowAt(group, index);
            at.hasRow = true;
        }
        return at;
    }
    void addToTotals(const QVariantList &row);

    std::shared_ptr<const BoundReport> m_report;
    RenderOptions m_options;
    RenderedReport m_result;
    std::vector<const TextMeasure *> m_measures; // per font of m_result.fonts
    QString m_today;

    PreparedSection m_reportHeader, m_pageHeader, m_groupHeader, m_detail, m_groupFooter, m_pageFooter,
        m_reportFooter;
    Phase m_phase = Phase::Start;
    int m_group = 0;   // the group being laid out
    int m_inGroup = 0; // its next detail row
    int m_rowsDone = 0;
    int m_rowsInAll = -1; // -1 while a report read in blocks has rows left to read
    bool m_waiting = false;
    // A report read in blocks: the rows read and not yet laid out, from row
    // m_bufferStart of the report on.
    std::vector<QVariantList> m_buffer;
    int m_bufferStart = 0;
    bool m_rowsEnded = false;
    // The running totals of the report footer's functions, by column.
    QHash<int, long double> m_totals;
    RowContext m_last;   // the last detail row laid out
    RowContext m_pageAt; // what the page header and footer of this page print from
    int m_y = 0;
    int m_limit = 0;  // where the page footer begins
    int m_bottom = 0; // the bottom margin
    bool m_pageHasBody = false;
    BandPlan m_body; // the body band being placed
    BandPlan m_band; // page and report headers and footers
};

ReportPager::Impl::Impl(std::shared_ptr<const BoundReport> report, const RenderOptions &options)
    : m_report(std::move(report)), m_options(options)
{
    const Layout &layout = *m_report->layout;
    m_result.layout = &layout;
    m_today = longDate(m_options.today);
    m_reportHeader = prepare(kReportHeader);
    m_pageHeader = prepare(kPageHeader);
    m_groupHeader = prepare(kGroupHeader);
    m_detail = prepare(kDetail);
    m_groupFooter = prepare(kGroupFooter);
    m_pageFooter = prepare(kPageFooter);
    m_reportFooter = prepare(kReportFooter);

    m_bottom = m_result.pageHeight - layout.margins.bottom;
    m_limit = m_bottom - m_pageFooter.height();
    if (m_report->grouped) {
        m_rowsInAll = 0;
        for (const std::vector<int> &members : m_report->groups)
            m_rowsInAll += int(members.size());
    } else if (!m_report->stream) {
        m_rowsInAll = m_report->rows.recordCount();
    }
}

bool ReportPager::Impl::hasRow(int group, int index)
{
    if (m_report->grouped)
        return index < int(m_report->groups[size_t(group)].size());
    if (!m_report->stream)
        return index < m_report->rows.recordCount();
    if (index < m_bufferStart)
        return false; // laid out already (a group footer of an empty group asks for row 0)
    while (index >= m_bufferStart + int(m_buffer.size()) && !m_rowsEnded) {
        if (m_report->stream->waiting()) {
            m_waiting = true;
            throw RowsWaiting{};
        }
        std::vector<QVariantList> next;
        if (!m_report->stream->read(next, kRowsAtOnce))
            m_rowsEnded = true;
        // The rows before `index` have been laid out; their bands keep what they print.
        m_bufferStart += int(m_buffer.size());
        m_buffer = std::move(next);
    }
    return index < m_bufferStart + int(m_buffer.size());
}

const QVariantList &ReportPager::Impl::rowAt(int group, int index) const
{
    if (m_report->grouped)
        return m_report->rows.rows()[size_t(m_report->groups[size_t(group)][size_t(index)])];
    if (!m_report->stream)
        return m_report->rows.rows()[size_t(index)];
    return m_buffer[size_t(index - m_bufferStart)];
}

void ReportPager::Impl::addToTotals(const QVariantList &row)
{
    for (auto it = m_totals.begin(); it != m_totals.end(); ++it)
        if (it.key() >= 0)
            it.value() += core::toNumber(row.at(it.key()));
}

int ReportPager::Impl::fontIndex(const FontSpec &spec)
{
    for (size_t i = 0; i < m_result.fonts.size(); ++i) {
        const FontSpec &f = m_result.fonts[i];
        if (f.family == spec.family && f.size == spec.size && f.bold == spec.bold && f.italic == spec.italic)
            return int(i);
    }
    m_result.fonts.push_back(spec);
    m_measures.push_back(&TextMeasure::of(spec));
    return int(m_result.fonts.size() - 1);
}

// Sum or RowCount over the rows of one group, or of the whole report (group -1).
QString ReportPager::Impl::aggregateText(const Control &c, int group) const
{
    const BoundReport &report = *m_report;
    const int column = report.columnOf.value(&c, -1);
    const auto &rows = report.rows.rows();
    long double total = 0;
    int count = 0;
    const auto add = [&](int row) {
        ++count;
        if (column >= 0)
            total += core::toNumber(rows[size_t(row)].at(column));
    };
    if (!report.grouped) {
        for (int row = 0; row < report.rows.recordCount(); ++row)
            add(row);
    } else if (group >= 0) {
        for (int row : report.groups[size_t(group)])
            add(row);
    } else {
        for (const std::vector<int> &members : report.groups)
            for (int row : members)
                add(row);
    }
    if (c.aggregate == Aggregate::RowCount)
        return c.format.isEmpty() ? QString::number(count) : core::formatValue(count, c.format);
    const double sum = double(total);
    return c.format.isEmpty() ? core::textOf(sum) : core::formatValue(sum, c.format);
}

PreparedSection ReportPager::Impl::prepare(const QString &sectionName)
{
    PreparedSection ps;
    ps.section = m_report->layout->find(sectionName);
    if (!ps.section)
        return ps;
    const bool groupSection = isGroupSection(sectionName);
    for (const Control &c : ps.section->controls) {
        if (!c.visible || m_report->hidden.contains(&c))
            continue;
        Prepared p;
        p.control = &c;
        p.font = fontIndex(c.font.value_or(m_report->layout->font));
        switch (c.kind) {
        case ControlKind::Label: {
            const auto late = m_report->lateCaptions.constFind(&c);
            if (late != m_report->lateCaptions.constEnd()) {
                p.late = &late.value();
                ps.late = true;
            } else {
                setCaption(p, m_report->captions.value(&c, c.caption));
            }
            break;
        }
        case ControlKind::TextBox:
            p.column = m_report->columnOf.value(&c, -1);
            p.head = m_report->readsHead.contains(&c);
            break;
        case ControlKind::Function:
            p.groupAggregate = groupSection && m_report->grouped;
            p.runningTotal = !m_report->grouped && sectionName == kReportFooter;
            p.column = m_report->columnOf.value(&c, -1);
            if (p.runningTotal)
                m_totals.insert(p.column, 0);
            else if (!p.groupAggregate)
                p.fixedText = aggregateText(c, -1);
            break;
        default:
            break;
        }
        if (c.canGrow || c.printsWhole())
            ps.hasGrowth = true;
        ps.controls.push_back(std::move(p));
    }
    return ps;
}

void ReportPager::Impl::setCaption(Prepared &p, QString caption) const
{
    caption.replace(QLatin1String("%D"), m_today);
    p.pageFields = caption.contains(QLatin1String("%p")) || caption.contains(QLatin1String("%P"));
    p.fixedText = std::move(caption);
}

// Computes the late captions of a section about to be laid out for the first
// time, before anything of it is placed: while their connection is in the
// middle of another statement the step ends, and the next one comes back here.
void ReportPager::Impl::resolveLate(PreparedSection &section)
{
    if (!section.late)
        return;
    for (Prepared &p : section.controls) {
        if (!p.late)
            continue;
        if (p.late->open.expired())
            throw core::db::DbError(QStringLiteral("The database was closed while the report was read."));
        if (p.late->cnn->isBusy()) {
            m_waiting = true;
            throw RowsWaiting{};
        }
        setCaption(p, p.late->text());
        p.late = nullptr;
    }
    section.late = false;
}

QString ReportPager::Impl::textOf(const Prepared &p, const RowContext &at) const
{
    const Control &c = *p.control;
    if (p.groupAggregate)
        return at.group >= 0 ? aggregateText(c, at.group) : aggregateText(c, -1);
    if (p.runningTotal) {
        if (c.aggregate == Aggregate::RowCount)
            return c.format.isEmpty() ? QString::number(m_rowsDone) : core::formatValue(m_rowsDone, c.format);
        const double sum = double(m_totals.value(p.column));
        return c.format.isEmpty() ? core::textOf(sum) : core::formatValue(sum, c.format);
    }
    if (c.kind != ControlKind::TextBox)
        return p.fixedText;
    const QVariant *value = nullptr;
    if (p.head) {
        const core::db::Recordset &heads = m_report->heads;
        if (p.column >= 0 && at.head >= 0 && at.head < heads.recordCount())
            value = &heads.rows()[size_t(at.head)].at(p.column);
    } else if (p.column >= 0 && at.hasRow && p.column < at.row.size()) {
        value = &at.row.at(p.column);
    }
    if (!value)
        return QString();
    return c.format.isEmpty() ? unformattedText(*value) : core::formatValue(*value, c.format);
}

void ReportPager::Impl::plan(const PreparedSection &section, const RowContext &at, BandPlan &band)
{
    const size_t n = section.controls.size();
    band.texts.resize(n);
    band.growth.assign(n, 0);
    band.shift.assign(n, 0);
    band.fonts.resize(n);
    band.drop.assign(n, 0);
    for (size_t i = 0; i < n; ++i) {
        band.texts[i] = textOf(section.controls[i], at);
        band.fonts[i] = section.controls[i].font;
    }
    band.height = section.height();
    band.lineStarts.clear();
    if (!section.hasGrowth)
        return;
    band.lineStarts.resize(n);

    int maxGrowth = 0;
    for (size_t i = 0; i < n; ++i) {
        const Prepared &p = section.controls[i];
        const Control &c = *p.control;
        const QString &text = band.texts[i];
        if (text.isEmpty() || c.kind == ControlKind::Line || c.kind == ControlKind::Shape)
            continue;
        if (c.printsWhole() && !c.canGrow && !p.pageFields) {
            band.growth[i] = fitCode(c, text, band, i);
            maxGrowth = std::max(maxGrowth, band.growth[i]);
            continue;
        }
        if (!c.canGrow)
            continue;
        const TextMeasure &measure = *m_measures[size_t(p.font)];
        if (!text.contains(u'\n') && measure.width(text) <= c.width && measure.lineHeight() <= c.height)
            continue;
        int lines = 0;
        if (c.rightToLeft || p.pageFields) {
            // Laid out by the painter: only the height is needed here.
            const QFontMetricsF &fm = measure.metrics();
            const QRectF needed = fm.boundingRect(QRectF(0, 0, c.width, 1e7), Qt::TextWordWrap, text);
            lines = int(std::ceil(needed.height() / fm.height() - 0.01));
        } else {
            lines = measure.breakLines(text, c.width, band.lineStarts[i]);
            if (lines == 1)
                band.lineStarts[i].clear(); // one line, only taller than its box
        }
        band.growth[i] = std::max(0, int(std::ceil(lines * measure.lineHeight())) - c.height);
        maxGrowth = std::max(maxGrowth, band.growth[i]);
    }
    if (maxGrowth == 0)
        return;
    // Whatever lies wholly below a grown control moves down with it, and
    // below a moved one as far as that one's bottom went (boxes of a form
    // under one another each grow in turn).
    std::vector<size_t> byTop(n);
    std::iota(byTop.begin(), byTop.end(), size_t(0));
    std::stable_sort(byTop.begin(), byTop.end(), [&](size_t a, size_t b) {
        return section.controls[a].control->top < section.controls[b].control->top;
    });
    int extra = 0;
    for (size_t k = 0; k < n; ++k) {
        const size_t i = byTop[k];
        const Control &c = *section.controls[i].control;
        for (size_t j = 0; j < k; ++j) {
            const size_t g = byTop[j];
            const Control &above = *section.controls[g].control;
            const int pushed = band.shift[g] + band.growth[g];
            if (pushed > 0 && c.top >= above.top + above.height)
                band.shift[i] = std::max(band.shift[i], pushed);
        }
        extra = std::max(extra, band.shift[i] + band.growth[i]);
    }
    band.height += extra;
}

// A value (a code, a text box's field, a function's figure) wider than its
// box prints whole: in the largest quarter-point size,
// down to kCodeFloor, at which it fits on one line, its baseline where the
// box's own font puts it; at the floor, in as many lines as it needs (a box
// that reads right to left keeps one line). Returns how far the box grows.
int ReportPager::Impl::fitCode(const Control &c, const QString &text, BandPlan &band, size_t i)
{
    const int own = band.fonts[i];
    const TextMeasure &ownMeasure = *m_measures[size_t(own)];
    const double wide = ownMeasure.width(text);
    const bool feeds = text.contains(u'\n'); // lines of their own, in the box's font
    if (c.width <= 0 || (wide <= c.width && !feeds))
        return 0;
    FontSpec spec = m_result.fonts[size_t(own)];
    if (spec.size > kCodeFloor && !feeds) {
        // Widths grow with the size: start from the size that would just fit.
        double size = std::floor(spec.size * c.width / wide * 4) / 4;
        size = std::clamp(size, kCodeFloor, spec.size - 0.25);
        for (;; size -= 0.25) {
            spec.size = std::max(size, kCodeFloor);
            band.fonts[i] = fontIndex(spec);
            if (spec.size <= kCodeFloor || m_measures[size_t(band.fonts[i])]->width(text) <= c.width)
                break;
        }
    }
    const TextMeasure &measure = *m_measures[size_t(band.fonts[i])];
    if (!feeds && measure.width(text) <= c.width) {
        const double below = std::max(0.0, c.height - measure.lineHeight());
        band.drop[i] = int(std::min(below, std::max(0.0, ownMeasure.ascent() - measure.ascent())));
        return 0;
    }
    if (c.rightToLeft)
        return 0;
    const int lines = measure.breakLines(text, c.width, band.lineStarts[i]);
    if (lines == 1)
        band.lineStarts[i].clear(); // one character wider than the box: it shows what fits
    return std::max(0, int(std::ceil(lines * measure.lineHeight())) - c.height);
}

// Places a planned band with its top at y; nothing of it prints at or below
// `limit` (items that start there are dropped, items that cross it are clipped).
void ReportPager::Impl::place(const PreparedSection &section, const BandPlan &band, int y, int limit)
{
    Page &page = m_result.pages.back();
    const int x0 = m_report->layout->margins.left;
    for (size_t i = 0; i < section.controls.size(); ++i) {
        const Prepared &p = section.controls[i];
        const Control &c = *p.control;
        PageItem item;
        item.source = &c;
        item.rect = QRect(x0 + c.left, y + c.top + band.shift[i] + band.drop[i], c.width,
                          c.height + band.growth[i] - band.drop[i]);
        if (item.rect.top() >= limit)
            continue;
        if (item.rect.top() + item.rect.height() > limit)
            item.clipBottom = limit;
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
            if (c.picture.isEmpty())
                continue;
            item.kind = PageItem::Kind::Image;
            break;
        default:
            if (band.texts[i].isEmpty() && !c.backColor && !c.border)
                continue;
            item.kind = PageItem::Kind::Text;
            item.text = band.texts[i];
            item.align = c.align;
            if (i < band.lineStarts.size() && !band.lineStarts[i].empty()) {
                item.lines = qint32(page.lineStarts.size());
                page.lineStarts.push_back(band.lineStarts[i]);
            } else {
                item.wrap = c.canGrow && (c.rightToLeft || p.pageFields);
            }
            item.rightToLeft = c.rightToLeft;
            item.border = c.border;
            item.font = qint16(band.fonts[i]);
            item.foreColor = c.foreColor.rgba();
            item.backColor = c.backColor ? c.backColor->rgba() : 0;
            item.pageFields = p.pageFields;
            break;
        }
        page.items.push_back(std::move(item));
    }
}

int ReportPager::Impl::emit(const PreparedSection &section, const RowContext &at, int y, int limit)
{
    if (!section.prints())
        return 0;
    plan(section, at, m_band);
    place(section, m_band, y, limit);
    return m_band.height;
}

// A band of the body (group header, detail, group footer, report footer): on
// the next page when it does not fit this one, clipped when it fits no page.
void ReportPager::Impl::placeBody(const PreparedSection &section, const RowContext &at)
{
    if (!section.prints())
        return;
    plan(section, at, m_body);
    if (m_y + m_body.height > m_limit && m_pageHasBody) {
        finishPage();
        newPage(at);
    }
    place(section, m_body, m_y, m_limit);
    m_y = std::min(m_y + m_body.height, m_limit);
    m_pageHasBody = true;
}

void ReportPager::Impl::newPage(const RowContext &at)
{
    m_result.pages.emplace_back();
    m_y = m_report->layout->margins.top;
    m_pageAt = at;
    m_pageHasBody = false;
    if (m_result.pageCount() > 1)
        m_y += emit(m_pageHeader, at, m_y, m_limit);
}

void ReportPager::Impl::finishPage()
{
    emit(m_pageFooter, m_pageAt, m_limit, m_bottom);
}

// "%p" and "%P" are filled in where the pages are drawn or read, once the
// count is known (the pages already kept are not rewritten).
void ReportPager::Impl::fillPageCount()
{
    m_result.complete = true;
    m_rowsInAll = m_rowsDone;
    m_buffer.clear();
    m_buffer.shrink_to_fit();
}

bool ReportPager::Impl::step(int budget)
{
    m_waiting = false;
    try {
        return stepRows(budget);
    } catch (const RowsWaiting &) {
        return false;
    }
}

bool ReportPager::Impl::stepRows(int budget)
{
    int placed = 0;
    while (m_phase != Phase::Done) {
        switch (m_phase) {
        case Phase::Start: {
            resolveLate(m_reportHeader);
            resolveLate(m_pageHeader);
            resolveLate(m_pageFooter);
            const RowContext first = contextAt(0, 0);
            newPage(first);
            m_y += emit(m_reportHeader, first, m_y, m_limit);
            m_y += emit(m_pageHeader, first, m_y, m_limit);
            m_y = std::min(m_y, m_limit);
            m_phase = groupCount() > 0 ? Phase::GroupHeader : Phase::ReportFooter;
            break;
        }
        case Phase::GroupHeader:
            resolveLate(m_groupHeader);
            m_inGroup = 0;
            placeBody(m_groupHeader, contextAt(m_group, 0));
            m_phase = Phase::Detail;
            break;
        case Phase::Detail: {
            if (!hasRow(m_group, m_inGroup)) {
                m_phase = Phase::GroupFooter;
                break;
            }
            if (placed >= budget)
                return false;
            resolveLate(m_detail);
            m_last = contextAt(m_group, m_inGroup);
            if (!m_report->grouped)
                addToTotals(m_last.row);
            placeBody(m_detail, m_last);
            ++m_inGroup;
            ++m_rowsDone;
            ++placed;
            break;
        }
        case Phase::GroupFooter: {
            resolveLate(m_groupFooter);
            RowContext at = m_last.group == m_group ? m_last : contextAt(m_group, 0);
            placeBody(m_groupFooter, at);
            ++m_group;
            m_phase = m_group < groupCount() ? Phase::GroupHeader : Phase::ReportFooter;
            break;
        }
        case Phase::ReportFooter:
            resolveLate(m_reportFooter);
            placeBody(m_reportFooter, m_last);
            finishPage();
            fillPageCount();
            m_phase = Phase::Done;
            break;
        case Phase::Done:
            break;
        }
    }
    return true;
}

ReportPager::ReportPager(std::shared_ptr<const BoundReport> report, const RenderOptions &options)
    : d(std::make_unique<Impl>(std::move(report), options))
{
}

ReportPager::~ReportPager() = default;

bool ReportPager::step(int rows)
{
    return d->step(rows);
}

bool ReportPager::finished() const
{
    return d->finished();
}

bool ReportPager::waiting() const
{
    return d->waiting();
}

void ReportPager::finish()
{
    d->step(std::numeric_limits<int>::max());
}

int ReportPager::rowsDone() const
{
    return d->rowsDone();
}

int ReportPager::rowCount() const
{
    return d->rowCount();
}

int ReportPager::readyPages() const
{
    return d->readyPages();
}

const RenderedReport &ReportPager::pages() const
{
    return d->pages();
}

RenderedReport ReportPager::takePages()
{
    return d->take();
}

std::optional<RenderedReport> renderReport(const BoundReport &report, const RenderOptions &options)
{
    // The caller keeps the report alive for the whole call.
    ReportPager pager(std::shared_ptr<const BoundReport>(&report, [](const BoundReport *) {}), options);
    constexpr int kSlice = 256;
    while (!pager.finished()) {
        if (options.progress && !options.progress(pager.rowsDone(), pager.rowCount()))
            return std::nullopt;
        pager.step(kSlice);
        if (pager.waiting())
            throw core::db::DbError(QStringLiteral("The report's rows cannot be read while another statement runs."));
    }
    if (options.progress)
        options.progress(pager.rowCount(), pager.rowCount());
    return pager.takePages();
}

} // namespace reports
