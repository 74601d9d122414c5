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

// How many characters of `text` from `from` make the longest head that fits as line `index`,
// at most `most`, at least one. A longer head is never narrower, so halving finds it.
qsizetype headThatFits(const QString& text, qsizetype from, qsizetype most, const LineFits& fits,
                       qsizetype index) {
    qsizetype count = 1;
    qsizetype tooLong = most + 1;
    while (tooLong - count > 1) {
        const qsizetype middle = (count + tooLong) / 2;
        (fits(characters(text, from, middle), index) ? count : tooLong) = middle;
    }
    return count;
}

}  // namespace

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
        if (started) {
            lines.append(line);
        }
        line = word;
        while (!line.isEmpty() && !fits(line, lines.size())) {
            qsizetype n = headThatFits(line, 0, characterCount(line), fits, lines.size());
            // A compound word breaks after the last of its hyphens that the line holds.
            const QString head = characters(line, 0, n);
            const qsizetype hyphen = head.lastIndexOf(u'-');
            if (hyphen > 0) {
                n = characterCount(head.left(hyphen + 1));
            }
            lines.append(characters(line, 0, n));
            line = characters(line, n, characterCount(line) - n);
            if (wordCut != nullptr) {
                *wordCut = true;
            }
        }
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
    const qsizetype total = characterCount(whole);
    for (qsizetype from = 0; from < total;) {
        const qsizetype count =
            headThatFits(whole, from, std::min(rule.lineCharacters, total - from), fits, 0);
        cut.append(characters(whole, from, count));
        from += count;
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
