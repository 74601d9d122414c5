/*
 * Builds the shared fixture for the printed-report tests and the helpers that read back what a
 * RecordingPage received. ReportCase joins three parts into one input: labels whose text is just
 * their form and number, an exam row holding every column of the built base, and fixed program
 * values. printedLines and linesFrom turn the page's recorded operations into lines, each with the
 * position and state it was printed at. typedTexts gathers the free texts a report prints, and
 * missingWords checks that their words come back on the page, even when a word is cut across
 * lines.
 */
#include "tests/report_print/report_fixture.h"

#include <QHash>
#include <QRegularExpression>

#include "app/quorel_binding.h"
#include "platform/database.h"
#include "tests/support/dossier_travail.h"

namespace corvanta::test {

using platform::PageOperation;

// Each text of forms 1, 4, 6 and 7 reads as its form and number. For example, form 4, number 63
// gives "4.63", so a test can tell which label printed where.
Libelles numberedTexts() {
    Libelles texts;
    for (const int form : {1, 4, 6, 7}) {
        for (int number = 0; number < Libelles::kTexts; ++number) {
            texts.set(form, number, QStringLiteral("%1.%2").arg(form).arg(number));
        }
    }
    return texts;
}

QString capitalConclusion() {
    return QStringLiteral(
               "ASPECT \u00c9CHOGRAPHIQUE COMPATIBLE AVEC UNE SINUSITE MAXILLAIRE DROITE "
               "AIGU\u00cb AVEC NIVEAU LIQUIDE ; CONTR\u00d4LE CONSEILL\u00c9 APR\u00c8S "
               "HUIT JOURS DE TRAITEMENT M\u00c9DICAL, PUIS AVIS SP\u00c9CIALIS\u00c9 "
               "EN CAS D'\u00c9CHEC OU DE R\u00c9CIDIVE PR\u00c9COCE.")
        .left(199);
}

// Cycles the word list from index seed, joined by blanks, until the text reaches count characters.
// For example, count 10 and seed 0 give "AMOXICILLI", cut from the 12-letter first word. A blank
// left at the cut becomes X, so the text keeps exactly count characters and ends on a letter.
QString capitalWords(int count, int seed) {
    static const QStringList words =
        QStringLiteral(
            "AMOXICILLINE UN GRAMME MATIN ET SOIR PENDANT DIX JOURS PUIS CONTRÔLE ÉCHOGRAPHIQUE "
            "ÉPAISSISSEMENT MUQUEUX DU SINUS MAXILLAIRE GAUCHE AVEC NIVEAU LIQUIDE ; AVIS "
            "SPÉCIALISÉ EN CAS D'ÉCHEC OU DE RÉCIDIVE PRÉCOCE")
            .split(u' ');
    QString text;
    for (qsizetype i = seed; text.size() < count; ++i) {
        text += (text.isEmpty() ? QString() : QStringLiteral(" ")) + words[i % words.size()];
    }
    text.truncate(count);
    if (text.endsWith(u' ')) {
        text.back() = u'X';
    }
    return text;
}

// Returns each word of texts, repeats included, that the printed lines don't account for.
QStringList missingWords(const QStringList& texts, const QStringList& printed) {
    static const QRegularExpression blanks(QStringLiteral("[\\s]+"));
    std::vector<QStringList> lines;
    QHash<QString, int> left;
    for (const QString& line : printed) {
        lines.push_back(line.split(blanks, Qt::SkipEmptyParts));
        for (const QString& word : lines.back()) {
            ++left[word];
        }
    }
    // A word cut at a line's end goes on at the next line's start, over whole lines if long.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // A line's last word is also counted joined to the next line's first word, so a word
        // printed as "AB" then "C" still matches "ABC". The chain carries on only through lines
        // holding a single word.
        QString word = lines[i].isEmpty() ? QString() : lines[i].last();
        for (std::size_t j = i + 1; j < lines.size() && !word.isEmpty() && !lines[j].isEmpty();
             ++j) {
            word += lines[j].first();
            ++left[word];
            if (lines[j].size() > 1) {
                break;
            }
        }
    }
    QStringList missing;
    for (const QString& text : texts) {
        for (const QString& word : text.split(blanks, Qt::SkipEmptyParts)) {
            // Each printed word answers one source word. A count below zero means texts hold the
            // word more often than the page does.
            if (--left[word] < 0) {
                missing << word;
            }
        }
    }
    return missing;
}

// Always includes the details of decisions and results and each graph's comment. With wholeReport,
// it adds the patient columns, the conclusion, the indication and imaging details, the conditions
// band's texts and the doctor's lines. Items with an empty detail name add nothing.
QStringList typedTexts(const report::ExamReportInput& input, report::ReportWindow window,
                       bool wholeReport) {
    const report::PrintedReport& table = report::printedReport(window);
    const report::ExamRow& row = input.row;
    QStringList texts;
    std::vector<report::ReportItem> items = table.decisions;
    for (const std::vector<report::ReportItem>& column : table.results) {
        items.insert(items.end(), column.begin(), column.end());
    }
    if (wholeReport) {
        for (const char* column :
             {"Docteur_Patient", "Nom_Patient", "Prenom_Patient", "NumeroSS_Patient",
              "Date_Naissance_Patient", "Adresse1_Patient", "Adresse2_Patient",
              "CodePostal_Patient", "Ville_Patient", "Telephone1_Patient", "Telephone2_Patient",
              "Examen_Compatible"}) {
            texts << row.text(column);
        }
        items.insert(items.end(), table.indication.begin(), table.indication.end());
        items.insert(items.end(), table.imaging.begin(), table.imaging.end());
        if (table.band == report::PrintedReport::Band::ExaminationConditions) {
            texts << row.text("Condition_Position_Detail") << row.text("Condition_Remarque");
        }
        const report::DoctorDetails& d = input.doctor;
        texts << d.name << d.address1 << d.address2 << d.telephone << d.fax << d.registration;
    }
    for (const report::ReportItem& item : items) {
        if (!item.detail.isEmpty()) {
            texts << row.text(item.detail);
        }
    }
    for (int graph = 0; graph < table.graphs; ++graph) {
        texts << row.text(report::curveColumns(static_cast<std::size_t>(graph)).comment);
    }
    return texts;
}

report::ExamRow rowOf(const platform::Recordset& rows) {
    report::ExamRow row;
    for (int i = 0; i < rows.fieldCount(); ++i) {
        row.set(rows.fieldName(i), rows.field(i));
    }
    return row;
}

report::ExamRow blankExamRow() {
    // Built once, on the first call, from Examens_Complets in the built base. Every column is
    // present and Null, so tests set only the values they need.
    static const report::ExamRow blank = [] {
        platform::Database base(Base_Construite());
        const auto rows = base.openRecordset(QStringLiteral("Examens_Complets"));
        report::ExamRow row;
        for (int i = 0; i < rows->fieldCount(); ++i) {
            row.set(rows->fieldName(i), platform::Value());
        }
        return row;
    }();
    return blank;
}

void setProgramValues(report::ExamReportInput& input) {
    input.examType = 0;
    input.zones[0] = Zone_Sensible{7, 15, 68, 0, 0, 0, 1};
    input.zones[1] = Zone_Sensible{35, 50, 30, 0, 0, 0, 1};
    input.pointCount = 400;
    input.commissioningDate = QStringLiteral("01/01/99");
    input.doctor.name = QStringLiteral("Dr Lambert");
}

// Runs the library's smooth filter over 400 points with arguments 2 and 1. raw must hold at least
// 400 bytes, and the output is always 400 values.
std::function<std::vector<std::uint8_t>(const QByteArray&)> libraryFilter() {
    return [](const QByteArray& raw) {
        std::vector<std::uint8_t> out(400);
        quorel::SmoothFilter(reinterpret_cast<const std::uint8_t*>(raw.constData()), out.data(), 2,
                             1, 400);
        return out;
    };
}

// input.texts points at this object's own texts, so the ReportCase must outlive every use of its
// input.
ReportCase::ReportCase() : texts(numberedTexts()) {
    input.row = blankExamRow();
    setProgramValues(input);
    input.texts = &texts;
}

std::vector<PrintedLine> printedLines(const platform::RecordingPage& page) {
    std::vector<PrintedLine> lines;
    const auto& all = page.entries();
    // Starts at the second entry because a print's position and font come from the state after the
    // previous operation. A print recorded first of all is therefore not listed.
    for (std::size_t i = 1; i < all.size(); ++i) {
        const PageOperation::Kind kind = all[i].operation.kind;
        if (kind == PageOperation::Kind::PrintLine || kind == PageOperation::Kind::PrintOnLine) {
            const platform::PageState& before = all[i - 1].after;
            lines.push_back({all[i].operation.text, before.x, before.y, before});
        }
    }
    return lines;
}

std::vector<PrintedLine> linesFrom(const platform::RecordingPage& page, const QString& from,
                                   std::size_t count) {
    const std::vector<PrintedLine> all = printedLines(page);
    auto first = all.begin();
    // An empty from starts at the first line, and a from that was never printed gives an empty
    // result. At most count lines are returned, fewer where the page runs out first.
    while (first != all.end() && !from.isEmpty() && first->text != from) {
        ++first;
    }
    const auto last =
        first + static_cast<std::ptrdiff_t>(std::min<std::size_t>(count, all.end() - first));
    return {first, last};
}

}  // namespace corvanta::test
