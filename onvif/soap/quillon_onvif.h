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

/* ==== PTZ, imaging, encoder options and events ==== */

//gsoap tptz  schema elementForm: qualified
//gsoap tptz  schema attributeForm: unqualified
//gsoap timg  schema elementForm: qualified
//gsoap timg  schema attributeForm: unqualified
//gsoap tev   schema elementForm: qualified
//gsoap tev   schema attributeForm: unqualified
//gsoap wsnt  schema elementForm: qualified
//gsoap wsnt  schema attributeForm: unqualified
//gsoap wsa5  schema namespace: http://www.w3.org/2005/08/addressing
//gsoap wsa5  schema elementForm: qualified
//gsoap wsa5  schema attributeForm: unqualified

/* -- encoder options and audio sources (trt) -- */

struct tt__IntRange { int Min; int Max; };
struct tt__FloatRange { float Min; float Max; };

struct tt__H264Options
{
  int __sizeResolutionsAvailable;
  struct tt__VideoResolution *ResolutionsAvailable;
  struct tt__IntRange *GovLengthRange;
  struct tt__IntRange *FrameRateRange;
  struct tt__IntRange *EncodingIntervalRange;
  int __sizeH264ProfilesSupported;
  char **H264ProfilesSupported;            /* Baseline, Main, Extended, High */
};

struct tt__VideoEncoderConfigurationOptions
{
  struct tt__IntRange *QualityRange;
  struct tt__H264Options *H264;
};

struct tt__AudioSource { @char *token; int Channels; };

struct _trt__GetVideoEncoderConfigurationOptions { char *ConfigurationToken; char *ProfileToken; };
struct _trt__GetVideoEncoderConfigurationOptionsResponse { struct tt__VideoEncoderConfigurationOptions *Options; };

struct _trt__GetVideoEncoderConfiguration { char *ConfigurationToken; };
struct _trt__GetVideoEncoderConfigurationResponse { struct tt__VideoEncoderConfiguration *Configuration; };

struct _trt__SetVideoEncoderConfiguration
{
  struct tt__VideoEncoderConfiguration *Configuration;
  enum xsd__boolean ForcePersistence;
};
struct _trt__SetVideoEncoderConfigurationResponse { };

struct _trt__GetAudioSources { };
struct _trt__GetAudioSourcesResponse { int __sizeAudioSources; struct tt__AudioSource *AudioSources; };

//gsoap trt service method-action: GetVideoEncoderConfigurationOptions http://www.onvif.org/ver10/media/wsdl/GetVideoEncoderConfigurationOptions
int __trt__GetVideoEncoderConfigurationOptions(struct _trt__GetVideoEncoderConfigurationOptions *trt__GetVideoEncoderConfigurationOptions, struct _trt__GetVideoEncoderConfigurationOptionsResponse *trt__GetVideoEncoderConfigurationOptionsResponse);
//gsoap trt service method-action: GetVideoEncoderConfiguration http://www.onvif.org/ver10/media/wsdl/GetVideoEncoderConfiguration
int __trt__GetVideoEncoderConfiguration(struct _trt__GetVideoEncoderConfiguration *trt__GetVideoEncoderConfiguration, struct _trt__GetVideoEncoderConfigurationResponse *trt__GetVideoEncoderConfigurationResponse);
//gsoap trt service method-action: SetVideoEncoderConfiguration http://www.onvif.org/ver10/media/wsdl/SetVideoEncoderConfiguration
int __trt__SetVideoEncoderConfiguration(struct _trt__SetVideoEncoderConfiguration *trt__SetVideoEncoderConfiguration, struct _trt__SetVideoEncoderConfigurationResponse *trt__SetVideoEncoderConfigurationResponse);
//gsoap trt service method-action: GetAudioSources http://www.onvif.org/ver10/media/wsdl/GetAudioSources
int __trt__GetAudioSources(struct _trt__GetAudioSources *trt__GetAudioSources, struct _trt__GetAudioSourcesResponse *trt__GetAudioSourcesResponse);

/* -- PTZ (tptz) -- */

struct _tptz__ContinuousMove { char *ProfileToken; struct tt__PTZSpeed *Velocity; char *Timeout; };
struct _tptz__ContinuousMoveResponse { };
struct _tptz__Stop { char *ProfileToken; enum xsd__boolean *PanTilt; enum xsd__boolean *Zoom; };
struct _tptz__StopResponse { };
struct _tptz__SetPreset { char *ProfileToken; char *PresetName; char *PresetToken; };
struct _tptz__SetPresetResponse { char *PresetToken; };
struct _tptz__RemovePreset { char *ProfileToken; char *PresetToken; };
struct _tptz__RemovePresetResponse { };
struct _tptz__GotoPreset { char *ProfileToken; char *PresetToken; struct tt__PTZSpeed *Speed; };
struct _tptz__GotoPresetResponse { };

//gsoap tptz service name: PTZ
//gsoap tptz service style: document
//gsoap tptz service encoding: literal
//gsoap tptz service namespace: http://www.onvif.org/ver20/ptz/wsdl
//gsoap tptz service method-action: ContinuousMove http://www.onvif.org/ver20/ptz/wsdl/ContinuousMove
int __tptz__ContinuousMove(struct _tptz__ContinuousMove *tptz__ContinuousMove, struct _tptz__ContinuousMoveResponse *tptz__ContinuousMoveResponse);
//gsoap tptz service method-action: Stop http://www.onvif.org/ver20/ptz/wsdl/Stop
int __tptz__Stop(struct _tptz__Stop *tptz__Stop, struct _tptz__StopResponse *tptz__StopResponse);
//gsoap tptz service method-action: SetPreset http://www.onvif.org/ver20/ptz/wsdl/SetPreset
int __tptz__SetPreset(struct _tptz__SetPreset *tptz__SetPreset, struct _tptz__SetPresetResponse *tptz__SetPresetResponse);
//gsoap tptz service method-action: RemovePreset http://www.onvif.org/ver20/ptz/wsdl/RemovePreset
int __tptz__RemovePreset(struct _tptz__RemovePreset *tptz__RemovePreset, struct _tptz__RemovePresetResponse *tptz__RemovePresetResponse);
//gsoap tptz service method-action: GotoPreset http://www.onvif.org/ver20/ptz/wsdl/GotoPreset
int __tptz__GotoPreset(struct _tptz__GotoPreset *tptz__GotoPreset, struct _tptz__GotoPresetResponse *tptz__GotoPresetResponse);

/* -- imaging (timg) -- */

struct tt__ImagingOptions20
{
  struct tt__FloatRange *Brightness;
  struct tt__FloatRange *ColorSaturation;
  struct tt__FloatRange *Contrast;
  struct tt__FloatRange *Sharpness;
};

/* Only the four values we scale; a set leaves the others as the device has them. */
struct tt__ImagingSettings20
{
  float *Brightness;
  float *ColorSaturation;
  float *Contrast;
  float *Sharpness;
};

struct _timg__GetOptions { char *VideoSourceToken; };
struct _timg__GetOptionsResponse { struct tt__ImagingOptions20 *ImagingOptions; };
struct _timg__GetImagingSettings { char *VideoSourceToken; };
struct _timg__GetImagingSettingsResponse { struct tt__ImagingSettings20 *ImagingSettings; };
struct _timg__SetImagingSettings
{
  char *VideoSourceToken;
  struct tt__ImagingSettings20 *ImagingSettings;
  enum xsd__boolean *ForcePersistence;
};
struct _timg__SetImagingSettingsResponse { };

//gsoap timg service name: Imaging
//gsoap timg service style: document
//gsoap timg service encoding: literal
//gsoap timg service namespace: http://www.onvif.org/ver20/imaging/wsdl
//gsoap timg service method-action: GetOptions http://www.onvif.org/ver20/imaging/wsdl/GetOptions
int __timg__GetOptions(struct _timg__GetOptions *timg__GetOptions, struct _timg__GetOptionsResponse *timg__GetOptionsResponse);
//gsoap timg service method-action: GetImagingSettings http://www.onvif.org/ver20/imaging/wsdl/GetImagingSettings
int __timg__GetImagingSettings(struct _timg__GetImagingSettings *timg__GetImagingSettings, struct _timg__GetImagingSettingsResponse *timg__GetImagingSettingsResponse);
//gsoap timg service method-action: SetImagingSettings http://www.onvif.org/ver20/imaging/wsdl/SetImagingSettings
int __timg__SetImagingSettings(struct _timg__SetImagingSettings *timg__SetImagingSettings, struct _timg__SetImagingSettingsResponse *timg__SetImagingSettingsResponse);

/* -- events (tev, wsnt) -- */

/* What we put into a Subscribe; answers are read with wsa's type, whose
 * namespace table entry also takes the 2005/08 addressing namespace. */
struct wsa5__EndpointReferenceType { char *Address; };

struct _wsnt__Subscribe
{
  struct wsa5__EndpointReferenceType ConsumerReference;
  char *InitialTerminationTime;
};
struct _wsnt__SubscribeResponse
{
  struct wsa__EndpointReferenceType SubscriptionReference;
  char *CurrentTime;
  char *TerminationTime;
};
struct _wsnt__Unsubscribe { };
struct _wsnt__UnsubscribeResponse { };

struct _tev__CreatePullPointSubscription { char *InitialTerminationTime; };
struct _tev__CreatePullPointSubscriptionResponse { struct wsa__EndpointReferenceType SubscriptionReference; };

/* A notification's content is not interpreted: that one arrived is the alarm. */
struct wsnt__NotificationMessageHolderType { int __size; _XML *__any; };
struct _wsnt__Notify
{
  int __sizeNotificationMessage;
  struct wsnt__NotificationMessageHolderType *NotificationMessage;
};

//gsoap tev service name: Events
//gsoap tev service style: document
//gsoap tev service encoding: literal
//gsoap tev service namespace: http://www.onvif.org/ver10/events/wsdl
//gsoap tev service method-action: Subscribe http://docs.oasis-open.org/wsn/bw-2/NotificationProducer/SubscribeRequest
int __tev__Subscribe(struct _wsnt__Subscribe *wsnt__Subscribe, struct _wsnt__SubscribeResponse *wsnt__SubscribeResponse);
//gsoap tev service method-action: Unsubscribe http://docs.oasis-open.org/wsn/bw-2/SubscriptionManager/UnsubscribeRequest
int __tev__Unsubscribe(struct _wsnt__Unsubscribe *wsnt__Unsubscribe, struct _wsnt__UnsubscribeResponse *wsnt__UnsubscribeResponse);
//gsoap tev service method-action: CreatePullPointSubscription http://www.onvif.org/ver10/events/wsdl/EventPortType/CreatePullPointSubscriptionRequest
int __tev__CreatePullPointSubscription(struct _tev__CreatePullPointSubscription *tev__CreatePullPointSubscription, struct _tev__CreatePullPointSubscriptionResponse *tev__CreatePullPointSubscriptionResponse);
/* One-way: the notification server receives it (soap_recv___tev__Notify). */
//gsoap tev service method-action: Notify http://docs.oasis-open.org/wsn/bw-2/NotificationConsumer/Notify
int __tev__Notify(struct _wsnt__Notify *wsnt__Notify, void);
