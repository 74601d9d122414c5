/*
 * Lays out report text on a platform::Page by measuring it in the page's current font. fitted cuts
 * a text to a width with an ellipsis, and keptLines, printFrom and printCentredWithin build on it.
 * wrappedLines hands the search for line breaks to wordLines with a width test. Font size, bold,
 * italic and stretch are page state shared by every call: drawTitleLine and drawFindingsColumns
 * leave size and weight set for later lines, while lineHeightAt restores them. Printing moves the
 * page's current y, which drawFindingsColumns resets for each column.
 */
#include "report/report_flow.h"

#include <algorithm>

#include "report/report_texts.h"

namespace corvanta::report {

namespace {

const QString kEllipsis = QStringLiteral("…");

}  // namespace

QString fitted(const platform::Page& page, const QString& text, double width) {
    if (page.textWidth(text) <= width) {
        return text;
    }
    // The longest head of whole characters that still fits with the ellipsis.
    const qsizetype end =
        fittingHead(text, 0, text.size(), [&page, width](const QString& head, qsizetype) {
            return page.textWidth(head + kEllipsis) <= width;
        });
    return text.left(end) + kEllipsis;
}

QStringList keptLines(const platform::Page& page, const QStringList& lines, int count,
                      double width) {
    if (count <= 0) {
        return {};
    }
    // When nothing is left out, the lines come back whole, with no ellipsis.
    if (lines.size() <= count) {
        return lines;
    }
    QStringList kept = lines.first(count);
    QString& last = kept.last();
    const QString closed = last + kEllipsis;
    // The ellipsis is first tried straight after the last kept line. If that is too wide, fitted
    // cuts the line to the longest head that still fits before a closing ellipsis.
    last = page.textWidth(closed) <= width ? closed : fitted(page, last + u' ' + kEllipsis, width);
    return kept;
}

QStringList wrappedLines(const platform::Page& page, const QString& text, double width,
                         double indent) {
    // Most texts fit their line whole: one measurement instead of one a word.
    const QString whole = singleLine(text);
    if (page.textWidth(whole) <= width) {
        return {whole};
    }
    return wordLines(text, [&page, width, indent](const QString& line, qsizetype index) {
        return page.textWidth(line) <= (index == 0 ? width : width - indent);
    });
}

double lineHeightAt(platform::Page& page, double points, bool bold, bool italic) {
    const platform::PageState before = page.state();
    page.setFontSize(points);
    page.setBold(bold);
    page.setItalic(italic);
    // The height is measured on an empty string in the temporarily set font. Only size, bold and
    // italic are restored, and they are the only state changed here.
    const double height = page.textHeight(QString());
    page.setFontSize(before.fontSize);
    page.setBold(before.bold);
    page.setItalic(before.italic);
    return height;
}

void printCentred(platform::Page& page, double left, double width, const QString& text) {
    // Example: left 0, width 200 and a text 50 wide give x 75. A text wider than 200 gives an x
    // left of `left`.
    page.setCurrentX(left + (width - page.textWidth(text)) / 2);
    page.printLine(text);
}

void printCentredWithin(platform::Page& page, double left, double width, double widest,
                        const QString& text) {
    printCentred(page, left, width, fitted(page, text, widest));
}

void printFrom(platform::Page& page, double x, double right, const QString& text) {
    page.setCurrentX(x);
    page.printLine(fitted(page, text, right - x));
}

void drawTitleLine(platform::Page& page, const QString& title, double pageWidth) {
    page.setBold(true);
    page.setFontSize(12);
    page.emptyLine();
    // The width is checked before each reduction, so a title that fits at 12 points keeps 12. Once
    // 8 is set, the loop ends without another check, and the narrowing step below measures again.
    for (const double points : {10.0, 8.0}) {
        if (page.textWidth(title) <= pageWidth) {
            break;
        }
        page.setFontSize(points);
    }
    // Names and number are never cut: a title still too wide at 8 points, the smallest the
    // canvas draws, has its letters narrowed until it fits.
    const double width = page.textWidth(title);
    const bool narrowed = width > pageWidth;
    if (narrowed) {
        // Stretch starts at the ratio of page to title width: a page 400 wide and a title 500 wide
        // give 80. It then drops by one while the title is still too wide, stopping at 1, because
        // width need not scale exactly with stretch.
        int stretch = static_cast<int>(100 * pageWidth / width);
        page.setFontStretch(stretch);
        while (stretch > 1 && page.textWidth(title) > pageWidth)
            page.setFontStretch(--stretch);
    }
    // Only a title of thousands of characters (a row written by another program) is too
    // wide even so: it ends with "…" rather than running off both sides.
    printCentred(page, 0, pageWidth, narrowed ? fitted(page, title, pageWidth) : title);
    // Stretch goes back to 100 so later lines are not narrowed, while the bold weight and font
    // size stay as set.
    if (narrowed)
        page.setFontStretch(100);
}

void writeFindings(platform::Page& page, double x, double right,
                   std::span<const Finding> findings) {
    for (const Finding& finding : findings) {
        page.setCurrentX(x);
        // An unticked finding prints nothing and takes no line, so the next ticked finding moves
        // up into its place.
        if (finding.ticked) {
            printFrom(page, x, right, QStringLiteral("- ") + singleLine(finding.text));
        }
    }
}

int tickedCount(std::span<const Finding> findings) {
    return static_cast<int>(
        std::count_if(findings.begin(), findings.end(), [](const Finding& f) { return f.ticked; }));
}

void drawFindingsColumns(platform::Page& page, std::span<const FindingsColumn> columns) {
    page.setBold(false);
    page.setFontSize(6);
    const double top = page.currentY();
    double lowest = top;
    for (const FindingsColumn& column : columns) {
        page.setCurrentY(top);
        writeFindings(page, column.x, column.right, column.findings);
        // Every column starts at the same top, and lowest keeps the deepest end. Columns ending at
        // 120 and 150 leave the position at 150, and then one empty line follows.
        lowest = std::max(lowest, page.currentY());
    }
    page.setCurrentY(lowest);
    page.emptyLine();
}

}  // namespace corvanta::report
