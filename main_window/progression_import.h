#pragma once

#include <QElapsedTimer>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>

#include "app/importation_base.h"

class QObject;
class QPushButton;
class QTimer;
class QWidget;

namespace corvanta {

class Libelles;

namespace platform {
class Database;
}

// An import as the user sees it while it runs: the wait cursor at once, then, once it
// has lasted `delai`, a progress window whose Cancel button, Escape key and close box ask
// it to stop. The window then says it is stopping, and stays until it has. It shows on
// time whatever its timer does: a tick that comes early arms it again for what is left.
//
// The engine work runs on a thread of its own (Executer) while this thread keeps the
// window answering. The connection is reserved to that thread before it runs a statement,
// until it has ended: this thread never uses it meanwhile, and a call from here fails
// (platform::ConnectionReserved) instead of reaching the engine.
//
// From construction to destruction, whatever event loop runs (the receive loop's
// included): the user's input and close requests reach only the progress window and the
// windows opened since (a message some handler shows); the windows open before hear
// nothing, as under a modal window, and what they were sent is dropped, not kept for later.
// The timers of the program's other windows, which read the database, are held back until
// the import is over. The main window's own timers and the device's frames only talk to the
// device and go on.
//
// Once the import has answered its last question it can no longer be stopped: the window
// offers no Cancel and says the lists are being brought up to date (Mettre_A_Jour). The
// cursor and the window stay until this object goes.
class Progression_Import {
  public:
    Progression_Import(QWidget* principale, const Libelles& libelle,
                       std::chrono::milliseconds delai);
    ~Progression_Import();
    Progression_Import(const Progression_Import&) = delete;
    Progression_Import& operator=(const Progression_Import&) = delete;

    using Travail = std::function<Bilan_Import(const Suivi_Import& suivi)>;
    // Runs `travail` on a thread of its own, which alone uses `base` meanwhile; returns what
    // it returns, or throws what it threw.
    Bilan_Import Executer(platform::Database& base, const Travail& travail);
    // Once the import is done, the window saying the lists are being brought up to date:
    // `lecture` (the engine's reads) on a thread of its own as above, then `affichage` here,
    // the events other than the user's running every few engine steps on `base` so that the
    // window is still drawn (the connection is closed to them meanwhile).
    void Mettre_A_Jour(platform::Database& base, const std::function<void()>& lecture,
                       const std::function<void()>& affichage);
    // Asks the import to stop as its Cancel does; past its last question it ends whole.
    void Arreter() { Demander_Arret(); }

    // The name of the single-shot timer, a child of the progress window, that shows it.
    static constexpr const char* kMinuterie_Montrer = "Montrer_Progression";

  private:
    class Fenetre;
    class Garde;
    enum Etat : int { En_Cours, Arret_Demande, Engagee };

    void En_Fond(platform::Database& base, const std::function<void()>& travail);
    // On the import's thread: a question of the engine (Suivi_Import).
    bool Repondre(bool derniere);
    void Demander_Arret();
    void Annoncer_Mise_A_Jour();
    void Montrer_Si_Temps();

    const Libelles& libelle_;
    std::chrono::milliseconds delai_;
    std::unique_ptr<Fenetre> fenetre_;
    QPushButton* annuler_ = nullptr;  // owned by the window while it offers one
    QTimer* montrer_ = nullptr;       // owned by the window
    std::unique_ptr<Garde> garde_;
    QElapsedTimer depuis_;
    std::atomic<int> etat_{En_Cours};
};

}  // namespace corvanta
