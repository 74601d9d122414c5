/*
 * Opens one SQLite connection to a Corvanta file and guards it. The Connection behind it is held
 * by shared_ptr by Database, Watch, Reservation, Transaction and every recordset, so each of them
 * sees the same handle and the same closed state. The constructor checks that the file exists,
 * opens it read-write, checks its application_id mark and that it can be written, then installs a
 * rollback counter, the SQL functions and a large page cache. After that, statements get the
 * engine handle through Connection::handle, which refuses a closed connection or one reserved to
 * another thread. Transactions nest as numbered savepoints, with a BEGIN only when none is open.
 */
#include "platform/database.h"

#include <sqlite3.h>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include "platform/connection.h"
#include "platform/database_error.h"
#include "platform/error.h"
#include "platform/recordset.h"
#include "platform/sql_functions.h"
#include "platform/sqlite_statement.h"

namespace corvanta::platform {
namespace {

const std::string kSource = "Database";
// Number of every failure to open, whether the engine refused the file or the file turned out
// read-only.
constexpr int kCannotOpen = 3051;

// True for a letter or underscore followed by letters, digits and underscores: "Patients" and
// "_x1" pass, "1a", "dbo.Patients" and "Order Details" do not.
bool isPlainIdentifier(const QString& text) {
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return identifier.match(text).hasMatch();
}

// Always throws, with exactly one file named, so the DatabaseError constructor marks the failure
// as the connection's own file.
[[noreturn]] void fileFailure(int number, const QString& path, const QString& description,
                              DatabaseFailure failure, const std::string& engineText = {}) {
    throw DatabaseError(number, kSource, description.toStdString(), failure,
                        {QDir::toNativeSeparators(path)}, engineText);
}

[[noreturn]] void notCorvanta(const QString& path) {
    fileFailure(db_error::kNotADatabase, path, "'" + path + "' is not a Corvanta database.",
                DatabaseFailure::NotCorvanta);
}

void checkFileExists(const QString& path) {
    if (!QFileInfo(path).isFile()) {
        fileFailure(db_error::kFileNotFound, path, "Could not find file '" + path + "'.",
                    DatabaseFailure::Missing);
    }
}

// Reads the mark of schema `schema`; a file that is not SQLite fails the same way. A file
// the engine cannot read for another reason (busy, damaged, unreachable) fails as that.
void checkMark(sqlite3* db, const QString& schema, const QString& path) {
    std::int64_t mark = 0;
    try {
        Statement pragma(db, "PRAGMA " + quoteIdentifier(schema) + ".application_id", kSource);
        if (pragma.step())
            mark = pragma.column(0).toInt64();
    } catch (const DatabaseError& e) {
        // A busy, damaged or unreachable file keeps its own error instead of being called not
        // Corvanta.
        if (e.number() != SQLITE_NOTADB)
            throw;
        notCorvanta(path);
    } catch (const Error&) {
        notCorvanta(path);
    }
    if (mark != Database::kApplicationId)
        notCorvanta(path);
}

}  // namespace

// ---- Connection ------------------------------------------------------------------------

Connection::~Connection() {
    close();
}

sqlite3* Connection::handle(const std::string& source) const {
    if (db == nullptr)
        throw Error(db_error::kObjectClosed, source, "The database is closed.");
    // The acquire load pairs with the release store in Reservation, so a thread that sees the flag
    // also sees the owner stored before it. An owner of a default id matches no thread, so every
    // caller is refused.
    if (reserved.load(std::memory_order_acquire) &&
        owner.load(std::memory_order_relaxed) != std::this_thread::get_id())
        throw ConnectionReserved(source);
    return db;
}

void Connection::close() {
    // Statements still held by recordsets keep a zombie connection until they go.
    if (db != nullptr)
        sqlite3_close_v2(db);
    // Cleared even when already null, so a later handle() throws the closed error and a second
    // close does nothing.
    db = nullptr;
}

std::int64_t Connection::generation() const {
    // The change count only grows, even across a rollback that undoes changes, so each counted
    // rollback adds 2^40 to make the value differ. For example, 5 changes and 1 rollback give 5 +
    // 2^40. Changes below 2^40 never reach the rollback part.
    return sqlite3_total_changes64(handle("Database")) + (rollbacks << 40);
}

void Connection::run(const QString& sql, const std::string& source) {
    // Steps to the end and discards any rows, for statements run only for their effect.
    Statement statement(handle(source), sql, source);
    while (statement.step()) {
    }
}

Savepoint::Savepoint(Connection& connection, const std::string& source)
    : connection_(connection),
      source_(source),
      name_(QStringLiteral("corvanta_%1").arg(++connection.savepoints)) {
    connection_.run("SAVEPOINT " + name_, source_);
}

Savepoint::~Savepoint() {
    // A released savepoint, or one whose connection is closed, has nothing left to undo.
    if (done_ || connection_.db == nullptr)
        return;
    ++connection_.rollbacks;
    try {
        // ROLLBACK TO undoes the changes but leaves the savepoint on the stack; the RELEASE after
        // it removes the savepoint.
        connection_.run("ROLLBACK TO " + name_, source_);
        connection_.run("RELEASE " + name_, source_);
        return;
    } catch (const Error&) {
    }
    // The engine refused to go back (a damaged attached file, say). Left open, the
    // transaction would take every later write of the run and lose them all at the end:
    // it goes whole, and a savepoint or transaction around this one then fails to end.
    if (sqlite3_get_autocommit(connection_.db) == 0) {
        try {
            connection_.run(QStringLiteral("ROLLBACK"), source_);
        } catch (const Error&) {
            // Nothing is left to undo when even this fails.
        }
    }
}

void Savepoint::release() {
    connection_.run("RELEASE " + name_, source_);
    // Set only after RELEASE succeeds, so a failed release still leaves the destructor to roll
    // back.
    done_ = true;
}

// ---- Database --------------------------------------------------------------------------

Database::Database(const QString& path) : connection_(std::make_shared<Connection>()) {
    connection_->path = path;
    // Checked first because the engine is opened without a create flag; this turns an absent file
    // into Missing instead of an engine failure.
    checkFileExists(path);
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    // Kept even on failure, since the engine can return a handle alongside an error, and it must
    // be closed.
    connection_->db = db;
    if (rc != SQLITE_OK) {
        // Read before close(), which frees the handle the message and system error come from.
        const std::string message = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        const int system = db != nullptr ? sqlite3_system_errno(db) : 0;
        connection_->close();
        fileFailure(kCannotOpen, path,
                    "Could not open '" + path + "': " + QString::fromStdString(message),
                    classifyEngineFailure(rc, system, true).value_or(DatabaseFailure::Unreachable),
                    message);
    }
    // Extended codes let classifyEngineFailure and the callers tell apart cases such as a moved
    // file under a read-only code.
    sqlite3_extended_result_codes(db, 1);
    // A file locked by another connection is retried for up to 2000 ms before the statement fails
    // with busy.
    sqlite3_busy_timeout(db, 2000);
    try {
        checkMark(db, QStringLiteral("main"), path);
    } catch (const Error&) {
        connection_->close();
        throw;
    }
    // The engine may open a file read-only even when read-write is asked for, so this is checked
    // after the open succeeds.
    if (sqlite3_db_readonly(db, "main") == 1) {
        connection_->close();
        fileFailure(kCannotOpen, path,
                    "Could not open '" + path + "' for writing: the file is read-only.",
                    DatabaseFailure::ReadOnly);
    }
    // Fires when a transaction rolls back, adding to the count generation() uses. The raw
    // Connection pointer stays valid as long as the shared Connection lives.
    sqlite3_rollback_hook(
        db, [](void* connection) { ++static_cast<Connection*>(connection)->rollbacks; },
        connection_.get());
    registerSqlFunctions(db);
    // Up to 256 MB of pages, taken only as pages are read: the patients of a practice of
    // 1,000,000 fill about 110 MB, and a cache that holds them spares every search and list
    // refill a new read of the whole table from the file (a 64 MB cache tripled their time).
    connection_->run(QStringLiteral("PRAGMA cache_size = -262144"), kSource);
}

Database::~Database() {
    connection_->close();
}

const QString& Database::path() const {
    return connection_->path;
}

bool Database::isOpen() const {
    return connection_->db != nullptr;
}

void Database::close() {
    connection_->close();
}

int Database::execute(const QString& sql, const std::vector<Value>& parameters) {
    sqlite3* db = connection_->handle(kSource);
    Statement statement(db, sql, kSource);
    statement.bindAll(parameters);
    while (statement.step()) {
    }
    // sqlite3_changes keeps the count of the last writing statement, so a query would report a
    // stale count; read-only statements return 0 instead.
    return sqlite3_stmt_readonly(statement.handle()) != 0 ? 0 : sqlite3_changes(db);
}

Value Database::queryValue(const QString& sql, const std::vector<Value>& parameters) {
    Statement statement(connection_->handle(kSource), sql, kSource);
    statement.bindAll(parameters);
    // A statement that returns no column gives Null, just as one that returns no row.
    return statement.step() && statement.columnCount() > 0 ? statement.column(0) : Value();
}

std::int64_t Database::lastInsertKey() const {
    return sqlite3_last_insert_rowid(connection_->handle(kSource));
}

std::unique_ptr<Recordset> Database::openRecordset(const QString& sqlOrName,
                                                   const std::vector<Value>& parameters,
                                                   const QStringList& taken,
                                                   std::optional<MembershipPlan> plan) {
    // Leading and trailing blanks are dropped before the name test. "[Patients]" loses its
    // brackets and becomes SELECT * FROM with the name quoted. Text with spaces, dots or SQL
    // keywords is left as the query itself.
    QString sql = sqlOrName.trimmed();
    QString name = sql;
    if (name.startsWith(u'[') && name.endsWith(u']'))
        name = name.mid(1, name.size() - 2);
    if (isPlainIdentifier(name))
        sql = "SELECT * FROM " + quoteIdentifier(name);
    return std::unique_ptr<Recordset>(
        new Recordset(connection_, sql, parameters, taken, std::move(plan)));
}

void Database::attach(const QString& path, const QString& alias) {
    // The alias is spliced into the ATTACH text, quoted, so only plain identifiers are taken.
    if (!isPlainIdentifier(alias)) {
        throw Error(db_error::kInvalidArgument, kSource,
                    ("'" + alias + "' is not a valid database alias.").toStdString());
    }
    // The attachment reads the other file alone (its schema, then its mark): whatever file
    // fails meanwhile is that one, though the engine names every file of the connection.
    try {
        checkFileExists(path);
        try {
            // The path is bound as a parameter rather than spliced into the SQL.
            execute(QStringLiteral("ATTACH DATABASE ? AS ") + quoteIdentifier(alias), {path});
        } catch (const Error& e) {
            // notCorvanta throws a DatabaseError, which the outer handler below re-labels as the
            // attached file's.
            if (e.number() == SQLITE_NOTADB)
                notCorvanta(path);
            throw;
        }
        try {
            // Reads the mark of the new schema only; the handle is used directly because execute
            // just went through handle().
            checkMark(connection_->db, alias, path);
        } catch (const Error&) {
            // Detaches first so that a file without the mark is not left readable under the alias.
            detach(alias);
            throw;
        }
    } catch (const DatabaseError& e) {
        // Every DatabaseError from here on, including Missing and NotCorvanta, names only `path`
        // as Attached. Other Errors pass through unchanged.
        throw e.ofAttachedFile(path);
    }
}

void Database::detach(const QString& alias) {
    execute(QStringLiteral("DETACH DATABASE ") + quoteIdentifier(alias));
}

Database::Watch::Watch(Database& database, std::function<bool()> continuer)
    : connection_(database.connection_), continuer_(std::move(continuer)) {
    // The handler runs every 4000 engine instructions, and a nonzero return interrupts the
    // statement. It receives `this`, which stays valid because a Watch can be neither copied nor
    // moved. A second Watch replaces the first's handler, and destroying either removes it.
    sqlite3_progress_handler(
        connection_->handle(kSource), 4000,
        [](void* watch) {
            try {
                return static_cast<Watch*>(watch)->continuer_() ? 0 : 1;
            } catch (...) {
                // Nothing may cross the engine's frames: stop the statement instead.
                return 1;
            }
        },
        this);
}

Database::Watch::~Watch() {
    // On a closed connection there is no handler left to remove.
    if (connection_->db != nullptr)
        sqlite3_progress_handler(connection_->db, 0, nullptr, nullptr);
}

ConnectionReserved::ConnectionReserved(const std::string& source)
    : Error(db_error::kLocked, source, "The database is in use by a task under way.") {}

Database::Reservation::Reservation(Database& database, std::thread::id owner)
    : connection_(database.connection_),
      wasReserved_(connection_->reserved.load(std::memory_order_acquire)),
      previousOwner_(connection_->owner.load(std::memory_order_relaxed)) {
    // Only the thread that currently owns the reservation may nest one, even if it then names
    // another owner.
    if (wasReserved_ && previousOwner_ != std::this_thread::get_id())
        throw ConnectionReserved(kSource);
    // The owner is stored before the release store of the flag, so readers that see the flag set
    // also see this owner.
    connection_->owner.store(owner, std::memory_order_relaxed);
    connection_->reserved.store(true, std::memory_order_release);
}

Database::Reservation::~Reservation() {
    // Restores the outer reservation's owner and flag, so a nested reservation ends with the
    // connection reserved as it was before.
    connection_->reserved.store(false, std::memory_order_relaxed);
    connection_->owner.store(previousOwner_, std::memory_order_relaxed);
    connection_->reserved.store(wasReserved_, std::memory_order_release);
}

Database::Transaction::Transaction(Database& database, Lock lock)
    : connection_(database.connection_) {
    // handle() here also refuses a closed or reserved connection. BEGIN runs only when no
    // transaction is open; inside one, or for Deferred, the savepoint alone groups the writes, and
    // an outermost SAVEPOINT opens the engine's transaction itself.
    if (lock != Lock::Deferred && sqlite3_get_autocommit(connection_->handle(kSource)) != 0) {
        connection_->run(lock == Lock::Immediate ? QStringLiteral("BEGIN IMMEDIATE")
                                                 : QStringLiteral("BEGIN EXCLUSIVE"),
                         kSource);
        begun_ = true;
    }
    try {
        savepoint_ = std::make_unique<Savepoint>(*connection_, kSource);
    } catch (const Error&) {
        // Undoes the BEGIN this transaction made, so a failed construction leaves no transaction
        // open.
        if (begun_)
            connection_->run(QStringLiteral("ROLLBACK"), kSource);
        throw;
    }
}

Database::Transaction::~Transaction() {
    // The savepoint goes first, rolling back to its start unless it was released, before the
    // engine's own transaction is rolled back.
    savepoint_.reset();
    // The engine may already have ended the transaction, for example when a savepoint's fallback
    // ROLLBACK ran, and then autocommit is nonzero.
    if (!begun_ || committed_ || connection_->db == nullptr ||
        sqlite3_get_autocommit(connection_->db) != 0)
        return;
    ++connection_->rollbacks;
    try {
        connection_->run(QStringLiteral("ROLLBACK"), kSource);
    } catch (const Error&) {
        // The engine has already ended the transaction when this fails.
    }
}

void Database::Transaction::commit() {
    // Released first: for an outermost savepoint without BEGIN, this RELEASE commits.
    savepoint_->release();
    if (begun_)
        connection_->run(QStringLiteral("COMMIT"), kSource);
    // Set only after COMMIT succeeds, so a failed COMMIT is rolled back by the destructor.
    committed_ = true;
}

}  // namespace corvanta::platform
