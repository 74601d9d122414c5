// A step, a line, New, a close, a type switch, a search or quitting never drops what was
// typed into a new record or into the record shown without a question: Cancel keeps it all
// as it was, OK drops the typing and goes. The three exam windows and the patient window.
#include <gtest/gtest.h>

#include <QAction>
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

// An exam window under its type's menu, with a switch to another type; or the patient window.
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

// AUBRY, BOREL and CARON, each with an exam of every window's type; the window open on
// BOREL, the main window's current patient. The user types into the conclusion, the town,
// or (a new patient) the surname.
struct Poste : Workstation {
    Poste(const Fenetre_Cas& cas, bool nouveau) : f(cas), nouveau(nouveau) {
        const char* noms[3][2] = {{"AUBRY", "Zoé"}, {"BOREL", "Élise"}, {"CARON", "Jean-François"}};
        for (int i = 0; i < 3; ++i) {
            p[i] = patient(QString::fromUtf8(noms[i][0]), QString::fromUtf8(noms[i][1]));
            for (int type : {0, 2, 3}) {
                const auto c = courbe(p[i], type, QStringLiteral("c%1").arg(i));
                e[type][i] =
                    examen(p[i], type, QStringLiteral("0%1").arg(i + 1), c, c,
                           {{"Examen_Compatible", QStringLiteral("Conclusion %1").arg(i)}});
            }
        }
        base->execute("UPDATE Patients SET Ville_Patient = 'Ville ' || Nom_Patient");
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
            return;
        }
        echo->Menu_Gestion_Examens->trigger();
        w = fenetres()->Chercher<Fenetre_Examen>();
        runEvents(30);  // the start timer's display
    }
    QWidget* fenetre() const { return fiche != nullptr ? static_cast<QWidget*>(fiche) : w; }
    QAction* bouton(int n) const {
        return fiche != nullptr ? fiche->Boutons[n - 1] : w->Toolbar1_Boutons[n - 1];
    }
    QAbstractItemView* liste() const {
        return fiche != nullptr ? static_cast<QAbstractItemView*>(fiche->Liste_Patients)
                                : w->Liste_Examens;
    }
    QLineEdit* boite() const {
        return fiche == nullptr ? w->Texte_Examen_Compatible : nouveau ? fiche->Nom : fiche->Ville;
    }
    // The record shown: its patient's place, -1 for none.
    int montre() const {
        std::int64_t cle = 0;
        if (fiche != nullptr)
            cle = fiche->Code_Patient_Affiche;
        else if (w->Revenir_Examen_Affiche())
            cle = etat->Table_Examens->currentKey();
        for (int i = 0; i < 3; ++i) {
            if (cle == (fiche != nullptr ? p[i] : e.at(type)[i]))
                return i;
        }
        return -1;
    }
    bool en_ajout() const {
        return fiche != nullptr ? fiche->Mode_Ajout == 1 : w->Mode_Nouvel_Examen == 1;
    }
    void taper() {
        if (nouveau)
            bouton(5)->trigger();
        QTest::keyClicks(boite(), " revue");
        saisi = boite()->text();
    }
    // Rows holding what was typed.
    std::int64_t ecrites() {
        return base
            ->queryValue(fiche != nullptr ? "SELECT COUNT(*) FROM Patients WHERE Nom_Patient "
                                            "LIKE '% revue' OR Ville_Patient LIKE '% revue'"
                                          : "SELECT COUNT(*) FROM Examens WHERE "
                                            "Examen_Compatible LIKE '% revue'")
            .toInt64();
    }
    // One question since the last look, the one for this typing, Cancel its default.
    void question_posee() {
        const int form = fiche != nullptr ? 5 : 4;
        const int titre = fiche != nullptr ? (nouveau ? 34 : 36) : (nouveau ? 155 : 136);
        ASSERT_EQ(messages.boites.size(), 1u);
        EXPECT_EQ(messages.boites[0].titre, etat->Libelle(form, titre));
        EXPECT_EQ(messages.boites[0].texte, etat->Libelle(form, titre + 1));
        EXPECT_EQ(messages.boites[0].defaut, QMessageBox::Cancel);
        messages.boites.clear();
    }

    const Fenetre_Cas& f;
    const bool nouveau;
    std::int64_t p[3];
    std::map<int, std::array<std::int64_t, 3>> e;
    int type = 0;
    Patients* fiche = nullptr;
    Fenetre_Examen* w = nullptr;
    QString saisi;
};

QPoint Centre_Ligne(QAbstractItemView* liste, int ligne) {
    return liste->visualRect(liste->model()->index(ligne, 0)).center();
}

enum Quand { Toujours, Liste_Visible, Examens, Patients_Seuls, Nouveaux_Examens };
struct Action {
    const char* nom;
    Quand quand;
    std::function<void(Poste&)> faire;
    int apres;  // the record shown once the typing is let go; -1: none of them, or no check
    // Back on BOREL, unasked: nothing typed is left.
    std::function<void(Poste&)> retour;
};
const auto kPrecedent = [](Poste& c) { c.bouton(1)->trigger(); };
const auto kSuivant = [](Poste& c) { c.bouton(2)->trigger(); };
const Action kActions[] = {
    {"previous", Toujours, kPrecedent, 0, kSuivant},
    {"next", Toujours, kSuivant, 2, kPrecedent},
    {"first", Toujours, [](Poste& c) { c.bouton(3)->trigger(); }, 0, kSuivant},
    {"last", Toujours, [](Poste& c) { c.bouton(4)->trigger(); }, 2, kPrecedent},
    {"line clicked", Liste_Visible,
     [](Poste& c) {
         QTest::mouseClick(c.liste()->viewport(), Qt::LeftButton, {}, Centre_Ligne(c.liste(), 2));
     },
     2, kPrecedent},
    {"line dragged to", Liste_Visible,
     [](Poste& c) {
         QWidget* vue = c.liste()->viewport();
         QTest::mousePress(vue, Qt::LeftButton, {}, Centre_Ligne(c.liste(), 1));
         QTest::mouseMove(vue, Centre_Ligne(c.liste(), 2));
         QTest::mouseRelease(vue, Qt::LeftButton, {}, Centre_Ligne(c.liste(), 2));
     },
     2, kPrecedent},
    {"line by key", Liste_Visible, [](Poste& c) { QTest::keyClick(c.liste(), Qt::Key_Down); }, 2,
     kPrecedent},
    {"close", Toujours, [](Poste& c) { c.bouton(c.fiche != nullptr ? 9 : 10)->trigger(); }, -1,
     [](Poste& c) {
         EXPECT_FALSE(c.fenetre()->isVisible());
         c.ouvrir();
     }},
    {"new", Toujours, [](Poste& c) { c.bouton(5)->trigger(); }, 1,
     [](Poste& c) {
         EXPECT_TRUE(c.en_ajout());
         c.bouton(c.fiche != nullptr ? 3 : 7)->trigger();  // first patient; or cancel
         if (c.fiche != nullptr)
             kSuivant(c);
     }},
    // The bin gives a new exam up (a stored one it deletes, which asks its own question).
    {"bin", Nouveaux_Examens, [](Poste& c) { c.bouton(7)->trigger(); }, 1, nullptr},
    // Last: another list follows them.
    {"type switch", Examens, [](Poste& c) { (c.echo.get()->*c.f.autre_type)->trigger(); }, -1,
     nullptr},
    {"search", Patients_Seuls, [](Poste& c) { c.bouton(8)->trigger(); }, -1, nullptr},
};

TEST(TypingKept, EveryWayAwayFromTypedWorkAsksAndCancelKeepsItWhereItWas) {
    for (const Fenetre_Cas& f : kFenetres) {
        for (const bool nouveau : {false, true}) {
            SCOPED_TRACE(std::string(f.nom) + (nouveau ? ", new record" : ", changed record"));
            Poste c(f, nouveau);
            const bool examen = f.menu != nullptr;
            for (const Action& a : kActions) {
                if ((a.quand == Examens && !examen) || (a.quand == Patients_Seuls && examen) ||
                    (a.quand == Liste_Visible && examen && nouveau) ||
                    (a.quand == Nouveaux_Examens && !(examen && nouveau)))
                    continue;
                SCOPED_TRACE(a.nom);
                ASSERT_EQ(c.montre(), 1);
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
                    const QModelIndexList choisies = c.liste()->selectionModel()->selectedRows();
                    ASSERT_EQ(choisies.size(), 1);
                    EXPECT_EQ(choisies[0].row(), 1);
                    EXPECT_EQ(c.liste()->currentIndex().row(), 1);
                }

                c.messages.reponse = QMessageBox::Ok;
                a.faire(c);
                c.question_posee();
                c.messages.reponse.reset();
                EXPECT_EQ(c.ecrites(), 0);
                if (a.apres >= 0) {
                    EXPECT_EQ(c.montre(), a.apres);
                }
                if (a.retour)
                    a.retour(c);
                if (c.fenetre()->isVisible()) {
                    EXPECT_NE(c.boite()->text(), c.saisi);
                }
                EXPECT_TRUE(c.messages.boites.empty());
            }
            EXPECT_NE(c.etat->Type_Examen == c.type, examen);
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

// The end of the desktop session asks as quitting does where the session lets the program
// show windows: Cancel calls the end off with everything kept, OK lets the session go on,
// whose quit then ends the program with nothing more asked. Where no window may be shown,
// nothing is asked. Whatever the answer, nothing typed is written.
TEST(TypingKept, TheSessionsEndAsksAsQuittingDoesWhereItMayAndWritesNothingTyped) {
    const struct {
        const char* nom;
        bool interaction;
        QMessageBox::StandardButton reponse;
    } kSessions[] = {{"Cancel", true, QMessageBox::Cancel},
                     {"OK", true, QMessageBox::Ok},
                     {"no windows allowed", false, QMessageBox::NoButton}};
    for (const Fenetre_Cas& f : kFenetres) {
        for (const bool nouveau : {false, true}) {
            for (const auto& k : kSessions) {
                SCOPED_TRACE(std::string(f.nom) + (nouveau ? ", new record, " : ", changed, ") +
                             k.nom);
                Poste c(f, nouveau);
                c.taper();
                c.messages.reponse = k.reponse;
                const Session_Essai session = c.demander_fin_de_session(k.interaction);
                EXPECT_EQ(session.demandes, 1);
                if (k.interaction)
                    c.question_posee();
                EXPECT_TRUE(c.messages.boites.empty());
                EXPECT_EQ(session.annulee, k.reponse == QMessageBox::Cancel ? 1 : 0);
                EXPECT_EQ(session.liberee, k.reponse == QMessageBox::Ok ? 1 : 0);
                EXPECT_EQ(c.boite()->text(), c.saisi);
                if (session.annulee == 0)
                    c.quitter_session();
                EXPECT_EQ(c.fin, session.annulee == 0 ? 0 : -1);
                EXPECT_TRUE(c.messages.boites.empty());
                EXPECT_EQ(c.ecrites(), 0);
            }
        }
    }
}

// Both an exam window and the patient window hold typing: the session's end asks them in
// the order quitting asks them (OK to the first), and Cancel at the second calls it off.
TEST(TypingKept, TheSessionsEndAsksEveryWindowInTheOrderQuittingDoes) {
    Poste c(kFenetres[0], false);
    c.taper();
    c.echo->Menu_Gestion_Patients->trigger();
    QTest::keyClicks(Ouverte(c.echo->Fenetre_Patients()).Ville, " revue");
    c.messages.pendant = [&c](const MessageBoxAnswerer::Boite&) {
        c.messages.reponse =
            c.messages.boites.size() % 2 == 1 ? QMessageBox::Ok : QMessageBox::Cancel;
    };
    EXPECT_EQ(c.demander_fin_de_session(true).annulee, 1);
    EXPECT_FALSE(c.echo->Quitter());
    std::vector<QString> titres;
    for (const auto& boite : c.messages.boites)
        titres.push_back(boite.titre);
    const auto& l = c.etat->Libelle;
    EXPECT_EQ(titres, (std::vector<QString>{l(4, 136), l(5, 36), l(4, 136), l(5, 36)}));
    EXPECT_EQ(c.boite()->text(), c.saisi);
}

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
    c.taper();
    c.messages.reponse = QMessageBox::Cancel;
    QTest::keyClick(c.fiche->Nom, Qt::Key_Return);
    c.question_posee();
    EXPECT_EQ(c.fiche->Etat_Recherche, 1);
    EXPECT_EQ(c.montre(), 2);
    EXPECT_EQ(c.boite()->text(), c.saisi);
}

}  // namespace
}  // namespace corvanta::test
