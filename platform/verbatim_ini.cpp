/*
 * Provides a QSettings format that reads and writes INI text exactly as written, and a check that
 * decides whether a settings path may be replaced. readVerbatimIni turns each "key=value" line
 * into a "section/key" entry with its value unescaped. writeVerbatimIni splits each key at its
 * first slash, escapes values and writes one block per section; it refuses to write when
 * foreignSettingsFile() names the device's file. verbatimIniFormat registers the reader and writer
 * once and returns the same format on every call.
 */
#include "platform/verbatim_ini.h"

#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringList>

namespace corvanta::platform {
namespace {

// Backslash is escaped along with line breaks so that unescapeValue reverses every pair: the value
// C:\x followed by a line break is written as C:\\x\n on one line.
QString escapeValue(const QString& value) {
    QString out;
    out.reserve(value.size());
    for (QChar c : value) {
        if (c == u'\\') {
            out += u"\\\\";
        } else if (c == u'\n') {
            out += u"\\n";
        } else if (c == u'\r') {
            out += u"\\r";
        } else {
            out += c;
        }
    }
    return out;
}

// A backslash before anything but "\", "n" or "r" stays as it is, so a hand-written
// path such as C:\data reads back unchanged.
QString unescapeValue(QStringView text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A backslash at the very end has no partner and is kept as it stands.
        if (c == u'\\' && i + 1 < text.size()) {
            const QChar next = text[i + 1];
            if (next == u'\\' || next == u'n' || next == u'r') {
                out += next == u'\\' ? u'\\' : (next == u'n' ? u'\n' : u'\r');
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

// A settings file is a few kilobytes; anything much larger is something else.
constexpr qint64 kLargestSettingsFile = 1 << 20;

// Any UTF-8 decoding error rejects the bytes. Each line, once trimmed (which also drops a CR),
// must be blank, a comment, a "[" line holding "]", or hold "=" after at least one character, so
// "=x" fails.
bool readsAsSettings(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes);
    if (utf8.hasError())
        return false;
    for (QStringView line : QStringView(text).split(u'\n')) {
        line = line.trimmed();
        if (line.startsWith(QChar(0xFEFF)))
            line = line.sliced(1).trimmed();
        const bool understood =
            line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#') ||
            (line.startsWith(u'[') ? line.contains(u']') : line.indexOf(u'=') > 0);
        if (!understood)
            return false;
    }
    return true;
}

}  // namespace

// QFileInfo::isFile follows links, so for a link the checks below apply to its final target. A
// target that is oversized, unreadable or not settings text is returned as its canonical path.
QString foreignSettingsFile(const QString& path) {
    const QFileInfo link(path);
    if (!link.isSymLink())
        return link.exists() && !link.isFile() ? path : QString();
    if (!link.exists())
        return {};
    QFile target(link.canonicalFilePath());
    if (link.isFile() && link.size() <= kLargestSettingsFile && target.open(QIODevice::ReadOnly) &&
        readsAsSettings(target.read(kLargestSettingsFile)))
        return {};
    return link.canonicalFilePath();
}

// Always returns true, so a damaged file gives QSettings whatever keys still parse.
bool readVerbatimIni(QIODevice& device, QSettings::SettingsMap& map) {
    QString text = QString::fromUtf8(device.readAll());
    if (text.startsWith(QChar(0xFEFF))) {
        text.remove(0, 1);
    }
    QString section;
    for (QStringView line : QStringView(text).split(u'\n')) {
        // Dropping the CR makes CRLF files read like LF files; values are taken from the untrimmed
        // line, so their spaces survive.
        if (line.endsWith(u'\r')) {
            line.chop(1);
        }
        const QStringView trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(u';') || trimmed.startsWith(u'#')) {
            continue;
        }
        if (trimmed.startsWith(u'[')) {
            const qsizetype close = trimmed.indexOf(u']');
            // A "[" line with no "]" keeps the previous section; "[]" gives an empty section, so
            // the keys after it read as top-level.
            if (close > 0) {
                section = trimmed.sliced(1, close - 1).trimmed().toString();
            }
            continue;
        }
        // Only the first "=" splits the line, so a value may hold "=" but a key cannot.
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0) {
            continue;
        }
        const QString key = line.first(equals).trimmed().toString();
        if (key.isEmpty()) {
            continue;
        }
        // QMap::insert replaces, so for a repeated key the last line wins.
        map.insert(section.isEmpty() ? key : section + u'/' + key,
                   unescapeValue(line.sliced(equals + 1)));
    }
    return true;
}

bool writeVerbatimIni(QIODevice& device, const QSettings::SettingsMap& map) {
    // QSettings writes through a QSaveFile named after the settings path, which replaces a
    // link's target: only a settings file may be replaced.
    if (const auto* file = qobject_cast<const QFileDevice*>(&device);
        file != nullptr && !foreignSettingsFile(file->fileName()).isEmpty())
        return false;
    // Keys outside any section come first, then one block per section.
    QString topLevel;
    // A QMap orders the sections by name.
    QMap<QString, QString> sections;
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        // The split is at the first slash only: "a/b/c" is written as "b/c" under [a], and it
        // reads back as "a/b/c".
        const qsizetype slash = it.key().indexOf(u'/');
        const QString line = (slash < 0 ? it.key() : it.key().sliced(slash + 1)) + u'=' +
                             escapeValue(it.value().toString()) + u'\n';
        if (slash < 0) {
            topLevel += line;
        } else {
            sections[it.key().first(slash)] += line;
        }
    }
    QString text = topLevel;
    for (auto it = sections.constBegin(); it != sections.constEnd(); ++it) {
        // A blank line separates blocks only when something has already been written.
        if (!text.isEmpty()) {
            text += u'\n';
        }
        text += QStringLiteral("[%1]\n").arg(it.key()) + it.value();
    }
    const QByteArray bytes = text.toUtf8();
    // A short write reports failure to QSettings.
    return device.write(bytes) == bytes.size();
}

// The function-local static registers the format once, even with concurrent first calls.
QSettings::Format verbatimIniFormat() {
    static const QSettings::Format format =
        QSettings::registerFormat(QStringLiteral("ini"), readVerbatimIni, writeVerbatimIni);
    return format;
}

}  // namespace corvanta::platform
