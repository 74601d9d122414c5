// The patient window's list, the display of a record, browsing, opening and closing.
#include <QAction>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolBar>

#include "platform/database.h"
#include "platform/recordset.h"
#include "tests/patients/patient_window_test.h"
#include "widgets/keyed_list.h"

namespace corvanta::test {
namespace {

// More patients than a small practice has: the list is filled the same way.
constexpr int kGrandeListe = 10000;

// Fixture that adds the same five patients before each case and keeps their keys, so expectations
// can compare the window's shown key against a known row.
class PatientDisplay : public PatientWindowTest {
  protected:
    // The names mix upper case, lower case and an accented capital, so the expected order DAVID,
    // DUPONT, durand, Élise, MARTIN only holds under case- and accent-blind French collation. An
    // unpadded birth date such as "3/4/1990" is also stored as given.
    void SetUp() override {
        dupont = Patient("DUPONT", "Jean", "15/03/1960", {{"Ville_Patient", "Nice"}});
        elise = Patient("Élise", "Anne", "01/01/1970");
        durand = Patient("durand", "Paul", "02/02/1980");
        martin = Patient("MARTIN", "Zoé", "3/4/1990");
        david = Patient("DAVID", "Luc", "04/04/1944");
    }
    // Zero until SetUp runs; each holds the key returned for that patient's new row.
    std::int64_t dupont = 0, elise = 0, durand = 0, martin = 0, david = 0;
};

// With no current patient set, opening selects row 0, which is DAVID because of the collation
// order.
TEST_F(PatientDisplay, ListHoldsEveryPatientInFrenchNameOrderAndShowsTheFirst) {
    Ouvrir();
    EXPECT_EQ(Lignes(),
              QStringList({"DAVID Luc", "DUPONT Jean", "durand Paul", "Élise Anne", "MARTIN Zoé"}));
    EXPECT_EQ(fenetre->Nombre_Patients, 5);
    EXPECT_EQ(Ligne_Choisie(), QStringLiteral("DAVID Luc"));
    EXPECT_EQ(fenetre->Nom->text(), QStringLiteral("DAVID"));
    EXPECT_EQ(fenetre->Code_Patient_Affiche, david);
    // Title and labels come from the label table for form 5, so the window follows the interface
    // language rather than fixed text.
    EXPECT_EQ(fenetre->windowTitle(), etat.Libelle(5, 15));
    EXPECT_EQ(fenetre->Label_Nom->text(), etat.Libelle(5, 1));
    EXPECT_EQ(fenetre->Label_Commentaire->text(), etat.Libelle(5, 10));
    // Guards the title check: two empty strings would compare equal and prove nothing.
    EXPECT_FALSE(etat.Libelle(5, 15).isEmpty());
    EXPECT_TRUE(Messages().empty());
}

// Buttons 1 to 4 are previous, next, first and last; each moves the shared patient recordset, not
// only the list selection.
TEST_F(PatientDisplay, ToolbarAndListBrowseTheSharedRecordset) {
    Ouvrir();
    // Rows run DAVID 0, DUPONT 1, durand 2, Élise 3, MARTIN 4, so the steps below trace 0, 1, 4,
    // 4, 3, 0.
    Bouton(1);  // previous on the first record: nothing
    EXPECT_EQ(fenetre->Nom->text(), QStringLiteral("DAVID"));
    Bouton(2);
    EXPECT_EQ(fenetre->Nom->text(), QStringLiteral("DUPONT"));
    EXPECT_EQ(etat.Table_Patients->currentKey(), dupont);
    Bouton(4);
    EXPECT_EQ(fenetre->Nom->text(), QStringLiteral("MARTIN"));
    Bouton(2);  // next on the last line: nothing
    EXPECT_EQ(Ligne_Choisie(), QStringLiteral("MARTIN Zoé"));
    Bouton(1);
    EXPECT_EQ(fenetre->Nom->text(), QStringLiteral("Élise"));
    Bouton(3);
    EXPECT_EQ(Ligne_Choisie(), QStringLiteral("DAVID Luc"));

    // Choosing a list row moves the recordset to the same absolute position: row 3 is Élise.
    fenetre->Liste_Patients->setCurrentRow(3);
    EXPECT_EQ(etat.Table_Patients->absolutePosition(), 3);
    EXPECT_EQ(fenetre->Nom->text(), QStringLiteral("Élise"));
    EXPECT_EQ(Ligne_Choisie(), QStringLiteral("Élise Anne"));

    // Another window moves the shared recordset: the next button steps from the record
    // the window shows.
    etat.Table_Patients->moveFirst();
    // The window is still on Élise (row 3), so next gives MARTIN (row 4), not DUPONT, which would
    // follow the recordset's first row.
    Bouton(2);
    EXPECT_EQ(fenetre->Nom->text(), QStringLiteral("MARTIN"));
    EXPECT_TRUE(Messages().empty());
}

TEST_F(PatientDisplay, EveryFieldIsShownAndNullColumnsLeaveTheirBoxesEmpty) {
    const auto complet = Ajouter({{"Nom_Patient", "AAA"},
                                  {"Prenom_Patient", "Bob"},
                                  {"Adresse1_Patient", "1 rue Haute"},
                                  {"Adresse2_Patient", "Bât. B"},
                                  {"Ville_Patient", "Lyon"},
                                  {"CodePostal_Patient", "69001"},
                                  {"Telephone1_Patient", "0401020304"},
                                  {"Telephone2_Patient", "0405060708"},
                                  {"Date_Naissance_Patient", "5/6/1971"},
                                  {"NumeroSS_Patient", "171066912345678"},
                                  {"Commentaire_Patient", "ligne 1\r\nligne 2"}});
    // Setting the current patient before opening makes the window open on that key rather than on
    // row 0.
    etat.Code_Patient_Courant = static_cast<int>(complet);
    Ouvrir();
    const Patients& f = *fenetre;
    EXPECT_EQ(f.Code_Patient_Affiche, complet);
    // The stored "5/6/1971" is shown zero-padded as "05/06/1971", and the comment's CRLF becomes a
    // single line break in the text box.
    EXPECT_EQ(QStringList({f.Nom->text(), f.Prenom->text(), f.Adresse1->text(), f.Adresse2->text(),
                           f.Ville->text(), f.Code_Postal->text(), f.Tel_Home->text(),
                           f.Tel_Bureau->text(), f.Date_Naissance->text(), f.Numero_SS->text(),
                           f.Commentaire->toPlainText()}),
              QStringList({"AAA", "Bob", "1 rue Haute", "Bât. B", "Lyon", "69001", "0401020304",
                           "0405060708", "05/06/1971", "171066912345678", "ligne 1\nligne 2"}));

    // "AAA" sorts before DAVID, so a single next lands on the record with only name, given name
    // and birth date.
    Bouton(2);  // DAVID: only a name, a given name and a birth date
    EXPECT_EQ(f.Nom->text(), QStringLiteral("DAVID"));
    for (const QLineEdit* vide :
         {f.Adresse1, f.Adresse2, f.Ville, f.Code_Postal, f.Tel_Home, f.Tel_Bureau, f.Numero_SS}) {
        // The object name in the failure message tells which box kept text from the previous
        // record.
        EXPECT_TRUE(vide->text().isEmpty()) << vide->objectName().toStdString();
    }
    EXPECT_TRUE(f.Commentaire->toPlainText().isEmpty());
}

// A second DUPONT Jean living in Brest has the same display line, so only a key lookup can land on
// the Nice record.
TEST_F(PatientDisplay, OpensOnTheCurrentPatientByKeyEvenAmongHomonyms) {
    Patient("DUPONT", "Jean", "01/01/1950", {{"Ville_Patient", "Brest"}});
    etat.Nom_Patient_Courant = QStringLiteral("DUPONT Jean");
    etat.Code_Patient_Courant = static_cast<int>(dupont);
    Ouvrir();
    EXPECT_EQ(fenetre->Ville->text(), QStringLiteral("Nice"));
    EXPECT_EQ(fenetre->Code_Patient_Affiche, dupont);
    fenetre->close();

    // An unknown key falls back to the first line, DAVID.
    etat.Code_Patient_Courant = 9999;  // no longer there: the first patient
    Ouvrir();
    EXPECT_EQ(fenetre->Nom->text(), QStringLiteral("DAVID"));
    EXPECT_EQ(Ligne_Choisie(), QStringLiteral("DAVID Luc"));
}

TEST_F(PatientDisplay, AnEmptyTableGivesAnEmptyWindowAndBrowsingChangesNothing) {
    etat.Base_Donnees->execute(QStringLiteral("DELETE FROM Patients"));
    // Preset to a value no table holds, to show that opening on an empty recordset leaves the
    // count as it was.
    fenetre->Nombre_Patients = 7;
    Ouvrir();
    EXPECT_TRUE(Lignes().isEmpty());
    EXPECT_EQ(fenetre->Nombre_Patients, 7) << "an empty recordset leaves the count";
    EXPECT_EQ(fenetre->Liste_Patients->currentRow(), -1);
    EXPECT_EQ(fenetre->Code_Patient_Affiche, 0);
    // Every navigation button, 1 to 4, must leave the empty form empty.
    for (int bouton = 1; bouton <= 4; ++bouton) {
        Bouton(bouton);
        EXPECT_TRUE(fenetre->Nom->text().isEmpty());
    }
    // Nothing shown, not a new patient: Save and Delete say so, in the interface's words,
    // also for a name typed into the empty window; nothing is written.
    Bouton(6);
    Bouton(7);
    fenetre->Nom->setText(QStringLiteral("DUPONT"));
    Bouton(6);
    // Neither Save (6) nor Delete (7) wrote a row. Save replies with label 38 both times, even
    // with a name typed; Delete replies with label 39.
    EXPECT_EQ(Nombre_Lignes_Table(), 0);
    EXPECT_EQ(Messages(), (std::vector<QString>{etat.Libelle(5, 38), etat.Libelle(5, 39),
                                                etat.Libelle(5, 38)}));
}

TEST_F(PatientDisplay, NullNamesFromElsewhereStillGiveALinePerPatient) {
    // A missing column stays Null, and the line is still built as name, space, given name, giving
    // " Sans nom" and "ZORRO ": 5 fixture lines plus 2.
    Ajouter({{"Prenom_Patient", "Sans nom"}});
    Ajouter({{"Nom_Patient", "ZORRO"}});
    Ouvrir();
    EXPECT_EQ(Lignes().size(), 7);
    EXPECT_TRUE(Lignes().contains(QStringLiteral(" Sans nom")));
    EXPECT_TRUE(Lignes().contains(QStringLiteral("ZORRO ")));
    EXPECT_TRUE(Messages().empty());
}

// Another copy of the program on the same folder deleted patients after this one opened
// its list: opening the window skips them, and every line still shows its own patient.
TEST_F(PatientDisplay, PatientsDeletedByAnotherCopyAreSkippedWhenTheWindowOpens) {
    // Runs once with a short list and once with over ten thousand lines, so skipping deleted rows
    // is checked at both sizes.
    for (const int nombre : {0, kGrandeListe}) {
        // The recursive count produces i from 1 up to the bound, and each i becomes a patient 'Q'
        // whose given name is i.
        etat.Base_Donnees->execute(
            QStringLiteral(
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                "INSERT INTO Patients (Nom_Patient, Prenom_Patient) SELECT 'Q', i FROM n"),
            {nombre});
        // Opening then closing builds the list before the other connection deletes, so the reopen
        // below has to notice the rows that are gone.
        Ouvrir();
        fenetre->close();
        const int avant = fenetre->Liste_Patients->count();
        // A second connection on the same file stands for another copy of the program.
        platform::Database autre_copie(dossier.base());
        autre_copie.execute(QStringLiteral("DELETE FROM Patients WHERE Code_Patient IN (?, ?)"),
                            {david, martin});
        // This copy writes, so that every row is read afresh.
        etat.Base_Donnees->execute(
            QStringLiteral("UPDATE Patients SET Ville_Patient = 'Lyon' WHERE Code_Patient = ?"),
            {durand});
        // Reopening an already-built window rebuilds its list from the table.
        fenetre->Ouvrir();
        ASSERT_EQ(fenetre->Liste_Patients->count(), avant - 2) << nombre;
        EXPECT_FALSE(Lignes().contains(QStringLiteral("DAVID Luc")));
        EXPECT_FALSE(Lignes().contains(QStringLiteral("MARTIN Zoé")));
        // Rows 0, 1 and avant - 3, which is the new last index since two rows went.
        for (const int ligne : {0, 1, avant - 3}) {
            fenetre->Liste_Patients->setCurrentRow(ligne);
            EXPECT_EQ(Lignes()[ligne], fenetre->Nom->text() + u' ' + fenetre->Prenom->text());
        }
        EXPECT_TRUE(Messages().empty()) << nombre;
        fenetre->close();
        // The two deleted patients are added again under new keys, so the next pass has rows to
        // delete.
        david = Patient("DAVID", "Luc", "04/04/1944");
        martin = Patient("MARTIN", "Zoé", "3/4/1990");
    }
}

TEST_F(PatientDisplay, ALargeListShowsEachPatientOnItsOwnLine) {
    // Names cycle 'P0' to 'P96' by i % 97, and the CASE gives a Null given name whenever i is a
    // multiple of 1000, so homonyms and Null given names are spread through the list.
    etat.Base_Donnees->execute(
        QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
            "INSERT INTO Patients (Nom_Patient, Prenom_Patient) "
            "SELECT 'P' || (i % 97), CASE WHEN i % 1000 THEN 'n' || i END FROM n"),
        {kGrandeListe});
    // For each row, choosing it must show that row's patient and put the shared recordset at the
    // same absolute position.
    const auto controler = [this](std::initializer_list<int> lignes) {
        for (const int ligne : lignes) {
            fenetre->Liste_Patients->setCurrentRow(ligne);
            EXPECT_EQ(Lignes()[ligne], fenetre->Nom->text() + u' ' + fenetre->Prenom->text());
            EXPECT_EQ(etat.Table_Patients->absolutePosition(), ligne);
        }
    };
    Ouvrir();
    // The 10000 generated patients plus the 5 from the fixture.
    ASSERT_EQ(fenetre->Liste_Patients->count(), kGrandeListe + 5);
    controler({0, 1, 4242, 9999, kGrandeListe + 4});
    // Button 8 enters search mode; pressing it again with "P" typed runs the search.
    Bouton(8);
    Ajouter({{"Nom_Patient", "P1"}, {"Prenom_Patient", "n1"}});
    fenetre->Nom->setText(QStringLiteral("P"));
    Bouton(8);
    // The result is the 10000 generated patients plus the P1 added after opening, so the search
    // reads the table afresh. No fixture patient starts with P, and none is listed.
    ASSERT_EQ(fenetre->Liste_Patients->count(), kGrandeListe + 1);
    controler({0, 77, 5000, kGrandeListe});
    EXPECT_TRUE(Messages().empty());
}

TEST_F(PatientDisplay, ClosingHidesTheWindowKeepsItsStateAndLetsTheMainWindowFollow) {
    Ouvrir();
    // Entering search mode sets Etat_Recherche to 1; closing must not clear it.
    Bouton(8);
    EXPECT_EQ(fenetre->Etat_Recherche, 1);
    Bouton(9);
    EXPECT_FALSE(fenetre->isVisible());
    // Counts the close notifications the main window receives.
    EXPECT_EQ(fermetures, 1);
    fenetre->Nom->setText(QStringLiteral("x"));
    // Reopening resets the search state and reloads the record, replacing the typed "x".
    fenetre->Ouvrir();
    EXPECT_EQ(fenetre->Etat_Recherche, 0) << "each opening starts the search afresh";
    EXPECT_EQ(fenetre->Nom->text(), QStringLiteral("DAVID"));
    fenetre->Ouvrir();  // already open: only brought to the front
    EXPECT_EQ(fermetures, 1);
    fenetre->close();
    EXPECT_EQ(fermetures, 2);
}

// The window must be exactly the client area: visible direct children lie inside it, no two
// overlap, and each label's text fits its width.
TEST_F(PatientDisplay, LayoutFitsTheClientAreaWithUnclippedTexts) {
    Ouvrir();
    EXPECT_EQ(fenetre->size(), QSize(Patients::kClientWidth, Patients::kClientHeight));
    EXPECT_EQ(fenetre->Toolbar1->actions().size(), Patients::kNombre_Boutons);
    for (const QAction* bouton : fenetre->Toolbar1->actions()) {
        // A toolbar button has a tooltip or a text, never both.
        EXPECT_TRUE(bouton->toolTip().isEmpty() || bouton->text().isEmpty());
        EXPECT_EQ(bouton->icon().actualSize(QSize(32, 32)), QSize(32, 32));
    }
    const QRect client = fenetre->rect();
    std::vector<const QWidget*> controles;
    for (const QWidget* w : fenetre->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!w->isVisibleTo(fenetre.get()))
            continue;
        EXPECT_TRUE(client.contains(w->geometry())) << w->objectName().toStdString();
        for (const QWidget* autre : controles) {
            EXPECT_FALSE(w->geometry().intersects(autre->geometry()))
                << w->objectName().toStdString() << " / " << autre->objectName().toStdString();
        }
        controles.push_back(w);
        if (const auto* label = qobject_cast<const QLabel*>(w)) {
            EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(label->text()), label->width())
                << label->objectName().toStdString();
        }
    }
    // Controls have fixed places, so enlarging the window leaves Nom at (306, 8).
    fenetre->resize(800, 500);
    EXPECT_EQ(fenetre->Nom->pos(), QPoint(306, 8)) << "controls keep their places";
}

class PatientDisplayInEnglish : public PatientWindowTest {
  protected:
    // The base fixture receives the language name, which selects the English column of the label
    // table.
    PatientDisplayInEnglish() : PatientWindowTest(QStringLiteral("English")) {}
};

TEST_F(PatientDisplayInEnglish, LabelsFitInEnglishToo) {
    Ouvrir();
    // Label 6 of form 5 shows that English labels are the ones loaded.
    EXPECT_EQ(fenetre->Label_Tel_Perso->text(), etat.Libelle(5, 6));
    // Unlike the layout check, this takes every nested label too, since English words can be
    // longer.
    for (const QLabel* label : fenetre->findChildren<QLabel*>()) {
        EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(label->text()), label->width())
            << label->objectName().toStdString();
    }
}

}  // namespace
}  // namespace corvanta::test
