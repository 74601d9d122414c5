/*
 * Lays out report blocks, places them on the sheets of a page, and counts those sheets. A
 * LaidBlock measures its lines on the page without printing them. PageFlow then picks each block's
 * top, splits a block across sheets at the foot, and prints the later sheets' heading through its
 * callback and the "i/N" numbers. drawCounted runs the whole drawing on drafts to find N before
 * the last draft is drawn on the real page.
 */
#include "report_print/page_flow.h"

#include <algorithm>
#include <limits>

#include "platform/draft_page.h"
#include "report/report_flow.h"

namespace corvanta::report {

namespace {

// Positions computed in steps may differ in their last bits: a line ending on the foot
// itself fits.
constexpr double kTolerance = 1e-9;

const LineFont kHeadingFont{8, true, true};
const LineFont kNumberFont{8, false, true};

// Only the attributes that differ from the page's state are set, so lines in an unchanged font
// leave the page alone.
void setFont(platform::Page& page, const LineFont& font) {
    const platform::PageState& s = page.state();
    if (s.fontSize != font.points) {
        page.setFontSize(font.points);
    }
    if (s.bold != font.bold) {
        page.setBold(font.bold);
    }
    if (s.italic != font.italic) {
        page.setItalic(font.italic);
    }
}

// A line's y is relative to its block's top, so one laid block prints at any `top`.
void printAt(platform::Page& page, const LaidBlock::Line& line, double top) {
    setFont(page, line.font);
    if (line.colour.isValid() && page.state().foreColor != line.colour) {
        page.setForeColor(line.colour);
    }
    page.setCurrentY(top + line.y);
    page.setCurrentX(line.x);
    page.printLine(line.text);
}

}  // namespace

void printLaidBlock(platform::Page& page, const LaidBlock& block, double top) {
    for (const LaidBlock::Line& line : block.lines()) {
        printAt(page, line, top);
    }
}

double printSheetHeading(platform::Page& page, const QString& text, double top,
                         const QColor& colour) {
    LaidBlock b(page);
    b.setFont(kHeadingFont);
    b.setColour(colour);
    // The heading is centred across the full scale width, and its end counts blank lines too.
    b.centred(0, page.scaleWidth(), text);
    printLaidBlock(page, b, top);
    return top + b.extent();
}

QString headingText(const QStringList& parts) {
    QStringList kept;
    for (const QString& part : parts) {
        if (!part.trimmed().isEmpty()) {
            kept << part;
        }
    }
    // Blank parts are dropped before joining: {"A B", " ", "C"} gives "A B – C".
    return kept.join(QStringLiteral(" \u2013 "));
}

void drawCounted(platform::Page& page, const std::function<void(platform::Page&, int)>& draw) {
    platform::DraftPage unnumbered(page);
    // A count of 1 keeps no room for a number, so a page that fits one sheet is drawn unnumbered.
    draw(unnumbered, 1);
    if (unnumbered.sheets() == 1) {
        unnumbered.drawOnModel();
        return;
    }
    // The numbers' room may take one more sheet. The sheets break alike whatever the count
    // above 1: a second draft with the count found keeps it.
    const int first = unnumbered.sheets();
    platform::DraftPage numbered(page);
    draw(numbered, first);
    if (numbered.sheets() == first) {
        numbered.drawOnModel();
        return;
    }
    // Keeping room for the numbers added a sheet, so a third draft takes that count and is drawn
    // without checking its count again.
    platform::DraftPage recounted(page);
    draw(recounted, numbered.sheets());
    recounted.drawOnModel();
}

LaidBlock::LaidBlock(platform::Page& page) : page_(page) {}

void LaidBlock::setFont(const LineFont& font) {
    font_ = font;
}

void LaidBlock::setColour(const QColor& colour) {
    colour_ = colour;
}

double LaidBlock::lineHeight() const {
    // The page's font is set before measuring and is left changed afterwards; the height is that
    // of an empty string in the font.
    report::setFont(page_, font_);
    return page_.textHeight(QString());
}

double LaidBlock::textWidth(const QString& text) const {
    report::setFont(page_, font_);
    return page_.textWidth(text);
}

void LaidBlock::add(double x, const QString& text) {
    const double height = lineHeight();
    // Each line keeps its own height, so bottom() and extent() need no further measuring.
    lines_.push_back({x, y, font_, text, height, colour_});
    y += height;
}

QStringList LaidBlock::wrapped(const QString& text, double width, double indent) const {
    report::setFont(page_, font_);
    return wrappedLines(page_, text, width, indent);
}

void LaidBlock::line(double x, double right, const QString& text, double indent) {
    // Wrapping uses the span right − x; the lines after the first start `indent` further right.
    const QStringList lines = wrapped(text, right - x, indent);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        add(i == 0 ? x : x + indent, lines[i]);
    }
}

void LaidBlock::centred(double left, double width, const QString& text) {
    centred(left, width, text, width);
}

void LaidBlock::centred(double left, double width, const QString& text, double widest) {
    for (const QString& line : wrapped(text, widest)) {
        // Each wrapped line is centred on its own measured width, so a line narrower than `widest`
        // still sits centred within `width`.
        add(left + (width - textWidth(line)) / 2, line);
    }
}

void LaidBlock::emptyLine() {
    y += lineHeight();
}

namespace {

bool inked(const LaidBlock::Line& line) {
    return !line.text.trimmed().isEmpty();
}

double lowest(const std::vector<LaidBlock::Line>& lines, bool blankToo) {
    // Starting from 0 means a block with no counted line reports its top.
    double y = 0;
    for (const LaidBlock::Line& line : lines) {
        if (blankToo || inked(line)) {
            y = std::max(y, line.y + line.height);
        }
    }
    return y;
}

}  // namespace

double LaidBlock::bottom() const {
    return lowest(lines_, false);
}

double LaidBlock::extent() const {
    return lowest(lines_, true);
}

PageFlow::PageFlow(platform::Page& page, double foot, double gap,
                   std::function<double(platform::Page&)> heading, SheetNumbers numbers)
    : page_(page), foot_(foot), gap_(gap), heading_(std::move(heading)), numbers_(numbers) {
    // With several sheets, the foot rises so that a gap and one number line fit below it; a foot
    // that is already higher stays where it is.
    if (numbers_.count > 1) {
        const double number =
            lineHeightAt(page_, kNumberFont.points, kNumberFont.bold, kNumberFont.italic);
        foot_ = std::min(foot_, page_.scaleHeight() - number - gap_);
    }
}

bool PageFlow::fits(double top, double height) const {
    return top + height <= foot_ + kTolerance;
}

double PageFlow::wanted(double top, double above) const {
    // On the first sheet a block keeps its top while the last end plus what it reaches above lies
    // over that top. For example, with end 30, above 0 and top 40, it stands at 40; with end 50
    // and a gap of 4, it stands at 54.
    if (first_ && end_ + above <= top + kTolerance) {
        return top;
    }
    return end_ + gap_ + above;
}

double PageFlow::place(double top, double height, double above) {
    const double here = wanted(top, above);
    // A sheet holding only its heading takes the block even past the foot, so a tall block does
    // not open sheet after sheet.
    if (fresh_ || fits(here, height)) {
        return here;
    }
    newSheet();
    return end_ + gap_ + above;
}

void PageFlow::print(const LaidBlock& block, double top) {
    const std::vector<LaidBlock::Line>& lines = block.lines();
    std::vector<bool> printed(lines.size(), false);
    std::size_t left = lines.size();
    double offset = top;
    // Only inked lines lower `ink`, so trailing blank lines do not push the next block down.
    double ink = end_;
    while (left > 0) {
        // The lines from the top of the first one that passes the foot wait for the next
        // sheet, so that lines side by side stay together.
        double cut = std::numeric_limits<double>::infinity();
        double first = cut;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (!printed[i]) {
                first = std::min(first, lines[i].y);
                if (!fits(offset + lines[i].y, lines[i].height)) {
                    cut = std::min(cut, lines[i].y);
                }
            }
        }
        // A line taller than a whole sheet is printed where the sheet starts.
        if (cut <= first && fresh_) {
            // The topmost waiting line does not fit even on a fresh sheet; moving cut just past it
            // prints that line and every line level with it.
            cut = std::nextafter(first, std::numeric_limits<double>::infinity());
        }
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (!printed[i] && lines[i].y < cut) {
                printAt(page_, lines[i], offset);
                printed[i] = true;
                --left;
                if (inked(lines[i])) {
                    ink = std::max(ink, offset + lines[i].y + lines[i].height);
                }
                fresh_ = false;
            }
        }
        if (left > 0) {
            newSheet();
            // The offset puts the cut line exactly one gap under the new heading's end: offset +
            // cut = end + gap.
            offset = end_ + gap_ - cut;
            ink = end_;
        }
    }
    end_ = ink;
    fresh_ = false;
}

void PageFlow::reach(double y) {
    // The end never moves up.
    end_ = std::max(end_, y);
    fresh_ = false;
}

void PageFlow::close() {
    printNumber();
}

// "i/N" centred on the sheet's bottom line, below the foot.
void PageFlow::printNumber() {
    if (numbers_.count <= 1) {
        return;
    }
    LaidBlock b(page_);
    b.setFont(kNumberFont);
    b.setColour(numbers_.colour);
    b.centred(0, page_.scaleWidth(), QStringLiteral("%1/%2").arg(sheet_).arg(numbers_.count));
    printLaidBlock(page_, b, page_.scaleHeight() - b.extent());
}

void PageFlow::newSheet() {
    // The finished sheet's number is printed before the page turns. The heading then gives the new
    // end, and first_ goes false, so wanted() places every later block one gap under the end.
    printNumber();
    page_.newPage();
    ++sheet_;
    end_ = heading_(page_);
    first_ = false;
    fresh_ = true;
}

}  // namespace corvanta::report
