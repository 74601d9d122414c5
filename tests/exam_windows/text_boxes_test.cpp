// The text boxes of the three exam windows, driven by real key events, and what a
// rewrite does to texts that rows from elsewhere hold.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <functional>

#include "exams/examen_plevre.h"
#include "exams/examen_tumeur.h"
#include "patients/patients.h"
#include "tests/exam_windows/expected_preview.h"

namespace corvanta::test {
namespace {

const QString kEmoji = QString::fromUtf8("\xF0\x9F\xA9\xBA");  // outside the basic plane

struct Type_Fenetre {
    const char* nom;
    int type;
    std::function<Fenetre_Examen&(Workstation&)> ouvrir;
    std::vector<std::pair<QString, QString>> boites_lignes;  // box, column
};

const std::pair<QString, QString> kMedical{"Texte_Traitement_Medical",
                                           "Decision_Traitement_Medical_Detail"};
const std::pair<QString, QString> kChirurgical{"Texte_Traitement_Chirurgical",
                                               "Decision_Traitement_Chirurgical_Detail"};

const std::vector<Type_Fenetre>& Types() {
    static const std::vector<Type_Fenetre> types{
        {"sinus",
         0,
         [](Workstation& c) -> Fenetre_Examen& { return c.ouvrir(); },
         {kMedical, kChirurgical}},
        {"pleura",
         2,
         [](Workstation& c) -> Fenetre_Examen& {
             c.echo->Menu_Plevre->trigger();
             return c.ouvrir<Examen_Plevre>();
         },
         {kChirurgical}},
        {"tumour",
         3,
         [](Workstation& c) -> Fenetre_Examen& {
             c.echo->Menu_Tumeur->trigger();
             return c.ouvrir<Examen_Tumeur>();
         },
         {kMedical, kChirurgical}},
    };
    return types;
}

// One patient with a curve and an exam of each window's type, the stock shell writing a
// long text into every text column: accents, every kind of line break,
// a no-break space, a tab and a character outside the basic plane.
struct TextBoxWorkstation : Workstation {
    TextBoxWorkstation() {
        patient_ = patient(QStringLiteral("LEFÈVRE-DUBOIS"), QStringLiteral("Ève-Marie"));
        for (const Type_Fenetre& t : Types()) {
            const auto k = courbe(patient_, t.type, QStringLiteral("09/12/2026 10:00"));
            examen(patient_, t.type, QStringLiteral("01"), k, k);
        }
        colonnes_ = Shell(dossier.base(),
                          "SELECT name FROM pragma_table_info('Examens') WHERE type = 'TEXT' "
                          "AND name NOT IN ('Num_Examen', 'Date_Examen');");
        const QString unite = QString::fromUtf8(
            "Décortication pleurale sous thoracoscopie, drain n° 28|1|contrôle à J+2|2|"
            "Ève\xC2\xA0Lefèvre|3|\tœdème ");
        const QString texte = QStringLiteral(
                                  "replace(replace(replace('%1%2', '|1|', char(13, 10)), '|2|', "
                                  "char(13)), '|3|', char(10))")
                                  .arg(unite.repeated(3), kEmoji);
        QStringList affectations;
        for (const QString& colonne : colonnes_)
            affectations << colonne + QStringLiteral(" = ") + texte;
        Shell(
            dossier.base(),
            QStringLiteral("UPDATE Examens SET %1;").arg(affectations.join(QStringLiteral(", "))));
    }
    // Every text column of every exam, as the shell gives its bytes.
    QStringList Octets() {
        QString sql = QStringLiteral("SELECT Code_Examen");
        for (const QString& colonne : colonnes_)
            sql += QStringLiteral(" || ':' || typeof(%1) || hex(%1)").arg(colonne);
        return Shell(dossier.base(), sql + QStringLiteral(" FROM Examens ORDER BY 1;"));
    }
    std::int64_t patient_;
    QStringList colonnes_;
};

int Curseur(const QWidget* boite) {
    if (auto* ligne = qobject_cast<const QLineEdit*>(boite))
        return ligne->cursorPosition();
    return static_cast<const QPlainTextEdit*>(boite)->textCursor().position();
}

QString Texte(const QWidget* boite) {
    if (auto* ligne = qobject_cast<const QLineEdit*>(boite))
        return ligne->text();
    return static_cast<const QPlainTextEdit*>(boite)->toPlainText();
}

void Taper(QWidget* boite, const QString& texte) {
    QTest::sendKeyEvent(QTest::Click, boite, Qt::Key_unknown, texte, Qt::NoModifier);
}

void Vider(QWidget* boite) {
    QTest::keyClick(boite, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(boite, Qt::Key_Delete);
}

// What a user can do to a box limited to `limite` characters, checked as it goes.
void Essayer_Limite(QWidget* boite, int limite, const std::string& nom) {
    SCOPED_TRACE(nom);
    const QString debut(limite - 4, u'a');
    QTest::keyClicks(boite, debut + QStringLiteral("Thoracoscopie"));
    EXPECT_EQ(Texte(boite), debut + QStringLiteral("Thor"));
    QTest::keyClick(boite, Qt::Key_Home,
                    qobject_cast<QLineEdit*>(boite) ? Qt::NoModifier : Qt::ControlModifier);
    QTest::keyClicks(boite, QStringLiteral("Z"));
    EXPECT_EQ(Texte(boite), debut + QStringLiteral("Thor")) << "refused, nothing scrambled";
    EXPECT_EQ(Curseur(boite), 0) << "the cursor stays";

    Vider(boite);
    QGuiApplication::clipboard()->setText(QString(limite + 11, u'x'));
    QTest::keyClick(boite, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Texte(boite), QString(limite, u'x')) << "a paste is cut at the limit";

    // The last place takes a character outside the basic plane whole, or refuses it, and
    // a letter with its accent as a second code point goes in whole or not at all.
    Vider(boite);
    QTest::keyClicks(boite, QString(limite - 1, u'a'));
    Taper(boite, kEmoji);
    Taper(boite, kEmoji);
    QTest::keyClicks(boite, QStringLiteral("b"));
    EXPECT_EQ(Texte(boite), QString(limite - 1, u'a') + kEmoji);
    QTest::keyClick(boite, Qt::Key_Backspace);
    QGuiApplication::clipboard()->setText(QString::fromUtf8("e\xCC\x81"));
    QTest::keyClick(boite, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Texte(boite), QString(limite - 1, u'a'));
    QTest::keyClicks(boite, QStringLiteral("a"));
    Taper(boite, kEmoji);
    EXPECT_EQ(Texte(boite), QString(limite, u'a'));
}

TEST(TextBoxes, KeysPastTheLimitAreRefusedWholeAndTabMovesOn) {
    for (const Type_Fenetre& t : Types()) {
        TextBoxWorkstation c;
        c.demarrer();
        c.echo->Liste_Nom->setCurrentIndex(0);
        Fenetre_Examen& w = t.ouvrir(c);
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        w.Toolbar1_Boutons[4]->trigger();
        for (QComboBox* combo : w.findChildren<QComboBox*>(QRegularExpression("^Combo_Echogramme")))
            combo->setCurrentIndex(0);
        std::vector<std::pair<QWidget*, int>> boites{{w.Texte_Docteur_Patient, 49},
                                                     {w.Texte_Examen_Compatible, 199}};
        for (const auto& [nom, colonne] : t.boites_lignes)
            boites.emplace_back(w.findChild<QPlainTextEdit*>(nom), 49);
        for (const auto& [boite, limite] : boites) {
            ASSERT_NE(boite, nullptr) << t.nom;
            // Joined as QStrings: GCC 12 at -O3 warns falsely of overlapping copies in
            // const char* + std::string.
            const std::string nom =
                (QString::fromUtf8(t.nom) + u' ' + boite->objectName()).toStdString();
            boite->setFocus();
            Essayer_Limite(boite, limite, nom);
            QTest::keyClick(boite, Qt::Key_Tab);
            EXPECT_NE(w.focusWidget(), boite) << nom;
            EXPECT_EQ(Texte(boite), QString(limite, u'a')) << nom;
        }
        w.Toolbar1_Boutons[5]->trigger();
        ASSERT_TRUE(c.messages.boites.empty()) << c.messages.boites[0].texte.toStdString();
        for (const auto& [nom, colonne] : t.boites_lignes) {
            EXPECT_EQ(Shell(c.dossier.base(),
                            QStringLiteral("SELECT %1 FROM Examens ORDER BY Code_Examen DESC "
                                           "LIMIT 1;")
                                .arg(colonne)),
                      QStringList{QString(49, u'a')})
                << t.nom << " " << nom.toStdString();
        }
    }
}

TEST(TextBoxes, OneTickAndValidateWriteTheOtherTextsBackByteForByte) {
    for (const Type_Fenetre& t : Types()) {
        TextBoxWorkstation c;
        const QStringList avant = c.Octets();
        c.demarrer();
        c.echo->Liste_Nom->setCurrentIndex(0);
        Fenetre_Examen& w = t.ouvrir(c);
        ASSERT_EQ(w.Liste_Examens->count(), 1) << t.nom;
        auto* coche = w.findChild<QCheckBox*>(QStringLiteral("Check_Decision_Scanner"));
        ASSERT_NE(coche, nullptr) << t.nom;
        QTest::mouseClick(coche, Qt::LeftButton);
        ASSERT_TRUE(coche->isChecked()) << t.nom;
        w.Toolbar1_Boutons[5]->trigger();
        ASSERT_TRUE(c.messages.boites.empty()) << c.messages.boites[0].texte.toStdString();
        EXPECT_EQ(c.Octets(), avant) << t.nom;
    }
}

const QString kNul(1, QChar(0));

// Into `boite`: "A\0B" pasted through the clipboard, a key whose text is "C\0D" (several
// characters at once, as a compose key gives them), and "E\0F" committed by an input method.
void Entrer_Nuls(QWidget* boite) {
    Vider(boite);
    QGuiApplication::clipboard()->setText(QStringLiteral("A") + kNul + QStringLiteral("B"));
    QTest::keyClick(boite, Qt::Key_V, Qt::ControlModifier);
    Taper(boite, QStringLiteral("C") + kNul + QStringLiteral("D"));
    QInputMethodEvent methode;
    methode.setCommitString(QStringLiteral("E") + kNul + QStringLiteral("F"));
    QApplication::sendEvent(boite, &methode);
}

// Every box of `fenetre` that takes typing now gets the three; it holds "ABCDEF". The boxes
// are found, not listed, so that a box added later is tried too. Returns how many.
int Essayer_Nuls(QWidget& fenetre, const char* nom) {
    int essayees = 0;
    for (QWidget* boite : fenetre.findChildren<QWidget*>()) {
        auto* ligne = qobject_cast<QLineEdit*>(boite);
        auto* lignes = qobject_cast<QPlainTextEdit*>(boite);
        if ((ligne == nullptr && lignes == nullptr) || !boite->isEnabled() ||
            (ligne != nullptr ? ligne->isReadOnly() : lignes->isReadOnly()))
            continue;
        ++essayees;
        Entrer_Nuls(boite);
        const QString quoi =
            QString::fromUtf8(nom) + u' ' +
            (boite->objectName().isEmpty() ? boite->parent()->objectName() : boite->objectName());
        EXPECT_EQ(Texte(boite), QStringLiteral("ABCDEF")) << quoi.toStdString();
    }
    return essayees;
}

// No box of any window takes a NUL, typed or pasted, and none reaches the file: the stock
// shell reads each stored text whole (it would stop at a NUL: "AB" for "AB\0CDEF").
TEST(TextBoxes, NoBoxOfAnyWindowTakesANulTypedOrPasted) {
    const auto sans_nul = [](Workstation& c, const char* table, const QString& colonne,
                             const char* cle, std::int64_t valeur) {
        return Shell(c.dossier.base(), QStringLiteral("SELECT hex(CAST(%1 AS BLOB)) FROM %2 "
                                                      "WHERE %3 = %4;")
                                           .arg(colonne, QLatin1String(table), QLatin1String(cle))
                                           .arg(valeur));
    };
    const QStringList abcdef{QStringLiteral("414243444546")};
    {
        TextBoxWorkstation c;
        c.demarrer();
        Echo& echo = *c.echo;
        echo.Liste_Nom->setCurrentIndex(0);
        echo.List1->setCurrentRow(0);
        EXPECT_EQ(Essayer_Nuls(echo, "main window"), 14);
        EXPECT_EQ(sans_nul(c, "Courbes", QStringLiteral("Commentaire_Courbe"), "ID",
                           Cle_Ligne(echo.List1, 0)),
                  abcdef);
        echo.Fermer_Application();
    }
    {
        TextBoxWorkstation c;
        c.demarrer();
        c.echo->Menu_Gestion_Patients->trigger();
        Patients& patients = Ouverte(c.echo->Fenetre_Patients());
        patients.Boutons[4]->trigger();  // a new patient
        EXPECT_EQ(Essayer_Nuls(patients, "patient window"), 11);
        patients.Date_Naissance->setText(QStringLiteral("01/02/1960"));
        patients.Boutons[5]->trigger();
        ASSERT_TRUE(c.messages.boites.empty()) << c.messages.boites[0].texte.toStdString();
        const std::int64_t cle = c.etat->Base_Donnees->lastInsertKey();
        for (const char* colonne : {"Nom_Patient", "Ville_Patient", "Commentaire_Patient"})
            EXPECT_EQ(sans_nul(c, "Patients", QLatin1String(colonne), "Code_Patient", cle), abcdef)
                << colonne;
    }
    for (const Type_Fenetre& t : Types()) {
        TextBoxWorkstation c;
        c.demarrer();
        c.echo->Liste_Nom->setCurrentIndex(0);
        Fenetre_Examen& w = t.ouvrir(c);
        w.Toolbar1_Boutons[4]->trigger();  // a new exam
        EXPECT_EQ(Essayer_Nuls(w, t.nom), t.type == 0 ? 14 : 11);
        // Typing in an echogram list chose no curve: the first one, for the validation.
        for (QComboBox* combo : w.findChildren<QComboBox*>(QRegularExpression("^Combo_Echogramme")))
            combo->setCurrentIndex(0);
        w.Toolbar1_Boutons[5]->trigger();
        ASSERT_TRUE(c.messages.boites.empty()) << c.messages.boites[0].texte.toStdString();
        const std::int64_t cle = c.etat->Base_Donnees->lastInsertKey();
        for (const auto& [boite, colonne] : t.boites_lignes)
            EXPECT_EQ(sans_nul(c, "Examens", colonne, "Code_Examen", cle), abcdef) << t.nom;
    }
}

}  // namespace
}  // namespace corvanta::test
