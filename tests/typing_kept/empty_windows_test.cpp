// An exam window left with no exam (its type has none, or its last exam was deleted) shows
// nothing of the exam or patient shown before, and every button that needs an exam says,
// in the interface's words, that there is none. A window with no record takes no typing.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSet>
#include <QTest>
#include <functional>

#include "patients/patients.h"
#include "tests/support/workstation.h"
#include "widgets/curve_view.h"

namespace corvanta::test {
namespace {

struct Cas {
    const char* nom;
    QAction* Echo::*menu;
    int type;
    QAction* Echo::*vide;  // a type of the same window without exams; null: delete the exam
};
const Cas kCas[] = {
    {"sinus, frontal sinuses", &Echo::Menu_Sinus_Maxillaires, 0, &Echo::Menu_Sinus_Frontaux},
    {"sinus, last exam deleted", &Echo::Menu_Sinus_Maxillaires, 0, nullptr},
    {"plèvre, last exam deleted", &Echo::Menu_Plevre, 2, nullptr},
    {"tumeur, last exam deleted", &Echo::Menu_Tumeur, 3, nullptr},
};

// Every echogram preview of the window is black, as before any drawing.
bool Apercus_Noirs(const Fenetre_Examen& w) {
    bool noirs = true;
    for (const char* nom : {"Picture1", "Picture2"}) {
        // CurveView has no meta-object of its own: found as a widget by its name.
        auto* apercu = static_cast<CurveView*>(w.findChild<QWidget*>(QLatin1String(nom)));
        if (apercu == nullptr)
            continue;
        QImage noire(apercu->image().size(), apercu->image().format());
        noire.fill(Qt::black);
        noirs = noirs && apercu->image() == noire;
    }
    return noirs;
}

TEST(EmptyExamWindows, ShowNoPatientNoCurveAndSayWhyAButtonDoesNothing) {
    for (const Cas& k : kCas) {
        SCOPED_TRACE(k.nom);
        Workstation c;
        const auto dupont = c.patient(QStringLiteral("DUPONT"), QStringLiteral("Jean"));
        const auto d = c.courbe(dupont, k.type, QStringLiteral("droite"), Echantillons(10, 1));
        const auto g = c.courbe(dupont, k.type, QStringLiteral("gauche"), Echantillons(90, 0));
        c.examen(dupont, k.type, QStringLiteral("01"), d, g, {{"Examen_Compatible", "Kyste"}});
        c.demarrer();
        (c.echo.get()->*k.menu)->trigger();
        c.echo->Liste_Nom->setCurrentIndex(0);
        Fenetre_Examen& w = c.ouvrir<Fenetre_Examen>();
        runEvents(30);
        ASSERT_EQ(w.Texte_Nom_Patient->text(), QStringLiteral("DUPONT Jean"));
        ASSERT_FALSE(Apercus_Noirs(w));
        if (k.vide != nullptr) {
            (c.echo.get()->*k.vide)->trigger();
        } else {
            c.messages.reponse = QMessageBox::Ok;
            w.Toolbar1_Boutons[6]->trigger();
            c.messages.reponse.reset();
            ASSERT_EQ(c.messages.boites.size(), 1u);  // the deletion's question
            c.messages.boites.clear();
        }
        ASSERT_TRUE(w.Est_Charge());
        EXPECT_EQ(w.Liste_Examens->count(), 0);
        EXPECT_EQ(w.Texte_Nom_Patient->text(), QString());
        EXPECT_TRUE(Apercus_Noirs(w));
        for (QComboBox* combo : w.findChildren<QComboBox*>()) {
            if (combo->objectName().startsWith(QStringLiteral("Combo_Echogramme"))) {
                EXPECT_EQ(combo->count(), 0) << combo->objectName().toStdString();
                EXPECT_EQ(combo->currentText(), QString());
            }
        }

        // Every button: the arrows do nothing, the others say why in the window's own words.
        const auto& l = c.etat->Libelle;
        const QSet<QString> attendus{l(4, 138), l(4, 139), l(4, 115), l(4, 112)};
        for (int bouton = 1; bouton <= 9; ++bouton) {
            if (bouton == 5)
                continue;  // a new exam needs none
            w.Toolbar1_Boutons[bouton - 1]->trigger();
        }
        ASSERT_GE(c.messages.boites.size(), 3u);  // validate, delete, print
        EXPECT_EQ(c.messages.boites[0].titre, l(w.Profil().form, w.Profil().titre_refus));
        EXPECT_EQ(c.messages.boites[0].texte, l(4, 138));
        EXPECT_EQ(c.messages.boites[1].titre, l(4, 140));
        EXPECT_EQ(c.messages.boites[1].texte, l(4, 139));
        for (const auto& boite : c.messages.boites) {
            EXPECT_TRUE(attendus.contains(boite.texte)) << boite.texte.toStdString();
            EXPECT_EQ(boite.icone, QMessageBox::Warning);
        }
    }
}

// A window that shows no record takes no typing into the record's boxes, lists, ticks and
// options: nothing typed there could be kept, and New would wipe it. New gives it a record,
// whose typing is then asked for before it goes; the patient window's search takes criteria.
TEST(EmptyWindows, TakeNoTypingUntilThereIsARecordToHoldIt) {
    for (QAction* Echo::*menu : {&Echo::Menu_Sinus_Maxillaires, &Echo::Menu_Plevre,
                                 &Echo::Menu_Tumeur, static_cast<QAction * Echo::*>(nullptr)}) {
        Workstation c;  // the fresh database: no patient, no exam
        c.demarrer();
        QWidget* w = nullptr;
        QLineEdit* boite = nullptr;
        std::function<QAction*(int)> bouton;
        if (menu != nullptr) {
            (c.echo.get()->*menu)->trigger();
            Fenetre_Examen& e = c.ouvrir<Fenetre_Examen>();
            std::tie(w, boite) = std::pair(&e, e.Texte_Examen_Compatible);
            bouton = [&e](int n) { return e.Toolbar1_Boutons[n - 1]; };
        } else {
            c.echo->Menu_Gestion_Patients->trigger();
            Patients& p = Ouverte(c.echo->Fenetre_Patients());
            std::tie(w, boite) = std::pair(&p, p.Nom);
            bouton = [&p](int n) { return p.Boutons[n - 1]; };
        }
        SCOPED_TRACE(w->objectName().toStdString());
        const auto saisissables = [w] {
            QStringList noms;
            for (QWidget* x : w->findChildren<QWidget*>()) {
                if ((qobject_cast<QLineEdit*>(x) || qobject_cast<QPlainTextEdit*>(x) ||
                     qobject_cast<QComboBox*>(x) || qobject_cast<QCheckBox*>(x) ||
                     qobject_cast<QRadioButton*>(x)) &&
                    x->isEnabled())
                    noms << x->objectName();
            }
            return noms;
        };
        runEvents(30);
        EXPECT_EQ(saisissables(), QStringList());
        QTest::keyClicks(boite, QStringLiteral("Kyste"));
        EXPECT_EQ(boite->text(), QString());
        if (menu == nullptr) {
            bouton(8)->trigger();  // search: criteria are typed into the boxes
            QTest::keyClicks(boite, QStringLiteral("DU"));
            EXPECT_EQ(boite->text(), QStringLiteral("DU"));
            bouton(8)->trigger();  // nothing found, said: the boxes hold no one again
            EXPECT_EQ(saisissables(), QStringList());
            bouton(8)->trigger();
            c.messages.boites.clear();
        }
        bouton(5)->trigger();
        QTest::keyClicks(boite, QStringLiteral("Kyste"));
        bouton(menu != nullptr ? 10 : 9)->trigger();  // close: asks, Cancel keeps the typing
        EXPECT_EQ(c.messages.boites.size(), 1u);
        EXPECT_EQ(boite->text(), QStringLiteral("Kyste"));
    }
}

}  // namespace
}  // namespace corvanta::test
