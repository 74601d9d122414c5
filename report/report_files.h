#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

#include "report/exam_report.h"

namespace corvanta::report {

// The COM text (JPEG) and the key of the record (BMP) that carry a report file's mark. Files
// of earlier builds carry their exam's key alone under "Corvanta-Exam": that name is never
// read, so such a file is one no exam can place.
inline constexpr char kReportMarkKey[] = "Corvanta-Report";

// A report file to write: where it goes, and the exam whose report it holds.
struct ReportFile {
    // A file of no exam: written at `path`, replacing a file of that name, without a mark.
    ReportFile(QString path) : path(std::move(path)) {}

    QString path;
    // The mark (reportMark()) the file is written with; empty for no mark.
    QString mark;
    // Set where `path` holds nothing of this exam: the names the report may take, named(1)
    // being `path`; it goes to the first of them that nothing takes at the rename. Unset,
    // `path` (this exam's own earlier report, or a file of no exam) is replaced.
    std::function<QString(int number)> named;
};

// What a report file carries to say which exam of which patient it was written for: the
// exam's key (Code_Examen), a blank, and a digest of the exam's key, type, number and date
// and of its patient's key, surname, given name and birth date as the row holds them now (a
// column the row lacks counts as empty). A key given again to another exam (an import, a
// second workstation writing to the same folder) never gives the same mark; a correction of
// one of those columns does not either, so the exam's next report takes another name.
// A row without Code_Examen is an Error.
QString reportMark(const ExamRow& row);

// The file of `folder` an exam's report (`extension` ".pdf", ".jpg" or ".bmp") goes to.
// Only a file that carries this exam's mark is replaced: its plain name (examFile()) where
// that file holds its report, else the name of its keyed series ("… #<key>", "… #<key>
// (2)"…) that does. Otherwise a new file, never written over anything: the plain name where
// nothing stands there while no other exam of the database would take that name
// (`nameShared` false), else the first name of the keyed series that nothing takes. The
// series is looked at up to its first free name.
ReportFile reportFileOf(const QString& folder, const ExamRow& row, const QString& extension,
                        bool nameShared);

// The mark the regular file `path` carries, as the file tells: a PDF in its metadata, a JPEG
// in its comment, a BMP in the record kept beside it (a hidden file of the same folder,
// holding the mark and a digest of the picture). Absent for anything else: no file, no
// regular file, no mark or one of an earlier build's form, a BMP changed since.
std::optional<QString> markOfReportFile(const QString& path);

// The metadata packet (XMP) that gives a PDF the mark `mark`.
QByteArray pdfReportMark(const QString& mark);

// Writes a report's bytes (the PDF or JPEG already marked) whole as platform::writeFileWhole
// does: over `file.path`, or, with `file.named`, as a new file under the first of those names
// that nothing takes (platform::writeNewFile); a marked BMP's record beside it. Returns the
// path written. A failure is a platform::OutputError.
QString writeReportFile(const ReportFile& file, const QByteArray& bytes, const char* source);

}  // namespace corvanta::report
