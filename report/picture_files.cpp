/*
 * Turns report pictures into files and clipboard contents. Names are made safe by safeFileName,
 * fitted by fileName and placed in a folder by fileInFolder before a path is chosen. writePicture
 * encodes the picture fully in memory before handing the bytes to writeReportFile, so a failed
 * encoding touches no file. Clipboard reads and writes both go through one helper that needs a GUI
 * application, and every failure here is a platform::OutputError with the "Export" source.
 */
#include "report/picture_files.h"

#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageWriter>

#include "platform/safe_file.h"

namespace corvanta::report {

namespace {

using platform::OutputError;
using platform::OutputFailure;

constexpr int kJpegQuality = 90;
const char* const kSource = "Export";

// The clipboard exists only when the application object is a QGuiApplication. In a console
// process, or before any application exists, the cast yields null and a Clipboard failure is
// thrown instead of calling QGuiApplication::clipboard().
QClipboard& clipboard() {
    QClipboard* board = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                            ? QGuiApplication::clipboard()
                            : nullptr;
    if (board == nullptr) {
        throw OutputError(OutputFailure::Clipboard, kSource, {}, {});
    }
    return *board;
}

}  // namespace

QString pictureExtension(PictureFormat format) {
    return format == PictureFormat::Jpeg ? QStringLiteral(".jpg") : QStringLiteral(".bmp");
}

QString safeFileName(const QString& name) {
    static const QString kForbidden = QStringLiteral("/\\:*?\"<>|");
    QString safe = name;
    for (QChar& c : safe) {
        // Each character is replaced in place, so the length is kept, one QChar for one: "a/b:c"
        // becomes "a_b_c".
        if (c.category() == QChar::Other_Control || kForbidden.contains(c)) {
            c = u'_';
        }
    }
    return safe;
}

QString fileName(const QString& name, const QString& kept) {
    return platform::fitFileName(safeFileName(name), safeFileName(kept));
}

QString fileInFolder(const QString& folder, const QString& name, const QString& kept) {
    if (folder.trimmed().isEmpty()) {
        throw OutputError(OutputFailure::NoFolder, kSource, {}, {});
    }
    const QString safe = fileName(name, kept);
    const QDir dir(folder);
    const QString path = dir.absoluteFilePath(safe);
    const QFileInfo file(path);
    // The resolved file must sit directly in the folder. An empty name, "." or ".." would resolve
    // to the folder itself or its parent, and comparing cleaned parent paths catches any other
    // name that resolves elsewhere.
    if (safe.isEmpty() || safe == u"." || safe == u".." ||
        QDir::cleanPath(file.absolutePath()) != QDir::cleanPath(dir.absolutePath())) {
        // The error names the path as asked for, the raw name and kept part joined to the folder,
        // not the fitted one.
        throw OutputError(OutputFailure::BadName, kSource, dir.filePath(name + kept), {});
    }
    return path;
}

QString writePicture(const QImage& picture, const ReportFile& file, PictureFormat format) {
    QBuffer encoded;
    encoded.open(QIODevice::WriteOnly);
    QImageWriter writer(&encoded, format == PictureFormat::Jpeg ? "jpeg" : "bmp");
    if (format == PictureFormat::Jpeg) {
        writer.setQuality(kJpegQuality);
        // Quality and the mark apply only to JPEG. A BMP carries no text here, and its mark is
        // kept by writeReportFile in a record beside the file.
        if (!file.mark.isEmpty()) {
            writer.setText(QString::fromLatin1(kReportMarkKey), file.mark);
        }
    }
    if (!writer.write(picture)) {
        throw OutputError(OutputFailure::WriteFailed, kSource, file.path,
                          writer.errorString().toStdString());
    }
    return writeReportFile(file, encoded.data(), kSource);
}

void putPictureOnClipboard(const QImage& picture) {
    QClipboard& board = clipboard();
    board.clear();
    board.setImage(picture);
    // The clipboard is read back and only the size compared. A clipboard that did not keep the
    // image shows a different, often empty, size and becomes a Clipboard failure.
    if (board.image().size() != picture.size()) {
        throw OutputError(OutputFailure::Clipboard, kSource, {}, {});
    }
}

QImage pictureOnClipboard() {
    QImage picture = clipboard().image();
    if (picture.isNull()) {
        throw OutputError(OutputFailure::Clipboard, kSource, {}, "the clipboard holds no picture");
    }
    return picture;
}

}  // namespace corvanta::report
