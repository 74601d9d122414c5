#include "app/boite_erreur.h"

#include <QDir>

#include "platform/database.h"
#include "platform/database_error.h"
#include "platform/safe_file.h"
#include "platform/serial_port.h"
#include "platform/settings_store.h"
#include "platform/sqlite_statement.h"

namespace corvanta {

namespace {

using platform::OutputFailure;

// The interface texts (form 4) that say why an output failed.
constexpr int kFichier_Non_Ecrit = 120;
constexpr int kImpression_Non_Aboutie = 121;
constexpr int kSans_Dossier = 122;
constexpr int kPremiere_Cause = 123;  // BadName, then the causes in their order up to 131
constexpr int kPresse_Papiers = 132;
constexpr int kAncien_Fichier_Garde = 133;
constexpr int kAucun_Fichier_Ecrit = 170;

QString Cause_Echec(const Libelles& libelle, const platform::OutputError& erreur) {
    const OutputFailure cause = erreur.cause();
    const QString nom = erreur.path();
    switch (cause) {
        case OutputFailure::NoFolder:
            return libelle(4, kSans_Dossier);
        case OutputFailure::Clipboard:
            return libelle(4, kPresse_Papiers);
        case OutputFailure::PrinterStart:
        case OutputFailure::PrinterStopped:
            return libelle(4, kImpression_Non_Aboutie).arg(nom) + u' ' +
                   libelle(4, kPremiere_Cause + static_cast<int>(cause) -
                                  static_cast<int>(OutputFailure::BadName));
        default:
            break;
    }
    QString texte = libelle(4, kFichier_Non_Ecrit).arg(nom) + u' ' +
                    libelle(4, kPremiere_Cause + static_cast<int>(cause) -
                                   static_cast<int>(OutputFailure::BadName));
    // The system's words, in whatever language it speaks, only where ours say nothing more.
    if (cause == OutputFailure::WriteFailed && !erreur.engineText().empty())
        texte += QStringLiteral(" (") + QString::fromStdString(erreur.engineText()) + u')';
    return texte + u'\n' +
           libelle(4, erreur.olderFileKept() ? kAncien_Fichier_Garde : kAucun_Fichier_Ecrit);
}

using platform::DatabaseFailure;

// The interface texts (form 1) that say what happened to a database file and what to do.
constexpr int kPremiere_Panne_Base = 150;  // DatabaseFailure::Busy, then the others in order
constexpr int kTable_Absente = 159;
constexpr int kVue_Absente = 160;
constexpr int kColonne_Absente = 161;
constexpr int kAutre_Fichier_Ouvert = 162;
constexpr int kFiche_Supprimee = 163;
constexpr int kArret_Demarrage = 164;
constexpr int kReglages_Non_Gardes = 166;
constexpr int kReglages_Non_Ecrits = 167;
constexpr int kBase_Reservee = 103;
constexpr int kImporte_Endommage = 193;
constexpr int kImporte_Verrouille = 194;
constexpr int kImporte_Illisible = 195;
constexpr int kUn_Fichier_Endommage = 196;
static_assert(kPremiere_Panne_Base + static_cast<int>(DatabaseFailure::Incomplete) == 158);

constexpr int kManquants_Nommes = 8;  // a file from elsewhere may lack everything

QString Manquants(const Libelles& libelle, const std::vector<platform::MissingObject>& manquants) {
    QStringList noms;
    for (const platform::MissingObject& m : manquants) {
        if (noms.size() == kManquants_Nommes) {
            noms << QStringLiteral("…");
            break;
        }
        noms << (!m.column.isEmpty() ? libelle(1, kColonne_Absente).arg(m.object, m.column)
                 : m.view            ? libelle(1, kVue_Absente).arg(m.object)
                                     : libelle(1, kTable_Absente).arg(m.object));
    }
    return noms.join(QStringLiteral(", "));
}

// What happened to the file at fault and what to do. A file being imported is said as
// such, the program's own database cleared, so that no one puts a backup copy of it back
// for nothing; its absence, or a file not of this program, read as the program's own would.
// Where the engine does not say which file is damaged, no advice to replace any of them.
QString Texte_Panne(const Libelles& libelle, const platform::DatabaseError& erreur) {
    using platform::FailedFile;
    const QStringList& fichiers = erreur.files();
    const DatabaseFailure panne = erreur.failure();
    if (erreur.failedFile() == FailedFile::Attached && panne != DatabaseFailure::Missing &&
        panne != DatabaseFailure::NotCorvanta && panne != DatabaseFailure::Incomplete) {
        const int texte = panne == DatabaseFailure::Damaged ? kImporte_Endommage
                          : panne == DatabaseFailure::Busy  ? kImporte_Verrouille
                                                            : kImporte_Illisible;
        return libelle(1, texte).arg(fichiers.value(0));
    }
    if (erreur.failedFile() == FailedFile::Unsure && panne == DatabaseFailure::Damaged)
        return libelle(1, kUn_Fichier_Endommage).arg(fichiers.join(u", "));
    if (panne == DatabaseFailure::Incomplete) {
        return libelle(1, kPremiere_Panne_Base + static_cast<int>(panne))
            .arg(fichiers.value(0), Manquants(libelle, erreur.missing()));
    }
    QString texte =
        libelle(1, kPremiere_Panne_Base + static_cast<int>(panne)).arg(fichiers.value(0));
    if (erreur.failedFile() == FailedFile::Unsure &&
        (panne == DatabaseFailure::Busy || panne == DatabaseFailure::Unreachable)) {
        texte += u'\n' + libelle(1, kAutre_Fichier_Ouvert).arg(fichiers.mid(1).join(u", "));
    }
    return texte;
}

QString Panne_Base(const Libelles& libelle, const platform::DatabaseError& erreur) {
    QString texte = Texte_Panne(libelle, erreur);
    if (!erreur.engineText().empty())
        texte += QStringLiteral("\n(") + QString::fromStdString(erreur.engineText()) + u')';
    return texte;
}

// The interface texts (form 1) that say why the serial port failed: "Port COM" and the
// number, then "does not exist" or "is in use"; from PermissionDenied to SettingsRefused,
// one text per cause in their order; a failed write.
constexpr int kPort_Com = 69;
constexpr int kPort_Occupe = 70;
constexpr int kPort_Introuvable = 71;
constexpr int kPort_Non_Autorise = 172;
constexpr int kEcriture_Port = 182;
static_assert(kPort_Non_Autorise +
                  static_cast<int>(platform::SerialPortError::Cause::SettingsRefused) -
                  static_cast<int>(platform::SerialPortError::Cause::PermissionDenied) ==
              175);

QString Panne_Port(const Libelles& libelle, const platform::SerialPortError& erreur) {
    using Cause = platform::SerialPortError::Cause;
    const Cause cause = erreur.cause();
    if (cause == Cause::Missing || cause == Cause::Busy) {
        return libelle(1, kPort_Com) + Nombre_Avec_Signe(erreur.portNumber()) + u' ' +
               libelle(1, cause == Cause::Missing ? kPort_Introuvable : kPort_Occupe);
    }
    const int numero = cause == Cause::WriteFailed ? kEcriture_Port
                                                   : kPort_Non_Autorise + static_cast<int>(cause) -
                                                         static_cast<int>(Cause::PermissionDenied);
    QString texte = libelle(1, numero).arg(erreur.device());
    // The system's words, in whatever language it speaks, only where ours say nothing more.
    if (!erreur.systemText().isEmpty())
        texte += QStringLiteral(" (") + erreur.systemText() + u')';
    return texte;
}

}  // namespace

QString Description_Erreur(const Libelles& libelle, const Error& erreur) {
    if (const auto* sortie = dynamic_cast<const platform::OutputError*>(&erreur))
        return Cause_Echec(libelle, *sortie);
    if (const auto* base = dynamic_cast<const platform::DatabaseError*>(&erreur))
        return Panne_Base(libelle, *base);
    if (const auto* reglages = dynamic_cast<const platform::SettingsError*>(&erreur)) {
        return libelle(1, reglages->notSettings() ? kReglages_Non_Gardes : kReglages_Non_Ecrits)
            .arg(QDir::toNativeSeparators(reglages->path()));
    }
    if (const auto* port = dynamic_cast<const platform::SerialPortError*>(&erreur))
        return Panne_Port(libelle, *port);
    if (erreur.number() == platform::db_error::kRecordDeleted)
        return libelle(1, kFiche_Supprimee);
    if (dynamic_cast<const platform::ConnectionReserved*>(&erreur) != nullptr)
        return libelle(1, kBase_Reservee);
    return QString::fromStdString(erreur.description());
}

QString Texte_Arret_Demarrage(const Libelles& libelle, const Error& erreur) {
    return libelle(1, kArret_Demarrage) + QStringLiteral("\n\n") +
           Description_Erreur(libelle, erreur);
}

QString Nombre_Avec_Signe(long long valeur) {
    return valeur >= 0 ? QStringLiteral(" ") + QString::number(valeur) : QString::number(valeur);
}

Texte_Erreur Composer_Erreur(const Libelles& libelle, const Error& erreur, int form) {
    Texte_Erreur texte;
    texte.titre = libelle(form, 44);
    texte.message = libelle(form, 42) + QStringLiteral(" # ") + Nombre_Avec_Signe(erreur.number()) +
                    QStringLiteral(" ") + libelle(form, 43) + QStringLiteral(" ") +
                    QString::fromStdString(erreur.source()) + QStringLiteral("\n") +
                    Description_Erreur(libelle, erreur);
    return texte;
}

}  // namespace corvanta
