/*
 * Drives the sinus exam window through its toolbar and checks, in the Examens table and in the
 * message boxes, how validation stores a new exam, refuses one, rewrites one and abandons one.
 * TwoPatients seeds the file before the window starts, and nouvel_examen_rempli opens a new exam
 * for ROUX with every finding set, which most tests then validate, break or close.
 * Toolbar1_Boutons is indexed from zero: index 4 starts a new exam, 5 validates, 6 cancels a new
 * exam or deletes the shown one, and 9 is the close button the comments call button 10. Boxes
 * shown are collected in messages.boites, and messages.reponse, when set, is the answer they get.
 * The shared exam set, etat->Table_Examens, is checked alongside the window because other windows
 * can move it.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <functional>

#include "platform/recordset.h"
#include "tests/exam_windows/expected_preview.h"

namespace corvanta::test {
namespace {

// BERNARD, listed first, gets one type-0 exam "02" on a single curve. ROUX gets a right and a left
// curve for each sinus type 0, 1 and 4, labelled D or G plus the type, and no exam, so the first
// number proposed for him is "01".
struct TwoPatients : Workstation {
    TwoPatients() {
        bernard = patient(QStringLiteral("BERNARD"), QStringLiteral("Luc"));
        roux = patient(QStringLiteral("ROUX"), QStringLiteral("Anne"));
        for (int type : {0, 1, 4}) {
            droite[type] = courbe(roux, type, QStringLiteral("D%1").arg(type), Echantillons(20, 1));
            gauche[type] = courbe(roux, type, QStringLiteral("G%1").arg(type), Echantillons(90, 0));
        }
        b0 = courbe(bernard, 0, QStringLiteral("B0"));
        // The "a" marks this row, so a count of rows holding "a" shows whether BERNARD's exam
        // survived a rewrite or a deletion aimed at ROUX's.
        examen(bernard, 0, QStringLiteral("02"), b0, b0, {{"Examen_Compatible", "a"}});
    }
    // A new exam for ROUX (the main window's current patient) with every finding set.
    Examen_Sinus& nouvel_examen_rempli() {
        // Index 1 is ROUX. A new exam preselects the main window's current patient, so setting it
        // here makes the window open the exam on him.
        echo->Liste_Nom->setCurrentIndex(1);
        Examen_Sinus& s = ouvrir();
        s.Toolbar1_Boutons[4]->trigger();
        s.Texte_Docteur_Patient->setText(QStringLiteral("Dr Blanc"));
        for (QCheckBox* coche :
             {s.Check_Face_Standard, s.Check_Scanner, s.Check_Douleur, s.Check_Fievre,
              s.Check_Autres_ORL, s.Check_Examens_Biologiques, s.Check_Droit_Normal,
              s.Check_Droit_Evocateur, s.Check_Gauche_Occupe, s.Check_Gauche_Autres,
              s.Check_Decision_Scanner, s.Check_Decision_Traitement_Chirurgical})
            coche->setChecked(true);
        s.Combo_Status_Face_Standard->setCurrentIndex(2);
        s.Combo_Status_Scanner->setCurrentIndex(1);
        s.Combo_Type_Douleur->setCurrentIndex(1);
        s.Texte_Autres_ORL->setText(QStringLiteral("Rhinorrhée"));
        s.Texte_Examens_Biologiques->setText(QStringLiteral("CRP 40"));
        // Check_Globules stays unticked, yet the expected row has Origine_Examen_Globules 0 with
        // this detail, so a detail whose box is unticked is still written, not emptied.
        s.Texte_Globules->setText(QStringLiteral("caché mais gardé"));
        s.Texte_Gauche_Autres->setText(QStringLiteral("Épaississement"));
        // The plain "\n" typed here is expected back as "\r\n" in
        // Decision_Traitement_Chirurgical_Detail, so line breaks are stored as CR LF.
        s.Texte_Traitement_Chirurgical->setPlainText(QStringLiteral("Méatotomie\nJ+8"));
        // Combo row 0 is expected as droite[type] and row 1 as gauche[type], so the two sides
        // point at different curves and a swap between the columns would show.
        s.Combo_Echogramme_Droit->setCurrentIndex(0);
        s.Combo_Echogramme_Gauche->setCurrentIndex(1);
        s.Texte_Examen_Compatible->setText(QStringLiteral("Sinusite droite"));
        return s;
    }
    std::int64_t bernard, roux, b0;
    std::map<int, std::int64_t> droite, gauche;
};

// Highest Code_Examen in the table, taken as the last stored exam. Tests compare it before and
// after a button to see whether a row was added.
std::int64_t Dernier_Examen(Workstation& c) {
    return c.base->queryValue(QStringLiteral("SELECT MAX(Code_Examen) FROM Examens")).toInt64();
}

// Each sinus type gets a fresh TwoPatients, so every pass starts from BERNARD's single exam and
// ROUX's curves. The menu is picked through a pointer to the Echo member, applied to the running
// main window.
TEST(Validation, ANewExamIsStoredColumnByColumnForEachSinusType) {
    for (const auto& [type, menu] :
         std::vector<std::pair<int, QAction * Echo::*>>{{0, &Echo::Menu_Sinus_Maxillaires},
                                                        {1, &Echo::Menu_Sinus_Frontaux},
                                                        {4, &Echo::Menu_Cellules}}) {
        SCOPED_TRACE(type);
        TwoPatients c;
        c.demarrer();
        (c.echo.get()->*menu)->trigger();
        Examen_Sinus& s = c.nouvel_examen_rempli();
        EXPECT_EQ(s.Combo_Nom_Patient->currentText(), QStringLiteral("ROUX Anne"));
        // ROUX has no exam of any type, so with nothing to count from the proposal is 1, padded to
        // two digits.
        EXPECT_EQ(s.Texte_Num_Examen->text(), QStringLiteral("01"));
        s.Toolbar1_Boutons[5]->trigger();
        EXPECT_TRUE(c.messages.boites.empty());

        const auto e = Dernier_Examen(c);
        // Unticked checks are expected as 0 and their empty details as "", while columns only
        // another window writes stay NULL.
        const std::map<QString, platform::Value> attendu{
            {"Code_ Patient", c.roux},
            {"Code_Type", type},
            {"Num_Examen", "01"},
            {"Date_Examen", QDate::currentDate().toString("dd/MM/yyyy")},
            {"Docteur_Patient", "Dr Blanc"},
            {"Imagerie_Face_Standard", 1},
            {"Imagerie_Echo_B", 0},
            {"Imagerie_Scanner", 1},
            {"Imagerie_Face_Standard_Status", 2},
            {"Imagerie_Echo_B_Status", 0},
            {"Imagerie_Scanner_Status", 1},
            {"Origine_Examen_Douleur", 1},
            {"Origine_Examen_Douleur_Type", 1},
            {"Origine_Examen_Ecoulement", 0},
            {"Origine_Examen_Ecoulement_Type", 0},
            {"Origine_Examen_Fievre", 1},
            {"Origine_Examen_Obstruction", 0},
            {"Origine_Examen_Autres_ORL", 1},
            {"Origine_Examen_Autres_ORL_Detail", "Rhinorrhée"},
            {"Origine_Examen_Autres_CLI", 0},
            {"Origine_Examen_Autres_CLI_Detail", ""},
            {"Origine_Examen_Biologiques", 1},
            {"Origine_Examen_Biologiques_Detail", "CRP 40"},
            {"Origine_Examen_Globules", 0},
            {"Origine_Examen_Globules_Detail", "caché mais gardé"},
            {"Echogramme_Droit_Num_Courbe", c.droite[type]},
            {"Echogramme_Gauche_Num_Courbe", c.gauche[type]},
            {"Echogramme_Droit_Normal", 1},
            {"Echogramme_Droit_Occupe", 0},
            {"Echogramme_Droit_Evocateur", 1},
            {"Echogramme_Droit_Autres", 0},
            {"Echogramme_Droit_Autres_Detail", ""},
            {"Echogramme_Gauche_Normal", 0},
            {"Echogramme_Gauche_Occupe", 1},
            {"Echogramme_Gauche_Evocateur", 0},
            {"Echogramme_Gauche_Autres", 1},
            {"Echogramme_Gauche_Autres_Detail", "Épaississement"},
            {"Examen_Compatible", "Sinusite droite"},
            {"Decision_Lavage", 0},
            {"Decision_Scanner", 1},
            {"Decision_Traitement_Medical", 0},
            {"Decision_Traitement_Medical_Detail", ""},
            {"Decision_Traitement_Chirurgical", 1},
            {"Decision_Traitement_Chirurgical_Detail", "Méatotomie\r\nJ+8"},
            {"Decision_Traitement_Endoscopie", 0},
            // Columns of the other windows stay as the database makes them.
            {"Imagerie_Autres", nullptr},
            {"Condition_Position", nullptr},
            {"Echogramme_Tumeur_Normal", nullptr}};
        // Each name is wrapped in double quotes so that "Code_ Patient", with its space, is read
        // by SQL as one column name.
        for (const auto& [colonne, valeur] : attendu)
            EXPECT_EQ(c.colonne(e, "\"" + colonne + "\""), valeur) << colonne.toStdString();
        // The curves keep their labels.
        EXPECT_EQ(c.base->queryValue("SELECT DATE FROM Courbes WHERE ID = ?", {c.droite[type]}),
                  platform::Value(QStringLiteral("D%1").arg(type)));

        // Back to browsing, on the stored exam.
        EXPECT_EQ(s.Mode_Nouvel_Examen, 0);
        // After a valid new exam the shared set stands on the stored row and the window is
        // browsing again: the exam list shows, the patient combo hides, and the list line reads
        // patient then number.
        EXPECT_EQ(c.etat->Table_Examens->currentKey(), e);
        EXPECT_TRUE(s.Liste_Examens->isVisible());
        EXPECT_FALSE(s.Combo_Nom_Patient->isVisible());
        EXPECT_EQ(s.Liste_Examens->currentItem()->text(), QStringLiteral("ROUX Anne 01"));
        EXPECT_EQ(s.Texte_Nom_Patient->text(), QStringLiteral("ROUX Anne"));
    }
}

// Fields are emptied from the last checked to the first, each step keeping the earlier ones empty.
// Since one box is expected each time, its text shows which check runs first: with compatible text
// and left echogram both empty the box names the left echogram (94), not 95. This gives the order
// patient 91, number 92, right 93, left 94, compatible 95.
TEST(Validation, EachRefusalNamesWhatIsMissingAndFocusesIt) {
    TwoPatients c;
    c.demarrer();
    Examen_Sinus& s = c.nouvel_examen_rempli();
    const auto avant = Dernier_Examen(c);
    // Each refusal must show exactly one warning box titled with text 90 of form 4, put the focus
    // on the faulty field, add no row and leave the window in new-exam mode.
    auto refuse = [&](int texte, QWidget* focus) {
        c.messages.boites.clear();
        s.Toolbar1_Boutons[5]->trigger();
        ASSERT_EQ(c.messages.boites.size(), 1u);
        EXPECT_EQ(c.messages.boites[0].titre, c.etat->Libelle(4, 90));
        EXPECT_EQ(c.messages.boites[0].texte, c.etat->Libelle(4, texte));
        EXPECT_EQ(c.messages.boites[0].icone, QMessageBox::Warning);
        if (focus != nullptr) {
            EXPECT_EQ(s.focusWidget(), focus) << texte;
        }
        EXPECT_EQ(Dernier_Examen(c), avant);
        EXPECT_EQ(s.Mode_Nouvel_Examen, 1);
    };
    s.Texte_Examen_Compatible->clear();
    refuse(95, s.Texte_Examen_Compatible);
    s.Combo_Echogramme_Gauche->setCurrentIndex(-1);
    refuse(94, s.Combo_Echogramme_Gauche);
    s.Combo_Echogramme_Droit->setCurrentIndex(-1);
    refuse(93, s.Combo_Echogramme_Droit);
    s.Texte_Num_Examen->clear();
    refuse(92, s.Texte_Num_Examen);
    s.Combo_Nom_Patient->setCurrentIndex(-1);
    // With the patient cleared, the combo must stay enabled so the user can choose again without
    // restarting the exam.
    refuse(91, s.Combo_Nom_Patient);  // open, so that the patient can be chosen
    EXPECT_TRUE(s.Combo_Nom_Patient->isEnabled());
    EXPECT_TRUE(s.Check_Fievre->isChecked()) << "the exam being typed stays";

    // Corrected in place, the same new exam is added once.
    s.Combo_Nom_Patient->setCurrentIndex(1);
    // Choosing ROUX again refills the number cleared above with the proposal "01", so only the
    // echograms and the compatible text need setting again.
    EXPECT_EQ(s.Texte_Num_Examen->text(), QStringLiteral("01"));
    s.Combo_Echogramme_Droit->setCurrentIndex(0);
    s.Combo_Echogramme_Gauche->setCurrentIndex(0);
    s.Texte_Examen_Compatible->setText(QStringLiteral("ok"));
    c.messages.boites.clear();
    s.Toolbar1_Boutons[5]->trigger();
    EXPECT_TRUE(c.messages.boites.empty());
    // Two rows, BERNARD's and this exam: six validations were tried, and only the last one added a
    // row.
    EXPECT_EQ(c.base->queryValue("SELECT COUNT(*) FROM Examens"), platform::Value(2));
    EXPECT_EQ(c.colonne(Dernier_Examen(c), "Origine_Examen_Fievre"), platform::Value(1));
}

// The check against the patient's numbers runs at validation, so a row stored after the proposal
// was made is still caught.
TEST(Validation, ANumberThePatientHasAlreadyIsRefusedThoughAnotherCopyStoredItMeanwhile) {
    TwoPatients c;
    c.demarrer();
    Examen_Sinus& s = c.nouvel_examen_rempli();
    ASSERT_EQ(s.Texte_Num_Examen->text(), QStringLiteral("01"));
    auto nombre = [&] { return c.base->queryValue("SELECT COUNT(*) FROM Examens").toInt64(); };
    // A clash gives text 157 of form 4, with focus on the number and no new row. The boxes are
    // cleared afterwards so that the next step starts with none.
    auto refuse = [&](const char* pourquoi) {
        SCOPED_TRACE(pourquoi);
        const auto avant = nombre();
        c.messages.boites.clear();
        s.Toolbar1_Boutons[5]->trigger();
        ASSERT_EQ(c.messages.boites.size(), 1u);
        EXPECT_EQ(c.messages.boites[0].titre, c.etat->Libelle(4, 90));
        EXPECT_EQ(c.messages.boites[0].texte, c.etat->Libelle(4, 157));
        EXPECT_EQ(c.messages.boites[0].icone, QMessageBox::Warning);
        EXPECT_EQ(s.focusWidget(), s.Texte_Num_Examen);
        EXPECT_EQ(nombre(), avant);
        c.messages.boites.clear();
    };
    // Another copy of the program, on its own connection to the file, stores ROUX's exam
    // "1" of another type while this one proposes "01".
    c.examen(c.roux, 2, QStringLiteral("1"), 0, 0);
    // "01" and ROUX's "1" differ as text, and that exam is of type 2, yet they clash: numbers are
    // compared as numbers across every type of the patient.
    refuse("new exam");
    // The refused exam stays a new exam, with its patient still open to change.
    EXPECT_EQ(s.Mode_Nouvel_Examen, 1);
    EXPECT_TRUE(s.Combo_Nom_Patient->isEnabled());
    // " +2 " clashes with nothing, since ROUX holds only "1", and is stored with its spaces and
    // sign as typed.
    s.Texte_Num_Examen->setText(QStringLiteral(" +2 "));
    s.Toolbar1_Boutons[5]->trigger();
    EXPECT_TRUE(c.messages.boites.empty());
    const auto e = Dernier_Examen(c);
    EXPECT_EQ(c.colonne(e, "Num_Examen"), platform::Value(" +2 "));

    // A rewrite may keep its own number, but not take another exam's.
    s.Texte_Num_Examen->setText(QStringLiteral("001"));
    // Now that the exam exists, "001" is compared with ROUX's other exam "1" and refused. The row
    // keeps " +2 ".
    refuse("rewrite");
    EXPECT_EQ(c.colonne(e, "Num_Examen"), platform::Value(" +2 "));
    s.Texte_Num_Examen->setText(QStringLiteral("2"));  // BERNARD's "02" is his own
    s.Toolbar1_Boutons[5]->trigger();
    EXPECT_TRUE(c.messages.boites.empty());
    // Stored as typed: "2", not the padded form the list shows.
    EXPECT_EQ(c.colonne(e, "Num_Examen"), platform::Value("2"));
}

TEST(Validation, RewritingAnExamKeepsItsRowAndWhatTheListsCouldNotShow) {
    TwoPatients c;
    c.demarrer();
    Examen_Sinus& s = c.nouvel_examen_rempli();
    s.Toolbar1_Boutons[5]->trigger();
    const auto e = Dernier_Examen(c);
    s.Texte_Examen_Compatible->setText(QStringLiteral("Revu"));
    s.Check_Fievre->setChecked(false);
    // This second validation rewrites rather than adds, because a stored new exam leaves the
    // window browsing that exam. Dernier_Examen staying e shows that no row was added.
    s.Toolbar1_Boutons[5]->trigger();
    EXPECT_EQ(Dernier_Examen(c), e);
    EXPECT_EQ(c.colonne(e, "Examen_Compatible"), platform::Value("Revu"));
    EXPECT_EQ(c.colonne(e, "Origine_Examen_Fievre"), platform::Value(0));
    EXPECT_EQ(c.etat->Table_Examens->currentKey(), e);

    // The exam's patient and curves outside the window's lists are kept as stored.
    c.etat->Base_Donnees->execute(
        "UPDATE Examens SET Echogramme_Droit_Num_Courbe = ? WHERE Code_Examen = ?",
        {c.droite[1], e});
    // Table_Patients now holds only BERNARD, and the right curve is a type-1 curve the window's
    // lists do not offer. On reopening, the patient combo shows no choice while the label still
    // names ROUX.
    c.etat->Table_Patients =
        c.etat->Base_Donnees->openRecordset("SELECT * FROM Patients WHERE Nom_Patient = 'BERNARD'");
    s.close();
    c.ouvrir();
    // findFirst puts the shared set on the rewritten exam, which Afficher_Examen then shows.
    ASSERT_TRUE(c.etat->Table_Examens->findFirst("Code_Examen = ?", {e}));
    s.Afficher_Examen();
    EXPECT_EQ(s.Texte_Nom_Patient->text(), QStringLiteral("ROUX Anne"));
    EXPECT_EQ(s.Combo_Nom_Patient->currentIndex(), -1);
    s.Texte_Examen_Compatible->setText(QStringLiteral("Revu 2"));
    s.Toolbar1_Boutons[5]->trigger();
    EXPECT_TRUE(c.messages.boites.empty());
    // The patient and curve are kept as stored, though neither could be chosen in the lists.
    EXPECT_EQ(c.colonne(e, "\"Code_ Patient\""), platform::Value(c.roux));
    EXPECT_EQ(c.colonne(e, "Echogramme_Droit_Num_Courbe"), platform::Value(c.droite[1]));
    EXPECT_EQ(c.colonne(e, "Examen_Compatible"), platform::Value("Revu 2"));
}

TEST(Validation, NavigatingOrClosingEndsANewExamSoNothingIsAddedTwice) {
    TwoPatients c;
    c.demarrer();
    Examen_Sinus& s = c.nouvel_examen_rempli();
    // Ok answers the box that leaving a typed new exam raises; exactly one box is expected.
    c.messages.reponse = QMessageBox::Ok;
    s.Toolbar1_Boutons[2]->trigger();  // first exam: the new one is abandoned
    c.messages.reponse.reset();
    ASSERT_EQ(c.messages.boites.size(), 1u);
    c.messages.boites.clear();
    EXPECT_EQ(s.Mode_Nouvel_Examen, 0);
    EXPECT_TRUE(s.Liste_Examens->isVisible());
    s.Toolbar1_Boutons[4]->trigger();
    // A new exam with nothing typed yet is ended by closing, without any box, leaving mode 0.
    s.close();
    EXPECT_EQ(s.Mode_Nouvel_Examen, 0);
    c.ouvrir();
    // The count staying 1, with no box at the end, shows that this validated the shown exam and
    // added none.
    s.Toolbar1_Boutons[5]->trigger();  // rewrites the exam shown
    EXPECT_EQ(c.base->queryValue("SELECT COUNT(*) FROM Examens"), platform::Value(1));

    // Cancel: button 7 during a new exam shows the former exam and stores nothing.
    s.Toolbar1_Boutons[4]->trigger();
    // Index 6 during a new exam cancels it: the window goes back to the exam shown before,
    // BERNARD's "02".
    s.Toolbar1_Boutons[6]->trigger();
    EXPECT_EQ(s.Mode_Nouvel_Examen, 0);
    EXPECT_EQ(s.Texte_Nom_Patient->text(), QStringLiteral("BERNARD Luc"));
    EXPECT_EQ(c.base->queryValue("SELECT COUNT(*) FROM Examens"), platform::Value(1));
    EXPECT_TRUE(c.messages.boites.empty());
}

// Proposals come from the chosen patient's numbers of every type, read as numbers.
TEST(Validation, TheNextNumberIsTheNumericMaximumOverEveryTypePlusOne) {
    TwoPatients c;
    const auto p = c.patient(QStringLiteral("ZOLA"), QStringLiteral("Emile"));
    c.demarrer();
    Examen_Sinus& s = c.ouvrir();
    auto proposition = [&] {
        c.messages.reponse = QMessageBox::Ok;  // the patient chosen before may go
        s.Toolbar1_Boutons[4]->trigger();
        c.messages.reponse.reset();
        // Index 2 is ZOLA, the third patient, who starts with no exam.
        s.Combo_Nom_Patient->setCurrentIndex(2);
        return s.Texte_Num_Examen->text();
    };
    EXPECT_EQ(proposition(), QStringLiteral("01"));
    // The whole proposal is selected, so typing replaces it instead of adding to it.
    EXPECT_EQ(s.Texte_Num_Examen->selectedText(), QStringLiteral("01"));
    c.examen(p, 3, "9", 0, 0);
    EXPECT_EQ(proposition(), QStringLiteral("10"));  // a tumour exam counts too
    c.examen(p, 2, "10", 0, 0);
    // "abc" is no number and is skipped, so 10 stays the maximum.
    c.examen(p, 0, "abc", 0, 0);
    EXPECT_EQ(proposition(), QStringLiteral("11"));
    c.examen(p, 1, "100", 0, 0);
    // Compared as numbers: as text "9" would sort above "100", but 100 wins and 101 is proposed.
    EXPECT_EQ(proposition(), QStringLiteral("101"));
    // Another patient's choice replaces a typed number.
    s.Texte_Num_Examen->setText(QStringLiteral("55"));
    // Index 0 is BERNARD, whose only number is "02", so the typed 55 gives way to "03".
    s.Combo_Nom_Patient->setCurrentIndex(0);
    EXPECT_EQ(s.Texte_Num_Examen->text(), QStringLiteral("03"));
}

TEST(Validation, ANumberThatIsNoPlainIntegerWithinRangeIsKeptAsTypedAndNeverProposedFrom) {
    // Each text with how the list shows it.
    const std::vector<std::pair<QString, QString>> formes{
        {"7", "07"},
        {" +7 ", "07"},
        {"-3", "-03"},
        {"123", "123"},
        {"-9223372036854775808", "-9223372036854775808"},
        {"9223372036854775808", "9223372036854775808"},
        {"inf", "inf"},
        {"nan", "nan"},
        {"7.5", "7.5"},
        {"1e2", "1e2"},
        {"-", "-"},
        {"", ""}};
    // Format_Numero pads a plain integer within the 64-bit range to two digits and drops spaces
    // and a plus: " +7 " gives "07" and "-3" gives "-03". One past the largest 64-bit value,
    // decimals, exponents, inf, nan, a lone sign and the empty text come back untouched.
    for (const auto& [texte, montre] : formes)
        EXPECT_EQ(Examen_Sinus::Format_Numero(texte), montre) << texte.toStdString();

    TwoPatients c;
    // A 20-digit number, beyond the 64-bit range, on a type-0 exam of ROUX. The window's list then
    // has it in row 1, after BERNARD's "02".
    const auto grand = c.examen(c.roux, 0, QStringLiteral("99999999999999999999"), c.droite[0],
                                c.gauche[0], {{"Examen_Compatible", "x"}});
    // Type-1 exams count for the proposal too. Only "12" is used as a base: "inf" and "7.5e3" are
    // no plain integers, and the largest 64-bit value is not used either, as 13 below shows; one
    // more would not fit in 64 bits.
    for (const char* numero : {"12", "inf", "7.5e3", "9223372036854775807"})
        c.examen(c.roux, 1, numero, c.droite[1], c.gauche[1]);
    c.demarrer();
    Examen_Sinus& s = c.ouvrir();
    // Lets queued events run before a row is picked in the list.
    runEvents(30);
    s.Liste_Examens->setCurrentRow(1);
    ASSERT_EQ(s.Liste_Examens->currentItem()->text(),
              QStringLiteral("ROUX Anne 99999999999999999999"));
    s.Toolbar1_Boutons[5]->trigger();  // a rewrite keeps the number as typed
    EXPECT_EQ(c.colonne(grand, "Num_Examen"), platform::Value("99999999999999999999"));
    s.Toolbar1_Boutons[4]->trigger();
    s.Combo_Nom_Patient->setCurrentIndex(1);
    EXPECT_EQ(s.Texte_Num_Examen->text(), QStringLiteral("13"));
    EXPECT_TRUE(c.messages.boites.empty());
}

TEST(Validation, NewExamPreselectsTheCurrentPatientByKeyOnly) {
    TwoPatients c;
    // The namesake is added last, so as the third patient it sits at index 2, while matching by
    // name would land on index 1.
    c.patient(QStringLiteral("ROUX"), QStringLiteral("Anne"));  // a namesake
    c.demarrer();
    c.echo->Liste_Nom->setCurrentIndex(2);  // the second ROUX Anne
    Examen_Sinus& s = c.ouvrir();
    s.Toolbar1_Boutons[4]->trigger();
    EXPECT_EQ(s.Combo_Nom_Patient->currentIndex(), 2);
    // The second ROUX has no curve, so his right echogram list is empty. This also shows the lists
    // follow the patient chosen by key.
    EXPECT_EQ(s.Combo_Echogramme_Droit->count(), 0);  // he has no curve
    // A current patient missing from the list: nobody is chosen.
    c.etat->Code_Patient_Courant = 999;
    s.Toolbar1_Boutons[4]->trigger();
    EXPECT_EQ(s.Combo_Nom_Patient->currentIndex(), -1);
    EXPECT_TRUE(s.Texte_Num_Examen->text().isEmpty());
}

TEST(Validation, ANewNumberMovesTheExamToItsPlaceInTheList) {
    TwoPatients c;
    c.examen(c.bernard, 0, QStringLiteral("05"), c.b0, c.b0, {{"Examen_Compatible", "b"}});
    c.demarrer();
    Examen_Sinus& s = c.ouvrir();
    ASSERT_EQ(Texte_Ligne(s.Liste_Examens, 0), QStringLiteral("BERNARD Luc 02"));
    // BERNARD now has "02" and "05" of type 0. Renumbering the shown "02" to "9" re-sorts the
    // list, shows "09", and keeps both the list row and the shared set's position at 1.
    s.Texte_Num_Examen->setText(QStringLiteral("9"));
    s.Toolbar1_Boutons[5]->trigger();
    EXPECT_EQ(Texte_Ligne(s.Liste_Examens, 0), QStringLiteral("BERNARD Luc 05"));
    EXPECT_EQ(Texte_Ligne(s.Liste_Examens, 1), QStringLiteral("BERNARD Luc 09"));
    EXPECT_EQ(s.Liste_Examens->currentRow(), 1);
    EXPECT_EQ(c.etat->Table_Examens->absolutePosition(), 1);
    // Every line still names the row at its position.
    s.Liste_Examens->setCurrentRow(0);
    EXPECT_EQ(s.Texte_Num_Examen->text(), QStringLiteral("05"));
    EXPECT_TRUE(c.messages.boites.empty());
}

TEST(Validation, ClosingANewExamWithSomethingEnteredAsksFirstAndEscapeNeverCloses) {
    TwoPatients c;
    c.demarrer();
    // The window's close box and the toolbar's close button must both ask the same question. Each
    // way is tried on a freshly filled new exam.
    const std::vector<std::pair<const char*, std::function<void(Examen_Sinus&)>>> facons{
        {"close box", [](Examen_Sinus& s) { s.close(); }},
        {"button 10", [](Examen_Sinus& s) { s.Toolbar1_Boutons[9]->trigger(); }}};
    for (const auto& [facon, fermer] : facons) {
        SCOPED_TRACE(facon);
        Examen_Sinus& s = c.nouvel_examen_rempli();
        // Escape in a text box neither closes the window nor asks anything.
        QTest::keyClick(s.Texte_Examen_Compatible, Qt::Key_Escape);
        EXPECT_TRUE(s.isVisible());
        EXPECT_TRUE(c.messages.boites.empty());
        // Return (the default button) and Cancel keep the window and the exam.
        for (const auto reponse :
             {std::optional<QMessageBox::StandardButton>{}, std::optional{QMessageBox::Cancel}}) {
            // An empty answer stands for Return, which takes the box's default button, Cancel.
            // Both answers must keep the window loaded, in new-exam mode, with the typed text.
            c.messages.reponse = reponse;
            fermer(s);
            ASSERT_EQ(c.messages.boites.size(), 1u);
            EXPECT_EQ(c.messages.boites[0].titre, c.etat->Libelle(4, 155));
            EXPECT_EQ(c.messages.boites[0].texte, c.etat->Libelle(4, 156));
            EXPECT_EQ(c.messages.boites[0].icone, QMessageBox::Warning);
            EXPECT_EQ(c.messages.boites[0].defaut, QMessageBox::Cancel);
            EXPECT_TRUE(s.isVisible());
            EXPECT_TRUE(s.Est_Charge());
            EXPECT_EQ(s.Mode_Nouvel_Examen, 1);
            EXPECT_EQ(s.Texte_Examen_Compatible->text(), QStringLiteral("Sinusite droite"));
            c.messages.boites.clear();
        }
        // Ok confirms: the window closes, unloaded, and the new exam ends.
        c.messages.reponse = QMessageBox::Ok;
        fermer(s);
        c.messages.reponse.reset();
        EXPECT_EQ(c.messages.boites.size(), 1u);
        EXPECT_FALSE(s.Est_Charge());
        EXPECT_EQ(s.Mode_Nouvel_Examen, 0);
        c.messages.boites.clear();
    }
    // Nothing entered, or no new exam: closing asks nothing, Escape still does nothing.
    Examen_Sinus& s = c.ouvrir();
    // Escape in the exam list while browsing leaves the window loaded.
    QTest::keyClick(s.Liste_Examens, Qt::Key_Escape);
    EXPECT_TRUE(s.Est_Charge());
    // A new exam with nothing typed closes without any box.
    s.Toolbar1_Boutons[4]->trigger();
    s.close();
    EXPECT_FALSE(s.Est_Charge());
    EXPECT_TRUE(c.messages.boites.empty());
    // Only BERNARD's exam remains, so neither closed new exam was stored.
    EXPECT_EQ(c.base->queryValue("SELECT COUNT(*) FROM Examens"), platform::Value(1));
}

TEST(Validation, OutsideANewExamWithNoExamShownTheRewriteIsRefusedInTheInterfacesWords) {
    TwoPatients c;
    c.demarrer();
    // ROUX has curves of type 4 but no exam of it, and BERNARD's exam is type 0, so the window
    // opens on no exam. Validating there is refused with text 138 of form 4, and the patient combo
    // stays hidden as outside a new exam.
    c.echo->Menu_Cellules->trigger();
    Examen_Sinus& s = c.ouvrir();
    s.Toolbar1_Boutons[5]->trigger();
    ASSERT_EQ(c.messages.boites.size(), 1u);
    EXPECT_EQ(c.messages.boites[0].titre, c.etat->Libelle(4, 90));
    EXPECT_EQ(c.messages.boites[0].texte, c.etat->Libelle(4, 138));
    EXPECT_EQ(c.messages.boites[0].icone, QMessageBox::Warning);
    EXPECT_TRUE(s.Combo_Nom_Patient->isHidden());
    EXPECT_EQ(c.base->queryValue("SELECT COUNT(*) FROM Examens"), platform::Value(1));
}

}  // namespace
}  // namespace corvanta::test

namespace corvanta::test {
namespace {

// Rewrite and deletion follow the exam on screen, not the current row of the shared set.
TEST(Validation, RewriteAndDeletionActOnTheExamShownWhereverOthersLeftTheSharedSet) {
    TwoPatients c;
    c.demarrer();
    Examen_Sinus& s = c.nouvel_examen_rempli();
    s.Toolbar1_Boutons[5]->trigger();
    const auto e = Dernier_Examen(c);

    // Another window (the patient window's delete, say) requeries the shared exams:
    // the set now stands on BERNARD's exam while ROUX's stays on screen.
    c.etat->Table_Examens->moveFirst();
    ASSERT_NE(c.etat->Table_Examens->currentKey(), e);
    s.Texte_Examen_Compatible->setText(QStringLiteral("Revu"));
    // With the set on BERNARD's exam, the rewrite still lands on e, and BERNARD's row keeps its
    // "a".
    s.Toolbar1_Boutons[5]->trigger();
    EXPECT_TRUE(c.messages.boites.empty());
    EXPECT_EQ(c.colonne(e, "Examen_Compatible"), platform::Value("Revu"));
    EXPECT_EQ(c.base->queryValue("SELECT COUNT(*) FROM Examens WHERE Examen_Compatible = 'a'"),
              platform::Value(1));

    c.etat->Table_Examens->moveFirst();
    // Ok answers the deletion's question; outside a new exam, index 6 deletes the exam shown.
    c.messages.reponse = QMessageBox::Ok;
    s.Toolbar1_Boutons[6]->trigger();
    // e is gone, while BERNARD's row, where the set stood, is kept.
    EXPECT_EQ(c.base->queryValue("SELECT COUNT(*) FROM Examens WHERE Code_Examen = ?", {e}),
              platform::Value(0));
    EXPECT_EQ(c.base->queryValue("SELECT COUNT(*) FROM Examens WHERE Examen_Compatible = 'a'"),
              platform::Value(1));
}

}  // namespace
}  // namespace corvanta::test
