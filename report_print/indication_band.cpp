/*
 * Lays out the band that stands between the patient block and the graphs. It holds either the
 * examination conditions or, in other reports, the indication list and the imaging list side by
 * side. Each column's heading starts again from y = 0, so the two columns share their top. The
 * block is only laid out here; the page flow prints it.
 */
#include <algorithm>

#include "report_print/report_blocks.h"

namespace corvanta::report::blocks {

namespace {

// A bold heading at y, then an empty line in the list's font.
void addHeading(LaidBlock& b, double x, double right, double y, const QString& heading) {
    b.y = y;
    b.setFont({12, true});
    b.line(x, right, heading);
    b.setFont({10});
    b.emptyLine();
}

// The label the row's column picks among `labels` becomes one bullet line; when none is chosen,
// nothing is added.
void addChoice(const Report& r, LaidBlock& b, double x, double right, const QString& column,
               std::span<const Label> labels) {
    if (const std::optional<QString> label = r.chosen(column, labels)) {
        addFindings(b, x, right, std::array{Finding{true, *label}});
    }
}

// Position and remark on the left, the remark from its own top unless the position
// reaches it; the build on the right.
LaidBlock conditionsBlock(const Report& r) {
    LaidBlock b(r.page);
    const ExaminationConditions& c = r.table.conditions;
    const ExamRow& row = r.input.row;
    const double left = r.g.Colonne[0];
    const double leftEnd = columnRight(r, 0);
    const double rightEnd = columnRight(r, 1);

    addHeading(b, left, leftEnd, 0, r.text(c.title));
    addChoice(r, b, left, leftEnd, "Condition_Position", c.positions);
    // The position's free-text detail follows only when the position choice is 2.
    if (row.choice("Condition_Position") == std::int64_t{2}) {
        addFindings(b, left, leftEnd,
                    std::array{Finding{true, row.text("Condition_Position_Detail")}});
    }
    b.emptyLine();

    // The remark heading keeps its usual offset from the band's top (Haut_Remarque less
    // Haut_Indication), and goes lower when the position lines reach past it.
    addHeading(b, left, leftEnd, std::max(Haut_Remarque - Haut_Indication, b.y),
               r.text(c.remarkTitle));
    addFindings(b, left, leftEnd, std::array{Finding{true, row.text("Condition_Remarque")}});

    // The build column starts again from y = 0, level with the position heading.
    addHeading(b, r.g.Colonne[1], rightEnd, 0, QStringLiteral("- ") + r.text(c.buildTitle));
    addChoice(r, b, r.g.Colonne[1], rightEnd, "Condition_Corpulence", c.builds);
    return b;
}

}  // namespace

LaidBlock bandBlock(const Report& r) {
    if (r.table.band == PrintedReport::Band::ExaminationConditions) {
        return conditionsBlock(r);
    }
    LaidBlock b(r.page);
    // Column 0 takes the indication and column 1 the imaging; each gets its heading at y = 0 and
    // its ticked lines within that column's right edge.
    for (const auto& [column, title, items] :
         {std::tuple{std::size_t{0}, r.table.indicationTitle, &r.table.indication},
          std::tuple{std::size_t{1}, r.table.imagingTitle, &r.table.imaging}}) {
        const double x = r.g.Colonne[column];
        addHeading(b, x, columnRight(r, column), 0, r.text(title));
        addFindings(b, x, columnRight(r, column), r.lines(*items));
    }
    return b;
}

}  // namespace corvanta::report::blocks
