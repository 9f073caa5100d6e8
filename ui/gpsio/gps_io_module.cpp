// The GPS connection module: serial ports and gpsd on Qt SerialPort and Qt Network, loaded by
// the GPS link when it first needs them.
#include <QFileInfo>
#include <QSerialPort>
#include <QSerialPortInfo>
#include <QTcpSocket>

#include "ui/gps/gps_io.h"

namespace {

// Opens the device read-only; DTR and RTS off where the device allows it (a pty refuses, which
// does not matter).
QString OpenSerial(const QString& device, qint64 buffer_bytes, std::unique_ptr<QIODevice>* out) {
  auto port = std::make_unique<QSerialPort>(device);
  port->setBaudRate(QSerialPort::Baud4800);
  port->setDataBits(QSerialPort::Data8);
  port->setParity(QSerialPort::NoParity);
  port->setStopBits(QSerialPort::OneStop);
  port->setFlowControl(QSerialPort::NoFlowControl);
  port->setReadBufferSize(buffer_bytes);
  if (!port->open(QIODevice::ReadOnly)) return port->errorString();
  port->setDataTerminalReady(false);
  port->setRequestToSend(false);
  port->clearError();
  *out = std::move(port);
  return {};
}

// The host lookup inside the wait is not bounded by it: the link's open limit bounds what the
// user waits for.
QString OpenGpsd(const QString& host, quint16 port_number, qint64 buffer_bytes, int wait_ms,
                 const char* request, std::unique_ptr<QIODevice>* out) {
  auto socket = std::make_unique<QTcpSocket>();
  // A full buffer stops reading from the socket: TCP holds the sender back, memory stays flat.
  socket->setReadBufferSize(buffer_bytes);
  socket->connectToHost(host, port_number);
  if (!socket->waitForConnected(wait_ms)) return socket->errorString();
  socket->write(request);
  *out = std::move(socket);
  return {};
}

void WatchLoss(QIODevice* device, std::function<void()> gone) {
  if (auto* port = qobject_cast<QSerialPort*>(device)) {
    QObject::connect(port, &QSerialPort::errorOccurred, port,
                     [gone](QSerialPort::SerialPortError e) {
                       if (e == QSerialPort::ReadError || e == QSerialPort::ResourceError) gone();
                     });
  } else if (auto* socket = qobject_cast<QTcpSocket*>(device)) {
    QObject::connect(socket, &QAbstractSocket::disconnected, socket, gone);
    QObject::connect(socket, &QAbstractSocket::errorOccurred, socket, gone);
  }
}

// The device's place on the USB bus from sysfs ("pci0000:00/.../usb1/1-2/1-2:1.0"): the same
// socket gives the same text whatever name the device got this time.
std::string UsbLocation(const QString& port_name) {
  const QString device =
      QFileInfo(QStringLiteral("/sys/class/tty/") + port_name + QStringLiteral("/device"))
          .canonicalFilePath();
  const QString prefix = QStringLiteral("/sys/devices/");
  return (device.startsWith(prefix) ? device.mid(prefix.size()) : device).toStdString();
}

std::vector<SerialPortFacts> SerialPorts() {
  std::vector<SerialPortFacts> ports;
  for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
    SerialPortFacts f;
    f.port_name = info.portName().toStdString();
    f.system_location = info.systemLocation().toStdString();
    f.description = info.description().trimmed().toStdString();
    f.manufacturer = info.manufacturer().trimmed().toStdString();
    if (info.hasVendorIdentifier()) f.vendor_id = info.vendorIdentifier();
    if (info.hasProductIdentifier()) f.product_id = info.productIdentifier();
    f.serial_number = info.serialNumber().trimmed().toStdString();
    if (f.vendor_id && f.product_id && f.serial_number.empty())
      f.usb_location = UsbLocation(info.portName());
    ports.push_back(std::move(f));
  }
  return ports;
}

const GpsIo kGpsIo = {OpenSerial, OpenGpsd, WatchLoss, SerialPorts};

}  // namespace

extern "C" __attribute__((visibility("default"))) const GpsIo* NimbrelGpsIo() { return &kGpsIo; }
