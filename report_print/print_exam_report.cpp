#include "report_print/print_exam_report.h"

#include "platform/error.h"
#include "report/exam_report.h"
#include "report/report_files.h"
#include "report/report_texts.h"
#include "report_print/printer_page.h"

namespace corvanta::report {

QString printExamReport(const ExamReportInput& input, ReportWindow window,
                        const QString& exportFolder) {
    // Without an export folder only a real printer can take the report.
    OpenedPrinter printer =
        openPrinter(exportFolder.isEmpty()
                        ? PdfTarget()
                        : PdfTarget(reportFileOf(exportFolder, input.row, QStringLiteral(".pdf"),
                                                 input.fileNameShared)));
    Imprimer_Compte_Rendu(*printer.page, input, printedReport(window));
    // Another name, where something took the one chosen while the page was drawn.
    const QString written = writtenPdf(*printer.page);
    return written.isEmpty() ? printer.pdfFile : written;
}

}  // namespace corvanta::report
