/*
 * Tests that a RecordingPage logs each operation with its arguments, optional colour and the state
 * after it, and moves its current position the way report layout relies on. One test traces a run
 * of text and drawing calls through the position. Another replays the same calls through a
 * DraftPage, which holds them until drawOnModel hands them to its model, and compares both logs
 * entry by entry. The rest check unit conversion of area, position and text height, and that an
 * ended document refuses further calls.
 */
#include "platform/recording_page.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "platform/draft_page.h"
#include "platform/error.h"
#include "tests/page_layer/page_fixture.h"

namespace {

using corvanta::platform::Page;
using corvanta::platform::RecordingPage;
using corvanta::platform::ScaleUnit;
using corvanta::test::Kind;

// 10 points on the recording page: a character is 2 mm wide, a line 5 mm high.
TEST(RecordingPageTest, EveryOperationMovesThePositionAsReportsExpect) {
    // The size is in millimetres while a new page measures in twips, so the unit is switched
    // before any position is set.
    RecordingPage page(QSizeF(200, 287));
    page.setScaleUnit(ScaleUnit::Millimetre);
    page.setFontSize(10);
    page.setCurrentX(10);
    page.setCurrentY(20);
    // Each step runs through the base Page interface and gives the position expected right after
    // it.
    struct Step {
        const char* what;
        std::function<void(Page&)> run;
        double x;
        double y;
    };
    const std::vector<Step> steps = {
        {"text staying on the line", [](Page& p) { p.printOnLine("abc"); }, 16, 20},
        {"number between blanks", [](Page& p) { p.printNumber(10); }, 24, 20},
        {"negative number", [](Page& p) { p.printNumber(-5); }, 30, 20},
        {"text ending the line", [](Page& p) { p.printLine("de"); }, 0, 25},
        {"empty line", [](Page& p) { p.emptyLine(); }, 0, 30},
        {"size changes the line", [](Page& p) { p.setFontSize(8), p.emptyLine(); }, 0, 34},
        {"line", [](Page& p) { p.line(1, 2, 3, 4); }, 3, 4},
        {"line from the position", [](Page& p) { p.lineTo(5, 6, Qt::red); }, 5, 6},
        {"box", [](Page& p) { p.box(9, 8, 7, 6); }, 7, 6},
        {"filled box", [](Page& p) { p.filledBox(1, 1, 2, 3, Qt::gray); }, 2, 3},
        {"point", [](Page& p) { p.point(11, 12); }, 11, 12},
        {"picture", [](Page& p) { p.picture(QImage(21, 25, QImage::Format_RGB32), 1, 1); }, 11, 12},
        {"settings", [](Page& p) { p.setBold(true), p.setLineWidth(7); }, 11, 12},
    };
    for (const Step& step : steps) {
        step.run(page);
        EXPECT_DOUBLE_EQ(page.currentX(), step.x) << step.what;
        EXPECT_DOUBLE_EQ(page.currentY(), step.y) << step.what;
        // The last logged entry must carry the same position, so the log agrees with the page
        // after every call.
        EXPECT_DOUBLE_EQ(page.entries().back().after.x, step.x) << step.what;
        EXPECT_DOUBLE_EQ(page.entries().back().after.y, step.y) << step.what;
    }
    // Positive numbers get a blank on each side, negative ones only a trailing blank.
    EXPECT_EQ(corvanta::test::printed(page), (std::vector<QString>{"abc", " 10 ", "-5 ", "de"}));
    // A colour is logged only when passed; a line drawn without one keeps it empty.
    EXPECT_EQ(page.entries(Kind::LineTo).front().operation.colour, QColor(Qt::red));
    EXPECT_FALSE(page.entries(Kind::Line).front().operation.colour.has_value());
    // At size 8 a character is 1.6 wide, so three characters measure 4.8.
    EXPECT_DOUBLE_EQ(page.textWidth(" 0 "), 4.8);
}

// A draft drawn on its model gives the model every operation, with its arguments and the
// state after it, as drawing on the model directly does: every kind of operation, the
// settings and the position carried from one to the next.
TEST(RecordingPageTest, ADraftDrawnOnItsModelGivesItWhatDrawingOnItDirectlyGives) {
    // Touches every setting and every kind of operation, ending with a second sheet and the end of
    // the document, so one run covers all a draft must replay.
    const auto everything = [](Page& p) {
        p.setScaleUnit(ScaleUnit::Millimetre);
        p.setFontName("Arial");
        p.setFontSize(12);
        p.setBold(true);
        p.setItalic(true);
        p.setFontStretch(80);
        p.setForeColor(Qt::blue);
        p.setLineWidth(3);
        p.setLineStyle(corvanta::platform::LineStyle::Dot);
        p.setFillStyle(corvanta::platform::FillStyle::Solid);
        p.setFillColor(Qt::gray);
        p.setCurrentX(10);
        p.setCurrentY(20);
        p.printOnLine("abc");
        p.printNumber(-5);
        p.printLine("de");
        p.emptyLine();
        p.line(1, 2, 3, 4);
        p.line(1, 2, 3, 5, Qt::red);
        p.lineTo(5, 6);
        p.lineTo(7, 8, Qt::green);
        p.box(9, 8, 7, 6);
        p.filledBox(1, 1, 2, 3, Qt::yellow);
        p.point(11, 12);
        p.point(13, 14, Qt::cyan);
        p.picture(QImage(21, 25, QImage::Format_RGB32), 1, 1);
        p.newPage();
        p.printLine("f");
        p.endDocument();
    };
    RecordingPage direct(QSizeF(200, 287));
    everything(direct);
    RecordingPage model(QSizeF(200, 287));
    corvanta::platform::DraftPage draft(model);
    everything(draft);
    EXPECT_TRUE(model.entries().empty()) << "nothing reaches the model before it is asked";
    // newPage opened a second sheet, so the draft counts two.
    EXPECT_EQ(draft.sheets(), 2);
    draft.drawOnModel();

    std::set<Kind> kinds;
    // Equal lengths first, so the indexed loop below cannot read past the model's log.
    ASSERT_EQ(model.entries().size(), direct.entries().size());
    for (std::size_t i = 0; i < direct.entries().size(); ++i) {
        const auto& want = direct.entries()[i];
        const auto& got = model.entries()[i];
        kinds.insert(want.operation.kind);
        EXPECT_EQ(got.operation.kind, want.operation.kind) << i;
        EXPECT_EQ(got.operation.numbers, want.operation.numbers) << i;
        EXPECT_EQ(got.operation.text, want.operation.text) << i;
        EXPECT_EQ(got.operation.colour, want.operation.colour) << i;
        // The whole state after each entry must match, not only its position.
        EXPECT_TRUE(got.after == want.after) << i;
    }
    // The set gathers each kind seen; its size must equal the number of kinds up to NewPage, so
    // none went unexercised.
    EXPECT_EQ(kinds.size(), static_cast<std::size_t>(Kind::NewPage) + 1) << "every kind";
    EXPECT_TRUE(model.ended());
}

TEST(RecordingPageTest, UnitsScaleTheAreaAndKeepThePositionInPlace) {
    RecordingPage page(QSizeF(200, 287));
    EXPECT_EQ(page.state().unit, ScaleUnit::Twip);
    // 200 mm is 200/25.4 inches at 1440 twips each, about 11338.6.
    EXPECT_DOUBLE_EQ(page.scaleWidth(), 200 * 1440 / 25.4);
    page.setScaleUnit(ScaleUnit::Millimetre);
    EXPECT_DOUBLE_EQ(page.scaleWidth(), 200);
    EXPECT_DOUBLE_EQ(page.scaleHeight(), 287);
    page.setCurrentX(25.4);
    page.setFontSize(8);
    EXPECT_DOUBLE_EQ(page.textHeight(""), 4);
    page.setScaleUnit(ScaleUnit::Twip);
    // Switching units converts the stored position: 25.4 mm is one inch, 1440 twips.
    EXPECT_DOUBLE_EQ(page.currentX(), 1440);
    EXPECT_DOUBLE_EQ(page.textHeight("x"), 4 * 1440 / 25.4);
}

TEST(RecordingPageTest, NothingIsDrawnOnAnEndedDocument) {
    RecordingPage page(QSizeF(200, 287));
    page.printLine("x");
    page.endDocument();
    EXPECT_TRUE(page.ended());
    // After endDocument, drawing, settings and a second end all throw corvanta::Error.
    EXPECT_THROW(page.printLine("y"), corvanta::Error);
    EXPECT_THROW(page.setFontSize(12), corvanta::Error);
    EXPECT_THROW(page.endDocument(), corvanta::Error);
    // The refused second end adds no entry.
    EXPECT_EQ(page.entries(Kind::EndDocument).size(), 1u);
}

}  // namespace
