/*
 * Drives one serial device through QSerialPort, with a port number, a settings text and an open
 * flag. The resolver turns the number into a device file, and the parsed line settings are applied
 * at each opening and again whenever they change while open. A process-wide set of claimed device
 * files stops two SerialPort objects from opening the same file. When an opening fails, the cause
 * is sorted out afterwards with access(), stat() and isatty(). Arriving bytes schedule a queued
 * check that raises communicationEvent once the threshold is met, and the check repeats while the
 * handler keeps reading. A read, write or resource error closes the port and reports deviceLost
 * once per opening.
 */
#include "platform/serial_port.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QPointer>
#include <QStringList>
#include <algorithm>
#include <cerrno>
#include <mutex>
#include <optional>
#include <set>
#include <utility>

#include "platform/error.h"
#include "platform/settings_store.h"

namespace corvanta::platform {
namespace {

// The source given to every Error and SerialPortError thrown here.
const char kSource[] = "Serial port";
// Short enough not to freeze the window when the line is stuck.
constexpr int kWriteWaitMs = 100;

// A plain Error with no cause. It is used where no window needs one: changing the number of an
// open port, a malformed settings text, output on a closed port, or a nonzero count.
[[noreturn]] void fail(int number, const QString& description) {
    throw Error(number, kSource, description.toStdString());
}

using Cause = SerialPortError::Cause;

// Error 8002 with Cause::Missing. It is thrown before opening when the number is below 1 or the
// file does not exist, and after an open that QSerialPort reports as DeviceNotFoundError.
[[noreturn]] void failMissing(int portNumber, const QString& device) {
    throw SerialPortError(SerialPort::kInvalidPortNumber,
                          QStringLiteral("Invalid port number %1: the device %2 does not exist.")
                              .arg(portNumber)
                              .arg(device),
                          Cause::Missing, portNumber, device);
}

// Error 8005 with Cause::Busy. It is thrown both when this process already claims the device and
// when QSerialPort reports PermissionError or OpenError on opening.
[[noreturn]] void failBusy(int portNumber, const QString& device) {
    throw SerialPortError(
        SerialPort::kPortAlreadyOpen,
        QStringLiteral("Port already open: %1 is in use by another program.").arg(device),
        Cause::Busy, portNumber, device);
}

// Whether `device` is no serial port at all: anything but a character device, or one that is
// no terminal (/dev/null). The open that failed said nothing clearer than "Inappropriate
// ioctl for device".
bool isNoSerialPort(const QString& device) {
    // stat() follows links, so a link to a serial device is judged by the device.
    const QByteArray path = QFile::encodeName(device);
    struct stat status {};
    // A file that cannot be examined is not called "no serial port": the caller then reports
    // OpenFailed and keeps the system's text.
    if (::stat(path.constData(), &status) != 0)
        return false;
    // A regular file, a folder or a FIFO is never a serial port.
    if (!S_ISCHR(status.st_mode))
        return true;
    // O_NONBLOCK keeps the open from waiting on the line, and O_NOCTTY keeps the device from
    // becoming the controlling terminal.
    const int fd = ::open(path.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool terminal = ::isatty(fd) == 1;
    ::close(fd);
    return !terminal;
}

// Devices held open by a SerialPort of this process: a second opening is refused
// even where the system would let it through (the superuser ignores exclusive mode).
class OpenDevices {
  public:
    // Returns false for a duplicate, because set::insert reports whether the entry was new.
    // Callers pass the canonical path, so two links to one device collide.
    bool claim(const QString& device) {
        std::lock_guard lock(mutex_);
        return devices_.insert(device).second;
    }
    // Releasing a device that is not held does nothing.
    void release(const QString& device) {
        std::lock_guard lock(mutex_);
        devices_.erase(device);
    }

  private:
    std::mutex mutex_;
    std::set<QString> devices_;
};

// Built on first use and shared by every SerialPort of the process.
OpenDevices& openDevices() {
    static OpenDevices devices;
    return devices;
}

struct LineSettings {
    qint32 baudRate;
    QSerialPort::Parity parity;
    QSerialPort::DataBits dataBits;
    QSerialPort::StopBits stopBits;
};

// The first entry whose text matches the trimmed name, ignoring case, so " n" gives NoParity; an
// unknown name gives nullopt.
template <typename Value, std::size_t N>
std::optional<Value> lookUp(const std::pair<QStringView, Value> (&table)[N], const QString& name) {
    for (const auto& [text, value] : table) {
        if (name.trimmed().compare(text, Qt::CaseInsensitive) == 0) {
            return value;
        }
    }
    return std::nullopt;
}

const std::pair<QStringView, QSerialPort::Parity> kParities[] = {{u"N", QSerialPort::NoParity},
                                                                 {u"E", QSerialPort::EvenParity},
                                                                 {u"O", QSerialPort::OddParity},
                                                                 {u"M", QSerialPort::MarkParity},
                                                                 {u"S", QSerialPort::SpaceParity}};
const std::pair<QStringView, QSerialPort::DataBits> kDataBits[] = {{u"5", QSerialPort::Data5},
                                                                   {u"6", QSerialPort::Data6},
                                                                   {u"7", QSerialPort::Data7},
                                                                   {u"8", QSerialPort::Data8}};
// "1.5" must be written exactly so: "1,5" splits the settings text into five parts.
const std::pair<QStringView, QSerialPort::StopBits> kStopBits[] = {
    {u"1", QSerialPort::OneStop},
    {u"1.5", QSerialPort::OneAndHalfStop},
    {u"2", QSerialPort::TwoStop}};

// "115200,N,8,1" gives {115200, NoParity, Data8, OneStop}. "9600,N,8" has three parts and gives
// nullopt, and so do a baud of "0", "-1" or "abc". Any positive baud passes here; only the device
// can refuse it later, in applySettings.
std::optional<LineSettings> parseLineSettings(const QString& text) {
    const QStringList parts = text.split(u',');
    if (parts.size() != 4) {
        return std::nullopt;
    }
    bool ok = false;
    const qint32 baudRate = parts[0].trimmed().toInt(&ok);
    const auto parity = lookUp(kParities, parts[1]);
    const auto dataBits = lookUp(kDataBits, parts[2]);
    const auto stopBits = lookUp(kStopBits, parts[3]);
    // All four parts are checked before any is used, so one bad part rejects the whole text.
    if (!ok || baudRate <= 0 || !parity || !dataBits || !stopBits) {
        return std::nullopt;
    }
    return LineSettings{baudRate, *parity, *dataBits, *stopBits};
}

}  // namespace

SerialPortError::SerialPortError(int number, const QString& description, Cause cause,
                                 int portNumber, QString device, QString systemText)
    : Error(number, kSource, description.toStdString()),
      cause_(cause),
      portNumber_(portNumber),
      device_(std::move(device)),
      systemText_(std::move(systemText)) {}

// QSerialPort's readyRead only schedules a check. The handler therefore never runs inside
// QSerialPort's own notification.
SerialPort::SerialPort(DeviceResolver resolver, QObject* parent)
    : QObject(parent), resolver_(std::move(resolver)), port_(std::make_unique<QSerialPort>()) {
    connect(port_.get(), &QSerialPort::readyRead, this, &SerialPort::scheduleReceiveCheck);
    connect(port_.get(), &QSerialPort::errorOccurred, this, &SerialPort::onPortError);
}

SerialPort::~SerialPort() {
    // Disconnected first, so that the close below cannot call onPortError or a check on an object
    // being destroyed. The close then releases this device's claim.
    port_->disconnect(this);
    setPortOpen(false);
}

SerialPort::DeviceResolver SerialPort::resolverFromSettings(const SettingsStore& settings) {
    // The store is captured by reference. With no PORTS/COM3 entry, or a blank one, port 3 gives
    // /dev/ttyS2.
    return [&settings](int portNumber) {
        const QString named =
            settings.read(kSettingsSection, kSettingsKeyPrefix + QString::number(portNumber))
                .trimmed();
        return named.isEmpty() ? QStringLiteral("/dev/ttyS%1").arg(portNumber - 1) : named;
    };
}

void SerialPort::setPortNumber(int portNumber) {
    // Setting the same number while open is accepted: the number is only read at the next opening.
    if (isPortOpen() && portNumber != portNumber_) {
        fail(kPortAlreadyOpen, QStringLiteral("Port already open: close port %1 before choosing "
                                              "another one.")
                                   .arg(portNumber_));
    }
    portNumber_ = portNumber;
}

QString SerialPort::deviceName() const {
    // Resolved on each call, so a changed settings entry takes effect at the next opening.
    return resolver_(portNumber_);
}

void SerialPort::setSettings(const QString& settings) {
    // Parsed before anything is assigned, so a rejected text leaves every field as it was. An
    // accepted text is stored before an open port applies it.
    const auto line = parseLineSettings(settings);
    if (!line) {
        fail(kInvalidPropertyValue,
             QStringLiteral("Invalid port settings \"%1\": expected baud,parity,data bits,stop "
                            "bits such as 115200,N,8,1.")
                 .arg(settings));
    }
    settings_ = settings;
    baudRate_ = line->baudRate;
    parity_ = line->parity;
    dataBits_ = line->dataBits;
    stopBits_ = line->stopBits;
    if (isPortOpen()) {
        applySettings();
    }
}

void SerialPort::applySettings() {
    // The setters short-circuit, so the first refusal skips the rest. Flow control is always
    // turned off.
    if (!port_->setBaudRate(baudRate_) || !port_->setParity(parity_) ||
        !port_->setDataBits(dataBits_) || !port_->setStopBits(stopBits_) ||
        !port_->setFlowControl(QSerialPort::NoFlowControl)) {
        throw SerialPortError(kInvalidPropertyValue,
                              QStringLiteral("The port %1 does not accept the settings \"%2\": %3")
                                  .arg(openDevice_, settings_, port_->errorString()),
                              Cause::SettingsRefused, portNumber_, openName_, port_->errorString());
    }
}

bool SerialPort::isPortOpen() const {
    return port_->isOpen();
}

void SerialPort::setPortOpen(bool open) {
    // Closing also serves as the cleanup of a failed opening. It releases the claim even when the
    // port never opened, and does nothing when the port is already closed.
    if (!open) {
        if (port_->isOpen()) {
            port_->close();
        }
        if (!openDevice_.isEmpty()) {
            openDevices().release(openDevice_);
            openDevice_.clear();
        }
        return;
    }
    if (port_->isOpen()) {
        return;
    }
    const QString device = deviceName();
    const QFileInfo info(device);
    // A number below 1 counts as missing even if the resolver names an existing file: the default
    // resolver turns 0 into /dev/ttyS-1.
    if (portNumber_ < 1 || !info.exists()) {
        failMissing(portNumber_, device);
    }
    // Links are followed, so a link and its target share one claim.
    const QString canonical = info.canonicalFilePath();
    if (!openDevices().claim(canonical)) {
        failBusy(portNumber_, device);
    }
    // Recorded before opening, so that setPortOpen(false) on a failed opening finds the claim and
    // releases it.
    openDevice_ = canonical;
    openName_ = device;
    port_->setPortName(device);
    if (!port_->open(QIODevice::ReadWrite)) {
        // access() checks the user's own rights. errno is read only when access() fails, and it is
        // saved before later calls can change it.
        const int savedErrno =
            ::access(device.toLocal8Bit().constData(), R_OK | W_OK) == 0 ? 0 : errno;
        // The error kind and text are read before the cleanup close.
        const QSerialPort::SerialPortError error = port_->error();
        const QString reason = port_->errorString();
        setPortOpen(false);
        if (savedErrno == EACCES) {
            throw SerialPortError(kPermissionDenied,
                                  QStringLiteral("Permission denied on %1: the user must belong "
                                                 "to the \"dialout\" group (log in again after "
                                                 "adding it).")
                                      .arg(device),
                                  Cause::PermissionDenied, portNumber_, device);
        }
        // The order matters: a permission problem seen by access() wins over whatever QSerialPort
        // reports.
        if (error == QSerialPort::DeviceNotFoundError) {
            failMissing(portNumber_, device);
        }
        if (error == QSerialPort::PermissionError || error == QSerialPort::OpenError) {
            failBusy(portNumber_, device);
        }
        // The last resort. NotSerial drops the system's text, while OpenFailed keeps it.
        const bool notSerial = isNoSerialPort(device);
        throw SerialPortError(
            kDeviceError, QStringLiteral("The port %1 cannot be opened: %2").arg(device, reason),
            notSerial ? Cause::NotSerial : Cause::OpenFailed, portNumber_, device,
            notSerial ? QString() : reason);
    }
    // A refused setting closes the port and releases its claim before the SerialPortError goes on
    // to the caller.
    try {
        applySettings();
    } catch (...) {
        setPortOpen(false);
        throw;
    }
    // A new opening may report a loss again. The check looks at bytes already waiting, which raise
    // no readyRead of their own.
    lostReported_ = false;
    scheduleReceiveCheck();
}

void SerialPort::setInputLength(int length) {
    // Negative lengths become 0, which makes input() read everything waiting.
    inputLength_ = std::max(0, length);
}

void SerialPort::setReceiveThreshold(int threshold) {
    receiveThreshold_ = std::max(0, threshold);
    // A new threshold is checked at once, so bytes already waiting can raise the event without a
    // new arrival.
    scheduleReceiveCheck();
}

void SerialPort::setInputBufferSize(int size) {
    // Clamped and stored only: the port itself is never given this size.
    inputBufferSize_ = std::max(0, size);
}

int SerialPort::inBufferCount() const {
    return isPortOpen() ? static_cast<int>(port_->bytesAvailable()) : 0;
}

void SerialPort::setInBufferCount(int count) {
    if (count != 0) {
        fail(kInvalidPropertyValue,
             QStringLiteral("The count of waiting bytes can only be set to 0."));
    }
    if (isPortOpen()) {
        // Bytes still held by the driver, not yet announced, are thrown away as well:
        // read later, they would put the next frame out of step.
        if (!port_->clear(QSerialPort::Input)) {
            // The driver refused the flush: only a lost device does, and onPortError
            // closes the port and reports it.
        }
        // Counted as a read, so a handler that clears the input gets one more check scheduled.
        ++readCount_;
    }
}

// A closed port gives empty bytes and no error. With an input length of 4 and 10 bytes waiting, 4
// are returned and 6 stay.
QByteArray SerialPort::input() {
    if (!isPortOpen()) {
        return {};
    }
    ++readCount_;
    return inputLength_ > 0 ? port_->read(inputLength_) : port_->readAll();
}

void SerialPort::output(const QByteArray& bytes) {
    if (!isPortOpen()) {
        fail(kPortNotOpen, QStringLiteral("Operation valid only when the port is open."));
    }
    // A short write is a failure, and so is a write that returns -1.
    if (port_->write(bytes) != bytes.size()) {
        throw SerialPortError(
            kDeviceError,
            QStringLiteral("Cannot write to %1: %2").arg(openDevice_, port_->errorString()),
            Cause::WriteFailed, portNumber_, openName_, port_->errorString());
    }
    // The bytes must leave now: the caller may be waiting in a loop of its own.
    if (port_->isOpen() && port_->bytesToWrite() > 0) {
        // The port is checked again before each step, because a failed write or flush may already
        // have closed it through onPortError. Bytes still pending after the wait stay queued, and
        // no error is raised.
        port_->flush();
    }
    if (port_->isOpen() && port_->bytesToWrite() > 0) {
        port_->waitForBytesWritten(kWriteWaitMs);
    }
}

// At most one check is queued at a time, however many readyRead signals arrive before it runs.
void SerialPort::scheduleReceiveCheck() {
    if (checkScheduled_) {
        return;
    }
    checkScheduled_ = true;
    QMetaObject::invokeMethod(this, &SerialPort::checkReceived, Qt::QueuedConnection);
}

void SerialPort::checkReceived() {
    // The flag is cleared first, so that bytes arriving during the handler schedule a fresh check.
    checkScheduled_ = false;
    // A threshold of 0 disables the event. With a threshold of 8 and 5 bytes waiting, nothing
    // happens until the next arrival schedules another check.
    if (!isPortOpen() || receiveThreshold_ <= 0 || port_->bytesAvailable() < receiveThreshold_) {
        return;
    }
    eventCode_ = kDataReceived;
    const quint64 readsBefore = readCount_;
    // Notes whether the handler deleted this port, so that no member is touched afterwards.
    const QPointer<SerialPort> alive(this);
    emit communicationEvent();
    if (!alive) {
        return;
    }
    // QSerialPort announces bytes once per arrival: a second frame already waiting, or
    // bytes that came while the handler ran, need a look of their own. A handler that
    // read nothing is not called again until more bytes arrive.
    if (readCount_ != readsBefore) {
        scheduleReceiveCheck();
    }
}

void SerialPort::onPortError(QSerialPort::SerialPortError error) {
    // Only these three kinds mean the device is lost; other errors are ignored here.
    if (error != QSerialPort::ResourceError && error != QSerialPort::ReadError &&
        error != QSerialPort::WriteError) {
        return;
    }
    // An error that arrives after the port was closed is ignored.
    if (!port_->isOpen()) {
        return;
    }
    // The system's own text is not kept: QSerialPort takes it from errno, which by then
    // may hold an earlier call's error.
    const QString device = openName_;
    // A missing file wins over the read or write failure. It is tested on the name as the number
    // gave it, so a removed link also counts as Gone.
    const Loss loss = !QFileInfo::exists(device)         ? Loss::Gone
                      : error == QSerialPort::WriteError ? Loss::WriteFailed
                                                         : Loss::ReadFailed;
    setPortOpen(false);
    // lostReported_ is reset only by a successful opening, hence one report per opening.
    if (lostReported_) {
        return;
    }
    lostReported_ = true;
    // Queued: the loss may be found inside output() or a wait of the caller's.
    QMetaObject::invokeMethod(
        this, [this, device, loss] { emit deviceLost(device, loss); }, Qt::QueuedConnection);
}

}  // namespace corvanta::platform
