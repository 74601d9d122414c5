#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/page.h"
#include "report/echogram_graph.h"
#include "report/exam_report.h"
#include "report/report_flow.h"
#include "report_print/page_flow.h"
#include "report_print/printed_report.h"

// The blocks of the printed report, in page order; positions are millimetres of the
// printable area. Each block has a top of its own on the first sheet, which it keeps unless
// the block above reaches it (see PageFlow).
namespace corvanta::report::blocks {

inline constexpr double Haut_Titre = 3;
inline constexpr double Haut_Patient = 41;
inline constexpr double Haut_Indication = 75;
inline constexpr double Haut_Remarque = 95;
inline constexpr double Haut_Graphes = 120;
inline constexpr double Haut_Resultats = 187;
inline constexpr double Haut_Conclusion = 222;
inline constexpr double Haut_Decision = 242;
inline constexpr double Haut_Medecin = 242;
// The letterhead box ends this far above the page's bottom.
inline constexpr double Marge_Bas_Medecin = 8;

// The page's layout, fixed from its printable area before anything is printed.
struct Geometrie_Page {
    double Largeur_Page;
    double Hauteur_Page;
    // The left and right columns, whole millimetres; the graphs' left edges.
    std::array<double, 2> Colonne;
    double Marge;
    // One of two graphs side by side, or the single graph across both columns.
    double Largeur_Graphe;
    double Hauteur_Graphe;
    // The width of one of two graphs side by side, whatever the report.
    double Largeur_Deux_Graphes;
    std::vector<GraphPlace> graphes;
};

Geometrie_Page pageGeometry(double largeurPage, double hauteurPage, int graphs);

// One report being printed: its page, layout, values and window table.
struct Report {
    platform::Page& page;
    const Geometrie_Page& g;
    const ExamReportInput& input;
    const PrintedReport& table;

    QString text(Label label) const;
    // Empty for a type the label does not name.
    QString text(const ChosenLabel& label, std::optional<std::int64_t> type) const;
    // The label a list column picks by its value 0, 1, 2...; none for Null or any other value.
    std::optional<QString> chosen(const QString& column, std::span<const Label> labels) const;
    // The lines of a list block: a flag read first, its choice or detail only when ticked.
    std::vector<Finding> lines(std::span<const ReportItem> items) const;
};

// Each block is laid out before it is printed (see LaidBlock), from its own top; none cuts a
// text: a text wider than its column goes on to the next lines, a list line's next lines
// standing under its text, after the "- ".

// The title, subtitle and commissioning date, centred.
LaidBlock titleBlock(const Report& r);
// The referring doctor, then the identity on the left, the address and telephones on the
// right, each column stacking only the values present.
LaidBlock patientBlock(const Report& r);
// The indication and recent imaging side by side, or the pleura's examination conditions.
LaidBlock bandBlock(const Report& r);
// The graphs' frames, zones, grid and scales from `top`, then each graph's curve. Returns
// the y of the line under the depth labels.
double drawEchograms(const Report& r, double top);
// Under the graphs: each graph's date centred under it, and the lines of its comment,
// every line of each, from the line under the dates.
LaidBlock datesBlock(const Report& r);
LaidBlock commentsBlock(const Report& r);
// A title centred on the page, a head centred over each graph, then each graph's ticked
// findings in its column, every column from the same top.
LaidBlock resultsBlock(const Report& r);
// The heading and the conclusion in the lines it needs (conclusionLines()).
LaidBlock conclusionBlock(const Report& r);
// The conclusion in lines of at most 100 characters within the page's columns, two at
// least, broken between words where that takes no more lines (wrapLines()).
QStringList conclusionLines(const Report& r);
LaidBlock decisionBlock(const Report& r);
// The letterhead's texts from its box's top: a caption over each half, the doctor's name
// and details in the right half; the left half is left blank for the hand.
LaidBlock letterheadBlock(const Report& r);
// The letterhead's box from `top` to `bottom`, beside the decisions.
void drawLetterheadBox(const Report& r, double top, double bottom);
// The letterhead box's left edge: the right edge of the left graph of a two-graph page.
double letterheadLeft(const Geometrie_Page& g);
// The right edge texts of the page's columns stop at: the left column's ends short of the
// right one, the right one's (or one across the page) at the right margin.
double columnRight(const Report& r, std::size_t column);
// The ticked findings from x, one under the other, within `right`.
void addFindings(LaidBlock& block, double x, double right, std::span<const Finding> findings);

}  // namespace corvanta::report::blocks
