// The import of another database file into the program's own.
#include <QDir>
#include <QFileDialog>
#include <QScopedValueRollback>
#include <functional>
#include <utility>

#include "app/boite_erreur.h"
#include "app/importation_base.h"
#include "main_window/echo.h"
#include "main_window/progression_import.h"
#include "platform/database.h"
#include "platform/database_error.h"
#include "platform/recordset.h"
#include "platform/sqlite_statement.h"
#include "widgets/message_boxes.h"

namespace corvanta {
namespace {

constexpr int kTexte_Erreur_Importation = 101;
constexpr int kTexte_Sans_Sinus = 102;

// An engine failure in the interface's language: what the program can say of it, or that
// the database reported an error, with the engine's own words after.
QString Panne_Importation(const Libelles& l, const Error& erreur) {
    // If Description_Erreur gives back only the engine's words, the program knows nothing more
    // precise. Label 101 is then shown with those words in parentheses after it.
    const QString moteur = QString::fromStdString(erreur.description());
    const QString texte = Description_Erreur(l, erreur);
    if (texte != moteur)
        return texte;
    return l(1, kTexte_Erreur_Importation) + QStringLiteral("\n(") + moteur + u')';
}

QString Designation_Ligne(const Libelles& l, const Refus_Import& refus) {
    // With no key, the row is named by its table, rank and column. With a key, by table, key and
    // column, where a blob key is shown as the hex of its first 16 bytes: bytes 01 AB give
    // x'01ab'.
    if (refus.cle.isNull())
        return l(1, 121).arg(refus.table).arg(refus.rang).arg(refus.colonne);
    const QString cle =
        refus.cle.kind() == platform::Value::Kind::Blob
            ? QStringLiteral("x'%1'").arg(QString::fromLatin1(refus.cle.toBlob().left(16).toHex()))
            : refus.cle.toText();
    return l(1, 120).arg(refus.table, cle, refus.colonne);
}

// What is wrong, in the interface's language; the engine's own text follows its line.
QString Motif_Refus(const Libelles& l, const Refus_Import& refus) {
    using R = Refus_Import::Raison;
    switch (refus.raison) {
        case R::Annulee:
            return l(1, 112);
        case R::Vue:
            return l(1, 117).arg(refus.table);
        case R::Table_Absente:
            return l(1, 118).arg(refus.table);
        case R::Colonne_Absente:
            return l(1, 119).arg(refus.table, refus.colonne);
        case R::Cle:
            return Designation_Ligne(l, refus) + u' ' + l(1, 122);
        case R::Entier:
            return Designation_Ligne(l, refus) + u' ' +
                   l(1, 123).arg(refus.minimum).arg(refus.maximum);
        case R::Valeur_Absente:
            return Designation_Ligne(l, refus) + u' ' + l(1, 124);
        case R::Texte:
            return Designation_Ligne(l, refus) + u' ' + l(1, 125);
        case R::Utf8:
            return Designation_Ligne(l, refus) + u' ' + l(1, 140);
        case R::Courbe:
            return Designation_Ligne(l, refus) + u' ' + l(1, 126);
        case R::Plus_De_Cle:
            return l(1, 127).arg(refus.table);
        case R::Moteur:
            // Given a failure object, the text is the table's line, when a table is known, then
            // Description_Erreur. Otherwise it is label 101 or the table's line, followed by the
            // engine's own words in parentheses.
            if (refus.panne) {
                return (refus.table.isEmpty() ? QString() : l(1, 128).arg(refus.table) + u'\n') +
                       Description_Erreur(l, *refus.panne);
            }
            return (refus.table.isEmpty() ? l(1, kTexte_Erreur_Importation)
                                          : l(1, 128).arg(refus.table)) +
                   QStringLiteral("\n(") + QString::fromStdString(refus.moteur) + u')';
    }
    // Reached only for a value outside the listed reasons.
    return {};
}

QString Bilan_Texte(const Libelles& l, const Bilan_Import& bilan) {
    QString texte = l(1, 113) + u'\n' +
                    l(1, 114).arg(bilan.patients).arg(bilan.courbes).arg(bilan.examens) + u'\n' +
                    l(1, 115)
                        .arg(bilan.patients_presents)
                        .arg(bilan.courbes_presentes)
                        .arg(bilan.examens_presentes);
    // The paragraph on ambiguous references is added only when there is at least one.
    if (bilan.references_ambigues != 0)
        texte += QStringLiteral("\n\n") + l(1, 116).arg(bilan.references_ambigues);
    return texte;
}

}  // namespace

QString Echo::Dialogue_Ouvrir_Base(const QString& titre) {
    QFileDialog dialogue(this, titre, etat_.Repertoire_Programme,
                         QStringLiteral("Fichiers MDB(*.mdb)"));
    dialogue.setAcceptMode(QFileDialog::AcceptOpen);
    dialogue.setFileMode(QFileDialog::ExistingFile);
    // A cancelled dialog, or one that returns no file, yields an empty path, which callers read as
    // "nothing chosen".
    if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty())
        return {};
    return dialogue.selectedFiles().constFirst();
}

void Echo::Bouton_Import_Click() {
    Importer_Base();
}

void Echo::Importer_Base() {
    // One import at a time: no input reaches this window during one, but a handler run
    // meanwhile could still ask.
    if (importation_en_cours_)
        return;
    // The rollback clears the flag on every return below, including the early ones.
    const QScopedValueRollback en_cours(importation_en_cours_, true);
    const Libelles& l = etat_.Libelle;
    const QString chemin = Choisir_Fichier_Import(l(1, 83));
    if (chemin.isEmpty())
        return;
    // Only the program's own databases, named after it, are taken.
    if (!chemin.contains(QStringLiteral("sinus"), Qt::CaseInsensitive)) {
        showWarning(this, l(1, 83),
                    l(1, kTexte_Sans_Sinus) + u'\n' + QDir::toNativeSeparators(chemin));
        return;
    }
    // The message comes back as a function, so it is shown only after the progress window is gone,
    // or dropped when the session has ended.
    const std::function<void()> dire = Executer_Import(chemin);
    // The session ended meanwhile: the program ends now that the import is over, with
    // nothing said.
    if (std::exchange(fin_session_attendue_, false)) {
        Terminer_Session();
        return;
    }
    dire();
}

std::function<void()> Echo::Executer_Import(const QString& chemin) {
    const Libelles& l = etat_.Libelle;
    platform::Database& base = *etat_.Base_Donnees;
    std::optional<Bilan_Import> bilan;
    try {
        // While the import runs, progression_ points at this window so that Terminer_Session can
        // stop it. The rollback restores the previous pointer on every exit.
        Progression_Import progression(this, l, Delai_Progression_Import);
        const QScopedValueRollback courante(progression_, &progression);
        bilan = progression.Executer(
            base, [&](const Suivi_Import& suivi) { return Importer_Fichier(base, chemin, suivi); });
        // The recordsets and the name list's lines are read on the import's thread, the
        // lists filled here.
        std::optional<Lignes_Patients> lignes;
        progression.Mettre_A_Jour(
            base,
            [&] {
                // All three recordsets are read again so that they see the rows the import added;
                // the curves recordset is requeried only if it is open.
                etat_.Table_Patients->requery();
                if (etat_.Table_Courbes)
                    etat_.Table_Courbes->requery();
                etat_.Table_Examens->requery();
                lignes = Lire_Lignes_Patients(*etat_.Table_Patients);
            },
            [&] {
                // The lines read on the import's thread are moved into the name list here.
                Remplir_Liste_Nom(std::move(lignes));
                if (fenetres_examen_)
                    fenetres_examen_->Donnees_Importees();
            });
    } catch (const Refus_Import& refus) {
        // A cancellation is told as information, not as a warning.
        if (refus.raison == Refus_Import::Raison::Annulee)
            return [this, &l] { showInformation(this, l(1, 83), l(1, 112)); };
        return
            [this, &l,
             texte = l(1, 97) + u'\n' + QDir::toNativeSeparators(chemin) + QStringLiteral("\n\n") +
                     Motif_Refus(l, refus)] { showWarning(this, l(1, 83), texte); };
    } catch (const Error& erreur) {
        // Imported, but the lists could not be brought up to date.
        if (bilan)
            return [this, &l, erreur] { showErrorBox(this, l, erreur); };
        // For a file that is no database, label 96 and the path are enough. Any other failure gets
        // label 97, the path, and the engine's explanation.
        QString texte = erreur.number() == platform::db_error::kNotADatabase ? l(1, 96) : l(1, 97);
        texte += QStringLiteral("\n") + QDir::toNativeSeparators(chemin);
        if (erreur.number() != platform::db_error::kNotADatabase)
            texte += QStringLiteral("\n\n") + Panne_Importation(l, erreur);
        return [this, &l, texte] { showWarning(this, l(1, 83), texte); };
    }
    // The returned closures hold a reference to etat_.Libelle, which stays valid for as long as
    // this window exists.
    return [this, &l, texte = Bilan_Texte(l, *bilan)] { showInformation(this, l(1, 83), texte); };
}

}  // namespace corvanta
