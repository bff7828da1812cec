<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="en_US">
<context>
    <name>CPtzCtrlPanel</name>
    <message>
        <source>ZoomReduce</source>
        <translation>Zoom out</translation>
    </message>
    <message>
        <source>ZoomAdd</source>
        <translation>Zoom in</translation>
    </message>
    <message>
        <source>IrisReduce</source>
        <translation>Close iris</translation>
    </message>
    <message>
        <source>IrisAdd</source>
        <translation>Open iris</translation>
    </message>
    <message>
        <source>FocusReduce</source>
        <translation>Focus near</translation>
    </message>
    <message>
        <source>FocusAdd</source>
        <translation>Focus far</translation>
    </message>
</context>
<context>
    <name>CPointTourDialog</name>
    <message>
        <source>CPointTourDialog</source>
        <translation>Preset Cruise</translation>
    </message>
    <message>
        <source>Add preset succeed</source>
        <translation>Preset added</translation>
    </message>
    <message>
        <source>Stay time must be more than 5 seconds</source>
        <translation>Stay time must be at least 5 seconds</translation>
    </message>
    <message>
        <source>Delete preset succeed</source>
        <translation>Preset deleted</translation>
    </message>
    <message>
        <source>Clear preset succeed</source>
        <translation>Presets cleared</translation>
    </message>
</context>
<context>
    <name>CAboutDialog</name>
    <message>
        <source>HomePage:</source>
        <translation>Home page:</translation>
    </message>
</context>
<context>
    <name>CBottomWidget</name>
    <message>
        <source>CBottomWidget</source>
        <translation>Status bar</translation>
    </message>
</context>
<context>
    <name>CColorControl</name>
    <message>
        <source>SetDefault</source>
        <translation>Set Default</translation>
    </message>
</context>
<context>
    <name>CColorControlWidget</name>
    <message>
        <source>VideoColor</source>
        <translation>Video Color</translation>
    </message>
</context>
<context>
    <name>CRealPlayWidget</name>
    <message>
        <source>Are you sure to restart device:</source>
        <translation>Restart the device?</translation>
    </message>
    <message>
        <source>View is added success</source>
        <translation>View added</translation>
    </message>
    <message>
        <source>Edd view error,no video</source>
        <translation>Could not add the view: no video is open</translation>
    </message>
    <message>
        <source>Edd view error,name is exist</source>
        <translation>Could not add the view: the name exists</translation>
    </message>
    <message>
        <source>Read view info error</source>
        <translation>Could not read the view information</translation>
    </message>
</context>
<context>
    <name>CPlaybackWidget</name>
    <message>
        <source>this window is playing, please close video first</source>
        <translation>This window is playing, please close the video first</translation>
    </message>
</context>
<context>
    <name>CLogInfoClient</name>
    <message>
        <source>BeginTime:</source>
        <translation>Begin time:</translation>
    </message>
    <message>
        <source>EndTime:</source>
        <translation>End time:</translation>
    </message>
    <message>
        <source>Begin time more than end time</source>
        <translation>The begin time is after the end time</translation>
    </message>
</context>
<context>
    <name>CLogInfoDevice</name>
    <message>
        <source>Begin time more than end time</source>
        <translation>The begin time is after the end time</translation>
    </message>
    <message>
        <source>SystemManager</source>
        <translation>System Manager</translation>
    </message>
    <message>
        <source>ConfigOperation</source>
        <translation>Config Operation</translation>
    </message>
    <message>
        <source>StorageManager</source>
        <translation>Storage Manager</translation>
    </message>
    <message>
        <source>AlarmEvent</source>
        <translation>Alarm Event</translation>
    </message>
    <message>
        <source>RecordOperation</source>
        <translation>Record Operation</translation>
    </message>
    <message>
        <source>UserManager</source>
        <translation>User Manager</translation>
    </message>
    <message>
        <source>FileAccess</source>
        <translation>File Access</translation>
    </message>
    <message>
        <source>Nat Server</source>
        <translation>NAT Server</translation>
    </message>
    <message>
        <source>Set Driver</source>
        <translation>Set Drive</translation>
    </message>
    <message>
        <source>ClearDriver</source>
        <translation>Clear Drive</translation>
    </message>
    <message>
        <source>Unknow</source>
        <translation>Unknown</translation>
    </message>
    <message>
        <source>Clear Driver</source>
        <translation>Clear Drive</translation>
    </message>
    <message>
        <source>NetIP Conflict</source>
        <translation>Network IP Conflict</translation>
    </message>
</context>
<context>
    <name>CDeviceManagerWidget</name>
    <message>
        <source>Device Has been Added to My Cloud</source>
        <translation>The device has been added to My Cloud</translation>
    </message>
    <message>
        <source>remove device failed, please try again</source>
        <translation>Could not remove the device, please try again</translation>
    </message>
</context>
<context>
    <name>CRecordSettings</name>
    <message>
        <source>Goto</source>
        <translation>Go to</translation>
    </message>
    <message>
        <source>Record Planing</source>
        <translation>Record Planning</translation>
    </message>
    <message>
        <source>RePlanEveryday</source>
        <translation>Everyday</translation>
    </message>
    <message>
        <source>RePlanMonday</source>
        <translation>Monday</translation>
    </message>
    <message>
        <source>RePlanTuesday</source>
        <translation>Tuesday</translation>
    </message>
    <message>
        <source>RePlanWednesday</source>
        <translation>Wednesday</translation>
    </message>
    <message>
        <source>RePlanThursday</source>
        <translation>Thursday</translation>
    </message>
    <message>
        <source>RePlanFriday</source>
        <translation>Friday</translation>
    </message>
    <message>
        <source>RePlanSaturday</source>
        <translation>Saturday</translation>
    </message>
    <message>
        <source>RePlanSunday</source>
        <translation>Sunday</translation>
    </message>
    <message>
        <source>disk %1 was not enough free space, the free space must be more than %2GB</source>
        <translation>Disk %1 has not enough free space: it needs more than %2 GB free</translation>
    </message>
    <message>
        <source>warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>the start time is larger than or equal to the end time,please select the right time!</source>
        <translation>The start time is not before the end time, please choose the right times!</translation>
    </message>
</context>
<context>
    <name>CTourConfigWidget</name>
    <message>
        <source>please stop tour first</source>
        <translation>Please stop the tour first</translation>
    </message>
</context>
<context>
    <name>CTourNodeWidget</name>
    <message>
        <source>S</source>
        <translation>s</translation>
    </message>
</context>
<context>
    <name>CTourProjectConfig</name>
    <message>
        <source>StayTime:</source>
        <translation>Stay time:</translation>
    </message>
    <message>
        <source>Channel has been binded!</source>
        <translation>The channel is already bound!</translation>
    </message>
    <message>
        <source>stay time max more than 5 seconds</source>
        <translation>The stay time must be at least 5 seconds</translation>
    </message>
</context>
<context>
    <name>CAlarmInfoWidget</name>
    <message>
        <source>Untreated</source>
        <translation>Unprocessed</translation>
    </message>
</context>
<context>
    <name>CMyCloudWidget</name>
    <message>
        <source>UserName</source>
        <translation>User Name</translation>
    </message>
</context>
<context>
    <name>CBackupWidget</name>
    <message>
        <source>please select file path</source>
        <translation>Please select a file path</translation>
    </message>
    <message>
        <source>Backup data succeed</source>
        <translation>Data backed up</translation>
    </message>
    <message>
        <source>Recovery data need reboot the application, do you reboot application now?</source>
        <translation>Restoring the data needs a restart of the application. Restart now?</translation>
    </message>
</context>
<context>
    <name>CNewPlanSource</name>
    <message>
        <source>Cameca Masking</source>
        <translation>Camera Masking</translation>
    </message>
    <message>
        <source>Vdieo Loss</source>
        <translation>Video Loss</translation>
    </message>
</context>
<context>
    <name>CBatchUpgradeWidget</name>
    <message>
        <source>Note:During the upgrade, do not modify the device, remove the device, or restart the device!</source>
        <translation>Note: during the upgrade, do not change, remove or restart the device!</translation>
    </message>
    <message>
        <source>Broswe</source>
        <translation>Browse</translation>
    </message>
    <message>
        <source>SendData</source>
        <translation>Send Data</translation>
    </message>
</context>
<context>
    <name>CAlarmGlobalConfigWidget</name>
    <message>
        <source>Alarm occurs, start the video record</source>
        <translation>On an alarm, start recording video</translation>
    </message>
    <message>
        <source>PreRecord:</source>
        <translation>Pre-record:</translation>
    </message>
</context>
<context>
    <name>CCaptureDialog</name>
    <message>
        <source>Capture Infomation</source>
        <translation>Capture Information</translation>
    </message>
</context>
<context>
    <name>CFuncWidgetManager</name>
    <message>
        <source>load picture failed</source>
        <translation>Could not load the picture</translation>
    </message>
</context>
<context>
    <name>CModelManager</name>
    <message>
        <source>Onvif</source>
        <translation>ONVIF</translation>
    </message>
    <message>
        <source>Not Connnected</source>
        <translation>Not Connected</translation>
    </message>
    <message>
        <source>Exteranl</source>
        <translation>External</translation>
    </message>
    <message>
        <source>VideoAnalyse</source>
        <translation>Video Analysis</translation>
    </message>
    <message>
        <source>Disk  Full</source>
        <translation>Disk Full</translation>
    </message>
    <message>
        <source>Happen </source>
        <translation>Started </translation>
    </message>
    <message>
        <source>Happen</source>
        <translation>Started</translation>
    </message>
    <message>
        <source>Unprocess</source>
        <translation>Unprocessed</translation>
    </message>
</context>
<context>
    <name>CLoadingWidget</name>
    <message>
        <source>SendData</source>
        <translation>Send Data</translation>
    </message>
</context>
<context>
    <name>CDeviceTree</name>
    <message>
        <source>OpenAll By Main Stream</source>
        <translation>Open All by Main Stream</translation>
    </message>
    <message>
        <source>OpenAll By Sub Stream</source>
        <translation>Open All by Sub Stream</translation>
    </message>
    <message>
        <source>CloseAll Channels</source>
        <translation>Close All Channels</translation>
    </message>
</context>
<context>
    <name>CDeviceTreeWidget</name>
    <message>
        <source>Select Some Channels Please!</source>
        <translation>Please select some channels!</translation>
    </message>
</context>
<context>
    <name>CMainTabBar</name>
    <message>
        <source>Application of a new version is released, click to download</source>
        <translation>A new version of the application is out, click to download</translation>
    </message>
    <message>
        <source>default</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>light</source>
        <translation>Light</translation>
    </message>
</context>
<context>
    <name>CLoginDlg</name>
    <message>
        <source>UserName:</source>
        <translation>User name:</translation>
    </message>
    <message>
        <source>Identification failed: user is empty!</source>
        <translation>Identification failed: no user name!</translation>
    </message>
</context>
<context>
    <name>AppSettings</name>
    <message>
        <source>CloudID</source>
        <translation>Cloud ID</translation>
    </message>
</context>
<context>
    <name>CGlobalLogic</name>
    <message>
        <source>Unknow Error</source>
        <translation>Unknown Error</translation>
    </message>
    <message>
        <source>Connect Server Error!</source>
        <translation>Could not connect to the server!</translation>
    </message>
    <message>
        <source>Device Name Is Exist</source>
        <translation>The device name exists</translation>
    </message>
    <message>
        <source>In BlackList</source>
        <translation>In Blacklist</translation>
    </message>
    <message>
        <source>Take effect affter reboot device</source>
        <translation>Takes effect after the device restarts</translation>
    </message>
    <message>
        <source>Unkown error</source>
        <translation>Unknown error</translation>
    </message>
    <message>
        <source>Device is not existing</source>
        <translation>The device does not exist</translation>
    </message>
    <message>
        <source>Open file error</source>
        <translation>Could not open the file</translation>
    </message>
    <message>
        <source>No enough Memory</source>
        <translation>Not enough memory</translation>
    </message>
    <message>
        <source>Update part fail</source>
        <translation>Part of the update failed</translation>
    </message>
    <message>
        <source>Invalid compalible</source>
        <translation>Invalid compatibility</translation>
    </message>
    <message>
        <source>Invalid wifi drive</source>
        <translation>Invalid Wi-Fi driver</translation>
    </message>
    <message>
        <source>Reboot device success</source>
        <translation>Device restarted</translation>
    </message>
    <message>
        <source>Unknow</source>
        <translation>Unknown</translation>
    </message>
</context>
<context>
    <name>CWizardDlg</name>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>This operation may modify the device&apos;s IP address,whether to continue?</source>
        <translation>This operation may change the device&apos;s IP address. Continue?</translation>
    </message>
</context>
<context>
    <name>CAddViewProjectDlg</name>
    <message>
        <source>Input view name please</source>
        <translation>Please enter a view name</translation>
    </message>
    <message>
        <source>Input view name!</source>
        <translation>Enter a view name!</translation>
    </message>
</context>
<context>
    <name>CAddGroupDlg</name>
    <message>
        <source>Input group name please</source>
        <translation>Please enter a group name</translation>
    </message>
    <message>
        <source>Input group name!</source>
        <translation>Enter a group name!</translation>
    </message>
    <message>
        <source>Group name can&apos;t contains American single quotes!</source>
        <translation>A group name can&apos;t contain single quotes!</translation>
    </message>
    <message>
        <source>Group name exist!</source>
        <translation>The group name exists already!</translation>
    </message>
    <message>
        <source>Added Success!</source>
        <translation>Added successfully!</translation>
    </message>
</context>
<context>
    <name>CUserInfoWidget</name>
    <message>
        <source>user name an not begin with &amp;</source>
        <translation>A user name can not begin with &amp;</translation>
    </message>
    <message>
        <source>Input username please!</source>
        <translation>Please enter the user name!</translation>
    </message>
    <message>
        <source>Two input password inconsistency!</source>
        <translation>The two passwords do not match!</translation>
    </message>
    <message>
        <source>Input password please!</source>
        <translation>Please enter the password!</translation>
    </message>
    <message>
        <source>the user was exist</source>
        <translation>The user exists already</translation>
    </message>
</context>
<context>
    <name>CUserAuthorityWidget</name>
    <message>
        <source>MonitorProj</source>
        <translation>Monitor</translation>
    </message>
    <message>
        <source>DeviceConfig</source>
        <translation>Device Config</translation>
    </message>
    <message>
        <source>DeviceManger</source>
        <translation>Device Manager</translation>
    </message>
    <message>
        <source>ClientLog</source>
        <translation>Client Log</translation>
    </message>
    <message>
        <source>AlarmConfig</source>
        <translation>Alarm Config</translation>
    </message>
    <message>
        <source>ClientConfig</source>
        <translation>Client Config</translation>
    </message>
</context>
<context>
    <name>CSysBaseConfig</name>
    <message>
        <source>Alarm infomation number</source>
        <translation>Alarm information number</translation>
    </message>
    <message>
        <source>Auto Switching between Sub Stream and Main Stream</source>
        <translation>Switch between sub stream and main stream automatically</translation>
    </message>
    <message>
        <source>30days</source>
        <translation>30 days</translation>
    </message>
    <message>
        <source>60days</source>
        <translation>60 days</translation>
    </message>
    <message>
        <source>90days</source>
        <translation>90 days</translation>
    </message>
    <message>
        <source>de_DE</source>
        <translation>Deutsch</translation>
    </message>
    <message>
        <source>Auto capture time interval must be more than 30 seconds</source>
        <translation>The auto capture interval must be at least 30 seconds</translation>
    </message>
</context>
<context>
    <name>CPlaybackRecordTime</name>
    <message>
        <source>This channel has not record!</source>
        <translation>This channel has no records!</translation>
    </message>
</context>
<context>
    <name>CPlaybackSearchPanel</name>
    <message>
        <source>IOAlarm</source>
        <translation>IO Alarm</translation>
    </message>
    <message>
        <source>MotionAlarm</source>
        <translation>Motion Alarm</translation>
    </message>
    <message>
        <source>Time mode can only search a day of record!</source>
        <translation>The time line searches the records of one day only!</translation>
    </message>
</context>
<context>
    <name>CPlaybackSearchDevice</name>
    <message>
        <source>Some record is downloading, please wait</source>
        <translation>A record is downloading, please wait</translation>
    </message>
    <message>
        <source>the selected channel is too much, the selected channel cann&apos;t more the 32</source>
        <translation>Too many channels: select at most 32</translation>
    </message>
    <message>
        <source>Select Some Channels Please!</source>
        <translation>Please select some channels!</translation>
    </message>
</context>
<context>
    <name>CDownloadByTimeDialog</name>
    <message>
        <source>begin time less than record begin time, please reset begin time</source>
        <translation>The begin time is before the record begins, please set the begin time again</translation>
    </message>
    <message>
        <source>end time more than record end time, please reset end time</source>
        <translation>The end time is after the record ends, please set the end time again</translation>
    </message>
    <message>
        <source>begin time more than end time, please reset begin time</source>
        <translation>The begin time is after the end time, please set the begin time again</translation>
    </message>
</context>
<context>
    <name>CPlaybackRecordList</name>
    <message>
        <source>IOAlarm</source>
        <translation>IO Alarm</translation>
    </message>
    <message>
        <source>MotionAlarm</source>
        <translation>Motion Alarm</translation>
    </message>
    <message>
        <source>Function does not support</source>
        <translation>Function not supported</translation>
    </message>
    <message>
        <source>no record file</source>
        <translation>No record file</translation>
    </message>
    <message>
        <source>the record is downloading, please wait a moment</source>
        <translation>The record is downloading, please wait a moment</translation>
    </message>
    <message>
        <source>The current channel is being downloaded, please waiting!</source>
        <translation>The current channel is being downloaded, please wait!</translation>
    </message>
</context>
<context>
    <name>CEditDeviceDlg</name>
    <message>
        <source>UserName:</source>
        <translation>User name:</translation>
    </message>
</context>
<context>
    <name>CDeviceEditDlg</name>
    <message>
        <source>Read Device Info Error!</source>
        <translation>Could not read the device information!</translation>
    </message>
    <message>
        <source>Input IP or Domain!</source>
        <translation>Enter an IP address or domain!</translation>
    </message>
    <message>
        <source>User name is Empty!</source>
        <translation>The user name is empty!</translation>
    </message>
    <message>
        <source>Input is too long!</source>
        <translation>The input is too long!</translation>
    </message>
    <message>
        <source>Device is exist!</source>
        <translation>The device exists already!</translation>
    </message>
</context>
<context>
    <name>DeviceManagerWidget</name>
    <message>
        <source>Show the devices had been added</source>
        <translation>Show the devices already added</translation>
    </message>
    <message>
        <source>In order to login device,modify ip automatically</source>
        <translation>Change device IP addresses automatically to log in</translation>
    </message>
</context>
<context>
    <name>CModifyIPWidget</name>
    <message>
        <source>UserName</source>
        <translation>User Name</translation>
    </message>
</context>
<context>
    <name>CEMapWidget</name>
    <message>
        <source>FileName Error or File is Exist!</source>
        <translation>The name cannot be a file name, or a file of that name is there already!</translation>
    </message>
</context>
<context>
    <name>CEMapView</name>
    <message>
        <source>Not edit mode are not allowed to drag and drop the device</source>
        <translation>Devices are dropped onto the map in edit mode only</translation>
    </message>
    <message>
        <source>Cancel the editor</source>
        <translation>Leave the edit mode</translation>
    </message>
    <message>
        <source>Channel has been placed!</source>
        <translation>The channel is on a map already!</translation>
    </message>
</context>
<context>
    <name>CMapScene</name>
    <message>
        <source>Load picture from %1 false!</source>
        <translation>The picture %1 could not be loaded!</translation>
    </message>
</context>
<context>
    <name>CEditMapSources</name>
    <message>
        <source>The path of picture is empty!</source>
        <translation>Choose a picture first!</translation>
    </message>
    <message>
        <source>The name of picture is empty!</source>
        <translation>Give the map a name first!</translation>
    </message>
</context>
<context>
    <name>CInputDialog</name>
    <message>
        <source>CInputDialog</source>
        <translation>Scheme Name</translation>
    </message>
</context>
<context>
    <name>CDecoderDisplayBox</name>
    <message>
        <source>UnEnable</source>
        <translation>Disabled</translation>
    </message>
    <message>
        <source>The device&apos;s id is not existing!Please delete this PreProgram and add the device again!</source>
        <translation>The decoder is no longer in the device list! Please delete it from this scheme and add the device again!</translation>
    </message>
</context>
<context>
    <name>CSystemConfig</name>
    <message>
        <source>TimeZone</source>
        <translation>Time Zone</translation>
    </message>
    <message>
        <source>SimpChinese</source>
        <translation>Simplified Chinese</translation>
    </message>
    <message>
        <source>TradChinese</source>
        <translation>Traditional Chinese</translation>
    </message>
    <message>
        <source>StopRecord</source>
        <translation>Stop Recording</translation>
    </message>
    <message>
        <source>OverWrite</source>
        <translation>Overwrite</translation>
    </message>
    <message>
        <source>Portugal</source>
        <translation>Portuguese</translation>
    </message>
    <message>
        <source>Turkey</source>
        <translation>Turkish</translation>
    </message>
    <message>
        <source>Poland</source>
        <translation>Polish</translation>
    </message>
    <message>
        <source>Dansk</source>
        <translation>Danish</translation>
    </message>
    <message>
        <source>Brazilian</source>
        <translation>Brazilian Portuguese</translation>
    </message>
    <message>
        <source>Slovakia</source>
        <translation>Slovak</translation>
    </message>
</context>
<context>
    <name>CConfigMessages</name>
    <message>
        <source>this time  must be greater than 10 seconds</source>
        <translation>The time must be longer than 10 seconds</translation>
    </message>
    <message>
        <source>channel name is too long</source>
        <translation>The channel name is too long</translation>
    </message>
</context>
<context>
    <name>CConfigRecordTypes</name>
    <message>
        <source>PPOE</source>
        <translation>PPPoE</translation>
    </message>
</context>
<context>
    <name>CEncodeOverlayConfig</name>
    <message>
        <source>CEncodeOverlayConfig</source>
        <translation>Overlay</translation>
    </message>
</context>
<context>
    <name>COutputModeConfig</name>
    <message>
        <source>Unsupport character</source>
        <translation>Unsupported character</translation>
    </message>
</context>
<context>
    <name>CChannelNameSet</name>
    <message>
        <source>ChannelName Setting</source>
        <translation>Channel Names</translation>
    </message>
    <message>
        <source>ChannelName</source>
        <translation>Channel </translation>
    </message>
</context>
<context>
    <name>CAlarmLinkageBlock</name>
    <message>
        <source>AlarmOut</source>
        <translation>Alarm Out</translation>
    </message>
</context>
<context>
    <name>CAlarmInputConfig</name>
    <message>
        <source>AlarmType</source>
        <translation>Alarm Type</translation>
    </message>
    <message>
        <source>MobileMsg</source>
        <translation>Mobile Message</translation>
    </message>
    <message>
        <source>MultiMedia</source>
        <translation>Multimedia</translation>
    </message>
</context>
<context>
    <name>CAlarmOutputConfig</name>
    <message>
        <source>AlarmMode</source>
        <translation>Alarm Mode</translation>
    </message>
</context>
<context>
    <name>CExceptionHandling</name>
    <message>
        <source>WriteLog</source>
        <translation>Write Log</translation>
    </message>
</context>
<context>
    <name>CEncodeMediaConfig</name>
    <message>
        <source>BitRate(Kb/s)</source>
        <translation>Bit rate (kbit/s)</translation>
    </message>
</context>
<context>
    <name>CEncodeSnapShotConfig</name>
    <message>
        <source>D1(704x576)</source>
        <translation>D1(704×576)</translation>
    </message>
    <message>
        <source>HD1(704x288)</source>
        <translation>HD1(704×288)</translation>
    </message>
    <message>
        <source>BCIF(352x576)</source>
        <translation>BCIF(352×576)</translation>
    </message>
    <message>
        <source>CIF(352x288)</source>
        <translation>CIF(352×288)</translation>
    </message>
    <message>
        <source>QCIF(176x144)</source>
        <translation>QCIF(176×144)</translation>
    </message>
    <message>
        <source>D1(704x480)</source>
        <translation>D1(704×480)</translation>
    </message>
    <message>
        <source>HD1(704x240)</source>
        <translation>HD1(704×240)</translation>
    </message>
    <message>
        <source>BCIF(352x480)</source>
        <translation>BCIF(352×480)</translation>
    </message>
    <message>
        <source>CIF(352x240)</source>
        <translation>CIF(352×240)</translation>
    </message>
    <message>
        <source>QCIF(176x120)</source>
        <translation>QCIF(176×120)</translation>
    </message>
    <message>
        <source>VGA(640x480)</source>
        <translation>VGA(640×480)</translation>
    </message>
    <message>
        <source>QVGA(320x240)</source>
        <translation>QVGA(320×240)</translation>
    </message>
    <message>
        <source>SVCD(480x480)</source>
        <translation>SVCD(480×480)</translation>
    </message>
    <message>
        <source>QQVGA(160x128)</source>
        <translation>QQVGA(160×128)</translation>
    </message>
</context>
<context>
    <name>CUserManagerAddGroup</name>
    <message>
        <source>GroupName</source>
        <translation>Group Name</translation>
    </message>
    <message>
        <source>SelectAll</source>
        <translation>Select All</translation>
    </message>
</context>
<context>
    <name>CUserManagerAddUser</name>
    <message>
        <source>SelectAll</source>
        <translation>Select All</translation>
    </message>
    <message>
        <source>UserName</source>
        <translation>User Name</translation>
    </message>
    <message>
        <source>UserPassword</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>ConfirmPassword</source>
        <translation>Confirm Password</translation>
    </message>
</context>
<context>
    <name>CUserManagerConfig</name>
    <message>
        <source>AlarmConfig</source>
        <translation>Alarm Config</translation>
    </message>
    <message>
        <source>AlarmIO</source>
        <translation>Alarm IO</translation>
    </message>
    <message>
        <source>AutoMaintain</source>
        <translation>Auto Maintain</translation>
    </message>
    <message>
        <source>ChannelTitle</source>
        <translation>Channel Title</translation>
    </message>
    <message>
        <source>CommConfig</source>
        <translation>Serial Port Config</translation>
    </message>
    <message>
        <source>CtrlPanel</source>
        <translation>Control Panel</translation>
    </message>
    <message>
        <source>DefaultConfig</source>
        <translation>Default Config</translation>
    </message>
    <message>
        <source>DelLog</source>
        <translation>Delete Log</translation>
    </message>
    <message>
        <source>EncodeConfig</source>
        <translation>Encode Config</translation>
    </message>
    <message>
        <source>GeneralConfig</source>
        <translation>General Config</translation>
    </message>
    <message>
        <source>ModifyLanguage</source>
        <translation>Modify Language</translation>
    </message>
    <message>
        <source>ModifyVideoMode</source>
        <translation>Modify Video Mode</translation>
    </message>
    <message>
        <source>Monitor_01</source>
        <translation>Monitor 01</translation>
    </message>
    <message>
        <source>Monitor_02</source>
        <translation>Monitor 02</translation>
    </message>
    <message>
        <source>Monitor_03</source>
        <translation>Monitor 03</translation>
    </message>
    <message>
        <source>Monitor_04</source>
        <translation>Monitor 04</translation>
    </message>
    <message>
        <source>Monitor_05</source>
        <translation>Monitor 05</translation>
    </message>
    <message>
        <source>Monitor_06</source>
        <translation>Monitor 06</translation>
    </message>
    <message>
        <source>Monitor_07</source>
        <translation>Monitor 07</translation>
    </message>
    <message>
        <source>Monitor_08</source>
        <translation>Monitor 08</translation>
    </message>
    <message>
        <source>Monitor_09</source>
        <translation>Monitor 09</translation>
    </message>
    <message>
        <source>Monitor_10</source>
        <translation>Monitor 10</translation>
    </message>
    <message>
        <source>Monitor_11</source>
        <translation>Monitor 11</translation>
    </message>
    <message>
        <source>Monitor_12</source>
        <translation>Monitor 12</translation>
    </message>
    <message>
        <source>Monitor_13</source>
        <translation>Monitor 13</translation>
    </message>
    <message>
        <source>Monitor_14</source>
        <translation>Monitor 14</translation>
    </message>
    <message>
        <source>Monitor_15</source>
        <translation>Monitor 15</translation>
    </message>
    <message>
        <source>Monitor_16</source>
        <translation>Monitor 16</translation>
    </message>
    <message>
        <source>Monitor_17</source>
        <translation>Monitor 17</translation>
    </message>
    <message>
        <source>Monitor_18</source>
        <translation>Monitor 18</translation>
    </message>
    <message>
        <source>Monitor_19</source>
        <translation>Monitor 19</translation>
    </message>
    <message>
        <source>Monitor_20</source>
        <translation>Monitor 20</translation>
    </message>
    <message>
        <source>Monitor_21</source>
        <translation>Monitor 21</translation>
    </message>
    <message>
        <source>Monitor_22</source>
        <translation>Monitor 22</translation>
    </message>
    <message>
        <source>Monitor_23</source>
        <translation>Monitor 23</translation>
    </message>
    <message>
        <source>Monitor_24</source>
        <translation>Monitor 24</translation>
    </message>
    <message>
        <source>Monitor_25</source>
        <translation>Monitor 25</translation>
    </message>
    <message>
        <source>Monitor_26</source>
        <translation>Monitor 26</translation>
    </message>
    <message>
        <source>Monitor_27</source>
        <translation>Monitor 27</translation>
    </message>
    <message>
        <source>Monitor_28</source>
        <translation>Monitor 28</translation>
    </message>
    <message>
        <source>Monitor_29</source>
        <translation>Monitor 29</translation>
    </message>
    <message>
        <source>Monitor_30</source>
        <translation>Monitor 30</translation>
    </message>
    <message>
        <source>Monitor_31</source>
        <translation>Monitor 31</translation>
    </message>
    <message>
        <source>Monitor_32</source>
        <translation>Monitor 32</translation>
    </message>
    <message>
        <source>NetConfig</source>
        <translation>Network Config</translation>
    </message>
    <message>
        <source>OutputConfig</source>
        <translation>Output Config</translation>
    </message>
    <message>
        <source>PTZControl</source>
        <translation>PTZ Control</translation>
    </message>
    <message>
        <source>PtzConfig</source>
        <translation>PTZ Config</translation>
    </message>
    <message>
        <source>QueryLog</source>
        <translation>Query Log</translation>
    </message>
    <message>
        <source>TourConfig</source>
        <translation>Tour Config</translation>
    </message>
    <message>
        <source>RecordConfig</source>
        <translation>Record Config</translation>
    </message>
    <message>
        <source>Replay_01</source>
        <translation>Replay 01</translation>
    </message>
    <message>
        <source>Replay_02</source>
        <translation>Replay 02</translation>
    </message>
    <message>
        <source>Replay_03</source>
        <translation>Replay 03</translation>
    </message>
    <message>
        <source>Replay_04</source>
        <translation>Replay 04</translation>
    </message>
    <message>
        <source>Replay_05</source>
        <translation>Replay 05</translation>
    </message>
    <message>
        <source>Replay_06</source>
        <translation>Replay 06</translation>
    </message>
    <message>
        <source>Replay_07</source>
        <translation>Replay 07</translation>
    </message>
    <message>
        <source>Replay_08</source>
        <translation>Replay 08</translation>
    </message>
    <message>
        <source>Replay_09</source>
        <translation>Replay 09</translation>
    </message>
    <message>
        <source>Replay_10</source>
        <translation>Replay 10</translation>
    </message>
    <message>
        <source>Replay_11</source>
        <translation>Replay 11</translation>
    </message>
    <message>
        <source>Replay_12</source>
        <translation>Replay 12</translation>
    </message>
    <message>
        <source>Replay_13</source>
        <translation>Replay 13</translation>
    </message>
    <message>
        <source>Replay_14</source>
        <translation>Replay 14</translation>
    </message>
    <message>
        <source>Replay_15</source>
        <translation>Replay 15</translation>
    </message>
    <message>
        <source>Replay_17</source>
        <translation>Replay 17</translation>
    </message>
    <message>
        <source>Replay_18</source>
        <translation>Replay 18</translation>
    </message>
    <message>
        <source>Replay_19</source>
        <translation>Replay 19</translation>
    </message>
    <message>
        <source>Replay_20</source>
        <translation>Replay 20</translation>
    </message>
    <message>
        <source>Replay_16</source>
        <translation>Replay 16</translation>
    </message>
    <message>
        <source>Replay_21</source>
        <translation>Replay 21</translation>
    </message>
    <message>
        <source>Replay_22</source>
        <translation>Replay 22</translation>
    </message>
    <message>
        <source>Replay_23</source>
        <translation>Replay 23</translation>
    </message>
    <message>
        <source>Replay_24</source>
        <translation>Replay 24</translation>
    </message>
    <message>
        <source>Replay_25</source>
        <translation>Replay 25</translation>
    </message>
    <message>
        <source>Replay_26</source>
        <translation>Replay 26</translation>
    </message>
    <message>
        <source>Replay_27</source>
        <translation>Replay 27</translation>
    </message>
    <message>
        <source>Replay_28</source>
        <translation>Replay 28</translation>
    </message>
    <message>
        <source>Replay_29</source>
        <translation>Replay 29</translation>
    </message>
    <message>
        <source>Replay_30</source>
        <translation>Replay 30</translation>
    </message>
    <message>
        <source>Replay_31</source>
        <translation>Replay 31</translation>
    </message>
    <message>
        <source>Replay_32</source>
        <translation>Replay 32</translation>
    </message>
    <message>
        <source>ShutDown</source>
        <translation>Shut Down</translation>
    </message>
    <message>
        <source>StorageManager</source>
        <translation>Storage Manager</translation>
    </message>
    <message>
        <source>SysInfo</source>
        <translation>System Info</translation>
    </message>
    <message>
        <source>SysUpgrade</source>
        <translation>System Upgrade</translation>
    </message>
    <message>
        <source>Talk_01</source>
        <translation>Talk 01</translation>
    </message>
    <message>
        <source>VideoConfig</source>
        <translation>Video Config</translation>
    </message>
    <message>
        <source>IPCCamera</source>
        <translation>IP Camera</translation>
    </message>
    <message>
        <source>DigitalManager</source>
        <translation>Digital Channels</translation>
    </message>
    <message>
        <source>ColorConfig</source>
        <translation>Colour Config</translation>
    </message>
    <message>
        <source>TVadjustConfig</source>
        <translation>TV Adjust Config</translation>
    </message>
    <message>
        <source>AlarmOutConfig</source>
        <translation>Alarm Output Config</translation>
    </message>
    <message>
        <source>ImExport</source>
        <translation>Import and Export</translation>
    </message>
    <message>
        <source>ModUser</source>
        <translation>Modify User</translation>
    </message>
    <message>
        <source>ModGroup</source>
        <translation>Modify Group</translation>
    </message>
    <message>
        <source>ModPassword</source>
        <translation>Modify Password</translation>
    </message>
    <message>
        <source>AddUser</source>
        <translation>Add User</translation>
    </message>
    <message>
        <source>AddGroup</source>
        <translation>Add Group</translation>
    </message>
    <message>
        <source>DeleteUser</source>
        <translation>Delete User</translation>
    </message>
    <message>
        <source>DeleteGroup</source>
        <translation>Delete Group</translation>
    </message>
    <message>
        <source>Add User Dlg</source>
        <translation>Add User</translation>
    </message>
    <message>
        <source>Add Group Dlg</source>
        <translation>Add Group</translation>
    </message>
    <message>
        <source>Modify User Dlg</source>
        <translation>Modify User</translation>
    </message>
    <message>
        <source>Modify Group Dlg</source>
        <translation>Modify Group</translation>
    </message>
    <message>
        <source>Modify Password Dlg</source>
        <translation>Modify Password</translation>
    </message>
    <message>
        <source>Delete Group Dlg</source>
        <translation>Delete Group</translation>
    </message>
</context>
<context>
    <name>CUserManagerDeleteGroup</name>
    <message>
        <source>GroupName</source>
        <translation>Group Name</translation>
    </message>
</context>
<context>
    <name>CUserManagerModifyPassword</name>
    <message>
        <source>UserName</source>
        <translation>User Name</translation>
    </message>
</context>
<context>
    <name>CUserManagerModifyUser</name>
    <message>
        <source>SelectAll</source>
        <translation>Select All</translation>
    </message>
    <message>
        <source>UserName</source>
        <translation>User Name</translation>
    </message>
</context>
<context>
    <name>CUserResultTexts</name>
    <message>
        <source>It exists Users in this Group!</source>
        <translation>There are users in this group!</translation>
    </message>
</context>
<context>
    <name>CCameraParamConfig</name>
    <message>
        <source>IR_CUT</source>
        <translation>IR Cut</translation>
    </message>
    <message>
        <source>SyncSwitch</source>
        <translation>Sync Switch</translation>
    </message>
    <message>
        <source>AutoSwitch</source>
        <translation>Auto Switch</translation>
    </message>
    <message>
        <source>BlackWhite</source>
        <translation>Black and White</translation>
    </message>
    <message>
        <source>HandOper</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>Fisheye Secene</source>
        <translation>Fisheye Scene</translation>
    </message>
    <message>
        <source>Ceil</source>
        <translation>Ceiling</translation>
    </message>
    <message>
        <source>Tabl</source>
        <translation>Table</translation>
    </message>
</context>
<context>
    <name>CNetDASConfig</name>
    <message>
        <source>SerialNO</source>
        <translation>Serial No.</translation>
    </message>
    <message>
        <source>UserName</source>
        <translation>User Name</translation>
    </message>
</context>
<context>
    <name>CNetDDNSConfig</name>
    <message>
        <source>UserName</source>
        <translation>User Name</translation>
    </message>
</context>
<context>
    <name>CNetEmailConfig</name>
    <message>
        <source>UserName</source>
        <translation>User Name</translation>
    </message>
</context>
<context>
    <name>CNetFTPConfig</name>
    <message>
        <source>UserName</source>
        <translation>User Name</translation>
    </message>
    <message>
        <source>Max File Len</source>
        <translation>Max File Length</translation>
    </message>
</context>
<context>
    <name>CNet3GConfig</name>
    <message>
        <source>AUTO</source>
        <translation>Automatic</translation>
    </message>
</context>
<context>
    <name>CNetARSPConfig</name>
    <message>
        <source>UserName</source>
        <translation>User Name</translation>
    </message>
</context>
<context>
    <name>CNetDomainServerSetConfig</name>
    <message>
        <source>UserName</source>
        <translation>User Name</translation>
    </message>
</context>
<context>
    <name>CNetMorlithConfig</name>
    <message>
        <source>MainAddress</source>
        <translation>Main Address</translation>
    </message>
    <message>
        <source>AddressTips</source>
        <translation>IP address or domain name</translation>
    </message>
    <message>
        <source>MainPort</source>
        <translation>Main Port</translation>
    </message>
    <message>
        <source>PortTips</source>
        <translation>1 to 65535</translation>
    </message>
    <message>
        <source>ExtraAddress</source>
        <translation>Extra Address</translation>
    </message>
    <message>
        <source>ExtraPort</source>
        <translation>Extra Port</translation>
    </message>
</context>
<context>
    <name>CNetIPFiliter</name>
    <message>
        <source>IP is HostIP!</source>
        <translation>This is an IP address of this computer!</translation>
    </message>
    <message>
        <source>IP is existed in BannedList !</source>
        <translation>The IP address is already in the black list!</translation>
    </message>
    <message>
        <source>IP is existed in TrustList !</source>
        <translation>The IP address is already in the white list!</translation>
    </message>
</context>
<context>
    <name>CNetKeyBoardConfig</name>
    <message>
        <source>TransferPro</source>
        <translation>Transfer Protocol</translation>
    </message>
</context>
<context>
    <name>CNetLocalSDKPlatformConfig</name>
    <message>
        <source>ISP_AUTO</source>
        <translation>Automatic</translation>
    </message>
    <message>
        <source>ISP_TELCOM</source>
        <translation>Telecom</translation>
    </message>
    <message>
        <source>ISP_UNIONCOM</source>
        <translation>Unicom</translation>
    </message>
    <message>
        <source>ISP_CNC</source>
        <translation>Netcom</translation>
    </message>
    <message>
        <source>ISP_MOBILE</source>
        <translation>Mobile</translation>
    </message>
    <message>
        <source>ISP_USER</source>
        <translation>Custom</translation>
    </message>
    <message>
        <source>NetISP</source>
        <translation>Network Provider</translation>
    </message>
    <message>
        <source>NetService</source>
        <translation>Net Service</translation>
    </message>
    <message>
        <source>UserName</source>
        <translation>User Name</translation>
    </message>
    <message>
        <source>DeviceName</source>
        <translation>Device Name</translation>
    </message>
    <message>
        <source>DomionID</source>
        <translation>Domain ID</translation>
    </message>
</context>
<context>
    <name>CNetMultiCast</name>
    <message>
        <source>CNetMultiCast</source>
        <translation>Multicast</translation>
    </message>
</context>
<context>
    <name>CChannelModeConfig</name>
    <message>
        <source>VirtualChannel</source>
        <translation>Virtual channels</translation>
    </message>
    <message>
        <source>NetChannel</source>
        <translation>Network channels</translation>
    </message>
    <message>
        <source>PlayBackMaxSupport</source>
        <translation>Most played back</translation>
    </message>
    <message>
        <source>PlaybackDefault</source>
        <translation>Default playback</translation>
    </message>
</context>
<context>
    <name>CDigitalChannelConfig</name>
    <message>
        <source>AuxOff</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>TourTime</source>
        <translation>Tour time</translation>
    </message>
    <message>
        <source>NetConfigList</source>
        <translation>Sources</translation>
    </message>
    <message>
        <source>SingleLink</source>
        <translation>Single source</translation>
    </message>
    <message>
        <source>MulLink</source>
        <translation>Tour of sources</translation>
    </message>
    <message>
        <source>RealPriority</source>
        <translation>Real time </translation>
    </message>
    <message>
        <source>FlowPriority</source>
        <translation>Fluency </translation>
    </message>
</context>
<context>
    <name>CDigitalChannelStatusConfig</name>
    <message>
        <source>ExceedMaxLink</source>
        <translation>Too many links</translation>
    </message>
    <message>
        <source>NoConfig</source>
        <translation>Not configured</translation>
    </message>
    <message>
        <source>NoLogin</source>
        <translation>Not logged in</translation>
    </message>
    <message>
        <source>NoConnect</source>
        <translation>Not connected</translation>
    </message>
    <message>
        <source>UnKnown</source>
        <translation>Unknown</translation>
    </message>
    <message>
        <source>ForbitLocalIP</source>
        <translation>Local IP forbidden</translation>
    </message>
    <message>
        <source>LoginFailed</source>
        <translation>Login failed</translation>
    </message>
</context>
<context>
    <name>CRemoteChannelDlg</name>
    <message>
        <source>CfgName</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>DevType</source>
        <translation>Device type</translation>
    </message>
    <message>
        <source>RemoteChannel</source>
        <translation>Remote channel</translation>
    </message>
    <message>
        <source>IPAddress</source>
        <translation>IP address</translation>
    </message>
    <message>
        <source>PortNum</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>UserName</source>
        <translation>User name</translation>
    </message>
    <message>
        <source>NetConfig</source>
        <translation>Network</translation>
    </message>
    <message>
        <source>MainStream</source>
        <translation>Main stream</translation>
    </message>
    <message>
        <source>ExtStream</source>
        <translation>Extra stream</translation>
    </message>
    <message>
        <source>SeriesID</source>
        <translation>Serial number</translation>
    </message>
    <message>
        <source>MACAddress</source>
        <translation>MAC address</translation>
    </message>
</context>
<context>
    <name>CRemoteNetSetDlg</name>
    <message>
        <source>CRemoteNetSetDlg</source>
        <translation>Network Settings</translation>
    </message>
    <message>
        <source>IPAddress</source>
        <translation>IP address</translation>
    </message>
    <message>
        <source>NetMask</source>
        <translation>Net mask</translation>
    </message>
    <message>
        <source>DefaultGateWay</source>
        <translation>Default gateway</translation>
    </message>
</context>
<context>
    <name>CDiskConfig</name>
    <message>
        <source>Record StartTime</source>
        <translation>Record Start Time</translation>
    </message>
    <message>
        <source>Record EndTime</source>
        <translation>Record End Time</translation>
    </message>
    <message>
        <source>Read/Wirte</source>
        <translation>Read/Write</translation>
    </message>
    <message>
        <source>Unknow</source>
        <translation>Unknown</translation>
    </message>
</context>
<context>
    <name>CDiskPartitionWidget</name>
    <message>
        <source>Partiton</source>
        <translation>Partition</translation>
    </message>
</context>
<context>
    <name>CScheduleConfigBase</name>
    <message>
        <source>TimeSection%1</source>
        <translation>Time Section %1</translation>
    </message>
    <message>
        <source>TimeSection%1 begin</source>
        <translation>Time Section %1 begin</translation>
    </message>
    <message>
        <source>TimeSection%1 end</source>
        <translation>Time Section %1 end</translation>
    </message>
</context>
<context>
    <name>CRecordConfig</name>
    <message>
        <source>RecordLen</source>
        <translation>Record Length</translation>
    </message>
    <message>
        <source>PreRecord</source>
        <translation>Pre-record</translation>
    </message>
</context>
<context>
    <name>CSnapConfig</name>
    <message>
        <source>SnapSetting</source>
        <translation>Snap Setting</translation>
    </message>
</context>
<context>
    <name>COtherToolFunctionConfig</name>
    <message>
        <source>FileName</source>
        <translation>File name</translation>
    </message>
    <message>
        <source>AutoReboot</source>
        <translation>Automatic reboot</translation>
    </message>
    <message>
        <source>AutoDelete</source>
        <translation>Automatic deletion</translation>
    </message>
    <message>
        <source>DaysAgo</source>
        <translation>days</translation>
    </message>
    <message>
        <source>OnLineUpgrade</source>
        <translation>Online upgrade</translation>
    </message>
    <message>
        <source>AutoUpgrade</source>
        <translation>Upgrade automatically</translation>
    </message>
    <message>
        <source>ImportConfig</source>
        <translation>Import configuration</translation>
    </message>
    <message>
        <source>ExportConfig</source>
        <translation>Export configuration</translation>
    </message>
    <message>
        <source>DeleteNever</source>
        <translation>Never delete</translation>
    </message>
    <message>
        <source>DeleteCustom</source>
        <translation>Delete after</translation>
    </message>
</context>
<context>
    <name>CNetTCPIPConfig</name>
    <message>
        <source>QualityPre</source>
        <translation>Quality first</translation>
    </message>
    <message>
        <source>FluencyPre</source>
        <translation>Fluency first</translation>
    </message>
    <message>
        <source>TransMission</source>
        <translation>Transmission</translation>
    </message>
</context>
<context>
    <name>CNetPPOEConfig</name>
    <message>
        <source>UserName</source>
        <translation>User Name</translation>
    </message>
</context>
<context>
    <name>CNetZentCloudConfig</name>
    <message>
        <source>CZentCloudConfig</source>
        <translation>Cloud</translation>
    </message>
</context>
<context>
    <name>CNetWifiConfig</name>
    <message>
        <source>CNetWifiConfig</source>
        <translation>Wi-Fi</translation>
    </message>
    <message>
        <source>AuthMode</source>
        <translation>Authentication</translation>
    </message>
    <message>
        <source>PPPoE Password</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>SubMask</source>
        <translation>Subnet Mask</translation>
    </message>
    <message>
        <source>Default GateWay</source>
        <translation>Default Gateway</translation>
    </message>
    <message>
        <source>NoSignal</source>
        <translation>No Signal</translation>
    </message>
    <message>
        <source>VeryLow</source>
        <translation>Very Low</translation>
    </message>
    <message>
        <source>VeryGood</source>
        <translation>Very Good</translation>
    </message>
    <message>
        <source>SetGatewayFailed!</source>
        <translation>The gateway is not in the subnet!</translation>
    </message>
</context>
<context>
    <name>CNetPMSConfig</name>
    <message>
        <source>CNetPMSConfig</source>
        <translation>PMS</translation>
    </message>
    <message>
        <source>BoxID</source>
        <translation>Box ID</translation>
    </message>
    <message>
        <source>MaxSub</source>
        <translation>Registered Phones</translation>
    </message>
</context>
<context>
    <name>CNetPhoneConfig</name>
    <message>
        <source>CNetPhoneConfig</source>
        <translation>Phone Messages</translation>
    </message>
    <message>
        <source>PhoneNum1</source>
        <translation>Phone Number 1</translation>
    </message>
    <message>
        <source>PhoneNum2</source>
        <translation>Phone Number 2</translation>
    </message>
    <message>
        <source>PhoneNum3</source>
        <translation>Phone Number 3</translation>
    </message>
    <message>
        <source>SendTimes</source>
        <translation>Send Times</translation>
    </message>
</context>
<context>
    <name>CNetPhoneMultiMediaMsgConfig</name>
    <message>
        <source>CNetPhoneMultiMediaMsgConfig</source>
        <translation>Multimedia Messages</translation>
    </message>
    <message>
        <source>PhoneNum1</source>
        <translation>Phone Number 1</translation>
    </message>
    <message>
        <source>PhoneNum2</source>
        <translation>Phone Number 2</translation>
    </message>
    <message>
        <source>PhoneNum3</source>
        <translation>Phone Number 3</translation>
    </message>
    <message>
        <source>GateWayDomain</source>
        <translation>Gateway Domain</translation>
    </message>
    <message>
        <source>GateWayPort</source>
        <translation>Gateway Port</translation>
    </message>
    <message>
        <source>MmscDomain</source>
        <translation>MMSC Domain</translation>
    </message>
    <message>
        <source>MmscPort</source>
        <translation>MMSC Port</translation>
    </message>
</context>
<context>
    <name>CNetVPNConfig</name>
    <message>
        <source>CNetVPNConfig</source>
        <translation>VPN</translation>
    </message>
    <message>
        <source>UserName</source>
        <translation>User Name</translation>
    </message>
    <message>
        <source>ServerName</source>
        <translation>Server Name</translation>
    </message>
</context>
<context>
    <name>CNetUPNPConfig</name>
    <message>
        <source>CNetUPNPConfig</source>
        <translation>UPNP</translation>
    </message>
    <message>
        <source>UPNP Tip</source>
        <translation>The ports show only once the device has mapped them by UPnP.</translation>
    </message>
</context>
<context>
    <name>CNetSPVMNConfig</name>
    <message>
        <source>CNetSPVMNConfig</source>
        <translation>SPVMN</translation>
    </message>
    <message>
        <source>SerSerialNo</source>
        <translation>Server Serial No.</translation>
    </message>
    <message>
        <source>SerDNS</source>
        <translation>Server DNS</translation>
    </message>
    <message>
        <source>SerIP</source>
        <translation>Server IP</translation>
    </message>
    <message>
        <source>SerPort</source>
        <translation>Server Port</translation>
    </message>
    <message>
        <source>DevNo</source>
        <translation>Device No.</translation>
    </message>
    <message>
        <source>RegPasswd</source>
        <translation>Registration Password</translation>
    </message>
    <message>
        <source>LocalSer</source>
        <translation>Local Server</translation>
    </message>
    <message>
        <source>RegEffect</source>
        <translation>Registration Valid</translation>
    </message>
    <message>
        <source>HeartBeat</source>
        <translation>Heartbeat</translation>
    </message>
    <message>
        <source>ChanSerialNo</source>
        <translation>Channel Serial No.</translation>
    </message>
    <message>
        <source>AlarmLevel</source>
        <translation>Alarm Level</translation>
    </message>
    <message>
        <source>AlarmSerialNo</source>
        <translation>Alarm Serial No.</translation>
    </message>
</context>
<context>
    <name>COverPlayDisPlayWidget</name>
    <message>
        <source>COverPlayDisPlayWidget</source>
        <translation>Display</translation>
    </message>
</context>
</TS>
