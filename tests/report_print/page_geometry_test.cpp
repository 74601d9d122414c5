// Every report page, drawn on a recording page that measures texts as the device does,
// for exams at the limits of what the windows take: no text, line or box of one block
// touches another block's and nothing leaves the page.
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QRectF>
#include <QRegularExpression>
#include <cmath>
#include <functional>
#include <optional>

#include "app/chargement_libelles.h"
#include "platform/database.h"
#include "platform/recording_page.h"
#include "report/page_fonts.h"
#include "report/report_texts.h"
#include "report_picture/canvas_page.h"
#include "report_picture/export_pages.h"
#include "report_print/curve_page.h"
#include "report_print/printed_report.h"
#include "tests/report_print/report_fixture.h"
#include "tests/support/application_test.h"
#include "tests/support/dossier_travail.h"

namespace corvanta::test {
namespace {

using platform::PageOperation;
using platform::PageState;
using platform::RecordingPage;
using Kind = PageOperation::Kind;
using Entry = RecordingPage::Entry;

// Selects how text is measured: Canvas sizes fonts in whole pixels at 96 dpi, while Printer
// measures an unhinted 1000-pixel font and scales the result to the point size, so advances grow
// linearly with the size.
enum class Device { Canvas, Printer };

// 1440 twips make an inch of 25.4 mm, so 1440 twips convert to exactly 25.4 mm.
constexpr double kMmPerTwip = 25.4 / 1440;

// Text extents in millimetres as the export canvas and the printer give them.
QFont deviceFont(const PageState& s, Device device) {
    // The family, weight and slant come from the page state; only the size and hinting are set per
    // device below.
    QFont font = report::pageFont(s);
    if (device == Device::Printer) {
        // Without hinting, glyph advances are not snapped to the pixel grid, so a 1000-pixel
        // measurement divided by 1000 and scaled to the point size gives the same proportions at
        // any size.
        font.setHintingPreference(QFont::PreferNoHinting);
        font.setPixelSize(1000);
    } else {
        // Sizes below 8 points are raised to 8, then converted at 96/72 pixels per point and
        // rounded: 10 points gives 13.33, so 13 pixels.
        font.setPixelSize(static_cast<int>(std::lround(std::max(s.fontSize, 8.0) * 96 / 72)));
    }
    return font;
}

double toMm(const PageState& s, Device device, double pixels) {
    // Printer example: an advance of 500 at 1000 pixels for a 12-point font is 500 * 12 / 72 *
    // 25.4 / 1000 ≈ 2.12 mm. Canvas example: 96 pixels is 25.4 mm.
    return device == Device::Printer ? pixels * s.fontSize / 72 * 25.4 / 1000 : pixels * 25.4 / 96;
}

double widthMm(const PageState& s, Device device, const QString& text) {
    // Width of `text` in millimetres, measured in the state's font on the given device.
    return toMm(s, device, QFontMetricsF(deviceFont(s, device)).horizontalAdvance(text));
}

double heightMm(const PageState& s, Device device) {
    // Line height in millimetres; the printer case uses ascent plus descent, with no leading.
    const QFontMetricsF m(deviceFont(s, device));
    if (device == Device::Printer) {
        return toMm(s, device, m.ascent() + m.descent());
    }
    // The canvas uses fixed pixel heights for the three common sizes (8, 10 and 12 points give 13,
    // 16 and 20 pixels); any other size takes the font's height rounded up. For example, 13 pixels
    // is about 3.44 mm.
    const double points = std::max(s.fontSize, 8.0);
    const double px = points == 8    ? 13
                      : points == 10 ? 16
                      : points == 12 ? 20
                                     : std::ceil(m.height());
    return px * 25.4 / 96;
}

// A recording page whose two measuring hooks answer in millimetres for the chosen device, so the
// layout code places text from the same extents that extentsOf later checks.
class MeasuredPage : public RecordingPage {
  public:
    MeasuredPage(Device device, const PageState& fresh)
        : RecordingPage(sizeOf(device), fresh), device_(device) {}
    Device device() const { return device_; }
    // The canvas size is its pixel size at 96 dpi; the printer sheet is a fixed 200 by 287 mm,
    // which faultsOf uses as the limit for off-page checks.
    static QSizeF sizeOf(Device device) {
        return device == Device::Canvas ? QSizeF(report::CanvasPage::kWidth * 25.4 / 96,
                                                 report::CanvasPage::kHeight * 25.4 / 96)
                                        : QSizeF(200, 287);
    }

  protected:
    // Measures in the current state's font, so a font change recorded before the call is taken
    // into account.
    double textWidthDots(const QString& text) const override {
        return widthMm(state(), device_, text);
    }
    double lineHeightDots() const override { return heightMm(state(), device_); }

  private:
    Device device_;
};

// Starting state for canvas pages: 8 points is also the floor that deviceFont and heightMm apply.
PageState canvasFresh() {
    PageState fresh;
    fresh.fontName = QStringLiteral("Liberation Sans");
    fresh.fontSize = 8;
    return fresh;
}

// A block starts at the first operation its marker accepts, after the blocks before it.
using Marker = std::function<bool(const Entry& op, const PageState& before)>;
// One run of page operations. Blocks are listed in page order, and ownership only moves forward
// through the list.
struct Block {
    const char* name;
    // Never called for the first block: extentsOf starts with block 0 and only tests the blocks
    // after the current one, so the title can pass nullptr.
    Marker starts;
    // Left out of some pages (no patient): the next block may start in its place.
    bool optional = false;
};

// Any outline or filled box opens the block.
Marker boxes() {
    return [](const Entry& e, const PageState&) {
        return e.operation.kind == Kind::Box || e.operation.kind == Kind::FilledBox;
    };
}
// The test runs on the state in force before the line, that is, the font the line was printed in,
// not any change the line itself recorded.
Marker printedIn(double points, bool bold) {
    return [=](const Entry& e, const PageState& before) {
        return e.operation.kind == Kind::PrintLine && before.fontSize == points &&
               before.bold == bold;
    };
}
// Empty lines carry no text, so only the font size in force can place them in a block.
Marker emptyLineIn(double points) {
    return [=](const Entry& e, const PageState& before) {
        return e.operation.kind == Kind::EmptyLine && before.fontSize == points;
    };
}
// A prefix match, so a heading followed by more text on the same line still opens the block.
Marker text(const QString& wanted) {
    return [=](const Entry& e, const PageState&) {
        return (e.operation.kind == Kind::PrintLine || e.operation.kind == Kind::PrintOnLine) &&
               e.operation.text.startsWith(wanted);
    };
}

// The millimetre rectangle of one drawn thing, the index of the block that owns it (blocks.size()
// for sheet furniture), and its text for fault messages.
struct Extent {
    QRectF rect;
    std::size_t block;
    QString what;
    // The sheet it is on, 0 for the first.
    int sheet = 0;
};

// Coordinates in twips are converted and millimetre ones pass through unchanged: 2880 twips
// becomes 50.8 mm.
double mm(const PageState& s, double v) {
    return s.unit == platform::ScaleUnit::Twip ? v * kMmPerTwip : v;
}

// What opens a later sheet (its heading, 8 points bold italic, first after the sheet
// begins) and the number at a sheet's foot ("2/3", 8 points italic) belong to no block of the
// page: they stand in a block of their own, after the page's.
class SheetFurniture {
  public:
    // Called once per entry, in order. A NewPage arms the heading flag, and non-drawing entries
    // such as state changes leave it alone. Each drawn entry keeps the flag only while it is an
    // 8-point bold italic line, so the first drawing of any other kind ends the heading. The flag
    // starts false, so the first sheet's title belongs to the page's blocks.
    bool holds(const Entry& e, const PageState& before) {
        const Kind kind = e.operation.kind;
        if (kind == Kind::NewPage) {
            heading_ = true;
            return false;
        }
        const bool drawn = kind == Kind::PrintLine || kind == Kind::PrintOnLine ||
                           kind == Kind::Line || kind == Kind::LineTo || kind == Kind::Box ||
                           kind == Kind::FilledBox || kind == Kind::Point || kind == Kind::Picture;
        if (!drawn) {
            return false;
        }
        const bool small = kind == Kind::PrintLine && before.fontSize == 8 && before.italic;
        heading_ = heading_ && small && before.bold;
        static const QRegularExpression number(QStringLiteral("^\\d+/\\d+$"));
        // Page numbers are 8-point italic but not bold, and their whole text must be digits, a
        // slash and digits: "2/3" matches, "2/3 suite" does not.
        return heading_ || (small && !before.bold && number.match(e.operation.text).hasMatch());
    }

  private:
    bool heading_ = false;
};

// The extents of every text, line, box, point and picture, each with its block.
std::vector<Extent> extentsOf(const MeasuredPage& page, const std::vector<Block>& blocks) {
    // Each extent is measured with the page state recorded just before its operation.
    std::vector<Extent> found;
    std::size_t block = 0;
    int sheet = 0;
    SheetFurniture furniture;
    const auto& all = page.entries();
    // Starts at 1 because each operation is placed with the state left by the entry before it;
    // entry 0 serves only as that first state.
    for (std::size_t i = 1; i < all.size(); ++i) {
        const PageState& before = all[i - 1].after;
        const PageOperation& op = all[i].operation;
        // Counted before the furniture test, so everything after a NewPage, including its heading,
        // belongs to the new sheet.
        sheet += op.kind == Kind::NewPage ? 1 : 0;
        const bool ownBlock = furniture.holds(all[i], before);
        // A block the page leaves out (no patient) passes its turn to the next one.
        for (std::size_t next = block + 1; !ownBlock && next < blocks.size(); ++next) {
            // Only the blocks after the current one are tried, and the search stops at the first
            // non-optional block that does not start here. Example on a curve page with no
            // patient: while in "curves", a settings text fails "patient", which is optional, and
            // then matches "settings", so the patient block is skipped. Furniture entries never
            // move the block on.
            if (blocks[next].starts(all[i], before)) {
                block = next;
                break;
            }
            if (!blocks[next].optional) {
                break;
            }
        }
        // Furniture gets the extra index blocks.size(), one past the page's blocks, so it is
        // checked against all of them.
        const std::size_t owner = ownBlock ? blocks.size() : block;
        const auto& n = op.numbers;
        // Corners can come in either order; taking the min and max gives a rectangle with
        // non-negative size. A horizontal line keeps zero height.
        const auto corners = [&](double x1, double y1, double x2, double y2) {
            found.push_back(
                {QRectF(QPointF(mm(before, std::min(x1, x2)), mm(before, std::min(y1, y2))),
                        QPointF(mm(before, std::max(x1, x2)), mm(before, std::max(y1, y2)))),
                 owner, op.text, sheet});
        };
        switch (op.kind) {
            case Kind::PrintLine:
            case Kind::PrintOnLine:
                // Blank texts draw nothing and are not recorded. Other texts occupy the measured
                // width and line height from the current position.
                if (!op.text.trimmed().isEmpty()) {
                    const double x = mm(before, before.x);
                    const double y = mm(before, before.y);
                    found.push_back({QRectF(x, y, widthMm(before, page.device(), op.text),
                                            heightMm(before, page.device())),
                                     owner, op.text, sheet});
                }
                break;
            case Kind::Line:
            case Kind::Box:
            case Kind::FilledBox:
                corners(n[0], n[1], n[2], n[3]);
                break;
            case Kind::LineTo:
                // A LineTo runs from the current position to its end point.
                corners(before.x, before.y, n[0], n[1]);
                break;
            case Kind::Point:
                // A point is kept as a zero-size rectangle at its position.
                corners(n[0], n[1], n[0], n[1]);
                break;
            case Kind::Picture:
                // The position is in page units, but the size is the picture's pixel size at 96
                // dpi.
                found.push_back(
                    {QRectF(mm(before, n[0]), mm(before, n[1]), n[2] * 25.4 / 96, n[3] * 25.4 / 96),
                     owner, QStringLiteral("picture"), sheet});
                break;
            default:
                break;
        }
    }
    return found;
}

// Strict comparisons with a small margin, so shapes that only share an edge do not count:
// a.right() equal to b.left() does not overlap.
bool overlap(const QRectF& a, const QRectF& b) {
    constexpr double kTouch = 1e-6;
    return a.left() < b.right() - kTouch && b.left() < a.right() - kTouch &&
           a.top() < b.bottom() - kTouch && b.top() < a.bottom() - kTouch;
}

// The faults of a page, one line each; empty when it is sound.
std::vector<std::string> faultsOf(const MeasuredPage& page, const std::vector<Block>& blocks) {
    // Each call rebuilds the extents with the same blocks, so faults are found per page.
    std::vector<std::string> faults;
    const std::vector<Extent> extents = extentsOf(page, blocks);
    // If the markers never reach the last block, every later drawing counts as part of an earlier
    // block and overlaps between them cannot be seen, so this is reported as a fault of its own.
    const bool reached = std::any_of(extents.begin(), extents.end(), [&blocks](const Extent& e) {
        return e.block + 1 == blocks.size();
    });
    if (!reached) {
        faults.push_back("the page's last block was never reached");
    }
    const auto name = [&blocks](std::size_t block) {
        // Index blocks.size() is the furniture slot added by extentsOf.
        return block < blocks.size() ? std::string(blocks[block].name) : "sheet heading or number";
    };
    const QRectF sheet(QPointF(0, 0), MeasuredPage::sizeOf(page.device()));
    // QRectF leaves out rectangles without area (lines): corners are compared here.
    std::vector<std::optional<QRectF>> bounds(blocks.size() + 1);
    for (const Extent& e : extents) {
        std::optional<QRectF>& b = bounds[e.block];
        // Each block's bounds grow to cover all of its extents, on every sheet.
        b = !b ? e.rect
               : QRectF(
                     QPointF(std::min(b->left(), e.rect.left()), std::min(b->top(), e.rect.top())),
                     QPointF(std::max(b->right(), e.rect.right()),
                             std::max(b->bottom(), e.rect.bottom())));
        constexpr double kEdge = 1e-6;
        // Each extent must lie within the sheet, with a margin of 1e-6 mm for rounding.
        if (e.rect.left() < -kEdge || e.rect.top() < -kEdge ||
            e.rect.right() > sheet.right() + kEdge || e.rect.bottom() > sheet.bottom() + kEdge) {
            faults.push_back(name(e.block) + " off the page: " + e.what.toStdString());
        }
    }
    // Every pair is compared once. Pairs in the same block, or on different sheets, are allowed to
    // overlap.
    for (std::size_t a = 0; a < extents.size(); ++a) {
        const Extent& ea = extents[a];
        for (std::size_t b = a + 1; b < extents.size(); ++b) {
            const Extent& eb = extents[b];
            if (ea.block != eb.block && ea.sheet == eb.sheet &&
                overlap(*bounds[ea.block], *bounds[eb.block]) && overlap(ea.rect, eb.rect)) {
                faults.push_back(name(ea.block) + " \"" + ea.what.toStdString() + "\" meets " +
                                 name(eb.block) + " \"" + eb.what.toStdString() + "\"");
            }
        }
    }
    return faults;
}

// --- The exams -----------------------------------------------------------------------

const QString kAccents = QStringLiteral("ÉÈÀÇÔÛŒWMéèàçôûœwm");

// `count` characters of wide and accented letters, words of `word` letters.
QString longText(int count, int word = 9) {
    // Letter i of the cycle is used at position i, so each space takes the place of a letter. With
    // word = 9, positions 9, 19, 29 and so on are spaces. When word is at least count, no space
    // falls inside the result and the text is a single unbroken word.
    QString t;
    for (int i = 0; t.size() < count; ++i) {
        t += (i % (word + 1) == word) ? u' ' : kAccents[i % kAccents.size()];
    }
    // The loop can pass count by one character at most; left trims it back, so longText(20) ends
    // with the space at position 19.
    return t.left(count);
}

// Eight 60-character lines with words of 7 letters.
QString longComment() {
    QStringList lines;
    for (int i = 0; i < 8; ++i) {
        lines << longText(60, 7);
    }
    // Breaks of every kind a comment may hold.
    return lines.mid(0, 3).join("\r\n") + "\n" + lines.mid(3, 3).join("\r") + "\r\n" +
           lines.mid(6).join("\n");
}

// Every column of the exam queries at what its window lets a user type: flags ticked,
// lists on their last choice, texts at their box's length.
void fillExtreme(report::ExamRow& row, int type) {
    using platform::Value;
    // The column names are read once from the Examens_Complets query of the built base and reused
    // for every later call.
    static const QStringList columns = [] {
        platform::Database base(Base_Construite());
        const auto rows = base.openRecordset(QStringLiteral("Examens_Complets"));
        QStringList names;
        for (int i = 0; i < rows->fieldCount(); ++i) {
            names << rows->fieldName(i);
        }
        return names;
    }();
    // Patient columns not listed here take 50 characters.
    const QHash<QString, int> lengths = {{"Nom_Patient", 30},        {"Prenom_Patient", 30},
                                         {"CodePostal_Patient", 10}, {"NumeroSS_Patient", 20},
                                         {"Telephone1_Patient", 30}, {"Telephone2_Patient", 30},
                                         {"Docteur_Patient", 49}};
    // Even bytes are 0xff and odd bytes 0, so the curve swings across the full range at every
    // sample.
    QByteArray curve(400, '\0');
    for (int i = 0; i < 400; i += 2) {
        curve[i] = '\xff';
    }
    for (const QString& c : columns) {
        // The part after the first dot: "Courbes_Droites.Courbe" gives "Courbe". Columns without a
        // dot give an empty string and fall through to the name tests below.
        const QString field = c.section(u'.', 1);
        if (field == "Courbe") {
            row.set(c, Value(curve));
        } else if (field == "DATE") {
            row.set(c, Value(QStringLiteral("12/03/2024 10:15:02")));
        } else if (field == "Commentaire_Courbe") {
            row.set(c, Value(longComment()));
        } else if (c.endsWith("_Patient")) {
            const int n = lengths.value(c, 50);
            // Columns containing "Nom" get a single word as long as the column, so the layout
            // cannot break it.
            row.set(c, Value(longText(n, c.contains("Nom") ? n : 9)));
        } else if (c.endsWith("_Detail") || c == "Condition_Remarque" ||
                   c == "Imagerie_Autres_Status") {
            row.set(c, Value(longText(49)));
        } else if (c.endsWith("_Type") || c.endsWith("_Status") || c.startsWith("Condition_")) {
            // Ecoulement lists take choice 1 and the others take 2.
            row.set(c, Value(c.contains("Ecoulement") ? 1 : 2));
        } else if (QRegularExpression("^(Origine|Imagerie|Echogramme|Decision)_")
                       .match(c)
                       .hasMatch()) {
            row.set(c, Value(1));
        }
    }
    // Set after the loop so these values replace whatever the column rules gave them.
    row.set("Num_Examen", Value(QStringLiteral("123")));
    row.set("Code_Type", Value(type));
    row.set("Date_Naissance_Patient", Value(QStringLiteral("31/12/1999")));
    row.set("Examen_Compatible", Value(longText(199)));
}

struct Exam {
    const char* name;
    bool extreme;
    // Names of the widest letter at the window's limits and a five-digit number.
    bool widest = false;
    // A conclusion in place of the extreme exam's, printed whole.
    QString conclusion = {};
};

struct Fixture {
    Libelles texts;
    report::ExamReportInput input;
};

// The row starts blank each time, so a Fixture can be prepared again. Steps run in order: the
// extreme fill, then the conclusion, then the widest names, each overwriting the one before.
void prepare(Fixture& f, const Exam& exam, int type) {
    f.input.row = blankExamRow();
    setProgramValues(f.input);
    // Type 3 is drawn with exam type 0, while fillExtreme still receives 3 for Code_Type.
    f.input.examType = type == 3 ? 0 : type;
    f.input.texts = &f.texts;
    // Raw curve bytes are passed through, cut at 400 samples.
    f.input.filter = [](const QByteArray& raw) {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(raw.constData());
        return std::vector<std::uint8_t>(bytes, bytes + std::min<qsizetype>(raw.size(), 400));
    };
    if (exam.extreme) {
        fillExtreme(f.input.row, type);
        // Three texts of 49 characters and three of 30 characters for the doctor.
        f.input.doctor = {longText(49), longText(49), longText(49),
                          longText(30), longText(30), longText(30)};
    }
    if (!exam.conclusion.isEmpty()) {
        f.input.row.set("Examen_Compatible", platform::Value(exam.conclusion));
    }
    if (exam.widest) {
        f.input.row.set("Nom_Patient", platform::Value(QString(30, u'W')));
        f.input.row.set("Prenom_Patient", platform::Value(QString(30, u'W')));
        f.input.row.set("Num_Examen", platform::Value(QStringLiteral("12345")));
    }
}

// An ordinary page has only the fixed settings, one zone and no patient, legend or stored curve;
// the extreme one fills all of these.
report::CurvePageInput curvePage(const Libelles& texts, int mode, bool extreme) {
    report::CurvePageInput in;
    in.mode = mode;
    in.texts = &texts;
    in.commissioningDate = QStringLiteral("01/01/99");
    in.zones[0] = Zone_Sensible{7, 15, 68, 0, 0, 0, 1};
    in.pointCount = 400;
    in.printedAt = QDateTime(QDate(2026, 12, 8), QTime(9, 5, 3));
    if (!extreme) {
        return in;
    }
    in.patient = report::CurvePagePatient{longText(30, 30), longText(30, 30), longText(20, 20),
                                          QStringLiteral("31/12/1999")};
    // Every live sample is set to 200.
    in.liveCurve.fill(200);
    in.peaks[0] = Zone_Sensible{7, 15, 68, 40, 128, 0, 1};
    in.pins[0] = QImage(21, 25, QImage::Format_RGB32);
    // Five comparison curves, each with a legend entry that has a full date and a multi-line
    // comment.
    for (int slot = 0; slot < 5; ++slot) {
        in.comparisons.push_back({{}, QColor(Qt::blue)});
        in.legend.push_back(
            {QColor(Qt::blue), QStringLiteral("12/03/2024 10:15:02"), longComment()});
    }
    in.storedCurve = QByteArray(400, '\x80');
    in.storedDate = QStringLiteral("12/03/2024 10:15:02");
    // The stored curve's comment box has no limit: three times as long goes on over sheets.
    in.storedComment = QStringList(3, longComment()).join("\r\n");
    return in;
}

struct PageKind {
    const char* name;
    // The window whose texts the page prints: all of them (the printed report) or its
    // details and comments (the picture, where a text that cannot fit ends with "…").
    std::optional<report::ReportWindow> window = {};
    bool wholeReport = false;
    // Draws the page of the exam and gives its blocks in page order.
    std::function<std::vector<Block>(Fixture&, const Exam&, MeasuredPage&)> draw;
    Device device;
    // The headings of the conclusion and of the block after it; none on a curve page.
    std::optional<std::pair<report::Label, report::Label>> conclusion = {};
};

// Title, graph boxes, captions, results (from the first 10-point empty line), then the conclusion
// and decision, found by the heading texts at indexes `conclusion` and `conclusion` + 1 of the
// form.
std::vector<Block> pictureBlocks(const Libelles& t, int form, int conclusion) {
    return {{"title", nullptr},
            {"graphs", boxes()},
            {"captions", printedIn(8, true)},
            {"results", emptyLineIn(10)},
            {"conclusion", text(t(form, conclusion))},
            {"decision", text(t(form, conclusion + 1))}};
}

// Tumour pictures (type 3) use form 7 and heading 49; sinus and pleura pictures use form 4 and
// heading 48.
PageKind picture(const char* name, int type) {
    const int form = type == 3 ? 7 : 4;
    const int heading = form == 7 ? 49 : 48;
    return {name,
            type == 2   ? report::ReportWindow::Plevre
            : type == 3 ? report::ReportWindow::Tumeur
                        : report::ReportWindow::Sinus,
            false,
            [type](Fixture& f, const Exam& exam, MeasuredPage& page) {
                prepare(f, exam, type);
                const int form = type == 3 ? 7 : 4;
                (type == 2   ? report::drawPleuraPicture
                 : type == 3 ? report::drawTumourPicture
                             : report::drawSinusPicture)(f.input, page);
                // Names and number of a title are never cut.
                EXPECT_EQ(page.entries(Kind::PrintLine).front().operation.text,
                          report::singleLine(report::examTitle(f.input.row)));
                // The blocks are built after drawing, from the same texts the drawing used.
                return pictureBlocks(f.texts, form, form == 7 ? 49 : 48);
            },
            Device::Canvas,
            std::pair{report::Label{form, heading}, report::Label{form, heading + 1}}};
}

// Pleura reports have three bands after the patient and the others have two. The bands and the
// result blocks share one marker, and only the next block is tried, so each 12-point bold line
// moves ownership on by exactly one block.
std::vector<Block> printedBlocks(report::ReportWindow window) {
    std::vector<Block> blocks = {{"title", nullptr}, {"patient", printedIn(12, true)}};
    const bool pleura = window == report::ReportWindow::Plevre;
    for (const char* band : pleura ? std::vector<const char*>{"position", "remark", "build"}
                                   : std::vector<const char*>{"indication", "imaging"}) {
        blocks.push_back({band, printedIn(12, true)});
    }
    for (const Block& b : std::vector<Block>{{"graphs", boxes()},
                                             {"captions", printedIn(8, true)},
                                             {"results", printedIn(12, true)},
                                             {"conclusion", printedIn(12, true)},
                                             {"decision", printedIn(12, true)},
                                             {"letterhead", boxes()}}) {
        blocks.push_back(b);
    }
    return blocks;
}

// Printed reports are measured as the printer measures them and check every typed word. Their
// conclusion and decision headings come from the window's printed-report description.
PageKind printed(const char* name, report::ReportWindow window, int type) {
    return {name,
            window,
            true,
            [=](Fixture& f, const Exam& exam, MeasuredPage& page) {
                prepare(f, exam, type);
                report::Imprimer_Compte_Rendu(page, f.input, report::printedReport(window));
                return printedBlocks(window);
            },
            Device::Printer,
            std::pair{report::printedReport(window).conclusionHeading,
                      report::printedReport(window).decisionTitle}};
}

// What the curve page prints of the database: the patient and each curve's date and comment.
QStringList storedTexts(const report::CurvePageInput& in) {
    QStringList texts;
    if (in.patient) {
        const report::CurvePagePatient& p = *in.patient;
        texts << p.surname << p.givenName << p.socialSecurityNumber.value_or(QString())
              << p.birthDate.value_or(QString());
    }
    if (in.mode == report::kCurvePageStoredCurve) {
        return texts << in.storedDate << in.storedComment.value_or(QString());
    }
    for (const report::CurvePageLegendEntry& entry : in.legend) {
        texts << entry.date << entry.comment.value_or(QString());
    }
    return texts;
}

// The patient block is optional because an ordinary curve page has no patient, so the settings
// block must be able to follow the curves directly.
PageKind curve(const char* name, int mode) {
    return {name, std::nullopt, false,
            [mode, name](Fixture& f, const Exam& exam, MeasuredPage& page) {
                // The checks on the printed words run after drawing, so a missing word is reported
                // even when the geometry is sound.
                const report::CurvePageInput in = curvePage(f.texts, mode, exam.extreme);
                report::drawCurvePage(page, in);
                QStringList printed;
                for (const Entry& e : page.entries(Kind::PrintLine)) {
                    printed << e.operation.text;
                }
                EXPECT_EQ(missingWords(storedTexts(in), printed), QStringList())
                    << name << ", " << exam.name;
                return std::vector<Block>{
                    {"title", nullptr},
                    {"graph", boxes()},
                    {"curves", text(f.texts(1, mode == report::kCurvePageAcquisition ? 39 : 43))},
                    {"patient", text(f.texts(1, 44)), true},
                    {"settings", text(f.texts(1, 47))}};
            },
            Device::Printer};
}

// The texts of which nothing was printed: a text that cannot fit keeps at least its first
// word, or a head of it closed by "…".
QStringList vanished(const QStringList& texts, const QStringList& printed) {
    // Every printed word from every line, in one list.
    QStringList words;
    for (const QString& line : printed) {
        words << line.split(u' ', Qt::SkipEmptyParts);
    }
    QStringList gone;
    for (const QString& text : texts) {
        // Texts are flattened with the same singleLine the report uses; texts with no words are
        // skipped.
        const QStringList own = report::singleLine(text).split(u' ', Qt::SkipEmptyParts);
        if (own.isEmpty()) {
            continue;
        }
        const bool marked = std::any_of(words.begin(), words.end(), [&own](const QString& w) {
            // A text counts as present if its first word was printed whole, or as a head closed by
            // "…": "ÉÈ…" marks "ÉÈÀÇ". The size check keeps a lone "…" from marking every text.
            return w == own.first() || (w.size() > 1 && w.endsWith(QStringLiteral("…")) &&
                                        own.first().startsWith(w.chopped(1)));
        });
        if (!marked) {
            gone << text;
        }
    }
    return gone;
}

// Where the first line starting with `text` was printed, and how many lines did.
struct Found {
    // -1 and 0 are the values left when no line matches.
    double y = -1;
    int count = 0;
    QString last;
};
// y is the position before the first matching line is printed, and last is the text of the final
// match.
Found printedAt(const MeasuredPage& page, const QString& text) {
    Found found;
    const auto& all = page.entries();
    for (std::size_t i = 1; i < all.size(); ++i) {
        const PageOperation& op = all[i].operation;
        if (op.kind == Kind::PrintLine && op.text.startsWith(text)) {
            if (found.count++ == 0) {
                found.y = all[i - 1].after.y;
            }
            found.last = op.text;
        }
    }
    return found;
}

// The conclusion's lines as printed between its heading and the next block's, joined.
QString printedConclusion(const MeasuredPage& page, const Libelles& texts,
                          const std::pair<report::Label, report::Label>& headings) {
    // Only the lines strictly between the two headings are kept. Reaching the second heading ends
    // the scan even if the first heading was never seen.
    QStringList lines;
    bool inside = false;
    for (const Entry& e : page.entries(Kind::PrintLine)) {
        const QString& text = e.operation.text;
        if (text == texts(headings.second.form, headings.second.number))
            break;
        if (inside)
            lines << text;
        inside = inside || text == texts(headings.first.form, headings.first.number);
    }
    // Lines are joined with no separator; the caller removes spaces from both sides, so a break
    // between words makes no difference.
    return lines.join(QString());
}

// Ordinary exams keep the blocks' usual tops; comments that reach the results move the
// blocks under them down, every line of a comment printed; what no longer fits the sheet
// goes on to a second one.
TEST(PageGeometryTest, BlocksKeepTheirTopsUntilTheCommentsAboveReachThem) {
    // Starts the application first so fonts and the database can be used.
    Application();
    platform::Database base(Base_Construite());
    // Builds `lines` numbered lines joined by CRLF; zero lines gives an empty comment.
    const auto comment = [](int lines) {
        QStringList l;
        for (int i = 0; i < lines; ++i) {
            l << QStringLiteral("ligne %1 du commentaire").arg(i + 1);
        }
        return l.join("\r\n");
    };
    struct Case {
        int commentLines;
        bool movesDown;
        std::size_t sheets;
    };
    // A comment longer than a sheet goes on from sheet to sheet between its lines.
    for (const Case c :
         {Case{0, false, 1}, Case{4, true, 1}, Case{12, true, 2}, Case{150, true, 3}}) {
        Fixture f;
        Charger_Libelles(base, "Francais", f.texts);
        prepare(f, {"ordinary", false}, 0);
        report::ExamRow& row = f.input.row;
        for (const char* side : {"Droit", "Gauche"}) {
            for (const char* finding : {"Normal", "Occupe", "Evocateur", "Autres"}) {
                row.set(QStringLiteral("Echogramme_%1_%2").arg(side, finding), platform::Value(1));
            }
            row.set(QStringLiteral("Echogramme_%1_Autres_Detail").arg(side),
                    platform::Value("polype"));
        }
        // Only the right curve's comment varies between cases; every other value is the same.
        row.set("Courbes_Droites.Commentaire_Courbe", platform::Value(comment(c.commentLines)));
        row.set("Examen_Compatible", platform::Value("Sinusite maxillaire droite"));
        row.set("Decision_Lavage", platform::Value(1));
        MeasuredPage page(Device::Printer, platform::freshPrinterState());
        report::Imprimer_Compte_Rendu(page, f.input,
                                      report::printedReport(report::ReportWindow::Sinus));

        // printedAt finds the top of each heading's first line, and the comment lines are all
        // counted by their shared prefix.
        const Found conclusion = printedAt(page, f.texts(4, 48));
        const Found decision = printedAt(page, f.texts(4, 49));
        const Found comments = printedAt(page, "ligne ");
        EXPECT_EQ(comments.count, c.commentLines);
        if (c.commentLines > 0) {
            EXPECT_EQ(comments.last, QStringLiteral("ligne %1 du commentaire").arg(c.commentLines));
        }
        // Each NewPage starts one more sheet, so the sheet count is one more than the NewPage
        // count.
        EXPECT_EQ(page.entries(Kind::NewPage).size() + 1, c.sheets) << c.commentLines;
        if (c.sheets > 1) {
            // When there is more than one sheet, the decision heading is expected higher on a
            // later sheet than its usual top on the first.
            EXPECT_LT(decision.y, 222) << "the decisions go to the second sheet";
        } else if (c.movesDown) {
            EXPECT_GT(conclusion.y, 222 + 1) << c.commentLines;
            EXPECT_GT(decision.y, 242 + 1) << c.commentLines;
        } else {
            EXPECT_NEAR(conclusion.y, 222, 1e-9);
            EXPECT_NEAR(decision.y, 242, 1e-9);
            // With no comment, the last box drawn is expected to start at the decision's usual top
            // as well.
            EXPECT_NEAR(page.entries(Kind::Box).back().operation.numbers[1], 242, 1e-9);
        }
        // The geometry check runs in every case, including pages that run over several sheets.
        EXPECT_TRUE(faultsOf(page, printedBlocks(report::ReportWindow::Sinus)).empty())
            << c.commentLines;
    }
}

// 2 languages × 8 page kinds × 7 exams: 112 pages, each drawn from a fresh Fixture and page.
TEST(PageGeometryTest, NoBlockMeetsAnotherAndNothingLeavesThePageOnAnyPageKind) {
    Application();
    platform::Database base(Base_Construite());
    const PageKind kinds[] = {
        picture("sinus picture", 0),
        picture("pleura picture", 2),
        picture("tumour picture", 3),
        printed("sinus report", report::ReportWindow::Sinus, 0),
        printed("pleura report", report::ReportWindow::Plevre, 2),
        printed("tumour report", report::ReportWindow::Tumeur, 3),
        curve("acquisition curve page", report::kCurvePageAcquisition),
        curve("stored curve page", report::kCurvePageStoredCurve),
    };
    // Conclusions of the 199 characters the window takes, in the widest capitals, and a
    // practice's capital text of words.
    QString accented;
    // Ten capitals in turn, until there are 199 characters.
    for (int i = 0; accented.size() < 199; ++i)
        accented +=
            QStringLiteral("\u00c9\u00c8\u00c0\u00c7\u00d4\u00db\u0152\u00c2\u00ca\u00ce")[i % 10];
    const QString words = corvanta::test::capitalConclusion();
    const Exam exams[] = {{"extreme", true},
                          {"all Null", false},
                          {"widest names", true, true},
                          {"199 W", true, false, QString(199, u'W')},
                          {"199 M", true, false, QString(199, u'M')},
                          {"199 accented capitals", true, false, accented},
                          {"capital words", true, false, words}};
    // The practice text must be exactly 199 characters long, the same as the other long
    // conclusions.
    ASSERT_EQ(words.size(), 199);
    for (const char* language : {"Francais", "Anglais"}) {
        for (const PageKind& kind : kinds) {
            for (const Exam& exam : exams) {
                Fixture f;
                Charger_Libelles(base, language, f.texts);
                // Canvas pages start from canvasFresh and printed pages from the printer's fresh
                // state.
                MeasuredPage page(kind.device, kind.device == Device::Canvas
                                                   ? canvasFresh()
                                                   : platform::freshPrinterState());
                // Drawing fills the fixture's input, which the word checks below read.
                const std::vector<Block> blocks = kind.draw(f, exam, page);
                const std::vector<std::string> faults = faultsOf(page, blocks);
                EXPECT_TRUE(faults.empty())
                    << kind.name << ", " << exam.name << ", " << language << ": " << faults.size()
                    << " faults, first: " << (faults.empty() ? "" : faults.front());
                // Every word the windows took is on the printed report; on the picture no
                // text vanishes without a mark.
                if (kind.window) {
                    QStringList printed;
                    for (const Entry& e : page.entries(Kind::PrintLine)) {
                        printed << e.operation.text;
                    }
                    // The printed report must keep every word. On pictures, vanished only asks
                    // that each text leave its first word or a marked head.
                    const QStringList typed = typedTexts(f.input, *kind.window, kind.wholeReport);
                    EXPECT_EQ(
                        kind.wholeReport ? missingWords(typed, printed) : vanished(typed, printed),
                        QStringList())
                        << kind.name << ", " << exam.name << ", " << language;
                }
                // Nothing of a conclusion the window takes is left off (blanks where a line
                // breaks between words).
                if (kind.conclusion && !exam.conclusion.isEmpty()) {
                    // remove changes the string, so it works on a copy of the exam's conclusion.
                    QString whole = exam.conclusion;
                    EXPECT_EQ(printedConclusion(page, f.texts, *kind.conclusion).remove(u' '),
                              whole.remove(u' '))
                        << kind.name << ", " << exam.name << ", " << language;
                }
            }
        }
    }
}

}  // namespace
}  // namespace corvanta::test
