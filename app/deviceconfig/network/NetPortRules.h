// The port rules the TCP/IP and RTSP pages share, over the network record
// both edit: the fix-up that keeps a port field inside 1 ... 65535, and the
// check that no two of the device's service ports are equal and none is one
// of the ports the device keeps for itself. Each page passes the texts in its
// own translation context.
#pragma once

#include <QString>
#include <QtGlobal>

class CRecordBytes;
class CRecordForm;
class QLineEdit;

class CNetPortRules {
public:
  static constexpr int kLowestPort = 1;
  static constexpr int kHighestPort = 65535;

  // The four ports of the network record, in the order of the check.
  enum EPort { TcpPort, HttpPort, RtspPort, OnvifPort, PortCount };

  struct SPorts {
    qint64 value[PortCount] = {};
    bool onvifOffered = false;   // byte 2: the ONVIF port takes part
  };

  struct STexts {
    QString name[PortCount];     // "TCP Port", "Http Port", "RTSP Port", "Onvif Port"
    QString reserved;            // "Port Conflict"
    QString joiner;              // " and "
    QString conflict;            // " Conflict"
  };

  // The ports as the record holds them now (TCP 84, HTTP 80, RTSP 2640,
  // ONVIF 512 when byte 2 offers it, else 0).
  static SPorts portsOf(const CRecordBytes& record);
  // The toast for the first conflict, empty when there is none: a reserved
  // port first, then the first equal pair in the order (0,1), (0,2), (0,3),
  // (1,2), (1,3), (2,3), leaving out the ONVIF port when it is not offered.
  static QString conflict(const SPorts& ports, const STexts& texts);
  // Writes the form into its record and checks the ports there; on a
  // conflict the record is put back as it was, the conflict toasted, and
  // false returned. False too when the form writes nothing.
  static bool saveChecked(CRecordForm& form, const STexts& texts);
  // A field at 0 or below (empty, no number) becomes "1", one above 65535
  // "65535"; anything else stays as typed.
  static void fixUp(QLineEdit* edit);
};
