#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "platform/safe_file.h"
#include "report/exam_report.h"
#include "report/picture_files.h"
#include "report/report_files.h"
#include "report_picture/canvas_page.h"
#include "report_print/printer_page.h"
#include "tests/support/application_test.h"
#include "tests/support/file_size_limit.h"

namespace {

using namespace corvanta::report;
using corvanta::platform::OutputError;
using corvanta::platform::OutputFailure;
using corvanta::test::FileSizeLimit;

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

void writeText(const QString& path, const QByteArray& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(text) == text.size());
}

// Each writer of the program, each way its file can fail: the older report stays whole,
// nothing else appears anywhere, and the cause is known.
TEST(SafeOutputTest, AFailedWriteKeepsTheOlderFileAndSaysWhy) {
    corvanta::test::Application();
    CanvasPage canvas;
    canvas.printLine("Martin Anne 03");
    const std::pair<const char*, std::function<void(const QString&)>> writers[] = {
        {".bmp", [&](const QString& f) { writePicture(canvas.image(), f, PictureFormat::Bmp); }},
        {".jpg", [&](const QString& f) { writePicture(canvas.image(), f, PictureFormat::Jpeg); }},
        {".pdf",
         [](const QString& f) {
             auto page = openPdfPrinter(f);
             page->printLine("Compte rendu de Martin Anne");
             page->endDocument();
         }},
    };
    enum Situation { SizeLimit, LinkInTheWay, MissingFolder };
    for (const auto& [extension, write] : writers) {
        for (const Situation situation : {SizeLimit, LinkInTheWay, MissingFolder}) {
            SCOPED_TRACE(std::string(extension) + " situation " + std::to_string(situation));
            QTemporaryDir root;
            ASSERT_TRUE(QDir(root.path()).mkdir("export"));
            const QString folder = root.filePath(situation == MissingFolder ? "absent" : "export");
            const QString file = folder + "/Martin Anne 03" + extension;
            const QString outside = root.filePath("outside");
            writeText(outside, "not the export's");
            if (situation == LinkInTheWay)
                ASSERT_TRUE(QFile::link(outside, file));
            else if (situation == SizeLimit)
                writeText(file, "the older report");
            const QStringList before = QDir(root.path()).entryList(QDir::AllEntries | QDir::Hidden);
            try {
                std::optional<FileSizeLimit> limit;
                if (situation == SizeLimit) {
                    limit.emplace(512);
                    ASSERT_TRUE(limit->ok());
                }
                write(file);
                ADD_FAILURE() << "no failure";
            } catch (const OutputError& error) {
                const OutputFailure expected[] = {OutputFailure::DiskFull, OutputFailure::Link,
                                                  OutputFailure::FolderMissing};
                EXPECT_EQ(error.cause(), expected[situation]) << error.what();
                EXPECT_EQ(error.path(), file);
            }
            EXPECT_EQ(contents(outside), "not the export's");
            if (situation == SizeLimit) {
                EXPECT_EQ(contents(file), "the older report");
            } else if (situation == LinkInTheWay) {
                EXPECT_EQ(QFileInfo(file).symLinkTarget(), outside);
            }
            EXPECT_EQ(QDir(root.path()).entryList(QDir::AllEntries | QDir::Hidden), before);
            EXPECT_EQ(
                QDir(root.filePath("export")).entryList(QDir::Files | QDir::Hidden | QDir::System),
                situation == MissingFolder ? QStringList{}
                                           : QStringList{QFileInfo(file).fileName()})
                << "no temporary file left";
        }
    }
}

// A new file never replaces one: a name taken by a file or a link is passed over, whatever
// stands there stays as it was, and the rename itself refuses, so that two writers racing
// for one name each keep their own.
TEST(SafeOutputTest, ANewFileTakesTheFirstFreeNumberAndReplacesNothing) {
    QTemporaryDir folder;
    const auto name = [&](int number) {
        return folder.filePath(number == 1 ? "page.pdf" : QString("page-%1.pdf").arg(number));
    };
    writeText(name(1), "the page of this second");
    writeText(folder.filePath("outside"), "not the export's");
    ASSERT_TRUE(QFile::link(folder.filePath("outside"), name(2)));
    EXPECT_EQ(corvanta::platform::writeNewFile(name, "third", "Printer"), name(3));
    EXPECT_EQ(corvanta::platform::writeNewFile(name, "fourth", "Printer"), name(4));
    EXPECT_EQ(contents(name(1)), "the page of this second");
    EXPECT_EQ(QFileInfo(name(2)).symLinkTarget(), folder.filePath("outside"));
    EXPECT_EQ(contents(folder.filePath("outside")), "not the export's");
    EXPECT_EQ(contents(name(3)), "third");
    EXPECT_EQ(contents(name(4)), "fourth");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 5)
        << "no temporary file left";
}

struct Failure {
    OutputFailure cause;
    bool olderFileKept;
    bool operator==(const Failure&) const = default;
};

// How `write` fails as a user who is not root: the tests run as root, whom no folder's
// rights stop, so a child process drops to nobody and says in its status how the write ended.
std::optional<Failure> failureAsNobody(const std::function<void()>& write) {
    constexpr uid_t kNobody = 65534;
    constexpr int kWritten = 100;
    const auto attempt = [&write]() -> int {
        try {
            write();
        } catch (const OutputError& error) {
            return static_cast<int>(error.cause()) * 2 + (error.olderFileKept() ? 1 : 0);
        }
        return kWritten;
    };
    const auto failure = [](int status) -> std::optional<Failure> {
        if (status >= kWritten)
            return std::nullopt;
        return Failure{static_cast<OutputFailure>(status / 2), status % 2 == 1};
    };
    if (::geteuid() != 0)
        return failure(attempt());
    const pid_t child = ::fork();
    if (child == 0) {
        const bool dropped = ::setgroups(0, nullptr) == 0 &&
                             ::setresgid(kNobody, kNobody, kNobody) == 0 &&
                             ::setresuid(kNobody, kNobody, kNobody) == 0;
        ::_exit(dropped ? attempt() : kWritten + 1);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return std::nullopt;
    return failure(WEXITSTATUS(status));
}

// A folder that exists but where a user who is not root may not write is said denied,
// whatever stands at the file's name; the older file is spoken of only where a regular file,
// or a link to one, stands there whole.
TEST(SafeOutputTest, ADeniedFolderIsSaidDeniedAndAnOlderFileOnlyWhereARegularOneStands) {
    QTemporaryDir root;
    ASSERT_TRUE(QFile::setPermissions(root.path(), QFile::Permissions(0x7755)));
    writeText(root.filePath("outside"), "not the export's");
    using Put = std::function<bool(const QString&)>;
    const std::tuple<std::string, Put, Failure> cases[] = {
        {"nothing", [](const QString&) { return true; }, {OutputFailure::Denied, false}},
        {"a regular file",
         [](const QString& f) {
             writeText(f, "the older report");
             return QFile::exists(f);
         },
         {OutputFailure::Denied, true}},
        {"a link to one",
         [&](const QString& f) { return QFile::link(root.filePath("outside"), f); },
         {OutputFailure::Link, true}},
        {"a dangling link",
         [&](const QString& f) { return QFile::link(root.filePath("absent"), f); },
         {OutputFailure::Link, false}},
        {"a folder",
         [](const QString& f) { return QDir().mkdir(f); },
         {OutputFailure::Denied, false}},
        {"a FIFO",
         [](const QString& f) { return ::mkfifo(QFile::encodeName(f).constData(), 0644) == 0; },
         {OutputFailure::Denied, false}},
    };
    for (const auto& [what, put, expected] : cases) {
        SCOPED_TRACE(what);
        const QString folder = root.filePath(QString::fromStdString(what));
        const QString file = folder + "/Martin Anne 03.pdf";
        ASSERT_TRUE(QDir().mkdir(folder) && put(file));
        const QStringList before =
            QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0555), 0);
        const std::optional<Failure> failure = failureAsNobody(
            [&] { corvanta::platform::writeFileWhole(file, "the new report", "Printer"); });
        ASSERT_TRUE(failure.has_value()) << "written, or the rights were not dropped";
        EXPECT_EQ(*failure, expected);
        EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System), before);
        if (what == "a regular file") {
            EXPECT_EQ(contents(file), "the older report");
        }
    }
}

// Each format says which exam of which patient its report holds, and only a later report of
// that exam replaces it. Another exam's report takes a name of its keyed series, as the
// exam's own does where another program wrote over its file since (an unmarked PDF or JPEG,
// a BMP its record no longer matches) or took the chosen name between its choice and the
// write; so does the exam of another patient that a second workstation's database gives the
// same key, its series going on past the name the first exam's report holds.
TEST(SafeOutputTest, AReportFileIsReplacedOnlyByAReportOfTheExamItHolds) {
    corvanta::test::Application();
    CanvasPage canvas;
    canvas.printLine("Martin Anne 03");
    const auto exam = [](int key, const char* born = "12/03/1950") {
        ExamRow row;
        row.set("Nom_Patient", corvanta::platform::Value("Martin"));
        row.set("Prenom_Patient", corvanta::platform::Value(key == 9 ? "Zoé" : "Anne"));
        row.set("Date_Naissance_Patient", corvanta::platform::Value(born));
        row.set("Num_Examen", corvanta::platform::Value(3));
        row.set("Code_Examen", corvanta::platform::Value(key));
        return row;
    };
    // Each format's writer of a report, and that of another program (no mark, other bytes).
    using Writer = std::function<QString(const ReportFile&)>;
    const auto pdf = [](const QString& line) -> Writer {
        return [line](const ReportFile& file) {
            auto page = openPdfPrinter(line.isEmpty() ? PdfTarget(file) : PdfTarget(file.path));
            page->printLine(line.isEmpty() ? "Compte rendu" : line);
            page->endDocument();
            return writtenPdf(*page);
        };
    };
    const auto picture = [&](PictureFormat format) -> std::pair<Writer, Writer> {
        return {
            [&canvas, format](const ReportFile& file) {
                return writePicture(canvas.image(), file, format);
            },
            [format](const ReportFile& file) {
                QImage other(529, 593, QImage::Format_RGB32);
                other.fill(Qt::gray);
                EXPECT_TRUE(other.save(file.path, format == PictureFormat::Bmp ? "BMP" : "JPEG"));
                return file.path;
            }};
    };
    const std::tuple<const char*, Writer, Writer> formats[] = {
        {".pdf", pdf({}), pdf("another program's")},
        {".jpg", picture(PictureFormat::Jpeg).first, picture(PictureFormat::Jpeg).second},
        {".bmp", picture(PictureFormat::Bmp).first, picture(PictureFormat::Bmp).second},
    };
    for (const auto& [extension, write, other] : formats) {
        SCOPED_TRACE(extension);
        QTemporaryDir folder;
        const auto name = [&](const QString& key = {}) {
            return folder.filePath("Martin Anne 03" + key + extension);
        };
        const auto written = [&](const ExamRow& row) {
            return write(reportFileOf(folder.path(), row, extension, false));
        };
        EXPECT_EQ(written(exam(7)), name());
        EXPECT_EQ(written(exam(7)), name()) << "the exam's own report replaced";
        EXPECT_EQ(written(exam(8)), name(" #8"));
        EXPECT_EQ(markOfReportFile(name()), reportMark(exam(7)));
        EXPECT_EQ(markOfReportFile(name(" #8")), reportMark(exam(8)));

        const ExamRow elsewhere = exam(8, "30/06/1970");
        EXPECT_EQ(written(elsewhere), name(" #8 (2)"));
        EXPECT_EQ(written(elsewhere), name(" #8 (2)")) << "its own report replaced";
        EXPECT_EQ(written(exam(8)), name(" #8"));
        EXPECT_EQ(markOfReportFile(name(" #8")), reportMark(exam(8)));

        other(name());
        EXPECT_EQ(markOfReportFile(name()), std::nullopt);
        EXPECT_EQ(written(exam(7)), name(" #7"));

        const ReportFile chosen = reportFileOf(folder.path(), exam(9), extension, false);
        const QByteArray taken = contents(other(chosen.path));
        EXPECT_EQ(write(chosen), folder.filePath("Martin Zoé 03 #9" + QString(extension)));
        EXPECT_EQ(contents(chosen.path), taken);

        // A free plain name goes to an exam that has no report of its keyed series.
        ASSERT_TRUE(QFile::remove(name()));
        EXPECT_EQ(written(exam(8)), name(" #8")) << "its reports stay under one name";
        EXPECT_EQ(written(elsewhere), name(" #8 (2)"));
        EXPECT_EQ(written(exam(10)), name());
    }
}

// A volume that is really full (a small tmpfs, where this machine lets the tests mount one):
// the picture fails as on the file-size limit, and the older picture stays whole.
TEST(SafeOutputTest, AFullVolumeKeepsTheOlderPicture) {
    corvanta::test::Application();
    QTemporaryDir volume;
    if (QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=64k", "tmpfs", volume.path()}) != 0)
        GTEST_SKIP() << "no tmpfs can be mounted here";
    // Unmounted whatever happens below, so that the temporary folder can go.
    const std::unique_ptr<QTemporaryDir, void (*)(QTemporaryDir*)> unmount(
        &volume, [](QTemporaryDir* dir) { QProcess::execute("umount", {dir->path()}); });
    const QString file = volume.filePath("Martin Anne 03.bmp");
    writeText(file, "the older picture");
    CanvasPage canvas;
    try {
        writePicture(canvas.image(), file, PictureFormat::Bmp);
        ADD_FAILURE() << "a 941,738-byte picture on a 64 KB volume";
    } catch (const OutputError& error) {
        EXPECT_EQ(error.cause(), OutputFailure::DiskFull) << error.what();
    }
    EXPECT_EQ(contents(file), "the older picture");
    EXPECT_EQ(QDir(volume.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{"Martin Anne 03.bmp"});
}

// A name over 255 bytes loses the end of its names, never the number or the extension,
// and never half a character, even one made of a letter and its accent.
TEST(SafeOutputTest, LongNamesAreShortenedBetweenCharacters) {
    QTemporaryDir folder;
    const QString composed = QString(130, QChar(u'É'));
    const QString decomposed = QString("e\u0301").repeated(130);
    for (const QString& surname : {composed, decomposed, QString(300, u'a')}) {
        const QString file = fileInFolder(folder.path(), surname + " Zoé", " 7.5.jpg");
        const QString name = QFileInfo(file).fileName();
        EXPECT_LE(name.toUtf8().size(), 255);
        EXPECT_GE(name.toUtf8().size(), 250);
        EXPECT_TRUE(name.endsWith(" 7.5.jpg"));
        EXPECT_TRUE(surname.startsWith(name.chopped(8))) << name.toStdString();
        EXPECT_EQ(name.count(u'e'), name.count(QChar(0x301)));
        corvanta::platform::writeFileWhole(file, "x", "Export");
        EXPECT_EQ(contents(file), "x");
    }
    EXPECT_EQ(fileInFolder(folder.path(), "Martin Anne", " 03.pdf"),
              QDir(folder.path()).filePath("Martin Anne 03.pdf"));

    // An exam's key, where another exam shares its name, is kept whole with its number, and
    // so is the copy number of its keyed series.
    ExamRow row;
    row.set("Nom_Patient", corvanta::platform::Value(composed));
    row.set("Prenom_Patient", corvanta::platform::Value(QStringLiteral("Zoé")));
    row.set("Num_Examen", corvanta::platform::Value(QStringLiteral("3")));
    row.set("Code_Examen", corvanta::platform::Value(123));
    for (const auto& [copy, end] : {std::pair{1, " 03 #123.pdf"}, {2, " 03 #123 (2).pdf"}}) {
        const QString keyed = QFileInfo(examFile(folder.path(), row, ".pdf", copy)).fileName();
        EXPECT_TRUE(keyed.endsWith(end)) << keyed.toStdString();
        EXPECT_GE(keyed.toUtf8().size(), 250);
        EXPECT_LE(keyed.toUtf8().size(), 255);
    }
}

}  // namespace
