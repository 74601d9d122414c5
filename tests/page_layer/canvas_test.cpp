/*
 * Draws onto a picture canvas scaled in millimetres and checks the resulting pixels. The tests
 * cover the size and font metrics of a blank canvas, where texts and pasted images land, and where
 * one graph's grid, active zone, threshold and ticks fall. They also check how a sample curve and
 * an overlong title are drawn. Each test gets a fresh canvas and the graph place L 10, T 20, W 50,
 * H 40 mm, hands them to the report drawing functions, and reads pixels back through px,
 * blackAlongRow and blackAlongColumn. The last test only saves a composed page to the captures
 * folder for viewing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "platform/error.h"
#include "report/echogram_graph.h"
#include "report/report_flow.h"
#include "report/report_texts.h"
#include "report_picture/canvas_page.h"
#include "tests/page_layer/page_fixture.h"
#include "tests/support/application_test.h"
#include "tests/support/captures.h"

namespace {

using namespace corvanta::report;
using corvanta::platform::ScaleUnit;

using corvanta::test::blackAlongColumn;
using corvanta::test::blackAlongRow;
using corvanta::test::px;

// The export's first graph (L 10, T 20, W 50, H 40 mm) with the zone 7..15 mm at 68 %.
class CanvasGraphTest : public ::testing::Test {
  protected:
    // Runs before each test; the millimetre unit makes every coordinate passed to the canvas, and
    // every value given to px below, a millimetre value.
    void SetUp() override {
        corvanta::test::Application();
        canvas.setScaleUnit(ScaleUnit::Millimetre);
    }
    const GraphPlace graph{10, 20, 50, 40};
    CanvasPage canvas;
};

// 529 x 593 pixels at 96 dpi is 529 × 25.4 / 96 = 139.96 by 156.90 mm, which the scale width and
// height must report.
TEST_F(CanvasGraphTest, IsAWhite529By593PictureAt96Dpi) {
    const QImage& image = canvas.image();
    EXPECT_EQ(image.size(), QSize(529, 593));
    EXPECT_EQ(image.format(), QImage::Format_RGB32);
    EXPECT_EQ(image.pixel(264, 300), qRgb(255, 255, 255));
    EXPECT_NEAR(canvas.scaleWidth(), 139.96, 0.005);
    EXPECT_NEAR(canvas.scaleHeight(), 156.90, 0.005);
    // Each pair is a point size and the pixel height of its line, returned in millimetres as
    // pixels × 25.4 / 96; 6 and 8 points share a 13-pixel line.
    const std::pair<double, double> heights[] = {{6, 13}, {8, 13}, {10, 16}, {12, 20}};
    for (const auto& [points, pixels] : heights) {
        canvas.setFontSize(points);
        EXPECT_DOUBLE_EQ(canvas.textHeight("Ag"), pixels * 25.4 / 96) << points;
    }
    // Equal widths at 6 and 8 points show that sizes below 8 are drawn at 8.
    canvas.setFontSize(6);
    const double small = canvas.textWidth("Echogramme");
    canvas.setFontSize(8);
    EXPECT_DOUBLE_EQ(canvas.textWidth("Echogramme"), small) << "6 points drawn as 8";
    EXPECT_THROW(canvas.newPage(), corvanta::Error) << "a picture has one sheet";
}

// A text hangs from its top left corner within its 13-pixel line; a picture keeps its size.
TEST_F(CanvasGraphTest, TextsAndPicturesStandFromTheirTopLeftCorner) {
    // The text is anchored at (20, 30) mm, and the accented capital tests that its ink stays below
    // that anchor.
    canvas.setCurrentX(20);
    canvas.setCurrentY(30);
    canvas.printLine(QString::fromUtf8("Ég"));
    // A 21 x 25 red image placed at (10, 50) mm must come out at its own pixel size.
    QImage pin(21, 25, QImage::Format_RGB32);
    pin.fill(Qt::red);
    canvas.picture(pin, 10, 50);
    const QImage& image = canvas.image();
    QRect ink;
    // Takes the bounding box of all non-white pixels above 45 mm, where the text lies and the red
    // picture does not.
    for (int y = 0; y < px(45); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                ink |= QRect(x, y, 1, 1);
        }
    }
    // Ink may start up to two pixels right of the anchor, must stay inside the 13-pixel line under
    // it and be more than 9 pixels tall.
    EXPECT_GE(ink.left(), px(20));
    EXPECT_LE(ink.left(), px(20) + 2);
    EXPECT_GE(ink.top(), px(30));
    EXPECT_LT(ink.bottom(), px(30) + 13);
    EXPECT_GT(ink.height(), 9);
    QRect red;
    // Below 45 mm only the red picture is searched, so its box must be exactly 21 x 25 pixels at
    // the millimetre position.
    for (int y = px(45); y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == qRgb(255, 0, 0))
                red |= QRect(x, y, 1, 1);
        }
    }
    EXPECT_EQ(red, QRect(px(10), px(50), 21, 25));
}

TEST_F(CanvasGraphTest, GridZoneAndTicksFallOnThePixelsTheirMillimetresGive) {
    // With 80 depth units across 50 mm, depth 7..15 gives x = 10 + 7 × 50 / 80 = 14.375 to 19.375
    // mm, and 68 % of 40 mm puts the threshold at 20 + 40 × 0.32 = 32.8 mm.
    const Zone_Sensible zone{7, 15, 68, 0, 0, 0, 1};
    drawGraphs(canvas, kExportGraphs, std::span(&graph, 1), std::span(&zone, 1));
    const QImage& image = canvas.image();

    // Zone box from x = 14.375 to 19.375 mm, its threshold at y = 32.8 mm.
    ASSERT_EQ(px(14.375), 54);
    ASSERT_EQ(px(19.375), 73);
    ASSERT_EQ(px(32.8), 124);
    std::set<int> columns = {54, 73};
    // Nine vertical grid lines every 50 / 8 = 6.25 mm, plus the zone's two sides, are the only
    // black pixels expected on the inside row.
    for (int k = 0; k <= 8; ++k)
        columns.insert(px(10 + k * 6.25));
    const int insideRow = 110;  // between the grid row at 26.67 mm and the threshold
    EXPECT_EQ(blackAlongRow(image, insideRow, px(10) - 1, px(60) + 1), columns);
    // Column 57 lies inside the zone: it is grey above and below the threshold and black only on
    // row 124.
    EXPECT_EQ(image.pixel(57, insideRow), qRgb(224, 224, 224));
    EXPECT_EQ(image.pixel(57, 123), qRgb(224, 224, 224));
    EXPECT_EQ(image.pixel(57, 124), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(57, 125), qRgb(224, 224, 224));
    // Columns 55..72 are the zone's inside, and all 18 must be black, so the threshold runs
    // unbroken between the sides.
    EXPECT_EQ(blackAlongRow(image, 124, 55, 72).size(), 18u);

    std::set<int> rows;
    // Seven horizontal grid lines split the 40 mm height into six bands.
    for (int k = 0; k <= 6; ++k)
        rows.insert(px(20 + k * 40 / 6.0));
    EXPECT_EQ(blackAlongColumn(image, px(40), px(20) - 1, px(60)), rows);

    std::set<int> minor;
    // Row 60.5 mm meets the ticks reaching 1 mm under the bottom edge, one per depth unit: 81
    // ticks at 50 / 80 mm spacing.
    for (int k = 0; k <= 80; ++k)
        minor.insert(px(10 + k * 50 / 80.0));
    EXPECT_EQ(blackAlongRow(image, px(60.5), px(10) - 2, px(60) + 2), minor);
    std::set<int> major;
    for (int k = 0; k <= 8; ++k)
        major.insert(px(10 + k * 6.25));
    // Row 61.6 mm is reached only by the nine longer ticks, the ones that fall on the grid
    // columns.
    EXPECT_EQ(blackAlongRow(image, px(61.6), px(10) - 2, px(60) + 2), major);
    std::set<int> decibels;
    // Column 9.5 mm, half a millimetre left of the frame, meets the 61 decibel ticks spaced 40 /
    // 60 mm apart.
    for (int j = 0; j <= 60; ++j)
        decibels.insert(px(20 + j * 40 / 60.0));
    EXPECT_EQ(blackAlongColumn(image, px(9.5), px(20) - 1, px(60) + 1), decibels);
}

TEST_F(CanvasGraphTest, TheCurveStopsAtTheCountAtTheLevelsOfItsSamples) {
    drawGraphs(canvas, kExportGraphs, std::span(&graph, 1), {});
    // Samples 0..99 hold 0, samples 100..199 hold 255 and the rest 100, but the count is 200, so
    // the curve must end at x = 10 + 50 × 200 / 400 = 35 mm.
    std::array<std::uint8_t, 400> samples;
    samples.fill(100);
    std::fill(samples.begin(), samples.begin() + 100, 0);
    std::fill(samples.begin() + 100, samples.begin() + 200, 255);
    plotCurve(canvas, graph, samples, 200, 1);
    const QImage& image = canvas.image();

    // Sample 0 lies at T + 255 H / 256, one pixel row above the bottom edge.
    const int zeroRow = px(20 + 255 * 40 / 256.0);
    // Level v lies at T + (255 − v) × H / 256, so level 0 is at 59.84 mm, one pixel above the 60
    // mm edge.
    ASSERT_EQ(zeroRow + 1, px(60));
    const std::set<int> zeros = blackAlongRow(image, zeroRow, px(10), px(60));
    for (int x = px(10); x <= px(10 + 50 * 100 / 400.0); ++x) {
        EXPECT_TRUE(zeros.contains(x)) << x;
    }
    // Sample 255 runs along the top edge: the rise to it, at sample 101, covers every row.
    const int riseFrom = px(10 + 50 * 100 / 400.0);
    // The rise may straddle two pixel columns, so ink in either column is accepted.
    for (int y = px(20); y <= zeroRow; ++y) {
        EXPECT_TRUE(image.pixel(riseFrom, y) == qRgb(0, 0, 0) ||
                    image.pixel(riseFrom + 1, y) == qRgb(0, 0, 0))
            << y;
    }
    // Past the count nothing but the grid is drawn at the level the samples there hold.
    std::set<int> grid;
    for (int k = 0; k <= 8; ++k)
        grid.insert(px(10 + k * 6.25));
    // Level 100 is the row at 20 + 155 × 40 / 256 mm; right of 35 mm only grid columns may be
    // black there.
    const int middle = px(20 + 155 * 40 / 256.0);
    const int end = px(10 + 50 * 200 / 400.0);
    std::set<int> past = blackAlongRow(image, middle, end + 1, px(60));
    std::set<int> gridPast;
    for (int x : grid) {
        if (x > end)
            gridPast.insert(x);
    }
    EXPECT_EQ(past, gridPast);
}

// A title too wide for the picture even at 8 points is drawn whole with narrower letters:
// its ink stays inside the canvas and still spans nearly all of it.
TEST_F(CanvasGraphTest, ATitleTooWideAtEightPointsIsNarrowedToFitWhole) {
    // Thirty W characters in each name field overflow the 140 mm line even at 8 points.
    const QString widest(30, u'W');
    drawTitleLine(canvas, reportTitle(widest, widest, "12345"), 140);
    const QImage& image = canvas.image();
    int left = image.width(), right = -1;
    // Scans the top 40 pixel rows, which hold the title line, for the horizontal extent of its
    // ink.
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != qRgb(255, 255, 255)) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    EXPECT_GT(left, 0);
    EXPECT_LT(right, image.width() - 1);
    EXPECT_GT(right - left, image.width() * 9 / 10);
    // The stretch must be back at 100 afterwards, so later text is drawn at normal width.
    EXPECT_EQ(canvas.state().fontStretch, 100);
}

// A two-graph page for looking at: <build>/captures/page_layer_canvas.png.
TEST_F(CanvasGraphTest, SamplePageForLooking) {
    const std::vector<GraphPlace> graphs = {{10, 20, 50, 40}, {80, 20, 50, 40}};
    drawTitleLine(canvas, reportTitle("Martin", "Anne", "3"), 140);
    // The returned scale bottom is where the captions below start.
    const double bottom = drawGraphs(canvas, kExportGraphs, graphs, corvanta::test::defaultZones());
    std::array<std::uint8_t, 400> samples{};
    // Samples decay from 230 and have a bump near sample 180; every value stays within the uint8
    // range.
    for (int i = 0; i < 400; ++i) {
        samples[i] = static_cast<std::uint8_t>(230 * std::exp(-i / 40.0) +
                                               90 * std::exp(-std::pow((i - 180) / 18.0, 2)));
    }
    // The left graph plots all 400 samples and the right graph only the first 200.
    plotCurve(canvas, graphs[0], samples, 400, 1);
    plotCurve(canvas, graphs[1], samples, 200, 1);
    const std::vector<GraphCaption> captions = {
        {QString("12/03/2024 10:15:02 D"), QString("Sinus droit\r\ncontrôle à 3 mois")},
        {QString("12/03/2024 10:17:40 G"), std::nullopt}};
    drawCaptions(canvas, graphs, captions, bottom);
    canvas.emptyLine();
    const std::vector<FindingsColumn> columns = {
        {10, 78, {{true, "Echogramme normal"}, {true, "Sinus occupé"}}},
        {80, 130, {{true, "Evocateur d'une rétention liquidienne"}}}};
    drawFindingsColumns(canvas, columns);
    // The only check is that the PNG file is written.
    ASSERT_TRUE(canvas.image().save(corvanta::test::Dossier_Captures() + "/page_layer_canvas.png"));
}

}  // namespace
