#include "report/report_files.h"

#include <sys/stat.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include "platform/safe_file.h"

namespace corvanta::report {

namespace {

// The PDF writer puts the metadata before the pages: a mark is within the file's first bytes.
constexpr qint64 kPdfMarkWithin = 64 * 1024;
constexpr char kPdfMarkAttribute[] = " corvanta:report=\"";
constexpr qint64 kRecordBytes = 1024;
constexpr auto kDigest = QCryptographicHash::Blake2b_256;
constexpr char kDigestKey[] = "Blake2b-256";
// How far the keyed series is looked at: as far as platform::writeNewFile tries names.
constexpr int kMostKeyedNames = 1000;

// What says which exam of which patient a report was written for.
constexpr const char* kIdentity[] = {
    "Code_Examen",   "Code_Type",   "Num_Examen",     "Date_Examen",
    "Code_ Patient", "Nom_Patient", "Prenom_Patient", "Date_Naissance_Patient",
};

// Something stands at `path`: a file of any kind, a link, a folder. A name the system cannot
// look at is taken as free: the write then says why it cannot go there.
bool standing(const QString& path) {
    struct stat found {};
    return ::lstat(QFile::encodeName(path).constData(), &found) == 0;
}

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

QByteArray recordText(const QString& mark, const QByteArray& picture) {
    return QByteArray(kReportMarkKey) + ": " + mark.toUtf8() + '\n' + kDigestKey + ": " +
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

// The mark the BMP's record names, where the record's digest is that of the picture as it is
// now: a picture another program wrote since is not placed.
QString recordedMark(const QString& path) {
    const QString record = recordOf(path);
    QFile text(record);
    if (!isRegularFile(record) || !text.open(QIODevice::ReadOnly))
        return {};
    QString mark;
    QByteArray digest;
    for (const QByteArray& line : text.read(kRecordBytes).split('\n')) {
        if (line.startsWith(QByteArray(kReportMarkKey) + ": "))
            mark = QString::fromUtf8(line.mid(qsizetype(sizeof kReportMarkKey) + 1));
        else if (line.startsWith(QByteArray(kDigestKey) + ": "))
            digest = line.mid(qsizetype(sizeof kDigestKey) + 1);
    }
    QFile picture(path);
    QCryptographicHash hash(kDigest);
    if (mark.isEmpty() || !picture.open(QIODevice::ReadOnly) || !hash.addData(&picture) ||
        hash.result().toHex() != digest)
        return {};
    return mark;
}

}  // namespace

QString reportMark(const ExamRow& row) {
    QCryptographicHash identity(kDigest);
    for (const char* column : kIdentity) {
        const QString name = QString::fromLatin1(column);
        const QByteArray value =
            row.has(name) ? row.optionalText(name).value_or(QString()).toUtf8() : QByteArray();
        identity.addData(QByteArray::number(value.size()) + ':' + value);
    }
    return row.value(QStringLiteral("Code_Examen")).toText() + u' ' +
           QString::fromLatin1(identity.result().toHex());
}

ReportFile reportFileOf(const QString& folder, const ExamRow& row, const QString& extension,
                        bool nameShared) {
    const QString mark = reportMark(row);
    const auto keyed = [folder, row, extension](int copy) {
        return examFile(folder, row, extension, copy);
    };
    const auto own = [&mark](const QString& path) {
        ReportFile file(path);
        file.mark = mark;
        return file;
    };
    const QString plain = examFile(folder, row, extension);
    if (markOfReportFile(plain) == mark)
        return own(plain);
    // An exam whose reports bear a name of its keyed series keeps it: they do not multiply.
    int free = 1;
    for (; free <= kMostKeyedNames; ++free) {
        const QString path = keyed(free);
        if (!standing(path))
            break;
        if (markOfReportFile(path) == mark)
            return own(path);
    }
    const bool plainFirst = !nameShared && !standing(plain);
    ReportFile file = own(plainFirst ? plain : keyed(free));
    // Names taken by the time of the rename send the report on along the series.
    const int skipped = plainFirst ? free - 2 : free - 1;
    file.named = [keyed, first = file.path, skipped](int number) {
        return number == 1 ? first : keyed(number + skipped);
    };
    return file;
}

std::optional<QString> markOfReportFile(const QString& path) {
    if (!isRegularFile(path))
        return std::nullopt;
    QString mark;
    if (path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        mark = pdfMark(path);
    else if (path.endsWith(QStringLiteral(".jpg"), Qt::CaseInsensitive))
        mark = QImageReader(path, "jpeg").text(QString::fromLatin1(kReportMarkKey));
    else if (isBitmap(path))
        mark = recordedMark(path);
    return mark.isEmpty() ? std::nullopt : std::optional<QString>(mark);
}

QByteArray pdfReportMark(const QString& mark) {
    return QByteArrayLiteral(
               "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
               "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
               "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
               "<rdf:Description rdf:about=\"\" "
               "xmlns:corvanta=\"urn:corvanta:report\"") +
           kPdfMarkAttribute + mark.toHtmlEscaped().toUtf8() +
           QByteArrayLiteral("\"/>\n</rdf:RDF>\n</x:xmpmeta>\n<?xpacket end=\"r\"?>");
}

QString writeReportFile(const ReportFile& file, const QByteArray& bytes, const char* source) {
    QString path = file.path;
    if (file.named)
        path = platform::writeNewFile(file.named, bytes, source);
    else
        platform::writeFileWhole(path, bytes, source);
    if (!file.mark.isEmpty() && isBitmap(path)) {
        try {
            platform::writeFileWhole(recordOf(path), recordText(file.mark, bytes), source);
        } catch (const platform::OutputError&) {
            // The picture is in place; without its record it is only not placed again, and
            // the exam's next picture takes another name.
        }
    }
    return path;
}

}  // namespace corvanta::report
