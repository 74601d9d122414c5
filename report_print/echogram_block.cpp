/*
 * Draws the report's echogram graphs and lays out the date and comment captions printed under
 * them. drawEchograms moves the page's graph places to the top the page flow chose, draws their
 * frames and zones, then plots each graph's stored curve after filtering, and returns the scale
 * bottom the caption blocks are printed under. The date and comment blocks restart y at 0 for each
 * graph, so the captions of side-by-side graphs share one row.
 */
#include <QByteArray>
#include <algorithm>

#include "report/report_texts.h"
#include "report_print/report_blocks.h"

namespace corvanta::report::blocks {

namespace {

constexpr int kCurvePen = 7;

// The curve's samples filtered as the main window filters now, at most the window's count.
std::vector<std::uint8_t> filtered(const ExamReportInput& input, const QByteArray& raw) {
    // With a filter set, its result is used as it stands; without one, the raw bytes are cut to
    // pointCount, a negative count counting as 0. For example, 400 bytes with pointCount 300 give
    // 300 samples.
    if (input.filter) {
        return input.filter(raw);
    }
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(raw.constData());
    return {bytes, bytes + std::min<qsizetype>(raw.size(), std::max(input.pointCount, 0))};
}

// A copy of the geometry's graph places with only their tops moved, so `r.g` keeps its usual top
// for the caption blocks.
std::vector<GraphPlace> graphsFrom(const Report& r, double top) {
    std::vector<GraphPlace> graphs = r.g.graphes;
    for (GraphPlace& graph : graphs) {
        graph.top = top;
    }
    return graphs;
}

}  // namespace

double drawEchograms(const Report& r, double top) {
    const std::vector<GraphPlace> graphs = graphsFrom(r, top);
    const double scaleBottom = drawGraphs(r.page, kPrintedGraphs, graphs, r.input.zones);
    for (std::size_t g = 0; g < graphs.size(); ++g) {
        // A graph without a curve stays empty; the page goes on.
        if (const std::optional<QByteArray> raw = r.input.row.curve(curveColumns(g).curve)) {
            const std::vector<std::uint8_t> samples = filtered(r.input, *raw);
            // The point count passed is the filtered length, so a curve shorter than the graph's
            // count is plotted over the samples it has.
            plotCurve(r.page, graphs[g], samples, static_cast<int>(samples.size()), kCurvePen);
        }
    }
    return scaleBottom;
}

LaidBlock datesBlock(const Report& r) {
    LaidBlock b(r.page);
    // Each caption wraps within its graph's width from captionWidths but is centred on the graph's
    // full width.
    const std::vector<double> widest = captionWidths(r.page, r.g.graphes);
    b.setFont({8, true});
    for (std::size_t g = 0; g < r.g.graphes.size(); ++g) {
        b.y = 0;
        const GraphPlace& graph = r.g.graphes[g];
        b.centred(graph.left, graph.width, r.input.row.text(curveColumns(g).date), widest[g]);
    }
    return b;
}

LaidBlock commentsBlock(const Report& r) {
    LaidBlock b(r.page);
    const std::vector<double> widest = captionWidths(r.page, r.g.graphes);
    b.setFont({8, false, true});
    for (std::size_t g = 0; g < r.g.graphes.size(); ++g) {
        b.y = 0;
        const GraphPlace& graph = r.g.graphes[g];
        for (const QString& line : commentLines(r.input.row.text(curveColumns(g).comment))) {
            b.centred(graph.left, graph.width, line, widest[g]);
        }
    }
    return b;
}

}  // namespace corvanta::report::blocks
