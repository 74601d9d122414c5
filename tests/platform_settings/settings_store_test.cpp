/*
 * Tests SettingsStore against a plain INI file kept under a temporary XDG_CONFIG_HOME. Each test
 * seeds the file or leaves it absent, builds a store, reads or writes, then calls sync. A fresh
 * store then rereads the file to prove what reached the disk. The fixture sets the environment
 * variable before any store is built, because the tests expect the store's path to come from it.
 * Link tests also check that a link to anything but a settings file is never read or written.
 */
#include "platform/settings_store.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/error.h"
#include "platform/verbatim_ini.h"
#include "tests/support/file_size_limit.h"

namespace {

using corvanta::platform::SettingsError;
using corvanta::platform::SettingsStore;

// An unreadable or missing file yields an empty array, so a target that vanished compares equal to
// an empty one.
QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class SettingsStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(home_.isValid());
        // Must run before any SettingsStore is built; LivesInTheUsersConfigFolder expects both
        // defaultFilePath and a new store to resolve under this folder.
        qputenv("XDG_CONFIG_HOME", home_.path().toUtf8());
    }
    QString storePath() const { return home_.path() + "/Corvanta/Corvanta.ini"; }
    QByteArray fileBytes() const {
        QFile file(storePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // An ASSERT in a void helper returns only from the helper, so a failed seed shows as a failure
    // while the calling test keeps running.
    void writeFile(const QByteArray& bytes) const {
        ASSERT_TRUE(QDir().mkpath(home_.path() + "/Corvanta"));
        QFile file(storePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    // Removed with its contents when the fixture is destroyed, so no test sees another's file.
    QTemporaryDir home_;
};

TEST_F(SettingsStoreTest, LivesInTheUsersConfigFolder) {
    EXPECT_EQ(SettingsStore::defaultFilePath(), storePath());
    SettingsStore store;
    EXPECT_EQ(store.filePath(), storePath());
}

TEST_F(SettingsStoreTest, EveryKeyAndValueFormSurvivesANewStore) {
    // The values cover leading and trailing blanks, an empty value, non-ASCII text, the INI
    // delimiters = ; # [ ], backslashes and quotes, and each line break form; "General" differs
    // from "GENERAL" only in case and must stay a separate section.
    const QList<std::tuple<QString, QString, QString>> entries = {
        {"GENERAL", "Langue", "Francais"},
        {"GENERAL", "Date MES", "01/01/99"},
        {"GENERAL", "Nom(1)", "Docteur X"},
        {"GENERAL", "Adresse1(3)", "  both ends blank  "},
        {"GENERAL", "Export", ""},
        {"GENERAL", "Tel(2)", QString::fromUtf8("Hôpital Saint-Étienne, 2° étage")},
        {"GENERAL", "Fax(2)", "a=b;c#d[e]f"},
        {"GENERAL", "Inscription(2)", R"(C:\data\new "quoted" 'single' \\ end\)"},
        {"GENERAL", "Adresse2(1)", "line one\r\nline two\nthree\rfour"},
        {"FILTRAGE", "moyenneur", " 3"},
        {"ZONES0", "xmin0", " 7"},
        {"ZONES3", "actif5", "-1"},
        {"General", "Langue", "other case is another section"},
    };
    {
        // Scoped so the store is gone before the file is inspected and reread.
        SettingsStore store;
        for (const auto& [section, key, value] : entries) {
            store.write(section, key, value);
        }
        store.sync();
    }
    const QByteArray bytes = fileBytes();
    EXPECT_TRUE(bytes.contains("[GENERAL]\n"));
    EXPECT_TRUE(bytes.contains("Date MES=01/01/99\n"));
    EXPECT_TRUE(bytes.contains("xmin0= 7\n"));
    // The section spelled General is written as it stands, with no escaping prefix.
    EXPECT_FALSE(bytes.contains("%General"));

    SettingsStore reread;
    for (const auto& [section, key, value] : entries) {
        EXPECT_EQ(reread.read(section, key, "missing"), value)
            << section.toStdString() << "/" << key.toStdString();
    }
}

// The hand-written file has a UTF-8 byte order mark, ; and # comments, mixed CRLF and LF endings,
// and blanks around keys and values.
TEST_F(SettingsStoreTest, AHandWrittenFileReadsAsWritten) {
    writeFile(
        "\xEF\xBB\xBF; written by hand\r\n"
        "# another comment\r\n"
        "[GENERAL]\r\n"
        "Langue=English\r\n"
        "Date MES=12/03/04 \r\n"
        "  Nom(1) = Docteur Y\r\n"
        "PortCom=2\r\n"
        "\r\n"
        "[ZONES1]\n"
        "xmin0= 9\n"
        "seuil0=\n"
        "Export=C:\\data\\new\n");
    SettingsStore store;
    EXPECT_EQ(store.read("GENERAL", "Langue"), "English");
    // The trailing blank of the value is kept.
    EXPECT_EQ(store.read("GENERAL", "Date MES"), "12/03/04 ");
    // The indentation and the blank before "=" leave the key, yet the blank after "=" stays in the
    // value.
    EXPECT_EQ(store.read("GENERAL", "Nom(1)"), " Docteur Y");
    EXPECT_EQ(store.readInt16("GENERAL", "PortCom", 1), 2);
    EXPECT_EQ(store.read("ZONES1", "xmin0"), " 9");
    // The numeric reader accepts the leading blank that the text reader keeps.
    EXPECT_EQ(store.readInt32("ZONES1", "xmin0", 0), 9);
    // A key present with an empty value gives "", not the default.
    EXPECT_EQ(store.read("ZONES1", "seuil0", "default"), "");
    // "\n" is the escape of a line break; any other backslash stays.
    EXPECT_EQ(store.read("ZONES1", "Export"), "C:\\data\new");
}

TEST_F(SettingsStoreTest, MissingKeysAndUnreadableNumbersGiveTheDefault) {
    writeFile("[GENERAL]\nPortCom=abc\nImages=40000\nMedecin= 2 \n");
    SettingsStore store;
    EXPECT_EQ(store.read("GENERAL", "Nom(1)", "Docteur X"), "Docteur X");
    EXPECT_EQ(store.read("NOSECTION", "Langue", "Francais"), "Francais");
    // Without a default, a missing key gives a null string, which differs from the empty one
    // above.
    EXPECT_TRUE(store.read("GENERAL", "Missing").isNull());
    // "abc" does not parse, so the default 1 comes back.
    EXPECT_EQ(store.readInt16("GENERAL", "PortCom", 1), 1);
    // 40000 exceeds the 16-bit maximum of 32767, so readInt16 falls back to 0 while readInt32
    // returns the number.
    EXPECT_EQ(store.readInt16("GENERAL", "Images", 0), 0);
    EXPECT_EQ(store.readInt32("GENERAL", "Images", 0), 40000);
    // Blanks on both sides of " 2 " still parse to 2.
    EXPECT_EQ(store.readInt16("GENERAL", "Medecin", 1), 2);
    EXPECT_EQ(store.readInt32("GENERAL", "Def_Type", 4), 4);
}

TEST_F(SettingsStoreTest, ChangesKeepTheOtherKeysOfTheFile) {
    // Writing two keys must rewrite the file without losing the untouched ZONES2 section.
    writeFile("[GENERAL]\nLangue=English\n[ZONES2]\ngel1= 1\n");
    {
        SettingsStore store;
        store.write("GENERAL", "Langue", "Francais");
        store.write("GENERAL", "Def_Type", "3");
        store.sync();
    }
    SettingsStore reread;
    EXPECT_EQ(reread.read("GENERAL", "Langue"), "Francais");
    EXPECT_EQ(reread.read("GENERAL", "Def_Type"), "3");
    EXPECT_EQ(reread.read("ZONES2", "gel1"), " 1");
}

TEST_F(SettingsStoreTest, ADamagedFileNeitherCrashesNorHidesTheKeysItStillHolds) {
    // The damaged lines are an unterminated header, a line with no "=", an empty key, an empty
    // section name, and binary bytes with a NUL.
    const char damaged[] = "[GENERAL\nno equals sign\n=no key\n[]\n\xFF\xFE\x00\x01 binary\n";
    // sizeof - 1 keeps the embedded NUL, which a plain char* construction would stop at, and drops
    // only the terminator.
    QByteArray garbage(damaged, sizeof damaged - 1);
    garbage += "[FILTRAGE]\npassebas= 4\n[unterminated";
    writeFile(garbage);
    SettingsStore store;
    // The well-formed section after the garbage still reads.
    EXPECT_EQ(store.readInt32("FILTRAGE", "passebas", 0), 4);
    EXPECT_EQ(store.read("GENERAL", "Langue", "Francais"), "Francais");
    store.write("GENERAL", "Langue", "English");
    store.sync();
    SettingsStore reread;
    EXPECT_EQ(reread.read("GENERAL", "Langue"), "English");
    EXPECT_EQ(reread.read("FILTRAGE", "passebas"), " 4");
}

TEST_F(SettingsStoreTest, NamesTheFileCannotHoldAreRefused) {
    SettingsStore store;
    // Each name is tried as a section and as a key: empty, slash, "=", brackets, a line break, a
    // leading blank and a backslash.
    for (const char* bad : {"", "a/b", "a=b", "[x]", "a\nb", " lead", "back\\slash"}) {
        EXPECT_THROW(store.write(bad, "Langue", "x"), corvanta::Error) << bad;
        EXPECT_THROW(store.write("GENERAL", bad, "x"), corvanta::Error) << bad;
    }
}

TEST_F(SettingsStoreTest, AFailedWriteIsReported) {
    writeFile("[GENERAL]\nLangue=Francais\n");
    SettingsStore store;
    // The 200-letter value makes the file to write far longer than the 26 bytes now on disk.
    store.write("GENERAL", "Nom(1)", QString(200, u'x'));
    {
        // A full disk: the new file cannot be written whole.
        const corvanta::test::FileSizeLimit full(16);
        ASSERT_TRUE(full.ok());
        try {
            store.sync();
            ADD_FAILURE() << "sync reported success";
        } catch (const SettingsError& error) {
            // notSettings is false here, which tells an ordinary write failure apart from a link
            // to a non-settings file.
            EXPECT_FALSE(error.notSettings());
            EXPECT_EQ(error.source(), "Settings store");
            EXPECT_NE(error.description().find("Corvanta.ini"), std::string::npos);
        }
    }
    // After the failed sync the original bytes are intact, so a partial file never replaces them.
    EXPECT_EQ(fileBytes(), "[GENERAL]\nLangue=Francais\n");
}

// A link in place of the settings file is followed to a settings file (one kept under version
// control, say), never into anything else: that file is neither read nor written.
TEST_F(SettingsStoreTest, ALinkIsFollowedOnlyToASettingsFile) {
    // Needs CORVANTA_BUILD_DIR to point at a build holding data/Sinus.mdb.
    const QString database = home_.filePath("Sinus.mdb");
    ASSERT_TRUE(
        QFile::copy(qEnvironmentVariable("CORVANTA_BUILD_DIR") + "/data/Sinus.mdb", database));
    const QByteArray databaseBytes = bytesOf(database);
    const QString versioned = home_.filePath("versioned.ini");
    writeFile("[GENERAL]\nLangue=English\n");
    // Moves the seeded file aside so the store path can become a link to it.
    ASSERT_TRUE(QFile::rename(storePath(), versioned));
    auto linkTo = [&](const QString& target) {
        QFile::remove(storePath());
        ASSERT_TRUE(QFile::link(target, storePath()));
    };

    // Text that is not settings, and a small picture whose only line holds a "=".
    const QString script = home_.filePath("start.sh");
    const QString picture = home_.filePath("logo.jpg");
    // Both contain a "=" line yet must not pass as settings.
    for (const auto& [path, bytes] : {std::pair{script, QByteArray("cd /srv\nexport A=1\n")},
                                      std::pair{picture, QByteArray("\xFF\xD8\xFF\xE0=JFIF")}}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // versioned.ini comes last, so it receives the only write that reaches a real file.
    for (const QString& target : {database, script, picture, versioned}) {
        SCOPED_TRACE(target.toStdString());
        const bool settings = target == versioned;
        const QByteArray before = bytesOf(target);
        linkTo(target);
        {
            SettingsStore store;
            // A refused target reads as if empty, so the default comes back.
            EXPECT_EQ(store.read("GENERAL", "Langue", "none"), settings ? "English" : "none");
            store.write("GENERAL", "PortCom", "3");
            // A write to a refused target still shows in memory.
            EXPECT_EQ(store.read("GENERAL", "PortCom"), "3");
            EXPECT_NO_THROW(store.sync());
            // refusedFile names the link and its target joined by " → ", and is empty when the
            // target is a settings file.
            EXPECT_EQ(store.refusedFile(),
                      settings ? QString() : storePath() + QStringLiteral(" → ") + target);
        }
        // Sync leaves the link in place and does not swap a regular file in for it.
        EXPECT_TRUE(QFileInfo(storePath()).isSymLink());
        if (!settings) {
            EXPECT_EQ(bytesOf(target), before);
        }
    }
    // PortCom=3 is appended after the key that was already there.
    EXPECT_EQ(bytesOf(versioned), "[GENERAL]\nLangue=English\nPortCom=3\n");

    // Turned to the database while the program runs: said once, and the database kept.
    linkTo(versioned);
    SettingsStore store;
    store.write("GENERAL", "PortCom", "4");
    // The store opened on a settings file, and the link now points at the database before the
    // first sync.
    linkTo(database);
    try {
        store.sync();
        ADD_FAILURE() << "the settings were not kept, in silence";
    } catch (const SettingsError& error) {
        EXPECT_TRUE(error.notSettings());
        EXPECT_EQ(error.path(), storePath() + QStringLiteral(" → ") + database);
    }
    // The second sync after the swap succeeds without throwing: the refusal is reported only once.
    store.write("GENERAL", "PortCom", "5");
    EXPECT_NO_THROW(store.sync());
    EXPECT_EQ(bytesOf(database), databaseBytes);
    // With the Files filter the Corvanta folder is excluded and only the four planted files
    // remain, so any leftover temporary file would show here.
    EXPECT_EQ(
        QDir(home_.path()).entryList(QDir::Files | QDir::Hidden),
        QStringList({"logo.jpg", "Sinus.mdb", "start.sh", "versioned.ini"}));  // no temporary left
}

}  // namespace
