#include "report/report_files.h"

#include <sys/stat.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <cerrno>

#include "platform/safe_file.h"

namespace corvanta::report {

namespace {

// The PDF writer puts the metadata before the pages: a mark is within the file's first bytes.
constexpr qint64 kPdfMarkWithin = 64 * 1024;
constexpr char kPdfMarkAttribute[] = " corvanta:exam=\"";
constexpr qint64 kRecordBytes = 1024;
constexpr auto kDigest = QCryptographicHash::Blake2b_256;
constexpr char kDigestKey[] = "Blake2b-256";

bool isRegularFile(const QString& path) {
    struct stat standing {};
    return ::lstat(QFile::encodeName(path).constData(), &standing) == 0 &&
           S_ISREG(standing.st_mode);
}

bool isBitmap(const QString& path) {
    return path.endsWith(QStringLiteral(".bmp"), Qt::CaseInsensitive);
}

// The record of the BMP `path`: a hidden file of its folder named after a digest of the
// picture's name, so that a name of any length gives one that fits.
QString recordOf(const QString& path) {
    const QFileInfo picture(path);
    return picture.dir().filePath(
        QStringLiteral(".corvanta.") +
        QString::fromLatin1(
            QCryptographicHash::hash(picture.fileName().toUtf8(), QCryptographicHash::Blake2b_160)
                .toHex()));
}

QByteArray recordText(const QString& examKey, const QByteArray& picture) {
    return QByteArray(kExamMarkKey) + ": " + examKey.toUtf8() + '\n' + kDigestKey + ": " +
           QCryptographicHash::hash(picture, kDigest).toHex() + '\n';
}

QString pdfMark(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray head = file.read(kPdfMarkWithin);
    const qsizetype start = head.indexOf(kPdfMarkAttribute);
    if (start < 0)
        return {};
    const qsizetype from = start + qsizetype(sizeof kPdfMarkAttribute) - 1;
    const qsizetype end = head.indexOf('"', from);
    return end < 0 ? QString() : QString::fromUtf8(head.mid(from, end - from));
}

// The key the BMP's record names, where the record's digest is that of the picture as it is
// now: a picture another program wrote since is not placed.
QString recordedMark(const QString& path) {
    const QString record = recordOf(path);
    QFile text(record);
    if (!isRegularFile(record) || !text.open(QIODevice::ReadOnly))
        return {};
    QString key;
    QByteArray digest;
    for (const QByteArray& line : text.read(kRecordBytes).split('\n')) {
        if (line.startsWith(QByteArray(kExamMarkKey) + ": "))
            key = QString::fromUtf8(line.mid(qsizetype(sizeof kExamMarkKey) + 1));
        else if (line.startsWith(QByteArray(kDigestKey) + ": "))
            digest = line.mid(qsizetype(sizeof kDigestKey) + 1);
    }
    QFile picture(path);
    QCryptographicHash hash(kDigest);
    if (key.isEmpty() || !picture.open(QIODevice::ReadOnly) || !hash.addData(&picture) ||
        hash.result().toHex() != digest)
        return {};
    return key;
}

}  // namespace

ReportFile reportFileOf(const QString& folder, const ExamRow& row, const QString& extension,
                        bool nameShared) {
    ReportFile file(examFile(folder, row, extension));
    file.examKey = row.value(QStringLiteral("Code_Examen")).toText();
    const QString keyed = examFile(folder, row, extension, true);
    struct stat standing {};
    const bool free =
        ::lstat(QFile::encodeName(file.path).constData(), &standing) != 0 && errno == ENOENT;
    // An exam whose reports already bear the keyed name keeps it: they do not split in two.
    if (free && !nameShared && !isRegularFile(keyed))
        file.keyedIfTaken = keyed;
    else if (free || examOfReportFile(file.path) != file.examKey)
        file.path = keyed;
    return file;
}

std::optional<QString> examOfReportFile(const QString& path) {
    if (!isRegularFile(path))
        return std::nullopt;
    QString key;
    if (path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        key = pdfMark(path);
    else if (path.endsWith(QStringLiteral(".jpg"), Qt::CaseInsensitive))
        key = QImageReader(path, "jpeg").text(QString::fromLatin1(kExamMarkKey));
    else if (isBitmap(path))
        key = recordedMark(path);
    return key.isEmpty() ? std::nullopt : std::optional<QString>(key);
}

QByteArray pdfExamMark(const QString& examKey) {
    return QByteArrayLiteral(
               "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
               "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
               "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
               "<rdf:Description rdf:about=\"\" "
               "xmlns:corvanta=\"urn:corvanta:report\"") +
           kPdfMarkAttribute + examKey.toHtmlEscaped().toUtf8() +
           QByteArrayLiteral("\"/>\n</rdf:RDF>\n</x:xmpmeta>\n<?xpacket end=\"r\"?>");
}

QString writeReportFile(const ReportFile& file, const QByteArray& bytes, const char* source) {
    using platform::Existing;
    const bool placed = file.keyedIfTaken.isEmpty()
                            ? platform::writeFileWhole(file.path, bytes, source)
                            : platform::writeFileWhole(file.path, bytes, source, Existing::Keep);
    const QString path = placed ? file.path : file.keyedIfTaken;
    if (!placed)
        platform::writeFileWhole(path, bytes, source);
    if (!file.examKey.isEmpty() && isBitmap(path)) {
        try {
            platform::writeFileWhole(recordOf(path), recordText(file.examKey, bytes), source);
        } catch (const platform::OutputError&) {
            // The picture is in place; without its record it is only not placed again, and
            // the exam's next picture takes the keyed name.
        }
    }
    return path;
}

}  // namespace corvanta::report
