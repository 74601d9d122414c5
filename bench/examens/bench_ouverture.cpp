// Opening each exam window on the large clinic database (100,000 patients, 20,000 exams of
// the window's type), with the usual few dozen names and with realistic ones (tens of
// thousands of distinct surnames): the set-up lists the exams and every patient, then the
// window is shown. Target: under 150 ms. One opening a repetition; min and median.
//
// The program and its working folder (a copy of the large database in TMPDIR) go before the
// end of main, whether the run ends, fails or is interrupted (Ctrl-C, a termination): a
// window destroyed among the static objects at exit would outlive the toolkit's own.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QCoreApplication>
#include <QListWidget>
#include <algorithm>
#include <csignal>
#include <memory>
#include <utility>

#include "bench/examens/programme_examens.h"
#include "exams/examen_plevre.h"
#include "exams/examen_tumeur.h"

namespace {

using namespace corvanta;

std::unique_ptr<bench::Programme_Examens> programme;
bool realistes = false;

// One program at a time: the one of the names asked for.
bench::Programme_Examens& Le_Programme(bool noms_realistes) {
    if (!programme || realistes != noms_realistes) {
        programme.reset();
        programme = std::make_unique<bench::Programme_Examens>(&Echo::Menu_Sinus_Maxillaires,
                                                               noms_realistes);
        realistes = noms_realistes;
    }
    return *programme;
}

// The signal that asked the run to stop; a second one ends it at once.
volatile std::sig_atomic_t interruption = 0;

extern "C" void Interrompre(int signal) {
    interruption = signal;
    std::signal(signal, SIG_DFL);
}

// The benchmark whose repetitions have begun. Once the run is interrupted it ends its few
// openings left (the library cannot mix skipped and measured repetitions of one benchmark),
// and every later benchmark is skipped.
using Menu = QAction* Echo::*;
std::pair<Menu, bool> commence{};

template <class F>
void Ouvrir(benchmark::State& state, QAction* Echo::*menu, bool noms_realistes) {
    const std::pair<Menu, bool> celui_ci{menu, noms_realistes};
    if (interruption != 0 && commence != celui_ci) {
        state.SkipWithError("interrupted");
        return;
    }
    commence = celui_ci;
    bench::Programme_Examens& p = Le_Programme(noms_realistes);
    const std::size_t avant = p.messages.boites.size();
    for (auto _ : state) {
        state.PauseTiming();
        p.Fermer_Fenetre(menu);
        state.ResumeTiming();
        p.echo->Menu_Gestion_Examens->trigger();
        QCoreApplication::processEvents();
    }
    state.counters["exams"] = p.fenetre<F>().Nombre_Examens;
    state.counters["patients"] = p.fenetre<F>().Combo_Nom_Patient->count();
    p.Sans_Message(state, avant);
}

double Plus_Court(const std::vector<double>& temps) {
    return *std::min_element(temps.begin(), temps.end());
}

void Reglages(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(9)
        ->ReportAggregatesOnly(true)
        ->ComputeStatistics("min", Plus_Court);
}

using Ouverture = void (*)(benchmark::State&, QAction* Echo::*, bool);
const Ouverture Ouvrir_Sinus = Ouvrir<Examen_Sinus>;
const Ouverture Ouvrir_Plevre = Ouvrir<Examen_Plevre>;
const Ouverture Ouvrir_Tumeur = Ouvrir<Examen_Tumeur>;

BENCHMARK_CAPTURE(Ouvrir_Sinus, Noms_Usuels, &Echo::Menu_Sinus_Maxillaires, false)->Apply(Reglages);
BENCHMARK_CAPTURE(Ouvrir_Plevre, Noms_Usuels, &Echo::Menu_Plevre, false)->Apply(Reglages);
BENCHMARK_CAPTURE(Ouvrir_Tumeur, Noms_Usuels, &Echo::Menu_Tumeur, false)->Apply(Reglages);
BENCHMARK_CAPTURE(Ouvrir_Sinus, Noms_Realistes, &Echo::Menu_Sinus_Maxillaires, true)
    ->Apply(Reglages);
BENCHMARK_CAPTURE(Ouvrir_Plevre, Noms_Realistes, &Echo::Menu_Plevre, true)->Apply(Reglages);
BENCHMARK_CAPTURE(Ouvrir_Tumeur, Noms_Realistes, &Echo::Menu_Tumeur, true)->Apply(Reglages);

}  // namespace

int main(int argc, char** argv) {
    std::signal(SIGINT, Interrompre);
    std::signal(SIGTERM, Interrompre);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    programme.reset();
    if (interruption != 0)
        std::raise(interruption);
    return 0;
}
