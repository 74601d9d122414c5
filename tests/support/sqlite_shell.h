#pragma once

#include <QString>
#include <QStringList>

namespace corvanta::test {

// What the stock sqlite3 shell prints for `sql` on `fichier`, one line per row. The
// shell stops at the first failing statement, which fails the test with its message.
QStringList Shell(const QString& fichier, const QString& sql);

// The stock shell writes to `fichier` in a transaction of its own, as another copy of the
// program would, without waiting: fails the test while anything holds the file's lock.
void Ecrire_Ailleurs(const QString& fichier);

}  // namespace corvanta::test
