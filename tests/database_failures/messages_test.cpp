// What the user reads when the database file fails or is not what the program needs,
// through the real windows, in both languages.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <functional>
#include <memory>

#include "app/boite_erreur.h"
#include "platform/recordset.h"
#include "platform/settings_store.h"
#include "tests/support/file_faults.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/sqlite_shell.h"
#include "tests/support/workstation.h"

namespace corvanta::test {
namespace {

const QString G = QStringLiteral("GENERAL");

// Text `numero` of form 1 in the file's column for `langue`.
QString Texte(Workstation& poste, int numero, const char* langue) {
    return poste.base
        ->queryValue(QStringLiteral("SELECT %1 FROM Langues WHERE Form = 1 AND Label = ?")
                         .arg(QLatin1String(langue) == "English" ? "Anglais" : "Francais"),
                     {numero})
        .toText();
}

void Choisir(Echo& echo, std::int64_t patient) {
    echo.Liste_Nom->setCurrentIndex(echo.Liste_Nom->findData(static_cast<qlonglong>(patient)));
}

TEST(DatabaseMessages, TheErrorBoxSaysWhatHappenedToTheFileAndWhatToDo) {
    struct Cas {
        const char* quoi;
        int texte;
        // Makes the failure happen; it lasts while what it returns lives (null: this machine
        // cannot make it).
        std::function<std::shared_ptr<void>(Workstation&)> provoquer;
    };
    const std::vector<Cas> cas = {
        {"another copy writing", 150,
         [](Workstation& poste) {
             poste.etat->Base_Donnees->execute(QStringLiteral("PRAGMA busy_timeout = 50"));
             poste.base->execute(QStringLiteral("BEGIN IMMEDIATE"));
             return std::shared_ptr<void>(poste.base.get(), [&poste](void*) {
                 poste.base->execute(QStringLiteral("ROLLBACK"));
             });
         }},
        {"a file-size limit", 151,
         [](Workstation&) { return std::make_shared<FileSizeLimit>(8192); }},
        {"the folder turned read-only", 152,
         [](Workstation& poste) {
             auto vue = std::make_shared<ReadOnlyView>(poste.dossier.chemin());
             return vue->ok() ? std::shared_ptr<void>(vue) : nullptr;
         }},
        {"the file moved", 153,
         [](Workstation& poste) {
             EXPECT_TRUE(QFile::rename(poste.dossier.base(), poste.dossier.fichier("x.mdb")));
             return std::make_shared<int>(0);
         }},
    };
    for (const char* langue : {"Francais", "English"}) {
        for (const Cas& c : cas) {
            SCOPED_TRACE(std::string(langue) + ", " + c.quoi);
            Workstation poste;
            poste.dossier.ecrire_reglage(G, QStringLiteral("Langue"), QString::fromLatin1(langue));
            const QString attendu =
                Texte(poste, c.texte, langue).arg(QDir::toNativeSeparators(poste.dossier.base()));
            const std::int64_t patient =
                poste.patient(QStringLiteral("MARTIN"), QStringLiteral("Élise"));
            Echo& echo = poste.demarrer();
            Choisir(echo, patient);
            echo.Courbe_Acquise = true;
            {
                const auto panne = c.provoquer(poste);
                if (!panne) {
                    std::printf("skipped (no mount here): %s\n", c.quoi);
                    continue;
                }
                echo.Toolbar2_Boutons[1]->trigger();
            }
            ASSERT_EQ(poste.messages.boites.size(), 1u);
            const QString texte = poste.messages.boites[0].texte;
            EXPECT_TRUE(texte.contains(u'\n' + attendu + QStringLiteral("\n(")))
                << texte.toStdString();
            EXPECT_EQ(echo.List1->count(), 0);
        }
    }
}

// Flipped bytes in the pages of the curves: the file opens without a word, and the first
// read that meets them says the file is damaged.
TEST(DatabaseMessages, DamagedCurvePagesAreNamedAtTheFirstFailingRead) {
    for (const char* langue : {"Francais", "English"}) {
        SCOPED_TRACE(langue);
        Workstation poste;
        poste.dossier.ecrire_reglage(G, QStringLiteral("Langue"), QString::fromLatin1(langue));
        const std::int64_t patient =
            poste.patient(QStringLiteral("MARTIN"), QStringLiteral("Élise"));
        for (int i = 0; i < 40; ++i)
            poste.courbe(patient, 0, QStringLiteral("c%1").arg(i));
        const QString attendu = Texte(poste, 155, langue).arg(poste.dossier.base());
        damageLeafPages(poste.dossier.base(), QStringLiteral("Courbes"));
        Echo& echo = poste.demarrer();
        EXPECT_TRUE(poste.messages.boites.empty());

        Choisir(echo, patient);
        ASSERT_EQ(poste.messages.boites.size(), 1u);
        EXPECT_TRUE(
            poste.messages.boites[0].texte.contains(u'\n' + attendu + QStringLiteral("\n(")))
            << poste.messages.boites[0].texte.toStdString();
    }
}

// A row another copy deleted, met by any error box, is said as such in the user's words.
TEST(DatabaseMessages, ARowDeletedElsewhereIsSaidAsSuch) {
    for (const char* langue : {"Francais", "English"}) {
        SCOPED_TRACE(langue);
        Workstation poste;
        poste.dossier.ecrire_reglage(G, QStringLiteral("Langue"), QString::fromLatin1(langue));
        poste.patient(QStringLiteral("MARTIN"), QStringLiteral("Élise"));
        poste.demarrer();
        const auto patients = poste.etat->Base_Donnees->openRecordset(QStringLiteral("Patients"));
        patients->moveFirst();
        Shell(poste.dossier.base(), QStringLiteral("DELETE FROM Patients;"));
        try {
            patients->field(QStringLiteral("Nom_Patient"));
            ADD_FAILURE() << "a deleted row was read";
        } catch (const Error& erreur) {
            EXPECT_EQ(erreur.number(), 3167);
            EXPECT_EQ(Composer_Erreur(poste.etat->Libelle, erreur).message.section(u'\n', 1),
                      Texte(poste, 163, langue));
        }
    }
}

QByteArray Octets(const QString& fichier) {
    QFile f(fichier);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A colleague's "Sinus.mdb" cut short, with damaged curve pages or locked by another program:
// the import fails naming that file, and says the program's own database is not at fault,
// which stays byte for byte as it was. The program's own file failing during an import is
// still named, with its own advice. Either way no transaction is left open: what the user
// stores next is stored.
TEST(DatabaseMessages, AFailedImportNamesTheFileAtFault) {
    struct Cas {
        const char* quoi;
        int texte;     // naming the file at fault
        bool importe;  // the file at fault is the imported one, else the program's own
        std::function<std::shared_ptr<void>(Workstation&, const QString& importe)> provoquer;
    };
    const std::vector<Cas> cas = {
        {"the file cut short", 193, true,
         [](Workstation&, const QString& importe) {
             QFile f(importe);
             EXPECT_TRUE(f.resize(f.size() / 2));
             return std::make_shared<int>(0);
         }},
        {"its curve pages damaged", 193, true,
         [](Workstation&, const QString& importe) {
             damageLeafPages(importe, QStringLiteral("Courbes"));
             return std::make_shared<int>(0);
         }},
        {"the file locked by another program", 194, true,
         [](Workstation& poste, const QString& importe) {
             poste.etat->Base_Donnees->execute(QStringLiteral("PRAGMA busy_timeout = 50"));
             auto verrou = std::make_shared<platform::Database>(importe);
             verrou->execute(QStringLiteral("BEGIN EXCLUSIVE"));
             return verrou;
         }},
        {"the program's own file written by another copy", 150, false,
         [](Workstation& poste, const QString&) {
             poste.etat->Base_Donnees->execute(QStringLiteral("PRAGMA busy_timeout = 50"));
             poste.base->execute(QStringLiteral("BEGIN IMMEDIATE"));
             return std::shared_ptr<void>(poste.base.get(), [&poste](void*) {
                 poste.base->execute(QStringLiteral("ROLLBACK"));
             });
         }},
        {"the program's own file reaching the size allowed", 151, false,
         [](Workstation& poste, const QString&) {
             return std::make_shared<FileSizeLimit>(QFileInfo(poste.dossier.base()).size());
         }},
        {"the program's own folder turned read-only", 152, false,
         [](Workstation& poste, const QString&) {
             auto vue = std::make_shared<ReadOnlyView>(poste.dossier.chemin());
             return vue->ok() ? std::shared_ptr<void>(vue) : nullptr;
         }},
    };
    for (const char* langue : {"Francais", "English"}) {
        for (const Cas& c : cas) {
            SCOPED_TRACE(std::string(langue) + ", " + c.quoi);
            Workstation poste;
            poste.dossier.ecrire_reglage(G, QStringLiteral("Langue"), QString::fromLatin1(langue));
            const QString importe =
                poste.dossier.fichier(QStringLiteral("Dr Hélène Lefèvre/Sinus.mdb"));
            ASSERT_TRUE(QDir().mkpath(QFileInfo(importe).path()));
            ASSERT_TRUE(QFile::copy(Base_Construite(), importe));
            Shell(importe, QStringLiteral("INSERT INTO Patients (Code_Patient, Nom_Patient) VALUES "
                                          "(7, 'LEROY'); INSERT INTO Courbes (Code_Type, "
                                          "Code_Patient, COURBE) SELECT 0, 7, randomblob(400) "
                                          "FROM (SELECT 1 FROM Langues LIMIT 40);"));
            const std::int64_t patient =
                poste.patient(QStringLiteral("MARTIN"), QStringLiteral("Élise"));
            Echo& echo = poste.demarrer();
            const QString base = poste.dossier.base();
            const QByteArray avant = Octets(base);
            echo.Choisir_Fichier_Import = [&importe](const QString&) { return importe; };
            {
                const auto panne = c.provoquer(poste, importe);
                if (!panne) {
                    std::printf("skipped (no mount here): %s\n", c.quoi);
                    continue;
                }
                echo.Bouton_Import->click();
            }
            ASSERT_EQ(poste.messages.boites.size(), 1u);
            const QString texte = poste.messages.boites[0].texte;
            EXPECT_TRUE(texte.startsWith(Texte(poste, 97, langue) + u'\n' + importe +
                                         QStringLiteral("\n\n")))
                << texte.toStdString();
            const QString en_faute = Texte(poste, c.texte, langue).arg(c.importe ? importe : base);
            EXPECT_TRUE(texte.contains(u'\n' + en_faute + QStringLiteral("\n(")))
                << texte.toStdString();
            // Each file is named only where it is at fault (the imported one heads the text).
            EXPECT_EQ(texte.contains(base), !c.importe) << texte.toStdString();
            EXPECT_EQ(texte.count(importe), c.importe ? 2 : 1) << texte.toStdString();
            EXPECT_EQ(Octets(base), avant);
            EXPECT_EQ(Shell(base, QStringLiteral("PRAGMA integrity_check;")), QStringList{"ok"});

            Choisir(echo, patient);
            echo.Courbe_Acquise = true;
            echo.Toolbar2_Boutons[1]->trigger();
            EXPECT_EQ(
                poste.base->queryValue(QStringLiteral("SELECT count(*) FROM Courbes")).toInt64(),
                1);
        }
    }
}

// A statement reading two files meets damaged pages: the engine does not say whose, so no
// one is told to put a backup copy of the program's own database back.
TEST(DatabaseMessages, DamageTheEngineCannotPlaceBringsNoAdviceToReplaceTheDatabase) {
    Workstation poste;
    const QString autre = poste.dossier.fichier(QStringLiteral("autre/Sinus.mdb"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(autre).path()));
    ASSERT_TRUE(QFile::copy(Base_Construite(), autre));
    Shell(autre, QStringLiteral("INSERT INTO Courbes (COURBE) SELECT zeroblob(400) FROM "
                                "(SELECT 1 FROM Langues LIMIT 40);"));
    damageLeafPages(autre, QStringLiteral("Courbes"));
    poste.demarrer();
    const Libelles& l = poste.etat->Libelle;
    platform::Database& base = *poste.etat->Base_Donnees;
    base.attach(autre, QStringLiteral("autre"));
    try {
        base.execute(
            QStringLiteral("CREATE TEMP TABLE t AS SELECT * FROM Courbes UNION ALL "
                           "SELECT * FROM autre.Courbes"));
        ADD_FAILURE() << "the damaged pages were read";
    } catch (const Error& erreur) {
        EXPECT_EQ(Description_Erreur(l, erreur),
                  l(1, 196).arg(poste.dossier.base() + QStringLiteral(", ") + autre) +
                      QStringLiteral("\n(database disk image is malformed)"));
    }
    base.detach(QStringLiteral("autre"));
}

// What the program says as its start-up fails (a start that goes on fails the test).
QString Arret_Demarrage(Workstation& poste) {
    try {
        poste.fenetre().Form_Load();
    } catch (const Error& erreur) {
        return Texte_Arret_Demarrage(poste.etat->Libelle, erreur);
    }
    ADD_FAILURE() << "the start went on";
    return {};
}

// Files stripped with the stock shell of what the program uses: the start stops, naming the
// file and everything it lacks, though the texts of the file itself may be gone.
TEST(DatabaseMessages, AFileLackingWhatTheProgramUsesStopsTheStartNamingIt) {
    struct Manque {
        int texte;  // 159 a table, 160 a view, 161 a column; 0 the mark of a list cut short
        QStringList noms;
    };
    std::vector<Manque> colonnes_vue;
    for (const char* colonne :
         {"Code_ Patient", "Code_Type", "Num_Examen", "Date_Examen", "Docteur_Patient",
          "Imagerie_Face_Standard", "Imagerie_Echo_B", "Imagerie_Scanner"})
        colonnes_vue.push_back({161, {"Req_Examens_3", colonne}});
    colonnes_vue.push_back({0, {QStringLiteral("…")}});
    const std::vector<std::pair<const char*, std::vector<Manque>>> cas = {
        {"DROP VIEW Req_Examens_2;", {{160, {"Req_Examens_2"}}}},
        {"ALTER TABLE Patients DROP COLUMN Commentaire_Patient; "
         "ALTER TABLE Examens DROP COLUMN Decision_Lavage;",
         {{161, {"Patients", "Commentaire_Patient"}}, {161, {"Examens", "Decision_Lavage"}}}},
        // The views on it, kept as they were made, are not read again.
        {"DROP TABLE Courbes;", {{159, {"Courbes"}}}},
        {"DROP TABLE Langues;", {{159, {"Langues"}}}},
        {"ALTER TABLE Patients RENAME TO Anciens; CREATE VIEW Patients AS SELECT * FROM Anciens;",
         {{159, {"Patients"}}}},
        {"DROP VIEW Req_Examens_3; CREATE VIEW Req_Examens_3 AS SELECT Code_Examen FROM Examens;",
         colonnes_vue},
        {"DROP VIEW Req_Examens_4; CREATE TABLE T (a); "
         "CREATE VIEW Req_Examens_4 AS SELECT a FROM T; DROP TABLE T;",
         {{160, {"Req_Examens_4"}}}},
    };
    platform::Database construite(Base_Construite());
    for (const char* langue : {"Francais", "English"}) {
        const QString colonne = QLatin1String(langue) == "English" ? "Anglais" : "Francais";
        auto texte = [&](int numero) {
            return construite
                .queryValue("SELECT " + colonne + " FROM Langues WHERE Form = 1 AND Label = ?",
                            {numero})
                .toText();
        };
        for (const auto& [sql, manques] : cas) {
            SCOPED_TRACE(std::string(langue) + ": " + sql);
            Workstation poste(Workstation::withoutDatabase());
            ASSERT_TRUE(QFile::copy(Base_Construite(), poste.dossier.base()));
            Shell(poste.dossier.base(), QString::fromLatin1(sql));
            poste.dossier.ecrire_reglage(G, QStringLiteral("Langue"), QString::fromLatin1(langue));
            QStringList noms;
            for (const Manque& m : manques) {
                noms << (m.texte == 0         ? m.noms[0]
                         : m.noms.size() == 1 ? texte(m.texte).arg(m.noms[0])
                                              : texte(m.texte).arg(m.noms[0], m.noms[1]));
            }

            EXPECT_EQ(Arret_Demarrage(poste),
                      texte(164) + QStringLiteral("\n\n") +
                          texte(158).arg(poste.dossier.base(), noms.join(QStringLiteral(", "))));
        }
    }
}

// The settings file a link to a database: after a start and an exit the database is as it
// was, and the program said once that it cannot keep its settings.
TEST(SettingsLink, ADatabaseLinkedAsTheSettingsIsLeftWhole) {
    Workstation poste;
    const QString autre = poste.dossier.fichier(QStringLiteral("Autre.mdb"));
    ASSERT_TRUE(QFile::copy(Base_Construite(), autre));
    const QByteArray avant = Octets(autre);
    const QString reglages = poste.dossier.fichier_reglages();
    ASSERT_TRUE(QFile::remove(reglages));
    ASSERT_TRUE(QFile::link(autre, reglages));

    Echo& echo = poste.fenetre();
    // What the run keeps instead: no device.
    poste.etat->Registre->write(QStringLiteral("PORTS"), QStringLiteral("COM1"),
                                poste.dossier.fichier(QStringLiteral("aucun-appareil")));
    echo.Form_Load();
    echo.Texte_Tel_Medecin->setText(QStringLiteral("01 23 45 67 89"));
    echo.Sortie();
    EXPECT_EQ(poste.fin, 0);

    const Libelles& l = poste.etat->Libelle;
    int dits = 0;
    for (const auto& boite : poste.messages.boites) {
        if (boite.titre == l(1, 165)) {
            ++dits;
            EXPECT_EQ(boite.texte, l(1, 166).arg(reglages + QStringLiteral(" → ") + autre));
        }
    }
    EXPECT_EQ(dits, 1);
    EXPECT_EQ(Octets(autre), avant);
    EXPECT_TRUE(QFileInfo(reglages).isSymLink());
}

// A link to a real settings file (kept under version control, say) keeps working.
TEST(SettingsLink, ALinkToASettingsFileKeepsWorking) {
    Workstation poste;
    poste.dossier.ecrire_reglage(G, QStringLiteral("Langue"), QStringLiteral("English"));
    const QString reglages = poste.dossier.fichier_reglages();
    const QString suivi = poste.dossier.fichier(QStringLiteral("suivi.ini"));
    ASSERT_TRUE(QFile::rename(reglages, suivi));
    ASSERT_TRUE(QFile::link(suivi, reglages));

    Echo& echo = poste.fenetre();
    echo.Form_Load();
    EXPECT_EQ(echo.Bouton_Quitter->text(), QStringLiteral("&Quit"));
    echo.Texte_Tel_Medecin->setText(QStringLiteral("01 23 45 67 89"));
    echo.Sortie();
    EXPECT_TRUE(QFileInfo(reglages).isSymLink());
    EXPECT_TRUE(Octets(suivi).contains("Tel(1)=01 23 45 67 89\n"));
    EXPECT_EQ(poste.messages.boites.size(), 1u);  // no device, nothing more
}

// The settings path holding a FIFO (whose reading waits for a writer for ever), a folder,
// or a link to a FIFO: after a start and an exit it holds the same thing, untouched, and the
// program said once that it cannot keep its settings. Runs only in the child process of
// the test below, which kills it when it blocks.
TEST(SettingsFileInChild, AnythingButARegularFileIsLeftAloneAndSaidOnce) {
    if (qEnvironmentVariableIsEmpty("CORVANTA_CHILD_TEST"))
        GTEST_SKIP() << "run in a child process by SettingsFile.AFifoOrAFolderNeverBlocksTheStart";
    for (const char* genre : {"FIFO", "folder", "link to a FIFO"}) {
        SCOPED_TRACE(genre);
        Workstation poste;
        const QString reglages = poste.dossier.fichier_reglages();
        const QString fifo = poste.dossier.fichier(QStringLiteral("tube"));
        ASSERT_TRUE(QFile::remove(reglages));
        const std::string genre_s = genre;
        if (genre_s == "folder") {
            ASSERT_TRUE(QDir().mkdir(reglages));
        } else if (genre_s == "FIFO") {
            ASSERT_EQ(::mkfifo(QFile::encodeName(reglages).constData(), 0600), 0);
        } else {
            ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
            ASSERT_TRUE(QFile::link(fifo, reglages));
        }

        Echo& echo = poste.fenetre();
        poste.etat->Registre->write(QStringLiteral("PORTS"), QStringLiteral("COM1"),
                                    poste.dossier.fichier(QStringLiteral("aucun-appareil")));
        echo.Form_Load();
        echo.Texte_Tel_Medecin->setText(QStringLiteral("01 23 45 67 89"));
        echo.Menu_Quitter->trigger();
        EXPECT_EQ(poste.fin, 0);

        const Libelles& l = poste.etat->Libelle;
        const QString nomme =
            genre_s == "link to a FIFO" ? reglages + QStringLiteral(" → ") + fifo : reglages;
        std::vector<QString> dits;
        for (const auto& boite : poste.messages.boites) {
            if (boite.titre == l(1, 165))
                dits.push_back(boite.texte);
        }
        EXPECT_EQ(dits, std::vector<QString>{l(1, 166).arg(nomme)});
        struct stat etat {};
        ASSERT_EQ(::lstat(QFile::encodeName(reglages).constData(), &etat), 0);
        EXPECT_TRUE(genre_s == "folder" ? S_ISDIR(etat.st_mode)
                    : genre_s == "FIFO" ? S_ISFIFO(etat.st_mode)
                                        : S_ISLNK(etat.st_mode));
        if (genre_s == "folder") {
            EXPECT_TRUE(QDir(reglages).isEmpty());
        }
    }
}

TEST(SettingsFile, AFifoOrAFolderNeverBlocksTheStart) {
    Application();
    QProcess enfant;
    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    environnement.insert(QStringLiteral("CORVANTA_CHILD_TEST"), QStringLiteral("1"));
    enfant.setProcessEnvironment(environnement);
    enfant.setProcessChannelMode(QProcess::MergedChannels);
    enfant.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_filter=SettingsFileInChild.*")});
    ASSERT_TRUE(enfant.waitForStarted());
    if (!enfant.waitForFinished(30000)) {
        enfant.kill();
        enfant.waitForFinished();
        FAIL() << "the start-up is still waiting after 30 seconds:\n"
               << enfant.readAll().toStdString();
    }
    EXPECT_EQ(enfant.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(enfant.exitCode(), 0) << enfant.readAll().toStdString();
}

}  // namespace
}  // namespace corvanta::test
