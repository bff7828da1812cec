/* Interface header for soapcpp2: the ONVIF and WS-* types, elements and
 * operations that the library sends and reads, and nothing more. Device
 * enumerations are plain strings so that a value a device invents does not
 * fail the whole answer. WS-Security and WS-Addressing elements are declared
 * here rather than imported, so that only what we fill appears in a header. */

#import "wsdd10.h"

//gsoap tt    schema namespace: http://www.onvif.org/ver10/schema
//gsoap tt    schema elementForm: qualified
//gsoap tt    schema attributeForm: unqualified
//gsoap tds   schema namespace: http://www.onvif.org/ver10/device/wsdl
//gsoap tds   schema elementForm: qualified
//gsoap tds   schema attributeForm: unqualified
//gsoap trt   schema namespace: http://www.onvif.org/ver10/media/wsdl
//gsoap trt   schema elementForm: qualified
//gsoap trt   schema attributeForm: unqualified
//gsoap tptz  schema namespace: http://www.onvif.org/ver20/ptz/wsdl
//gsoap timg  schema namespace: http://www.onvif.org/ver20/imaging/wsdl
//gsoap tev   schema namespace: http://www.onvif.org/ver10/events/wsdl
//gsoap ter   schema namespace: http://www.onvif.org/ver10/error
//gsoap tns1  schema namespace: http://www.onvif.org/ver10/topics
//gsoap wsnt  schema namespace: http://docs.oasis-open.org/wsn/b-2
//gsoap wstop schema namespace: http://docs.oasis-open.org/wsn/t-1
//gsoap xmime schema namespace: http://www.w3.org/2005/05/xmlmime
//gsoap dn    schema namespace: http://www.onvif.org/ver10/network/wsdl
//gsoap wsse  schema namespace: http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-wssecurity-secext-1.0.xsd
//gsoap wsse  schema elementForm: qualified
//gsoap wsse  schema attributeForm: unqualified
//gsoap wsu   schema namespace: http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-wssecurity-utility-1.0.xsd
//gsoap wsu   schema elementForm: qualified
//gsoap wsu   schema attributeForm: unqualified

enum xsd__boolean { xsd__boolean__false_, xsd__boolean__true_ };

/* ---- WS-Security 1.0: the user name token with a password digest ---- */

struct _wsse__Password
{
  char *__item;
  @char *Type;
};

struct _wsse__Nonce
{
  char *__item;
  @char *EncodingType;
};

struct _wsse__UsernameToken
{
  char *Username;
  struct _wsse__Password *Password;
  struct _wsse__Nonce *Nonce;
  char *wsu__Created;
  @char *wsu__Id;
};

struct _wsse__Security
{
  struct _wsse__UsernameToken *UsernameToken;
};

mutable struct SOAP_ENV__Header
{
  mustUnderstand struct _wsse__Security *wsse__Security;
};

/* ---- the ONVIF schema (tt) ---- */

struct tt__Date { int Year; int Month; int Day; };
struct tt__Time { int Hour; int Minute; int Second; };
struct tt__DateTime { struct tt__Time *Time; struct tt__Date *Date; };
struct tt__TimeZone { char *TZ; };

struct tt__SystemDateTime
{
  char *DateTimeType;                      /* Manual or NTP */
  enum xsd__boolean DaylightSavings;
  struct tt__TimeZone *TimeZone;
  struct tt__DateTime *UTCDateTime;
  struct tt__DateTime *LocalDateTime;
};

struct tt__DeviceCapabilities    { char *XAddr; };
struct tt__MediaCapabilities     { char *XAddr; };
struct tt__PTZCapabilities       { char *XAddr; };
struct tt__EventCapabilities     { char *XAddr; };
struct tt__ImagingCapabilities   { char *XAddr; };
struct tt__AnalyticsCapabilities { char *XAddr; };

struct tt__Capabilities
{
  struct tt__AnalyticsCapabilities *Analytics;
  struct tt__DeviceCapabilities *Device;
  struct tt__EventCapabilities *Events;
  struct tt__ImagingCapabilities *Imaging;
  struct tt__MediaCapabilities *Media;
  struct tt__PTZCapabilities *PTZ;
};

struct tt__OnvifVersion { int Major; int Minor; };

struct tds__Service
{
  char *Namespace;
  char *XAddr;
  struct tt__OnvifVersion *Version;
};

struct tt__IntRectangle { @int x; @int y; @int width; @int height; };
struct tt__VideoResolution { int Width; int Height; };

struct tt__VideoSource
{
  @char *token;
  float Framerate;
  struct tt__VideoResolution *Resolution;
};

struct tt__VideoSourceConfiguration
{
  @char *token;
  char *Name;
  int UseCount;
  char *SourceToken;
  struct tt__IntRectangle *Bounds;
};

struct tt__VideoRateControl { int FrameRateLimit; int EncodingInterval; int BitrateLimit; };

struct tt__H264Configuration
{
  int GovLength;
  char *H264Profile;                       /* Baseline, Main, Extended, High */
};

struct tt__VideoEncoderConfiguration
{
  @char *token;
  char *Name;
  int UseCount;
  char *Encoding;                          /* JPEG, MPEG4, H264 and whatever else */
  struct tt__VideoResolution *Resolution;
  float Quality;
  struct tt__VideoRateControl *RateControl;
  struct tt__H264Configuration *H264;
};

struct tt__Vector2D { @float x; @float y; };
struct tt__Vector1D { @float x; };
struct tt__PTZSpeed { struct tt__Vector2D *PanTilt; struct tt__Vector1D *Zoom; };

struct tt__PTZConfiguration
{
  @char *token;
  char *Name;
  int UseCount;
  char *NodeToken;
  struct tt__PTZSpeed *DefaultPTZSpeed;
};

struct tt__VideoAnalyticsConfiguration
{
  @char *token;
  char *Name;
};

struct tt__Profile
{
  @char *token;
  @enum xsd__boolean *fixed;
  char *Name;
  struct tt__VideoSourceConfiguration *VideoSourceConfiguration;
  struct tt__VideoEncoderConfiguration *VideoEncoderConfiguration;
  struct tt__VideoAnalyticsConfiguration *VideoAnalyticsConfiguration;
  struct tt__PTZConfiguration *PTZConfiguration;
};

struct tt__Transport { char *Protocol; };  /* UDP, TCP, RTSP, HTTP */
struct tt__StreamSetup
{
  char *Stream;                            /* RTP-Unicast, RTP-Multicast */
  struct tt__Transport *Transport;
};

struct tt__MediaUri
{
  char *Uri;
  enum xsd__boolean InvalidAfterConnect;
  enum xsd__boolean InvalidAfterReboot;
  char *Timeout;
};

/* ---- device service (tds) ---- */

struct _tds__GetSystemDateAndTime { };
struct _tds__GetSystemDateAndTimeResponse { struct tt__SystemDateTime *SystemDateAndTime; };

struct _tds__SetSystemDateAndTime
{
  char *DateTimeType;
  enum xsd__boolean DaylightSavings;
  struct tt__TimeZone *TimeZone;
  struct tt__DateTime *UTCDateTime;
};
struct _tds__SetSystemDateAndTimeResponse { };

struct _tds__GetCapabilities { int __sizeCategory; char **Category; };
struct _tds__GetCapabilitiesResponse { struct tt__Capabilities *Capabilities; };

struct _tds__GetServices { enum xsd__boolean IncludeCapability; };
struct _tds__GetServicesResponse { int __sizeService; struct tds__Service *Service; };

struct _tds__GetDeviceInformation { };
struct _tds__GetDeviceInformationResponse
{
  char *Manufacturer;
  char *Model;
  char *FirmwareVersion;
  char *SerialNumber;
  char *HardwareId;
};

struct _tds__SystemReboot { };
struct _tds__SystemRebootResponse { char *Message; };

/* ---- media service (trt) ---- */

struct _trt__GetProfiles { };
struct _trt__GetProfilesResponse { int __sizeProfiles; struct tt__Profile *Profiles; };

struct _trt__GetVideoSources { };
struct _trt__GetVideoSourcesResponse { int __sizeVideoSources; struct tt__VideoSource *VideoSources; };

struct _trt__GetStreamUri { struct tt__StreamSetup *StreamSetup; char *ProfileToken; };
struct _trt__GetStreamUriResponse { struct tt__MediaUri *MediaUri; };

struct _trt__GetSnapshotUri { char *ProfileToken; };
struct _trt__GetSnapshotUriResponse { struct tt__MediaUri *MediaUri; };

//gsoap tds service name: Device
//gsoap tds service style: document
//gsoap tds service encoding: literal
//gsoap tds service namespace: http://www.onvif.org/ver10/device/wsdl
//gsoap tds service method-action: GetSystemDateAndTime http://www.onvif.org/ver10/device/wsdl/GetSystemDateAndTime
int __tds__GetSystemDateAndTime(struct _tds__GetSystemDateAndTime *tds__GetSystemDateAndTime, struct _tds__GetSystemDateAndTimeResponse *tds__GetSystemDateAndTimeResponse);
//gsoap tds service method-action: SetSystemDateAndTime http://www.onvif.org/ver10/device/wsdl/SetSystemDateAndTime
int __tds__SetSystemDateAndTime(struct _tds__SetSystemDateAndTime *tds__SetSystemDateAndTime, struct _tds__SetSystemDateAndTimeResponse *tds__SetSystemDateAndTimeResponse);
//gsoap tds service method-action: GetCapabilities http://www.onvif.org/ver10/device/wsdl/GetCapabilities
int __tds__GetCapabilities(struct _tds__GetCapabilities *tds__GetCapabilities, struct _tds__GetCapabilitiesResponse *tds__GetCapabilitiesResponse);
//gsoap tds service method-action: GetServices http://www.onvif.org/ver10/device/wsdl/GetServices
int __tds__GetServices(struct _tds__GetServices *tds__GetServices, struct _tds__GetServicesResponse *tds__GetServicesResponse);
//gsoap tds service method-action: GetDeviceInformation http://www.onvif.org/ver10/device/wsdl/GetDeviceInformation
int __tds__GetDeviceInformation(struct _tds__GetDeviceInformation *tds__GetDeviceInformation, struct _tds__GetDeviceInformationResponse *tds__GetDeviceInformationResponse);
//gsoap tds service method-action: SystemReboot http://www.onvif.org/ver10/device/wsdl/SystemReboot
int __tds__SystemReboot(struct _tds__SystemReboot *tds__SystemReboot, struct _tds__SystemRebootResponse *tds__SystemRebootResponse);

//gsoap trt service name: Media
//gsoap trt service style: document
//gsoap trt service encoding: literal
//gsoap trt service namespace: http://www.onvif.org/ver10/media/wsdl
//gsoap trt service method-action: GetProfiles http://www.onvif.org/ver10/media/wsdl/GetProfiles
int __trt__GetProfiles(struct _trt__GetProfiles *trt__GetProfiles, struct _trt__GetProfilesResponse *trt__GetProfilesResponse);
//gsoap trt service method-action: GetVideoSources http://www.onvif.org/ver10/media/wsdl/GetVideoSources
int __trt__GetVideoSources(struct _trt__GetVideoSources *trt__GetVideoSources, struct _trt__GetVideoSourcesResponse *trt__GetVideoSourcesResponse);
//gsoap trt service method-action: GetStreamUri http://www.onvif.org/ver10/media/wsdl/GetStreamUri
int __trt__GetStreamUri(struct _trt__GetStreamUri *trt__GetStreamUri, struct _trt__GetStreamUriResponse *trt__GetStreamUriResponse);
//gsoap trt service method-action: GetSnapshotUri http://www.onvif.org/ver10/media/wsdl/GetSnapshotUri
int __trt__GetSnapshotUri(struct _trt__GetSnapshotUri *trt__GetSnapshotUri, struct _trt__GetSnapshotUriResponse *trt__GetSnapshotUriResponse);
