/*
 * Runs the stock sqlite3 shell on a database file, outside the program's own connection. Shell
 * feeds it SQL and returns its non-empty output lines. Ecrire_Ailleurs uses Shell to make a write
 * from another process.
 */
#include "tests/support/sqlite_shell.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>

namespace corvanta::test {

QStringList Shell(const QString& fichier, const QString& sql) {
    if (QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty()) {
        ADD_FAILURE() << "the sqlite3 shell is missing (scripts/install-deps installs it)";
        return {};
    }
    QProcess shell;
    shell.start(QStringLiteral("sqlite3"),
                {QStringLiteral("-batch"), QStringLiteral("-bail"), fichier});
    shell.write(sql.toUtf8());
    // Closing standard input ends the batch; without it the shell would wait until the timeout.
    shell.closeWriteChannel();
    EXPECT_TRUE(shell.waitForFinished(30000));
    EXPECT_EQ(shell.exitCode(), 0) << shell.readAllStandardError().toStdString();
    return QString::fromUtf8(shell.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

void Ecrire_Ailleurs(const QString& fichier) {
    // The same text written back: a page is written all the same, and nothing changes.
    Shell(fichier, QStringLiteral("BEGIN IMMEDIATE; UPDATE Langues SET Anglais = Anglais WHERE "
                                  "rowid = (SELECT min(rowid) FROM Langues); COMMIT;"));
}

}  // namespace corvanta::test
