/*
 * Runs pdftotext on a PDF and turns each word box it reports into a PdfWord, in millimetres and
 * numbered by sheet. The other checks work on that list and rely on its order, sheet after sheet.
 * pdfLines, sheetText, misplacedWords and sheetNumberFaults all read the list without running
 * anything. renderPdf copies the PDF into the captures folder and rasterises it with pdftoppm. A
 * tool that fails or runs past the time limit yields an empty list or false.
 */
#include "tests/support/pdf_words.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <cmath>

#include "tests/support/captures.h"

namespace corvanta::test {

namespace {
// pdftotext reports points, at 72 per inch; dividing by this gives millimetres, e.g. 595.28 pt /
// 2.8346 ≈ 210 mm, the A4 width.
constexpr double kPointsPerMillimetre = 72 / 25.4;
// Time limit for each tool run; waitForFinished returns false once it passes.
constexpr int kToolMilliseconds = 20000;
}  // namespace

std::vector<PdfWord> pdfWords(const QString& pdf) {
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    // A tool that doesn't start, overruns or exits non-zero gives no words, never a partial list.
    if (!tool.waitForFinished(kToolMilliseconds) || tool.exitCode() != 0) {
        return {};
    }
    // One pattern matches both page openings and words, so a single pass meets them in document
    // order. Each page opening advances the counter, so words of the first sheet get 1.
    static const QRegularExpression item(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    std::vector<PdfWord> words;
    int page = 0;
    for (auto it = item.globalMatch(QString::fromUtf8(tool.readAllStandardOutput()));
         it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith(QStringLiteral("<page"))) {
            ++page;
            continue;
        }
        // pdftotext writes XML: the five entities stand for their characters.
        QString text = m.captured(5);
        // &amp; goes last, so "&amp;lt;" becomes the literal "&lt;" and not "<".
        text.replace(QStringLiteral("&apos;"), QStringLiteral("'"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
            .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        // xMin, yMin, xMax and yMax become left, top, right and bottom, measured from the sheet's
        // top left corner.
        words.push_back({text, m.captured(1).toDouble() / kPointsPerMillimetre,
                         m.captured(2).toDouble() / kPointsPerMillimetre,
                         m.captured(3).toDouble() / kPointsPerMillimetre,
                         m.captured(4).toDouble() / kPointsPerMillimetre, page});
    }
    return words;
}

// Only the first match is returned, so a later duplicate word is never reached.
PdfWord pdfWord(const std::vector<PdfWord>& words, const QString& text) {
    for (const PdfWord& word : words) {
        if (word.text == text) {
            return word;
        }
    }
    return {};
}

QStringList pdfLines(const std::vector<PdfWord>& words) {
    QStringList lines;
    for (std::size_t i = 0; i < words.size(); ++i) {
        // Only neighbours in the list are compared: a word joins the line when it is on the same
        // sheet and its top is within 0.1 mm of the previous word's top.
        const bool sameLine = i > 0 && words[i].page == words[i - 1].page &&
                              std::abs(words[i].top - words[i - 1].top) < 0.1;
        if (sameLine) {
            lines.last() += u' ' + words[i].text;
        } else {
            lines << words[i].text;
        }
    }
    return lines;
}

std::vector<std::string> misplacedWords(const std::vector<PdfWord>& words) {
    // Boxes must overlap by more than 0.05 mm on both axes to count; a box that only meets another
    // is accepted.
    constexpr double kTouch = 0.05;
    std::vector<std::string> faults;
    for (std::size_t a = 0; a < words.size(); ++a) {
        const PdfWord& u = words[a];
        // The limits are A4, 210 by 297 mm.
        if (u.left < 0 || u.right > 210 || u.top < 0 || u.bottom > 297) {
            faults.push_back(u.text.toStdString() + " leaves its sheet");
        }
        // Starting at a + 1 checks each pair once, so an overlap is reported once, with the
        // earlier word named first.
        for (std::size_t b = a + 1; b < words.size(); ++b) {
            const PdfWord& v = words[b];
            if (u.page == v.page && u.left < v.right - kTouch && v.left < u.right - kTouch &&
                u.top < v.bottom - kTouch && v.top < u.bottom - kTouch) {
                faults.push_back(u.text.toStdString() + " over " + v.text.toStdString());
            }
        }
    }
    return faults;
}

QString sheetText(const std::vector<PdfWord>& words, int page) {
    QStringList texts;
    for (const PdfWord& word : words) {
        if (word.page == page) {
            texts << word.text;
        }
    }
    return texts.join(u' ');
}

std::vector<std::string> sheetNumberFaults(const std::vector<PdfWord>& words) {
    // The sheet count is the last word's page, which relies on pdfWords' order. An empty list
    // checks nothing, and blank sheets at the end are not counted.
    const int sheets = words.empty() ? 0 : words.back().page;
    std::vector<std::string> faults;
    for (int page = 1; page <= sheets; ++page) {
        const PdfWord* lowest = nullptr;
        for (const PdfWord& word : words) {
            // The largest bottom is the lowest word, because y grows downwards; on a tie the first
            // word is kept.
            if (word.page == page && (lowest == nullptr || word.bottom > lowest->bottom)) {
                lowest = &word;
            }
        }
        const QString wanted = QStringLiteral("%1/%2").arg(page).arg(sheets);
        if (lowest == nullptr) {
            faults.push_back("sheet " + std::to_string(page) + " is blank");
            continue;
        }
        // The word's midpoint must lie within 0.3 mm of 105, half the A4 width: left 100 and right
        // 110 give 105, which passes.
        const bool centred = std::abs((lowest->left + lowest->right) / 2 - 105) < 0.3;
        // A single sheet passes unless its lowest word is "1/1". With 3 sheets, sheet 2 must end
        // with exactly "2/3" and be centred.
        const bool sound = sheets == 1 ? lowest->text != wanted : lowest->text == wanted && centred;
        if (!sound) {
            faults.push_back("sheet " + std::to_string(page) + " ends with " +
                             lowest->text.toStdString());
        }
    }
    return faults;
}

bool renderPdf(const QString& pdf, const QString& name) {
    const QString copy = Dossier_Captures() + u'/' + name + QStringLiteral(".pdf");
    // The copy is skipped when the source already is the capture. Otherwise any old copy is
    // removed first, because QFile::copy does not overwrite.
    if (QFileInfo(pdf) != QFileInfo(copy)) {
        QFile::remove(copy);
        if (!QFile::copy(pdf, copy)) {
            return false;
        }
    }
    QProcess render;
    // With -singlefile, pdftoppm renders only the first page at 100 dpi to <name>.png, adding the
    // extension itself.
    render.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-png"),
                  QStringLiteral("-singlefile"), pdf, Dossier_Captures() + u'/' + name});
    return render.waitForFinished(kToolMilliseconds) && render.exitCode() == 0;
}

}  // namespace corvanta::test
