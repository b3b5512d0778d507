/*
 * Builds, on first use, the catalogue of every report layout, after loading the Qt resources that
 * hold the report pictures, and finds a layout by name. It also holds the shared pieces that the
 * layout files build with: Arial and Times font specs, the centred block of business labels,
 * centred titles, code marks and picture paths. allLayouts() fills the catalogue group by group in
 * a fixed order, and findLayout() searches it in that order.
 */
#include "reports/layouts/Catalogue.h"

// The report pictures live in a static library, whose resources the program
// must load by name.
static void loadReportResources()
{
    // A function-local static is initialised once, even when several threads call at the same
    // time, so Q_INIT_RESOURCE runs once however often pictures are requested.
    static const bool loaded = [] {
        Q_INIT_RESOURCE(reports);
        return true;
    }();
    Q_UNUSED(loaded);
}

namespace reports {

const std::vector<Layout> &allLayouts()
{
    // Built once and never changed afterwards, so references and the pointers that findLayout
    // returns stay valid for the rest of the program.
    static const std::vector<Layout> catalogue = [] {
        loadReportResources();
        std::vector<Layout> all;
        layouts::addListLayouts(all);
        layouts::addDocumentLayouts(all);
        layouts::addLedgerLayouts(all);
        layouts::addSectionLayouts(all);
        layouts::addPeriodLayouts(all);
        layouts::addCashLayouts(all);
        return all;
    }();
    return catalogue;
}

const Layout *findLayout(const QString &name)
{
    // Linear search; if two names differ only in case, the one added first wins.
    for (const Layout &layout : allLayouts())
        if (layout.name.compare(name, Qt::CaseInsensitive) == 0)
            return &layout;
    return nullptr;
}

namespace layouts {

FontSpec arial(double size, bool bold)
{
    FontSpec f;
    f.family = QStringLiteral("Arial");
    f.size = size;
    f.bold = bold;
    return f;
}

FontSpec times(double size, bool bold)
{
    FontSpec f;
    f.family = QStringLiteral("Times New Roman");
    f.size = size;
    f.bold = bold;
    return f;
}

void holdCodes(Section &section, std::initializer_list<const char *> names)
{
    for (const char *name : names) {
        Control *control = section.find(QString::fromLatin1(name));
        // Controls named earlier in the list are already marked when this throws.
        if (!control)
            throw LayoutError(QStringLiteral("%1 has no control %2").arg(section.name, QString::fromLatin1(name)));
        control->holdsCode();
    }
}

void businessHeader(Section &reportHeader, int reportWidth, int top)
{
    // Centres an 8460-wide block with the narrower 6045-wide labels inside it. Example: width 9720
    // gives left 630 and inner 630 + 1207 = 1837. For a report narrower than 8460 (such as 6525)
    // left clamps to 0 and the block runs past the right edge.
    const int left = std::max(0, (reportWidth - 8460) / 2);
    const int inner = left + (8460 - 6045) / 2;
    reportHeader.label(QStringLiteral("Lbcomp"), QStringLiteral("Label1"), left, top, 8460, 300)
        .center()
        .withFont(arial(11.25, true));
    reportHeader.label(QStringLiteral("Lbadd1"), QStringLiteral("Label12"), inner, top + 360, 6045, 255)
        .center()
        .withFont(arial(9.75));
    reportHeader.label(QStringLiteral("Lbadd2"), QStringLiteral("Label13"), inner, top + 612, 6045, 240)
        .center()
        .withFont(arial(9.75));
    reportHeader.label(QStringLiteral("LbTel"), QStringLiteral("Label14"), inner, top + 864, 6045, 300)
        .center()
        .withFont(arial(9.75))
        .holdsCode();
}

QString picture(const QString &fileName)
{
    // Loads the resources first, so the path resolves even when no layout has yet been built.
    loadReportResources();
    return QStringLiteral(":/reports/pictures/") + fileName;
}

Control &titleLabel(Section &section, const QString &name, const QString &text, int reportWidth, int top,
                    const FontSpec &font, int labelWidth)
{
    // Integer centring: width 9720 and label 2880 give a left of 3420.
    return section.label(name, text, (reportWidth - labelWidth) / 2, top, labelWidth, 300).center().withFont(font);
}

} // namespace layouts
} // namespace reports
