#pragma once

#include <QString>
#include <QStringList>
#include <string>
#include <vector>

namespace corvanta::test {

// A word of a PDF as pdftotext reads it, in millimetres from its sheet's top left corner.
struct PdfWord {
    QString text;
    double left;
    double top;
    double right;
    double bottom = 0;
    // Its sheet, 1 for the first.
    int page = 1;
};

// The words of every sheet, sheet after sheet.
std::vector<PdfWord> pdfWords(const QString& pdf);

// The first word `text` (an empty word when there is none).
PdfWord pdfWord(const std::vector<PdfWord>& words, const QString& text);

// The texts of the lines, sheet after sheet: the words that follow one another on a sheet
// at the same height, joined by blanks.
QStringList pdfLines(const std::vector<PdfWord>& words);

// The words that leave their A4 sheet or stand over another word of their sheet, one line
// each. Lines one under the other touch: pdftotext's boxes of bold and italic lines may
// meet there by a few hundredths of a millimetre.
std::vector<std::string> misplacedWords(const std::vector<PdfWord>& words);

// The words of sheet `page`, in order, joined by blanks.
QString sheetText(const std::vector<PdfWord>& words, int page);

// The sheets whose number is wrong, one line each: the lowest word of sheet i of a PDF of N
// sheets, N > 1, is "i/N", centred on the A4 sheet (within 0.3 mm); a PDF of one sheet does
// not end with "1/1".
std::vector<std::string> sheetNumberFaults(const std::vector<PdfWord>& words);

// Keeps the PDF as <captures>/<name>.pdf and renders its first page as <name>.png beside
// it, for looking at; false on failure.
bool renderPdf(const QString& pdf, const QString& name);

}  // namespace corvanta::test
