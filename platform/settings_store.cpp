/*
 * Keeps the per-user settings in one INI file through QSettings, using the verbatim format. When
 * the path turns out not to be a settings file, the store switches to an in-memory map for the
 * rest of the run. That is found at construction, or when a sync fails with an access error. Reads
 * and writes go to whichever of the two holds the values, and writes check the section and key
 * names first. Sync creates the folder and turns failures into SettingsError. Integers are parsed
 * by hand within an exact range, and formatted in two stored forms.
 */
#include "platform/settings_store.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <limits>

#include "platform/error.h"
#include "platform/verbatim_ini.h"

namespace corvanta::platform {
namespace {

const char kSource[] = "Settings store";

// " GENERAL" fails, because of its leading blank, while "Date MES" and "Nom(1)" pass. A "/" would
// make QSettings split the name into groups, and characters below 0x20 (tab, line breaks) are
// refused as well.
bool isStorableName(const QString& name) {
    if (name.trimmed().isEmpty() || name.trimmed() != name) {
        return false;
    }
    for (QChar c : name) {
        if (c == u'/' || c == u'\\' || c == u'=' || c == u'[' || c == u']' || c.unicode() < 0x20) {
            return false;
        }
    }
    return true;
}

// Only an optional minus sign and ASCII digits are accepted, so "+7", "7.0", "1e3" and an empty
// text all give nullopt.
std::optional<std::int64_t> parseStoredInteger(const QString& text, std::int64_t low,
                                               std::int64_t high) {
    const QString trimmed = text.trimmed();
    qsizetype i = 0;
    const bool negative = trimmed.startsWith(u'-');
    if (negative) {
        i = 1;
    }
    // A lone "-", or an empty text, holds no digits.
    if (i == trimmed.size()) {
        return std::nullopt;
    }
    std::int64_t magnitude = 0;
    for (; i < trimmed.size(); ++i) {
        const QChar c = trimmed[i];
        if (c < u'0' || c > u'9') {
            return std::nullopt;
        }
        magnitude = magnitude * 10 + (c.unicode() - u'0');
        // The digit loop stops as soon as the magnitude passes high+1. The product above therefore
        // never overflows, and high+1 still lets the minimum through: for int16, "-32768" gives
        // magnitude 32768 and is kept, while "32768" passes the loop and fails the range check.
        if (magnitude > high + 1) {
            return std::nullopt;
        }
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

SettingsStore::SettingsStore() : SettingsStore(defaultFilePath()) {}

// When foreignSettingsFile names a target, the store is refused before QSettings is created, so
// the file is never opened.
SettingsStore::SettingsStore(const QString& filePath) : path_(filePath) {
    // Checked before the first read: reading a FIFO would wait for ever.
    if (const QString target = foreignSettingsFile(filePath); !target.isEmpty()) {
        refuse(target);
        return;
    }
    settings_ = std::make_unique<QSettings>(filePath, verbatimIniFormat());
    // QSettings writes through QSaveFile: the file is replaced whole or not at all.
    settings_->setAtomicSyncRequired(true);
}

void SettingsStore::refuse(const QString& target) {
    // A path refused as itself is named as it stands; a link is named "path → target".
    refused_ = target == path_ ? path_ : path_ + QStringLiteral(" → ") + target;
    // Its last write on the way out is refused by the format's writer.
    settings_.reset();
}

SettingsStore::~SettingsStore() = default;

QString SettingsStore::defaultFilePath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Corvanta/Corvanta.ini");
}

QString SettingsStore::filePath() const {
    return path_;
}

QString SettingsStore::read(const QString& section, const QString& key,
                            const QString& defaultValue) const {
    const QString name = section + u'/' + key;
    // Once the file is refused, values come only from what was written during this run.
    if (!settings_)
        return forRunOnly_.value(name, defaultValue);
    const QVariant value = settings_->value(name);
    // A key that exists with an empty value gives the empty text, not defaultValue.
    return value.isValid() ? value.toString() : defaultValue;
}

std::int16_t SettingsStore::readInt16(const QString& section, const QString& key,
                                      std::int16_t defaultValue) const {
    // A missing key reads as empty, which parses to nullopt, so defaultValue is returned. " 7"
    // gives 7.
    return parseStoredInt16(read(section, key)).value_or(defaultValue);
}

std::int32_t SettingsStore::readInt32(const QString& section, const QString& key,
                                      std::int32_t defaultValue) const {
    return parseStoredInt32(read(section, key)).value_or(defaultValue);
}

void SettingsStore::write(const QString& section, const QString& key, const QString& value) {
    // Names are checked in both modes, so a bad name fails the same way before and after a
    // refusal.
    if (!isStorableName(section) || !isStorableName(key)) {
        throw Error(5, kSource,
                    QStringLiteral("The setting [%1] %2 cannot be stored: the name is not valid.")
                        .arg(section, key)
                        .toStdString());
    }
    if (settings_)
        settings_->setValue(section + u'/' + key, value);
    else
        forRunOnly_.insert(section + u'/' + key, value);
}

void SettingsStore::sync() {
    // After a refusal there is nothing to write, which keeps the SettingsError below from
    // repeating.
    if (!settings_)
        return;
    // QSettings does not create the folder of a file given by path.
    const QString folder = QFileInfo(path_).absolutePath();
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder)) {
        throw SettingsError(
            false, path_,
            QStringLiteral("The settings folder %1 cannot be created.").arg(folder).toStdString());
    }
    settings_->sync();
    // Only an access error is treated as a failure here.
    if (settings_->status() != QSettings::AccessError)
        return;
    // The path is examined again, since it may have become a link or a FIFO since construction.
    if (const QString target = foreignSettingsFile(path_); !target.isEmpty()) {
        refuse(target);
        throw SettingsError(
            true, refused_,
            (refused_ + QStringLiteral(": not a settings file, left as it is.")).toStdString());
    }
    throw SettingsError(
        false, path_,
        QStringLiteral("The settings cannot be written to %1.").arg(path_).toStdString());
}

std::optional<std::int16_t> parseStoredInt16(const QString& text) {
    const auto value = parseStoredInteger(text, std::numeric_limits<std::int16_t>::min(),
                                          std::numeric_limits<std::int16_t>::max());
    // The cast cannot change the value, because the range was already checked.
    return value ? std::optional<std::int16_t>(static_cast<std::int16_t>(*value)) : std::nullopt;
}

std::optional<std::int32_t> parseStoredInt32(const QString& text) {
    const auto value = parseStoredInteger(text, std::numeric_limits<std::int32_t>::min(),
                                          std::numeric_limits<std::int32_t>::max());
    return value ? std::optional<std::int32_t>(static_cast<std::int32_t>(*value)) : std::nullopt;
}

QString formatWithLeadingBlank(std::int32_t value) {
    // 7 gives " 7", 0 gives " 0" and -1 gives "-1".
    return value >= 0 ? u' ' + QString::number(value) : QString::number(value);
}

QString formatPlain(std::int32_t value) {
    return QString::number(value);
}

}  // namespace corvanta::platform
