/*
 * Builds DatabaseError values and maps engine results onto the DatabaseFailure kinds a window can
 * explain. The constructor marks a failure Own or Unsure from how many files it names, and
 * ofOwnFile or ofAttachedFile narrow a copy once a caller knows which file was touched.
 * classifyEngineFailure sorts by the primary result code. It refines I/O and open failures with
 * the system error number and whether the file is still at its path. databaseFiles gives the list
 * of files an Unsure failure names.
 */
#include "platform/database_error.h"

#include <sqlite3.h>

#include <QDir>
#include <cerrno>

namespace corvanta::platform {

DatabaseError::DatabaseError(int number, std::string source, const std::string& description,
                             DatabaseFailure failure, QStringList files, std::string engineText,
                             std::vector<MissingObject> missing)
    : Error(number, std::move(source), description),
      failure_(failure),
      files_(std::move(files)),
      failedFile_(files_.size() > 1 ? FailedFile::Unsure : FailedFile::Own),
      engineText_(std::move(engineText)),
      missing_(std::move(missing)) {}

DatabaseError DatabaseError::ofOwnFile() const {
    DatabaseError own = *this;
    // Keeps only the first name, the "main" file, which databaseFiles lists first; an empty list
    // stays empty.
    own.files_ = files_.mid(0, 1);
    own.failedFile_ = FailedFile::Own;
    return own;
}

DatabaseError DatabaseError::ofAttachedFile(const QString& path) const {
    DatabaseError attached = *this;
    // Native separators, as fileFailure uses for the connection's own file.
    attached.files_ = QStringList{QDir::toNativeSeparators(path)};
    attached.failedFile_ = FailedFile::Attached;
    return attached;
}

std::optional<DatabaseFailure> classifyEngineFailure(int extendedCode, int systemErrno,
                                                     bool fileThere) {
    // The low byte of an extended code is its primary code, so for example SQLITE_IOERR_SHORT_READ
    // falls under SQLITE_IOERR.
    switch (extendedCode & 0xFF) {
        case SQLITE_BUSY:
            return DatabaseFailure::Busy;
        case SQLITE_FULL:
            return DatabaseFailure::Full;
        case SQLITE_READONLY:
            return extendedCode == SQLITE_READONLY_DBMOVED ? DatabaseFailure::Moved
                                                           : DatabaseFailure::ReadOnly;
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return DatabaseFailure::Damaged;
        case SQLITE_IOERR:
        case SQLITE_CANTOPEN:
            break;
        default:
            return std::nullopt;
    }
    // Memory ran out, which says nothing about the file.
    if (extendedCode == SQLITE_IOERR_NOMEM)
        return std::nullopt;
    if (extendedCode == SQLITE_IOERR_SHORT_READ)
        return DatabaseFailure::Damaged;  // the file ends before its own pages do
    // The engine's code for a failed read or write says no more: the system's and the
    // file's state do.
    if (systemErrno == ENOSPC || systemErrno == EFBIG || systemErrno == EDQUOT)
        return DatabaseFailure::Full;
    // Once a full volume is ruled out, a file gone from its path means it was moved or deleted.
    if (!fileThere)
        return DatabaseFailure::Moved;
    // A journal that cannot be made beside the file: its folder or volume takes no writes.
    if (systemErrno == EROFS || systemErrno == EACCES || systemErrno == EPERM ||
        (extendedCode & 0xFF) == SQLITE_CANTOPEN)
        return DatabaseFailure::ReadOnly;
    return DatabaseFailure::Unreachable;
}

QStringList databaseFiles(sqlite3* db) {
    QStringList files;
    // sqlite3_db_name returns null past the last schema, which ends the loop; a null handle yields
    // an empty list.
    for (int i = 0; db != nullptr; ++i) {
        const char* schema = sqlite3_db_name(db, i);
        if (schema == nullptr)
            break;
        // Index 1 is the "temp" schema, which is skipped. In-memory schemas have an empty name and
        // are skipped below.
        const char* file = i == 1 ? nullptr : sqlite3_db_filename(db, schema);
        if (file != nullptr && *file != '\0')
            files << QDir::toNativeSeparators(QString::fromUtf8(file));
    }
    return files;
}

}  // namespace corvanta::platform
