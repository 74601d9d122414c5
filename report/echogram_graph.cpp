/*
 * Draws echogram graphs on a Page: frames, sensitive zones, grid, ticks, scale labels, curves, and
 * the dates and comments beneath them. drawGraphs draws each layer for all graphs before starting
 * the next, with the zone and frame order chosen by the style. It returns the y under the depth
 * labels, which drawCaptions takes as its starting point. graphsAbove, graphsBelow, commentTop and
 * commentLineHeight give the space these steps use, so pages can be laid out before drawing. Depth
 * 0..80 mm maps linearly across the width and 0..60 dB maps downward over the height.
 */
#include "report/echogram_graph.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "report/report_flow.h"
#include "report/report_texts.h"

namespace corvanta::report {

namespace {

// A graph spans 80 mm of depth across and 60 dB down from its top edge.
constexpr double kDepthMillimetres = 80;
// One short tick per decibel, so 61 ticks run down each graph from 0 to 60 inclusive.
constexpr int kDecibels = 60;

using platform::Page;

// Columns and rows are 10 mm and 10 dB wide, matching the labels 0..80 and 0..60.
constexpr int kDepthColumns = 8;
constexpr int kDecibelRows = 6;
constexpr double kShortTick = 1;
constexpr double kLongTick = 2;
// Captions keep this far from their column's edges.
constexpr double kCaptionGap = 2;

double right(const GraphPlace& g) {
    return g.left + g.width;
}

double bottom(const GraphPlace& g) {
    return g.top + g.height;
}

// For a graph 160 units wide, 40 mm lands at left + 80.
double depthX(const GraphPlace& g, double millimetres) {
    return g.left + millimetres * g.width / kDepthMillimetres;
}

void drawFrames(Page& page, const GraphStyle& style, std::span<const GraphPlace> graphs) {
    page.setLineWidth(style.framePen);
    page.setFillStyle(platform::FillStyle::Transparent);
    for (const GraphPlace& g : graphs) {
        page.box(g.left, g.top, right(g), bottom(g));
    }
}

// Only the first kZonesOnPage zones are drawn, and inactive ones are skipped. Every graph gets the
// same zones. The threshold sits seuil percent of the height above the bottom: seuil 25 on a
// height of 60 gives top + 45.
void drawZones(Page& page, const GraphStyle& style, std::span<const GraphPlace> graphs,
               std::span<const Zone_Sensible> zones) {
    const bool outlined = style.zoneBands == GraphStyle::ZoneBands::OutlinedOverFrames;
    page.setLineWidth(style.zonePen);
    if (outlined) {
        page.setFillColor(QColor(kZoneGrey));
        page.setFillStyle(platform::FillStyle::Solid);
    }
    const auto shown = zones.first(std::min<std::size_t>(zones.size(), kZonesOnPage));
    for (const GraphPlace& g : graphs) {
        for (const Zone_Sensible& zone : shown) {
            if (zone.actif == 0) {
                continue;
            }
            const double x1 = depthX(g, zone.xmin);
            const double x2 = depthX(g, zone.xmax);
            const double threshold = g.top + g.height * (1 - zone.seuil / 100.0);
            if (outlined) {
                page.box(x1, g.top, x2, bottom(g));
            } else {
                page.filledBox(x1, g.top, x2, bottom(g), QColor(kZoneGrey));
            }
            page.line(x1, threshold, x2, threshold);
        }
    }
}

// Both loops include the edge lines k = 0 and the last k, so they overlap the frame.
void drawGrid(Page& page, const GraphStyle& style, std::span<const GraphPlace> graphs) {
    page.setLineWidth(style.gridPen);
    for (const GraphPlace& g : graphs) {
        for (int k = 0; k <= kDepthColumns; ++k) {
            const double x = g.left + k * g.width / kDepthColumns;
            page.line(x, g.top, x, bottom(g));
        }
        for (int k = 0; k <= kDecibelRows; ++k) {
            const double y = g.top + k * g.height / kDecibelRows;
            page.line(g.left, y, right(g), y);
        }
    }
}

// Each label is written from the end of its long tick, moved by text extents so that the
// number (printed between blanks) stands centred under or beside the tick.
void drawDepthScale(Page& page, const GraphPlace& g) {
    for (int k = 0; k <= kDepthColumns; ++k) {
        const double x = g.left + k * g.width / kDepthColumns;
        page.line(x, bottom(g), x, bottom(g) + kLongTick);
        // Shifts back by the width of "10" and down half a digit height from the tick end before
        // each number.
        page.setCurrentX(page.currentX() - page.textWidth(QStringLiteral("10")));
        page.setCurrentY(page.currentY() + page.textHeight(QStringLiteral("0")) / 2);
        page.printNumber(10 * k);
    }
    // This printLine leaves the current y on the line under the labels, which drawGraphs reads as
    // scaleBottom.
    page.printLine(QStringLiteral(" mm"));
}

void drawDecibelScale(Page& page, const GraphStyle& style, const GraphPlace& g) {
    for (int k = 0; k <= kDecibelRows; ++k) {
        const double y = g.top + k * g.height / kDecibelRows;
        page.line(g.left, y, g.left - kLongTick, y);
        // Decibel labels sit two "10" widths left of their tick's end and are raised half a digit
        // height, so the number lines up with its row.
        page.setCurrentX(page.currentX() - 2 * page.textWidth(QStringLiteral("10")));
        page.setCurrentY(page.currentY() - page.textHeight(QStringLiteral("0")) / 2);
        page.printNumber(10 * k);
    }
    page.setCurrentX(style.decibelUnit == GraphStyle::UnitPlace::PageLeftEdge ? 0 : g.left);
    // "dB" goes two text heights above the graph's top, inside the room that graphsAbove reserves.
    page.setCurrentY(g.top - 2 * page.textHeight(QStringLiteral("dB")));
    page.printLine(QStringLiteral("dB"));
}

}  // namespace

double drawGraphs(Page& page, const GraphStyle& style, std::span<const GraphPlace> graphs,
                  std::span<const Zone_Sensible> zones) {
    page.setLineStyle(platform::LineStyle::Solid);
    // With filled bands the zones go first, so the frames are drawn over the grey; in both orders
    // the grid comes after, so its lines stay visible over the zones.
    if (style.zoneBands == GraphStyle::ZoneBands::FilledUnderFrames) {
        drawZones(page, style, graphs, zones);
        drawFrames(page, style, graphs);
    } else {
        drawFrames(page, style, graphs);
        drawZones(page, style, graphs, zones);
    }
    drawGrid(page, style, graphs);

    page.setLineWidth(style.tickPen);
    page.setBold(false);
    page.setFontSize(style.labelPoints);
    for (const GraphPlace& g : graphs) {
        // There are 81 millimetre ticks, from 0 to 80 inclusive.
        for (int k = 0; k <= static_cast<int>(kDepthMillimetres); ++k) {
            const double x = depthX(g, k);
            page.line(x, bottom(g), x, bottom(g) + kShortTick);
        }
    }
    for (const GraphPlace& g : graphs) {
        drawDepthScale(page, g);
    }
    // The y is taken after the last graph's depth scale, so graphs placed side by side must share
    // the same bottom for it to hold for all of them.
    const double scaleBottom = page.currentY();
    for (const GraphPlace& g : graphs) {
        for (int j = 0; j <= kDecibels; ++j) {
            const double y = g.top + j * g.height / kDecibels;
            page.line(g.left - kShortTick, y, g.left, y);
        }
    }
    for (const GraphPlace& g : graphs) {
        drawDecibelScale(page, style, g);
    }
    return scaleBottom;
}

void plotCurve(Page& page, const GraphPlace& graph, std::span<const std::uint8_t> samples,
               int count, int pen, const std::optional<QColor>& colour) {
    // n is the smallest of count, the number of samples given and 400; a negative count becomes 0.
    const int n = std::clamp(
        count, 0, static_cast<int>(std::min<std::size_t>(samples.size(), kCurvePositions)));
    if (n == 0) {
        return;
    }
    const auto level = [&graph](std::uint8_t sample) {
        // Sample 255 lands on the top edge; sample 0 lands at top + height·255/256, just above the
        // bottom.
        return graph.top + graph.height * (255 - sample) / 256;
    };
    page.setLineWidth(pen);
    if (colour) {
        page.point(graph.left, level(samples[0]), *colour);
    } else {
        page.point(graph.left, level(samples[0]));
    }
    for (int i = 1; i <= n; ++i) {
        // Sample k ends up at x = left + width·(k+1)/400, so the first segment runs flat from the
        // left edge at the first sample's level.
        const double x = graph.left + graph.width * i / kCurvePositions;
        if (colour) {
            page.lineTo(x, level(samples[i - 1]), *colour);
        } else {
            page.lineTo(x, level(samples[i - 1]));
        }
    }
}

double graphsAbove(Page& page, const GraphStyle& style) {
    // Two label lines above the top cover the "dB" printed two text heights up.
    return 2 * lineHeightAt(page, style.labelPoints);
}

double graphsBelow(Page& page, const GraphStyle& style, double height) {
    // Below the top come the graph height, the long ticks, then one and a half label lines for the
    // depth numbers.
    return height + kLongTick + 1.5 * lineHeightAt(page, style.labelPoints);
}

// A column runs from the middle of the gap to the previous graph (or from 0) to the middle of the
// gap to the next one (or to scaleWidth). For a lone graph at left 20, width 60, on a width of
// 200, the width is 2·(min(50, 150) − 2) = 96.
std::vector<double> captionWidths(const Page& page, std::span<const GraphPlace> graphs) {
    std::vector<double> widest(graphs.size());
    for (std::size_t g = 0; g < graphs.size(); ++g) {
        const double middle = graphs[g].left + graphs[g].width / 2;
        const double from = g == 0 ? 0 : (right(graphs[g - 1]) + graphs[g].left) / 2;
        const double to = g + 1 == graphs.size() ? page.scaleWidth()
                                                 : (right(graphs[g]) + graphs[g + 1].left) / 2;
        widest[g] = 2 * (std::min(middle - from, to - middle) - kCaptionGap);
    }
    return widest;
}

double commentTop(Page& page, double scaleBottom) {
    // Comments start one 8-point date line below the date line, as in drawCaptions.
    return scaleBottom + kDateGap + lineHeightAt(page, 8, true);
}

double commentLineHeight(Page& page) {
    return lineHeightAt(page, 8, false, true);
}

double drawCaptions(Page& page, std::span<const GraphPlace> graphs,
                    std::span<const GraphCaption> captions, double scaleBottom,
                    double commentsBottom) {
    // Only as many captions are drawn as there are both graphs and captions.
    const std::size_t shown = std::min(graphs.size(), captions.size());
    const std::vector<double> widest = captionWidths(page, graphs.first(shown));
    page.setFontSize(8);
    page.setBold(true);
    for (std::size_t g = 0; g < shown; ++g) {
        const QString date = captions[g].date.value_or(QString());
        page.setCurrentY(scaleBottom + kDateGap);
        printCentredWithin(page, graphs[g].left, graphs[g].width, widest[g], date);
    }
    page.setBold(false);
    // The comments start on the line under the dates, which is where the last date's printing
    // leaves the position.
    const double top = page.currentY();
    const double lineHeight = commentLineHeight(page);
    // A small tolerance keeps a line that ends exactly on the limit; a comment keeps its
    // first line whatever the room, so that it never vanishes without a mark.
    const double fit = std::floor((commentsBottom - top) / lineHeight + 1e-6);
    const int room = static_cast<int>(std::clamp(fit, 1.0, 1e6));
    double lowest = top;
    for (std::size_t g = 0; g < shown; ++g) {
        QStringList lines = commentLines(captions[g].comment.value_or(QString()));
        if (lines.isEmpty()) {
            continue;
        }
        // Italic is set before keptLines so that lines are measured and cut in the font they are
        // printed in.
        page.setItalic(true);
        lines = keptLines(page, lines, room, widest[g]);
        page.setCurrentY(top);
        for (const QString& line : lines) {
            page.setItalic(true);
            page.setBold(false);
            printCentredWithin(page, graphs[g].left, graphs[g].width, widest[g], line);
        }
        // The lowest position reached across all comment columns becomes the result.
        lowest = std::max(lowest, page.currentY());
    }
    page.setItalic(false);
    page.setBold(false);
    page.setCurrentY(lowest);
    return lowest;
}

}  // namespace corvanta::report
