// One user's record with the devices assigned to that user, written to and
// read from an XML file whose path the caller gives. The password is only
// ever held in the user-password codec's protected form.
#pragma once

#include "store/XmlDocumentFile.h"
#include "store/XmlUserRecords.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// Result codes of the user files for a missing number and a missing text.
constexpr int kUserNoNumber = -401;
constexpr int kUserNoText = -402;

class CXmlUserInfo
{
public:
  CXmlUserInfo() = default;
  virtual ~CXmlUserInfo() = default;

  // Loads path (UTF-8). A file that cannot be loaded gives kXmlFileFailed and
  // empties every field, so an earlier user's record never stays behind.
  int Load(const char* path);
  int Save(const char* path) const;
  int BuildDocument(tinyxml2::XMLDocument& doc) const;
  int ParseDocument(const tinyxml2::XMLDocument& doc);

  bool HasDevice(const char* address) const;
  int AddDevice(const XmlUserDevice& device);
  int UpdateDevice(const XmlUserDevice& device);
  int RemoveDevice(const char* address);
  int ClearDevices();
  int FirstDevice(XmlUserDevice& out);
  int NextDevice(XmlUserDevice& out);
  int DeviceCount() const { return static_cast<int>(m_devices.size()); }

  int CopyFrom(const CXmlUserInfo* other);
  std::unique_ptr<CXmlUserInfo> Clone() const;

  uint32_t userId = 0;         // UserID
  char userName[256] = {};     // UserName
  char password[256] = {};     // UserPassword, protected form
  char picturePath[256] = {};  // PicturePath
  char phone[128] = {};        // UserPhone
  int32_t userType = 0;        // UserType
  int32_t userPower = 0;       // UserPower

private:
  void Reset();
  int IndexOf(const char* address) const;
  static int ParseDevice(const tinyxml2::XMLElement* element, XmlUserDevice& device);

  std::vector<XmlUserDevice> m_devices;  // in insertion order, one per address
  size_t m_cursor = 0;                   // device the walk stands on
};
