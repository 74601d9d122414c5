#include <algorithm>
#include <cmath>

#include "report/report_texts.h"
#include "report_print/report_blocks.h"

namespace corvanta::report {

namespace blocks {

namespace {

// Halfway goes to the even neighbour: 10.5 gives 10, 115.5 gives 116.
double roundHalfEven(double value) {
    if (std::abs(value - std::trunc(value)) == 0.5) {
        return 2 * std::round(value / 2);
    }
    return std::round(value);
}

}  // namespace

Geometrie_Page pageGeometry(double largeurPage, double hauteurPage, int graphs) {
    Geometrie_Page g{};
    g.Largeur_Page = largeurPage;
    g.Hauteur_Page = hauteurPage;
    g.Colonne = {roundHalfEven(largeurPage / 20), roundHalfEven(11 * largeurPage / 20)};
    g.Marge = largeurPage / 20;
    g.Largeur_Deux_Graphes = (largeurPage - 2 * g.Colonne[0]) / 2 - g.Marge;
    g.Largeur_Graphe = graphs == 1 ? largeurPage - 2 * g.Colonne[0] : g.Largeur_Deux_Graphes;
    g.Hauteur_Graphe = (hauteurPage / 2 - hauteurPage / 8) / 2;
    for (int i = 0; i < graphs; ++i) {
        g.graphes.push_back(GraphPlace{g.Colonne[static_cast<std::size_t>(i)], Haut_Graphes,
                                       g.Largeur_Graphe, g.Hauteur_Graphe});
    }
    return g;
}

QString Report::text(Label label) const {
    return labelText(input, label);
}

QString Report::text(const ChosenLabel& label, std::optional<std::int64_t> type) const {
    const std::optional<Label> picked = label.pick(type);
    return picked ? text(*picked) : QString();
}

std::optional<QString> Report::chosen(const QString& column, std::span<const Label> labels) const {
    return chosenText(input, column, labels);
}

std::vector<Finding> Report::lines(std::span<const ReportItem> items) const {
    return itemLines(input, items);
}

// Each line below the title stands one line of its own font lower than the line before
// it ends, leaving that much blank.
LaidBlock titleBlock(const Report& r) {
    LaidBlock b(r.page);
    const double width = r.g.Largeur_Page;
    b.setFont({16, true});
    b.centred(0, width, r.text(r.table.title, r.input.examType));
    b.setFont({14, true, true});
    b.y += b.lineHeight();
    b.centred(0, width, r.text(r.table.subtitle));
    b.setFont({14, true});
    b.emptyLine();
    b.setFont({8, true, true});
    b.y += b.lineHeight();
    b.centred(0, width, r.text(r.table.commissioningLabel) + u' ' + r.input.commissioningDate);
    return b;
}

double columnRight(const Report& r, std::size_t column) {
    constexpr double kColumnGap = 2;
    return column == 0 ? r.g.Colonne[1] - kColumnGap : r.g.Largeur_Page - r.g.Colonne[0];
}

void addFindings(LaidBlock& block, double x, double right, std::span<const Finding> findings) {
    const QString bullet = QStringLiteral("- ");
    for (const Finding& finding : findings) {
        if (finding.ticked) {
            block.line(x, right, bullet + finding.text, block.textWidth(bullet));
        }
    }
}

}  // namespace blocks

namespace {

using namespace blocks;

// The letterhead's last line keeps clear of its box's bottom edge, the box of the page's.
constexpr double kInsideBox = 1;
constexpr double kPageFoot = 1;

// Shared by the three windows' reports: the exam's number, and its day.
constexpr Label kExamNumber{4, 179};
constexpr Label kExamDay{4, 180};

// A value the row holds, not blank; a row without the column knows none.
std::optional<QString> known(const Report& r, const char* column) {
    const QString name = QString::fromLatin1(column);
    const std::optional<QString> value =
        r.input.row.has(name) ? r.input.row.optionalText(name) : std::nullopt;
    if (!value || value->trimmed().isEmpty()) {
        return std::nullopt;
    }
    return value;
}

// Every sheet after the first opens with the patient as the first names him (his names, his
// birth date where the row holds one) and the exam (its number and, where known, its day), so
// that a sheet handed out alone is never taken for another patient's or another exam's, a
// namesake's exam of the same number included.
double sheetHeading(const Report& r, platform::Page& page) {
    const ExamRow& row = r.input.row;
    const QString names =
        row.text(QStringLiteral("Nom_Patient")) + u' ' + row.text(QStringLiteral("Prenom_Patient"));
    const std::optional<QString> born = known(r, "Date_Naissance_Patient");
    QString exam =
        r.text(kExamNumber) + u' ' + examNumberText(row.text(QStringLiteral("Num_Examen")));
    if (const std::optional<QString> day = known(r, "Date_Examen")) {
        exam += u' ' + r.text(kExamDay) + u' ' + *day;
    }
    return printSheetHeading(
        page,
        headingText({names, born ? r.text(r.table.birthDate) + u' ' + *born : QString(), exam}),
        Haut_Titre);
}

// The graphs and their dates go together; the comments follow the dates, on the next sheet
// for the lines that do not fit.
void printEchograms(const Report& r, PageFlow& flow) {
    const LaidBlock dates = datesBlock(r);
    const double below = graphsBelow(r.page, kPrintedGraphs, r.g.Hauteur_Graphe);
    const double top = flow.place(Haut_Graphes, below + kDateGap + dates.extent(),
                                  graphsAbove(r.page, kPrintedGraphs));
    const double scaleBottom = drawEchograms(r, top);
    flow.reach(scaleBottom);
    flow.print(dates, scaleBottom + kDateGap);
    flow.print(commentsBlock(r), scaleBottom + kDateGap + dates.extent());
}

// The decisions, and the letterhead box beside them from the same top or lower, where its
// captions stand clear of the block above. Its box reaches its usual bottom, lower when its
// lines need it.
void printDecisionAndLetterhead(const Report& r, PageFlow& flow) {
    const LaidBlock decision = decisionBlock(r);
    const LaidBlock letterhead = letterheadBlock(r);
    const double captions = -letterhead.lines().front().y;
    // The box holds every line of the letterhead, blank ones too.
    const double boxHeight = letterhead.extent() + kInsideBox;
    const auto boxTopFor = [&](double top) {
        return std::max(top, flow.wanted(Haut_Medecin, captions));
    };
    const auto height = [&](double top) {
        return std::max(decision.bottom(), boxTopFor(top) - top + boxHeight);
    };
    const double top = flow.place(Haut_Decision, height(flow.wanted(Haut_Decision)));
    const double boxTop = boxTopFor(top);
    const double usual = r.g.Hauteur_Page - Marge_Bas_Medecin;
    const double boxBottom =
        std::max(boxTop + boxHeight,
                 std::min(flow.firstSheet() ? usual : boxTop + usual - Haut_Medecin, flow.foot()));
    const auto letterheadBox = [&] {
        drawLetterheadBox(r, boxTop, boxBottom);
        flow.print(letterhead, boxTop);
        flow.reach(boxBottom);
    };
    // Decisions longer than a sheet go on to the next one: the box is drawn first.
    if (flow.fits(top, decision.bottom())) {
        flow.print(decision, top);
        letterheadBox();
    } else {
        letterheadBox();
        flow.print(decision, top);
    }
}

// The report on `sheets` sheets (numbered where more than one), its document left open.
void drawReport(platform::Page& page, const ExamReportInput& input, const PrintedReport& table,
                int sheets) {
    page.setScaleUnit(platform::ScaleUnit::Millimetre);
    const Geometrie_Page g = pageGeometry(page.scaleWidth(), page.scaleHeight(), table.graphs);
    const Report r{page, g, input, table};
    page.setFontName(QStringLiteral("Arial"));
    // Blocks keep their tops while the blocks above leave room; below, they follow one
    // 8-point line under the block above, on the next sheet when they would pass its foot.
    PageFlow flow(
        page, g.Hauteur_Page - kPageFoot, lineHeightAt(page, 8),
        [&r](platform::Page& sheet) { return sheetHeading(r, sheet); }, sheets);
    flow.print(titleBlock(r), Haut_Titre);
    const LaidBlock patient = patientBlock(r);
    flow.print(patient, flow.place(Haut_Patient, patient.bottom()));
    const LaidBlock band = bandBlock(r);
    flow.print(band, flow.place(Haut_Indication, band.bottom()));
    printEchograms(r, flow);
    const LaidBlock results = resultsBlock(r);
    flow.print(results, flow.place(Haut_Resultats, results.bottom()));
    const LaidBlock conclusion = conclusionBlock(r);
    flow.print(conclusion, flow.place(Haut_Conclusion, conclusion.bottom()));
    printDecisionAndLetterhead(r, flow);
    flow.close();
}

}  // namespace

void Imprimer_Compte_Rendu(platform::Page& page, const ExamReportInput& input,
                           const PrintedReport& table) {
    drawCounted(
        page, [&](platform::Page& draft, int sheets) { drawReport(draft, input, table, sheets); });
    page.endDocument();
}

}  // namespace corvanta::report
