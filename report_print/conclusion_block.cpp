/*
 * Lays out the printed report's conclusion block: a bold 12-point heading, an empty 8-point line,
 * then the conclusion in plain 10 point, wrapped between the left of column 0 and the right of
 * column 1.
 */
#include "report/report_texts.h"
#include "report_print/report_blocks.h"

namespace corvanta::report::blocks {

namespace {

// Lines of at most 100 characters, at least two of them.
constexpr qsizetype kConclusionLine = 100;
constexpr int kFewestConclusionLines = 2;

}  // namespace

QStringList conclusionLines(const Report& r) {
    platform::Page& page = r.page;
    const double width = columnRight(r, 1) - r.g.Colonne[0];
    // The page font changes only for measuring and is put back, so callers keep their bold and
    // size.
    const platform::PageState before = page.state();
    page.setBold(false);
    page.setFontSize(10);
    QStringList lines =
        wrapLines(r.input.row.text("Examen_Compatible"),
                  {kConclusionLine, kFewestConclusionLines, 0,
                   [&page, width](const QString& line) { return page.textWidth(line) <= width; }});
    page.setFontSize(before.fontSize);
    page.setBold(before.bold);
    return lines;
}

LaidBlock conclusionBlock(const Report& r) {
    LaidBlock b(r.page);
    const double left = r.g.Colonne[0];
    const double right = columnRight(r, 1);
    b.setFont({12, true});
    b.line(left, right, r.text(r.table.conclusionHeading));
    b.setFont({8});
    b.emptyLine();
    b.setFont({10});
    for (const QString& line : conclusionLines(r)) {
        b.line(left, right, line);
    }
    return b;
}

}  // namespace corvanta::report::blocks
