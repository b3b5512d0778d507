#include "reports/engine/Binding.h"

#include "core/BusinessInfo.h"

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

void ReportSettings::hide(const QString &section, const QString &control)
{
    m_hidden.append({section, control});
}

BoundReport bindReport(const Layout &layout, core::db::Recordset rows, const ReportSettings &settings)
{
    BoundReport bound;
    bound.layout = &layout;

    const int columns = rows.fieldCount();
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
            const bool byName = (c.kind == ControlKind::TextBox && !detail && !c.dataField.isEmpty())
                || (c.kind == ControlKind::Function && c.aggregate == Aggregate::Sum);
            if (!byName)
                continue;
            const int column = rows.fieldIndex(c.dataField);
            if (column < 0)
                throw ReportError(QStringLiteral("%1 needs the column \"%2\" (%3), which its query does not give.")
                                      .arg(reportTitle(layout), c.dataField, c.name));
            bound.columnOf.insert(&c, column);
        }
    }

    for (const ReportSettings::Caption &caption : settings.captions()) {
        const Control *c = findControl(layout, caption.section, caption.control);
        if (!c || c->kind != ControlKind::Label)
            throw ReportError(QStringLiteral("%1 has no label \"%2\" in section \"%3\".")
                                  .arg(reportTitle(layout), caption.control, caption.section));
        bound.captions.insert(c, caption.text);
    }
    for (const ReportSettings::Hidden &hidden : settings.hiddenControls()) {
        const Control *c = findControl(layout, hidden.section, hidden.control);
        if (!c)
            throw ReportError(QStringLiteral("%1 has no control \"%2\" in section \"%3\".")
                                  .arg(reportTitle(layout), hidden.control, hidden.section));
        bound.hidden.insert(c);
    }

    bound.rows = std::move(rows);
    return bound;
}

void SetReportHeader(core::db::Connection &cnn, ReportSettings &settings)
{
    const QStringList values = core::info::reportHeaderLines(cnn);
    for (int i = 0; i < 4; ++i)
        settings.setCaption(kReportHeader, kHeaderLabels[i], values.at(i));
}

BoundReport prepareReport(core::db::Connection &cnn, const Layout &layout, const QString &sql, bool header,
                          const ReportSettings &settings, const core::db::Params &params)
{
    ReportSettings all;
    if (header) {
        if (!layout.hasBusinessHeader())
            throw ReportError(QStringLiteral("%1 has no business header labels.").arg(reportTitle(layout)));
        SetReportHeader(cnn, all);
    }
    // The opener's own captions come after the header and win over it.
    for (const ReportSettings::Caption &c : settings.captions())
        all.setCaption(c.section, c.control, c.text);
    for (const ReportSettings::Hidden &h : settings.hiddenControls())
        all.hide(h.section, h.control);
    return bindReport(layout, cnn.query(sql, params), all);
}

} // namespace reports
