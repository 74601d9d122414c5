// Storing, listing, commenting and deleting the current patient's curves, on a real
// database through the real window.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>

#include "platform/recordset.h"
#include "tests/support/sqlite_shell.h"
#include "tests/support/workstation.h"

namespace corvanta::test {
namespace {

// Selects the patient in the name combo by the key stored as item data; an unknown key gives index
// -1, which leaves the combo with no patient.
void Choisir(Echo& echo, std::int64_t patient) {
    echo.Liste_Nom->setCurrentIndex(echo.Liste_Nom->findData(static_cast<qlonglong>(patient)));
}

// The column text is pasted into the query, so it may be an expression such as typeof(COURBE). The
// callers also read the ID column and treat Null as meaning the row is gone.
platform::Value Colonne(Workstation& poste, const char* colonne, std::int64_t id) {
    return poste.valeur(QStringLiteral("SELECT %1 FROM Courbes WHERE ID = ?").arg(colonne), {id});
}

// The patients tab on screen, for real clicks and keys.
bool Montrer_Onglet_Patients(Echo& echo) {
    // Index 2 is the patients tab; waiting for exposure lets real mouse and key events reach its
    // widgets, and the result is false if the window never appears.
    echo.SSTab1->setCurrentIndex(2);
    echo.show();
    return QTest::qWaitForWindowExposed(&echo);
}

TEST(Curves, TheListGivesTheTypesCurvesByDescendingId) {
    Workstation poste;
    const std::int64_t p = poste.patient(QStringLiteral("Blanc"), QStringLiteral("Lise"));
    const std::int64_t autre = poste.patient(QStringLiteral("Noir"), QStringLiteral("Léo"));
    std::vector<std::int64_t> siennes;
    for (int i = 0; i < 3; ++i) {
        // Each pass also adds a type-2 curve and another patient's curve, so the list must filter
        // on both patient and exam type.
        siennes.push_back(poste.courbe(p, 0, QStringLiteral("c%1").arg(i)));
        poste.courbe(p, 2, QStringLiteral("type 2"));
        poste.courbe(autre, 0, QStringLiteral("autre"));
    }
    Echo& echo = poste.demarrer();
    Choisir(echo, p);

    ASSERT_EQ(echo.List1->count(), 3);
    for (int ligne = 0; ligne < 3; ++ligne) {
        // Descending id puts the last stored curve first: row 0 is c2, row 2 is c0.
        EXPECT_EQ(Cle_Ligne(echo.List1, ligne), siennes[2 - ligne]);
        EXPECT_EQ(Texte_Ligne(echo.List1, ligne), QStringLiteral("c%1").arg(2 - ligne));
    }
    // The recordset is left on the last listed curve.
    EXPECT_EQ(poste.etat->Table_Courbes->currentKey(), siennes[0]);
    // Listing chooses no row, even though the recordset moved.
    EXPECT_EQ(echo.List1->currentRow(), -1);
}

TEST(Curves, StoringWritesTheRawCurveAndItsSettings) {
    Workstation poste;
    const std::int64_t p = poste.patient(QStringLiteral("Blanc"), QStringLiteral("Lise"));
    const std::int64_t ancienne = poste.courbe(p, 3, QStringLiteral("ancienne"));
    Echo& echo = poste.demarrer();
    Etat_Application& etat = *poste.etat;
    // Set before choosing the patient, so the list loads type-3 curves and shows the older one.
    etat.Type_Examen = 3;
    Choisir(echo, p);
    ASSERT_EQ(echo.List1->count(), 1);

    // As a 50-point frame leaves it: the samples, then blanks.
    echo.Courbe_Brute.fill(0x20);
    // Samples 0, 5, 10 … 245; the 350 bytes after them stay 0x20.
    for (int i = 0; i < 50; ++i)
        echo.Courbe_Brute[i] = static_cast<std::uint8_t>(i * 5);
    // Marks that a live curve arrived; storing is refused without it, whatever Courbe_Brute holds.
    echo.Courbe_Acquise = true;
    echo.Slider1[0]->setValue(3);
    echo.Slider1[1]->setValue(5);
    // Toolbar1 button 1 picks the side whose label, 80, ends the stored date text.
    echo.Toolbar1_Boutons[1]->setChecked(true);
    echo.Commentaire_Courbe->setPlainText(QStringLiteral("texte d'avant"));

    // Toolbar2 button 1 stores the curve.
    echo.Toolbar2_Boutons[1]->trigger();

    ASSERT_EQ(echo.List1->count(), 2);
    const std::int64_t id = Cle_Ligne(echo.List1, 0);
    EXPECT_GT(id, ancienne);
    EXPECT_EQ(Cle_Ligne(echo.List1, 1), ancienne);
    EXPECT_EQ(echo.List1->currentRow(), 0);
    EXPECT_EQ(echo.Commentaire_Courbe->toPlainText(), QString());
    EXPECT_EQ(etat.Table_Courbes->currentKey(), id);

    // The list line is the DATE column as stored: "dd/MM/yyyy à hh:mm:ss" followed by the side
    // label.
    const QString date = Colonne(poste, "DATE", id).toText();
    EXPECT_EQ(Texte_Ligne(echo.List1, 0), date);
    const QRegularExpression forme(
        QStringLiteral("^\\d\\d/\\d\\d/\\d{4} à \\d\\d:\\d\\d:\\d\\d %1$")
            .arg(etat.Libelle(1, 80)));
    EXPECT_TRUE(forme.match(date).hasMatch()) << date.toStdString();
    // All 400 bytes of the frame are stored: the 50 samples, then the 350 blanks.
    const QByteArray attendue(reinterpret_cast<const char*>(echo.Courbe_Brute.data()), 400);
    EXPECT_EQ(Colonne(poste, "COURBE", id).toBlob(), attendue);
    // Stored as a blob, not as text, even though most bytes are spaces.
    EXPECT_EQ(Colonne(poste, "typeof(COURBE)", id).toText(), QStringLiteral("blob"));
    // MOYENNE and PASSEBAS take the two sliders' values, 3 and 5.
    EXPECT_EQ(Colonne(poste, "MOYENNE", id).toInt32(), 3);
    EXPECT_EQ(Colonne(poste, "PASSEBAS", id).toInt32(), 5);
    EXPECT_EQ(Colonne(poste, "Code_Type", id).toInt32(), 3);
    EXPECT_EQ(Colonne(poste, "Code_Patient", id).toInt64(), p);
    EXPECT_EQ(Colonne(poste, "Commentaire_Courbe", id).toText(), QString());
    EXPECT_EQ(Colonne(poste, "IMPRIMER", id).toInt32(), 0);
    EXPECT_EQ(Colonne(poste, "COULEUR", id).toInt32(), 0);

    // The right side, the default button, gives the other side text.
    echo.Toolbar1_Boutons[0]->setChecked(true);
    // Toolbar1 button 0 gives label 81 as the date's last word.
    echo.Toolbar2_Boutons[1]->trigger();
    EXPECT_TRUE(Texte_Ligne(echo.List1, 0).endsWith(QStringLiteral(" ") + etat.Libelle(1, 81)));
    EXPECT_TRUE(poste.messages.boites.empty());
}

TEST(Curves, WithoutPatientWithoutFrameOrOnFailureNothingIsStored) {
    Workstation poste;
    const std::int64_t p = poste.patient(QStringLiteral("Blanc"), QStringLiteral("Lise"));
    Echo& echo = poste.demarrer();
    Etat_Application& etat = *poste.etat;

    // No patient chosen yet: a box titled with label 60 and text 84, and no row.
    echo.Toolbar2_Boutons[1]->trigger();
    EXPECT_EQ(poste.nombre_courbes(), 0);
    ASSERT_EQ(poste.messages.boites.size(), 1u);
    EXPECT_EQ(poste.messages.boites[0].titre, etat.Libelle(1, 60));
    EXPECT_EQ(poste.messages.boites[0].texte, etat.Libelle(1, 84));
    // Keeps the text check from passing on two empty strings.
    EXPECT_FALSE(etat.Libelle(1, 84).isEmpty());

    // No device at start-up: the live curve never came, whatever its bytes.
    Choisir(echo, p);
    echo.Courbe_Brute.fill(0x20);
    echo.Toolbar2_Boutons[1]->trigger();
    EXPECT_EQ(poste.nombre_courbes(), 0);
    ASSERT_EQ(poste.messages.boites.size(), 2u);
    EXPECT_EQ(poste.messages.boites[1].titre, etat.Libelle(1, 60));
    EXPECT_EQ(poste.messages.boites[1].texte, etat.Libelle(1, 86));

    // A write the database refuses: the standard error box, no line, nothing pending.
    echo.Courbe_Acquise = true;
    // A temporary trigger makes the engine abort every insert with "disque plein", standing for a
    // write failure.
    etat.Base_Donnees->execute(
        QStringLiteral("CREATE TEMP TRIGGER Refus BEFORE INSERT ON Courbes "
                       "BEGIN SELECT RAISE(ABORT, 'disque plein'); END"));
    echo.Toolbar2_Boutons[1]->trigger();
    EXPECT_EQ(echo.List1->count(), 0);
    // After the failure the recordset is out of add mode, so a later store starts cleanly.
    EXPECT_EQ(etat.Table_Courbes->editMode(), platform::Recordset::EditMode::None);
    ASSERT_EQ(poste.messages.boites.size(), 3u);
    EXPECT_EQ(poste.messages.boites[2].titre, etat.Libelle(4, 44));
    // The error text is label 42, " # ", then the engine's own message.
    EXPECT_TRUE(
        poste.messages.boites[2].texte.startsWith(etat.Libelle(4, 42) + QStringLiteral(" # ")));
    EXPECT_TRUE(poste.messages.boites[2].texte.endsWith(QStringLiteral("disque plein")));

    // Once the trigger is gone, the same button stores normally: one line, one row.
    etat.Base_Donnees->execute(QStringLiteral("DROP TRIGGER temp.Refus"));
    echo.Toolbar2_Boutons[1]->trigger();
    EXPECT_EQ(echo.List1->count(), 1);
    EXPECT_EQ(poste.nombre_courbes(), 1);
}

TEST(Curves, TheCommentGoesOnlyToTheChosenCurve) {
    Workstation poste;
    const std::int64_t p = poste.patient(QStringLiteral("Blanc"), QStringLiteral("Lise"));
    const std::int64_t autre = poste.patient(QStringLiteral("Noir"), QStringLiteral("Léo"));
    // Curve a has a CRLF comment; b, stored later, has a Null one; c belongs to another patient.
    const std::int64_t a = poste.courbe(p, 0, QStringLiteral("a"), QByteArray(400, '\0'), 0, 0,
                                        QStringLiteral("ligne 1\r\nligne 2"));
    const std::int64_t b = poste.courbe(p, 0, QStringLiteral("b"));  // Null comment
    const std::int64_t sienne = poste.courbe(autre, 0, QStringLiteral("c"));
    Echo& echo = poste.demarrer();
    Choisir(echo, p);

    // No curve selected: typing writes nowhere.
    echo.Commentaire_Courbe->setPlainText(QStringLiteral("perdu"));
    // With no line chosen, setting the text wrote to no row.
    EXPECT_TRUE(Colonne(poste, "Commentaire_Courbe", b).isNull());
    EXPECT_EQ(poste
                  .valeur(QStringLiteral("SELECT COUNT(*) FROM Courbes WHERE "
                                         "Commentaire_Courbe = 'perdu'"),
                          {})
                  .toInt32(),
              0);

    // Line 1 is curve a: its comment is shown with the box's line breaks.
    echo.List1->setCurrentRow(1);
    EXPECT_EQ(echo.Commentaire_Courbe->toPlainText(), QStringLiteral("ligne 1\nligne 2"));
    // Curve b's Null comment is shown empty and thereby stored as empty text.
    echo.List1->setCurrentRow(0);
    EXPECT_EQ(echo.Commentaire_Courbe->toPlainText(), QString());
    // Merely choosing b writes the box's empty text back, turning Null into empty text.
    EXPECT_EQ(Colonne(poste, "Commentaire_Courbe", b).toText(), QString());

    // An exam window replaced the shared recordset with another patient's curves.
    poste.etat->Table_Courbes = poste.etat->Base_Donnees->openRecordset(
        QStringLiteral("SELECT * FROM Courbes WHERE Code_Patient = ?"), {autre});
    echo.Commentaire_Courbe->setPlainText(QStringLiteral("vu\nle 3"));
    EXPECT_EQ(Colonne(poste, "Commentaire_Courbe", b).toText(), QStringLiteral("vu\r\nle 3"));
    EXPECT_TRUE(Colonne(poste, "Commentaire_Courbe", sienne).isNull());
    EXPECT_EQ(Colonne(poste, "Commentaire_Courbe", a).toText(),
              QStringLiteral("ligne 1\r\nligne 2"));

    // The text survives a reload of the patient.
    echo.Liste_Nom_Click();
    echo.List1->setCurrentRow(0);
    EXPECT_EQ(echo.Commentaire_Courbe->toPlainText(), QStringLiteral("vu\nle 3"));
    EXPECT_TRUE(poste.messages.boites.empty());
}

// Whatever reload leaves no curve selected, the box shows no comment and takes no typing
// that would belong to no curve.
TEST(Curves, WithoutAChosenCurveTheCommentBoxIsEmptyAndClosed) {
    Workstation poste;
    const std::int64_t p = poste.patient(QStringLiteral("Blanc"), QStringLiteral("Lise"));
    const std::int64_t autre = poste.patient(QStringLiteral("Noir"), QStringLiteral("Léo"));
    const std::int64_t a = poste.courbe(p, 0, QStringLiteral("a"), QByteArray(400, '\0'), 0, 0,
                                        QStringLiteral("note a"));
    poste.courbe(p, 1, QStringLiteral("b"), QByteArray(400, '\0'), 0, 0, QStringLiteral("note b"));
    Echo& echo = poste.demarrer();
    QPlainTextEdit& boite = *echo.Commentaire_Courbe;
    // After any reload that leaves no line chosen, the box must be empty and typed keys must not
    // show in it.
    const auto sans_commentaire = [&](const char* apres) {
        EXPECT_EQ(echo.List1->currentRow(), -1) << apres;
        EXPECT_EQ(boite.toPlainText(), QString()) << apres;
        QTest::keyClicks(&boite, QStringLiteral("perdu"));
        EXPECT_EQ(boite.toPlainText(), QString()) << apres;
    };
    const auto choisir_premiere = [&](const QString& commentaire) {
        echo.List1->setCurrentRow(0);
        EXPECT_EQ(boite.toPlainText(), commentaire);
        // A chosen curve makes the box editable again.
        EXPECT_FALSE(boite.isReadOnly());
    };
    sans_commentaire("start-up");

    Choisir(echo, p);
    choisir_premiere(QStringLiteral("note a"));
    Choisir(echo, autre);
    sans_commentaire("another patient");

    Choisir(echo, p);
    choisir_premiere(QStringLiteral("note a"));
    // Switching to type 1 lists only b and chooses nothing.
    echo.Changer_Type_Examen(1);
    ASSERT_EQ(echo.List1->count(), 1);
    sans_commentaire("a type switch");

    choisir_premiere(QStringLiteral("note b"));
    // The deletion question is answered OK.
    poste.messages.reponse = QMessageBox::Ok;
    // Toolbar2 button 2 deletes the chosen curve.
    echo.Toolbar2_Boutons[2]->trigger();
    ASSERT_EQ(echo.List1->count(), 0);
    sans_commentaire("the deletion of the only curve");
    ASSERT_EQ(poste.messages.boites.size(), 1u) << "the question only";
    poste.messages.boites.clear();

    // a's comment is intact and no row took any of the "perdu" typing.
    EXPECT_EQ(Colonne(poste, "Commentaire_Courbe", a).toText(), QStringLiteral("note a"));
    EXPECT_EQ(poste
                  .valeur(QStringLiteral("SELECT COUNT(*) FROM Courbes WHERE "
                                         "Commentaire_Courbe LIKE '%perdu%'"),
                          {})
                  .toInt32(),
              0);
    EXPECT_TRUE(poste.messages.boites.empty());
}

TEST(Curves, DeletionRespectsTheExamsAndSelectsAgain) {
    Workstation poste;
    poste.messages.reponse = QMessageBox::Ok;
    const std::int64_t p = poste.patient(QStringLiteral("Blanc"), QStringLiteral("Lise"));
    std::vector<std::int64_t> ids;
    for (int i = 0; i < 3; ++i)
        ids.push_back(poste.courbe(p, 0, QStringLiteral("c%1").arg(i)));
    {
        // A separate connection writes the exam row, scoped so it closes before the window starts.
        platform::Database base(poste.dossier.base());
        // The column name really contains a space and must be quoted.
        base.execute(QStringLiteral("INSERT INTO Examens (\"Code_ Patient\", Code_Type, "
                                    "Echogramme_Gauche_Num_Courbe) VALUES (?, 0, ?)"),
                     {p, ids[1]});
    }
    Echo& echo = poste.demarrer();
    Choisir(echo, p);
    // Lines are c2, c1, c0 by descending id; c1, ids[1], is the exam's left curve.
    ASSERT_EQ(echo.List1->count(), 3);  // c2, c1, c0

    // Nothing selected: nothing happens, not even a question.
    echo.Toolbar2_Boutons[2]->trigger();
    EXPECT_EQ(poste.nombre_courbes(), 3);
    EXPECT_TRUE(poste.messages.boites.empty());

    // The curve an exam shows stays, with the program's own message after the question,
    // and is selected again.
    echo.List1->setCurrentRow(1);
    echo.Toolbar2_Boutons[2]->trigger();
    EXPECT_EQ(poste.nombre_courbes(), 3);
    ASSERT_EQ(poste.messages.boites.size(), 2u);
    EXPECT_EQ(poste.messages.boites[1].titre, QStringLiteral("Attention !!!"));
    EXPECT_EQ(poste.messages.boites[1].texte,
              QStringLiteral("Vous ne pouvez pas supprimer une courbe\nutilisée dans un examen !"));
    EXPECT_EQ(echo.List1->currentRow(), 1);
    EXPECT_EQ(Cle_Ligne(echo.List1, 1), ids[1]);

    // Deleting the last line selects the new last line.
    echo.List1->setCurrentRow(2);
    echo.Toolbar2_Boutons[2]->trigger();
    ASSERT_EQ(echo.List1->count(), 2);
    EXPECT_TRUE(Colonne(poste, "ID", ids[0]).isNull());
    EXPECT_EQ(echo.List1->currentRow(), 1);
    EXPECT_EQ(poste.etat->Table_Courbes->currentKey(), ids[1]);

    // Deleting the first line keeps the position.
    echo.List1->setCurrentRow(0);
    echo.Toolbar2_Boutons[2]->trigger();
    ASSERT_EQ(echo.List1->count(), 1);
    EXPECT_EQ(echo.List1->currentRow(), 0);
    EXPECT_EQ(Cle_Ligne(echo.List1, 0), ids[1]);
    // Questions for c1, c0 and c2 plus the one exam warning.
    EXPECT_EQ(poste.messages.boites.size(), 4u) << "one question per deletion, nothing else";
}

TEST(Curves, DeletingTheOnlyCurveEmptiesTheList) {
    Workstation poste;
    poste.messages.reponse = QMessageBox::Ok;
    const std::int64_t p = poste.patient(QStringLiteral("Blanc"), QStringLiteral("Lise"));
    poste.courbe(p, 0, QStringLiteral("seule"));
    Echo& echo = poste.demarrer();
    Choisir(echo, p);
    echo.List1->setCurrentRow(0);
    echo.Toolbar2_Boutons[2]->trigger();
    EXPECT_EQ(echo.List1->count(), 0);
    EXPECT_EQ(echo.List1->currentRow(), -1);
    EXPECT_EQ(poste.nombre_courbes(), 0);
    // With no curve left to choose, print does nothing.
    echo.Toolbar2_Boutons[3]->trigger();
    EXPECT_EQ(poste.messages.boites.size(), 1u) << "the question only";
}

// A curve cannot be acquired again: the button asks, naming the curve as stored, and one
// press, even a double-click, deletes at most the curve it named.
TEST(Curves, TheDeleteButtonAsksAndDeletesOnlyTheCurveItNamed) {
    Workstation poste;
    const std::int64_t p = poste.patient(QStringLiteral("Blanc"), QStringLiteral("Lise"));
    std::vector<std::int64_t> ids;
    for (const char* date : {"07/12/2004 à 09:15:00 Gauche", "08/12/2004 à 14:32:05 Droit",
                             "09/12/2004 à 18:01:59 Gauche"})
        ids.push_back(poste.courbe(p, 0, QString::fromUtf8(date)));
    Echo& echo = poste.demarrer();
    ASSERT_TRUE(Montrer_Onglet_Patients(echo));
    Choisir(echo, p);
    echo.List1->setCurrentRow(0);
    // The toolbar widget of the delete action, so clicks arrive as real mouse events.
    QWidget* bouton = echo.Toolbar2->widgetForAction(echo.Toolbar2_Boutons[2]);
    // Checks box i: title label 77, text label 78 with the stored DATE in place of %1, warning
    // icon, and Cancel as the default button.
    const auto question = [&](std::size_t i, const char* date) {
        ASSERT_GT(poste.messages.boites.size(), i);
        const MessageBoxAnswerer::Boite& b = poste.messages.boites[i];
        EXPECT_EQ(b.titre, poste.etat->Libelle(1, 77));
        EXPECT_EQ(b.texte, poste.etat->Libelle(1, 78).arg(QString::fromUtf8(date)));
        EXPECT_EQ(b.icone, QMessageBox::Warning);
        EXPECT_EQ(b.defaut, QMessageBox::Cancel);
    };

    // Cancel, what Return presses: the curve stays, still chosen.
    QTest::mouseClick(bouton, Qt::LeftButton);
    question(0, "09/12/2004 à 18:01:59 Gauche");
    EXPECT_EQ(poste.nombre_courbes(), 3);
    EXPECT_EQ(Cle_Ligne(echo.List1, echo.List1->currentRow()), ids[2]);

    // A double-click answered OK: one question, one curve.
    poste.messages.reponse = QMessageBox::Ok;
    QWindow* fenetre = echo.windowHandle();
    // Both clicks land on the button's centre in window coordinates. The second click must not ask
    // again or delete the curve that moves into the chosen line.
    QTest::mouseDClick(fenetre, Qt::LeftButton, {}, bouton->mapTo(&echo, bouton->rect().center()));
    ASSERT_EQ(poste.messages.boites.size(), 2u);
    EXPECT_EQ(poste.nombre_courbes(), 2);
    EXPECT_TRUE(Colonne(poste, "ID", ids[2]).isNull());
    EXPECT_EQ(Cle_Ligne(echo.List1, echo.List1->currentRow()), ids[1]);

    // Deleted by the stock shell while the question waits: said, and no other curve goes.
    poste.messages.pendant = [&](const MessageBoxAnswerer::Boite&) {
        poste.messages.pendant = nullptr;
        Shell(poste.dossier.base(),
              QStringLiteral("DELETE FROM Courbes WHERE ID = %1;").arg(ids[1]));
    };
    QTest::mouseClick(bouton, Qt::LeftButton);
    // The question is followed by label 132, which says the curve was already gone; ids[0] is
    // untouched.
    ASSERT_EQ(poste.messages.boites.size(), 4u);
    question(2, "08/12/2004 à 14:32:05 Droit");
    EXPECT_EQ(poste.messages.boites[3].texte, poste.etat->Libelle(1, 132));
    EXPECT_EQ(poste.nombre_courbes(), 1);
    EXPECT_FALSE(Colonne(poste, "ID", ids[0]).isNull());
    ASSERT_EQ(echo.List1->count(), 1);
}

// Tab leaves the comment box instead of being stored in the comment.
TEST(Curves, TabMovesOnFromTheCommentBox) {
    Workstation poste;
    const std::int64_t p = poste.patient(QStringLiteral("Blanc"), QStringLiteral("Lise"));
    const std::int64_t c = poste.courbe(p, 0, QStringLiteral("c"));
    Echo& echo = poste.demarrer();
    ASSERT_TRUE(Montrer_Onglet_Patients(echo));
    Choisir(echo, p);
    echo.List1->setCurrentRow(0);
    echo.Commentaire_Courbe->setFocus();
    // Real keystrokes, so Tab goes through the box's own key handling.
    QTest::keyClicks(echo.Commentaire_Courbe, QStringLiteral("kyste"));
    QTest::keyClick(echo.Commentaire_Courbe, Qt::Key_Tab);
    // The comment is stored without a tab character, and focus moves on.
    EXPECT_EQ(Colonne(poste, "Commentaire_Courbe", c).toText(), QStringLiteral("kyste"));
    EXPECT_NE(QApplication::focusWidget(), echo.Commentaire_Courbe);
}

}  // namespace
}  // namespace corvanta::test
