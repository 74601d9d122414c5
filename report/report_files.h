#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "report/exam_report.h"

namespace corvanta::report {

// The COM text (JPEG) and the key of the record (BMP) that name the exam a report holds.
inline constexpr char kExamMarkKey[] = "Corvanta-Exam";

// A report file to write: where it goes, and the exam whose report it holds.
struct ReportFile {
    // A file of no exam: written at `path`, replacing a file of that name, without a mark.
    ReportFile(QString path) : path(std::move(path)) {}

    QString path;
    // The key of the exam (Code_Examen) the file is marked with; empty for no mark.
    QString examKey;
    // Set when `path` is the plain name and nothing stood there when it was chosen: the keyed
    // name the report takes instead if something took the plain one by the time it is written.
    QString keyedIfTaken;
};

// The file of `folder` an exam's report (`extension` ".pdf", ".jpg" or ".bmp") goes to. Its
// plain name (examFile()) where a file of that name holds this exam's report, and where
// nothing stands there while no other exam of the database would take that name
// (`nameShared` false) and the exam has no report of the keyed name; the keyed name in
// every other case: a file there of another exam, or one that cannot be placed (an older
// build's, another program's, a folder, a link).
// The row's Code_Examen identifies the exam; a row without one is an Error.
ReportFile reportFileOf(const QString& folder, const ExamRow& row, const QString& extension,
                        bool nameShared);

// The key of the exam whose report the regular file `path` holds, as the file tells: a PDF
// by the mark in its metadata, a JPEG by its comment, a BMP by the record kept beside it
// (a hidden file of the same folder, holding the exam's key and a digest of the picture).
// Absent for anything else: no file, no regular file, no mark, a BMP changed since.
std::optional<QString> examOfReportFile(const QString& path);

// The metadata packet (XMP) that marks a PDF as the report of exam `examKey`.
QByteArray pdfExamMark(const QString& examKey);

// Writes a report's bytes (the PDF or JPEG already marked) whole as
// platform::writeFileWhole does: at `file.path`, or, when something took a plain name chosen
// free, at `file.keyedIfTaken`; a marked BMP's record beside it. Returns the path written.
// A failure is a platform::OutputError.
QString writeReportFile(const ReportFile& file, const QByteArray& bytes, const char* source);

}  // namespace corvanta::report
