// A step, a line, a close, a type switch or quitting never drops what was typed into a new
// record or into the record shown without a question: Cancel keeps everything as it was,
// OK drops the typing and goes. The three exam windows and the patient window, one table.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <functional>

#include "patients/patients.h"
#include "platform/recordset.h"
#include "tests/support/workstation.h"
#include "widgets/keyed_list.h"

namespace corvanta::test {
namespace {

// An exam window, opened under its type's menu, with a switch to another type; or the
// patient window (no menu).
struct Fenetre_Cas {
    const char* nom;
    QAction* Echo::*menu;
    QAction* Echo::*autre_type;
};
const Fenetre_Cas kFenetres[] = {
    {"sinus", &Echo::Menu_Sinus_Maxillaires, &Echo::Menu_Sinus_Frontaux},
    {"plèvre", &Echo::Menu_Plevre, &Echo::Menu_Tumeur},
    {"tumeur", &Echo::Menu_Tumeur, &Echo::Menu_Plevre},
    {"patients", nullptr, nullptr},
};

enum class Issue { VersA, VersC, Fermee, Nouveau, AutreType, Recherche };

constexpr const char* kNoms[3][2] = {
    {"AUBRY", "Zoé"}, {"BOREL", "Élise"}, {"CARON", "Jean-François"}};

// Three patients in name order, each with an exam of every window's type; the window open
// on the middle one, BOREL, the main window's current patient.
struct Poste : Workstation {
    Poste(const Fenetre_Cas& cas, bool nouveau) : f(cas), nouveau(nouveau) {
        for (int i = 0; i < 3; ++i) {
            p[i] = patient(QString::fromUtf8(kNoms[i][0]), QString::fromUtf8(kNoms[i][1]));
            base->execute(QStringLiteral("UPDATE Patients SET Ville_Patient = ?, "
                                         "Date_Naissance_Patient = '01/02/1960' WHERE "
                                         "Code_Patient = ?"),
                          {QStringLiteral("Ville %1").arg(i), p[i]});
            for (int type : {0, 2, 3}) {
                const auto c = courbe(p[i], type, QStringLiteral("c%1").arg(i));
                e[type][i] =
                    examen(p[i], type, QStringLiteral("0%1").arg(i + 1), c, c,
                           {{"Examen_Compatible", QStringLiteral("Conclusion %1").arg(i)}});
            }
        }
        demarrer();
        if (f.menu != nullptr)
            (echo.get()->*f.menu)->trigger();
        type = etat->Type_Examen;
        echo->Liste_Nom->setCurrentIndex(1);
        ouvrir();
    }
    void ouvrir() {
        if (f.menu == nullptr) {
            echo->Menu_Gestion_Patients->trigger();
            fiche = echo->Fenetre_Patients();
        } else {
            echo->Menu_Gestion_Examens->trigger();
            examen_fenetre = fenetres()->Chercher<Fenetre_Examen>();
            runEvents(30);  // the start timer's display
        }
    }
    QWidget* fenetre() const {
        return fiche != nullptr ? static_cast<QWidget*>(fiche) : examen_fenetre;
    }
    QAction* bouton(int n) const {
        return fiche != nullptr ? fiche->Boutons[n - 1] : examen_fenetre->Toolbar1_Boutons[n - 1];
    }
    QAbstractItemView* liste() const {
        return fiche != nullptr ? static_cast<QAbstractItemView*>(fiche->Liste_Patients)
                                : examen_fenetre->Liste_Examens;
    }
    QLineEdit* boite() const {
        if (fiche != nullptr)
            return nouveau ? fiche->Nom : fiche->Ville;
        return examen_fenetre->Texte_Examen_Compatible;
    }
    // The stored value the typed box shows for patient i.
    QString stockee(int i) const {
        if (fiche != nullptr && nouveau)
            return QString::fromUtf8(kNoms[i][0]);
        return (fiche != nullptr ? QStringLiteral("Ville %1") : QStringLiteral("Conclusion %1"))
            .arg(i);
    }
    // The record shown: its patient's place in the list, -1 for none.
    int montre() const {
        std::int64_t cle = 0;
        if (fiche != nullptr) {
            cle = fiche->Code_Patient_Affiche;
        } else if (examen_fenetre->Revenir_Examen_Affiche()) {
            cle = etat->Table_Examens->currentKey();
        }
        for (int i = 0; i < 3; ++i) {
            if (cle == (fiche != nullptr ? p[i] : e.at(type)[i]))
                return i;
        }
        return -1;
    }
    bool en_ajout() const {
        return fiche != nullptr ? fiche->Mode_Ajout == 1 : examen_fenetre->Mode_Nouvel_Examen == 1;
    }
    // New record or change: the question's title and text.
    std::pair<QString, QString> question() const {
        if (fiche != nullptr)
            return {etat->Libelle(5, nouveau ? 34 : 36), etat->Libelle(5, nouveau ? 35 : 37)};
        return {etat->Libelle(4, nouveau ? 155 : 136), etat->Libelle(4, nouveau ? 156 : 137)};
    }
    void taper() {
        if (nouveau)
            bouton(5)->trigger();
        QTest::keyClicks(boite(), " revue");
        saisi = boite()->text();
    }
    // Back to BOREL from AUBRY or CARON: a stored record nobody changed moves unasked.
    void vers_borel() {
        bouton(montre() == 0 ? 2 : 1)->trigger();
        EXPECT_EQ(montre(), 1);
        EXPECT_TRUE(messages.boites.empty());
    }
    int nombre_lignes() {
        return static_cast<int>(
            base->queryValue(f.menu == nullptr ? QStringLiteral("SELECT COUNT(*) FROM Patients")
                                               : QStringLiteral("SELECT COUNT(*) FROM Examens"))
                .toInt32());
    }
    QString stockee_en_base(int i) {
        if (fiche != nullptr)
            return base
                ->queryValue(QStringLiteral("SELECT %1 FROM Patients WHERE Code_Patient = ?")
                                 .arg(nouveau ? "Nom_Patient" : "Ville_Patient"),
                             {p[i]})
                .toText();
        return colonne(e.at(type)[i], "Examen_Compatible").toText();
    }
    // One question since the last look, the one for this typing, Cancel its default.
    void question_posee() {
        ASSERT_EQ(messages.boites.size(), 1u);
        EXPECT_EQ(messages.boites[0].titre, question().first);
        EXPECT_EQ(messages.boites[0].texte, question().second);
        EXPECT_EQ(messages.boites[0].defaut, QMessageBox::Cancel);
        messages.boites.clear();
    }

    const Fenetre_Cas& f;
    const bool nouveau;
    std::int64_t p[3];
    std::map<int, std::array<std::int64_t, 3>> e;
    int type = 0;
    Patients* fiche = nullptr;
    Fenetre_Examen* examen_fenetre = nullptr;
    QString saisi;
};

QPoint Centre_Ligne(QAbstractItemView* liste, int ligne) {
    return liste->visualRect(liste->model()->index(ligne, 0)).center();
}

// Pressed on the line shown, dragged onto the next one.
void Glisser_Vers_Suivante(QAbstractItemView* liste) {
    QTest::mousePress(liste->viewport(), Qt::LeftButton, {}, Centre_Ligne(liste, 1));
    QTest::mouseMove(liste->viewport(), Centre_Ligne(liste, 2));
    QTest::mouseRelease(liste->viewport(), Qt::LeftButton, {}, Centre_Ligne(liste, 2));
}

struct Action {
    const char* nom;
    std::function<void(Poste&)> faire;
    Issue issue;
    bool par_la_liste;  // a new exam hides its list
};
const Action kActions[] = {
    {"previous", [](Poste& c) { c.bouton(1)->trigger(); }, Issue::VersA, false},
    {"next", [](Poste& c) { c.bouton(2)->trigger(); }, Issue::VersC, false},
    {"first", [](Poste& c) { c.bouton(3)->trigger(); }, Issue::VersA, false},
    {"last", [](Poste& c) { c.bouton(4)->trigger(); }, Issue::VersC, false},
    {"line clicked",
     [](Poste& c) {
         QTest::mouseClick(c.liste()->viewport(), Qt::LeftButton, {}, Centre_Ligne(c.liste(), 2));
     },
     Issue::VersC, true},
    {"line dragged to", [](Poste& c) { Glisser_Vers_Suivante(c.liste()); }, Issue::VersC, true},
    {"line by key", [](Poste& c) { QTest::keyClick(c.liste(), Qt::Key_Down); }, Issue::VersC, true},
    {"close", [](Poste& c) { c.bouton(c.fiche != nullptr ? 9 : 10)->trigger(); }, Issue::Fermee,
     false},
    {"new", [](Poste& c) { c.bouton(5)->trigger(); }, Issue::Nouveau, false},
    // Last: what follows them is another window or another list.
    {"type switch", [](Poste& c) { (c.echo.get()->*c.f.autre_type)->trigger(); }, Issue::AutreType,
     false},
    {"search", [](Poste& c) { c.bouton(8)->trigger(); }, Issue::Recherche, false},
};

TEST(TypingKept, EveryWayAwayFromTypedWorkAsksAndCancelKeepsItWhereItWas) {
    for (const Fenetre_Cas& f : kFenetres) {
        for (const bool nouveau : {false, true}) {
            SCOPED_TRACE(std::string(f.nom) + (nouveau ? ", new record" : ", changed record"));
            Poste c(f, nouveau);
            ASSERT_EQ(c.montre(), 1);
            const int lignes = c.nombre_lignes();
            for (const Action& a : kActions) {
                if ((a.issue == Issue::AutreType && f.menu == nullptr) ||
                    (a.issue == Issue::Recherche && f.menu != nullptr) ||
                    (a.par_la_liste && nouveau && f.menu != nullptr))
                    continue;
                SCOPED_TRACE(a.nom);
                c.taper();
                c.messages.reponse = QMessageBox::Cancel;
                a.faire(c);
                c.question_posee();
                EXPECT_TRUE(c.fenetre()->isVisible());
                EXPECT_EQ(c.montre(), 1);
                EXPECT_EQ(c.en_ajout(), nouveau);
                EXPECT_EQ(c.boite()->text(), c.saisi);
                EXPECT_EQ(c.etat->Type_Examen, c.type);
                if (!c.liste()->isHidden()) {
                    EXPECT_EQ(c.liste()->currentIndex().row(), 1);
                    const QModelIndexList choisies = c.liste()->selectionModel()->selectedRows();
                    ASSERT_EQ(choisies.size(), 1);
                    EXPECT_EQ(choisies[0].row(), 1);
                }

                c.messages.reponse = QMessageBox::Ok;
                a.faire(c);
                c.question_posee();
                c.messages.reponse.reset();
                EXPECT_EQ(c.nombre_lignes(), lignes);
                EXPECT_EQ(c.stockee_en_base(1), c.stockee(1));
                switch (a.issue) {
                    case Issue::VersA:
                    case Issue::VersC: {
                        const int ou = a.issue == Issue::VersA ? 0 : 2;
                        EXPECT_EQ(c.montre(), ou);
                        EXPECT_FALSE(c.en_ajout());
                        EXPECT_EQ(c.boite()->text(), c.stockee(ou));
                        c.vers_borel();
                        break;
                    }
                    case Issue::Fermee:
                        EXPECT_FALSE(c.fenetre()->isVisible());
                        c.ouvrir();
                        EXPECT_EQ(c.montre(), 1);
                        EXPECT_FALSE(c.en_ajout());
                        EXPECT_EQ(c.boite()->text(), c.stockee(1));
                        EXPECT_TRUE(c.messages.boites.empty());
                        break;
                    case Issue::Nouveau:
                        EXPECT_TRUE(c.en_ajout());
                        EXPECT_EQ(c.boite()->text(), QString());
                        // Back without a question: nothing typed yet.
                        if (c.fiche != nullptr) {
                            c.bouton(3)->trigger();
                            c.vers_borel();
                        } else {
                            c.bouton(7)->trigger();
                        }
                        EXPECT_EQ(c.montre(), 1);
                        EXPECT_TRUE(c.messages.boites.empty());
                        break;
                    case Issue::Recherche:
                        EXPECT_EQ(c.fiche->Etat_Recherche, 1);
                        EXPECT_EQ(c.boite()->text(), QString());
                        break;
                    case Issue::AutreType:
                        EXPECT_NE(c.etat->Type_Examen, c.type);
                        EXPECT_EQ(c.examen_fenetre->Est_Charge(),
                                  f.autre_type == &Echo::Menu_Sinus_Frontaux);
                        break;
                }
            }
        }
    }
}

TEST(TypingKept, QuittingAsksForEveryWindowAndCancelKeepsTheProgramAndTheTyping) {
    for (const Fenetre_Cas& f : kFenetres) {
        for (const bool nouveau : {false, true}) {
            SCOPED_TRACE(std::string(f.nom) + (nouveau ? ", new record" : ", changed record"));
            Poste c(f, nouveau);
            c.taper();
            c.messages.reponse = QMessageBox::Cancel;
            EXPECT_FALSE(c.echo->Quitter());
            c.question_posee();
            EXPECT_EQ(c.fin, -1);
            EXPECT_EQ(c.boite()->text(), c.saisi);
            c.messages.reponse = QMessageBox::Ok;
            EXPECT_TRUE(c.echo->Quitter());
            c.question_posee();
            EXPECT_EQ(c.fin, 0);
        }
    }
}

}  // namespace
}  // namespace corvanta::test

namespace corvanta::test {
namespace {

// Typed before the start timer's second display: the display waits, the typing stays.
TEST(TypingKept, TheStartTimersDisplayNeverRunsOverTyping) {
    Poste c(kFenetres[0], false);
    c.bouton(10)->trigger();
    c.echo->Menu_Gestion_Examens->trigger();
    QTest::keyClicks(c.boite(), " revue");
    runEvents(30);
    EXPECT_EQ(c.boite()->text(), QStringLiteral("Conclusion 1 revue"));
    EXPECT_TRUE(c.messages.boites.empty());
}

// A patient shown by a click while criteria are entered, then changed: Enter would search
// with his boxes as criteria and show another; it asks first.
TEST(TypingKept, EnterInACriteriaBoxAsksBeforeSearchingAwayAChangedPatient) {
    Poste c(kFenetres[3], false);
    c.bouton(8)->trigger();
    QTest::mouseClick(c.liste()->viewport(), Qt::LeftButton, {}, Centre_Ligne(c.liste(), 2));
    ASSERT_EQ(c.montre(), 2);
    c.taper();
    c.messages.reponse = QMessageBox::Cancel;
    QTest::keyClick(c.fiche->Nom, Qt::Key_Return);
    c.question_posee();
    EXPECT_EQ(c.fiche->Etat_Recherche, 1);
    EXPECT_EQ(c.montre(), 2);
    EXPECT_EQ(c.boite()->text(), c.saisi);
    // Let go: the search runs with the boxes as they are, which no patient matches.
    c.messages.reponse = QMessageBox::Ok;
    QTest::keyClick(c.fiche->Nom, Qt::Key_Return);
    ASSERT_EQ(c.messages.boites.size(), 2u);
    EXPECT_EQ(c.messages.boites[0].texte, c.question().second);
    EXPECT_EQ(c.messages.boites[1].texte, c.etat->Libelle(5, 19));
    EXPECT_EQ(c.fiche->Etat_Recherche, 2);
}

}  // namespace
}  // namespace corvanta::test
