#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "platform/page.h"

namespace corvanta::report {

// The font of a line of the printed report, in the font name the report set.
struct LineFont {
    double points;
    bool bold = false;
    bool italic = false;
};

// One block of the printed report laid out before anything of it is printed, so that the
// page knows how far down it reaches: its lines, each placed from the block's top (y = 0),
// written one under the other as a page writes them. No text is cut: a line too wide for
// its column goes on to the next lines.
class LaidBlock {
  public:
    struct Line {
        double x;
        double y;
        LineFont font;
        QString text;
        double height;
        // Invalid: the line prints in the page's fore colour as it stands.
        QColor colour;
    };

    // Texts are measured on `page`, whose font the block changes; nothing is printed.
    explicit LaidBlock(platform::Page& page);

    // Where the next line goes, from the block's top.
    double y = 0;

    // The font and the colour of the lines that follow; an invalid colour (the default)
    // leaves the page's fore colour as it stands.
    void setFont(const LineFont& font);
    void setColour(const QColor& colour);
    double lineHeight() const;
    double textWidth(const QString& text) const;
    // The lines `text` takes in the block's font (see line()).
    QStringList wrapped(const QString& text, double width, double indent = 0) const;
    // `text` (made one line) from x in the lines it takes within `right`, broken between
    // words; the lines after the first stand `indent` further right. y goes under it.
    void line(double x, double right, const QString& text, double indent = 0);
    // `text` in lines within `widest`, each centred on the span of `width` from `left`.
    void centred(double left, double width, const QString& text);
    void centred(double left, double width, const QString& text, double widest);
    // y goes one line of the font down.
    void emptyLine();

    const std::vector<Line>& lines() const { return lines_; }
    // The bottom of the lowest line that prints something (a blank line leaves no ink); the
    // block's top when none does.
    double bottom() const;
    // The bottom of the lowest line, blank ones included.
    double extent() const;

  private:
    void add(double x, const QString& text);

    platform::Page& page_;
    LineFont font_{10};
    QColor colour_;
    std::vector<Line> lines_;
};

// Prints `block` from `top` on the current sheet, as it stands.
void printLaidBlock(platform::Page& page, const LaidBlock& block, double top);

// Prints `text` centred on the page from `top`, in the font of every later sheet's heading,
// in `colour` (invalid: the page's fore colour); returns where it ends.
double printSheetHeading(platform::Page& page, const QString& text, double top,
                         const QColor& colour = QColor());
// The heading's text: the `parts` left that are not blank, one after the other between dashes.
QString headingText(const QStringList& parts);

// The sheets a page takes when it takes more than one: each then shows "i/N" at its foot.
struct SheetNumbers {
    SheetNumbers(int sheets = 1, const QColor& inColour = QColor())
        : count(sheets), colour(inColour) {}
    // N, as drawCounted() finds it; 1 numbers nothing and leaves the foot to the blocks.
    int count;
    // Invalid: the page's fore colour as it stands.
    QColor colour;
};

// Draws on `page` what `draw` draws given the count of sheets it takes: laid out first as an
// unnumbered page on a draft that measures as `page` does (platform::DraftPage); where that
// takes more than one sheet, laid out again with the foot kept for the numbers, with the count
// so found. The last draft is then drawn on `page`, so that the sheets printed are those
// counted. A page that fits one sheet is laid out once and drawn as it always was; a failure
// of the layout leaves `page` untouched.
void drawCounted(platform::Page& page, const std::function<void(platform::Page&, int)>& draw);

// Where the blocks of the printed report go, top to bottom, over as many sheets as they
// need. On the first sheet a block keeps the top it asks for unless the block before it
// reaches it; it then stands one gap under that block's end, as it does on later sheets. A block
// that would pass the foot starts a new sheet, under the sheet's heading; a block taller than a
// sheet goes on to the next sheet between two of its lines, and so never leaves a sheet. With
// numbered sheets the foot stands one gap above the sheet's number, which is the same for every
// count above 1: the sheets break alike whatever N is.
class PageFlow {
  public:
    // `heading` prints what opens every sheet after the first and returns where it ends.
    PageFlow(platform::Page& page, double foot, double gap,
             std::function<double(platform::Page&)> heading, SheetNumbers numbers = {});

    // Where a block that asks for `top` on the first sheet and reaches `above` over its top
    // would go on this sheet.
    double wanted(double top, double above = 0) const;
    // The top of a block that asks for `top` on the first sheet and reaches `height` under
    // its top and `above` over it: wanted(), or the top of a new sheet when it would pass
    // the foot.
    double place(double top, double height, double above = 0);
    // Whether a block from `top` reaching `height` under it ends above the foot.
    bool fits(double top, double height) const;
    bool firstSheet() const { return first_; }
    // Prints `block` from `top`, going on to new sheets where its lines pass the foot; the
    // next block goes under its lowest ink.
    void print(const LaidBlock& block, double top);
    // Something drawn down to `y` on this sheet: the next block goes under it.
    void reach(double y);
    double end() const { return end_; }
    // The lowest a block may reach.
    double foot() const { return foot_; }
    // Prints the last sheet's number: once, after the page's last block.
    void close();

  private:
    void newSheet();
    void printNumber();

    platform::Page& page_;
    double foot_;
    double gap_;
    std::function<double(platform::Page&)> heading_;
    SheetNumbers numbers_;
    int sheet_ = 1;
    double end_ = 0;
    bool first_ = true;
    // Nothing is on this sheet yet but its heading.
    bool fresh_ = true;
};

}  // namespace corvanta::report
