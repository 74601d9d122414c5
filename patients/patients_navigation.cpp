// The patient list, the display of the current record and browsing.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <algorithm>

#include "app/lignes_patients.h"
#include "patients/fiche_patient.h"
#include "patients/patients.h"
#include "platform/database.h"
#include "platform/recordset.h"
#include "platform/sqlite_statement.h"
#include "widgets/keyed_list.h"
#include "widgets/message_boxes.h"
#include "widgets/text_limits.h"
#include "widgets/text_lines.h"

namespace corvanta {

namespace {

// Runs one step of a handler that passes over failures.
template <typename Etape>
void Passer(Etape&& etape) {
    try {
        etape();
    } catch (const Error&) {
    }
}

}  // namespace

void Patients::Form_Load() {
    Etat_Recherche = 0;
    Appliquer_Libelles();
    // No patient was shown before this opening.
    Code_Patient_Affiche = 0;
    Suivre_Saisie_Permise();
    bool supprime = false;
    try {
        platform::Recordset& table = Table();
        Remplir_Lignes();
        const std::int64_t courant = etat_.Code_Patient_Courant;
        const bool trouve = courant != 0 && table.moveToKey(courant);
        if (!trouve)
            Aller_Premiere_Ligne();
        // Left out of a search, he is simply not listed; gone from the file, the user is told.
        supprime = courant != 0 && !trouve &&
                   Base()
                       .queryValue(QStringLiteral("SELECT 1 FROM Patients WHERE Code_Patient = ?"),
                                   {courant})
                       .isNull();
    } catch (const Error& erreur) {
        Erreur(erreur);
    }
    if (supprime)
        Patient_Supprime_Ailleurs(32, std::nullopt);
    else
        Afficher_Patient();
    Filtre_Recherche.clear();
    Parametres_Recherche.clear();
}

void Patients::Remplir_Lignes() {
    const QSignalBlocker bloque(Liste_Patients);
    platform::Recordset& table = Table();
    if (table.recordCount() == 0) {
        Liste_Patients->setLines({}, {});
        return;
    }
    Nombre_Patients = table.recordCount();
    // Patients deleted by another copy of the program since the recordset was opened are
    // left out.
    Lignes_Patients lignes = Lire_Lignes_Patients(table);
    Liste_Patients->setLines(std::move(lignes.textes), std::move(lignes.cles));
    table.moveLast();
    table.moveNext();
}

void Patients::Aller_Premiere_Ligne() {
    if (Liste_Patients->count() != 0)
        Table().moveToKey(Liste_Patients->key(0));
}

// The line at the record's position, unless rows deleted elsewhere were left out of the
// list: then the line that keeps its key.
int Patients::Ligne_De(int position, std::int64_t cle) const {
    if (position >= 0 && position < Liste_Patients->count() && Liste_Patients->key(position) == cle)
        return position;
    return Liste_Patients->rowOfKey(cle);
}

void Patients::Selectionner_Ligne(int ligne) {
    const QSignalBlocker bloque(Liste_Patients);
    if (ligne >= 0 && ligne < Liste_Patients->count()) {
        Liste_Patients->setCurrentRow(ligne);
    } else {
        Liste_Patients->setCurrentRow(-1);
        Liste_Patients->clearSelection();
    }
}

void Patients::Afficher_Patient() {
    setWindowTitle(etat_.Libelle(5, 15));
    Effacer_Champs();
    // The boxes now show a stored record (or none): a later save must not add it again.
    Mode_Ajout = 0;
    const std::int64_t precedent = Code_Patient_Affiche;
    Code_Patient_Affiche = 0;
    affiche_.forget();
    const auto suivre = qScopeGuard([this] { Suivre_Saisie_Permise(); });
    try {
        platform::Recordset& table = Table();
        if (table.eof() || table.bof()) {
            Selectionner_Ligne(-1);
            return;
        }
        Code_Patient_Affiche = table.currentKey();
        Selectionner_Ligne(Ligne_De(table.absolutePosition(), Code_Patient_Affiche));
        for (const Champ& champ : Champs()) {
            const platform::Value valeur = table.field(QString::fromLatin1(champ.colonne));
            if (valeur.isNull())
                continue;
            QString texte = valeur.toText();
            if (champ.boite == Date_Naissance)
                texte = Date_Naissance_Affichee(texte);
            // A longer text stored from elsewhere is shown whole, so that a save keeps it.
            champ.boite->setText(texte);
        }
        const platform::Value commentaire = table.field(QStringLiteral("Commentaire_Patient"));
        if (!commentaire.isNull())
            showStoredText(Commentaire, commentaire.toText());
        affiche_.noteShown(Champs_Fiche(),
                           [&table](const QString& colonne) { return table.field(colonne); });
    } catch (const Error& erreur) {
        // Deleted elsewhere since the list was read: back to the patient shown before.
        if (erreur.number() == platform::db_error::kRecordDeleted && !relecture_) {
            Patient_Supprime_Ailleurs(
                32, precedent != 0 ? std::optional<std::int64_t>(precedent) : std::nullopt);
            return;
        }
        Erreur(erreur);
    }
}

void Patients::Effacer_Champs() {
    for (const Champ& champ : Champs()) {
        champ.boite->clear();
        limitTyping(champ.boite, champ.limite);
    }
    showStoredText(Commentaire, QString());
}

void Patients::Suivre_Saisie_Permise() {
    const bool permise = Mode_Ajout == 1 || Code_Patient_Affiche != 0 || Etat_Recherche == 1;
    for (const Champ& champ : Champs())
        champ.boite->setEnabled(permise);
    Commentaire->setEnabled(permise);
}

bool Patients::Saisie_A_Perdre() const {
    if (Mode_Ajout == 1) {
        for (const Champ& champ : Champs()) {
            if (!champ.boite->text().isEmpty())
                return true;
        }
        return !Commentaire->toPlainText().isEmpty();
    }
    return Code_Patient_Affiche != 0 && !affiche_.changed().empty();
}

bool Patients::Abandon_Accepte() {
    if (!Saisie_A_Perdre())
        return true;
    const bool nouveau = Mode_Ajout == 1;
    raise();
    return confirm(this, etat_.Libelle(5, nouveau ? 34 : 36), etat_.Libelle(5, nouveau ? 35 : 37));
}

void Patients::Oublier_Saisie() {
    Mode_Ajout = 0;
    affiche_.forget();
}

void Patients::Liste_Patients_Click() {
    const int ligne = Liste_Patients->currentRow();
    if (ligne < 0)
        return;
    try {
        platform::Recordset& table = Table();
        const bool a_cle = ligne < Liste_Patients->count();
        const std::int64_t cle = a_cle ? Liste_Patients->key(ligne) : 0;
        const bool par_cle = a_cle && table.moveToKey(cle);
        // Another window read the patients again since the list was filled, without him.
        if (a_cle && !par_cle &&
            Base()
                .queryValue(QStringLiteral("SELECT 1 FROM Patients WHERE Code_Patient = ?"), {cle})
                .isNull()) {
            Patient_Supprime_Ailleurs(32, Code_Patient_Affiche != 0
                                              ? std::optional<std::int64_t>(Code_Patient_Affiche)
                                              : std::nullopt);
            return;
        }
        if (!par_cle)
            table.setAbsolutePosition(ligne);
    } catch (const Error& erreur) {
        Erreur(erreur);
        return;
    }
    Afficher_Patient();
}

// Moves step from the record the window shows, wherever other windows left the shared
// recordset; a failing step is passed over and the display still runs.
bool Patients::Placer_Pour_Pas(int bouton) {
    Passer([this] {
        if (Code_Patient_Affiche != 0)
            Table().moveToKey(Code_Patient_Affiche);
    });
    bool pas = bouton == 3 || bouton == 4;
    if (bouton == 1)
        Passer([&] { pas = Table().absolutePosition() >= 1; });
    else if (bouton == 2)
        Passer([&] { pas = Table().absolutePosition() + 1 < Nombre_Patients; });
    return pas;
}

void Patients::Deplacer(int bouton) {
    if (!Placer_Pour_Pas(bouton))
        return;
    // Asked only for a step that is taken; other windows may move the recordset meanwhile.
    if (Saisie_A_Perdre() && (!Abandon_Accepte() || !Placer_Pour_Pas(bouton)))
        return;
    Passer([this, bouton] {
        platform::Recordset& table = Table();
        switch (bouton) {
            case 1:
                table.movePrevious();
                break;
            case 2:
                table.moveNext();
                break;
            case 3:
                table.moveFirst();
                break;
            default:
                table.moveLast();
                break;
        }
    });
    Afficher_Patient();
}

void Patients::Toolbar1_ButtonClick(int index) {
    const Libelles& libelle = etat_.Libelle;
    switch (index) {
        case 1:
        case 2:
        case 3:
        case 4:
            Deplacer(index);
            break;
        case 5:
            if (Abandon_Accepte())
                Passer([this] { Nouveau_Patient(); });
            break;
        case 6:
            // Boxes that show no patient, new or stored, have nothing to save.
            if (Mode_Ajout != 1 && Code_Patient_Affiche == 0)
                showWarning(this, libelle(5, 15), libelle(5, 38));
            else
                Passer([this] { Enregistrer_Patient(); });
            break;
        case 7:
            if (Code_Patient_Affiche == 0)
                showWarning(this, libelle(5, 15), libelle(5, 39));
            else
                Passer([this] { Supprimer_Patient(); });
            break;
        case 8:
            if (!Abandon_Accepte())
                break;
            setWindowTitle(libelle(5, 16));
            Passer([this] { Rechercher_Patient(); });
            break;
        case 9:
            close();
            break;
        default:
            break;
    }
}

void Patients::Remplir_Liste_Patients() {
    etat_.Table_Patients = Ouvrir_Patients(Base());
    Remplir_Lignes();
    Aller_Premiere_Ligne();
    Afficher_Patient();
}

}  // namespace corvanta
