#pragma once

#include <QIODevice>
#include <QSettings>

namespace corvanta::platform {

// An INI format for QSettings that keeps section names, key names and values exactly
// as they are (Qt's own INI format renames a section "GENERAL" and drops blanks).
// Values are written after "=" with nothing trimmed; only "\" and line breaks are
// escaped ("\\", "\n", "\r") so that every value fits on its line. Reading skips
// comment lines (";" or "#") and lines it cannot parse, so a damaged file never
// stops the program: it reads as the keys it still holds.
// Its writer never replaces a file that foreignSettingsFile() finds.
QSettings::Format verbatimIniFormat();

// The file at `path` when it is none the program may read and replace as its settings, else
// empty: anything but a regular file (a FIFO, whose reading would wait for a writer for
// ever, a folder, a device, a socket), given as `path`; or, for a symbolic link (or a chain
// of them) to a file that is not a settings file, that file. A settings file is text
// (UTF-8, at most 1 MiB) made of sections, "key=value" lines, comments and blank lines.
// Nothing at `path`, or a link to nothing yet, is no refusal: the file is made. A regular
// file that is no link is the program's own, read and rewritten even when damaged.
QString foreignSettingsFile(const QString& path);

bool readVerbatimIni(QIODevice& device, QSettings::SettingsMap& map);
bool writeVerbatimIni(QIODevice& device, const QSettings::SettingsMap& map);

}  // namespace corvanta::platform
