/*
 * Builds the fixture that drives the program. It sets up a working folder whose COM1 setting names
 * either a missing file or a pseudo-terminal, an optional fixture database connection, and, built
 * lazily, the state and main window. Tests add rows through the fixture connection before
 * demarrer, which loads the window, ties it to the session end and registers the exam windows.
 * With a device, Ecrire and Lire_Commandes use the terminal's master side without blocking.
 */
#include "tests/support/workstation.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QThread>

namespace corvanta::test {

// Sample i is (depart + pas·i) mod 256: depart 90 with pas 0 gives a flat curve of 90s.
QByteArray Echantillons(int depart, int pas) {
    QByteArray samples(kTaille_Courbe, '\0');
    for (int i = 0; i < kTaille_Courbe; ++i)
        samples[i] = static_cast<char>((depart + pas * i) % 256);
    return samples;
}

Workstation::Workstation(const Options& options)
    : dossier(options.database), messages(options.reponse) {
    Application();
    // Without a device, COM1 names a file in the working folder, so the program finds no device on
    // its port.
    QString port = dossier.fichier(QStringLiteral("aucun-appareil"));
    if (options.device) {
        ligne = std::make_unique<simulator::PseudoTerminal>();
        port = QString::fromStdString(ligne->slavePath());
    }
    // The port is written before any window exists, so the start-up reads it.
    dossier.ecrire_reglage(QStringLiteral("PORTS"), QStringLiteral("COM1"), port);
    // Bytes the device sent earlier go in now, so they already wait in the driver when the program
    // opens the port.
    if (!options.sent_before.isEmpty()) {
        Ecrire(options.sent_before);
        QThread::msleep(50);  // time for the terminal to pass them to the other end
    }
    // Without a database, base stays null, and patient, courbe, examen and colonne need it.
    if (options.database)
        base = std::make_unique<platform::Database>(dossier.base());
}

// Only with a device is the window asked to close its application. The window goes before the
// state it was built on.
Workstation::~Workstation() {
    if (ligne && echo)
        echo->Fermer_Application();
    echo.reset();
    etat.reset();
}

Echo& Workstation::fenetre() {
    // Built once and reused. Terminer stores the exit code in fin, which stays -1 until then,
    // instead of ending the process.
    if (!echo) {
        etat = std::make_unique<Etat_Application>();
        echo = std::make_unique<Echo>(*etat);
        echo->Terminer = [this](int code) { fin = code; };
    }
    return *echo;
}

Echo& Workstation::demarrer(std::vector<Inscription_Fenetre> fenetres) {
    // A second start drops the window and state, so fenetre builds fresh ones as a new process
    // would.
    if (demarre_) {  // started again: a new process
        echo.reset();
        etat.reset();
    }
    demarre_ = true;
    fenetre().Form_Load();
    Relier_Fin_Session(*qApp, *echo);
    // Without a device, the start-up's message about the port is forgotten, so tests count only
    // their own boxes.
    if (!ligne)
        messages.boites.clear();
    // The factory captures the window list by value, so the list outlives this call.
    Enregistrer_Fenetres_Examen([fenetres](Fenetre_Principale& e, Etat_Application& etat) {
        return std::make_unique<Fenetres_Examen_Corvanta>(e, etat, fenetres);
    });
    return *echo;
}

Session_Essai Workstation::demander_fin_de_session(bool interaction) {
    Session_Essai session(interaction);
    // The session is returned so the test can read how often the program asked, freed or cancelled
    // it.
    echo->Fin_Session(session);
    return session;
}

void Workstation::quitter_session() {
    // sendEvent delivers the quit at once, so fin can be checked right after.
    QEvent quitter(QEvent::Quit);
    QCoreApplication::sendEvent(qApp, &quitter);
}

std::int64_t Workstation::patient(const QString& nom, const QString& prenom,
                                  const platform::Value& commentaire) {
    base->execute(QStringLiteral("INSERT INTO Patients (Nom_Patient, Prenom_Patient, "
                                 "Commentaire_Patient) VALUES (?, ?, ?)"),
                  {nom, prenom, commentaire});
    return base->lastInsertKey();
}

std::int64_t Workstation::courbe(std::int64_t patient, int type, const QString& date,
                                 const QByteArray& echantillons, int moyenne, int passebas,
                                 const platform::Value& commentaire) {
    base->execute(QStringLiteral("INSERT INTO Courbes (Code_Type, Code_Patient, DATE, "
                                 "Commentaire_Courbe, COURBE, MOYENNE, PASSEBAS) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                  {type, patient, date, commentaire, echantillons, moyenne, passebas});
    return base->lastInsertKey();
}

std::int64_t Workstation::examen(std::int64_t patient, int type, const QString& numero,
                                 std::int64_t droite, std::int64_t gauche,
                                 const std::vector<std::pair<QString, platform::Value>>& colonnes) {
    // The patient column's name holds a space, hence the quotes. Extra columns are appended by
    // name, and each value is bound through its own placeholder.
    QString noms = QStringLiteral(
        "\"Code_ Patient\", Code_Type, Num_Examen, "
        "Echogramme_Droit_Num_Courbe, Echogramme_Gauche_Num_Courbe");
    QString marques = QStringLiteral("?, ?, ?, ?, ?");
    std::vector<platform::Value> valeurs{patient, type, numero, droite, gauche};
    for (const auto& [nom, valeur] : colonnes) {
        noms += QStringLiteral(", ") + nom;
        marques += QStringLiteral(", ?");
        valeurs.push_back(valeur);
    }
    base->execute(QStringLiteral("INSERT INTO Examens (%1) VALUES (%2)").arg(noms, marques),
                  valeurs);
    return base->lastInsertKey();
}

platform::Value Workstation::colonne(std::int64_t examen, const QString& nom) {
    // The column name is inserted into the text; only the key is bound.
    return base->queryValue(QStringLiteral("SELECT %1 FROM Examens WHERE Code_Examen = ?").arg(nom),
                            {examen});
}

platform::Value Workstation::valeur(const QString& sql,
                                    const std::vector<platform::Value>& parametres) {
    // Reads through the program's connection, so it sees the program's writes; it needs the state
    // built by fenetre or demarrer.
    return etat->Base_Donnees->queryValue(sql, parametres);
}

int Workstation::nombre_courbes() {
    return static_cast<int>(valeur(QStringLiteral("SELECT COUNT(*) FROM Courbes"), {}).toInt32());
}

Fenetres_Examen_Corvanta* Workstation::fenetres() const {
    // demarrer registers a factory that makes Fenetres_Examen_Corvanta, which this cast relies on.
    return static_cast<Fenetres_Examen_Corvanta*>(echo->Fenetres_Examen_Chargees());
}

QByteArray Workstation::Lire_Commandes(int au_moins, int delai_ms) {
    QByteArray lu;
    // Each check reads at most 256 bytes, and only when poll reports some waiting, so it never
    // blocks.
    waitUntil(
        [&] {
            pollfd entree{ligne->masterFd(), POLLIN, 0};
            if (::poll(&entree, 1, 0) > 0 && (entree.revents & POLLIN) != 0) {
                char tampon[256];
                const ssize_t n = ::read(ligne->masterFd(), tampon, sizeof tampon);
                if (n > 0)
                    lu.append(tampon, n);
            }
            // The result may hold more than au_moins, since each read takes whatever is there.
            return lu.size() >= au_moins;
        },
        delai_ms);
    return lu;
}

QByteArray Workstation::Commandes_Pendant(int ms) {
    // A count no run reaches, so reading lasts the whole time given.
    return Lire_Commandes(1 << 30, ms);
}

void Workstation::Ecrire(const QByteArray& octets) {
    qsizetype fait = 0;
    // Loops until every byte is written. After a zero or failed write it waits up to 20 ms for
    // room, then retries.
    while (fait < octets.size()) {
        const ssize_t n =
            ::write(ligne->masterFd(), octets.constData() + fait, octets.size() - fait);
        if (n > 0) {
            fait += n;
            continue;
        }
        pollfd sortie{ligne->masterFd(), POLLOUT, 0};
        ::poll(&sortie, 1, 20);
    }
}

QByteArray Workstation::Envoyer_Trame(const QByteArray& trame) {
    Ecrire(trame);
    // Returns once at least one byte arrives, or empty after the default second.
    return Lire_Commandes(1);
}

namespace {

const QListWidgetItem* Ligne(const QListWidget* liste, int ligne) {
    const QListWidgetItem* item = liste->item(ligne);
    // A missing row records a failure without stopping the test; callers then give empty text or
    // key 0.
    if (item == nullptr)
        ADD_FAILURE() << liste->objectName().toStdString() << " has no line " << ligne << " of "
                      << liste->count();
    return item;
}

}  // namespace

QString Texte_Ligne(const QListWidget* liste, int ligne) {
    const QListWidgetItem* item = Ligne(liste, ligne);
    return item == nullptr ? QString() : item->text();
}

std::int64_t Cle_Ligne(const QListWidget* liste, int ligne) {
    const QListWidgetItem* item = Ligne(liste, ligne);
    return item == nullptr ? 0 : item->data(Qt::UserRole).toLongLong();
}

}  // namespace corvanta::test
