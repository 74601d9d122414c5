/*
 * Draws documents either on a system QPrinter or into an in-memory PDF, behind the platform page
 * interface. Each PrinterPage begins painting in its constructor and measures text from font
 * metrics taken at a fixed reference size, then scaled to the device's resolution. openPrinter
 * goes through a replaceable factory, which by default opens the default printer or falls back to
 * the PDF. finish() ends the painter, then writes the buffered bytes as a numbered new file or a
 * report file. Destroying a page whose document was not ended aborts the printer job and leaves
 * the PDF bytes unwritten.
 */
#include "report_print/printer_page.h"

#include <QBuffer>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

#include "platform/safe_file.h"
#include "report/page_fonts.h"
#include "report/painter_page.h"

namespace corvanta::report {

namespace {

using platform::OutputError;
using platform::OutputFailure;

// The PDF's resolution, returned by dotsPerInch() and so used by emScale() for every text measure.
constexpr int kPdfDotsPerInch = 600;
constexpr double kPdfMarginMillimetres = 5;
// Design metrics are read at a size where pixel rounding is lost in the fourth decimal.
constexpr double kReferencePixels = 1000;
// The source named in every OutputError thrown here.
const char* const kSource = "Printer";

// A PDF drawn into memory: its bytes reach the disk only once the document is whole.
struct PdfInMemory {
    // openPdfPrinter makes its file path absolute before the page is built.
    PdfTarget target;
    // The file written, once it is.
    QString written;
    // `bytes` is declared before `writer`, so the buffer exists when the writer is built on it and
    // is destroyed after it.
    QBuffer bytes;
    QPdfWriter writer{&bytes};
};

class PrinterPage : public PainterPage {
  public:
    // A started document on `printer`.
    explicit PrinterPage(std::unique_ptr<QPrinter> printer)
        : PainterPage(platform::freshPrinterState(), false), printer_(std::move(printer)) {
        // A failed begin throws from the constructor, so the destructor never runs; the members
        // already built, including the printer, are still freed.
        begin(*printer_, printer_->printerName());
    }
    // A started PDF document, written to its file at its end.
    explicit PrinterPage(std::unique_ptr<PdfInMemory> pdf)
        : PainterPage(platform::freshPrinterState(), false), pdf_(std::move(pdf)) {
        begin(pdf_->writer, pdf_->target.file);
    }

    // The PDF file written once the document ended; empty before and on a printer.
    QString written() const { return pdf_ ? pdf_->written : QString(); }

    // The painter is ended only if it is still active. A printer document not yet ended is aborted
    // first, so the partial job is cancelled. A PDF's bytes reach the disk only in finish(), so an
    // unfinished PDF leaves no file.
    ~PrinterPage() override {
        if (rawPainter().isActive()) {
            if (!pdf_ && !ended()) {
                printer_->abort();
            }
            rawPainter().end();
        }
    }

  protected:
    double dotsPerInch() const override {
        return pdf_ ? pdf_->writer.resolution() : printer_->resolution();
    }

    // For the PDF this is A4 less 5 mm on each side: 210 - 10 by 297 - 10, that is 200 x 287 mm.
    QSizeF printableMillimetres() const override {
        return device().pageLayout().paintRect(QPageLayout::Millimeter).size();
    }

    QFont fontFor(const platform::PageState& state) const override {
        QFont font = pageFont(state);
        // Without hinting, glyph advances are not snapped to device pixels, so widths scale in
        // proportion with the size.
        font.setHintingPreference(QFont::PreferNoHinting);
        font.setPointSizeF(state.fontSize);
        return font;
    }

    // Example: a 10 pt font at 600 dpi is 10 * 600 / 72 = 83.33 dots per em, so emScale is 0.0833.
    // An advance of 500 reference pixels is then about 41.7 dots.
    double textWidthDots(const QString& text) const override {
        return design().horizontalAdvance(text) * emScale();
    }

    // The height is ascent plus descent only; the font's leading is left out.
    double lineHeightDots() const override {
        return (design().ascent() + design().descent()) * emScale();
    }

    double ascentDots() const override { return design().ascent() * emScale(); }

    // A painter cannot be restarted mid-document on this device, so a reopen request fails the
    // document.
    void reopenPainter() override {
        throw OutputError(OutputFailure::PrinterStopped, kSource, target(), {});
    }

    void startSheet() override {
        QPagedPaintDevice& paged = pdf_ ? static_cast<QPagedPaintDevice&>(pdf_->writer) : *printer_;
        // newPage() returning false means the device refused the sheet, which is reported as a
        // stopped printer.
        if (!paged.newPage()) {
            throw OutputError(OutputFailure::PrinterStopped, kSource, target(), {});
        }
    }

    void finish() override {
        // The painter must end before the buffer holds a complete PDF. A printer that reports an
        // error state also fails the document, even after a successful end.
        if (!rawPainter().end() || (printer_ && printer_->printerState() == QPrinter::Error)) {
            throw OutputError(OutputFailure::PrinterStopped, kSource, target(), {});
        }
        // A numbered target never replaces a file and takes the first free number. Any other
        // target goes through writeReportFile, with its ReportFile when one is set, else its plain
        // file path.
        if (pdf_ && pdf_->target.numbered) {
            pdf_->written =
                platform::writeNewFile(pdf_->target.numbered, pdf_->bytes.data(), kSource);
        } else if (pdf_) {
            pdf_->written = writeReportFile(pdf_->target.report.value_or(pdf_->target.file),
                                            pdf_->bytes.data(), kSource);
        }
    }

  private:
    void begin(QPagedPaintDevice& device, const QString& name) {
        if (!rawPainter().begin(&device)) {
            throw OutputError(OutputFailure::PrinterStart, kSource, name, {});
        }
        rawPainter().setRenderHint(QPainter::Antialiasing, true);
    }

    // Exactly one of printer_ and pdf_ is set, one per constructor, so this and target() pick
    // whichever is present.
    const QPagedPaintDevice& device() const {
        return pdf_ ? static_cast<const QPagedPaintDevice&>(pdf_->writer) : *printer_;
    }

    // Used in error messages: the PDF's path, or the printer's name.
    QString target() const { return pdf_ ? pdf_->target.file : printer_->printerName(); }

    // The current font at the reference size, unhinted.
    const QFontMetricsF& design() const {
        const QFont& font = currentFont();
        // The cached metrics are rebuilt only when the current font differs from the one they were
        // built for.
        if (!design_ || designFont_ != font) {
            QFont reference = font;
            // A fixed pixel size makes the metrics independent of the device, with fontSize
            // applied later through emScale().
            reference.setPixelSize(static_cast<int>(kReferencePixels));
            design_.emplace(reference);
            designFont_ = font;
        }
        return *design_;
    }

    // Device pixels per reference pixel at the current size.
    double emScale() const { return state().fontSize * dotsPerInch() / 72.0 / kReferencePixels; }

    // Exactly one of these two members is non-null, chosen by the constructor used.
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<PdfInMemory> pdf_;
    mutable std::optional<QFontMetricsF> design_;
    mutable QFont designFont_;
};

std::unique_ptr<platform::Page> openSystemPrinter(const QPrinterInfo& info) {
    // HighResolution sets the printer to its device resolution, which dotsPerInch() then reads.
    auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setPageOrientation(QPageLayout::Portrait);
    return std::make_unique<PrinterPage>(std::move(printer));
}

OpenedPrinter openDefault(const PdfTarget& pdfIfNoPrinter) {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    // A machine without a default printer gets the PDF target; the printer case returns an empty
    // pdfFile.
    if (info.isNull()) {
        return openPdfDocument(pdfIfNoPrinter);
    }
    return {openSystemPrinter(info), QString()};
}

PrinterFactory& factory() {
    // A function-local static, built on first use, holds openDefault until replacePrinterFactory
    // swaps it.
    static PrinterFactory current = openDefault;
    return current;
}

}  // namespace

std::unique_ptr<platform::Page> openPdfPrinter(const PdfTarget& target) {
    // An empty file means no export folder was chosen; this fails before anything is allocated.
    if (target.file.isEmpty()) {
        throw OutputError(OutputFailure::NoFolder, kSource, {}, {});
    }
    auto pdf = std::make_unique<PdfInMemory>();
    pdf->target = target;
    pdf->target.file = QFileInfo(target.file).absoluteFilePath();
    // The buffer must be open for writing before the writer paints into it.
    pdf->bytes.open(QIODevice::WriteOnly);
    pdf->writer.setResolution(kPdfDotsPerInch);
    pdf->writer.setTitle(QFileInfo(target.file).completeBaseName());
    pdf->writer.setCreator(QStringLiteral("Corvanta"));
    // The report mark goes into the XMP metadata only when a report with a non-empty mark is
    // given.
    if (target.report && !target.report->mark.isEmpty()) {
        pdf->writer.setDocumentXmpMetadata(pdfReportMark(target.report->mark));
    }
    pdf->writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                          QMarginsF(kPdfMarginMillimetres, kPdfMarginMillimetres,
                                                    kPdfMarginMillimetres, kPdfMarginMillimetres),
                                          QPageLayout::Millimeter));
    return std::make_unique<PrinterPage>(std::move(pdf));
}

OpenedPrinter openPdfDocument(const PdfTarget& pdf) {
    return {openPdfPrinter(pdf), pdf.file};
}

QString writtenPdf(const platform::Page& page) {
    // Any other page type, such as a test's recording page, gives an empty name.
    const auto* printer = dynamic_cast<const PrinterPage*>(&page);
    return printer != nullptr ? printer->written() : QString();
}

OpenedPrinter openPrinter(const PdfTarget& pdfIfNoPrinter) {
    return factory()(pdfIfNoPrinter);
}

QString printDocument(const PdfTarget& pdfIfNoPrinter,
                      const std::function<void(platform::Page&)>& draw) {
    OpenedPrinter opened = openPrinter(pdfIfNoPrinter);
    draw(*opened.page);
    opened.page->endDocument();
    // An empty pdfFile means the document went to a printer, so no path is returned.
    if (opened.pdfFile.isEmpty()) {
        return QString();
    }
    // A numbered PDF takes its number only once it is written.
    const QString written = writtenPdf(*opened.page);
    return written.isEmpty() ? opened.pdfFile : written;
}

PrinterFactory replacePrinterFactory(PrinterFactory replacement) {
    // The current factory is moved out before the new one goes in; an empty replacement restores
    // openDefault.
    PrinterFactory previous = std::move(factory());
    factory() = replacement ? std::move(replacement) : PrinterFactory(openDefault);
    return previous;
}

}  // namespace corvanta::report
