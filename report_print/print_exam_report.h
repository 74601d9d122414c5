#pragma once

#include <QString>

#include "report/exam_report.h"
#include "report_print/printed_report.h"

namespace corvanta::report {

// Prints the exam report of `input` with the table of `window` on the printer that
// openPrinter() gives: the default printer, or, without one, a PDF in `exportFolder` named
// as the report picture ("<Nom> <Prenom> <NN>.pdf", reportFileOf(): a file is replaced only
// where it holds this exam's report, else the report takes a free name). Returns the path of
// the PDF written, or an empty text when the page went to a printer. Any failure cancels the job
// (no file is left behind) and is a corvanta::Error.
QString printExamReport(const ExamReportInput& input, ReportWindow window,
                        const QString& exportFolder);

}  // namespace corvanta::report
