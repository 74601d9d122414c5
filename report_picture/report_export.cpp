/*
 * Checks the export folder and format index and drives the export of a report picture:
 * exportPicture refuses before drawing when the folder is blank or is the program folder, then
 * draws on a canvas, puts the picture on the clipboard and writes a file through the outlet only
 * when the format index names a format.
 */
#include "report_picture/report_export.h"

#include <QDir>
#include <QFileInfo>

#include "report_picture/canvas_page.h"

namespace corvanta::report {

namespace {

// A canonical path resolves links but is empty for a path that does not exist, so a missing folder
// is compared by its cleaned absolute path.
QString normalFolder(const QString& folder) {
    const QFileInfo info(QDir::cleanPath(QDir(folder).absolutePath()));
    const QString resolved = info.canonicalFilePath();
    return resolved.isEmpty() ? info.absoluteFilePath() : resolved;
}

void dropTrailingSeparator(QString& folder) {
    // Only one trailing forward slash goes, and a lone "/" is kept: "exports/" becomes "exports".
    if (folder.size() > 1 && folder.endsWith(u'/')) {
        folder.chop(1);
    }
}

}  // namespace

bool isProgramFolder(const QString& exportFolder, const QString& programFolder) {
    return !exportFolder.trimmed().isEmpty() &&
           normalFolder(exportFolder) == normalFolder(programFolder);
}

std::optional<PictureFormat> formatOfIndex(int index) {
    switch (index) {
        case 0:
            return PictureFormat::Jpeg;
        case 1:
            return PictureFormat::Bmp;
        default:
            return std::nullopt;
    }
}

ExportOutcome exportPicture(const ExamReportInput& input, PictureDrawer draw, QString& exportFolder,
                            const QString& programFolder, int formatIndex,
                            const PictureOutlet& outlet) {
    using Kind = ExportOutcome::Kind;
    if (exportFolder.trimmed().isEmpty()) {
        return {Kind::NoFolder, {}};
    }
    if (isProgramFolder(exportFolder, programFolder)) {
        return {Kind::ProgramFolder, {}};
    }
    CanvasPage canvas;
    draw(input, canvas);
    const QImage& picture = canvas.image();
    outlet.clipboard(picture);
    dropTrailingSeparator(exportFolder);
    const std::optional<PictureFormat> format = formatOfIndex(formatIndex);
    if (!format) {
        return {Kind::ClipboardOnly, {}};
    }
    const ReportFile file =
        reportFileOf(exportFolder, input.row, pictureExtension(*format), input.fileNameShared);
    return {Kind::Written, outlet.writer(picture, file, *format)};
}

}  // namespace corvanta::report
