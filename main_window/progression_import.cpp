#include "main_window/progression_import.h"

#include <QApplication>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <exception>
#include <limits>
#include <optional>
#include <semaphore>
#include <thread>
#include <vector>

#include "app/libelle.h"
#include "platform/database.h"

namespace corvanta {
namespace {

// How often the events run while the lists are brought up to date.
constexpr qint64 kPas_Ms = 50;

}  // namespace

// Escape, once the window offers no Cancel, and the close box (through reject) ask to
// stop, as Cancel does; the window itself stays until the import is over.
class Progression_Import::Fenetre : public QProgressDialog {
  public:
    using QProgressDialog::QProgressDialog;

  protected:
    void reject() override { emit canceled(); }
};

// While the import runs, the windows open when it began (the progress window aside) hear
// no input and no close request from the user, in whatever event loop these come: they
// are dropped, as under a modal window. Windows opened since (a message) hear them. The
// ticks of timers that belong to windows other than the main window and the progress
// window are held back: a held tick comes again at the timer's next interval, and goes
// through once the import is over.
class Progression_Import::Garde : public QObject {
  public:
    Garde(const QWidget* principale, const QWidget* progression)
        : principale_(principale), progression_(progression) {
        for (QWidget* fenetre : QApplication::topLevelWidgets()) {
            if (fenetre != progression)
                sourdes_.emplace_back(fenetre);
        }
        qApp->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override {
        if (evenement->type() == QEvent::Timer)
            return Minuterie_Retenue(objet);
        const bool fermeture = evenement->type() == QEvent::Close && evenement->spontaneous();
        if (!fermeture && !Entree_Utilisateur(evenement->type()))
            return false;
        const QWidget* fenetre = Fenetre_De(objet);
        if (fenetre != nullptr && std::none_of(sourdes_.begin(), sourdes_.end(),
                                               [&](const auto& f) { return f.data() == fenetre; }))
            return false;
        evenement->ignore();
        return true;
    }

  private:
    static bool Entree_Utilisateur(QEvent::Type type) {
        switch (type) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::MouseMove:
            case QEvent::NonClientAreaMouseButtonPress:
            case QEvent::NonClientAreaMouseButtonRelease:
            case QEvent::NonClientAreaMouseButtonDblClick:
            case QEvent::NonClientAreaMouseMove:
            case QEvent::Wheel:
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
            case QEvent::ShortcutOverride:
            case QEvent::Shortcut:
            case QEvent::InputMethod:
            case QEvent::ContextMenu:
            case QEvent::TouchBegin:
            case QEvent::TouchUpdate:
            case QEvent::TouchEnd:
            case QEvent::TouchCancel:
            case QEvent::TabletPress:
            case QEvent::TabletMove:
            case QEvent::TabletRelease:
            case QEvent::NativeGesture:
            case QEvent::DragEnter:
            case QEvent::DragMove:
            case QEvent::Drop:
                return true;
            default:
                return false;
        }
    }

    // The top-level window an event's receiver belongs to: a widget's, a native window's,
    // or the nearest widget's among its owners (a menu entry's shortcut); null when none.
    static const QWidget* Fenetre_De(const QObject* objet) {
        if (const auto* natif = qobject_cast<const QWindow*>(objet)) {
            for (const QWidget* fenetre : QApplication::topLevelWidgets()) {
                if (fenetre->windowHandle() == natif)
                    return fenetre;
            }
            return nullptr;
        }
        for (; objet != nullptr; objet = objet->parent()) {
            if (const auto* widget = qobject_cast<const QWidget*>(objet))
                return widget->window();
        }
        return nullptr;
    }

    bool Minuterie_Retenue(const QObject* objet) const {
        if (qobject_cast<const QTimer*>(objet) == nullptr)
            return false;
        const QWidget* fenetre = Fenetre_De(objet->parent());
        return fenetre != nullptr && fenetre != principale_ && fenetre != progression_;
    }

    const QWidget* principale_;
    const QWidget* progression_;
    std::vector<QPointer<QWidget>> sourdes_;
};

Progression_Import::Progression_Import(QWidget* principale, const Libelles& libelle,
                                       std::chrono::milliseconds delai)
    : libelle_(libelle), delai_(delai), fenetre_(std::make_unique<Fenetre>(principale)) {
    fenetre_->setWindowTitle(libelle(1, 83));
    fenetre_->setLabelText(libelle(1, 110));
    // The window's own button: another one put in its place would leave the first one's
    // Escape key behind, and two Escape keys answer none.
    fenetre_->setCancelButtonText(libelle(1, 111));
    annuler_ = fenetre_->findChild<QPushButton*>();
    fenetre_->setRange(0, 0);
    fenetre_->setWindowModality(Qt::ApplicationModal);
    fenetre_->setAutoClose(false);
    fenetre_->setAutoReset(false);
    fenetre_->setMinimumDuration(std::numeric_limits<int>::max());
    // Its own answer to Cancel hides it at once: the import answers instead. The toolkit
    // makes that connection by name, which only a disconnection by name undoes.
    const bool defaite =
        QObject::disconnect(fenetre_.get(), SIGNAL(canceled()), fenetre_.get(), SLOT(cancel()));
    Q_ASSERT(defaite);
    Q_UNUSED(defaite);
    QObject::connect(fenetre_.get(), &QProgressDialog::canceled, fenetre_.get(),
                     [this] { Demander_Arret(); });
    fenetre_->reset();
    fenetre_->hide();
    garde_ = std::make_unique<Garde>(principale, fenetre_.get());
    QApplication::setOverrideCursor(Qt::WaitCursor);
    montrer_ = new QTimer(fenetre_.get());
    montrer_->setObjectName(QLatin1String(kMinuterie_Montrer));
    montrer_->setSingleShot(true);
    montrer_->setTimerType(Qt::PreciseTimer);
    QObject::connect(montrer_, &QTimer::timeout, fenetre_.get(), [this] { Montrer_Si_Temps(); });
    depuis_.start();
    montrer_->start(static_cast<int>(delai_.count()));
}

Progression_Import::~Progression_Import() {
    QApplication::restoreOverrideCursor();
}

Bilan_Import Progression_Import::Executer(platform::Database& base, const Travail& travail) {
    std::optional<Bilan_Import> bilan;
    En_Fond(base, [&] { bilan = travail([this](bool derniere) { return Repondre(derniere); }); });
    return *bilan;
}

void Progression_Import::Mettre_A_Jour(platform::Database& base,
                                       const std::function<void()>& lecture,
                                       const std::function<void()>& affichage) {
    Annoncer_Mise_A_Jour();
    En_Fond(base, lecture);
    qint64 dernier = depuis_.elapsed();
    const platform::Database::Watch veille(base, [&] {
        if (depuis_.elapsed() - dernier < kPas_Ms)
            return true;
        const platform::Database::Reservation personne(base, std::thread::id());
        Montrer_Si_Temps();
        QCoreApplication::processEvents();
        dernier = depuis_.elapsed();
        return true;
    });
    affichage();
}

void Progression_Import::En_Fond(platform::Database& base, const std::function<void()>& travail) {
    std::atomic<bool> fini{false};
    std::exception_ptr erreur;
    // The thread waits for the connection to be reserved to it before its first statement.
    std::binary_semaphore depart(0);
    bool reservee = false;
    std::thread fil([&] {
        depart.acquire();
        if (reservee) {
            try {
                travail();
            } catch (...) {
                erreur = std::current_exception();
            }
        }
        fini.store(true);
        // Wakes this thread's event loop.
        QMetaObject::invokeMethod(
            qApp, [] {}, Qt::QueuedConnection);
    });
    // Outlives the thread: the connection is nobody else's until the thread has ended.
    std::optional<platform::Database::Reservation> reservation;
    {
        // Lets the thread go and joins it whatever happens here, asking the import to stop
        // first.
        struct Fin {
            std::thread& fil;
            std::binary_semaphore& depart;
            std::atomic<int>& etat;
            bool parti = false;
            ~Fin() {
                int attendu = En_Cours;
                etat.compare_exchange_strong(attendu, Arret_Demande);
                if (!parti)
                    depart.release();
                fil.join();
            }
        } fin{fil, depart, etat_};
        reservation.emplace(base, fil.get_id());
        reservee = true;
        depart.release();
        fin.parti = true;
        while (!fini.load()) {
            Montrer_Si_Temps();
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
    }
    if (erreur)
        std::rethrow_exception(erreur);
}

bool Progression_Import::Repondre(bool derniere) {
    if (!derniere)
        return etat_.load(std::memory_order_relaxed) != Arret_Demande;
    int attendu = En_Cours;
    if (!etat_.compare_exchange_strong(attendu, Engagee))
        return false;
    QMetaObject::invokeMethod(
        fenetre_.get(), [this] { Annoncer_Mise_A_Jour(); }, Qt::QueuedConnection);
    return true;
}

void Progression_Import::Demander_Arret() {
    int attendu = En_Cours;
    if (!etat_.compare_exchange_strong(attendu, Arret_Demande))
        return;
    fenetre_->setLabelText(libelle_(1, 141));
    annuler_->setEnabled(false);
}

void Progression_Import::Annoncer_Mise_A_Jour() {
    etat_.store(Engagee);
    if (annuler_ == nullptr)
        return;
    fenetre_->setCancelButton(nullptr);  // deletes the button
    annuler_ = nullptr;
    fenetre_->setLabelText(libelle_(1, 142));
}

void Progression_Import::Montrer_Si_Temps() {
    if (fenetre_->isVisible())
        return;
    const qint64 reste = delai_.count() - depuis_.elapsed();
    if (reste <= 0)
        fenetre_->show();
    else if (!montrer_->isActive())
        montrer_->start(static_cast<int>(reste));
}

}  // namespace corvanta
