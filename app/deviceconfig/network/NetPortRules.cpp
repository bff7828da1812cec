/*
 * Reads the service ports out of the network record, looks for clashes among them, and corrects a
 * port field while it is edited. saveChecked lets the form write first, so the check sees the
 * page's new ports beside those the page does not edit, and undoes the write on a conflict. No
 * state is kept between calls.
 */
#include "NetPortRules.h"

#include "deviceconfig/framework/RecordForm.h"
#include "widgets/FancyMessageBox.h"

#include <QLineEdit>

namespace net_port_rules {

constexpr int kOnvifOffered = 2;
constexpr int kHttpPort = 80;
constexpr int kTcpPort = 84;
constexpr int kOnvifPort = 512;
constexpr int kRtspPort = 2640;
// Ports the device's own services take.
constexpr qint64 kReservedPorts[] = {34568, 34569, 34570};

}  // namespace net_port_rules

CNetPortRules::SPorts CNetPortRules::portsOf(const CRecordBytes& record)
{
  using namespace net_port_rules;
  SPorts ports;
  ports.onvifOffered = record.byte(kOnvifOffered) != 0;
  ports.value[TcpPort] = record.int32(kTcpPort);
  ports.value[HttpPort] = record.int32(kHttpPort);
  ports.value[RtspPort] = record.int32(kRtspPort);
  ports.value[OnvifPort] = ports.onvifOffered ? record.int32(kOnvifPort) : 0;
  return ports;
}

QString CNetPortRules::conflict(const SPorts& ports, const STexts& texts)
{
  using namespace net_port_rules;
  // All four slots can be tested: an ONVIF port that is not offered was set to 0, which is not
  // reserved.
  for (qint64 port : ports.value) {
    for (qint64 reserved : kReservedPorts) {
      if (port == reserved)
        return texts.reserved;
    }
  }
  // OnvifPort is 3 and comes last, so it doubles as the count without ONVIF. TCP 80 and HTTP 80
  // give "TCP Port and Http Port Conflict".
  const int taking = ports.onvifOffered ? PortCount : OnvifPort;
  for (int first = 0; first < taking; ++first) {
    for (int second = first + 1; second < taking; ++second) {
      if (ports.value[first] == ports.value[second])
        return texts.name[first] + texts.joiner + texts.name[second] + texts.conflict;
    }
  }
  return QString();
}

bool CNetPortRules::saveChecked(CRecordForm& form, const STexts& texts)
{
  const CRecordBytes record = form.record();
  // A deep copy, since form.save() overwrites these same bytes.
  const QByteArray before(record.data(), record.size());
  if (!form.save())
    return false;
  const QString found = conflict(portsOf(record), texts);
  if (found.isEmpty())
    return true;
  std::copy(before.cbegin(), before.cend(), record.data());
  FancyMessageBox::showMessage(found);
  return false;
}

void CNetPortRules::fixUp(QLineEdit* edit)
{
  bool ok = false;
  const qint64 value = edit->text().toLongLong(&ok);
  if (!ok || value < kLowestPort)
    edit->setText(QString::number(kLowestPort));
  else if (value > kHighestPort)
    edit->setText(QString::number(kHighestPort));
}
