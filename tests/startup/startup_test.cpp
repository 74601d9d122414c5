/*
 * Checks the start-up, settings, general tab, patients menu and exit of the Echo main window. Each
 * test uses a fresh Workstation that supplies a working folder with a settings store and a
 * database, a message box answerer and, when asked, a device. A test seeds settings or SQL through
 * the Dossier_Travail before calling fenetre(), since the window reads them in Form_Load or
 * demarrer(). It then compares application state, widget contents, values read back from the
 * settings file and the recorded message boxes. Start-ups expected to fail go through
 * Echec_Demarrage and Attendre_Echec, which turn a thrown Error into checks.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <functional>
#include <optional>
#include <vector>

#include "patients/patients.h"
#include "platform/database.h"
#include "platform/error.h"
#include "platform/recordset.h"
#include "platform/serial_port.h"
#include "platform/settings_store.h"
#include "tests/acquisition/device_frames.h"
#include "tests/support/workstation.h"
#include "widgets/curve_view.h"

namespace corvanta::test {
namespace {

// Section of the settings file holding the general keys; the GeneralTab test declares its own
// local copy that hides this one.
const QString G = QStringLiteral("GENERAL");

// Reads a caption straight from the Langues table, so a test can compare widget text with the
// database instead of with the program's own label loader. `colonne` is the language column, such
// as "Francais" or "Anglais", and is pasted into the SQL text, while form and label are bound as
// parameters.
QString Texte_Base(const QString& base, int form, int label, const QString& colonne) {
    platform::Database db(base);
    return db
        .queryValue(QStringLiteral("SELECT ") + colonne +
                        QStringLiteral(" FROM Langues WHERE Form = ? AND Label = ?"),
                    {form, label})
        .toTextOrEmpty();
}

// The error that stops the start-up; a start-up that completes fails the test.
std::optional<Error> Echec_Demarrage(Echo& echo) {
    // Form_Load is expected to throw Error; only that type is caught, so any other exception still
    // escapes to gtest.
    try {
        echo.Form_Load();
    } catch (const Error& erreur) {
        return erreur;
    }
    // Reaching here means Form_Load returned; ADD_FAILURE records the failure without ending the
    // test, and the empty optional lets the caller's ASSERT_TRUE stop it.
    ADD_FAILURE() << "the start-up went on";
    return std::nullopt;
}

// The start-up stops with an error of this number whose description names `nom`.
void Attendre_Echec(Echo& echo, int numero, const std::string& nom) {
    const std::optional<Error> erreur = Echec_Demarrage(echo);
    ASSERT_TRUE(erreur);
    // Zero means any number is accepted and only the description is checked, as the two database
    // tests ask.
    if (numero != 0) {
        EXPECT_EQ(erreur->number(), numero);
    }
    // Streaming what() prints the whole error when the name is missing from the description.
    EXPECT_NE(erreur->description().find(nom), std::string::npos) << erreur->what();
}

TEST(Startup, TheFirstStartWritesTheGeneralWindowsSettings) {
    Workstation poste;
    Echo& echo = poste.fenetre();
    echo.Form_Load();
    // Sync flushes the store so the reads below see what the handlers wrote during the start-up.
    poste.etat->Registre->sync();

    const Dossier_Travail& d = poste.dossier;
    EXPECT_EQ(d.reglage(G, QStringLiteral("Langue")), QStringLiteral("Francais"));
    EXPECT_EQ(d.reglage(G, QStringLiteral("PortCom")), QStringLiteral("1"));
    EXPECT_EQ(d.reglage(G, QStringLiteral("Date MES")), QStringLiteral("01/01/99"));
    // With no Export key stored, the export folder is the working folder, the same path as
    // Repertoire_Programme below.
    EXPECT_EQ(d.reglage(G, QStringLiteral("Export")), d.chemin());
    // Only the handlers start-up runs write: the rest waits for the exit.
    EXPECT_EQ(d.reglage(G, QStringLiteral("Images")), QStringLiteral("<absent>"));
    EXPECT_EQ(d.reglage(G, QStringLiteral("Def_Type")), QStringLiteral("<absent>"));

    const Etat_Application& etat = *poste.etat;
    EXPECT_EQ(etat.Repertoire_Programme, d.chemin());
    // These sizes meet again in the device test: 400 points plus a header of 4 give the 404 bytes
    // the port waits for.
    EXPECT_EQ(etat.Nombre_Points, 400);
    EXPECT_EQ(etat.Taille_Entete, 4);
    EXPECT_EQ(etat.Medecin_Courant, 1);
    EXPECT_EQ(etat.Nom_Medecin[3], QStringLiteral("Docteur X"));
    EXPECT_EQ(etat.Date_Mise_En_Service, QStringLiteral("01/01/99"));
    EXPECT_EQ(etat.Zones_Sensibles[0][1].xmax, 50);
    EXPECT_EQ(etat.Zones_Sensibles[3][0].seuil, 68);
    EXPECT_EQ(etat.Zones_Sensibles[4][0].actif, 0);

    EXPECT_EQ(echo.windowTitle(), QStringLiteral("Corvanta - ") + etat.Libelle(1, 72));
    // The first check ties the title to label 72 of form 1; this one pins its French text for the
    // default exam type.
    EXPECT_EQ(echo.windowTitle(), QStringLiteral("Corvanta - Sinus Maxillaires"));
    EXPECT_TRUE(echo.Menu_Sinus_Maxillaires->isChecked());
    EXPECT_FALSE(echo.Menu_Cellules->isChecked());
    EXPECT_EQ(echo.Combo1->currentIndex(), 3);
    EXPECT_EQ(echo.Combo2->currentText(), QStringLiteral("COM 1"));
    EXPECT_EQ(echo.Combo3->currentIndex(), 0);
    EXPECT_EQ(echo.Combo_Format_Image->currentIndex(), 0);
    EXPECT_EQ(echo.Texte_Nom_Medecin->text(), QStringLiteral("Docteur X"));
    EXPECT_TRUE(echo.Toolbar3_Boutons[0]->isChecked());
    EXPECT_FALSE(echo.Picture2->isVisible());
    EXPECT_EQ(echo.Date_MES->text(), QStringLiteral("01/01/99"));
    EXPECT_EQ(echo.Chemin->text(), d.chemin());
    EXPECT_EQ(echo.Bouton_Quitter->text(), QStringLiteral("&Quitter"));
    EXPECT_EQ(echo.SSTab1->tabText(1), QStringLiteral("&Filtrage"));
    EXPECT_FALSE(echo.PDQComm1().isPortOpen());
    EXPECT_FALSE(echo.Timer2->isActive());

    // The missing port is reported once, by its own message.
    ASSERT_EQ(poste.messages.boites.size(), 1u);
    // The port is reported with labels 68, 69 and 71 of form 1 around the port number, here 1.
    EXPECT_EQ(poste.messages.boites[0].titre, etat.Libelle(1, 68));
    EXPECT_EQ(poste.messages.boites[0].texte,
              etat.Libelle(1, 69) + QStringLiteral(" 1 ") + etat.Libelle(1, 71));
}

TEST(Startup, QuittingWritesZonesDoctorsAndTypeAndEndsTheProgram) {
    Workstation poste;
    Echo& echo = poste.fenetre();
    echo.Form_Load();
    // These changes come after the start-up, so the values read below show that the exit writes
    // the current state rather than what was loaded.
    poste.etat->Type_Examen = 2;
    poste.etat->Zones_Sensibles[1][2].xmin = -3;
    echo.Texte_Tel_Medecin->setText(QStringLiteral("01 23 45 67 89"));

    echo.close();  // the close box ends the program like the quit button
    // fin holds the program's end code; 0 shows the close box ended it.
    EXPECT_EQ(poste.fin, 0);

    const Dossier_Travail& d = poste.dossier;
    // Zone numbers are written with a leading blank when not negative: 7 gives " 7" while -3 gives
    // "-3".
    EXPECT_EQ(d.reglage(QStringLiteral("ZONES0"), QStringLiteral("xmin0")), QStringLiteral(" 7"));
    EXPECT_EQ(d.reglage(QStringLiteral("ZONES0"), QStringLiteral("xmax0")), QStringLiteral(" 15"));
    EXPECT_EQ(d.reglage(QStringLiteral("ZONES0"), QStringLiteral("seuil0")), QStringLiteral(" 68"));
    EXPECT_EQ(d.reglage(QStringLiteral("ZONES0"), QStringLiteral("gel0")), QStringLiteral(" 0"));
    EXPECT_EQ(d.reglage(QStringLiteral("ZONES0"), QStringLiteral("actif0")), QStringLiteral(" 1"));
    EXPECT_EQ(d.reglage(QStringLiteral("ZONES1"), QStringLiteral("xmin2")), QStringLiteral("-3"));
    EXPECT_EQ(d.reglage(QStringLiteral("ZONES3"), QStringLiteral("actif5")), QStringLiteral(" 0"));
    // Only sections ZONES0 to ZONES3 are written; row 4 of Zones_Sensibles is never saved.
    EXPECT_EQ(d.reglage(QStringLiteral("ZONES4"), QStringLiteral("xmin0")),
              QStringLiteral("<absent>"));
    EXPECT_EQ(d.reglage(G, QStringLiteral("Nom(2)")), QStringLiteral("Docteur X"));
    // The box being edited is kept for its doctor, not lost at the exit.
    EXPECT_EQ(d.reglage(G, QStringLiteral("Tel(1)")), QStringLiteral("01 23 45 67 89"));
    EXPECT_EQ(d.reglage(G, QStringLiteral("Medecin")), QStringLiteral("1"));
    // Def_Type takes the Type_Examen set above, 2.
    EXPECT_EQ(d.reglage(G, QStringLiteral("Def_Type")), QStringLiteral("2"));
    EXPECT_EQ(d.reglage(G, QStringLiteral("Export")), d.chemin());
    // Base_Donnees is released at the exit, so the pointer tests false.
    EXPECT_FALSE(poste.etat->Base_Donnees);
}

TEST(Startup, ValuesWrittenWithoutABlankAreReadBackAndQuittingRewritesThem) {
    Workstation poste;
    const Dossier_Travail& d = poste.dossier;
    // The stored forms have no leading blank or extra blanks; the reads must trim them, and the
    // exit rewrites them in the program's own form, " 12" and " 40".
    d.ecrire_reglage(QStringLiteral("ZONES2"), QStringLiteral("xmin1"), QStringLiteral("12"));
    d.ecrire_reglage(QStringLiteral("ZONES2"), QStringLiteral("seuil1"), QStringLiteral("  40 "));
    d.ecrire_reglage(QStringLiteral("FILTRAGE"), QStringLiteral("moyenneur"), QStringLiteral(" 3"));
    d.ecrire_reglage(QStringLiteral("FILTRAGE"), QStringLiteral("passebas"), QStringLiteral("2"));
    Echo& echo = poste.fenetre();
    echo.Form_Load();
    EXPECT_EQ(poste.etat->Zones_Sensibles[2][1].xmin, 12);
    EXPECT_EQ(poste.etat->Zones_Sensibles[2][1].seuil, 40);
    EXPECT_EQ(echo.Slider1[0]->value(), 3);
    EXPECT_EQ(echo.Slider1[1]->value(), 2);
    // The captions follow the slider values: moyenneur 3 shows "6 " followed by label 32 of form
    // 1, and passebas 2 shows "1000 kHz".
    EXPECT_EQ(echo.Label_Nbre_Points[0]->text(), QStringLiteral("6 ") + poste.etat->Libelle(1, 32));
    EXPECT_EQ(echo.Label_Nbre_Points[1]->text(), QStringLiteral("1000 kHz"));
    echo.Sortie();
    EXPECT_EQ(d.reglage(QStringLiteral("ZONES2"), QStringLiteral("xmin1")), QStringLiteral(" 12"));
    EXPECT_EQ(d.reglage(QStringLiteral("ZONES2"), QStringLiteral("seuil1")), QStringLiteral(" 40"));
}

TEST(Startup, EnglishAndAnyUnknownLanguageLoadTheEnglishColumnAndWriteEnglish) {
    // A language the program does not know (lower case included) must not blank the
    // captions for the run: it is English, as the list and the store then say.
    for (const char* langue : {" English ", "Deutsch", "francais"}) {
        // Three spellings, each on its own Workstation: blanks around English, an unknown language
        // and French in lower case; all must give the English column, index 1 of Combo3 and
        // "English" stored back.
        SCOPED_TRACE(langue);
        Workstation poste;
        poste.dossier.ecrire_reglage(G, QStringLiteral("Langue"), QString::fromLatin1(langue));
        Echo& echo = poste.fenetre();
        echo.Form_Load();
        const QString base = poste.dossier.base();
        EXPECT_EQ(echo.Bouton_Quitter->text(), Texte_Base(base, 1, 10, QStringLiteral("Anglais")));
        // The inequality makes sure label 10 differs between the two columns, so the equality
        // above really tells English from French.
        EXPECT_NE(echo.Bouton_Quitter->text(), Texte_Base(base, 1, 10, QStringLiteral("Francais")));
        EXPECT_EQ(echo.SSTab1->tabText(0), Texte_Base(base, 1, 4, QStringLiteral("Anglais")));
        EXPECT_EQ(echo.windowTitle(), QStringLiteral("Corvanta - ") +
                                          Texte_Base(base, 1, 72, QStringLiteral("Anglais")));
        EXPECT_EQ(echo.Combo3->currentIndex(), 1);
        EXPECT_EQ(poste.dossier.reglage(G, QStringLiteral("Langue")), QStringLiteral("English"));
    }
}

TEST(Startup, FrancaisFollowedByABlankStaysFrench) {
    Workstation poste;
    // Only the trailing blank differs from the known name; it is trimmed, the French captions stay
    // and the setting is written back without it.
    poste.dossier.ecrire_reglage(G, QStringLiteral("Langue"), QStringLiteral("Francais "));
    Echo& echo = poste.fenetre();
    echo.Form_Load();
    EXPECT_EQ(echo.Bouton_Quitter->text(), QStringLiteral("&Quitter"));
    EXPECT_EQ(echo.Combo3->currentIndex(), 0);
    EXPECT_EQ(poste.dossier.reglage(G, QStringLiteral("Langue")), QStringLiteral("Francais"));
}

// A four-digit year stays whole; a short date is completed to 8 characters.
TEST(Startup, TheCommissioningDateIsReadWholeAndCompletedToEightCharacters) {
    // Each pair is the stored text and the value expected in the state, the box and the file: a
    // ten-character date stays as is, and "1/1/99", six characters, gets two blanks to reach
    // eight.
    for (const auto& [stockee, attendue] :
         {std::pair{QStringLiteral("01/02/2003"), QStringLiteral("01/02/2003")},
          std::pair{QStringLiteral("1/1/99"), QStringLiteral("1/1/99  ")}}) {
        Workstation poste;
        poste.dossier.ecrire_reglage(G, QStringLiteral("Date MES"), stockee);
        Echo& echo = poste.fenetre();
        echo.Form_Load();
        poste.etat->Registre->sync();
        EXPECT_EQ(poste.etat->Date_Mise_En_Service, attendue);
        EXPECT_EQ(echo.Date_MES->text(), attendue);
        EXPECT_EQ(poste.dossier.reglage(G, QStringLiteral("Date MES")), attendue);
    }
}

TEST(Startup, TheStoredExamTypeChoosesMenuTitleAndExams) {
    Workstation poste;
    // Exam type 4 selects the title from label 76, the Cellules menu entry and the exam query
    // named after the type.
    poste.dossier.ecrire_reglage(G, QStringLiteral("Def_Type"), QStringLiteral("4"));
    Echo& echo = poste.fenetre();
    echo.Form_Load();
    EXPECT_EQ(poste.etat->Type_Examen, 4);
    EXPECT_EQ(echo.windowTitle(), QStringLiteral("Corvanta - ") + poste.etat->Libelle(1, 76));
    EXPECT_TRUE(echo.Menu_Cellules->isChecked());
    EXPECT_FALSE(echo.Menu_Sinus_Maxillaires->isChecked());
    EXPECT_TRUE(poste.etat->Table_Examens->sql().contains(QStringLiteral("Req_Examens_4")));
    EXPECT_EQ(poste.etat->Zones_Sensibles[4][0].actif, 0);
}

TEST(Startup, AnUnreadableOrOutOfRangeSettingTakesItsDefault) {
    Workstation poste;
    const Dossier_Travail& d = poste.dossier;
    // Each value below cannot be used as stored: the port is not a number, format 7, doctor 5 and
    // type 70000 are refused, the filter 9 is refused and "1e3" is not a plain integer. The checks
    // show what each becomes: port 1, format 0, doctor 1, type 0, slider 0, xmax 15, and gel 7
    // read as 1.
    d.ecrire_reglage(G, QStringLiteral("PortCom"), QStringLiteral("abc"));
    d.ecrire_reglage(G, QStringLiteral("Images"), QStringLiteral("7"));
    d.ecrire_reglage(G, QStringLiteral("Medecin"), QStringLiteral("5"));
    d.ecrire_reglage(G, QStringLiteral("Def_Type"), QStringLiteral("70000"));
    d.ecrire_reglage(QStringLiteral("FILTRAGE"), QStringLiteral("moyenneur"), QStringLiteral("9"));
    d.ecrire_reglage(QStringLiteral("ZONES0"), QStringLiteral("xmax0"), QStringLiteral("1e3"));
    d.ecrire_reglage(QStringLiteral("ZONES0"), QStringLiteral("gel0"), QStringLiteral("7"));
    Echo& echo = poste.fenetre();
    echo.Form_Load();
    EXPECT_EQ(poste.etat->Port_Com, 1);
    EXPECT_EQ(echo.Combo_Format_Image->currentIndex(), 0);
    EXPECT_EQ(poste.etat->Medecin_Courant, 1);
    EXPECT_EQ(poste.etat->Type_Examen, 0);
    EXPECT_EQ(echo.Slider1[0]->value(), 0);
    EXPECT_EQ(poste.etat->Zones_Sensibles[0][0].xmax, 15);
    EXPECT_EQ(poste.etat->Zones_Sensibles[0][0].gel, 1);
}

TEST(Startup, WithoutADatabaseTheStartStopsNamingTheFile) {
    // withoutDatabase gives a working folder with no database file, so Form_Load cannot open it;
    // the error must name the file.
    Workstation poste(Workstation::withoutDatabase());
    Attendre_Echec(poste.fenetre(), 0, "Sinus.mdb");
}

TEST(Startup, AFileThatIsNotACorvantaDatabaseIsRefused) {
    Workstation poste(Workstation::withoutDatabase());
    // The file now exists at the database path but holds plain text, so it opens on the file
    // system and fails as a database.
    QFile fichier(poste.dossier.base());
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
    fichier.write("not a database at all");
    fichier.close();
    Attendre_Echec(poste.fenetre(), 0, "Sinus.mdb");
}

TEST(Startup, WithoutTheLibraryTheStartStopsNamingIt) {
    Workstation poste;
    Echo& echo = poste.fenetre();
    // The binding looks for the library in the working folder, where none is; it is set before
    // Form_Load, and as a raw pointer it must stay alive until Attendre_Echec returns.
    quorel::LibraryBinding absente(poste.dossier.chemin().toStdString());
    poste.etat->Bibliotheque = &absente;
    Attendre_Echec(echo, 48, "libquorel32.so");
}

TEST(Startup, EmptyOrBrokenLanguagesDoNotStopTheStart) {
    {
        Workstation poste;
        // With the table emptied every caption is blank and the title keeps only its fixed prefix.
        poste.dossier.executer_sql(QStringLiteral("DELETE FROM Langues"));
        Echo& echo = poste.fenetre();
        echo.Form_Load();
        EXPECT_EQ(echo.Bouton_Quitter->text(), QString());
        EXPECT_EQ(echo.windowTitle(), QStringLiteral("Corvanta - "));
    }
    {
        Workstation poste;
        // A file from elsewhere may hold rows that this schema's checks would refuse.
        for (const char* sql : {"CREATE TABLE Ancienne AS SELECT * FROM Langues",
                                "DROP TABLE Langues", "ALTER TABLE Ancienne RENAME TO Langues"}) {
            poste.dossier.executer_sql(QString::fromLatin1(sql));
        }
        // Each row breaks one rule: a form of 11, a label of 201, a negative form, a NULL form, a
        // NULL label and NULL texts; the start must go on and still load the real captions.
        poste.dossier.executer_sql(QStringLiteral(
            "INSERT INTO Langues (Form, Label, Francais, Anglais) VALUES "
            "(11, 1, 'x', 'x'), (1, 201, 'x', 'x'), (-1, 3, 'x', 'x'), (NULL, 3, 'x', 'x'), "
            "(1, NULL, 'x', 'x'), (0, 7, NULL, NULL)"));
        Echo& echo = poste.fenetre();
        echo.Form_Load();
        EXPECT_EQ(echo.Bouton_Quitter->text(), QStringLiteral("&Quitter"));
        // The row with NULL texts reads as an empty caption.
        EXPECT_EQ(poste.etat->Libelle(0, 7), QString());
    }
}

// A port that names no serial port (/dev/null, a regular file, a folder) is said once, in the
// interface's language, naming the file; the program runs on without the device and the
// file is left as it was.
TEST(Startup, APortThatIsNoSerialPortIsSaidInTheInterfacesLanguage) {
    // Two languages times three kinds of device give six runs, each on a fresh Workstation.
    for (const char* langue : {"Francais", "English"}) {
        for (const char* genre : {"/dev/null", "regular file", "folder"}) {
            SCOPED_TRACE(std::string(langue) + ", " + genre);
            Workstation poste;
            QString appareil = QString::fromLatin1(genre);
            if (appareil == QStringLiteral("regular file")) {
                // A plain file with five known bytes, checked after the start to show that opening
                // the port neither truncated it nor wrote to it.
                appareil = poste.dossier.fichier(QStringLiteral("ttyUSB0"));
                QFile fichier(appareil);
                ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
                ASSERT_EQ(fichier.write("trame"), 5);
            } else if (appareil == QStringLiteral("folder")) {
                appareil = poste.dossier.fichier(QStringLiteral("ttyACM0"));
                ASSERT_TRUE(QDir().mkdir(appareil));
            }
            // The PORTS section maps COM1, the default port 1, to the path under test.
            poste.dossier.ecrire_reglage(QStringLiteral("PORTS"), QStringLiteral("COM1"), appareil);
            poste.dossier.ecrire_reglage(G, QStringLiteral("Langue"), QString::fromLatin1(langue));
            Echo& echo = poste.fenetre();
            echo.Form_Load();

            const Libelles& l = poste.etat->Libelle;
            ASSERT_EQ(poste.messages.boites.size(), 1u);
            EXPECT_EQ(poste.messages.boites[0].titre, l(4, 44));
            // The box joins labels 42 and 43 of form 4 around the number 8020, then the fixed "
            // Serial port" line and label 173 of form 1 with the path filled in.
            EXPECT_EQ(poste.messages.boites[0].texte,
                      l(4, 42) + QStringLiteral(" #  8020 ") + l(4, 43) +
                          QStringLiteral(" Serial port\n") + l(1, 173).arg(appareil));
            // Checks that the path appears whole in the text, followed by a blank.
            EXPECT_TRUE(poste.messages.boites[0].texte.contains(appareil + QStringLiteral(" ")));
            EXPECT_FALSE(echo.PDQComm1().isPortOpen());
            EXPECT_FALSE(echo.Timer2->isActive());
            // Only the regular file run has contents to check; /dev/null and the folder are
            // skipped.
            if (QFileInfo(appareil).isFile()) {
                QFile fichier(appareil);
                ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
                EXPECT_EQ(fichier.readAll(), QByteArray("trame"));
            }
        }
    }
}

TEST(Startup, TheOpenPortGetsFourHundredPointsThenTheFirstRequest) {
    // withDevice supplies a serial device, and demarrer runs the start-up and sets poste.echo.
    Workstation poste(Workstation::withDevice());
    poste.demarrer();
    Echo& echo = *poste.echo;
    EXPECT_TRUE(echo.PDQComm1().isPortOpen());
    EXPECT_TRUE(echo.Timer2->isActive());
    // The port waits for one frame: Nombre_Points 400 plus Taille_Entete 4 gives 404 bytes, for
    // both the input length and the receive threshold.
    EXPECT_EQ(echo.PDQComm1().inputLength(), 404);
    EXPECT_EQ(echo.PDQComm1().receiveThreshold(), 404);
    EXPECT_TRUE(poste.messages.boites.empty());

    // Two writes of the program: the terminal may hand them over one at a time.
    EXPECT_EQ(poste.Lire_Commandes(2), QByteArray("\x07\x10"));
    // Fermer_Application must close the port that the start-up opened.
    echo.Fermer_Application();
    EXPECT_FALSE(echo.PDQComm1().isPortOpen());
}

}  // namespace
}  // namespace corvanta::test

namespace corvanta::test {
namespace {

TEST(GeneralTab, EachChangeWritesItsKeyAtOnce) {
    Workstation poste;
    Echo& echo = poste.fenetre();
    echo.Form_Load();
    const Dossier_Travail& d = poste.dossier;
    const QString G = QStringLiteral("GENERAL");
    // relu syncs the store first so each read sees the write of the handler just triggered.
    auto relu = [&](const char* cle) {
        poste.etat->Registre->sync();
        return d.reglage(G, QString::fromLatin1(cle));
    };

    echo.Combo3->setCurrentIndex(1);
    EXPECT_EQ(relu("Langue"), QStringLiteral("English"));
    EXPECT_EQ(echo.Bouton_Quitter->text(), QStringLiteral("&Quitter"));  // next start only

    // Combo2 index 2 is stored as port 3, one more than the index.
    echo.Combo2->setCurrentIndex(2);
    EXPECT_EQ(relu("PortCom"), QStringLiteral("3"));
    EXPECT_EQ(echo.PDQComm1().portNumber(), 1);  // the port in use stays

    // Index 1 stores "1"; typing free text, here "Tif", into the editable combo stores -1, which
    // Format_Image_Choisi also returns.
    echo.Combo_Format_Image->setCurrentIndex(1);
    EXPECT_EQ(relu("Images"), QStringLiteral("1"));
    echo.Combo_Format_Image->lineEdit()->setFocus();
    echo.Combo_Format_Image->lineEdit()->selectAll();
    QTest::keyClicks(echo.Combo_Format_Image->lineEdit(), QStringLiteral("Tif"));
    EXPECT_EQ(relu("Images"), QStringLiteral("-1"));
    EXPECT_EQ(echo.Format_Image_Choisi(), -1);

    // setText writes the date and the state at once, unlike keystrokes alone, which the next test
    // shows are settled only at the exit.
    echo.Date_MES->setText(QStringLiteral("15/03/2004"));
    EXPECT_EQ(relu("Date MES"), QStringLiteral("15/03/2004"));
    EXPECT_EQ(poste.etat->Date_Mise_En_Service, QStringLiteral("15/03/2004"));

    echo.Chemin->clear();
    // Typing key by key into Chemin updates Repertoire_Export and the stored Export as it goes.
    QTest::keyClicks(echo.Chemin, QStringLiteral("/tmp/ex"));
    EXPECT_EQ(poste.etat->Repertoire_Export, QStringLiteral("/tmp/ex"));
    EXPECT_EQ(relu("Export"), QStringLiteral("/tmp/ex"));
}

// The commissioning date in the settings file as it is on the disk.
QString Date_Dans_Le_Fichier(const Dossier_Travail& dossier) {
    // Reads the raw file rather than the store, so the test sees only what is on the disk; "<no
    // file>" marks a file that cannot be opened.
    QFile fichier(dossier.fichier_reglages());
    if (!fichier.open(QIODevice::ReadOnly))
        return QStringLiteral("<no file>");
    // MultilineOption lets ^ and $ match at each line, so the key is found anywhere in the file;
    // with no match captured(1) is empty.
    static const QRegularExpression ligne(QStringLiteral("^Date MES=(.*)$"),
                                          QRegularExpression::MultilineOption);
    return ligne.match(QString::fromUtf8(fichier.readAll())).captured(1);
}

// A date typed and not ended (no Return, no leaving the box) is settled by the program's
// exit, whichever way it is left: a real date is kept, anything else (a slip, a day that
// does not exist, though both pass through "dd/mm/20") leaves the date held before, and
// says so where a window may be shown. The file never holds the text, not even while the
// refusal box is open.
TEST(GeneralTab, ADateStillBeingTypedIsStoredOnlyWhenItIsOneWhicheverWayTheProgramIsLeft) {
    const QString G = QStringLiteral("GENERAL"), cle = QStringLiteral("Date MES");
    const QString avant = QStringLiteral("15/03/2024");
    // A way to leave the program, and whether that way may show the refusal box.
    struct Depart {
        const char* nom;
        std::function<void(Workstation&)> quitter;
        bool dit;
    };
    // The session manager asks the program to save, which settles the typing there and then,
    // then to quit.
    const auto fin_de_session = [](bool interaction) {
        return [interaction](Workstation& p) {
            const Session_Essai session = p.demander_fin_de_session(interaction);
            // The save request must already have settled the typing, so the box no longer holds
            // modified text when the quit comes.
            EXPECT_FALSE(p.echo->Date_MES->isModified());
            EXPECT_EQ(session.liberee, interaction ? 1 : 0);
            EXPECT_EQ(session.annulee, 0);
            p.quitter_session();
        };
    };
    // Six ways out; the last two allow no windows, so no box is expected from them.
    const std::vector<Depart> departs{
        {"menu", [](Workstation& p) { p.echo->Menu_Quitter->trigger(); }, true},
        {"button",
         [](Workstation& p) { QTest::mouseClick(p.echo->Bouton_Quitter, Qt::LeftButton); }, true},
        {"close box", [](Workstation& p) { p.echo->close(); }, true},
        {"end of session", fin_de_session(true), true},
        {"end of session without windows", fin_de_session(false), false},
        {"session's quit alone", [](Workstation& p) { p.quitter_session(); }, false},
    };
    for (const Depart& depart : departs) {
        // Three texts: "15/03/202" is cut short, "29/02/2023" names a day 2023 does not have, and
        // "01/04/2025" is a real date; only the last may replace avant. With six ways out this
        // gives 18 runs.
        for (const QString tapee : {"15/03/202", "29/02/2023", "01/04/2025"}) {
            SCOPED_TRACE(std::string(depart.nom) + ": " + tapee.toStdString());
            Workstation poste;
            poste.dossier.ecrire_reglage(G, cle, avant);
            Echo& echo = poste.demarrer();
            QStringList pendant_la_boite;
            // pendant snapshots the file while each box is open; every snapshot must still hold
            // avant.
            poste.messages.pendant = [&](const MessageBoxAnswerer::Boite&) {
                pendant_la_boite << Date_Dans_Le_Fichier(poste.dossier);
            };
            // selectAll makes the typed text replace the stored date instead of being added to it.
            echo.Date_MES->selectAll();
            QTest::keyClicks(echo.Date_MES, tapee);
            depart.quitter(poste);
            EXPECT_EQ(poste.fin, 0);

            const bool date = tapee == QStringLiteral("01/04/2025");
            const QString gardee = date ? tapee : avant;
            EXPECT_EQ(Date_Dans_Le_Fichier(poste.dossier), gardee);
            EXPECT_EQ(poste.etat->Date_Mise_En_Service, gardee);
            // A box is expected only when the typed text is refused and the way out may show
            // windows.
            const std::size_t boites = !date && depart.dit ? 1 : 0;
            ASSERT_EQ(poste.messages.boites.size(), boites);
            if (boites == 1) {
                const Libelles& l = poste.etat->Libelle;
                EXPECT_EQ(poste.messages.boites[0].titre, l(1, 170));
                EXPECT_EQ(poste.messages.boites[0].texte, l(1, 171).arg(tapee));
            }
            for (const QString& vue : pendant_la_boite)
                EXPECT_EQ(vue, avant);
        }
    }
}

}  // namespace
}  // namespace corvanta::test

namespace corvanta::test {
namespace {

TEST(PatientsMenu, ThePatientsWindowOpensOnceAndClosingItRefreshesTheList) {
    Workstation poste;
    Echo& echo = poste.fenetre();
    echo.Form_Load();
    EXPECT_EQ(echo.Liste_Nom->count(), 0);

    // The first trigger opens the window; the second must give back the same one, not a second
    // copy.
    echo.Menu_Gestion_Patients->trigger();
    Patients* fenetre = echo.Fenetre_Patients();
    ASSERT_NE(fenetre, nullptr);
    EXPECT_TRUE(fenetre->isVisible());
    echo.Menu_Gestion_Patients->trigger();
    EXPECT_EQ(echo.Fenetre_Patients(), fenetre);

    // A patient added behind the window's back shows once the window closes.
    poste.etat->Base_Donnees->execute(QStringLiteral(
        "INSERT INTO Patients (Nom_Patient, Prenom_Patient) VALUES ('MARTIN', 'Anne')"));
    // requery refreshes the shared set, so the list rebuilt on close can see the new row.
    poste.etat->Table_Patients->requery();
    fenetre->close();
    ASSERT_EQ(echo.Liste_Nom->count(), 1);
    // Entries join the surname and the first name with a blank.
    EXPECT_EQ(echo.Liste_Nom->itemText(0), QStringLiteral("MARTIN Anne"));
}

}  // namespace
}  // namespace corvanta::test

namespace corvanta::test {
namespace {

TEST(Startup, ALibraryWithoutTheFilterStopsTheStartNamingTheFunction) {
    Workstation poste;
    Echo& echo = poste.fenetre();
    // A build of the library without the filter function, found in the build folder named by the
    // environment; the error must name the missing function.
    quorel::LibraryBinding sans_filtre(qEnvironmentVariable("CORVANTA_BUILD_DIR").toStdString() +
                                       "/quorel32_without_filter");
    poste.etat->Bibliotheque = &sans_filtre;
    Attendre_Echec(echo, 453, "SmoothFilter");
}

TEST(Shutdown, SettingsThatCannotBeWrittenDoNotPreventClosingAndEnding) {
    Workstation poste;
    Echo& echo = poste.fenetre();
    echo.Form_Load();
    // The settings file cannot be replaced: a folder stands where it should be.
    const QString fichier = poste.dossier.fichier_reglages();
    // Removing the file and making a folder at the same path makes every write of the settings
    // fail at Sortie.
    ASSERT_TRUE(QFile::remove(fichier));
    ASSERT_TRUE(QDir().mkpath(fichier));
    echo.Sortie();
    // The exit still ends with code 0 and releases the database and the port.
    EXPECT_EQ(poste.fin, 0);
    EXPECT_FALSE(poste.etat->Base_Donnees);
    EXPECT_FALSE(echo.PDQComm1().isPortOpen());
    EXPECT_EQ(poste.messages.boites.size(), 2u);  // the missing port, then the settings
}

TEST(PatientsMenu, APatientOutsideTheCurrentSearchLoadsByKey) {
    Workstation poste;
    poste.dossier.executer_sql(QStringLiteral(
        "INSERT INTO Patients (Nom_Patient, Prenom_Patient) VALUES ('DUPONT', 'Jean'), "
        "('MARTIN', 'Anne')"));
    Echo& echo = poste.fenetre();
    echo.Form_Load();
    ASSERT_EQ(echo.Liste_Nom->count(), 2);
    // A search of the patient window leaves only part of the patients in the shared set.
    poste.etat->Table_Patients = poste.etat->Base_Donnees->openRecordset(
        QStringLiteral("SELECT * FROM Patients WHERE Nom_Patient = 'DUPONT'"));
    // The count before the selection, so the check below shows the selection added no box.
    const std::size_t avant = poste.messages.boites.size();
    // MARTIN, at index 1, is not in the narrowed set, so the window must load the patient by the
    // key held in itemData.
    echo.Liste_Nom->setCurrentIndex(1);
    EXPECT_EQ(poste.messages.boites.size(), avant);
    EXPECT_EQ(poste.etat->Code_Patient_Courant, echo.Liste_Nom->itemData(1).toInt());
    EXPECT_EQ(poste.etat->Nom_Patient_Courant, QStringLiteral("MARTIN Anne"));
    EXPECT_TRUE(echo.windowTitle().endsWith(QStringLiteral(" - MARTIN Anne")));
}

}  // namespace
}  // namespace corvanta::test
