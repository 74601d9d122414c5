/*
 * Lays out the results: a bold title centred on the page, a head centred over each graph, then
 * each graph's ticked findings. The heads share one top and the findings another, each starting
 * below the tallest item of the row above.
 */
#include <algorithm>

#include "report_print/report_blocks.h"

namespace corvanta::report::blocks {

LaidBlock resultsBlock(const Report& r) {
    LaidBlock b(r.page);
    const PrintedReport& t = r.table;
    const std::vector<GraphPlace>& graphs = r.g.graphes;

    b.setFont({12, true});
    // Only a title chosen by type reads the row's type, before anything else of the row.
    std::optional<std::int64_t> type;
    // Code_Type is read only when the title picks its text by type; other titles pass no type.
    if (!t.resultsTitle.byType.empty()) {
        type = r.input.row.choice("Code_Type");
    }
    b.centred(0, r.g.Largeur_Page, r.text(t.resultsTitle, type),
              columnRight(r, 1) - r.g.Colonne[0]);
    b.setFont({8, true});
    b.emptyLine();

    b.setFont({10, true});
    const double headsTop = b.y;
    double underHeads = headsTop;
    // Each head restarts at headsTop; underHeads keeps the lowest bottom, so a head wrapping to
    // two lines pushes every findings column down.
    for (std::size_t g = 0; g < graphs.size(); ++g) {
        b.y = headsTop;
        b.centred(graphs[g].left, graphs[g].width, r.text(t.heads[g]));
        underHeads = std::max(underHeads, b.y);
    }
    b.y = underHeads;
    b.setFont({10});
    if (t.gapUnderHeads) {
        b.emptyLine();
    }

    const double findingsTop = b.y;
    for (std::size_t g = 0; g < graphs.size(); ++g) {
        b.y = findingsTop;
        // A single graph spans the page, so its findings run to the right column's edge instead of
        // their own column's.
        addFindings(b, graphs[g].left, columnRight(r, graphs.size() == 1 ? 1 : g),
                    r.lines(t.results[g]));
    }
    return b;
}

}  // namespace corvanta::report::blocks
