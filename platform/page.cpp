/*
 * Keeps the pen's state in the chosen scale unit and converts it to device dots for the drawing
 * functions subclasses provide. Each drawing or setting call checks that the document is still
 * open, updates the state, draws, and only then reports the operation through note(), so a call
 * that throws is never reported. Subclasses give the resolution, printable area, measuring and
 * drawing; DraftPage overrides note() to keep operations for replay. After endDocument every call
 * throws.
 */
#include "platform/page.h"

#include <QTextBoundaryFinder>
#include <algorithm>
#include <cmath>

#include "platform/error.h"

namespace corvanta::platform {

namespace {

constexpr int kPrinterError = 482;
constexpr double kMillimetresPerInch = 25.4;
// Devices add widths in 26.6 fixed point, which wraps round past 2^25 pixels: a few tens
// of thousands of characters at the printer's reference size. A text longer than this is
// measured in pieces of at most this many code units; one piece would need characters of
// 16 ems on average to come near the limit, and any text short enough to fit a line is
// measured whole, as it prints.
constexpr qsizetype kMeasuredPiece = 2048;

double unitsPerInch(ScaleUnit unit) {
    // 1440 twips or 25.4 millimetres make an inch.
    return unit == ScaleUnit::Twip ? 1440.0 : kMillimetresPerInch;
}

// For example, 210 mm in twips is 210 * 1440 / 25.4, about 11905.5.
double fromMillimetres(double millimetres, ScaleUnit unit) {
    return unit == ScaleUnit::Millimetre ? millimetres
                                         : millimetres * unitsPerInch(unit) / kMillimetresPerInch;
}

// Where the piece of `text` that starts at `from` ends: after its last blank in the second
// half of the longest piece, else at the last boundary between characters as a reader sees
// them (never inside a surrogate pair or before a combining mark), else after the one
// character longer than a piece.
qsizetype pieceEnd(const QString& text, QTextBoundaryFinder& characters, qsizetype from) {
    const qsizetype longest = from + kMeasuredPiece;
    // Text from `from` that fits in one piece ends the loop at the text's end.
    if (longest >= text.size()) {
        return text.size();
    }
    // Searches backwards from the piece's last unit. A blank counts only in the piece's second
    // half, so no piece is shorter than 1024 units; for example, with a blank at 1500 the piece
    // ends at 1501.
    const qsizetype blank = text.lastIndexOf(u' ', longest - 1);
    if (blank >= from + kMeasuredPiece / 2) {
        return blank + 1;
    }
    characters.setPosition(longest);
    if (characters.isAtBoundary()) {
        return longest;
    }
    const qsizetype before = characters.toPreviousBoundary();
    // A boundary only at `from` itself means one character runs past the piece, so the next
    // boundary is taken; with none after, the piece runs to the text's end.
    if (before > from) {
        return before;
    }
    characters.setPosition(longest);
    const qsizetype after = characters.toNextBoundary();
    return after > longest ? after : text.size();
}

}  // namespace

PageState freshPrinterState() {
    // Arial at 10 points; every other setting is PageState's default.
    PageState fresh;
    fresh.fontName = QStringLiteral("Arial");
    fresh.fontSize = 10;
    return fresh;
}

Page::Page(const PageState& fresh) : state_(fresh) {}

Page::~Page() = default;

void Page::note(const PageOperation&) {}

QString Page::numberText(int value) {
    // The sign place holds a space for values that are not negative: 5 gives " 5 ", -5 gives "-5
    // ". Taking abs as long long keeps the lowest int from overflowing.
    return (value < 0 ? QStringLiteral("-") : QStringLiteral(" ")) +
           QString::number(std::abs(static_cast<long long>(value))) + u' ';
}

double Page::dots(double units) const {
    // For example, 1440 twips at 600 dots per inch give 600 dots.
    return units * dotsPerInch() / unitsPerInch(state_.unit);
}

double Page::units(double dots) const {
    return dots * unitsPerInch(state_.unit) / dotsPerInch();
}

void Page::ensureOpen() const {
    if (ended_) {
        throw Error(kPrinterError, "Page", "The document is already ended.");
    }
}

void Page::done(PageOperation::Kind kind, std::array<double, 4> numbers, const QString& text,
                std::optional<QColor> colour) {
    note(PageOperation{kind, numbers, text, std::move(colour)});
}

void Page::setScaleUnit(ScaleUnit unit) {
    ensureOpen();
    // The pen keeps its place on the page: x = 1440 twips becomes 1440 * 25.4 / 1440 = 25.4 mm.
    const double scale = unitsPerInch(unit) / unitsPerInch(state_.unit);
    state_.x *= scale;
    state_.y *= scale;
    state_.unit = unit;
    done(PageOperation::Kind::ScaleUnit, {unit == ScaleUnit::Twip ? 0.0 : 1.0});
}

double Page::scaleWidth() const {
    return fromMillimetres(printableMillimetres().width(), state_.unit);
}

double Page::scaleHeight() const {
    return fromMillimetres(printableMillimetres().height(), state_.unit);
}

void Page::setCurrentX(double x) {
    ensureOpen();
    state_.x = x;
    done(PageOperation::Kind::CurrentX, {x});
}

void Page::setCurrentY(double y) {
    ensureOpen();
    state_.y = y;
    done(PageOperation::Kind::CurrentY, {y});
}

void Page::setFontName(const QString& name) {
    ensureOpen();
    state_.fontName = name;
    done(PageOperation::Kind::FontName, {}, name);
}

void Page::setFontSize(double points) {
    ensureOpen();
    state_.fontSize = points;
    done(PageOperation::Kind::FontSize, {points});
}

void Page::setBold(bool bold) {
    ensureOpen();
    state_.bold = bold;
    done(PageOperation::Kind::Bold, {bold ? 1.0 : 0.0});
}

void Page::setItalic(bool italic) {
    ensureOpen();
    state_.italic = italic;
    done(PageOperation::Kind::Italic, {italic ? 1.0 : 0.0});
}

void Page::setFontStretch(int percent) {
    ensureOpen();
    // A stretch of 0 becomes 1, and one of 500 becomes 400; the clamped value is the one recorded.
    state_.fontStretch = std::clamp(percent, 1, 400);
    done(PageOperation::Kind::FontStretch, {static_cast<double>(state_.fontStretch)});
}

void Page::setForeColor(const QColor& colour) {
    ensureOpen();
    state_.foreColor = colour;
    done(PageOperation::Kind::ForeColor, {}, QString(), colour);
}

void Page::setLineWidth(int pixels) {
    ensureOpen();
    // Widths below 1, including 0 and negatives, become 1.
    state_.lineWidth = std::max(1, pixels);
    done(PageOperation::Kind::LineWidth, {static_cast<double>(state_.lineWidth)});
}

void Page::setLineStyle(LineStyle style) {
    ensureOpen();
    state_.lineStyle = style;
    done(PageOperation::Kind::LineStyle, {static_cast<double>(style)});
}

void Page::setFillStyle(FillStyle style) {
    ensureOpen();
    state_.fillStyle = style;
    done(PageOperation::Kind::FillStyle, {static_cast<double>(style)});
}

void Page::setFillColor(const QColor& colour) {
    ensureOpen();
    state_.fillColor = colour;
    done(PageOperation::Kind::FillColor, {}, QString(), colour);
}

double Page::textWidth(const QString& text) const {
    // Text of up to 2048 units is measured in one call.
    if (text.size() <= kMeasuredPiece) {
        return units(textWidthDots(text));
    }
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    double dots = 0;
    for (qsizetype from = 0; from < text.size();) {
        const qsizetype end = pieceEnd(text, characters, from);
        // The piece widths are summed in dots and converted to units once at the end.
        dots += textWidthDots(text.mid(from, end - from));
        from = end;
    }
    return units(dots);
}

double Page::textHeight(const QString&) const {
    return units(lineHeightDots());
}

void Page::printText(const QString& text, bool endLine) {
    ensureOpen();
    // Drawn at the pen's place before the pen moves.
    drawText(dots(state_.x), dots(state_.y), text);
    if (endLine) {
        state_.x = 0;
        // A line ends back at the left edge, one line height down; the height does not depend on
        // the text.
        state_.y += textHeight(text);
    } else {
        state_.x += textWidth(text);
    }
    done(endLine ? PageOperation::Kind::PrintLine : PageOperation::Kind::PrintOnLine, {}, text);
}

void Page::printLine(const QString& text) {
    printText(text, true);
}

void Page::printOnLine(const QString& text) {
    printText(text, false);
}

void Page::printNumber(int value) {
    printText(numberText(value), false);
}

void Page::emptyLine() {
    ensureOpen();
    state_.x = 0;
    state_.y += units(lineHeightDots());
    done(PageOperation::Kind::EmptyLine);
}

void Page::drawSegment(double x1, double y1, double x2, double y2, const QColor& colour,
                       PageOperation::Kind kind, std::optional<QColor> given) {
    ensureOpen();
    drawLine(dots(x1), dots(y1), dots(x2), dots(y2), colour);
    // The pen ends at the segment's end, which is where a following lineTo starts.
    state_.x = x2;
    state_.y = y2;
    done(kind, {x1, y1, x2, y2}, QString(), std::move(given));
}

void Page::line(double x1, double y1, double x2, double y2) {
    // No colour is recorded, so a replay uses the current fore colour of whatever page it is
    // replayed on.
    drawSegment(x1, y1, x2, y2, state_.foreColor, PageOperation::Kind::Line, std::nullopt);
}

void Page::line(double x1, double y1, double x2, double y2, const QColor& colour) {
    drawSegment(x1, y1, x2, y2, colour, PageOperation::Kind::Line, colour);
}

void Page::lineTo(double x2, double y2) {
    drawSegment(state_.x, state_.y, x2, y2, state_.foreColor, PageOperation::Kind::LineTo,
                std::nullopt);
}

void Page::lineTo(double x2, double y2, const QColor& colour) {
    drawSegment(state_.x, state_.y, x2, y2, colour, PageOperation::Kind::LineTo, colour);
}

void Page::box(double x1, double y1, double x2, double y2) {
    ensureOpen();
    std::optional<QColor> fill;
    // Only a solid fill style fills the box, with the fill colour; otherwise only its outline is
    // drawn.
    if (state_.fillStyle == FillStyle::Solid) {
        fill = state_.fillColor;
    }
    drawBox(dots(x1), dots(y1), dots(x2), dots(y2), state_.foreColor, fill);
    state_.x = x2;
    state_.y = y2;
    done(PageOperation::Kind::Box, {x1, y1, x2, y2});
}

void Page::filledBox(double x1, double y1, double x2, double y2, const QColor& colour) {
    ensureOpen();
    drawBox(dots(x1), dots(y1), dots(x2), dots(y2), colour, colour);
    state_.x = x2;
    state_.y = y2;
    done(PageOperation::Kind::FilledBox, {x1, y1, x2, y2}, QString(), colour);
}

void Page::dot(double x, double y, const QColor& colour, std::optional<QColor> given) {
    ensureOpen();
    drawPoint(dots(x), dots(y), colour);
    state_.x = x;
    state_.y = y;
    done(PageOperation::Kind::Point, {x, y}, QString(), std::move(given));
}

void Page::point(double x, double y) {
    dot(x, y, state_.foreColor, std::nullopt);
}

void Page::point(double x, double y, const QColor& colour) {
    dot(x, y, colour, colour);
}

void Page::picture(const QImage& image, double x, double y) {
    ensureOpen();
    const double metres = 0.0254;
    // Resolution from the image's own metadata, 96 when it has none. For example, 3780 dots per
    // metre times 0.0254 rounds to 96, and at 600 dpi the image is drawn 6.25 times its pixel
    // size.
    const double ownDpi =
        image.dotsPerMeterX() > 0 ? std::round(image.dotsPerMeterX() * metres) : 96.0;
    const double scale = dotsPerInch() / ownDpi;
    drawPicture(dots(x), dots(y), image.width() * scale, image.height() * scale, image);
    // A picture leaves the pen where it was.
    done(PageOperation::Kind::Picture,
         {x, y, static_cast<double>(image.width()), static_cast<double>(image.height())});
}

void Page::startSheet() {
    // The base page holds one sheet; pages that can hold more override this.
    throw Error(kPrinterError, "Page", "This page holds a single sheet.");
}

void Page::newPage() {
    ensureOpen();
    // If the page cannot start a sheet, the pen stays put and nothing is noted.
    startSheet();
    state_.x = 0;
    state_.y = 0;
    done(PageOperation::Kind::NewPage);
}

void Page::endDocument() {
    ensureOpen();
    // If finish() throws, the document stays open and the end is not noted.
    finish();
    ended_ = true;
    // Noted after the page is marked ended, so a draft keeps the end for its replay.
    done(PageOperation::Kind::EndDocument);
}

}  // namespace corvanta::platform
