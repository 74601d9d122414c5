// The main window's two print buttons on a real database: what reaches the printer, the PDF
// written where there is no printer, and failures.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <algorithm>

#include "platform/recordset.h"
#include "platform/settings_store.h"
#include "report_print/printer_page.h"
#include "tests/page_layer/page_fixture.h"
#include "tests/report_print/report_fixture.h"
#include "tests/support/captures.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/pdf_words.h"
#include "tests/support/sqlite_shell.h"
#include "tests/support/workstation.h"
#include "tools/device_simulator/echo_curve.h"

namespace corvanta::test {
namespace {

using Entry = platform::RecordingPage::Entry;

// A recording printer that hands its operations over when its document is done with.
class Page_Gardee : public platform::RecordingPage {
  public:
    // Records onto a 200 x 287 mm page, like the page under test in the curve-page tests, and
    // keeps a reference to the caller's list of documents, which must outlive every page made this
    // way.
    explicit Page_Gardee(std::vector<std::vector<Entry>>& documents)
        : RecordingPage(QSizeF(200, 287)), documents_(documents) {}
    // A document is appended only when the print code destroys its printer, so the counts read
    // right after a button press include only printers already released; entries() is pushed as
    // one whole document in the order it was drawn.
    ~Page_Gardee() override { documents_.push_back(entries()); }

  private:
    // Not owned: it is the PrintingWorkstation's list, filled by every page its factory makes.
    std::vector<std::vector<Entry>>& documents_;
};

// While this workstation lives, every printer the application opens is a recording page whose
// operations land in documents; the destructor puts back the factory that was in place before, so
// tests that install the PDF factory themselves are undone too.
struct PrintingWorkstation : Workstation {
    PrintingWorkstation() {
        // The PdfTarget is ignored, so in this mode no file is written; the previous factory
        // returned by the swap is kept to restore later.
        ancienne = report::replacePrinterFactory([this](const report::PdfTarget&) {
            return report::OpenedPrinter{std::make_unique<Page_Gardee>(documents), QString()};
        });
        // The UPDATE has no WHERE, so it sets the social-security number and birth date on every
        // Patients row present at that moment, this patient included; the slash in the name is
        // what the PDF tests later see turned into an underscore.
        p = patient(QStringLiteral("O/Brien"), QStringLiteral("Ann"));
        dossier.executer_sql(
            QStringLiteral("UPDATE Patients SET NumeroSS_Patient = '2 60 01', "
                           "Date_Naissance_Patient = '01/02/1960'"));
    }
    // Restores the factory from before the constructor, not whatever a test installed in between.
    ~PrintingWorkstation() { report::replacePrinterFactory(ancienne); }

    // Texts of the PrintLine and PrintOnLine entries of one document, in print order; at() throws
    // if no document with that index was recorded.
    std::vector<QString> textes(std::size_t document) const {
        std::vector<QString> t;
        for (const Entry& e : documents.at(document)) {
            if (e.operation.kind == Kind::PrintLine || e.operation.kind == Kind::PrintOnLine)
                t.push_back(e.operation.text);
        }
        return t;
    }
    // Counts LineTo strokes of a pen width and colour, taking the stroke's own colour when it has
    // one and otherwise the fore colour the page held after it; for example, with the point count
    // at 50 the stored curve gives traits(0, 7) == 50.
    std::size_t traits(std::size_t document, int pen, const QColor& colour = Qt::black) const {
        return static_cast<std::size_t>(std::count_if(
            documents.at(document).begin(), documents.at(document).end(), [&](const Entry& e) {
                return e.operation.kind == Kind::LineTo && e.after.lineWidth == pen &&
                       e.operation.colour.value_or(e.after.foreColor) == colour;
            }));
    }
    // findData returns -1 when no item carries that patient id, which leaves the combo with no
    // current item.
    void choisir(Echo& echo, std::int64_t patient) {
        echo.Liste_Nom->setCurrentIndex(echo.Liste_Nom->findData(static_cast<qlonglong>(patient)));
    }

    // The factory in place before this workstation, restored by the destructor.
    report::PrinterFactory ancienne;
    // One entry list per printer destroyed, in the order they were released.
    std::vector<std::vector<Entry>> documents;
    // Id of the patient "O/Brien Ann" created by the constructor.
    std::int64_t p = 0;
};

// Whole-text equality: a text that only contains the sought one does not count.
bool contient(const std::vector<QString>& textes, const QString& texte) {
    return std::find(textes.begin(), textes.end(), texte) != textes.end();
}

// The stored-curve button must print the curve chosen in List1 by its id and take the patient by
// its key, even after the shared recordsets have been moved elsewhere.
TEST(CurvePrinting, TheChosenCurvePrintsByItsIdWithThePatientByKey) {
    PrintingWorkstation poste;
    const std::int64_t autre = poste.patient(QStringLiteral("Autre"), QStringLiteral("Bob"));
    // 400 samples and a two-line comment; its second line is expected indented by 16 spaces, the
    // stored page's comment indent.
    poste.courbe(poste.p, 0, QStringLiteral("a"), QByteArray(400, '\x30'), 0, 0,
                 QStringLiteral("premier\r\nsecond"));
    poste.courbe(poste.p, 0, QStringLiteral("b"));
    poste.courbe(autre, 0, QStringLiteral("de Bob"));
    Echo& echo = poste.demarrer();
    Etat_Application& etat = *poste.etat;
    const Libelles& l = etat.Libelle;
    poste.choisir(echo, poste.p);
    // The stored curve has 400 samples, so this point count is what cuts the drawing to 50
    // strokes.
    etat.Nombre_Points = 50;
    // The list shows the last stored curve first, so row 1 is curve "a" and row 0 is "b".
    echo.List1->setCurrentRow(1);
    // An exam window moves the shared recordsets to another patient and his curves.
    etat.Table_Courbes = etat.Base_Donnees->openRecordset(
        QStringLiteral("SELECT * FROM Courbes WHERE Code_Patient = ?"), {autre});
    // Moves the Patients recordset to the other patient, so a print that read the current row
    // would show Bob.
    etat.Table_Patients->findFirst(QStringLiteral("Code_Patient = ?"), {autre});

    echo.Toolbar2_Boutons[3]->trigger();
    ASSERT_EQ(poste.documents.size(), 1u);
    const auto textes = poste.textes(0);
    EXPECT_TRUE(contient(textes, QStringLiteral(" du a")));
    EXPECT_TRUE(contient(textes, QString(16, u' ') + QStringLiteral("second")));
    EXPECT_TRUE(contient(textes, QString(8, u' ') + QStringLiteral("O/Brien Ann")));
    EXPECT_TRUE(contient(textes, QString(8, u' ') + l(1, 45) + QStringLiteral(" 2 60 01")));
    // Pen 7 in black is the curve's pen on this page.
    EXPECT_EQ(poste.traits(0, 7), 50u) << "the stored curve stops at the point count";
    // The document ends with EndDocument, so it was closed, not just dropped.
    EXPECT_EQ(poste.documents[0].back().operation.kind, Kind::EndDocument);

    // No line chosen: nothing printed. A curve deleted meanwhile: a word, no page.
    echo.List1->setCurrentRow(-1);
    // With no current row nothing is printed and no box appears.
    echo.Toolbar2_Boutons[3]->trigger();
    echo.List1->setCurrentRow(0);
    // Row 0 is curve "b"; deleting it under the list makes the next print find no curve.
    etat.Base_Donnees->execute(QStringLiteral("DELETE FROM Courbes WHERE DATE = 'b'"));
    echo.Toolbar2_Boutons[3]->trigger();
    // Still one document: the deleted curve opened no printer.
    EXPECT_EQ(poste.documents.size(), 1u);
    // The deleted curve gives exactly one box, with the titles checked below.
    ASSERT_EQ(poste.messages.boites.size(), 1u);
    EXPECT_EQ(poste.messages.boites[0].titre, l(1, 91));
    EXPECT_EQ(poste.messages.boites[0].texte, l(1, 100));
}

// The acquisition button prints the live curve, the comparisons in their slot colours, and a
// legend of this patient's curves only.
TEST(CurvePrinting, TheAcquisitionPageShowsTheSlotsAndThePatientsCaption) {
    PrintingWorkstation poste;
    const std::int64_t autre = poste.patient(QStringLiteral("Autre"), QStringLiteral("Bob"));
    poste.courbe(poste.p, 0, QStringLiteral("hors case"));
    poste.courbe(poste.p, 0, QStringLiteral("dans la case"), QByteArray(400, '\x60'));
    const std::int64_t plevre = poste.courbe(poste.p, 2, QStringLiteral("plèvre"));
    const std::int64_t sienne = poste.courbe(autre, 0, QStringLiteral("de Bob"));
    Echo& echo = poste.demarrer();
    const Libelles& l = poste.etat->Libelle;
    // Marks a pleural curve of this patient and a curve of Bob's for printing; Bob's must still
    // stay off this patient's page.
    poste.etat->Base_Donnees->execute(
        QStringLiteral("UPDATE Courbes SET IMPRIMER = 1, COULEUR = 255 WHERE ID IN (?, ?)"),
        {plevre, sienne});
    poste.choisir(echo, poste.p);
    echo.List1->setCurrentRow(0);
    // Checks slot 2's box while row 0 is current.
    echo.Check1[2]->setChecked(true);

    echo.Bouton_Imprimer_Courbe_Acquisition->click();
    ASSERT_EQ(poste.documents.size(), 1u);
    // The colour the slot's swatch shows on screen, which the comparison stroke must carry.
    const QColor case2 = echo.Shape1[2]->palette().color(QPalette::Window);
    // 400 strokes at pen 2 in that colour: one full comparison curve.
    EXPECT_EQ(poste.traits(0, 2, case2), 400u);
    // The live curve at pen 7 in black, also 400 strokes.
    EXPECT_EQ(poste.traits(0, 7), 400u);
    const auto textes = poste.textes(0);
    const QString du = l(1, 41) + QStringLiteral(" du ");
    EXPECT_TRUE(contient(textes, du + QStringLiteral("dans la case")));
    EXPECT_TRUE(contient(textes, du + QStringLiteral("plèvre"))) << "every exam type";
    EXPECT_FALSE(contient(textes, du + QStringLiteral("de Bob")));
    EXPECT_FALSE(contient(textes, du + QStringLiteral("hors case")));
    EXPECT_TRUE(contient(textes, QString(8, u' ') + QStringLiteral("O/Brien Ann")));
    // Printing to the recording page shows no box.
    EXPECT_TRUE(poste.messages.boites.empty());
}

TEST(CurvePrinting, WithoutAPrinterThePageGoesToAPdfInTheExportFolder) {
    PrintingWorkstation poste;
    // From here printers are real PDF documents; the workstation's destructor still restores the
    // original factory.
    report::replacePrinterFactory(report::openPdfDocument);
    Echo& echo = poste.demarrer();
    const Libelles& l = poste.etat->Libelle;
    const QDir exports(poste.dossier.fichier(QStringLiteral("exports")));
    ASSERT_TRUE(exports.mkpath(QStringLiteral(".")));
    echo.Chemin->setText(exports.path());

    // With nobody chosen the page still prints, named without a patient.
    echo.Bouton_Imprimer_Courbe_Acquisition->click();  // nobody chosen yet
    poste.choisir(echo, poste.p);
    echo.Bouton_Imprimer_Courbe_Acquisition->click();
    // Sorted by name, the nameless file comes first, since digits sort before the letter O.
    const QStringList pdfs = exports.entryList(QDir::Files | QDir::Hidden, QDir::Name);
    ASSERT_EQ(pdfs.size(), 2) << pdfs.join(", ").toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Courbe \\d{8}-\\d{6}\\.pdf$"))
                    .match(pdfs[0])
                    .hasMatch());
    // The slash of "O/Brien" becomes an underscore in the file name.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Courbe O_Brien Ann \\d{8}-\\d{6}\\.pdf$"))
                    .match(pdfs[1])
                    .hasMatch());
    // One box per print; the second gives the label and, on the next line, the file's full path.
    ASSERT_EQ(poste.messages.boites.size(), 2u);
    EXPECT_EQ(poste.messages.boites[1].titre, l(1, 91));
    EXPECT_EQ(poste.messages.boites[1].texte, l(1, 92) + u'\n' + exports.filePath(pdfs[1]));
    // The page is in twips from the printable area's corner: "Patient" stands at M = 20 mm
    // right of the 5 mm margin.
    const auto mots = wordsOf(exports.filePath(pdfs[1]));
    const auto mot = mots.find(l(1, 44));
    ASSERT_NE(mot, mots.end());
    EXPECT_NEAR(mot->second.x(), 25, 0.3);

    // A full disk, a folder that is gone or none at all: the error box says which, and no
    // file is left anywhere.
    const std::pair<QString, int> echecs[] = {
        {exports.path(), 126}, {poste.dossier.fichier(QStringLiteral("parti")), 124}, {{}, 122}};
    // Each case points the export path at a folder and checks the error box names the cause by its
    // label number.
    for (const auto& [dossier, cause] : echecs) {
        echo.Chemin->setText(dossier);
        {
            // 16384 bytes is the size limit for the full-disk case; the block ends the limit
            // before the next case.
            FileSizeLimit limite(cause == 126 ? 16384 : RLIM_INFINITY);
            echo.Bouton_Imprimer_Courbe_Acquisition->click();
        }
        EXPECT_EQ(poste.messages.boites.back().titre, l(4, 44));
        EXPECT_TRUE(poste.messages.boites.back().texte.contains(l(4, cause))) << cause;
    }
    // Five boxes: two from the successful prints and one per failure.
    EXPECT_EQ(poste.messages.boites.size(), 5u);
    // Still the two earlier files: a failed print leaves nothing behind.
    EXPECT_EQ(exports.entryList(QDir::Files | QDir::Hidden).size(), 2);
    // A folder that is gone is not created by printing.
    EXPECT_FALSE(QDir(poste.dossier.fichier(QStringLiteral("parti"))).exists());
}

// Six prints of two stored curves in quick succession, within a second or two: each leaves
// its own PDF showing its own curve, a page printed in a second whose name is taken taking
// the next number; none replaces another.
TEST(CurvePrinting, EveryPrintOfACurvePageLeavesItsOwnFile) {
    PrintingWorkstation poste;
    report::replacePrinterFactory(report::openPdfDocument);
    poste.courbe(poste.p, 0, QStringLiteral("premiere-courbe"));
    poste.courbe(poste.p, 0, QStringLiteral("seconde-courbe"));
    Echo& echo = poste.demarrer();
    const Libelles& l = poste.etat->Libelle;
    const QDir exports(poste.dossier.fichier(QStringLiteral("exports")));
    ASSERT_TRUE(exports.mkpath(QStringLiteral(".")));
    echo.Chemin->setText(exports.path());
    poste.choisir(echo, poste.p);
    QStringList ecrits, dates;
    for (int impression = 0; impression < 6; ++impression) {
        // Rows alternate 0, 1, 0, … so the two curves print three times each.
        echo.List1->setCurrentRow(impression % 2);
        // The row's first space-separated word is the curve's date text, which holds no space
        // here.
        dates << echo.List1->currentItem()->text().section(u' ', 0, 0);
        echo.Toolbar2_Boutons[3]->trigger();
        ASSERT_EQ(poste.messages.boites.size(), 1u);
        // The written path is the box text after its first line break.
        ecrits << poste.messages.boites[0].texte.section(u'\n', 1);
        EXPECT_EQ(poste.messages.boites[0].texte, l(1, 92) + u'\n' + ecrits.last());
        // Cleared so the next print's box is again at index 0.
        poste.messages.boites.clear();
    }
    EXPECT_EQ(exports.entryList(QDir::Files | QDir::Hidden).size(), 6);
    // Group 1 is the second stamp, group 3 the optional number added when that name is taken.
    const QRegularExpression nom(
        QStringLiteral("^Courbe O_Brien Ann (\\d{8}-\\d{6})(-(\\d))?\\.pdf$"));
    QMap<QString, int> par_seconde;
    for (int impression = 0; impression < 6; ++impression) {
        const QString fichier = QFileInfo(ecrits[impression]).fileName();
        const QRegularExpressionMatch m = nom.match(fichier);
        ASSERT_TRUE(m.hasMatch()) << fichier.toStdString();
        // The pages of one second are numbered in the order they were printed.
        const int numero = ++par_seconde[m.captured(1)];
        EXPECT_EQ(m.captured(3), numero == 1 ? QString() : QString::number(numero));
        const auto mots = wordsOf(ecrits[impression]);
        // Each PDF holds its own curve's date once and the other curve's not at all.
        EXPECT_EQ(mots.count(dates[impression]), 1u) << fichier.toStdString();
        EXPECT_EQ(mots.count(dates[(impression + 1) % 2]), 0u) << fichier.toStdString();
    }
}

// The commissioning date keeps its four-digit year, from an older settings file or typed on
// the general tab, and prints whole; a text that is not a date is refused when the typing
// ends and the date held before it comes back.
TEST(CurvePrinting, TheCommissioningDatePrintsAsTypedAndATextThatIsNotADateIsRefused) {
    PrintingWorkstation poste;
    const QString G = QStringLiteral("GENERAL"), cle = QStringLiteral("Date MES");
    // Written to the settings before start, as an older settings file would hold it.
    poste.dossier.ecrire_reglage(G, cle, QStringLiteral("15/03/2024"));
    Echo& echo = poste.demarrer();
    const Libelles& l = poste.etat->Libelle;
    // Prints the acquisition page and returns what follows the commissioning label on the last
    // document; empty when no line starts with it.
    const auto imprimee = [&] {
        echo.Bouton_Imprimer_Courbe_Acquisition->click();
        for (const QString& texte : poste.textes(poste.documents.size() - 1)) {
            if (texte.startsWith(l(1, 38)))
                return texte.mid(l(1, 38).size());
        }
        return QString();
    };
    // Replaces the field's text by typing, ends the edit with Return and syncs the settings so the
    // file reads back what was saved.
    const auto taper = [&](const QString& texte) {
        echo.Date_MES->selectAll();
        QTest::keyClick(echo.Date_MES, Qt::Key_Delete);
        QTest::keyClicks(echo.Date_MES, texte);
        QTest::keyClick(echo.Date_MES, Qt::Key_Return);
        poste.etat->Registre->sync();
    };
    EXPECT_EQ(echo.Date_MES->text(), QStringLiteral("15/03/2024"));
    EXPECT_EQ(imprimee(), QStringLiteral("15/03/2024"));

    taper(QStringLiteral("1/2/25"));
    EXPECT_EQ(poste.dossier.reglage(G, cle), QStringLiteral("1/2/25"));
    // Stored exactly as typed, but printed followed by two spaces.
    EXPECT_EQ(imprimee(), QStringLiteral("1/2/25  "));
    taper(QStringLiteral("28/02/2026"));
    EXPECT_EQ(imprimee(), QStringLiteral("28/02/2026"));
    EXPECT_TRUE(poste.messages.boites.empty());

    // Passing through "15/03/20" on the way does not make it the date to go back to.
    for (const QString refusee : {"29/02/2026", "15/03/202", "mars 2024", "15.03.2024", ""}) {
        poste.messages.boites.clear();
        taper(refusee);
        // Exactly one warning per refused text.
        ASSERT_EQ(poste.messages.boites.size(), 1u) << refusee.toStdString();
        EXPECT_EQ(poste.messages.boites[0].titre, l(1, 170));
        EXPECT_EQ(poste.messages.boites[0].texte, l(1, 171).arg(refusee));
        EXPECT_EQ(poste.messages.boites[0].icone, QMessageBox::Warning);
        // Both the field and the saved setting go back to the last accepted date, and it is what
        // prints.
        EXPECT_EQ(echo.Date_MES->text(), QStringLiteral("28/02/2026"));
        EXPECT_EQ(poste.dossier.reglage(G, cle), QStringLiteral("28/02/2026"));
        EXPECT_EQ(imprimee(), QStringLiteral("28/02/2026"));
    }
}

// A patient whose names are at the patient window's limits, with five curves in the slots
// commented at length, one of them over more than a sheet: the main window's print button
// and button 4 over that curve both print every word of the names and comments, on as many
// sheets as they need, each after the first opening with the patient's name; no word
// stands over another or leaves its sheet.
class LongTexts : public ::testing::TestWithParam<const char*> {};

TEST_P(LongTexts, BothCurvePagesPrintEveryWordOfTheNamesAndComments) {
    PrintingWorkstation poste;
    const QString langue = QString::fromLatin1(GetParam());
    // Written before start so the interface opens in that language.
    poste.dossier.ecrire_reglage(QStringLiteral("GENERAL"), QStringLiteral("Langue"), langue);
    report::replacePrinterFactory(report::openPdfDocument);
    const QStringList patient = {QStringLiteral("ÉCHEVERRÍA-MONTBÉLIARD D'ARCÈS"),
                                 QStringLiteral("Marie-Hélène Françoise Éléonor"),
                                 QStringLiteral("2 61 02 69 123 456 7"),
                                 QStringLiteral("14/02/1961")};
    const std::int64_t p = poste.patient(patient[0], patient[1]);
    // Sets both fields by key, for this patient only.
    poste.base->execute(QStringLiteral("UPDATE Patients SET NumeroSS_Patient = ?, "
                                       "Date_Naissance_Patient = ? WHERE Code_Patient = ?"),
                        {patient[2], patient[3], p});
    QStringList dates, comments;
    for (int i = 0; i < 5; ++i) {
        dates << QStringLiteral("0%1/03/2026 à 09:14:07 Droit").arg(i + 1);
        QStringList lines;
        // Curve i has 4 + i comment lines, except the fifth, which has 40; the first argument
        // cycles 60, 110, 160 with the line and the second differs for every line of every curve.
        for (int line = 0; line < (i == 4 ? 40 : 4 + i); ++line)
            lines << capitalWords(60 + 50 * (line % 3), 7 * i + line);
        comments << lines.join(QStringLiteral("\r\n"));
        poste.courbe(p, 0, dates.last(), Echantillons(10 + 20 * i), 0, 0, comments.last());
    }
    Echo& echo = poste.demarrer();
    const QDir exports(poste.dossier.fichier(QStringLiteral("exports")));
    ASSERT_TRUE(exports.mkpath(QStringLiteral(".")));
    echo.Chemin->setText(exports.path());
    poste.choisir(echo, p);
    // All five curves of the patient are listed.
    ASSERT_EQ(echo.List1->count(), 5);
    for (int slot = 0; slot < 5; ++slot) {
        // Each row is made current before its slot's box is checked.
        echo.List1->setCurrentRow(slot);
        echo.Check1[slot]->setChecked(true);
    }
    // Clears the boxes, runs the button, takes the PDF path from the one box and checks it: every
    // typed word present, none misplaced, sheet numbers right, and a second sheet opening near its
    // top with the name, a dash, the birth-date label and the date.
    const auto imprimer = [&](const QStringList& typed, const char* page, auto&& bouton) {
        poste.messages.boites.clear();
        bouton();
        ASSERT_EQ(poste.messages.boites.size(), 1u) << page;
        const QString pdf = poste.messages.boites[0].texte.section(u'\n', 1);
        const auto words = pdfWords(pdf);
        ASSERT_FALSE(words.empty()) << page;
        EXPECT_EQ(missingWords(typed, pdfLines(words)), QStringList()) << page;
        EXPECT_EQ(misplacedWords(words), std::vector<std::string>()) << page;
        EXPECT_EQ(sheetNumberFaults(words), std::vector<std::string>()) << page;
        const auto sheet2 =
            std::find_if(words.begin(), words.end(), [](const PdfWord& w) { return w.page == 2; });
        ASSERT_NE(sheet2, words.end()) << page;
        EXPECT_LT(sheet2->top, 10) << page;
        EXPECT_TRUE(sheetText(words, 2).startsWith(patient[0] + u' ' + patient[1] +
                                                   QStringLiteral(" \u2013 ") +
                                                   poste.etat->Libelle(1, 46) + u' ' + patient[3]))
            << page << ": " << sheetText(words, 2).left(120).toStdString();
        // Also renders the PDF under a name built from the page and the language, for a person to
        // look at.
        EXPECT_TRUE(renderPdf(pdf, QStringLiteral("page_courbe_longue_%1_%2").arg(page, langue)));
    };
    imprimer(patient + dates + comments, "acquisition",
             [&] { echo.Bouton_Imprimer_Courbe_Acquisition->click(); });
    echo.List1->setCurrentRow(0);  // the newest first
    // Row 0 must be curve 4, the newest, whose date begins "05/03/2026".
    ASSERT_TRUE(Texte_Ligne(echo.List1, 0).startsWith(dates[4].left(10)));
    // The stored page holds only that curve's date and comment besides the patient.
    imprimer(patient + QStringList{dates[4], comments[4]}, "memorisee",
             [&] { echo.Toolbar2_Boutons[3]->trigger(); });
}

INSTANTIATE_TEST_SUITE_P(Languages, LongTexts, ::testing::Values("Francais", "English"));

// Comments far longer than a sheet, written by the stock sqlite3 shell as another program
// may leave them (one word of 52,000 letters, 15,000 short words), print every character on
// both curve pages, over as many sheets as they need, no word over another.
TEST(CurvePrinting, CommentsOfAnyLengthFromTheShellPrintEveryCharacter) {
    PrintingWorkstation poste;
    report::replacePrinterFactory(report::openPdfDocument);
    const std::int64_t mots = poste.courbe(poste.p, 0, QStringLiteral("02/03/2026"));
    const std::int64_t lettres = poste.courbe(poste.p, 0, QStringLiteral("01/03/2026"));
    // hex(zeroblob(26000)) gives 52,000 zeros, all turned into X: one word of 52,000 letters;
    // hex(zeroblob(15000)) gives 30,000 zeros, each pair turned into "MOT ": 15,000 words.
    Shell(poste.dossier.base(),
          QStringLiteral("UPDATE Courbes SET Commentaire_Courbe = "
                         "replace(hex(zeroblob(26000)), '0', 'X') WHERE ID = %1; "
                         "UPDATE Courbes SET Commentaire_Courbe = "
                         "replace(hex(zeroblob(15000)), '00', 'MOT ') WHERE ID = %2;")
              .arg(lettres)
              .arg(mots));
    Echo& echo = poste.demarrer();
    const QDir exports(poste.dossier.fichier(QStringLiteral("exports")));
    ASSERT_TRUE(exports.mkpath(QStringLiteral(".")));
    echo.Chemin->setText(exports.path());
    poste.choisir(echo, poste.p);
    for (int slot = 0; slot < 2; ++slot) {
        echo.List1->setCurrentRow(slot);
        echo.Check1[slot]->setChecked(true);
    }
    // The letters of the words of X alone, and the words "MOT", that a page printed.
    const auto printed = [&poste](auto&& bouton) {
        poste.messages.boites.clear();
        bouton();
        std::pair<qsizetype, qsizetype> counts;
        if (poste.messages.boites.size() != 1u)
            return counts;
        const auto words = pdfWords(poste.messages.boites[0].texte.section(u'\n', 1));
        for (const PdfWord& w : words) {
            // Only words made wholly of X count their letters, so the long word broken over lines
            // still adds up to 52,000.
            counts.first += w.text.count(u'X') == w.text.size() ? w.text.size() : 0;
            counts.second += w.text == QStringLiteral("MOT");
        }
        EXPECT_EQ(misplacedWords(words), std::vector<std::string>());
        return counts;
    };
    using Counts = std::pair<qsizetype, qsizetype>;
    // The acquisition page prints both comments whole.
    EXPECT_EQ(printed([&] { echo.Bouton_Imprimer_Courbe_Acquisition->click(); }),
              Counts(52000, 15000));
    echo.List1->setCurrentRow(0);  // the last stored first
    // Row 0 is the last stored curve, the X word, so the stored page has no MOT.
    EXPECT_EQ(printed([&] { echo.Toolbar2_Boutons[3]->trigger(); }), Counts(52000, 0));
}

// Both pages in both languages, written to <build>/captures/page_courbe_<page>_<langue>.pdf
// for a person to render and look at.
class Capture : public ::testing::TestWithParam<const char*> {};

TEST_P(Capture, RealisticCurvePages) {
    PrintingWorkstation poste;
    const QString langue = QString::fromLatin1(GetParam());
    poste.dossier.ecrire_reglage(QStringLiteral("GENERAL"), QStringLiteral("Langue"), langue);
    simulator::EchoCurve appareil(7);
    // Each call takes the generator's next 400 samples as one raw curve.
    const auto brute = [&appareil] {
        const std::vector<std::uint8_t> c = appareil.next(400);
        return QByteArray(reinterpret_cast<const char*>(c.data()), 400);
    };
    poste.courbe(poste.p, 0, QStringLiteral("02/03/2026 à 09:14:07 Droit"), brute(), 1, 2,
                 QStringLiteral("Avant traitement.\r\nNiveau liquide à 12 mm."));
    poste.courbe(poste.p, 0, QStringLiteral("16/03/2026 à 10:02:31 Droit"), brute());
    Echo& echo = poste.demarrer();
    poste.choisir(echo, poste.p);
    for (int slot = 0; slot < 2; ++slot) {
        echo.List1->setCurrentRow(slot);
        echo.Check1[slot]->setChecked(true);
    }
    // A third batch of samples becomes the live curve, repainted before printing.
    const QByteArray vivante = brute();
    std::copy(vivante.begin(), vivante.end(), echo.Courbe_Filtree.begin());
    echo.Picture1_Paint();

    const QString dossier = Dossier_Captures();
    for (const auto& [bouton, nom] : {std::pair{0, "acquisition"}, std::pair{1, "memorisee"}}) {
        const QString pdf = dossier + QStringLiteral("/page_courbe_%1_%2.pdf").arg(nom, langue);
        // Each page goes straight to its fixed capture file rather than the export folder.
        report::replacePrinterFactory([pdf](const report::PdfTarget&) {
            return report::OpenedPrinter{report::openPdfPrinter(pdf), QString()};
        });
        if (bouton == 0)
            echo.Bouton_Imprimer_Courbe_Acquisition->click();
        else
            echo.Toolbar2_Boutons[3]->trigger();
        EXPECT_TRUE(QFile::exists(pdf));
    }
    // Printing through this factory shows no box.
    EXPECT_TRUE(poste.messages.boites.empty());
}

// Runs the captures in both languages.
INSTANTIATE_TEST_SUITE_P(Languages, Capture, ::testing::Values("Francais", "English"));

}  // namespace
}  // namespace corvanta::test
