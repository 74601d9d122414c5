// One exam report with every block filled. Targets: under 5 ms on the recording page,
// under 500 ms to a PDF. Beside it, the report whose right curve has a comment of 60,000
// characters, in words or as one word, printed whole over its many sheets.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "report_print/print_exam_report.h"
#include "report_print/printer_page.h"
#include "tests/report_print/report_fixture.h"
#include "tests/support/application_test.h"
#include "tools/device_simulator/echo_curve.h"

namespace {

using namespace corvanta;

// A sinus exam with both curves, their comments and every finding ticked; the extreme one
// has every detail at 49 capitals and comments of four long lines, which take two sheets.
struct FullReport : test::ReportCase {
    explicit FullReport(bool extreme = false) {
        for (const char* curve : {"Courbes_Droites", "Courbes_Gauches"}) {
            // A new simulator is made with the same argument on each pass, so the right and left
            // curves are filled the same way.
            const auto samples = simulator::EchoCurve(7).next(400);
            const QString name = QString::fromLatin1(curve);
            // The first 400 bytes of the sample buffer are copied into the curve column as a byte
            // array.
            input.row.set(name + ".Courbe",
                          QByteArray(reinterpret_cast<const char*>(samples.data()), 400));
            input.row.set(name + ".DATE", "12/03/2024 10:02");
            input.row.set(name + ".Commentaire_Courbe", "Echo de paroi\r\na 12 mm");
        }
        for (const char* flag :
             {"Origine_Examen_Douleur", "Origine_Examen_Obstruction", "Origine_Examen_Fievre",
              "Imagerie_Face_Standard", "Imagerie_Scanner", "Echogramme_Droit_Occupe",
              "Echogramme_Gauche_Normal", "Decision_Scanner", "Decision_Traitement_Medical"}) {
            input.row.set(flag, 1);
        }
        input.row.set("Nom_Patient", "Durand");
        input.row.set("Prenom_Patient", "Marie");
        input.row.set("Num_Examen", "3");
        input.row.set("Code_Examen", 3);
        // The widest conclusion the window takes, on four lines.
        input.row.set("Examen_Compatible", QString(199, u'W'));
        // The filter comes from the test support, so the report prints with its columns as the
        // tests set them.
        input.filter = test::libraryFilter();
        // The ordinary report stops here; the extreme one overwrites both comments and the
        // conclusion set above and ticks the remaining findings.
        if (!extreme) {
            return;
        }
        // test::capitalWords is called with 60 and with 1 to 4, giving four different lines joined
        // by CRLF, as the short comments above are.
        const QString comment = QStringList{test::capitalWords(60, 1), test::capitalWords(60, 2),
                                            test::capitalWords(60, 3), test::capitalWords(60, 4)}
                                    .join("\r\n");
        for (const char* curve : {"Courbes_Droites", "Courbes_Gauches"}) {
            input.row.set(QString::fromLatin1(curve) + ".Commentaire_Courbe", comment);
        }
        const QString flags = QStringLiteral(
            "Origine_Examen_Ecoulement Origine_Examen_Autres_ORL Origine_Examen_Autres_CLI "
            "Origine_Examen_Biologiques Imagerie_Echo_B Echogramme_Droit_Normal "
            "Echogramme_Droit_Evocateur Echogramme_Droit_Autres Echogramme_Gauche_Occupe "
            "Echogramme_Gauche_Evocateur Echogramme_Gauche_Autres Decision_Lavage "
            "Decision_Traitement_Endoscopie Decision_Traitement_Chirurgical");
        // The names are split on single spaces, so each must be separated from the next by exactly
        // one space.
        for (const QString& flag : flags.split(u' ')) {
            input.row.set(flag, 1);
        }
        for (const char* list : {"Origine_Examen_Douleur_Type", "Origine_Examen_Ecoulement_Type",
                                 "Imagerie_Face_Standard_Status", "Imagerie_Echo_B_Status",
                                 "Imagerie_Scanner_Status"}) {
            input.row.set(list, 1);
        }
        // seed goes up after each call, so no two of the seven details share their text.
        int seed = 0;
        for (const char* detail :
             {"Origine_Examen_Autres_ORL_Detail", "Origine_Examen_Autres_CLI_Detail",
              "Origine_Examen_Biologiques_Detail", "Echogramme_Droit_Autres_Detail",
              "Echogramme_Gauche_Autres_Detail", "Decision_Traitement_Medical_Detail",
              "Decision_Traitement_Chirurgical_Detail"}) {
            input.row.set(detail, test::capitalWords(49, seed++));
        }
        // Replaces the 199-character conclusion set for the ordinary report.
        input.row.set("Examen_Compatible", test::capitalConclusion());
    }
};

void BM_ReportOnTheRecordingPage(benchmark::State& state) {
    // range(0) picks the variant, Arg(0) the ordinary report and Arg(1) the extreme one; the
    // fixture is built once, outside the timed loop.
    const FullReport report(state.range(0) != 0);
    for (auto _ : state) {
        // A fresh page on each pass keeps entries from earlier passes out of the count, and puts
        // the page's set-up inside the time.
        platform::RecordingPage page(QSizeF(200, 287));
        report::Imprimer_Compte_Rendu(page, report.input,
                                      report::printedReport(report::ReportWindow::Sinus));
        // Using the entry count keeps the drawing from being optimised away.
        benchmark::DoNotOptimize(page.entries().size());
    }
}
BENCHMARK(BM_ReportOnTheRecordingPage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ReportToAPdf(benchmark::State& state) {
    const FullReport report(state.range(0) != 0);
    QTemporaryDir folder;
    // Set before the loop, so each printExamReport call below opens a PDF document through this
    // factory, in the temporary folder.
    report::replacePrinterFactory(report::openPdfDocument);
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            report::printExamReport(report.input, report::ReportWindow::Sinus, folder.path()));
    }
}
BENCHMARK(BM_ReportToAPdf)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ReportWithAHugeCommentToAPdf(benchmark::State& state) {
    // Always the ordinary report; only the right curve's comment changes.
    FullReport report;
    const QString words = QStringLiteral("Épaississement muqueux du sinus maxillaire droit ; ");
    // The words are 51 characters, so 60000 / 51 + 1 = 1177 copies give 60,027 characters, cut to
    // exactly 60,000 by left.
    report.input.row.set("Courbes_Droites.Commentaire_Courbe",
                         state.range(0) != 0
                             ? QString(60000, u'X')
                             : words.repeated(60000 / words.size() + 1).left(60000));
    QTemporaryDir folder;
    report::replacePrinterFactory(report::openPdfDocument);
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            report::printExamReport(report.input, report::ReportWindow::Sinus, folder.path()));
    }
}
BENCHMARK(BM_ReportWithAHugeCommentToAPdf)
    ->ArgName("oneWord")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char* argv[]) {
    // Set unconditionally, so the run needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The application is created first, since applicationDirPath below reads it.
    corvanta::test::Application();
    // The texts and the exam columns come from the database the build made, one level
    // above bin/.
    if (qEnvironmentVariableIsEmpty("CORVANTA_BUILD_DIR")) {
        // Only filled when empty, so a value the caller exported is kept.
        qputenv("CORVANTA_BUILD_DIR",
                (QCoreApplication::applicationDirPath() + "/..").toLocal8Bit());
    }
    // Initialize takes its own flags from argc and argv, so the variable above is set before any
    // benchmark runs.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
