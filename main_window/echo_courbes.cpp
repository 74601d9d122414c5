// The stored curves of the current patient: preview, comment, store and delete.
#include <QAction>
#include <QDateTime>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QSlider>
#include <algorithm>

#include "main_window/echo.h"
#include "platform/database.h"
#include "platform/recordset.h"
#include "platform/sqlite_statement.h"
#include "report_print/curve_page.h"
#include "widgets/curve_view.h"
#include "widgets/message_boxes.h"
#include "widgets/quorel_window.h"
#include "widgets/text_lines.h"

namespace corvanta {

namespace {

constexpr int kTexte_Aucune_Courbe = 86;
// A patient or curve deleted elsewhere (another copy of the program, the stock shell).
constexpr int kTexte_Patient_Supprime = 130;
constexpr int kTexte_Courbe_Supprimee = 132;
constexpr int kTexte_Commentaire_Perdu = 133;
constexpr int kTitre_Courbe_Supprimee = 134;
constexpr int kTitre_Suppression_Courbe = 77;
constexpr int kTexte_Suppression_Courbe = 78;

// QByteArray's (pointer, size) constructor copies the bytes, so the COURBE value does not refer
// back to Courbe_Brute once it is built.
QByteArray Octets(const Echantillons_Courbe& courbe) {
    return QByteArray(reinterpret_cast<const char*>(courbe.data()),
                      static_cast<qsizetype>(courbe.size()));
}

// The label of a stored curve: "08/12/2004 à 14:32:05" then a blank and the side.
QString Etiquette_Courbe(const QDateTime& instant, const QString& cote) {
    // Both halves come from the one instant passed in, so the date and the time of a curve stored
    // at midnight cannot come from different days.
    return instant.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" à ") +
           instant.toString(QStringLiteral("HH:mm:ss")) + QStringLiteral(" ") + cote;
}

}  // namespace

// The key is held in each line's Qt::UserRole. A result of 0 stands for "no line current", and
// every caller in this file treats 0 as "no curve".
std::int64_t Echo::Cle_Courbe_Selectionnee() const {
    const QListWidgetItem* ligne = List1->currentItem();
    return ligne != nullptr ? ligne->data(Qt::UserRole).toLongLong() : 0;
}

// Does a linear search of List1 for the line carrying this key. It returns -1 when no line has it,
// for example when a reload no longer lists a curve deleted elsewhere.
int Echo::Ligne_Courbe(std::int64_t cle) const {
    for (int ligne = 0; ligne < List1->count(); ++ligne) {
        if (List1->item(ligne)->data(Qt::UserRole).toLongLong() == cle)
            return ligne;
    }
    return -1;
}

// The row is set with List1's signals blocked, and List1_Click is then called directly. The
// preview and comment are therefore refreshed once, even when the row was already current and
// setCurrentRow would have emitted nothing.
void Echo::Selectionner_Courbe(int ligne) {
    {
        const QSignalBlocker bloque(List1);
        List1->setCurrentRow(ligne);
    }
    List1_Click();
}

// A kRecordDeleted from Picture2_Paint means the selected row is gone from the file. The list is
// then reloaded and the curve shown before (courbe_affichee_) is kept selected if it is still
// there. While such a reload is running, the same error goes to the error box instead, so a reload
// never starts another one.
void Echo::List1_Click() {
    try {
        Picture2_Paint();
    } catch (const Error& erreur) {
        if (erreur.number() == platform::db_error::kRecordDeleted && !relecture_courbes_) {
            Courbe_Supprimee_Ailleurs(kTexte_Courbe_Supprimee, courbe_affichee_);
            return;
        }
        showErrorBox(this, etat_.Libelle, erreur);
    }
}

void Echo::Courbe_Supprimee_Ailleurs(int texte, std::optional<std::int64_t> garder) {
    // The flag stays set through the reload and the reselection. This keeps List1_Click and
    // Commentaire_Courbe_Change from reacting to the rows they find missing meanwhile.
    relecture_courbes_ = true;
    try {
        Charger_Courbes_Patient();
        const int ligne = garder ? Ligne_Courbe(*garder) : -1;
        if (ligne >= 0 || List1->count() > 0)
            Selectionner_Courbe(std::max(ligne, 0));
    } catch (const Error& erreur) {
        showErrorBox(this, etat_.Libelle, erreur);
    }
    // The flag is cleared before the warning, because the message box's wait lets other events
    // run. A texte of 0 means the reload happens silently.
    relecture_courbes_ = false;
    if (texte != 0)
        showWarning(this, etat_.Libelle(1, kTitre_Courbe_Supprimee), etat_.Libelle(1, texte));
}

void Echo::Picture2_Paint() {
    const std::int64_t cle = Cle_Courbe_Selectionnee();
    // No curve is selected: the comment box is emptied and locked, no curve counts as shown, and
    // the preview is drawn flat from zeros.
    if (cle == 0) {
        Vider_Commentaire_Courbe();
        courbe_affichee_.reset();
        apercu_courbe_ = false;
        Dessiner_Apercu();
        Picture2->update();
        return;
    }
    // The shared recordset may hold another patient's curves (an exam window replaces it):
    // the curve is read by its key, and made current there only when it is a member.
    if (etat_.Table_Courbes && etat_.Table_Courbes->isUpdatable())
        etat_.Table_Courbes->moveToKey(cle);
    // The curve is read afresh by its key, so the preview always reflects the file and not a
    // cached row.
    const auto courbe = etat_.Base_Donnees->openRecordset(
        QStringLiteral("SELECT * FROM Courbes WHERE ID = ?"), {cle});
    if (courbe->recordCount() == 0) {
        // The box must not keep another curve's comment for the next keystroke to write
        // onto this one.
        Vider_Commentaire_Courbe();
        // The error is thrown rather than shown here so that List1_Click decides between reloading
        // the list and showing an error box.
        throw Error(platform::db_error::kRecordDeleted, "Recordset", "Record is deleted.");
    }
    const QByteArray echantillons = courbe->field(QStringLiteral("COURBE")).toBlob();
    const int moyenne = courbe->field(QStringLiteral("MOYENNE")).toInt32();
    const int passebas = courbe->field(QStringLiteral("PASSEBAS")).toInt16();
    const QString commentaire =
        toBoxText(courbe->field(QStringLiteral("Commentaire_Courbe")).toTextOrEmpty());

    // The buffer is zeroed first and at most kTaille_Courbe bytes are copied. A blob 10 bytes
    // shorter than kTaille_Courbe leaves its last 10 samples at 0, and a longer blob is cut.
    apercu_source_.fill(0);
    std::copy_n(reinterpret_cast<const std::uint8_t*>(echantillons.constData()),
                std::min<qsizetype>(echantillons.size(), kTaille_Courbe), apercu_source_.begin());
    // These fields keep the last curve read, so Dessiner_Apercu can redraw it without going back
    // to the database.
    apercu_moyenne_ = moyenne;
    apercu_passebas_ = passebas;
    apercu_courbe_ = true;
    Dessiner_Apercu();
    Picture2->update();

    // courbe_affichee_ is set only after a successful read. If this curve is later found deleted,
    // the reload reselects the one actually on screen.
    courbe_affichee_ = cle;
    // Vider_Commentaire_Courbe left the box read-only, so it is unlocked only now that a curve
    // owns it.
    Commentaire_Courbe->setReadOnly(false);
    // Showing another text runs the box's change handling, which writes it back.
    if (Commentaire_Courbe->toPlainText() != commentaire)
        Commentaire_Courbe->setPlainText(commentaire);
}

void Echo::Vider_Commentaire_Courbe() {
    // Typing is refused too: it would be written to no curve and lost.
    Commentaire_Courbe->setReadOnly(true);
    // Signals are blocked so that clearing the box does not reach Commentaire_Courbe_Change and
    // write an empty comment under the still-selected key.
    const QSignalBlocker bloque(Commentaire_Courbe);
    Commentaire_Courbe->clear();
}

void Echo::Dessiner_Apercu() {
    // The stored averaging and low-pass settings feed the library's smooth_filter, which turns the
    // raw bytes into Etat.Nombre_Points preview samples. Without a curve the preview is all zeros.
    // Callers call Picture2->update() to show what is drawn into the image.
    if (apercu_courbe_) {
        etat_.Bibliotheque->smooth_filter()(apercu_source_.data(), Courbe_Apercu.data(),
                                            apercu_moyenne_, apercu_passebas_, etat_.Nombre_Points);
    } else {
        Courbe_Apercu.fill(0);
    }
    QuorelWindow fenetre = quorelWindow(Picture2->image());
    etat_.Bibliotheque->preview_samples()(&fenetre, Courbe_Apercu.data(), etat_.Nombre_Points);
}

void Echo::Commentaire_Courbe_Change() {
    const std::int64_t cle = Cle_Courbe_Selectionnee();
    if (cle == 0)
        return;
    int ecrites = 0;
    try {
        ecrites = etat_.Base_Donnees->execute(
            QStringLiteral("UPDATE Courbes SET Commentaire_Courbe = ? WHERE ID = ?"),
            {toStoredText(Commentaire_Courbe->toPlainText()), cle});
    } catch (const Error& erreur) {
        showErrorBox(this, etat_.Libelle, erreur);
        return;
    }
    if (ecrites == 0 && !relecture_courbes_)
        Courbe_Supprimee_Ailleurs(kTexte_Commentaire_Perdu, std::nullopt);
}

void Echo::Toolbar2_ButtonClick(int index) {
    switch (index) {
        case 1:
            // Index 1 shows or hides the preview to match toolbar button 0's checked state.
            Picture2->setVisible(Toolbar2_Boutons[0]->isChecked());
            break;
        case 2:
            Memoriser_Courbe();
            break;
        case 3:
            Supprimer_Courbe();
            break;
        default:
            // Any index other than 1 to 3 prints the stored curve, and only when one is selected.
            if (Cle_Courbe_Selectionnee() != 0)
                Imprimer_Courbe(report::kCurvePageStoredCurve);
            break;
    }
}

void Echo::Memoriser_Courbe() {
    const Libelles& l = etat_.Libelle;
    std::int64_t cle = 0;
    QString etiquette;
    bool patient_perdu = false;
    platform::Recordset* courbes = etat_.Table_Courbes.get();
    try {
        // A missing curves recordset is raised as an Error, so it reaches the same catch and error
        // box as a database failure.
        if (courbes == nullptr)
            throw Error(91, "Corvanta", "Object variable not set.");
        platform::Database& base = *etat_.Base_Donnees;
        // A curve stored for nobody would show in no list.
        if (etat_.Code_Patient_Courant == 0) {
            showWarning(this, l(1, 60), l(1, 84));
            return;
        }
        // Without a frame the raw curve is the empty start-up one: no acquisition to keep.
        if (!Courbe_Acquise) {
            showWarning(this, l(1, 60), l(1, kTexte_Aucune_Courbe));
            return;
        }
        // The patient is looked for under the file's write lock: no other copy can delete
        // him between the look and the write.
        platform::Database::Transaction transaction(
            base, platform::Database::Transaction::Lock::Immediate);
        patient_perdu =
            base.queryValue(QStringLiteral("SELECT 1 FROM Patients WHERE Code_Patient = ?"),
                            {etat_.Code_Patient_Courant})
                .isNull();
        if (!patient_perdu) {
            // The side's text is label 80 when toolbar 1's second button is checked, else label
            // 81.
            const QString cote = l(1, Toolbar1_Boutons[1]->isChecked() ? 80 : 81);
            etiquette = Etiquette_Courbe(QDateTime::currentDateTime(), cote);
            courbes->addNew();
            courbes->setField(QStringLiteral("Code_Type"), etat_.Type_Examen);
            courbes->setField(QStringLiteral("Code_Patient"), etat_.Code_Patient_Courant);
            courbes->setField(QStringLiteral("DATE"), etiquette);
            courbes->setField(QStringLiteral("Commentaire_Courbe"), QString());
            courbes->setField(QStringLiteral("COURBE"), Octets(Courbe_Brute));
            // The slider values are stored with the curve because Picture2_Paint filters it again
            // with these same settings.
            courbes->setField(QStringLiteral("MOYENNE"), Slider1[0]->value());
            courbes->setField(QStringLiteral("PASSEBAS"), Slider1[1]->value());
            // update() returns the new row's key. The commit comes after it, so the patient check
            // and the insert happen under one write lock.
            cle = courbes->update();
            transaction.commit();
            // The new row is made current in the shared recordset only after the commit.
            courbes->moveToKey(cle);
        }
    } catch (const Error& erreur) {
        // A pending addNew is cancelled so that the recordset is out of edit mode before the next
        // store.
        if (courbes != nullptr && courbes->editMode() != platform::Recordset::EditMode::None)
            courbes->cancelUpdate();
        // Added, then rolled back: the curves are taken from the file again.
        if (cle != 0)
            courbes->requery();
        showErrorBox(this, l, erreur);
        return;
    }
    if (patient_perdu) {
        // Said once the lock is let go.
        Patient_Supprime_Ailleurs(l(1, kTexte_Patient_Supprime).arg(etat_.Nom_Patient_Courant),
                                  std::nullopt);
        return;
    }
    // The new curve goes in as the first line, with its key, without reloading the whole list.
    // Selectionner_Courbe then paints it once and unlocks the comment box before it takes focus.
    auto* ligne = new QListWidgetItem(etiquette);
    ligne->setData(Qt::UserRole, static_cast<qlonglong>(cle));
    {
        const QSignalBlocker bloque(List1);
        List1->insertItem(0, ligne);
    }
    Selectionner_Courbe(0);
    Commentaire_Courbe->setFocus();
}

void Echo::Supprimer_Courbe() {
    const std::int64_t cle = Cle_Courbe_Selectionnee();
    if (cle == 0)
        return;
    const int ligne = List1->currentRow();
    const Libelles& l = etat_.Libelle;
    // A curve cannot be acquired again: the question names it as stored.
    platform::Value date;
    // COALESCE makes a row whose DATE is empty read as '', so a null result can only mean that no
    // row has this key.
    try {
        date = etat_.Base_Donnees->queryValue(
            QStringLiteral("SELECT COALESCE(DATE, '') FROM Courbes WHERE ID = ?"), {cle});
    } catch (const Error& erreur) {
        showErrorBox(this, l, erreur);
        return;
    }
    if (date.isNull()) {
        Courbe_Supprimee_Ailleurs(kTexte_Courbe_Supprimee, std::nullopt);
        return;
    }
    if (!confirm(this, l(1, kTitre_Suppression_Courbe),
                 l(1, kTexte_Suppression_Courbe).arg(date.toText())))
        return;
    // If the DELETE fails with an error, partie stays false, so the list is still reloaded below.
    bool partie = false;
    try {
        partie = etat_.Base_Donnees->execute(QStringLiteral("DELETE FROM Courbes WHERE ID = ?"),
                                             {cle}) == 0;
    } catch (const Error& erreur) {
        // kRelatedRecords is the only failure answered with a fixed French warning; every other
        // failure goes to the error box.
        if (erreur.number() == platform::db_error::kRelatedRecords) {
            showWarning(this, QStringLiteral("Attention !!!"),
                        QStringLiteral("Vous ne pouvez pas supprimer une courbe\n"
                                       "utilisée dans un examen !"));
        } else {
            showErrorBox(this, l, erreur);
        }
    }
    // Deleted elsewhere while the question waited: said, and nothing else deleted.
    if (partie) {
        Courbe_Supprimee_Ailleurs(kTexte_Courbe_Supprimee, std::nullopt);
        return;
    }
    try {
        Charger_Courbes_Patient();
    } catch (const Error& erreur) {
        showErrorBox(this, l, erreur);
        return;
    }
    if (List1->count() == 0)
        return;
    Selectionner_Courbe(std::min(ligne, List1->count() - 1));
}

}  // namespace corvanta
