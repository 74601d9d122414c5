// What the exam-window skeleton lets a window declare beyond the sinus window, seen
// through a small probe window of type 2 next to the sinus window.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QPointer>
#include <QTest>

#include "platform/recordset.h"
#include "report_picture/canvas_page.h"
#include "report_picture/export_pages.h"
#include "tests/exam_windows/expected_preview.h"
#include "tests/exam_windows/probe_window.h"
#include "tests/support/wait.h"

namespace corvanta::test {
namespace {

// ROCHE has two pleura curves and exam 05, position "other" with its detail; SIMON has
// neither. The probe's texts of form 7 are the database's own.
struct PlevreWithProbe : Workstation {
    PlevreWithProbe() {
        for (int n : {42, 43, 44, 93, 110, 111, 112, 115, 130}) {
            base->execute(
                "INSERT INTO Langues (Form, Label, Francais, Anglais) VALUES (7, ?, ?, ?)",
                {n, QStringLiteral("f7-%1").arg(n), QStringLiteral("e7-%1").arg(n)});
        }
        roche = patient(QStringLiteral("ROCHE"), QStringLiteral("Paul"));
        patient(QStringLiteral("SIMON"), QStringLiteral("Lise"));
        c1 = courbe(roche, 2, QStringLiteral("D1"), Echantillons(10, 1));
        c2 = courbe(roche, 2, QStringLiteral("D2"), Echantillons(60, 2));
        e05 = examen(roche, 2, QStringLiteral("05"), c1, c1,
                     {{"Examen_Compatible", "Epanchement"},
                      {"Condition_Position", 2},
                      {"Condition_Position_Detail", "Penché"}});
        demarrer({Inscrire<Examen_Sinus>(), Inscrire<ProbeWindow>()});
        echo->Menu_Plevre->trigger();
    }
    const QString& texte(int form, int n) const { return etat->Libelle(form, n); }
    std::int64_t roche, c1, c2, e05;
};

QImage Noire() {
    QImage image(137, 129, QImage::Format_RGB32);
    image.fill(Qt::black);
    return image;
}

TEST(Skeleton, ADeclaredWindowStoresItsColumnsAsItsProfileSays) {
    PlevreWithProbe c;
    c.echo->Liste_Nom->setCurrentIndex(0);  // ROCHE
    ProbeWindow& w = c.ouvrir<ProbeWindow>();
    EXPECT_TRUE(w.Texte_Autre_Position->isVisible());  // exam 05 is "other"
    w.Toolbar1_Boutons[4]->trigger();
    EXPECT_EQ(w.Texte_Num_Examen->text(), QStringLiteral("06"));
    EXPECT_FALSE(w.Option_Position[2]->isChecked());  // cleared: none chosen, detail hidden
    EXPECT_FALSE(w.Texte_Autre_Position->isVisible());
    QTest::keyClicks(w.Combo_Echogramme->lineEdit(), "x");  // typing previews nothing here
    EXPECT_EQ(w.Combo_Echogramme->currentIndex(), -1);
    EXPECT_EQ(w.Picture1->image(), Noire());
    w.Combo_Echogramme->setCurrentIndex(1);
    w.Check_Echo_B->setChecked(true);
    w.Combo_Status_Echo_B->setCurrentIndex(2);
    w.Option_Position[2]->setChecked(true);
    EXPECT_TRUE(w.Texte_Autre_Position->isVisible());
    w.Texte_Autre_Position->setText(QStringLiteral("Penché en avant"));
    w.Option_Position[0]->setChecked(true);
    EXPECT_FALSE(w.Texte_Autre_Position->isVisible());
    w.Texte_Imagerie_Autres->setText(QStringLiteral("IRM"));
    w.Texte_Examen_Compatible->setText(QStringLiteral("Pleurésie"));
    w.Toolbar1_Boutons[5]->trigger();
    EXPECT_TRUE(c.messages.boites.empty());

    const auto e = c.base->queryValue("SELECT MAX(Code_Examen) FROM Examens").toInt64();
    const std::map<QString, platform::Value> attendu{
        {"Code_Type", 2},
        {"Num_Examen", "06"},
        {"Date_Examen", nullptr},
        {"Echogramme_Droit_Num_Courbe", c.c2},
        {"Echogramme_Gauche_Num_Courbe", c.c2},
        {"Imagerie_Echo_B", 1},
        {"Imagerie_Echo_B_Status", 2},
        {"Imagerie_Autres_Status", "IRM"},
        {"Condition_Position", 0},
        {"Condition_Position_Detail", "Penché en avant"},
        {"Condition_Corpulence", nullptr}};
    for (const auto& [colonne, valeur] : attendu)
        EXPECT_EQ(c.colonne(e, colonne), valeur) << colonne.toStdString();

    // Shown again, the hidden detail is there; an option the stored value does not name
    // is left unchosen and a rewrite keeps the stored value.
    c.etat->Base_Donnees->execute(
        "UPDATE Examens SET Condition_Corpulence = 7 WHERE Code_Examen = ?", {e});
    w.Afficher_Examen();
    EXPECT_EQ(w.Texte_Autre_Position->text(), QStringLiteral("Penché en avant"));
    EXPECT_FALSE(w.Texte_Autre_Position->isVisible());
    w.Texte_Examen_Compatible->setText(QStringLiteral("Revue"));
    w.Toolbar1_Boutons[5]->trigger();
    EXPECT_TRUE(c.messages.boites.empty());
    EXPECT_EQ(c.colonne(e, "Condition_Corpulence"), platform::Value(7));
    EXPECT_EQ(c.colonne(e, "Condition_Position_Detail"), platform::Value("Penché en avant"));
    EXPECT_EQ(c.colonne(e, "Examen_Compatible"), platform::Value("Revue"));
}

TEST(Skeleton, AStoredOptionThatNamesNoOptionChoosesNoneWithoutError) {
    PlevreWithProbe c;
    ProbeWindow& w = c.ouvrir<ProbeWindow>();
    const std::vector<std::pair<platform::Value, int>> cas{{nullptr, -1}, {3, -1}, {-1, -1},
                                                           {"abc", -1},   {1, 1},  {2, 2}};
    for (const auto& [stockee, choisie] : cas) {
        SCOPED_TRACE(stockee.toTextOrEmpty().toStdString());
        w.Option_Position[1]->setChecked(true);  // whatever was shown before
        c.etat->Base_Donnees->execute(
            "UPDATE Examens SET Condition_Position = ? WHERE Code_Examen = ?", {stockee, c.e05});
        w.Afficher_Examen();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(w.Option_Position[i]->isChecked(), i == choisie) << i;
        EXPECT_EQ(w.Texte_Autre_Position->isVisible(), choisie == 2);
        EXPECT_EQ(w.Texte_Autre_Position->text(), QStringLiteral("Penché"));
        EXPECT_TRUE(w.Affichage_Complet());
    }
    EXPECT_TRUE(c.messages.boites.empty());
}

TEST(Skeleton, RefusalsAndErrorBoxesUseTheWindowsOwnTexts) {
    PlevreWithProbe c;
    ProbeWindow& w = c.ouvrir<ProbeWindow>();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // The first exam is shown 10 ms after the set-up: on a fast machine that timer would
    // otherwise fire inside the error box below and show the unreadable row a second time.
    ASSERT_TRUE(waitUntil([&] { return !w.Timer1->isActive(); }, 1000));
    w.Toolbar1_Boutons[4]->trigger();  // no current patient: none chosen
    auto refuse = [&](int form, int texte, QWidget* focus) {
        c.messages.boites.clear();
        w.Toolbar1_Boutons[5]->trigger();
        ASSERT_EQ(c.messages.boites.size(), 1u);
        EXPECT_EQ(c.messages.boites[0].titre, c.texte(7, 110));
        EXPECT_EQ(c.messages.boites[0].texte, c.texte(form, texte));
        EXPECT_FALSE(c.messages.boites[0].texte.isEmpty());
        if (focus != nullptr) {
            EXPECT_EQ(w.focusWidget(), focus) << texte;
        }
    };
    refuse(7, 111, nullptr);
    w.Toolbar1_Boutons[4]->trigger();
    w.Combo_Nom_Patient->setCurrentIndex(0);
    w.Texte_Num_Examen->clear();
    refuse(7, 112, w.Texte_Num_Examen);
    w.Texte_Num_Examen->setText(QStringLiteral("1"));
    refuse(7, 93, w.Combo_Echogramme);
    w.Combo_Echogramme->setCurrentIndex(0);
    refuse(7, 115, w.Texte_Examen_Compatible);
    w.Texte_Examen_Compatible->setText(QStringLiteral("Epanchement"));
    w.Texte_Num_Examen->setText(QStringLiteral("5"));  // ROCHE's "05"
    refuse(7, 130, w.Texte_Num_Examen);
    EXPECT_EQ(c.base->queryValue("SELECT COUNT(*) FROM Examens"), platform::Value(1));

    // A row the display cannot read whole is an error of this window, then the refusal
    // every window gives.
    c.messages.reponse = QMessageBox::Ok;  // the typed exam may go
    w.Toolbar1_Boutons[6]->trigger();      // cancel
    c.messages.reponse.reset();
    c.etat->Base_Donnees->execute(
        "UPDATE Examens SET Imagerie_Echo_B_Status = 9 WHERE Code_Examen = ?", {c.e05});
    c.messages.boites.clear();
    w.Afficher_Examen();
    ASSERT_EQ(c.messages.boites.size(), 1u);
    EXPECT_EQ(c.messages.boites[0].titre, c.texte(7, 44));
    EXPECT_TRUE(c.messages.boites[0].texte.startsWith(c.texte(7, 42) + QStringLiteral(" # ")));
    refuse(4, 105, nullptr);
}

TEST(Skeleton, TheTypeSwitchWalksTheWindowsAndClosingDestroysOnlyThoseThatSaySo) {
    PlevreWithProbe c;
    c.echo->Menu_Sinus_Maxillaires->trigger();
    Examen_Sinus& s = c.ouvrir();
    c.echo->Menu_Plevre->trigger();
    EXPECT_FALSE(s.Est_Charge());  // closed, kept
    ProbeWindow& w = c.ouvrir<ProbeWindow>();
    EXPECT_TRUE(w.Est_Charge());
    EXPECT_EQ(w.windowTitle(), c.texte(7, 1));
    w.Toolbar1_Boutons[4]->trigger();
    w.Combo_Echogramme->setCurrentIndex(0);
    QPointer<ProbeWindow> ancienne(&w);
    c.messages.reponse = QMessageBox::Ok;  // the new exam may go
    w.Toolbar1_Boutons[9]->trigger();      // close: the window goes, with its variables
    c.messages.reponse.reset();
    ASSERT_EQ(c.messages.boites.size(), 1u);
    c.messages.boites.clear();
    EXPECT_EQ(c.examen_ouvert<ProbeWindow>(), nullptr);
    runEvents(10);
    EXPECT_TRUE(ancienne.isNull());

    ProbeWindow& nouvelle = c.ouvrir<ProbeWindow>();
    EXPECT_EQ(nouvelle.Mode_Nouvel_Examen, 0);
    EXPECT_EQ(nouvelle.Liste_Examens->count(), 1);
    QPointer<ProbeWindow> ouverte(&nouvelle);
    c.echo->Menu_Cellules->trigger();  // not its type: destroyed
    EXPECT_EQ(c.examen_ouvert<ProbeWindow>(), nullptr);
    EXPECT_FALSE(s.Est_Charge());
    runEvents(10);
    EXPECT_TRUE(ouverte.isNull());
    c.ouvrir();
    EXPECT_TRUE(s.Est_Charge());
    c.echo->Menu_Tumeur->trigger();  // a type no window serves here: nothing opens
    c.echo->Menu_Gestion_Examens->trigger();
    EXPECT_FALSE(s.Est_Charge());
    EXPECT_EQ(c.examen_ouvert<ProbeWindow>(), nullptr);
    EXPECT_TRUE(c.messages.boites.empty());
}

TEST(Skeleton, AReportFindsTheExamShownEvenDuringANewExam) {
    PlevreWithProbe c;
    const auto autre = c.examen(c.roche, 2, QStringLiteral("09"), c.c2, c.c2);
    c.etat->Table_Examens->requery();
    ProbeWindow& w = c.ouvrir<ProbeWindow>();
    ASSERT_EQ(c.etat->Table_Examens->currentKey(), c.e05);
    w.Toolbar1_Boutons[4]->trigger();
    EXPECT_TRUE(w.Nouvel_Examen_En_Cours());
    c.etat->Table_Examens->moveLast();  // another window moved the shared set
    ASSERT_EQ(c.etat->Table_Examens->currentKey(), autre);
    EXPECT_TRUE(w.Revenir_Examen_Affiche());
    EXPECT_EQ(c.etat->Table_Examens->currentKey(), c.e05);
    w.Toolbar1_Boutons[6]->trigger();
    EXPECT_FALSE(w.Nouvel_Examen_En_Cours());
}

// Button 9 of any window exports the page its profile names, of the exam it shows.
TEST(Skeleton, TheExportButtonDrawsThePageTheProfileNames) {
    PlevreWithProbe c;
    QDir(c.dossier.chemin()).mkdir(QStringLiteral("images"));
    c.etat->Repertoire_Export = c.dossier.fichier(QStringLiteral("images"));
    c.echo->Combo_Format_Image->setCurrentIndex(1);
    ProbeWindow& w = c.ouvrir<ProbeWindow>();
    ASSERT_TRUE(w.Toolbar1_Boutons[8]->isEnabled());
    w.Toolbar1_Boutons[8]->trigger();
    EXPECT_TRUE(c.messages.boites.empty());
    report::CanvasPage attendu;
    report::drawPleuraPicture(w.Donnees_Compte_Rendu().value(), attendu);
    const QImage ecrite(c.dossier.fichier(QStringLiteral("images/ROCHE Paul 05.bmp")));
    EXPECT_EQ(ecrite.convertToFormat(QImage::Format_RGB32), attendu.image());
}

}  // namespace
}  // namespace corvanta::test
