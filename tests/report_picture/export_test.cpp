/*
 * Tests exportPicture, which draws an exam's picture, puts it on the clipboard and, by format
 * index, saves it into an export folder. Index 0 gives JPEG, 1 gives BMP and -1 the clipboard
 * only. File names come from patient name and exam number, get the exam code on a clash, and have
 * unsafe characters replaced by "_". An empty folder or the program folder is refused before
 * drawing. A folder that cannot be written throws error 76, and a failing clipboard throws without
 * leaving a file.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTemporaryDir>

#include "platform/error.h"
#include "report_picture/canvas_page.h"
#include "tests/report_picture/picture_fixture.h"
#include "tests/support/application_test.h"

namespace {

using namespace corvanta::report;
using corvanta::platform::Value;
using corvanta::test::sampleExam;
using Outcome = ExportOutcome::Kind;

// A root folder holding the program folder and the export folder.
class ExportTest : public ::testing::Test {
  protected:
    void SetUp() override {
        corvanta::test::Application();
        ASSERT_TRUE(root.isValid());
        // The program and export folders are siblings under one root, so nothing written outside
        // the export folder can hide.
        ASSERT_TRUE(QDir(root.path()).mkdir("programme") && QDir(root.path()).mkdir("images"));
    }
    QString in(const QString& name) const { return root.filePath(name); }
    // The files of a folder, hidden ones too (a temporary file left), but for the records
    // kept beside BMP pictures.
    QStringList files(const QString& folder) const {
        QStringList all = QDir(in(folder)).entryList(QDir::Files | QDir::Hidden);
        all.removeIf([](const QString& name) { return name.startsWith(".corvanta."); });
        return all;
    }
    // Renders the same input on a fresh canvas as the reference for exported and clipboard
    // pictures.
    QImage drawn(const ExamReportInput& input) const {
        CanvasPage canvas;
        drawSinusPicture(input, canvas);
        return canvas.image();
    }

    QTemporaryDir root;
};

TEST_F(ExportTest, ThePictureGoesToTheClipboardAndIntoTheExportFolder) {
    auto first = sampleExam(0);
    auto second = sampleExam(0, 200);
    second.row.set("Num_Examen", Value(12));
    second.row.set("Code_Examen", Value(112));
    // This file takes the name the second export would get but belongs to no known exam report.
    QFile older(in("images/Martin Anne 12.bmp"));
    ASSERT_TRUE(older.open(QIODevice::WriteOnly) && older.write("older") == 5);
    older.close();

    QString folder = in("images/");
    // The folder is passed by reference and may be rewritten.
    auto outcome = exportPicture(first, drawSinusPicture, folder, in("programme"), 0);
    EXPECT_EQ(outcome.kind, Outcome::Written);
    EXPECT_EQ(outcome.file, in("images/Martin Anne 03.jpg"));
    EXPECT_EQ(folder, in("images")) << "the trailing separator is dropped and kept so";
    QImageReader jpeg(outcome.file);
    EXPECT_EQ(jpeg.format(), "jpeg");
    EXPECT_EQ(jpeg.read().size(), QSize(529, 593));

    // The second export starts on a blank canvas. A file of its name that no exam's report
    // is known to hold (another program's) stays; the picture takes the exam's key.
    outcome = exportPicture(second, drawSinusPicture, folder, in("programme"), 1);
    EXPECT_EQ(outcome.file, in("images/Martin Anne 12 #112.bmp"));
    // 529 pixels × 3 bytes is 1587, padded to 1588 per row; 1588 × 593 rows is 941684, plus a
    // 54-byte header gives 941738, a 24-bit BMP.
    EXPECT_EQ(QFileInfo(outcome.file).size(), 941738);
    // Both sides are converted to RGB32 so that only pixels are compared.
    EXPECT_EQ(QImage(outcome.file).convertToFormat(QImage::Format_RGB32), drawn(second));
    EXPECT_EQ(pictureOnClipboard().convertToFormat(QImage::Format_RGB32), drawn(second));

    // Nothing chosen in the format list: the clipboard only.
    outcome = exportPicture(first, drawSinusPicture, folder, in("programme"), -1);
    EXPECT_EQ(outcome.kind, Outcome::ClipboardOnly);
    EXPECT_EQ(pictureOnClipboard().convertToFormat(QImage::Format_RGB32), drawn(first));
    EXPECT_EQ(files("images"),
              (QStringList{"Martin Anne 03.jpg", "Martin Anne 12 #112.bmp", "Martin Anne 12.bmp"}));
    older.open(QIODevice::ReadOnly);
    // The foreign file's content is untouched.
    EXPECT_EQ(older.readAll(), "older");
}

TEST_F(ExportTest, HostileNamesStayInsideTheExportFolder) {
    auto input = sampleExam(0);
    input.row.set("Nom_Patient", Value("../../etc"));
    input.row.set("Prenom_Patient", Value("a\\b:c*?\"<>|\t"));
    input.row.set("Num_Examen", Value("7/"));
    QString folder = in("images");
    const auto outcome = exportPicture(input, drawSinusPicture, folder, in("programme"), 1);
    // Slash, backslash, colon, wildcards, quote, angle brackets, pipe and tab each become "_"
    // while dots stay, so "../../etc" turns into the single name ".._.._etc"; "*?\"<>|\t" gives
    // seven underscores.
    EXPECT_EQ(outcome.file, in("images/.._.._etc a_b_c_______ 7_.bmp"));
    EXPECT_EQ(files("images"), QStringList{".._.._etc a_b_c_______ 7_.bmp"});
    // Nothing appears beside images and programme.
    EXPECT_EQ(QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              (QStringList{"images", "programme"}));
}

// Refused before anything is drawn: the clipboard keeps what it held.
TEST_F(ExportTest, NoFolderOrTheProgramFolderIsRefusedUntouched) {
    QImage held(3, 3, QImage::Format_RGB32);
    held.fill(Qt::red);
    // A red 3×3 picture marks the clipboard, so any export that drew would replace it.
    putPictureOnClipboard(held);
    const QString working = QDir::currentPath();
    // Makes "." name the program folder.
    QDir::setCurrent(in("programme"));
    struct Refused {
        QString folder;
        QString program;
        Outcome outcome;
    };
    // Blank folders give NoFolder; the program folder is caught with a trailing slash, through
    // "..", as ".", and when the program path itself is not normalized.
    const Refused refused[] = {
        {"", in("programme"), Outcome::NoFolder},
        {"  ", in("programme"), Outcome::NoFolder},
        {in("programme"), in("programme"), Outcome::ProgramFolder},
        {in("programme/"), in("programme"), Outcome::ProgramFolder},
        {in("images/../programme"), in("programme"), Outcome::ProgramFolder},
        {".", in("programme"), Outcome::ProgramFolder},
        {in("programme"), in("images/../programme/"), Outcome::ProgramFolder},
    };
    for (const auto& [given, program, outcome] : refused) {
        QString folder = given;
        EXPECT_EQ(exportPicture(sampleExam(0), drawSinusPicture, folder, program, 0).kind, outcome)
            << given.toStdString();
        // On refusal the caller's folder is left exactly as given.
        EXPECT_EQ(folder, given);
    }
    QDir::setCurrent(working);
    EXPECT_EQ(pictureOnClipboard().convertToFormat(QImage::Format_RGB32), held);
    // The comparison counts letter case.
    EXPECT_FALSE(isProgramFolder(in("Programme"), in("programme"))) << "letter case counts";
    EXPECT_TRUE(files("programme").isEmpty());
}

TEST_F(ExportTest, AFailedWriteOrClipboardIsAnErrorAndLeavesNoFile) {
    QFile notAFolder(in("fichier"));
    ASSERT_TRUE(notAFolder.open(QIODevice::WriteOnly));
    notAFolder.close();
    // A regular file used as a folder and a missing folder both fail with 76.
    for (const QString& given : {in("fichier"), in("absent")}) {
        QString folder = given;
        try {
            exportPicture(sampleExam(0), drawSinusPicture, folder, in("programme"), 1);
            ADD_FAILURE() << given.toStdString();
        } catch (const corvanta::Error& error) {
            EXPECT_EQ(error.number(), 76) << error.what();
        }
    }
    PictureOutlet refusing;
    // The replaced clipboard throws error 521; exportPicture must let it through.
    refusing.clipboard = [](const QImage&) { throw corvanta::Error(521, "Export", "busy"); };
    QString folder = in("images");
    EXPECT_THROW(
        exportPicture(sampleExam(0), drawSinusPicture, folder, in("programme"), 1, refusing),
        corvanta::Error);
    // The failed export leaves neither the picture nor a temporary file.
    EXPECT_TRUE(files("images").isEmpty());
    EXPECT_EQ(QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              (QStringList{"fichier", "images", "programme"}));
}

}  // namespace
