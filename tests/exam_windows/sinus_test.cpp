/*
 * Tests the sinus exam window through a Workstation fixture: each test fills the database with
 * patients, curves and exams, calls demarrer to start the main window, then ouvrir to open
 * Examen_Sinus and act on its widgets. The window reads exams through the shared Table_Examens
 * recordset and patients through Table_Patients, so tests check both the widgets and where those
 * recordsets stand afterwards. Message boxes are caught in c.messages: boites records each box
 * shown and reponse sets the answer given to the next question. runEvents lets queued timers, such
 * as the window's start timer, fire before the checks.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSlider>
#include <QTest>
#include <tuple>

#include "platform/recordset.h"
#include "tests/exam_windows/expected_preview.h"
#include "widgets/curve_view.h"

namespace corvanta::test {
namespace {

// Three patients; Martin has two exams of type 0 (numbers 7 and 12), Durand one (123)
// and one of type 1; Petit one whose number is no number.
struct ThreePatients : Workstation {
    // Builds the data in the order the keys are needed: patients first, then their curves, then
    // exams that refer to both, keeping each returned key for the tests.
    ThreePatients() {
        durand = patient(QStringLiteral("DURAND"), QStringLiteral("Alice"));
        martin = patient(QStringLiteral("MARTIN"), QStringLiteral("Paul"));
        petit = patient(QStringLiteral("PETIT"), QStringLiteral("Léa"));
        // courbe takes the patient key, the exam type and the curve's label, with optional samples
        // that Apercu_Attendu later turns into the expected preview.
        m1 = courbe(martin, 0, QStringLiteral("01/02/2026 10:00 D"), Echantillons(10, 1));
        m2 = courbe(martin, 0, QStringLiteral("01/02/2026 10:05 G"), Echantillons(200, -1));
        // Type 2, so it never appears in the echogram lists, which hold only the patient's type-0
        // curves (two entries for martin in the choice test).
        m_autre = courbe(martin, 2, QStringLiteral("01/02/2026 11:00 D"));
        d1 = courbe(durand, 0, QStringLiteral("03/02/2026 09:00 D"), Echantillons(50, 0));
        p1 = courbe(petit, 0, QStringLiteral("04/02/2026 09:00 D"), Echantillons(30, 2));
        // examen's fourth and fifth arguments are the right and left curve keys, as the display
        // test reads them back from the echogram combos; the last argument gives extra columns.
        e_martin7 = examen(martin, 0, QStringLiteral("7"), m1, m2,
                           {{QStringLiteral("Examen_Compatible"), QStringLiteral("Sinusite")}});
        e_martin12 = examen(martin, 0, QStringLiteral("12"), m2, m1);
        e_durand = examen(durand, 0, QStringLiteral("123"), d1, d1);
        // A type-1 exam: the window lists only type-0 exams, so Nombre_Examens counts four, and no
        // key is kept for it.
        examen(durand, 1, QStringLiteral("4"), d1, d1);
        // A number that is not numeric is listed as written, whereas "7" is listed as "07".
        e_petit = examen(petit, 0, QStringLiteral("bis"), p1, p1);
    }
    // Database keys returned by patient, courbe and examen, compared with currentKey() and item
    // data.
    std::int64_t durand, martin, petit, m1, m2, m_autre, d1, p1;
    std::int64_t e_martin7, e_martin12, e_durand, e_petit;
};

// Lines are sorted by name, then number, so the current patient's first exam (martin, "07") is at
// row 1, and the window opens on it.
TEST(Sinus, SetUpListsExamsAndOpensOnTheCurrentPatientsFirstExam) {
    ThreePatients c;
    c.demarrer();
    // Index 1 of the main window's name list is martin, which makes him the current patient before
    // the window opens.
    c.echo->Liste_Nom->setCurrentIndex(1);  // MARTIN Paul becomes current
    ASSERT_EQ(c.etat->Nom_Patient_Courant, QStringLiteral("MARTIN Paul"));
    Examen_Sinus& s = c.ouvrir();

    EXPECT_EQ(Lignes(s.Liste_Examens), (QStringList{"DURAND Alice 123", "MARTIN Paul 07",
                                                    "MARTIN Paul 12", "PETIT Léa bis"}));
    // Four, not five: the type-1 exam of durand is not counted.
    EXPECT_EQ(s.Nombre_Examens, 4);
    EXPECT_EQ(s.Liste_Examens->currentRow(), 1);
    EXPECT_EQ(c.etat->Table_Examens->currentKey(), c.e_martin7);
    EXPECT_EQ(s.Texte_Nom_Patient->text(), QStringLiteral("MARTIN Paul"));
    EXPECT_EQ(s.Texte_Num_Examen->text(), QStringLiteral("07"));
    // The title and labels come from Libelle in group 4, so the test compares against the same
    // lookup rather than against fixed text.
    EXPECT_EQ(s.windowTitle(), c.etat->Libelle(4, 100));
    EXPECT_EQ(s.Label_Patient->text(), c.etat->Libelle(4, 2));
    EXPECT_EQ(s.Frame_Decision->title(), c.etat->Libelle(4, 24));
    EXPECT_EQ(s.Label_Lavage->text(), c.etat->Libelle(4, 98));
    EXPECT_EQ(s.Label_Evocateur[1]->text(), c.etat->Libelle(4, 22));
    EXPECT_EQ(s.Combo_Type_Ecoulement->count(), 2);
    EXPECT_EQ(s.Combo_Status_Scanner->itemText(2), c.etat->Libelle(4, 33));
    EXPECT_EQ(s.Toolbar1_Boutons[5]->toolTip(), c.etat->Libelle(4, 57));
    // The patient combo holds every patient sorted by name, with the patient key as item data;
    // index 2 is therefore petit.
    EXPECT_EQ(s.Combo_Nom_Patient->count(), 3);
    EXPECT_EQ(s.Combo_Nom_Patient->itemData(2).toLongLong(), c.petit);
    // The shared patients recordset is given back where the main window left it.
    EXPECT_EQ(c.etat->Table_Patients->currentKey(), c.martin);
    // The export folder is by default the program folder: the export is disabled.
    EXPECT_TRUE(s.Toolbar1_Boutons[7]->isEnabled());
    // Button 8 is the export button; button 7 stays enabled.
    EXPECT_FALSE(s.Toolbar1_Boutons[8]->isEnabled());
    EXPECT_TRUE(s.Toolbar2_Boutons[0]->isChecked());
    EXPECT_TRUE(s.Affichage_Complet());

    // The start timer shows the selected line's exam again.
    runEvents(40);
    // Forty milliseconds of events let the start timer fire; it must leave the recordset on the
    // same exam and raise no box.
    EXPECT_EQ(c.etat->Table_Examens->currentKey(), c.e_martin7);
    EXPECT_TRUE(c.messages.boites.empty());
}

// The buttons map as 0 previous, 1 next, 2 first, 3 last, and each move must also move the list's
// current row and the shown fields.
TEST(Sinus, NavigationButtonsMoveWithinTheListAndStopAtItsEnds) {
    ThreePatients c;
    c.demarrer();
    Examen_Sinus& s = c.ouvrir();
    // The window moves this shared recordset, so its current key shows which exam each button
    // reached.
    platform::Recordset& examens = *c.etat->Table_Examens;
    ASSERT_EQ(examens.currentKey(), c.e_durand);

    s.Toolbar1_Boutons[0]->trigger();  // previous on the first: nothing
    EXPECT_EQ(examens.currentKey(), c.e_durand);
    s.Toolbar1_Boutons[1]->trigger();
    EXPECT_EQ(examens.currentKey(), c.e_martin7);
    EXPECT_EQ(s.Liste_Examens->currentRow(), 1);
    EXPECT_EQ(s.Texte_Examen_Compatible->text(), QStringLiteral("Sinusite"));
    s.Toolbar1_Boutons[3]->trigger();  // last
    EXPECT_EQ(examens.currentKey(), c.e_petit);
    EXPECT_EQ(s.Texte_Num_Examen->text(), QStringLiteral("bis"));
    s.Toolbar1_Boutons[1]->trigger();  // next on the last: nothing
    EXPECT_EQ(examens.currentKey(), c.e_petit);
    s.Toolbar1_Boutons[0]->trigger();
    EXPECT_EQ(examens.currentKey(), c.e_martin12);
    EXPECT_EQ(s.Liste_Examens->currentRow(), 2);
    s.Toolbar1_Boutons[2]->trigger();  // first
    EXPECT_EQ(examens.currentKey(), c.e_durand);

    // Choosing a line directly must move the recordset to that line's exam and refresh the patient
    // name.
    s.Liste_Examens->setCurrentRow(3);  // a click on a line
    EXPECT_EQ(examens.currentKey(), c.e_petit);
    EXPECT_EQ(s.Texte_Nom_Patient->text(), QStringLiteral("PETIT Léa"));
    EXPECT_TRUE(c.messages.boites.empty());
}

// A line must find its exam by the key it stands for, not by its position, because another window
// can delete and requery under the list.
TEST(Sinus, ALineChoosesItsOwnExamAfterAnotherWindowRequeriedTheSharedSet) {
    ThreePatients c;
    c.demarrer();
    Examen_Sinus& s = c.ouvrir();
    runEvents(30);
    s.Liste_Examens->setCurrentRow(1);  // MARTIN 07
    // Another window's write and requery move the rows under the lines (the patient
    // window's deletion does): DURAND's exam goes, so MARTIN 12 stands at position 1.
    c.base->execute(QStringLiteral("DELETE FROM Examens WHERE Code_Examen = ?"), {c.e_durand});
    c.etat->Table_Examens->requery();

    // Row 2 is the line of e_martin12; finding it by position would land on e_petit.
    s.Liste_Examens->setCurrentRow(2);  // "MARTIN Paul 12", now at position 1
    EXPECT_EQ(c.etat->Table_Examens->currentKey(), c.e_martin12);
    EXPECT_EQ(s.Texte_Num_Examen->text(), QStringLiteral("12"));
    EXPECT_TRUE(c.messages.boites.empty());

    // The line whose exam is gone raises one box with its own title and text, then the list is
    // reloaded without that line.
    s.Liste_Examens->setCurrentRow(0);  // DURAND's line: its exam is gone
    ASSERT_EQ(c.messages.boites.size(), 1u);
    EXPECT_EQ(c.messages.boites[0].titre, c.etat->Libelle(4, 165));
    EXPECT_EQ(c.messages.boites[0].texte, c.etat->Libelle(4, 164));
    // The list read again without DURAND's line, MARTIN 12 still shown.
    EXPECT_EQ(Lignes(s.Liste_Examens),
              (QStringList{"MARTIN Paul 07", "MARTIN Paul 12", "PETIT Léa bis"}));
    EXPECT_EQ(s.Texte_Num_Examen->text(), QStringLiteral("12"));
    // The reload keeps e_martin12 current, now at row 1 of three lines.
    EXPECT_EQ(s.Liste_Examens->currentRow(), 1);
    s.Toolbar1_Boutons[0]->trigger();  // previous: MARTIN 07, on its own line
    EXPECT_EQ(s.Liste_Examens->currentRow(), 0);
    s.Toolbar1_Boutons[1]->trigger();
    EXPECT_EQ(s.Liste_Examens->currentRow(), 1);
    // An Ok answer to the deletion question lets button 6 delete the current exam, here
    // e_martin12, and leave e_petit.
    c.messages.reponse = QMessageBox::Ok;
    s.Toolbar1_Boutons[6]->trigger();
    EXPECT_TRUE(c.colonne(c.e_martin12, "Code_Examen").isNull());
    EXPECT_FALSE(c.colonne(c.e_petit, "Code_Examen").isNull());
    EXPECT_EQ(Lignes(s.Liste_Examens), (QStringList{"MARTIN Paul 07", "PETIT Léa bis"}));
}

// Type 4 has no exam: the window must open with a different title, an empty list and no box from
// moving or clicking.
TEST(Sinus, AnEmptyTypeOpensWithNothingShownAndEveryMoveIsHarmless) {
    ThreePatients c;
    c.demarrer();
    // This menu entry switches the main window to exam type 4 before the window opens.
    c.echo->Menu_Cellules->trigger();  // type 4 has no exam
    Examen_Sinus& s = c.ouvrir();
    EXPECT_EQ(s.windowTitle(), c.etat->Libelle(4, 101));
    EXPECT_EQ(s.Liste_Examens->count(), 0);
    EXPECT_EQ(s.Nombre_Examens, 0);
    // Triggers buttons 0 to 3 (previous, next, first, last) on the empty list.
    for (int bouton : {1, 2, 3, 4})
        s.Toolbar1_Boutons[bouton - 1]->trigger();
    s.Liste_Examens_Click();
    runEvents(30);
    EXPECT_EQ(c.etat->Table_Examens->recordCount(), 0);
    EXPECT_TRUE(s.Liste_Examens->isVisible());
    EXPECT_TRUE(c.messages.boites.empty());  // no error, no question
    // Deleting with no exam does not ask the deletion question but shows the Libelle(4, 139)
    // message.
    s.Toolbar1_Boutons[6]->trigger();        // delete: there is nothing to, and it says so
    ASSERT_EQ(c.messages.boites.size(), 1u);
    EXPECT_EQ(c.messages.boites[0].texte, c.etat->Libelle(4, 139));
}

// Each check box shows its detail widget while ticked and hides it while unticked; the pairs below
// cover every such box.
TEST(Sinus, EachFindingShowsItsDetailExactlyWhileTicked) {
    ThreePatients c;
    c.demarrer();
    Examen_Sinus& s = c.ouvrir();
    const std::vector<std::pair<QCheckBox*, QWidget*>> paires{
        {s.Check_Face_Standard, s.Combo_Status_Face_Standard},
        {s.Check_Echo_B, s.Combo_Status_Echo_B},
        {s.Check_Scanner, s.Combo_Status_Scanner},
        {s.Check_Douleur, s.Combo_Type_Douleur},
        {s.Check_Ecoulement, s.Combo_Type_Ecoulement},
        {s.Check_Autres_ORL, s.Texte_Autres_ORL},
        {s.Check_Autres_CLI, s.Texte_Autres_CLI},
        {s.Check_Examens_Biologiques, s.Texte_Examens_Biologiques},
        {s.Check_Globules, s.Texte_Globules},
        {s.Check_Droit_Autres, s.Texte_Droit_Autres},
        {s.Check_Gauche_Autres, s.Texte_Gauche_Autres}};
    // Each pair starts from unticked so that the two clicks test showing and then hiding from a
    // known state.
    for (const auto& [coche, detail] : paires) {
        // Names the failing check box in the test output.
        SCOPED_TRACE(coche->objectName().toStdString());
        coche->setChecked(false);
        EXPECT_FALSE(detail->isVisible());
        coche->click();
        EXPECT_TRUE(detail->isVisible());
        coche->click();
        EXPECT_FALSE(detail->isVisible());
    }
    // A hidden list keeps its entry.
    s.Check_Douleur->setChecked(true);
    s.Combo_Type_Douleur->setCurrentIndex(2);
    s.Check_Douleur->setChecked(false);
    EXPECT_EQ(s.Combo_Type_Douleur->currentIndex(), 2);
    // A detail of another box is not affected by this box's toggling.
    EXPECT_TRUE(s.Texte_Traitement_Medical->isVisible());
}

// New exam mode fills the echogram lists from the chosen patient's type-0 curves, and a preview
// uses the point count and filter sliders set in the main window.
TEST(Sinus, EchogramChoiceListsThePatientsCurvesAndPreviewsWithTheMainWindowsFilters) {
    ThreePatients c;
    c.demarrer();
    Examen_Sinus& s = c.ouvrir();
    // Button 4 starts a new exam: no patient is chosen and the echogram lists start empty.
    s.Toolbar1_Boutons[4]->trigger();  // new exam: no current patient, nothing chosen
    EXPECT_EQ(s.Combo_Nom_Patient->currentIndex(), -1);
    // Choosing martin lists m1 and m2 in both combos, m2 at index 1, with no entry chosen yet.
    s.Combo_Nom_Patient->setCurrentIndex(1);  // MARTIN: his type-0 curves only
    ASSERT_EQ(s.Combo_Echogramme_Droit->count(), 2);
    EXPECT_EQ(s.Combo_Echogramme_Gauche->count(), 2);
    EXPECT_EQ(s.Combo_Echogramme_Droit->itemText(1), QStringLiteral("01/02/2026 10:05 G"));
    EXPECT_EQ(s.Combo_Echogramme_Droit->itemData(1).toLongLong(), c.m2);
    EXPECT_EQ(s.Combo_Echogramme_Droit->currentIndex(), -1);

    // Index 1 of the main window's combo gives 100 points, which the window copies into
    // Nombre_Points_Examen when it previews.
    c.echo->Combo1->setCurrentIndex(1);  // 100 points
    c.echo->Slider1[0]->setValue(2);
    s.Combo_Echogramme_Droit->setCurrentIndex(1);
    EXPECT_EQ(s.Nombre_Points_Examen, 100);
    EXPECT_EQ(s.Picture1->image(), Apercu_Attendu(c, Echantillons(200, -1)));
    const QImage avant = s.Picture1->image();
    // A slider change after the first preview must be picked up when the same entry is chosen
    // again.
    c.echo->Slider1[1]->setValue(3);
    // activated fires even for the current index, so the preview is redrawn with the new slider
    // value and differs from the earlier image.
    emit s.Combo_Echogramme_Droit->activated(1);  // the same entry chosen again
    EXPECT_NE(s.Picture1->image(), avant);
    EXPECT_EQ(s.Picture1->image(), Apercu_Attendu(c, Echantillons(200, -1)));

    // Typing during a new exam previews the last curve listed, on its own side.
    QTest::keyClicks(s.Combo_Echogramme_Gauche->lineEdit(), "x");
    EXPECT_EQ(s.Combo_Echogramme_Gauche->currentIndex(), -1);
    EXPECT_EQ(s.Picture2->image(), Apercu_Attendu(c, Echantillons(200, -1)));
}

// The preview reads its curve from the database by key, so it still works after the main window
// reloaded its own curves for another patient.
TEST(Sinus, APreviewFindsItsCurveByKeyEvenAfterTheMainWindowReopenedTheCurves) {
    ThreePatients c;
    c.demarrer();
    Examen_Sinus& s = c.ouvrir();
    s.Liste_Examens->setCurrentRow(1);              // MARTIN 07
    // The main window now holds durand's curves, while the exam shown is martin's.
    c.echo->Liste_Nom->setCurrentIndex(0);          // the main window loads DURAND's curves
    s.Combo_Echogramme_Gauche->setCurrentIndex(0);  // MARTIN's curve m1
    EXPECT_EQ(s.Picture2->image(), Apercu_Attendu(c, Echantillons(10, 1)));
    // A curve gone from the database clears the preview.
    c.base->execute(QStringLiteral("UPDATE Courbes SET ID = 999 WHERE ID = ?"), {c.m1});
    // Going through -1 makes choosing index 0 a real change, so the preview is redrawn.
    s.Combo_Echogramme_Gauche->setCurrentIndex(-1);
    s.Combo_Echogramme_Gauche->setCurrentIndex(0);
    // A missing curve leaves the preview as an all-black image of the picture's size.
    QImage noire(137, 129, QImage::Format_RGB32);
    noire.fill(Qt::black);
    EXPECT_EQ(s.Picture2->image(), noire);
}

// Every column of an exam row reaches its control: checks, status and type combos, detail texts,
// both curves and both previews.
TEST(Sinus, DisplayPutsEveryColumnIntoItsControl) {
    ThreePatients c;
    // Column values are given as name and value pairs and passed to examen as extra columns.
    std::vector<std::pair<QString, platform::Value>> colonnes{
        {"Docteur_Patient", "Dr Lenoir"}, {"Examen_Compatible", "Sinusite maxillaire droite"}};
    // Columns set to 1 must tick their boxes.
    for (const char* coche :
         {"Imagerie_Face_Standard", "Imagerie_Scanner", "Origine_Examen_Douleur",
          "Origine_Examen_Obstruction", "Origine_Examen_Fievre", "Origine_Examen_Autres_CLI",
          "Origine_Examen_Globules", "Echogramme_Droit_Occupe", "Echogramme_Droit_Autres",
          "Echogramme_Gauche_Normal", "Echogramme_Gauche_Evocateur", "Decision_Lavage",
          "Decision_Traitement_Medical", "Decision_Traitement_Endoscopie"})
        colonnes.emplace_back(coche, 1);
    // Columns set to 0 must leave their boxes unticked; columns not given are also expected
    // unticked below.
    for (const char* zero :
         {"Imagerie_Echo_B", "Origine_Examen_Ecoulement", "Origine_Examen_Autres_ORL",
          "Origine_Examen_Biologiques", "Echogramme_Droit_Normal", "Echogramme_Gauche_Autres",
          "Decision_Scanner", "Decision_Traitement_Chirurgical"})
        colonnes.emplace_back(zero, 0);
    // Status and type columns are combo indexes; detail columns are texts, shown even when their
    // box is unticked.
    colonnes.insert(colonnes.end(),
                    {{"Imagerie_Face_Standard_Status", 1},
                     {"Imagerie_Echo_B_Status", 2},
                     {"Imagerie_Scanner_Status", 0},
                     {"Origine_Examen_Douleur_Type", 2},
                     {"Origine_Examen_Ecoulement_Type", 1},
                     {"Origine_Examen_Autres_CLI_Detail", "Toux"},
                     {"Origine_Examen_Globules_Detail", "12000"},
                     {"Echogramme_Droit_Autres_Detail", "Niveau"},
                     {"Echogramme_Gauche_Autres_Detail", "caché"},
                     {"Decision_Traitement_Medical_Detail", "Antibiotiques\r\n10 jours"}});
    const auto e = c.examen(c.martin, 0, "3", c.m2, c.m1, colonnes);
    c.demarrer();
    c.echo->Liste_Nom->setCurrentIndex(1);
    Examen_Sinus& s = c.ouvrir();
    // Index 2 of the main window's combo gives 200 points, read when the exam is displayed.
    c.echo->Combo1->setCurrentIndex(2);  // 200 points
    // Afficher_Examen shows the recordset's current exam, so the recordset is first moved onto e.
    ASSERT_TRUE(c.etat->Table_Examens->findFirst(QStringLiteral("Code_Examen = ?"), {e}));
    s.Afficher_Examen();

    EXPECT_EQ(s.Liste_Examens->currentItem()->text(), QStringLiteral("MARTIN Paul 03"));
    EXPECT_EQ(s.Texte_Nom_Patient->text(), QStringLiteral("MARTIN Paul"));
    EXPECT_EQ(s.Combo_Nom_Patient->currentData().toLongLong(), c.martin);
    // When an existing exam is shown, the patient combo is hidden and only the name text shows.
    EXPECT_FALSE(s.Combo_Nom_Patient->isVisible());
    EXPECT_EQ(s.Texte_Docteur_Patient->text(), QStringLiteral("Dr Lenoir"));
    EXPECT_EQ(s.Texte_Examen_Compatible->text(), QStringLiteral("Sinusite maxillaire droite"));
    for (QCheckBox* coche :
         {s.Check_Face_Standard, s.Check_Scanner, s.Check_Douleur, s.Check_Obstruction_Nasale,
          s.Check_Fievre, s.Check_Autres_CLI, s.Check_Globules, s.Check_Droit_Occupe,
          s.Check_Droit_Autres, s.Check_Gauche_Normal, s.Check_Gauche_Evocateur,
          s.Check_Decision_Lavage, s.Check_Decision_Traitement_Medical,
          s.Check_Decision_Traitement_Endoscopie})
        EXPECT_TRUE(coche->isChecked()) << coche->objectName().toStdString();
    for (QCheckBox* coche :
         {s.Check_Echo_B, s.Check_Ecoulement, s.Check_Autres_ORL, s.Check_Examens_Biologiques,
          s.Check_Droit_Normal, s.Check_Droit_Evocateur, s.Check_Gauche_Occupe,
          s.Check_Gauche_Autres, s.Check_Decision_Scanner, s.Check_Decision_Traitement_Chirurgical})
        EXPECT_FALSE(coche->isChecked()) << coche->objectName().toStdString();
    EXPECT_EQ(s.Combo_Status_Face_Standard->currentIndex(), 1);
    EXPECT_EQ(s.Combo_Status_Echo_B->currentIndex(), 2);
    // Echo B is unticked, so its status combo is hidden yet keeps entry 2.
    EXPECT_FALSE(s.Combo_Status_Echo_B->isVisible());  // hidden, keeping its entry
    EXPECT_TRUE(s.Combo_Status_Face_Standard->isVisible());
    EXPECT_EQ(s.Combo_Type_Douleur->currentIndex(), 2);
    EXPECT_EQ(s.Combo_Type_Ecoulement->currentIndex(), 1);
    EXPECT_EQ(s.Texte_Autres_CLI->text(), QStringLiteral("Toux"));
    EXPECT_TRUE(s.Texte_Autres_CLI->isVisible());
    EXPECT_EQ(s.Texte_Globules->text(), QStringLiteral("12000"));
    EXPECT_EQ(s.Texte_Droit_Autres->text(), QStringLiteral("Niveau"));
    EXPECT_EQ(s.Texte_Gauche_Autres->text(), QStringLiteral("caché"));
    EXPECT_FALSE(s.Texte_Gauche_Autres->isVisible());
    // The stored CR LF line break shows as a single newline in the plain text editor.
    EXPECT_EQ(s.Texte_Traitement_Medical->toPlainText(), QStringLiteral("Antibiotiques\n10 jours"));
    EXPECT_EQ(s.Combo_Echogramme_Droit->currentData().toLongLong(), c.m2);
    EXPECT_EQ(s.Combo_Echogramme_Gauche->currentData().toLongLong(), c.m1);
    EXPECT_EQ(s.Nombre_Points_Examen, 200);
    EXPECT_EQ(s.Picture1->image(), Apercu_Attendu(c, Echantillons(200, -1)));
    EXPECT_EQ(s.Picture2->image(), Apercu_Attendu(c, Echantillons(10, 1)));
    EXPECT_TRUE(s.Affichage_Complet());

    // Clearing blanks every control and hides the details.
    s.Effacer_Examen();
    EXPECT_TRUE(s.Texte_Num_Examen->text().isEmpty());
    EXPECT_TRUE(s.Texte_Docteur_Patient->text().isEmpty());
    EXPECT_TRUE(s.Texte_Examen_Compatible->text().isEmpty());
    EXPECT_TRUE(s.Texte_Traitement_Medical->toPlainText().isEmpty());
    EXPECT_FALSE(s.Check_Face_Standard->isChecked());
    EXPECT_FALSE(s.Combo_Status_Face_Standard->isVisible());
    EXPECT_EQ(s.Combo_Status_Echo_B->currentIndex(), 0);
    EXPECT_FALSE(s.Texte_Autres_CLI->isVisible());
    EXPECT_TRUE(s.Combo_Echogramme_Droit->currentText().isEmpty());
    EXPECT_EQ(s.Combo_Nom_Patient->currentIndex(), 0);
    EXPECT_TRUE(c.messages.boites.empty());
}

// A null first name shows as an empty string, and a row whose values a control cannot show is
// refused on save and left unchanged.
TEST(Sinus, NullNamesShowAsEmptyAndAnUnreadableRowIsNeverRewritten) {
    ThreePatients c;
    // The patient is created, then its first name set to NULL in the database so the window reads
    // a null.
    const auto anonyme = c.patient(QStringLiteral("ANONYME"), QString());
    c.base->execute(
        QStringLiteral("UPDATE Patients SET Prenom_Patient = NULL WHERE Code_Patient = ?"),
        {anonyme});
    // Pain type 9 is beyond the entries of Combo_Type_Douleur.
    const auto e = c.examen(anonyme, 0, "1", c.p1, c.p1,
                            {{"Examen_Compatible", "x"}, {"Origine_Examen_Douleur_Type", 9}});
    c.demarrer();
    Examen_Sinus& s = c.ouvrir();
    EXPECT_TRUE(
        s.Liste_Examens->findItems(QStringLiteral("ANONYME  01"), Qt::MatchExactly).size() == 1);
    // Boxes raised while opening and by the start timer are cleared so that only the explicit
    // display is counted.
    runEvents(30);  // the set-up and the start timer showed it already
    c.messages.boites.clear();
    ASSERT_TRUE(c.etat->Table_Examens->findFirst(QStringLiteral("Code_Examen = ?"), {e}));
    s.Afficher_Examen();  // the pain type 9 is no entry of its list
    EXPECT_EQ(s.Texte_Nom_Patient->text(), QStringLiteral("ANONYME "));
    // Affichage_Complet reports that one column could not be shown, and an error box was raised.
    EXPECT_FALSE(s.Affichage_Complet());
    ASSERT_EQ(c.messages.boites.size(), 1u);  // the error box
    // Button 5 is refused with its own message and the column keeps the value 9.
    s.Toolbar1_Boutons[5]->trigger();
    ASSERT_EQ(c.messages.boites.size(), 2u);
    // Its own text, apart from the report's labels.
    EXPECT_EQ(c.messages.boites[1].texte, c.etat->Libelle(4, 105));
    EXPECT_FALSE(c.messages.boites[1].texte.isEmpty());
    EXPECT_NE(c.etat->Libelle(4, 96), c.messages.boites[1].texte);
    EXPECT_EQ(c.colonne(e, "Origine_Examen_Douleur_Type"), platform::Value(9));
}

// Deletion asks first; only an Ok answer deletes, then the list is reloaded and the first line's
// exam shown.
TEST(Sinus, DeletionAsksFirstAndThenShowsTheFirstExam) {
    ThreePatients c;
    c.demarrer();
    Examen_Sinus& s = c.ouvrir();
    s.Liste_Examens->setCurrentRow(2);  // MARTIN 12
    // The question names the exam; Return (the default button) and Cancel keep it.
    for (const auto reponse :
         {std::optional<QMessageBox::StandardButton>{}, std::optional{QMessageBox::Cancel}}) {
        c.messages.boites.clear();
        c.messages.reponse = reponse;
        s.Toolbar1_Boutons[6]->trigger();
        ASSERT_EQ(c.messages.boites.size(), 1u);
        EXPECT_EQ(c.messages.boites[0].texte,
                  QStringLiteral("Attention vous allez supprimer une fiche\nMARTIN Paul 12"));
        EXPECT_EQ(c.messages.boites[0].titre, QStringLiteral("Suppression d'Examen"));
        EXPECT_EQ(c.messages.boites[0].icone, QMessageBox::Warning);
        // Cancel is the question's default button, so Return never deletes.
        EXPECT_EQ(c.messages.boites[0].defaut, QMessageBox::Cancel);
        EXPECT_EQ(s.Liste_Examens->count(), 4);
        EXPECT_EQ(s.Liste_Examens->currentRow(), 2);
        EXPECT_FALSE(c.colonne(c.e_martin12, "Code_Examen").isNull());
    }

    c.messages.reponse = QMessageBox::Ok;
    s.Toolbar1_Boutons[6]->trigger();
    EXPECT_TRUE(c.colonne(c.e_martin12, "Code_Examen").isNull());
    EXPECT_EQ(Lignes(s.Liste_Examens),
              (QStringList{"DURAND Alice 123", "MARTIN Paul 07", "PETIT Léa bis"}));
    EXPECT_EQ(s.Nombre_Examens, 3);
    EXPECT_EQ(s.Liste_Examens->currentRow(), 0);
    EXPECT_EQ(c.etat->Table_Examens->currentKey(), c.e_durand);
    // The patient and the curves stay.
    EXPECT_EQ(c.base->queryValue("SELECT COUNT(*) FROM Courbes WHERE ID IN (?, ?)", {c.m1, c.m2}),
              platform::Value(2));
}

// The deletion question's buttons follow the Langue setting, with a fresh fixture for each
// language.
TEST(Sinus, TheDeletionQuestionsButtonsSpeakTheInterfaceLanguage) {
    // English after French: the French buttons leave with the run that chose them.
    for (const auto& [langue, annuler, ailleurs] : {std::tuple{"Francais", "Annuler", "Cancel"},
                                                    std::tuple{"English", "Cancel", "Annuler"}}) {
        SCOPED_TRACE(langue);
        ThreePatients c;
        // The setting is written before demarrer so the window starts in that language.
        c.dossier.ecrire_reglage(QStringLiteral("GENERAL"), QStringLiteral("Langue"),
                                 QString::fromLatin1(langue));
        c.demarrer();
        Examen_Sinus& s = c.ouvrir();
        c.messages.reponse = QMessageBox::Cancel;
        s.Toolbar1_Boutons[6]->trigger();
        ASSERT_EQ(c.messages.boites.size(), 1u);
        const QStringList& boutons = c.messages.boites[0].boutons;
        EXPECT_TRUE(boutons.contains(QString::fromUtf8(annuler)))
            << boutons.join(u'|').toStdString();
        EXPECT_FALSE(boutons.contains(QString::fromUtf8(ailleurs)));
        EXPECT_EQ(s.Liste_Examens->count(), 4);
    }
}

// With no patient the window still opens and sets its title; saving a new exam gives a message and
// writes no row.
TEST(Sinus, WithoutAnyPatientTheWindowOpensAndANewExamIsRefusedCleanly) {
    Workstation c;
    c.demarrer();
    Examen_Sinus& s = c.ouvrir();
    runEvents(30);
    EXPECT_EQ(s.Combo_Nom_Patient->count(), 0);
    EXPECT_EQ(s.windowTitle(), c.etat->Libelle(4, 100));  // the set-up went through
    s.Toolbar1_Boutons[4]->trigger();
    // Button 4 sets new exam mode even with an empty patient combo.
    EXPECT_EQ(s.Mode_Nouvel_Examen, 1);
    // Saving is refused with Libelle(4, 91), and the Examens table stays empty.
    s.Toolbar1_Boutons[5]->trigger();
    ASSERT_EQ(c.messages.boites.size(), 1u);
    EXPECT_EQ(c.messages.boites[0].texte, c.etat->Libelle(4, 91));
    EXPECT_EQ(c.base->queryValue("SELECT COUNT(*) FROM Examens"), platform::Value(0));
}

}  // namespace
}  // namespace corvanta::test

namespace corvanta::test {
namespace {

// Choosing a patient without curves empties both echogram combos and drops text typed for the
// previous patient.
TEST(Sinus, APatientWithoutCurvesLeavesNoTypedTextInTheEchogramBoxes) {
    Workstation c;
    const auto avec = c.patient(QStringLiteral("AUBERT"), QStringLiteral("Marc"));
    c.patient(QStringLiteral("BLANC"), QStringLiteral("Eve"));
    // Only AUBERT Marc gets a type-0 curve; BLANC Eve has none.
    c.courbe(avec, 0, QStringLiteral("05/02/2026 09:00 D"));
    c.demarrer();
    Examen_Sinus& s = c.ouvrir();
    s.Toolbar1_Boutons[4]->trigger();
    s.Combo_Nom_Patient->setCurrentIndex(s.Combo_Nom_Patient->findText("AUBERT Marc"));
    ASSERT_EQ(s.Combo_Echogramme_Gauche->count(), 1);
    // Typed text sits in the combo's editor, not in its entries.
    QTest::keyClicks(s.Combo_Echogramme_Gauche->lineEdit(), "abc");
    // Changing to a patient without curves must clear the entries and the typed text of both
    // sides.
    s.Combo_Nom_Patient->setCurrentIndex(s.Combo_Nom_Patient->findText("BLANC Eve"));
    EXPECT_EQ(s.Combo_Echogramme_Gauche->count(), 0);
    EXPECT_EQ(s.Combo_Echogramme_Gauche->currentText(), QString());
    EXPECT_EQ(s.Combo_Echogramme_Droit->currentText(), QString());
}

}  // namespace
}  // namespace corvanta::test
