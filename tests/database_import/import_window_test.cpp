// The import as the main window runs it: which chosen files it takes, the lists it brings
// up to date (its own and an open exam window's) and the refusals it reports.
#include <gtest/gtest.h>
#include <qtestspontaneevent.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <thread>

#include "main_window/progression_import.h"
#include "patients/patients.h"
#include "platform/recordset.h"
#include "report_print/printer_page.h"
#include "tests/database_import/database_snapshot.h"
#include "tests/exam_windows/expected_preview.h"
#include "tests/support/pdf_words.h"
#include "tests/support/sqlite_shell.h"
#include "tools/device_simulator/serve_device.h"
#include "tools/make_big_database/big_database.h"

namespace corvanta::test {
namespace {

struct ImportWorkstation : Workstation {
    using Workstation::Workstation;
    // Another database of the program at `nom` inside the working folder.
    std::unique_ptr<platform::Database> fichier(const QString& nom) {
        const QString chemin = dossier.fichier(nom);
        QDir().mkpath(QFileInfo(chemin).path());
        EXPECT_TRUE(QFile::copy(Base_Construite(), chemin));
        QFile::setPermissions(chemin, QFile::ReadOwner | QFile::WriteOwner);
        return std::make_unique<platform::Database>(chemin);
    }
    // A patient with two curves and an exam of type 0, with keys that clash with the first
    // rows of the workstation.
    void remplir(platform::Database& autre, const QString& nom) {
        autre.execute(QStringLiteral("INSERT INTO Patients (Code_Patient, Nom_Patient, "
                                     "Prenom_Patient) VALUES (1, ?, 'Anne')"),
                      {nom});
        for (int id : {1, 2}) {
            autre.execute(QStringLiteral("INSERT INTO Courbes (ID, Code_Type, Code_Patient, "
                                         "DATE, COURBE, MOYENNE, PASSEBAS) "
                                         "VALUES (?, 0, 1, ?, ?, 0, 0)"),
                          {id, nom + QString::number(id), Echantillons(id, 1)});
        }
        autre.execute(
            QStringLiteral("INSERT INTO Examens (Code_Examen, \"Code_ Patient\", "
                           "Code_Type, Num_Examen, Echogramme_Droit_Num_Courbe, "
                           "Echogramme_Gauche_Num_Courbe) VALUES (1, 1, 0, '01', 1, 2)"));
    }
    // Presses the import button, the dialog answering `chemin`.
    void importer(const QString& chemin) {
        echo->Choisir_Fichier_Import = [this, chemin](const QString& titre) {
            titre_dialogue = titre;
            return chemin;
        };
        echo->Bouton_Import->click();
    }
    // Clicks the import button and answers the real file dialog by typing `chemin` and
    // Return, or Escape when it is empty.
    void importer_au_clavier(const QString& chemin) {
        echo->show();
        echo->SSTab1->setCurrentWidget(echo->Bouton_Import->parentWidget());
        QTimer clavier;
        clavier.setInterval(1);
        QObject::connect(&clavier, &QTimer::timeout, [&] {
            auto* dialogue = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (dialogue == nullptr || !dialogue->isVisible())
                return;
            clavier.stop();
            titre_dialogue = dialogue->windowTitle();
            auto* nom = dialogue->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (chemin.isEmpty() || nom == nullptr) {
                QTest::keyClick(dialogue, Qt::Key_Escape);
                return;
            }
            // The folder chosen, the name typed: the box takes a typed folder as a move.
            dialogue->setDirectory(QFileInfo(chemin).path());
            QTest::keyClicks(nom, QFileInfo(chemin).fileName());
            QTest::keyClick(nom, Qt::Key_Return);
        });
        clavier.start();
        QTest::mouseClick(echo->Bouton_Import, Qt::LeftButton);
    }
    int patients() {
        return base->queryValue(QStringLiteral("SELECT count(*) FROM Patients")).toInt32();
    }
    // The one message the last import showed; the boxes are then forgotten.
    MessageBoxAnswerer::Boite boite() {
        EXPECT_EQ(messages.boites.size(), 1u);
        const MessageBoxAnswerer::Boite b =
            messages.boites.empty() ? MessageBoxAnswerer::Boite{} : messages.boites.back();
        messages.boites.clear();
        return b;
    }
    // The closing summary of an import that added and found these rows.
    QString bilan(int patients, int courbes, int examens, int p_la, int c_la, int e_la) {
        const Libelles& l = etat->Libelle;
        return l(1, 113) + u'\n' + l(1, 114).arg(patients).arg(courbes).arg(examens) + u'\n' +
               l(1, 115).arg(p_la).arg(c_la).arg(e_la);
    }
    QString titre_dialogue;
};

// Typed into the real file dialog: a file whose path holds no "sinus" is refused with a
// message naming it, and nothing is imported.
TEST(ImportWindow, OnlyAChosenFileWithSinusInItsPathIsImportedAndAnotherIsRefusedSaidWhy) {
    const struct {
        const char* chemin;
        bool importe;
    } cas[] = {{"", false},
               {"data/old.mdb", false},
               {"SINUS/old.mdb", true},
               {"data/sinus2.mdb", true},
               {"data/Sinus.mdb", true}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.chemin);
        ImportWorkstation p;
        QString chemin;
        if (*c.chemin != '\0') {
            chemin = p.dossier.fichier(QLatin1String(c.chemin));
            p.remplir(*p.fichier(QLatin1String(c.chemin)), QStringLiteral("LEROY"));
        }
        p.demarrer();
        const QString dossier = QDir::currentPath();
        p.importer_au_clavier(chemin);
        const Libelles& l = p.etat->Libelle;
        EXPECT_EQ(p.titre_dialogue, l(1, 83));
        EXPECT_EQ(p.patients(), c.importe ? 1 : 0);
        EXPECT_EQ(p.echo->Liste_Nom->count(), c.importe ? 1 : 0);
        if (!chemin.isEmpty()) {
            const MessageBoxAnswerer::Boite boite = p.boite();
            EXPECT_EQ(boite.titre, l(1, 83));
            EXPECT_EQ(boite.texte,
                      c.importe ? p.bilan(1, 2, 1, 0, 0, 0) : l(1, 102) + u'\n' + chemin);
            EXPECT_EQ(boite.icone, c.importe ? QMessageBox::Information : QMessageBox::Warning);
        }
        EXPECT_TRUE(p.messages.boites.empty());
        EXPECT_EQ(QDir::currentPath(), dossier);
    }
}

TEST(ImportWindow, TheListsFollowAndAnOpenExamWindowKeepsWhatItShowsAndWhatIsTyped) {
    ImportWorkstation p;
    const auto durand = p.patient(QStringLiteral("DURAND"), QStringLiteral("Alice"));
    const auto d1 = p.courbe(durand, 0, QStringLiteral("d1"));
    const auto e1 = p.examen(durand, 0, QStringLiteral("01"), d1, d1);
    p.remplir(*p.fichier(QStringLiteral("sinus1.mdb")), QStringLiteral("LEROY"));
    p.remplir(*p.fichier(QStringLiteral("sinus2.mdb")), QStringLiteral("PETIT"));
    p.demarrer();
    p.echo->Liste_Nom->setCurrentIndex(0);
    Examen_Sinus& s = p.ouvrir();

    p.importer(p.dossier.fichier(QStringLiteral("sinus1.mdb")));

    EXPECT_EQ(p.boite().texte, p.bilan(1, 2, 1, 0, 0, 0));
    EXPECT_EQ(Lignes(p.echo->Liste_Nom), (QStringList{"DURAND Alice", "LEROY Anne"}));
    EXPECT_EQ(p.echo->Liste_Nom->currentIndex(), 0);
    EXPECT_EQ(p.etat->Code_Patient_Courant, durand);
    EXPECT_EQ(p.echo->List1->count(), 1);
    ASSERT_EQ(s.Liste_Examens->count(), 2);
    EXPECT_EQ(s.Liste_Examens->item(1)->text(), QStringLiteral("LEROY Anne 01"));
    EXPECT_EQ(s.Liste_Examens->currentRow(), 0);
    EXPECT_EQ(p.etat->Table_Examens->currentKey(), e1);
    EXPECT_EQ(Lignes(s.Combo_Nom_Patient), (QStringList{"DURAND Alice", "LEROY Anne"}));

    s.Toolbar1_Boutons[4]->trigger();  // a new exam, for the current patient
    s.Texte_Examen_Compatible->setText(QStringLiteral("en cours"));
    p.importer(p.dossier.fichier(QStringLiteral("sinus2.mdb")));

    EXPECT_EQ(s.Mode_Nouvel_Examen, 1);
    EXPECT_EQ(s.Texte_Examen_Compatible->text(), QStringLiteral("en cours"));
    EXPECT_EQ(s.Combo_Nom_Patient->currentText(), QStringLiteral("DURAND Alice"));
    EXPECT_EQ(s.Combo_Nom_Patient->count(), 3);
    EXPECT_EQ(s.Liste_Examens->count(), 3);
    EXPECT_EQ(p.boite().texte, p.bilan(1, 2, 1, 0, 0, 0));
}

TEST(ImportWindow, ARefusedOrFailedImportIsSaidOnceNamingTheFileAndChangesNothing) {
    ImportWorkstation p;
    p.patient(QStringLiteral("DURAND"), QStringLiteral("Alice"));
    const QString texte = p.dossier.fichier(QStringLiteral("sinus.mdb"));
    QFile fichier(texte);
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
    fichier.write("pas une base");
    fichier.close();
    p.fichier(QStringLiteral("sinus sans marque.mdb"))
        ->execute(QStringLiteral("PRAGMA application_id = 0"));
    // Its patients and curves would go in before its exams are found missing.
    auto incomplete = p.fichier(QStringLiteral("sinus incomplete.mdb"));
    p.remplir(*incomplete, QStringLiteral("LEROY"));
    incomplete->execute(QStringLiteral("DROP TABLE Examens"));
    // A hand repair: a view where a table was, a word in a number column.
    auto vue = p.fichier(QStringLiteral("sinus vue.mdb"));
    Shell(vue->path(), QStringLiteral("ALTER TABLE Courbes RENAME TO C; CREATE VIEW Courbes AS "
                                      "SELECT * FROM C;"));
    auto mot = p.fichier(QStringLiteral("sinus mot.mdb"));
    p.remplir(*mot, QStringLiteral("LEROY"));
    Shell(mot->path(), QStringLiteral("UPDATE Courbes SET MOYENNE = 'un' WHERE ID = 2;"));
    // A patients table without a key column, its second row without a key and its name a
    // blob.
    auto sans_cle = p.fichier(QStringLiteral("sinus sans cle.mdb"));
    Shell(sans_cle->path(),
          QStringLiteral("PRAGMA legacy_alter_table = ON; CREATE TABLE P AS SELECT * FROM "
                         "Patients; DROP TABLE Patients; ALTER TABLE P RENAME TO Patients; "
                         "INSERT INTO Patients (Code_Patient, Nom_Patient) VALUES (4, 'LEROY'), "
                         "(NULL, x'00');"));
    p.demarrer();
    const Libelles& l = p.etat->Libelle;

    const struct {
        QString chemin;
        int texte;
        QString detail;
    } cas[] = {
        {texte, 96, {}},
        {p.dossier.fichier(QStringLiteral("sinus sans marque.mdb")), 96, {}},
        {incomplete->path(), 97, l(1, 118).arg(QStringLiteral("Examens"))},
        {p.dossier.fichier(QStringLiteral("sinus absent.mdb")), 97, {}},
        {vue->path(), 97, l(1, 117).arg(QStringLiteral("Courbes"))},
        {mot->path(), 97,
         l(1, 120).arg(QStringLiteral("Courbes"), QStringLiteral("2"), QStringLiteral("MOYENNE")) +
             u' ' + l(1, 123).arg(-2147483648LL).arg(2147483647)}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.chemin.toStdString());
        const QStringList avant = Instantane_Base(*p.base);
        p.importer(c.chemin);
        const MessageBoxAnswerer::Boite boite = p.boite();
        EXPECT_EQ(boite.titre, l(1, 83));
        QString attendu = l(1, c.texte) + u'\n' + c.chemin;
        if (!c.detail.isEmpty())
            attendu += QStringLiteral("\n\n") + c.detail;
        EXPECT_TRUE(boite.texte.startsWith(attendu)) << boite.texte.toStdString();
        if (!c.detail.isEmpty()) {
            EXPECT_EQ(boite.texte, attendu);
        }
        EXPECT_EQ(boite.icone, QMessageBox::Warning);
        EXPECT_EQ(Instantane_Base(*p.base), avant);
        EXPECT_EQ(p.echo->Liste_Nom->count(), 1);
    }
}

// An exam deleted here, then another practice's file imported: a namesake born twenty years
// later, whose exam comes in under the deleted exam's key and number. Printed and exported
// (PDF, JPEG, BMP), it takes its keyed name; the first patient's files stay whole.
TEST(ImportWindow, AnExamImportedUnderADeletedExamsKeyNeverTakesItsReportFiles) {
    auto precedente = report::replacePrinterFactory(report::openPdfDocument);
    ImportWorkstation p;
    const QDir images = Dossier_Images(p);
    const auto jean = p.patient(QStringLiteral("DUPONT"), QStringLiteral("Jean"));
    const auto courbe = p.courbe(jean, 0, QStringLiteral("02/05/2024 D"));
    const auto cle = p.examen(jean, 0, QStringLiteral("01"), courbe, courbe,
                              {{QStringLiteral("Examen_Compatible"), QStringLiteral("PREMIER")}});
    const QString ajout = QStringLiteral(
        "INSERT INTO Patients (Code_Patient, Nom_Patient, Prenom_Patient, Date_Naissance_Patient)"
        " VALUES (%1, 'DUPONT', 'Jean', '%2');"
        "INSERT INTO Courbes (ID, Code_Type, Code_Patient, DATE, COURBE, MOYENNE, PASSEBAS)"
        " VALUES (%1, 0, %1, 'autre', zeroblob(400), 0, 0);"
        "INSERT INTO Examens (Code_Examen, \"Code_ Patient\", Code_Type, Num_Examen,"
        " Echogramme_Droit_Num_Courbe, Echogramme_Gauche_Num_Courbe, Examen_Compatible)"
        " VALUES (%3, %1, 0, '01', %1, %1, 'SECOND');");
    Shell(p.dossier.base(), QStringLiteral("UPDATE Patients SET Date_Naissance_Patient = "
                                           "'12/03/1950' WHERE Code_Patient = %1;")
                                .arg(jean));
    const QString cabinet = p.dossier.fichier(QStringLiteral("cabinet/sinus.mdb"));
    p.fichier(QStringLiteral("cabinet/sinus.mdb"));
    Shell(cabinet, ajout.arg(jean).arg(QStringLiteral("30/06/1970")).arg(cle));
    p.demarrer();
    Examen_Sinus& s = p.ouvrir();
    QCoreApplication::processEvents();

    const auto imprimer = [&] {
        return QFileInfo(Compte_Rendu_Et_Images(p, s, cle)).completeBaseName();
    };
    const auto Contenu = [](const QString& chemin) {
        QFile fichier(chemin);
        return fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray();
    };
    EXPECT_EQ(imprimer(), QStringLiteral("DUPONT Jean 01"));
    std::map<QString, QByteArray> premiers;
    for (const QString& nom : images.entryList(QDir::Files))
        premiers[nom] = Contenu(images.filePath(nom));

    Shell(p.dossier.base(), QStringLiteral("DELETE FROM Examens WHERE Code_Examen = %1;").arg(cle));
    p.importer(cabinet);
    p.messages.boites.clear();
    ASSERT_EQ(p.colonne(cle, QStringLiteral("Examen_Compatible")).toTextOrEmpty(), "SECOND")
        << "the imported exam keeps the key";
    const QString second = QStringLiteral("DUPONT Jean 01 #%1").arg(cle);
    EXPECT_EQ(imprimer(), second);

    for (const auto& [nom, octets] : premiers)
        EXPECT_TRUE(Contenu(images.filePath(nom)) == octets) << nom.toStdString() << " replaced";
    EXPECT_EQ(images.entryList(QDir::Files).size(), 6);
    for (const auto& [fichier, conclusion] :
         {std::pair{QStringLiteral("DUPONT Jean 01"), "PREMIER"}, {second, "SECOND"}}) {
        const auto mots = pdfWords(images.filePath(fichier + QStringLiteral(".pdf")));
        EXPECT_FALSE(pdfWord(mots, QString::fromLatin1(conclusion)).text.isEmpty())
            << fichier.toStdString() << " holds " << conclusion;
    }
    report::replacePrinterFactory(std::move(precedente));
}

// What the program itself rewrites in rows it imported (the slot flags at every start and
// slot change, a Null comment shown and written back empty, a patient saved unchanged in
// the patient window) does not make them new rows at the next import of the same file;
// a comment the user really changed does.
TEST(ImportWindow, AReimportAfterTheProgramRewroteImportedRowsAddsNothingButAChangedRowComesIn) {
    ImportWorkstation p;
    const QString chemin = p.dossier.fichier(QStringLiteral("sinus cabinet voisin.mdb"));
    {
        auto autre = p.fichier(QStringLiteral("sinus cabinet voisin.mdb"));
        p.remplir(*autre, QStringLiteral("LEROY"));
        // As the other workstation left them: the birth date typed, both curves in slots,
        // the first one commented, the second not.
        autre->execute(
            QStringLiteral("UPDATE Patients SET Date_Naissance_Patient = "
                           "'02/03/1950', NumeroSS_Patient = '2500375123456'"));
        autre->execute(
            QStringLiteral("UPDATE Courbes SET IMPRIMER = 1, COULEUR = 255 * ID, "
                           "Commentaire_Courbe = CASE ID WHEN 1 THEN 'droite' END"));
    }
    p.demarrer();
    p.importer(chemin);
    EXPECT_EQ(p.boite().texte, p.bilan(1, 2, 1, 0, 0, 0));
    auto valeur = [&](const char* sql) { return p.base->queryValue(QLatin1String(sql)); };

    // A restart: the slot reset clears the flags.
    p.echo.reset();
    p.etat.reset();
    p.demarrer();
    EXPECT_EQ(valeur("SELECT sum(IMPRIMER) FROM Courbes").toInt32(), 0);
    p.importer(chemin);
    EXPECT_EQ(p.boite().texte, p.bilan(0, 0, 0, 1, 2, 1));

    // A curve put into a comparison slot, then the uncommented one selected.
    p.echo->Liste_Nom->setCurrentIndex(0);
    ASSERT_EQ(p.echo->List1->count(), 2);
    p.echo->List1->setCurrentRow(1);  // curve 1, listed last
    p.echo->Check1[2]->setChecked(true);
    p.echo->List1->setCurrentRow(0);
    EXPECT_EQ(valeur("SELECT IMPRIMER FROM Courbes WHERE ID = 1").toInt32(), 1);
    EXPECT_EQ(valeur("SELECT typeof(Commentaire_Courbe) FROM Courbes WHERE ID = 2").toText(),
              QStringLiteral("text"));
    p.importer(chemin);
    EXPECT_EQ(p.boite().texte, p.bilan(0, 0, 0, 1, 2, 1));

    // The patient saved unchanged in the patient window: nothing is written, his empty
    // columns stay Null.
    p.echo->Menu_Gestion_Patients->trigger();
    Patients* fiche = p.echo->Fenetre_Patients();
    ASSERT_NE(fiche, nullptr);
    fiche->Boutons[5]->trigger();
    fiche->close();
    EXPECT_EQ(valeur("SELECT typeof(Adresse1_Patient) FROM Patients").toText(),
              QStringLiteral("null"));
    p.importer(chemin);
    EXPECT_EQ(p.boite().texte, p.bilan(0, 0, 0, 1, 2, 1));

    // A comment the user corrects: the file's curve is another curve now, and so is the
    // exam that shows it.
    p.echo->List1->setCurrentRow(1);
    p.echo->Commentaire_Courbe->setPlainText(QStringLiteral("droite, revue"));
    p.importer(chemin);
    EXPECT_EQ(p.boite().texte, p.bilan(0, 1, 1, 1, 1, 0));
    EXPECT_EQ(valeur("SELECT count(*) FROM Courbes").toInt32(), 3);
}

// Holds the import's thread at a question of the engine until the test lets it go: the
// first question (the file being read), or the last one before the commit, before or
// after the import's answer to it.
struct Import_Tenu {
    enum class Question { Premiere, Derniere, Apres_Derniere };
    Import_Tenu(Echo& echo, Question question) {
        echo.Importer_Fichier = [this, question](platform::Database& base, const QString& chemin,
                                                 const Suivi_Import& suivi) {
            return Importer_Base_Externe(base, chemin, [this, question, &suivi](bool derniere) {
                const bool ici = derniere == (question != Question::Premiere) && !atteint;
                if (ici && question != Question::Apres_Derniere)
                    Tenir();
                const bool reponse = suivi(derniere);
                if (ici && question == Question::Apres_Derniere)
                    Tenir();
                return reponse;
            });
        };
    }
    // A window that never shows what the test waits for fails the test instead of
    // holding it for ever.
    void Tenir() {
        atteint = true;
        if (tenu)
            tenu();
        const auto limite = std::chrono::steady_clock::now() + attente_maximale;
        while (!libere && std::chrono::steady_clock::now() < limite)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::atomic<bool> atteint{false};
    std::atomic<bool> libere{false};
    std::chrono::milliseconds attente_maximale{20000};
    std::function<void()> tenu;  // called on the import's thread as it is held
};

bool Curseur_Attente() {
    return QApplication::overrideCursor() != nullptr &&
           QApplication::overrideCursor()->shape() == Qt::WaitCursor;
}

// What the progress window showed once the user's gesture was answered.
struct Vu {
    bool attente = false;
    QString titre, texte;
    bool visible = false;
    bool annuler_offert = false;
    bool annuler_actif = false;
};

// An import that lasts: the wait cursor, then the progress window. While the import's
// thread is held, the user presses Cancel, Escape or the close box: the window says the
// import is stopping and stays until it has; everything is rolled back and said. After
// the import's last question nothing stops it: the window says the lists are being
// brought up to date, and stays, under the wait cursor, until they are; an exam window's
// timer (it reads the database) waits for the end of the import.
TEST(ImportWindow, TheProgressWindowAnswersAStopAtOnceAndRollsBackUntilTheLastQuestion) {
    ImportWorkstation p;
    const auto durand = p.patient(QStringLiteral("DURAND"), QStringLiteral("Alice"));
    const auto courbe = p.courbe(durand, 0, QStringLiteral("d1"));
    p.examen(durand, 0, QStringLiteral("01"), courbe, courbe);
    const QString chemin = p.dossier.fichier(QStringLiteral("sinus grand.mdb"));
    p.fichier(QStringLiteral("sinus grand.mdb"));
    Shell(chemin, QStringLiteral(R"(
WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < 3000)
INSERT INTO Patients (Nom_Patient, Prenom_Patient) SELECT 'P' || k, 'Zoé' FROM n;
INSERT INTO Courbes (Code_Type, Code_Patient, COURBE, MOYENNE, PASSEBAS)
    SELECT 0, Code_Patient, zeroblob(400), 1, 2 FROM Patients;
)"));
    p.demarrer();
    p.echo->Delai_Progression_Import = std::chrono::milliseconds(0);
    const Libelles& l = p.etat->Libelle;
    Examen_Sinus& examen = p.ouvrir();
    const QStringList avant = Instantane_Base(*p.base);

    using Q = Import_Tenu::Question;
    const auto annuler = [](QProgressDialog& f) { f.findChild<QPushButton*>()->click(); };
    const auto echap = [](QProgressDialog& f) { QTest::keyClick(&f, Qt::Key_Escape); };
    const auto fermer = [](QProgressDialog& f) { f.close(); };
    const struct {
        const char* cas;
        Q question;
        std::function<void(QProgressDialog&)> geste;
    } cas[] = {
        {"Cancel while the file is read", Q::Premiere, annuler},
        {"Escape while the file is read", Q::Premiere, echap},
        {"close box while the file is read", Q::Premiere, fermer},
        {"Cancel with everything written, before the commit", Q::Derniere, annuler},
        {"Escape and close box after the last question", Q::Apres_Derniere,
         [&](QProgressDialog& f) {
             echap(f);
             fermer(f);
             examen.Timer1->start();
         }},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        const bool arrete = c.question != Q::Apres_Derniere;
        Import_Tenu tenu(*p.echo, c.question);
        Vu vu;
        QTimer regarder;
        regarder.setInterval(1);
        QObject::connect(&regarder, &QTimer::timeout, [&] {
            auto* fenetre = p.echo->findChild<QProgressDialog*>();
            if (!tenu.atteint || tenu.libere || fenetre == nullptr || !fenetre->isVisible())
                return;
            // After the last question, the window's change is on its way.
            if (!arrete && fenetre->findChild<QPushButton*>() != nullptr)
                return;
            vu.titre = fenetre->windowTitle();
            c.geste(*fenetre);
            // Events run: nothing in them may close the window or reach the database.
            runEvents(30);
            vu.attente = Curseur_Attente();
            vu.visible = fenetre->isVisible();
            const auto* etiquette = fenetre->findChild<QLabel*>();
            ASSERT_NE(etiquette, nullptr);
            vu.texte = etiquette->text();
            auto* bouton = fenetre->findChild<QPushButton*>();
            vu.annuler_offert = bouton != nullptr && bouton->isVisible();
            vu.annuler_actif = bouton != nullptr && bouton->isEnabled();
            tenu.libere = true;
        });
        // The refill: as the main window's list and the exam window's patient choice drop
        // their old lines, the window still says the lists are being brought up to date,
        // under the wait cursor.
        QObject contexte;
        int listes_couvertes = 0;
        const auto couverte = [&] {
            auto* fenetre = p.echo->findChild<QProgressDialog*>();
            const auto* etiquette = fenetre ? fenetre->findChild<QLabel*>() : nullptr;
            listes_couvertes += etiquette != nullptr && fenetre->isVisible() && Curseur_Attente() &&
                                etiquette->text() == l(1, 142);
        };
        QObject::connect(p.echo->Liste_Nom->model(), &QObject::destroyed, &contexte, couverte);
        QObject::connect(examen.Combo_Nom_Patient->model(), &QObject::destroyed, &contexte,
                         couverte);
        regarder.start();
        p.importer(chemin);
        regarder.stop();
        tenu.libere = true;

        EXPECT_TRUE(vu.attente);
        EXPECT_TRUE(vu.visible);
        EXPECT_EQ(vu.titre, l(1, 83));
        EXPECT_EQ(vu.texte, l(1, arrete ? 141 : 142));
        EXPECT_EQ(vu.annuler_offert, arrete);
        EXPECT_FALSE(vu.annuler_actif);
        const MessageBoxAnswerer::Boite boite = p.boite();
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(p.echo->findChild<QProgressDialog*>(), nullptr);
        if (arrete) {
            EXPECT_EQ(boite.texte, l(1, 112));
            EXPECT_EQ(boite.icone, QMessageBox::Information);
            EXPECT_EQ(Instantane_Base(*p.base), avant);
            EXPECT_EQ(p.echo->Liste_Nom->count(), 1);
            EXPECT_EQ(listes_couvertes, 0);
        } else {
            EXPECT_EQ(listes_couvertes, 2);
            EXPECT_EQ(boite.texte, p.bilan(3000, 3000, 0, 0, 0, 0));
            EXPECT_EQ(p.echo->Liste_Nom->count(), 3001);
            // The exam window's timer went off once the import was over.
            EXPECT_TRUE(waitUntil([&] { return !examen.Timer1->isActive(); }));
            EXPECT_TRUE(p.messages.boites.empty());
        }
    }
}

// Calls `geste` whenever an event of `type` reaches a widget of class `W`, without waking any
// event loop.
template <class W>
struct Guetteur : QObject {
    Guetteur(QEvent::Type type, std::function<void(W&)> geste)
        : type_(type), geste_(std::move(geste)) {
        qApp->installEventFilter(this);
    }
    bool eventFilter(QObject* objet, QEvent* evenement) override {
        if (auto* w = qobject_cast<W*>(objet); w != nullptr && evenement->type() == type_)
            geste_(*w);
        return false;
    }
    QEvent::Type type_;
    std::function<void(W&)> geste_;
};

// The progress window's timer ticks early, once, and nothing else wakes the program (no
// device, no window shown): the window shows on time all the same, the tick having armed
// the timer again for what was left.
TEST(ImportWindow, TheProgressWindowShowsOnTimeAfterAnEarlyTickWithNothingElseWakingTheProgram) {
    ImportWorkstation p;
    p.remplir(*p.fichier(QStringLiteral("sinus1.mdb")), QStringLiteral("LEROY"));
    p.demarrer();
    constexpr int kDelai = 400;
    p.echo->Delai_Progression_Import = std::chrono::milliseconds(kDelai);
    // At the import's last question, one early tick, on this thread; then the import waits
    // for the window, or for long enough to see it never came.
    Import_Tenu tenu(*p.echo, Import_Tenu::Question::Derniere);
    tenu.attente_maximale = std::chrono::milliseconds(kDelai + 1500);
    tenu.tenu = [&] {
        QMetaObject::invokeMethod(
            p.echo.get(),
            [&] {
                auto* montrer = p.echo->findChild<QTimer*>(
                    QLatin1String(Progression_Import::kMinuterie_Montrer));
                ASSERT_NE(montrer, nullptr);
                montrer->stop();
                EXPECT_TRUE(QMetaObject::invokeMethod(montrer, "timeout"));
            },
            Qt::QueuedConnection);
    };
    // The message boxes are answered again once a window shows: the progress window, or
    // the closing summary when it never came.
    QElapsedTimer depuis;
    qint64 montree_apres = -1;
    Guetteur<QDialog> montree(QEvent::Show, [&](QDialog& fenetre) {
        if (qobject_cast<QProgressDialog*>(&fenetre) != nullptr) {
            montree_apres = depuis.elapsed();
            tenu.libere = true;
        }
        p.messages.suspendre(false);
    });
    p.messages.suspendre(true);
    depuis.start();
    p.importer(p.dossier.fichier(QStringLiteral("sinus1.mdb")));

    EXPECT_GE(montree_apres, kDelai);
    EXPECT_LT(montree_apres, kDelai + 500);
    EXPECT_EQ(p.boite().texte, p.bilan(1, 2, 1, 0, 0, 0));
}

// The window system's close box on `fenetre`.
void Case_De_Fermeture(QWidget& fenetre) {
    QCloseEvent fermeture;
    QSpontaneKeyEvent::setSpontaneous(&fermeture);
    qApp->notify(fenetre.windowHandle(), &fermeture);
}

// While the import runs, before its progress window shows: the close box of each window open
// before it (an exam window's, the patient window's, the main window's), a click on Quit and
// its Alt key. Each is dropped, as under a modal window: the import ends as it would have,
// every window open, the program running. Afterwards the same gestures close and quit.
TEST(ImportWindow, ClosingOrQuittingDuringAnImportIsDroppedAndWorksOnceItIsOver) {
    ImportWorkstation p;
    p.remplir(*p.fichier(QStringLiteral("sinus1.mdb")), QStringLiteral("LEROY"));
    Echo& echo = p.demarrer();
    echo.show();
    Examen_Sinus& examen = p.ouvrir();
    echo.Menu_Gestion_Patients->trigger();
    Patients& patients = Ouverte(echo.Fenetre_Patients());
    const std::vector<QWidget*> fenetres{&examen, &patients, &echo};
    const std::vector<std::pair<const char*, std::function<void()>>> quitter{
        {"Alt+Q",
         [&] {
             echo.activateWindow();
             EXPECT_TRUE(QTest::qWaitForWindowActive(&echo));
             QTest::keyClick(&echo, Qt::Key_Q, Qt::AltModifier);
         }},
        {"Quit", [&] { QTest::mouseClick(echo.Bouton_Quitter, Qt::LeftButton); }},
        {"the close box", [&] { Case_De_Fermeture(echo); }},
    };
    echo.Delai_Progression_Import = std::chrono::hours(1);
    Import_Tenu tenu(echo, Import_Tenu::Question::Derniere);
    bool ouvertes = false;
    tenu.tenu = [&] {
        QMetaObject::invokeMethod(
            &echo,
            [&] {
                Case_De_Fermeture(examen);
                Case_De_Fermeture(patients);
                for (const auto& [quoi, geste] : quitter)
                    geste();
                runEvents(200);  // a key's click comes a moment after it
                ouvertes = std::all_of(fenetres.begin(), fenetres.end(),
                                       [](QWidget* f) { return f->isVisible(); });
                tenu.libere = true;
            },
            Qt::QueuedConnection);
    };
    p.importer(p.dossier.fichier(QStringLiteral("sinus1.mdb")));

    EXPECT_TRUE(ouvertes);
    EXPECT_EQ(p.fin, -1);
    EXPECT_EQ(p.boite().texte, p.bilan(1, 2, 1, 0, 0, 0));
    EXPECT_EQ(p.echo->Liste_Nom->count(), 1);

    const QPointer<QWidget> examen_ouvert(&examen);
    Case_De_Fermeture(examen);
    Case_De_Fermeture(patients);
    EXPECT_TRUE(examen_ouvert.isNull() || !examen_ouvert->isVisible());
    EXPECT_FALSE(patients.isVisible());
    for (const auto& [quoi, geste] : quitter) {
        SCOPED_TRACE(quoi);
        p.fin = -1;
        geste();
        EXPECT_TRUE(waitUntil([&] { return p.fin == 0; }, 1000));
    }
}

// The desktop session ends while an import runs, with no leave to show windows: the import
// is asked to stop and the program ends only once it has, with no box; a stop that comes
// before the last question leaves the file as it was, one that comes after it lets the
// import end whole. The program's connection is never closed under the import's thread.
TEST(ImportWindow, TheSessionsEndDuringAnImportEndsTheProgramOnlyOnceTheImportHasEnded) {
    for (const auto question :
         {Import_Tenu::Question::Derniere, Import_Tenu::Question::Apres_Derniere}) {
        SCOPED_TRACE(static_cast<int>(question));
        ImportWorkstation p;
        p.remplir(*p.fichier(QStringLiteral("sinus1.mdb")), QStringLiteral("LEROY"));
        Echo& echo = p.demarrer();
        echo.show();
        echo.Delai_Progression_Import = std::chrono::hours(1);
        Import_Tenu tenu(echo, question);
        int fin_pendant = -2;
        tenu.tenu = [&] {
            QMetaObject::invokeMethod(
                &echo,
                [&] {
                    const Session_Essai session = p.demander_fin_de_session(false);
                    EXPECT_EQ(session.annulee, 0);
                    p.quitter_session();
                    fin_pendant = p.fin;
                    tenu.libere = true;
                },
                Qt::QueuedConnection);
        };
        p.importer(p.dossier.fichier(QStringLiteral("sinus1.mdb")));

        EXPECT_EQ(fin_pendant, -1);
        EXPECT_EQ(p.fin, 0);
        EXPECT_TRUE(p.messages.boites.empty());
        const bool entiere = question == Import_Tenu::Question::Apres_Derniere;
        platform::Database lue(p.dossier.base());
        EXPECT_EQ(lue.queryValue(QStringLiteral("SELECT COUNT(*) FROM Patients")).toInt64(),
                  entiere ? 1 : 0);
    }
}

// The device playing at its own pace on a pseudo-terminal while it lives, so that the
// receive loop runs, and lets events run, throughout.
struct Appareil {
    explicit Appareil(Workstation& p) : ligne(p.ligne->masterFd()) {
        options.realPace = true;
        service = std::thread([this] { simulator::serveDevice(ligne, appareil, arret); });
    }
    ~Appareil() {
        arret = true;
        service.join();
    }
    int ligne;
    simulator::SimulatorOptions options;
    simulator::DeviceSimulator appareil{options};
    std::atomic<bool> arret{false};
    std::thread service;
};

// A large file imported with the device's frames coming in, the progress window's timer
// firing early. The window shows on time all the same. Until the import has ended nothing
// the user does reaches the main window (a click on the freeze or import button, typing),
// a second import asked by a handler does nothing, and a curve store asked meanwhile is
// refused in the interface's language instead of landing in the import's transaction.
// Cancel, pressed with every row written, leaves the file as it was, checked by the stock
// shell, which can write at once; a curve stored afterwards is in the file for every
// other connection.
TEST(ImportWindow, ALargeImportHearsOnlyItsProgressWindowAndACancelLeavesTheFileAsItWas) {
    ImportWorkstation p(Workstation::withDevice());
    const auto durand = p.patient(QStringLiteral("DURAND"), QStringLiteral("Alice"));
    p.courbe(durand, 0, QStringLiteral("d1"));
    const QString chemin = p.dossier.fichier(QStringLiteral("Sinus cabinet voisin.mdb"));
    tools::BigDatabaseSize taille;
    taille.patients = 10000;
    tools::makeBigDatabase(Base_Construite(), chemin, taille);
    Appareil appareil(p);
    p.demarrer();
    Echo& echo = *p.echo;
    const Libelles& l = p.etat->Libelle;
    echo.show();
    echo.Liste_Nom->setCurrentIndex(0);
    ASSERT_TRUE(waitUntil([&] { return echo.Courbe_Acquise; }, 5000));
    echo.SSTab1->setCurrentWidget(echo.Bouton_Import->parentWidget());
    const QString medecin = echo.Texte_Nom_Medecin->text();
    const int gel = echo.Gel_Courbe;
    const QStringList avant = Instantane_Base(*p.base);
    constexpr int kDelai = 800;
    echo.Delai_Progression_Import = std::chrono::milliseconds(kDelai);
    int choix = 0;
    echo.Choisir_Fichier_Import = [&](const QString&) {
        ++choix;
        return chemin;
    };
    Import_Tenu tenu(echo, Import_Tenu::Question::Derniere);

    using Horloge = std::chrono::steady_clock;
    Horloge::time_point debut;
    std::optional<Horloge::duration> montree_apres;
    bool montree_trop_tot = true;
    QString arret;
    int etape = 0;
    QTimer regarder;
    regarder.setInterval(1);
    QObject::connect(&regarder, &QTimer::timeout, [&] {
        auto* fenetre = echo.findChild<QProgressDialog*>();
        if (fenetre == nullptr)
            return;
        if (etape == 0) {
            etape = 1;
            // A single shot that fires early, and never again.
            auto* montrer =
                fenetre->findChild<QTimer*>(QLatin1String(Progression_Import::kMinuterie_Montrer));
            ASSERT_NE(montrer, nullptr);
            montrer->stop();
            EXPECT_TRUE(QMetaObject::invokeMethod(montrer, "timeout"));
            montree_trop_tot = fenetre->isVisible();
            QTest::mouseClick(echo.Bouton_Geler, Qt::LeftButton);
            QTest::mouseClick(echo.Bouton_Import, Qt::LeftButton);
            QTest::keyClicks(echo.Texte_Nom_Medecin, QStringLiteral("Martin"));
            // Handlers asking for a second import and a curve store.
            echo.Bouton_Import->click();
            echo.Toolbar2_Boutons[1]->trigger();
        } else if (etape == 1 && fenetre->isVisible()) {
            etape = 2;
            montree_apres = Horloge::now() - debut;
        } else if (etape == 2 && tenu.atteint) {
            etape = 3;
            QTest::keyClicks(echo.Texte_Nom_Medecin, QStringLiteral("Durand"));
            QTest::mouseClick(fenetre->findChild<QPushButton*>(), Qt::LeftButton);
            arret = fenetre->findChild<QLabel*>()->text();
            tenu.libere = true;
        }
    });
    regarder.start();
    debut = Horloge::now();
    QTest::mouseClick(echo.Bouton_Import, Qt::LeftButton);
    regarder.stop();
    tenu.libere = true;

    EXPECT_FALSE(montree_trop_tot);
    ASSERT_TRUE(montree_apres.has_value());
    EXPECT_GE(*montree_apres, std::chrono::milliseconds(kDelai));
    EXPECT_LT(*montree_apres, std::chrono::milliseconds(kDelai + 1000));
    EXPECT_EQ(arret, l(1, 141));
    EXPECT_EQ(choix, 1);
    EXPECT_EQ(echo.Gel_Courbe, gel);
    EXPECT_EQ(echo.Texte_Nom_Medecin->text(), medecin);
    ASSERT_EQ(p.messages.boites.size(), 2u);
    EXPECT_TRUE(p.messages.boites[0].texte.endsWith(u'\n' + l(1, 103)))
        << p.messages.boites[0].texte.toStdString();
    EXPECT_EQ(p.messages.boites[1].texte, l(1, 112));
    p.messages.boites.clear();

    EXPECT_EQ(Instantane_Base(*p.base), avant);
    EXPECT_EQ(
        Shell(p.dossier.base(), QStringLiteral("PRAGMA integrity_check; BEGIN IMMEDIATE; "
                                               "SELECT (SELECT count(*) FROM Patients) || ' ' || "
                                               "(SELECT count(*) FROM Courbes) || ' ' || "
                                               "(SELECT count(*) FROM Examens); ROLLBACK;")),
        (QStringList{"ok", "1 1 0"}));
    EXPECT_EQ(p.valeur(QStringLiteral("SELECT group_concat(name) FROM pragma_database_list"), {})
                  .toText(),
              QStringLiteral("main"));

    echo.SSTab1->setCurrentIndex(2);  // the patients and curves
    QTest::mouseClick(echo.Toolbar2->widgetForAction(echo.Toolbar2_Boutons[1]), Qt::LeftButton);
    EXPECT_TRUE(p.messages.boites.empty());
    EXPECT_EQ(echo.List1->count(), 2);
    EXPECT_EQ(p.base->queryValue(QStringLiteral("SELECT count(*) FROM Courbes")).toInt32(), 2);
}

}  // namespace
}  // namespace corvanta::test
