/*
 * Binds a parsed report layout to its data before printing: each control that prints a column gets
 * that column's index, labels get captions and named controls are hidden. Each mismatch becomes a
 * ReportError naming the report's caption and name. ReportSettings collects captions and hidden
 * controls in call order, and applySettings replays them onto a BoundReport. Flat reports go
 * through bindColumns, over a whole Recordset or a ReportRows stream, while bindGroupedReport
 * pairs each head row with its child rows by a key. prepareReport streams by key only when a key
 * is given, the layout is not grouped and readsRowsWhole is false.
 */
#include "reports/engine/Binding.h"

#include "core/BusinessInfo.h"
#include "core/Conventions.h"

namespace reports {

namespace {

QString reportTitle(const Layout &layout)
{
    return QStringLiteral("The report \"%1\" (%2)").arg(layout.caption, layout.name);
}

const Control *findControl(const Layout &layout, const QString &section, const QString &control)
{
    const Section *s = layout.find(section);
    return s ? s->find(control) : nullptr;
}

} // namespace

ReportError::ReportError(const QString &message) : std::runtime_error(message.toStdString()) {}

void ReportSettings::setCaption(const QString &section, const QString &control, const QString &caption)
{
    m_captions.append({section, control, caption});
}

void ReportSettings::setLateCaption(const QString &section, const QString &control, core::db::Connection &cnn,
                                    std::function<QString()> text)
{
    // A late caption keeps the connection, its openToken and the text function; the text is
    // computed later, not when the caption is set.
    m_captions.append({section, control, QString(), {&cnn, cnn.openToken(), std::move(text)}});
}

void ReportSettings::hide(const QString &section, const QString &control)
{
    m_hidden.append({section, control});
}

// The later settings go after these, so on the same label their captions are applied last and win.
void ReportSettings::append(const ReportSettings &later)
{
    m_captions.append(later.m_captions);
    m_hidden.append(later.m_hidden);
}

namespace {

// Captions and hidden controls of one opening.
void applySettings(BoundReport &bound, const Layout &layout, const ReportSettings &settings)
{
    for (const ReportSettings::Caption &caption : settings.captions()) {
        const Control *c = findControl(layout, caption.section, caption.control);
        // Captions go only to Label controls; a wrong name or another kind of control throws
        // instead of being ignored.
        if (!c || c->kind != ControlKind::Label)
            throw ReportError(QStringLiteral("%1 has no label \"%2\" in section \"%3\".")
                                  .arg(reportTitle(layout), caption.control, caption.section));
        // The last caption set for a label wins, late or not.
        if (caption.late.text) {
            // Removing the label from the other map keeps it in at most one of captions and
            // lateCaptions.
            bound.captions.remove(c);
            bound.lateCaptions.insert(c, caption.late);
        } else {
            bound.lateCaptions.remove(c);
            bound.captions.insert(c, caption.text);
        }
    }
    for (const ReportSettings::Hidden &hidden : settings.hiddenControls()) {
        const Control *c = findControl(layout, hidden.section, hidden.control);
        if (!c)
            throw ReportError(QStringLiteral("%1 has no control \"%2\" in section \"%3\".")
                                  .arg(reportTitle(layout), hidden.control, hidden.section));
        // hidden is a set, so hiding a control twice is harmless.
        bound.hidden.insert(c);
    }
}

template <typename Rows>
int namedColumn(const Layout &layout, const Rows &rows, const Control &c)
{
    // A negative index means the query has no column by that name.
    const int column = rows.fieldIndex(c.dataField);
    if (column < 0)
        throw ReportError(QStringLiteral("%1 needs the column \"%2\" (%3), which its query does not give.")
                              .arg(reportTitle(layout), c.dataField, c.name));
    return column;
}

bool isGroupSection(const Section &section)
{
    return section.name.compare(kGroupHeader, Qt::CaseInsensitive) == 0
        || section.name.compare(kGroupFooter, Qt::CaseInsensitive) == 0;
}

} // namespace

namespace {

template <typename Rows>
BoundReport bindColumns(const Layout &layout, const Rows &rows, const ReportSettings &settings)
{
    // Grouped layouts have to go through bindGroupedReport.
    if (layout.isGrouped())
        throw ReportError(QStringLiteral("%1 prints groups and needs a head and a detail data set.")
                              .arg(reportTitle(layout)));
    BoundReport bound;
    bound.layout = &layout;

    const int columns = int(rows.fieldNames().size());
    // Detail text boxes bind by position, not by dataField: 7 boxes over an 11-column query take
    // columns 0-6, and the other columns stay unbound.
    const std::vector<const Control *> boxes = layout.detailTextBoxes();
    if (int(boxes.size()) > columns)
        throw ReportError(QStringLiteral("%1 prints %2 columns in its detail lines, but its query gives only %3.")
                              .arg(reportTitle(layout))
                              .arg(boxes.size())
                              .arg(columns));
    for (int k = 0; k < int(boxes.size()); ++k)
        bound.columnOf.insert(boxes[size_t(k)], k);

    for (const Section &section : layout.sections) {
        const bool detail = section.name.compare(kDetail, Qt::CaseInsensitive) == 0;
        for (const Control &c : section.controls) {
            // Text boxes outside the detail section bind by their dataField name, and Sum
            // functions bind by name in any section.
            const bool byName = (c.kind == ControlKind::TextBox && !detail && !c.dataField.isEmpty())
                || (c.kind == ControlKind::Function && c.aggregate == Aggregate::Sum);
            if (byName)
                bound.columnOf.insert(&c, namedColumn(layout, rows, c));
        }
    }
    applySettings(bound, layout, settings);
    return bound;
}

} // namespace

bool readsRowsWhole(const Layout &layout)
{
    for (const Section &section : layout.sections) {
        // Functions in the report footer do not make a layout read its rows whole; a Function in
        // any other section does.
        if (section.name.compare(kReportFooter, Qt::CaseInsensitive) == 0)
            continue;
        for (const Control &c : section.controls)
            if (c.kind == ControlKind::Function)
                return true;
    }
    return false;
}

BoundReport bindReport(const Layout &layout, core::db::Recordset rows, const ReportSettings &settings)
{
    BoundReport bound = bindColumns(layout, rows, settings);
    bound.rows = std::move(rows);
    return bound;
}

BoundReport bindReport(const Layout &layout, std::unique_ptr<ReportRows> rows, const ReportSettings &settings)
{
    // A stream is refused for any layout that readsRowsWhole flags.
    if (readsRowsWhole(layout))
        throw ReportError(QStringLiteral("%1 prints totals before its end and needs its rows whole.")
                              .arg(reportTitle(layout)));
    BoundReport bound = bindColumns(layout, *rows, settings);
    bound.stream = std::move(rows);
    return bound;
}

BoundReport bindGroupedReport(const Layout &layout, GroupedRows data, const ReportSettings &settings)
{
    BoundReport bound;
    bound.layout = &layout;
    bound.grouped = true;
    const auto sameName = [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; };

    for (const Section &section : layout.sections) {
        const bool groupSection = isGroupSection(section);
        for (const Control &c : section.controls) {
            if (c.kind == ControlKind::Function && c.aggregate == Aggregate::Sum) {
                bound.columnOf.insert(&c, namedColumn(layout, data.child.rows, c));
                continue;
            }
            if (c.kind != ControlKind::TextBox)
                continue;
            if (c.dataField.isEmpty())
                throw ReportError(QStringLiteral("%1 has the text box %2 without a column.")
                                      .arg(reportTitle(layout), c.name));
            // Text boxes in a group header or footer read head rows by default; a dataMember
            // naming either data set, compared without regard to case, overrides that.
            bool head = groupSection;
            if (!c.dataMember.isEmpty()) {
                if (sameName(c.dataMember, data.head.member))
                    head = true;
                else if (sameName(c.dataMember, data.child.member))
                    head = false;
                else
                    throw ReportError(QStringLiteral("%1 shows \"%2\" (%3) from the data \"%4\", which was not "
                                                     "given.")
                                          .arg(reportTitle(layout), c.dataField, c.name, c.dataMember));
            }
            bound.columnOf.insert(&c, namedColumn(layout, head ? data.head.rows : data.child.rows, c));
            if (head)
                bound.readsHead.insert(&c);
        }
    }

    const int headKey = data.head.rows.fieldIndex(data.headKey);
    const int childKey = data.child.rows.fieldIndex(data.childKey);
    if (headKey < 0 || childKey < 0)
        throw ReportError(QStringLiteral("%1 relates its data by \"%2\" and \"%3\", which the queries do not both "
                                         "give.")
                              .arg(reportTitle(layout), data.headKey, data.childKey));
    // Keys compare as printed, so a whole number stored as 7 and as 7.0 match.
    QHash<QString, std::vector<int>> byKey;
    // Child rows are indexed by the printed text of their key, in row order.
    const auto &children = data.child.rows.rows();
    for (int i = 0; i < int(children.size()); ++i)
        byKey[core::textOf(children[size_t(i)].at(childKey))].push_back(i);
    // Each head row gets the indexes of its children in order: a head without children gets an
    // empty list, and heads with the same key share the same children.
    for (const QVariantList &head : data.head.rows.rows())
        bound.groups.push_back(byKey.value(core::textOf(head.at(headKey))));

    applySettings(bound, layout, settings);
    // The data is moved only after the groups are built and the settings are applied.
    bound.rows = std::move(data.child.rows);
    bound.heads = std::move(data.head.rows);
    return bound;
}

void SetReportHeader(core::db::Connection &cnn, ReportSettings &settings)
{
    const QStringList values = core::info::reportHeaderLines(cnn);
    // reportHeaderLines has to return at least four lines, one for each header label; at() is not
    // checked.
    for (int i = 0; i < 4; ++i)
        settings.setCaption(kReportHeader, kHeaderLabels[i], values.at(i));
}

BoundReport prepareReport(core::db::Connection &cnn, const Layout &layout, const QString &sql, bool header,
                          const ReportSettings &settings, const core::db::Params &params, const RowKey &key)
{
    ReportSettings all;
    if (header) {
        if (!layout.hasBusinessHeader())
            throw ReportError(QStringLiteral("%1 has no business header labels.").arg(reportTitle(layout)));
        SetReportHeader(cnn, all);
    }
    // The opener's own captions come after the header and win over it.
    all.append(settings);
    // A keyed stream is used only when the rows never have to be read whole; otherwise the whole
    // query is run.
    if (!key.isEmpty() && !layout.isGrouped() && !readsRowsWhole(layout))
        return bindReport(layout, std::make_unique<KeyedRows>(cnn, sql, params, key), all);
    return bindReport(layout, cnn.query(sql, params), all);
}

} // namespace reports
