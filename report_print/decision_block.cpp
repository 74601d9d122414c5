#include "report_print/report_blocks.h"

namespace corvanta::report::blocks {

LaidBlock decisionBlock(const Report& r) {
    // The decisions stand left of the letterhead box.
    constexpr double kGap = 2;
    const double right = letterheadLeft(r.g) - kGap;
    LaidBlock b(r.page);
    b.setFont({12, true});
    b.line(r.g.Colonne[0], right, r.text(r.table.decisionTitle));
    b.setFont({8});
    b.emptyLine();
    b.setFont({10});
    addFindings(b, r.g.Colonne[0], right, r.lines(r.table.decisions));
    return b;
}

}  // namespace corvanta::report::blocks
