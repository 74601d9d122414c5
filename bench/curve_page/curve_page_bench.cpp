// The curve print page with everything on it (live curve, five comparison curves, four
// pins, a legend of five commented curves, the patient; two sheets): written as a PDF, and
// drawn on the recording printer alone; beside it the same page with five long comments of
// many lines, one over a sheet, and names at the window's limits, over several sheets.
// Last, the stored-curve page of one comment of 60,000 characters, in words or as one word
// broken between letters, printed whole over its many sheets.
// Target: the PDF under 300 ms.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <cmath>

#include "platform/recording_page.h"
#include "report_print/curve_page.h"
#include "report_print/printer_page.h"
#include "tests/support/application_test.h"

namespace {

using namespace corvanta;

report::CurvePageSamples echoes(int shift) {
    report::CurvePageSamples curve{};
    for (int i = 0; i < 400; ++i) {
        const double d = (i - 40.0 - 50 * shift) / 9.0;
        curve[i] = static_cast<std::uint8_t>(20 + (i * 7) % 11 + 200 * std::exp(-d * d));
    }
    return curve;
}

const report::CurvePageInput& fullPage() {
    static const Libelles texts = [] {
        Libelles t;
        for (int n = 30; n <= 52; ++n)
            t.set(1, n, QStringLiteral("Libellé %1").arg(n));
        return t;
    }();
    static const report::CurvePageInput input = [] {
        report::CurvePageInput in;
        in.texts = &texts;
        in.commissioningDate = QStringLiteral("01/01/99");
        in.patient = report::CurvePagePatient{QStringLiteral("DUPONT"), QStringLiteral("Jean"),
                                              QStringLiteral("1 60 01 75 123 456"),
                                              QStringLiteral("01/02/1960")};
        in.printedAt = QDateTime::currentDateTime();
        in.liveCurve = echoes(0);
        for (int z = 0; z < 4; ++z) {
            in.zones[z] = Zone_Sensible{10 * z + 5, 10 * z + 12, 60, 0, 0, 0, 1};
            in.peaks[z] = Zone_Sensible{0, 0, 0, 50 * z + 40, 60, 0, 1};
            in.pins[z] = QImage(21, 25, QImage::Format_RGB32);
            in.pins[z].fill(Qt::red);
        }
        for (int i = 0; i < 5; ++i) {
            in.comparisons.push_back({echoes(i + 1), QColor::fromHsv(60 * i, 255, 200)});
            in.legend.push_back({in.comparisons.back().colour, QStringLiteral("02/03/2026 D"),
                                 QStringLiteral("Contrôle.\r\nNiveau liquide.")});
        }
        return in;
    }();
    return input;
}

const report::CurvePageInput& longPage() {
    static const report::CurvePageInput input = [] {
        report::CurvePageInput in = fullPage();
        in.patient->surname = QStringLiteral("ÉCHEVERRÍA-MONTBÉLIARD D'ARCÈS");
        in.patient->givenName = QStringLiteral("Marie-Hélène Françoise Éléonor");
        const QString line = QStringLiteral(
            "Épaississement muqueux du sinus maxillaire droit à 12 mm de la paroi ; niveau "
            "liquide déclive après bascule de la tête en avant ; contrôle après huit jours.");
        for (std::size_t i = 0; i < in.legend.size(); ++i)
            in.legend[i].comment = QStringList(i == 0 ? 40 : 6, line).join(QStringLiteral("\r\n"));
        return in;
    }();
    return input;
}

// The stored-curve page of a comment of 60,000 characters: words of a practice's report, or
// one word.
report::CurvePageInput hugeCommentPage(bool oneWord) {
    report::CurvePageInput in = fullPage();
    in.mode = report::kCurvePageStoredCurve;
    in.storedCurve = QByteArray(400, '\x80');
    in.storedDate = QStringLiteral("12/03/2024 10:15:02");
    const QString words = QStringLiteral("Épaississement muqueux du sinus maxillaire droit ; ");
    in.storedComment =
        oneWord ? QString(60000, u'X') : words.repeated(60000 / words.size() + 1).left(60000);
    return in;
}

void toPdf(benchmark::State& state, const report::CurvePageInput& input) {
    test::Application();
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("Courbe DUPONT Jean.pdf"));
    for (auto _ : state) {
        auto page = report::openPdfPrinter(pdf);
        report::drawCurvePage(*page, input);
        page->endDocument();
    }
}

void CurvePageToPdf(benchmark::State& state) {
    toPdf(state, fullPage());
}
BENCHMARK(CurvePageToPdf)->Unit(benchmark::kMillisecond);

void LongCurvePageToPdf(benchmark::State& state) {
    toPdf(state, longPage());
}
BENCHMARK(LongCurvePageToPdf)->Unit(benchmark::kMillisecond);

void HugeCommentCurvePageToPdf(benchmark::State& state) {
    toPdf(state, hugeCommentPage(state.range(0) != 0));
}
BENCHMARK(HugeCommentCurvePageToPdf)
    ->ArgName("oneWord")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

void CurvePageRecorded(benchmark::State& state) {
    for (auto _ : state) {
        platform::RecordingPage page(QSizeF(200, 287));
        report::drawCurvePage(page, fullPage());
        benchmark::DoNotOptimize(page.entries().data());
    }
}
BENCHMARK(CurvePageRecorded)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
