#include "report/report_texts.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace corvanta::report {

namespace {

// A control character (a line break, a tab, U+0001 written by the shell or an import)
// would print as a wide gap or a missing-glyph box: it prints as one blank.
QString blankControls(QString text) {
    for (QChar& c : text) {
        if (c.category() == QChar::Other_Control) {
            c = u' ';
        }
    }
    return text;
}

bool pairAt(const QString& text, qsizetype i) {
    return text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
}

// The words of a text and the blanks between them kept apart, so that a line may end at
// any blank.
QStringList wordsOf(const QString& text) {
    return text.split(u' ', Qt::KeepEmptyParts);
}

}  // namespace

QStringList commentLines(const QString& comment) {
    if (comment.isEmpty()) {
        return {};
    }
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = comment.split(lineBreak);
    if (lines.size() > 1 && lines.last().isEmpty()) {
        lines.removeLast();
    }
    for (QString& line : lines) {
        line = blankControls(line);
    }
    return lines;
}

QString singleLine(const QString& text) {
    QString line = text;
    line.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    return blankControls(line);
}

qsizetype characterOffset(const QString& text, qsizetype n) {
    qsizetype i = 0;
    for (; i < text.size() && n > 0; --n) {
        i += pairAt(text, i) ? 2 : 1;
    }
    return i;
}

qsizetype characterCount(const QString& text) {
    qsizetype n = 0;
    for (qsizetype i = 0; i < text.size(); ++n) {
        i += pairAt(text, i) ? 2 : 1;
    }
    return n;
}

QString characters(const QString& text, qsizetype from, qsizetype count) {
    const qsizetype start = characterOffset(text, from);
    return text.mid(start, characterOffset(text, from + count) - start);
}

namespace {

// The offset `count` characters after offset `from`, at most the end of `text`.
qsizetype charactersAfter(const QString& text, qsizetype from, qsizetype count) {
    qsizetype i = from;
    for (; i < text.size() && count > 0; --count) {
        i += pairAt(text, i) ? 2 : 1;
    }
    return i;
}

// Cuts `word`, too wide for a line of its own, into lines that each take as much as fits,
// at least one character; returns the offset of the rest, which fits a line.
qsizetype cutWord(const QString& word, const LineFits& fits, QStringList& lines) {
    for (qsizetype from = 0;;) {
        qsizetype end = fittingHead(word, from, word.size(), fits, lines.size());
        if (end == word.size()) {
            return from;
        }
        if (end == from) {
            end = charactersAfter(word, from, 1);
        } else {
            // A compound word breaks after the last of its hyphens that the line holds.
            const qsizetype hyphen = QStringView(word).sliced(from, end - from).lastIndexOf(u'-');
            if (hyphen > 0) {
                end = from + hyphen + 1;
            }
        }
        lines.append(word.mid(from, end - from));
        from = end;
    }
}

}  // namespace

qsizetype fittingHead(const QString& text, qsizetype from, qsizetype most, const LineFits& fits,
                      qsizetype index) {
    const auto headFits = [&](qsizetype end) { return fits(text.mid(from, end - from), index); };
    // Heads of 1, 2, 4... characters, then halving between the longest that fit and the
    // shortest that did not: never a measure of much more than the line.
    qsizetype fit = 0;
    qsizetype fitEnd = from;
    qsizetype tooLong = 0;
    for (qsizetype n = 1; tooLong == 0 && fit < most; n *= 2) {
        const qsizetype count = std::min(n, most);
        const qsizetype end = charactersAfter(text, fitEnd, count - fit);
        if (!headFits(end)) {
            tooLong = count;
        } else if (end == text.size()) {
            return end;
        } else {
            fit = count;
            fitEnd = end;
        }
    }
    while (tooLong - fit > 1) {
        const qsizetype middle = (fit + tooLong) / 2;
        const qsizetype end = charactersAfter(text, fitEnd, middle - fit);
        if (headFits(end)) {
            fit = middle;
            fitEnd = end;
        } else {
            tooLong = middle;
        }
    }
    return fitEnd;
}

QStringList wordLines(const QString& text, const LineFits& fits, bool* wordCut) {
    QStringList lines;
    QString line;
    bool started = false;
    for (const QString& word : wordsOf(singleLine(text))) {
        if (!started && !lines.isEmpty() && word.isEmpty()) {
            continue;
        }
        const QString longer = started ? line + u' ' + word : word;
        if (fits(longer, lines.size())) {
            line = longer;
            started = true;
            continue;
        }
        qsizetype rest = 0;
        if (started) {
            lines.append(line);
        }
        // A word that did not fit alone is known too wide without measuring it again.
        if (!started || !fits(word, lines.size())) {
            rest = cutWord(word, fits, lines);
            if (wordCut != nullptr) {
                *wordCut = true;
            }
        }
        line = word.mid(rest);
        started = !line.isEmpty() || lines.isEmpty();
    }
    if (started || lines.isEmpty()) {
        lines.append(line);
    }
    return lines;
}

QStringList wrapLines(const QString& text, const LineRule& rule) {
    const QString whole = singleLine(text);
    const LineFits fits = [&rule](const QString& line, qsizetype) {
        return characterCount(line) <= rule.lineCharacters && rule.fits(line);
    };
    // Cut by characters, as many on a line as the rule allows, at least one.
    QStringList cut;
    for (qsizetype from = 0; from < whole.size();) {
        qsizetype end = fittingHead(whole, from, rule.lineCharacters, fits, 0);
        if (end == from) {
            end = charactersAfter(whole, from, 1);
        }
        cut.append(whole.mid(from, end - from));
        from = end;
    }
    // Broken at blanks, unless a word is wider than a line.
    bool wordCut = false;
    const QStringList words = wordLines(whole, fits, &wordCut);
    QStringList lines = !wordCut && words.size() <= cut.size() ? words : cut;
    if (lines.size() > rule.mostLines && rule.mostLines > 0) {
        lines = cut.first(rule.mostLines);
        QString& last = lines.last();
        while (!last.isEmpty() && !fits(last + QStringLiteral("…"), 0)) {
            last = characters(last, 0, characterCount(last) - 1);
        }
        last += QStringLiteral("…");
    }
    while (lines.size() < rule.fewestLines) {
        lines.append(QString());
    }
    return lines;
}

std::optional<std::int64_t> plainExamNumber(const QString& number) {
    const QString text = number.trimmed();
    const qsizetype start = text.startsWith(u'+') || text.startsWith(u'-');
    if (text.size() == start)
        return std::nullopt;
    for (qsizetype i = start; i < text.size(); ++i) {
        if (text[i] < u'0' || text[i] > u'9')
            return std::nullopt;
    }
    bool inRange = false;
    const qlonglong value = text.toLongLong(&inRange);
    if (!inRange)
        return std::nullopt;
    return value;
}

QString examNumberText(const QString& number) {
    const std::optional<std::int64_t> value = plainExamNumber(number);
    if (!value)
        return number;
    // Unsigned, so that the most negative number has a magnitude too.
    const std::uint64_t magnitude =
        *value < 0 ? 0 - static_cast<std::uint64_t>(*value) : static_cast<std::uint64_t>(*value);
    const QString digits = QString::number(magnitude).rightJustified(2, u'0');
    return *value < 0 ? u'-' + digits : digits;
}

QString reportTitle(const QString& surname, const QString& givenName, const QString& number) {
    return surname + u' ' + givenName + u' ' + examNumberText(number);
}

}  // namespace corvanta::report
