#include "report_print/curve_page.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "report/echogram_graph.h"
#include "report/picture_files.h"
#include "report/report_flow.h"
#include "report/report_texts.h"
#include "report_print/page_flow.h"
#include "report_print/printer_page.h"

namespace corvanta::report {

namespace {

using platform::Page;

constexpr int kCurvePen = 7;
constexpr int kComparisonPen = 2;
// A pin stands a little right of its peak and its needle a little above it.
constexpr double kPinRight = 10;
constexpr double kPinDown = 20;
// The title's top, in twips: the top of the printable area.
constexpr double kTitleTop = 10;
const QString kIndent(8, u' ');

void drawPins(Page& page, const GraphPlace& g, const CurvePageInput& in) {
    for (std::size_t z = 0; z < in.peaks.size(); ++z) {
        const Zone_Sensible& peak = in.peaks[z];
        if (peak.actif == 0 || peak.xpic == 0 || peak.ypic == 0) {
            continue;
        }
        // The peak's position and level as fractions of the graph's width and height.
        page.picture(in.pins[z], g.left + g.width * peak.xpic / kCurvePositions + kPinRight,
                     g.top + g.height * peak.ypic / 256 - kPinBoxTwips + kPinDown);
    }
}

void drawCurves(Page& page, const GraphPlace& g, const CurvePageInput& in) {
    if (in.mode == kCurvePageAcquisition) {
        plotCurve(page, g, in.liveCurve, in.pointCount, kCurvePen);
        for (const CurvePageComparison& comparison : in.comparisons) {
            plotCurve(page, g, comparison.samples, in.pointCount, kComparisonPen,
                      comparison.colour);
        }
        drawPins(page, g, in);
    } else if (in.mode == kCurvePageStoredCurve) {
        const auto* samples = reinterpret_cast<const std::uint8_t*>(in.storedCurve.constData());
        plotCurve(page, g, std::span(samples, static_cast<std::size_t>(in.storedCurve.size())),
                  in.pointCount, kCurvePen);
    }
}

// Title, subtitle and commissioning date, centred and bold; returns the top of the graph,
// two 8-point lines under the commissioning line's top.
double drawTitle(Page& page, const CurvePageInput& in) {
    page.setCurrentY(kTitleTop);
    page.setFontName(QStringLiteral("Arial"));
    page.setFontSize(20);
    page.setBold(true);
    const double w = page.scaleWidth();
    const auto centred = [&page, w](const QString& line) { printCentred(page, 0, w, line); };
    centred(in.text(36));

    page.setFontSize(16);
    page.setItalic(true);
    const QString subtitle = in.text(37);
    page.setCurrentY(page.currentY() + page.textHeight(subtitle));
    centred(subtitle);
    page.setItalic(false);
    page.emptyLine();

    page.setFontSize(8);
    page.setItalic(true);
    const QString commissioning = in.text(38) + in.commissioningDate;
    const double top = page.currentY() + page.textHeight(commissioning);
    page.setCurrentY(top);
    centred(commissioning);
    page.setItalic(false);
    page.emptyLine();
    return top + 2 * page.textHeight(commissioning);
}

const LineFont kRegular{10};
const LineFont kBold{10, true};
const LineFont kItalic{10, false, true};

// `head` from x in `headFont`, then `tail` in `tailFont` right after it on the same line;
// what passes `right` goes on to the next lines from x.
void headedLine(LaidBlock& b, double x, double right, const QString& head, const LineFont& headFont,
                const QString& tail, const LineFont& tailFont) {
    b.setFont(headFont);
    b.line(x, right, head);
    const LaidBlock::Line& last = b.lines().back();
    const double after = last.x + b.textWidth(last.text);
    b.y = last.y;
    b.setFont(tailFont);
    b.line(after, right, tail, x - after);
}

// A comment line by line behind the indentation, each line from x and its further lines
// under its text; "(no comment)" behind the indentation at the margin for an empty one.
void addComment(LaidBlock& b, const CurvePageInput& in, const std::optional<QString>& comment,
                const QString& indent, double x, double margin, double right) {
    b.setFont(kItalic);
    const QStringList lines = commentLines(comment.value_or(QString()));
    if (lines.isEmpty()) {
        b.line(margin, right, indent + in.text(42));
        return;
    }
    const double under = b.textWidth(indent);
    for (const QString& line : lines) {
        b.line(x, right, indent + line, under);
    }
}

// A block of the texts under the graph, and how far down from its top it keeps to one
// sheet: a date stays with the first line of its comment.
struct Part {
    LaidBlock block;
    double together;
};

Part curveHeader(Page& page, const CurvePageInput& in, double margin, double right) {
    LaidBlock b(page);
    if (in.mode == kCurvePageAcquisition) {
        headedLine(b, margin, right, in.text(39), kBold,
                   u' ' + in.text(40) + in.printedAt.toString(QStringLiteral("dd/MM/yy")) + u' ' +
                       in.text(35) + u' ' + in.printedAt.toString(QStringLiteral("H:mm:ss")),
                   kRegular);
        return {b, b.bottom()};
    }
    headedLine(b, margin, right, in.text(43) + QStringLiteral(" : "), kBold,
               QStringLiteral(" du ") + in.storedDate, kRegular);
    b.setFont(kItalic);
    const double together = b.y + b.lineHeight();
    addComment(b, in, in.storedComment, kIndent.repeated(2), margin, margin, right);
    return {b, together};
}

// A curve of the patient in a slot: its date in its colour, its comment from the page's
// edge, then an empty line.
Part legendEntry(Page& page, const CurvePageInput& in, const CurvePageLegendEntry& entry,
                 double margin, double right) {
    LaidBlock b(page);
    b.setColour(entry.colour);
    b.line(margin, right, in.text(41) + QStringLiteral(" du ") + entry.date);
    b.setColour(in.legendTextColour);
    b.setFont(kItalic);
    const double together = b.y + b.lineHeight();
    addComment(b, in, entry.comment, kIndent.repeated(3), 0, margin, right);
    b.setFont(kRegular);
    b.emptyLine();
    return {b, together};
}

std::vector<Part> curveParts(Page& page, const CurvePageInput& in, double margin, double right) {
    std::vector<Part> parts;
    if (in.mode != kCurvePageAcquisition && in.mode != kCurvePageStoredCurve) {
        return parts;
    }
    parts.push_back(curveHeader(page, in, margin, right));
    if (in.mode == kCurvePageAcquisition) {
        for (const CurvePageLegendEntry& entry : in.legend) {
            parts.push_back(legendEntry(page, in, entry, margin, right));
        }
    }
    return parts;
}

// Lines behind the indentation at the margin, their further lines under their text.
void indented(LaidBlock& b, double margin, double right, const QString& text) {
    b.line(margin, right, kIndent + text, b.textWidth(kIndent));
}

LaidBlock patientBlock(Page& page, const CurvePagePatient& patient, const CurvePageInput& in,
                       double margin, double right) {
    LaidBlock b(page);
    b.setFont(kBold);
    b.line(margin, right, in.text(44));
    b.setFont(kRegular);
    b.emptyLine();
    indented(b, margin, right, patient.surname + u' ' + patient.givenName);
    if (!patient.socialSecurityNumber.value_or(QString()).isEmpty()) {
        indented(b, margin, right, in.text(45) + u' ' + *patient.socialSecurityNumber);
    }
    if (patient.birthDate) {
        indented(b, margin, right, in.text(46) + u' ' + *patient.birthDate);
    }
    b.emptyLine();
    return b;
}

LaidBlock settingsBlock(Page& page, const CurvePageInput& in, double margin, double right) {
    LaidBlock b(page);
    b.setFont(kBold);
    b.line(margin, right, in.text(47));
    b.setFont(kRegular);
    b.emptyLine();
    const int average = in.averageSlider;
    headedLine(b, margin, right, kIndent + in.text(48), kRegular,
               average == 0 ? in.text(49) : QString::number(2 * average) + u' ' + in.text(32),
               kRegular);
    const int lowPass = in.lowPassSlider;
    headedLine(
        b, margin, right, kIndent + in.text(50) + u' ', kRegular,
        lowPass == 0 ? in.text(51) : QString::number((7 - lowPass) * 200) + QStringLiteral(" kHz"),
        kRegular);
    indented(b, margin, right,
             in.text(52) + u' ' + QString::number(in.pointCount) + u' ' + in.text(32));
    return b;
}

// Every sheet after the first opens where the title stands with the patient as the first
// sheet names him (his names, his birth date where known), so that a sheet handed out alone
// is never taken for another patient's.
double sheetHeading(Page& page, const CurvePageInput& in) {
    QString heading;
    if (in.patient) {
        const std::optional<QString>& born = in.patient->birthDate;
        heading = headingText(
            {in.patient->surname + u' ' + in.patient->givenName,
             born && !born->trimmed().isEmpty() ? in.text(46) + u' ' + *born : QString()});
    }
    return printSheetHeading(page, heading, kTitleTop, in.legendTextColour);
}

// The texts under the graph from `top`, one block under the other, going on to further
// sheets when the first is full. A block keeps its head on one sheet; the patient and the
// settings are never split. Each of `sheets` sheets is numbered where there are several.
void drawTexts(Page& page, const CurvePageInput& in, double graphBottom, double top, double margin,
               int sheets) {
    const double right = page.scaleWidth() - margin;
    const double line = lineHeightAt(page, 10);
    PageFlow flow(page, page.scaleHeight(), line,
                  [&in](Page& sheet) { return sheetHeading(sheet, in); },
                  {sheets, in.legendTextColour});
    flow.reach(graphBottom);
    double next = top;
    const auto put = [&flow, &next](const LaidBlock& b, double together) {
        const double at = flow.place(next, together);
        flow.print(b, at);
        next = at + b.y;
    };
    for (const Part& part : curveParts(page, in, margin, right)) {
        put(part.block, part.together);
    }
    // The blocks stay one line apart, with or without a patient between them.
    next += line;
    if (in.patient) {
        const LaidBlock patient = patientBlock(page, *in.patient, in, margin, right);
        put(patient, patient.bottom());
    }
    const LaidBlock settings = settingsBlock(page, in, margin, right);
    put(settings, settings.bottom());
    flow.close();
}

void drawSheets(Page& page, const CurvePageInput& in, int sheets) {
    page.setScaleUnit(platform::ScaleUnit::Twip);
    const double top = drawTitle(page, in);

    const double w = page.scaleWidth();
    const double h = page.scaleHeight();
    const double margin = w / 10;
    const GraphPlace graph{margin, top, w - 2 * margin, h / 2 - h / 8};
    page.setCurrentY(top);
    const double graphBottom = drawGraphs(page, kCurvePageGraph, std::span(&graph, 1), in.zones);
    drawCurves(page, graph, in);
    drawTexts(page, in, graphBottom, graph.top + graph.height + graph.height / 6, margin, sheets);
}

}  // namespace

const QString& CurvePageInput::text(int number) const {
    static const QString none;
    return texts != nullptr ? (*texts)(1, number) : none;
}

void drawCurvePage(Page& page, const CurvePageInput& in) {
    drawCounted(page, [&in](Page& draft, int sheets) { drawSheets(draft, in, sheets); });
}

QString curvePageFile(const QString& folder, const std::optional<CurvePagePatient>& patient,
                      const QDateTime& at, int number) {
    const QString kept = u' ' + at.toString(QStringLiteral("yyyyMMdd-HHmmss")) +
                         (number > 1 ? u'-' + QString::number(number) : QString()) +
                         QStringLiteral(".pdf");
    if (!patient) {
        return fileInFolder(folder, QStringLiteral("Courbe"), kept);
    }
    return fileInFolder(
        folder, QStringLiteral("Courbe ") + patient->surname + u' ' + patient->givenName, kept);
}

QString printCurvePage(const CurvePageInput& input, const QString& exportFolder) {
    // Without an export folder only a real printer can take the page.
    const PdfTarget pdf =
        exportFolder.trimmed().isEmpty() ? PdfTarget() : PdfTarget([&](int number) {
            return curvePageFile(exportFolder, input.patient, input.printedAt, number);
        });
    return printDocument(pdf, [&input](platform::Page& page) { drawCurvePage(page, input); });
}

}  // namespace corvanta::report
