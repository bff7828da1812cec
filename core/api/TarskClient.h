/* TarskClient: the flat interface of the core client library.
 *
 * Every function returns an int32 result: 1 or a count on success unless said
 * otherwise, 0 where nothing was found, or a negative result code (-1 bad
 * argument, -37 no such window, -25 not supported, ...). Nothing throws across
 * this interface. */
#pragma once

#include <stdint.h>

#include "TarskClientExport.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The one event callback. Called on the library's threads (mostly its
 * dispatcher thread) with the event class, the code within the class, six
 * values whose meaning each event defines (integers, or pointers to a record,
 * a text or a buffer valid only during the call) and the user value given to
 * Tarsk_Client_Init. Must return promptly; its result is ignored. */
typedef int32_t(TARSK_CALL* Tarsk_Client_Callback)(int32_t eventClass, int32_t code, intptr_t value1,
                                                   intptr_t value2, intptr_t value3, intptr_t value4,
                                                   intptr_t value5, intptr_t value6, intptr_t user);

/* ---- Initialisation and capabilities ---------------------------------- */

/* Registers the event callback and its user value and starts the library's
 * threads; a second call replaces the callback and starts nothing new. A null
 * callback makes the library drop its events. The first argument is ignored.
 * Returns 0. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_Init(int32_t ignored, Tarsk_Client_Callback callback,
                                               intptr_t user);

/* Stops the library's threads and releases what Tarsk_Client_Init built.
 * Configuration reads and bit-rate queries still unanswered get their events
 * with the result -1 first, on the calling thread, once nothing writes into
 * their buffers any more. Returns 0, also when the library was not
 * initialised; -1 without doing anything when called on one of the library's
 * own threads (from inside the event callback), where it would wait for
 * itself. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_UnInit(void);

/* Bit set of the device vendor families the library serves: 15 (vendors 0 to
 * 3). Callable at any time. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_GetVendorCap(void);

/* Platform capabilities: 3. Callable at any time. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_GetPlatformCap(void);

/* ---- Play windows ------------------------------------------------------ */

/* Registers the native window that video of a window number is drawn into:
 * kind 0 a live window (0..255, or further numbers), kind 1 a playback window
 * (256 and up); registering a number again keeps the record and takes the new
 * handle. Any other kind or a negative number registers nothing. Returns 0. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_CreatePlayWindow(int32_t window, uintptr_t handle,
                                                           int32_t kind);

/* 1 when the live window plays or is about to (an open is pending), 0 when it
 * is idle or not registered. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_IsWindowPlaying(int32_t window);

/* Writes the device id and channel that the live window shows. Returns 1 when
 * the window is open, 0 when not, -1 for a null output, -37 for a window that
 * is not registered. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_GetWndChannelInfo(int32_t window, int32_t* deviceId,
                                                            int32_t* channel);

/* 1 while the live window's sound is on, 0 when off or not registered. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_isSounding(int32_t window);

/* ---- Live view, capture, local recording, sound, colour and PTZ -------- */

/* Opens the device channel in the live window (stream 0 main, 1 sub): stops
 * what the window shows, marks it as playing and asks for the stream, which
 * opens at once when the device is logged in (events 2/0 and 3/0); otherwise
 * a login is asked for (or the one under way waited for) and the video opens
 * when it succeeds, or event 2/0 reports the login's failure and the window
 * is freed. Nothing opens for a window given to another channel meanwhile. 1. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_StartPreview(int32_t deviceId, int32_t window, int32_t channel,
                                                       int32_t stream);
/* Starts channel 0 of each device, in list order, in the live windows in number order. 1. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_StartPreviewAll(int32_t stream);
/* Stops the live window's video (events 2/1 and 3/1). 1. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_StopPreviewByWnd(int32_t window);
/* Stops the device channel in every window that shows it. 1. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_StopPreview(int32_t deviceId, int32_t channel);
/* Digital zoom of a live or playback window (256 and up) onto the rectangle
 * (enable 0 turns it off). 1 when asked for, 0 for a window that is not
 * registered. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_DisplayRegion(int32_t window, int32_t left, int32_t top, int32_t right,
                                                        int32_t bottom, int32_t value1, int32_t value2,
                                                        int32_t enable);
/* Writes the picture size of the live or playback window. 1; 0 when it shows
 * nothing. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_GetVideoSize(int32_t window, int32_t* width, int32_t* height);
/* Snapshot of the live window as a .bmp: into path (no event), or, for a null
 * or empty path, into the capture folder under a time-stamped name with event
 * 3/2. 1 when asked for; 0 when the window shows no live video. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_CaptureByWnd(int32_t window, int32_t ignored, const char* path);
/* Snapshot of a device channel, opened for the purpose when no window shows
 * it; event 3/2 with the path when it was taken, nothing when it failed. 1. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_CaptureByChannel(int32_t deviceId, int32_t channel, int32_t ignored,
                                                           const char* path);
/* Records the live window (-1: every open live window) into
 * <directory>/<window + 1>/<time>.h264 (null or empty: the record folder).
 * 1; -1 when a window records already; -37 for a window not registered. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_StartManualRecord(int32_t window, int32_t ignored, const char* directory);
/* Stops the window's recording (-1: every recording live window); the file
 * is kept in the record-file list, or deleted when 1024 bytes or smaller. 1. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_StopManualRecord(int32_t window);
/* 1 while the live window's device channel records by schedule, else 0. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_isRecording(int32_t window);
/* Marks the scheduled recording of the device channel as an alarm recording. 1. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_StartAlarmRecord(int32_t deviceId, int32_t channel, int32_t kind,
                                                           int32_t value1, int32_t value2);
/* Does nothing. 1. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_StopAlarmRecord(int32_t value1, int32_t value2, int32_t value3);
/* Sound of the live or playback window on or off (-1: every live window). 1. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_OpenSound(int32_t window);
TARSK_API int32_t TARSK_CALL Tarsk_Client_CloseSound(int32_t window);
/* The four colour values of the live window (brightness, contrast,
 * saturation, hue). 0. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_GetColorInfo(int32_t window, int32_t* brightness, int32_t* contrast,
                                                       int32_t* saturation, int32_t* hue);
/* Sets them (event 3/20). 0. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_SetColorInfo(int32_t window, int32_t brightness, int32_t contrast,
                                                       int32_t saturation, int32_t hue);
/* PTZ command of the live window's channel (0..13 moves and lens, 17..19
 * presets, 26, 27 tours, 28, 29, 30 further commands). 1. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_SendPTZCommand(int32_t window, int32_t command, int32_t value1,
                                                         int32_t value2);

/* ---- Groups and devices ------------------------------------------------ */

struct Tarsk_DeviceInfo;
struct Tarsk_DeviceGroupInfo;

/* Copies up to *count groups in list order ("Default Group", id 0, first) and
 * writes the number copied into *count. Returns that number; -1 for a null
 * array or a count below 1. Waits for a running start-up. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_GetGroupList(struct Tarsk_DeviceGroupInfo* groups, int32_t* count);

/* Adds a group of that name. Returns its id; -1 for a null name, a name that
 * is taken or a store that refused it (also before any login). */
TARSK_API int32_t TARSK_CALL Tarsk_Client_AddGroup(const char* name);

/* Not supported by the stores: returns 0 and changes nothing. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_EditGroup(int32_t id, const char* name);

/* Removes the group (its devices keep their group id; remove them first).
 * 1 removed, 0 no such group. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_RemoveGroup(int32_t id);

/* Not supported: returns 0 and removes nothing. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_RemoveGroupByName(const char* name);

/* Copies the group. 1 copied, 0 no such group or a null output. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_GetGroupInfo(int32_t id, struct Tarsk_DeviceGroupInfo* group);

/* Copies up to *count devices of the group in list order and writes the
 * number copied into *count. Returns that number; -1 for a null array or
 * count, or a count of 0 or less. Waits for a running start-up. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_GetLocalDeviceList(int32_t groupId, struct Tarsk_DeviceInfo* devices,
                                                             int32_t* count);

/* Not supported: -25. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_GetCloudDeviceList(intptr_t value1, intptr_t value2);

/* Copies the device. 1 copied, -2 no such device, -1 a null output. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_GetDeviceInfo(int32_t id, struct Tarsk_DeviceInfo* device);

/* Copies the device whose cloud id and MAC text the key names (cloud id, "_",
 * MAC text). 1 copied, 0 none or a null argument. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_GetDeviceByID(const char* key, struct Tarsk_DeviceInfo* device);

/* Walk over the device list in id order (one walk shared by all callers).
 * 1 copied, 0 at the end or for a null output. The second argument is ignored. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_GetFirstDevice(struct Tarsk_DeviceInfo* device, int32_t ignored);
TARSK_API int32_t TARSK_CALL Tarsk_Client_GetNextDevice(struct Tarsk_DeviceInfo* device, int32_t ignored);

/* Adds a device reached by address and queues its login when it answers.
 * name: null gives the address, "" an empty name; user: null gives "admin".
 * Returns the new id; -1 a null address, -12 name taken, -6 no such group,
 * -100 when 1000 devices are held, 0 the store refused it. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_AddDeviceByIP(const char* address, int32_t port, const char* user,
                                                        const char* password, int32_t vendor,
                                                        const char* name, int32_t groupId);

/* Replaces user name, password and name of the device the key names.
 * 1 done, 0 none, -1 a null argument. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_EditDeviceByID(const char* key, const char* user,
                                                         const char* password, const char* name,
                                                         int32_t ignored);

/* Takes Name, Address, UserName, Password, CloudID, LoginType, GroupID and
 * Port from device onto the stored device; a change of the login values logs
 * it in again. With a cloud account the cloud service changes name, user and
 * password first and the device leaves its group. 1 done; -1 a null record
 * or the store did not write it, 0 no such device, -12 the name belongs to
 * another device, or the cloud's refusal. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_EditDevice(int32_t id, const struct Tarsk_DeviceInfo* device);

/* Removes the device, waiting for its logout when it is logged in. 0 for a
 * device that was not logged in, else the logout's result (removed when 0 or
 * more); -1 for a device not held or a call from inside the event callback.
 * With a cloud account the cloud service deletes it first: -2 for a device
 * not held, or the cloud's refusal, and the device stays. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_RemoveDevice(int32_t id);

/* Removes the device the key names, waiting up to 5 s for its logout.
 * 1 removed, 0 not. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_RemoveDeviceByID(const char* key);

/* Removes every device whose logout succeeds. 1; -1 from inside the event
 * callback. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_RemoveAllDevice(void);

#ifdef __cplusplus
}
#include <QString>
extern "C" {

/* Writes the device table to "devices.backup" in folder (the text as given,
 * then "/devices.backup"), one insert statement per device; a cloud account
 * writes an empty file. 0; -1 when the file cannot be written. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_ExportDevicesDB(QString folder);

/* Reads folder's "devices.backup" back into the user's devices.db; a device
 * whose id is taken stays as it is. The file is never executed: a line that
 * is not an insert as the export writes it refuses the whole file (the error
 * log names the line) and nothing is imported. The device list shows the
 * imported devices after the next login. 0; -1 for a missing, unreadable or
 * refused file. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_ImportDevicesDB(QString folder);
#endif

/* ---- Tours and view projects ------------------------------------------- */

union Tarsk_ProjectInfo;

/* The number of tour projects. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_GetTourProjectsCount(void);

/* Walk over the tour projects in index order (one walk shared by the callers
 * of these two), copying each in its tour form. 1 copied; -2 none left; -1 a
 * null output. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_GetFirstTourProject(union Tarsk_ProjectInfo* project);
TARSK_API int32_t TARSK_CALL Tarsk_Client_GetNextTourProject(union Tarsk_ProjectInfo* project);

/* Copies the tour project of that index. 1 copied; 0 none; -1 a null output. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_GetTourProject(int32_t index, union Tarsk_ProjectInfo* project);

/* Stores the tour (tour form) under a new index, the largest one plus 1 (1
 * for the first), written into project's Index. 1 stored; 0 not (nothing
 * kept); -1 a null record. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_AppendTourProject(union Tarsk_ProjectInfo* project);

/* Replaces the tour of that index with project (its Index is ignored). 1
 * done; 0 no such tour or not written (nothing changed); -1 a null record. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_EditTourProject(int32_t index, const union Tarsk_ProjectInfo* project);

/* 1 removed (also for an index that is not held); 0 not (the tour stays). */
TARSK_API int32_t TARSK_CALL Tarsk_Client_RemoveTourProject(int32_t index);

/* Runs the tour over the 64 live windows from firstWindow: the tour projects
 * show one after another in index order, each for its stay time, and start
 * over after the last. Each switch stops the tour's windows that the project
 * leaves empty, raises event 3/17 with the project's window mode and starts
 * the project's channels (a channel of a device that is not logged in asks
 * for the login and shows when its project comes up again). Every playing
 * live window is stopped first, and again by Tarsk_Client_StopTour. Both
 * answer 1. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_StartTour(int32_t firstWindow);
TARSK_API int32_t TARSK_CALL Tarsk_Client_StopTour(void);

/* 1 while a tour runs, else 0. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_IsTouring(void);

/* Saves what the open ones of count live windows from first show as a view
 * project of that name, window mode count, entry i from window first + i.
 * Its new id; -1 a null name, a negative first or count, first + count above
 * 499, a count above 64 or a store that refused it; -33 a view of that name
 * exists; -23 none of the windows is open (also for count 0). */
TARSK_API int32_t TARSK_CALL Tarsk_Client_CreateViewProject(const char* name, int32_t first, int32_t count);

/* Walk over the view projects in id order (view form). 1 copied; -2 none
 * left; -1 a null output. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_GetFirstViewProject(union Tarsk_ProjectInfo* project);
TARSK_API int32_t TARSK_CALL Tarsk_Client_GetNextViewProject(union Tarsk_ProjectInfo* project);

/* Copies the view project of that id. 1 copied; 0 none; -1 a null output. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_GetViewProject(int32_t id, union Tarsk_ProjectInfo* project);

/* Removes the view project; event 3/22 with the project comes first, on the
 * calling thread. 1 removed (also for an id that is not held); 0 not. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_RemoveViewProject(int32_t id);

/* ---- Talk, reboot and clock -------------------------------------------- */

/* Starts two-way talk with a logged-in device of the maker's: the local
 * capture goes to the device as G.711 A-law, the device's audio plays on
 * the talk port. Event 1/5 when it runs; nothing when it failed (a device of
 * another vendor, not logged in, or a talk already running). 1. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_StartTalk(int32_t deviceId);

/* Ends the device's talk; event 1/6 (5: 1) when one was ended. 1. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_StopTalk(int32_t deviceId);

/* Reboots the device; event 1/7 with 5: 1 done (also for a device that is
 * not in the list), 0 failed (not logged in, or refused). The device's login
 * drops and comes back after the restart. 1. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_RebootDevice(int32_t deviceId);

/* Sets the device's clock to this computer's; event 1/9 with 5: 1 done, 0
 * failed (not in the list, not logged in, or refused). 1. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_SycDeviceTime(int32_t deviceId);

/* ---- Users and login --------------------------------------------------- */

struct Tarsk_UserInfo;

/* Logs in an account: type 0 a local account of users.db, 1 an account of
 * the cloud service at server (whose devices become the device list). The
 * user's folder is made and the data of the user load on a thread of the
 * library, ending with event 3/21. 1 logged in (also a second local login
 * of the logged-in user, which changes nothing); -1 a null text or a name
 * that cannot be one folder; -8 no such user; -7 a wrong password or one
 * longer than 63 bytes, which no account can have; the
 * cloud service's refusal (-4, -5, -7, -8, 0, -1), after which the previous
 * user stays logged in; -25 for type 2; 0 for any other type. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_UserLogin(const char* user, const char* password, int32_t type,
                                                    const char* server);

/* Copies the logged-in user (all zero before a login). 1; -1 a null output. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_GetLoginedUser(struct Tarsk_UserInfo* user);

/* Walk over the local users in id order. 1 copied; 0 at the end or a null output. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_GetFirstUser(struct Tarsk_UserInfo* user);
TARSK_API int32_t TARSK_CALL Tarsk_Client_GetNextUser(struct Tarsk_UserInfo* user);

/* Adds a local user. Its new id; -1 a null text, a password longer than 63
 * bytes or a name that cannot be one folder; -38 the user exists; 0 the
 * database refused it. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_AddUser(const char* name, const char* password, int32_t right);

/* Gives the user a new name, password and right. 1; -1 a null text, a
 * password longer than 63 bytes, a name that cannot be one folder or a
 * database error; -8 no such user; -2 the new name belongs to another user. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_EditUser(const char* name, const char* newName,
                                                   const char* newPassword, int32_t right);

/* 1 removed; 0 the database refused it; -1 null or the built-in
 * administrator; -8 no such user. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_RemoveUser(const char* name);

/* 1 when a local user has the name, else 0. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_CheckUserExist(const char* name);

/* Bit 0..31 of the logged-in user's right: 1 set, 0 clear. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_GetUserPower(int32_t bit);

/* Not supported: -25. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_AddDeviceToUser(intptr_t value1, intptr_t value2);
TARSK_API int32_t TARSK_CALL Tarsk_Client_RemoveDeviceFromUser(intptr_t value1, intptr_t value2);

/* Asks the update service for a newer build. buffer: char[32] the caller's
 * version text in; out: char[32] version, char[128] and char[1024] texts.
 * The service's result; -1 for a null buffer or a failed check. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_CheckAppUpdate(char* buffer);

/* ---- Record search ----------------------------------------------------- */

struct Tarsk_RecordInfo;

/* Searches the local record files of the device channel that overlap begin..end
 * (seconds since 1970; touching counts) of the record type (0 any); a file
 * deleted outside the client is left out unless its type is 2. Writes up to
 * *count records (local form: Source 0) and, when any was found, the number
 * written into *count. Returns the number found; -1 for a null array or
 * count. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_QureyLocalRecordByChannel(int32_t deviceId, int32_t channel,
                                                                    int64_t begin, int64_t end, int32_t type,
                                                                    struct Tarsk_RecordInfo* records,
                                                                    int32_t* count);

/* ---- Device record search --------------------------------------------- */

/* Searches the records of the device channel between begin and end (seconds
 * since 1970, low 32 bits used) of the record type (0 any). Each record found
 * arrives as event 1/12 (device id, 0, 0, Tarsk_RecordInfo*, 0, 0; the record
 * is valid during the call); a search that finds nothing or fails as one event
 * 1/12 (device id, value, result < 0, null, 0, 0), also a search of a device
 * that is unknown or not logged in (value the channel, result -1). Every
 * search gets its answer through these events. A searchId other than the
 * last one's frees the results kept from earlier searches. Returns 0. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_QueryDeviceRecord(int32_t deviceId, int32_t channel, int64_t begin,
                                                            int64_t end, int32_t type, int32_t searchId);

/* Kept for callers that probe them: 0, nothing searched. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_QureyDeviceRecordByWnd(intptr_t value1, intptr_t value2, intptr_t value3,
                                                                 intptr_t value4, intptr_t value5, intptr_t value6,
                                                                 intptr_t value7, intptr_t value8);
TARSK_API int32_t TARSK_CALL Tarsk_Client_QureyLocalRecordByWnd(intptr_t value1, intptr_t value2, intptr_t value3,
                                                                intptr_t value4, intptr_t value5, intptr_t value6,
                                                                intptr_t value7, intptr_t value8);
/* Nothing searched: 0 when both output pointers are given, else -1. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_QureyDeviceRecordByChannel(intptr_t value1, intptr_t value2,
                                                                     intptr_t value3, intptr_t value4,
                                                                     intptr_t value5, intptr_t value6,
                                                                     intptr_t value7, void* records, void* count);

/* ---- Record plans and settings ----------------------------------------- */

struct Tarsk_RecordPlan;
struct Tarsk_RecordSettings;

/* Sets the recording schedule of plan->WindowNumber and keeps it in the
 * user's storage.db. 1; -1 for null or when storage.db did not take it (a
 * window without plan then stays without one). */
TARSK_API int32_t TARSK_CALL Tarsk_Client_SetRecordPlan(const struct Tarsk_RecordPlan* plan);

/* Copies the window's schedule. 1; -1 for a window without plan or a null
 * output. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_GetRecordPlan(int32_t window, struct Tarsk_RecordPlan* plan);

/* Takes the record settings (overwrite, space to leave, file length, record
 * disks) and writes them to the group Record of the user's config.ini.
 * 1; -1 for null. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_SetRecordSettings(const struct Tarsk_RecordSettings* settings);

/* Copies the record settings; the caller constructs the record. 1; 0 for null. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_GetRecordSettings(struct Tarsk_RecordSettings* settings);

/* ---- Alarm settings ---------------------------------------------------- */

struct Tarsk_AlarmSettings;

/* Stores the seven alarm-type entries for the device channel the live window
 * shows (written into settings' DeviceId and Channel) and keeps them in the
 * user's alarmSetting.db. 1; -1 for null, a window that is not registered, or
 * when alarmSetting.db did not take a new channel's rows. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_SetAlarmSettings(int32_t window, struct Tarsk_AlarmSettings* settings);

/* Copies the alarm settings of the live window's device channel. 1; -2 for
 * null or a window that is not registered; -1 for a channel without settings
 * (only DeviceId and Channel are written). */
TARSK_API int32_t TARSK_CALL Tarsk_Client_GetAlarmSettings(int32_t window, struct Tarsk_AlarmSettings* settings);

/* ---- Paths ------------------------------------------------------------- */

/* Set the capture or download folder and save them in the user's settings
 * file. 1; -1 for null. */
/* Adds a device by its cloud key "serial_mac" (each part at most 31
 * characters); with a cloud account the cloud service adds it first. When a
 * LAN search found the key, its address and port are used. name: null gives
 * the serial number; user: null gives "admin". The new id; -1 a bad key,
 * -100 when 1000 devices are held, the cloud's refusal, or as
 * Tarsk_Client_AddDeviceByIP. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_AddDeviceByID(const char* key, const char* user, const char* password,
                                                        int32_t vendor, const char* name, int32_t groupId);

/* Lets the device login change device addresses by itself (flag non-zero). 1. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_EnableAutoModDeviceIP(int32_t flag);

TARSK_API int32_t TARSK_CALL Tarsk_Client_SetCapturePath(const char* path);
TARSK_API int32_t TARSK_CALL Tarsk_Client_SetDownloadPath(const char* path);

/* Copy the folder with its terminating zero into the length bytes of buffer.
 * 1; -1 a null buffer or a length of 0 or less; -1 and an empty text when
 * the folder and its zero do not fit (a cut folder would name another). */
TARSK_API int32_t TARSK_CALL Tarsk_Client_GetCapturePath(char* buffer, int32_t length);
TARSK_API int32_t TARSK_CALL Tarsk_Client_GetDownloadPath(char* buffer, int32_t length);

/* The record folder's buffer size: the copy out never writes more. */
#define TARSK_RECORD_PATH_BYTES 260

/* set non-zero: the record folder becomes the text in buffer (0 for an empty
 * text; the settings file is not written). set 0: the record folder is
 * copied, terminated, into buffer, which holds TARSK_RECORD_PATH_BYTES; a
 * folder that does not fit whole leaves an empty text and answers 0. 1; 0
 * for a null buffer. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_RecordPath(char* buffer, int32_t set);

/* ---- Capture records and alarm arming (not supported) ------------------ */

/* Not supported: -25. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_SaveCaptureInfo(intptr_t value);

/* Not supported: -25. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_QueryCaptureInfo(intptr_t value1, intptr_t value2, intptr_t value3,
                                                           intptr_t value4, intptr_t value5, intptr_t value6);

/* The devices keep their arming themselves: 0, nothing read or written. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_GetAlarmArmConfig(intptr_t value1, intptr_t value2, intptr_t value3,
                                                            intptr_t value4);
TARSK_API int32_t TARSK_CALL Tarsk_Client_SetAlarmArmConfig(intptr_t value1, intptr_t value2, intptr_t value3,
                                                            intptr_t value4);

/* ---- Device configuration ---------------------------------------------- */

/* A raw configuration block of the device through its vendor's connector
 * (the whole device, not a channel). -1 a null buffer; -2 no such device; 0
 * when no connector serves the device's vendor; -3 not logged in; else the
 * connector's result. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_DevGetConfig(int32_t deviceId, int32_t command, void* buffer,
                                                       int32_t size);
TARSK_API int32_t TARSK_CALL Tarsk_Client_DevSetConfig(int32_t deviceId, int32_t command, const void* buffer,
                                                       int32_t size);

/* Reads the configuration record of the type (DeviceConfigType,
 * TarskConfigTypes.h) into buffer, which must stay valid until event 4/0
 * brings it with the length and the result (above 0 success). The answer
 * always comes, with a failure when the read cannot be done (device offline
 * -3, a type without a read 0, the library ending -1); only a null buffer is
 * refused without one. The device search (61) reports its flag in place of
 * the length: -1 for the local search, else the list search's protocol.
 * Reading the encoding record (37) is followed by two events 4/2, stream 0
 * and 1, with the tables of the record as read. 1. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_GetDeviceConfig(int32_t deviceId, int32_t channel, int32_t type,
                                                          void* buffer, int32_t length, int32_t flag);
/* Saves the record, copied at the call; event 4/1 brings the result (-1 a
 * record shorter than its type's, -3 device offline, -25 for a type without
 * a save, -100 when the device must restart for it). 1. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_SetDeviceConfig(int32_t deviceId, int32_t channel, int32_t type,
                                                          void* buffer, int32_t length);

/* The digital-channel record (type 59) at once, on the calling thread (it
 * waits for the device), through the device's configuration session, made
 * when no request made it yet; channel, length and flag are not used. The
 * configuration library's result; -1 for another type or a null record, or
 * while the library does not run. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_GetDeviceConfig_V2(int32_t deviceId, int32_t channel, int32_t type,
                                                             void* record, int32_t length, int32_t flag);
TARSK_API int32_t TARSK_CALL Tarsk_Client_SetDeviceConfig_V2(int32_t deviceId, int32_t channel, int32_t type,
                                                             void* record, int32_t length);

/* The bit rates (32 int32, the first six in kbit/s) that fit a stream of an
 * encoding record; event 4/3 hands them out with the rate the stream's
 * quality picks, or a failure (-1). record: the whole encoding record
 * (1294324 bytes); table: the caller's last table of the stream, or null.
 * Both are copied at the call, so the caller may change or free them at
 * once. The second argument is ignored. 1. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_GetDeviceEncodeConfigBitRateValue(int32_t deviceId, int32_t ignored,
                                                                            void* record, int32_t channel,
                                                                            int32_t stream, int32_t* table);
/* The same after a change of the stream's frame rate, which the record
 * already holds; format: the stream's video format (28 bytes) from before
 * the change, copied at the call like the record. Event 4/3, then 4/0 of
 * type 49 naming the caller's record, with the stream as the length. The
 * second and last arguments are ignored. 1. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_GetDeviceEncodeConfigBitRateValueByFrameChanged(
    int32_t deviceId, int32_t ignored, void* record, int32_t channel, void* format, int32_t stream,
    int32_t reserved);

/* The Wi-Fi networks the device sees, into buffer (4484 bytes); event 4/0. 1. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_SearchWifiDevices(int32_t deviceId, int32_t channel, void* buffer);

/* The device's channel names into buffer (2048 bytes); event 4/4 with the
 * library's result, or with -2 (unknown device) or -3 (not logged in) and
 * the buffer untouched. The caller keeps the buffer until that event; a null
 * buffer gets no event. 1. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_GetChannelName(int32_t deviceId, void* buffer);

/* The fish-eye view of a maker's camera: 0..4. 1. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_SetFishEyeMode(int32_t deviceId, int32_t channel, int32_t mode);

/* ---- LAN search and address change ------------------------------------- */

struct Tarsk_LanDeviceInfo;

/* Searches the LAN with every vendor's search (the maker's for half the room
 * and time, ONVIF and Dahua for a sixth each) and writes the devices found
 * into devices, one per device in address order; count holds the capacity
 * and receives the number written. Every device found is kept for
 * Tarsk_Client_AddDeviceByID and Tarsk_Client_ModifyIPWithoutLogin, and a
 * listed one follows its new address. includeListed 0 leaves devices of the
 * device list out of the array. Blocks for up to five sixths of timeoutMs.
 * 0. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_SearchDevice(struct Tarsk_LanDeviceInfo* devices, int32_t* count,
                                                       int32_t includeListed, int32_t timeoutMs);

/* Changes the address of a device that a LAN search found under deviceKey
 * ("serial_mac") without logging in, with the device's user and password.
 * Above 0 done (the kept search answer takes the new address); 0 or less the
 * key was not found (0), -1 a null key or address, or the device's refusal. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_ModifyIPWithoutLogin(const char* deviceKey, const char* address,
                                                               int32_t port, const char* mask,
                                                               const char* gateway, const char* user,
                                                               const char* password);

/* ---- Playback by file and download ------------------------------------ */

struct Tarsk_RecordInfo;
struct Tarsk_DownloadTimeInfo;

/* The progress of a file playback, about once a second on the library's
 * progress thread: the window number, the position in thousandths of the
 * file (-1: the window stopped or a file ended), the shown picture's time
 * (seconds since 1970) as its low and high 32 bits, and the user value. */
typedef void(TARSK_CALL* Tarsk_PlaybackProgressCallback)(int32_t window, int32_t position, int32_t timeLow,
                                                          int32_t timeHigh, intptr_t user);

/* Plays the count records one after another in the playback window (256 and
 * up). Records of the device (Source non-zero in the first) play from the
 * device, local records from disk with the player of the last record's
 * Vendor. startTime (seconds since 1970; 0 from the start) is where the first
 * file begins when it lies inside it. Events 3/15 report the start and the
 * stop. 1; -1 for a null array or a count below 1; -37 for a window that is
 * not registered. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_PlaybackByFile(int32_t window, const struct Tarsk_RecordInfo* records,
                                                         int32_t count, int64_t startTime,
                                                         Tarsk_PlaybackProgressCallback callback, intptr_t user);
/* Stops whatever the window plays back. 1. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_StopPlayback(int32_t window);
/* Pauses a playing window, resumes a paused or stepping one (speed back to
 * normal). 1. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_PasuePlayback(int32_t window);
/* One speed step faster or slower (1024 normal, 128..8192). 1; 0 when
 * refused: at the limit, paused, or no playback in the window. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_FastPlayback(int32_t window);
TARSK_API int32_t TARSK_CALL Tarsk_Client_SlowPlayback(int32_t window);
/* Moves the playback to position (thousandths of the file). 1. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_SeekPlayback(int32_t window, int32_t position);
/* One picture forward or back; the window then steps until resumed. 1. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_PlaybackNextFrame(int32_t window);
TARSK_API int32_t TARSK_CALL Tarsk_Client_PlaybackPreFrame(int32_t window);
/* The window's play status: 0 idle, 1 playing, 2 paused, 4 stepping; 0 for a
 * window that is not registered. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_GetPlaybackStatus(int32_t window);
/* Writes the window's play kind (2 device file, 3 local file) into *state
 * and returns its play status; -23 for an idle or unregistered window; -1 for
 * a null state. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_GetPlayStatus(int32_t window, int32_t* state);
/* The speed value of a window playing a local file; -23 otherwise. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_GetPlaySpeed(int32_t window);
/* Downloads the device record into the download folder; events 3/10 carry
 * its progress and download handle. 1 (also for a null record); -1 when the
 * download folder is too long to pass on. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_StartDownloadRecordFile(const struct Tarsk_RecordInfo* record,
                                                                  Tarsk_PlaybackProgressCallback callback,
                                                                  intptr_t user);
/* Downloads the device channel's range under the record's file name into the
 * download folder; events 3/11 carry its progress. The two values are not
 * read. 1; -1 for null or a download folder too long to pass on. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_DownloadByTime(const struct Tarsk_DownloadTimeInfo* info,
                                                         intptr_t value1, intptr_t value2);
/* Stops the file download of that handle (a download by time ends by
 * itself). 1. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_StopDownloadRecordFile(int32_t downloadHandle);

/* ---- Device maintenance: firmware upgrade and device log -------------- */

/* Upgrades one of the maker's devices over a login of its own: mode 0 from
 * the firmware file, 1 online, 2 one device of a batch. Events 4/6 carry the
 * progress. 1; -1 (nothing started) for a path of more than 511 bytes. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_StartDeviceUpgrade(int32_t deviceId, const char* firmwarePath,
                                                             int32_t pathLength, int32_t mode);
/* Upgrades the devices one after the other from the same file; after the
 * last one, event 4/6 with device -1 and mode 2 ends the batch (at once for
 * a count of 0 or less, with the result 1). The first start's result; -1 for
 * a path too long or a null list with a count above 0. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_StartDeviceBatchUpgrade(const char* firmwarePath, int32_t pathLength,
                                                                  const int32_t* deviceIds, int32_t count);
#ifdef __cplusplus
/* Queries the log of the first device of that name, a page of at most 128
 * entries: page operation 0 a new query, 1 the previous page, 2 the next
 * page; times in seconds since 1970, each as its low and high word. Events
 * 1/10 carry the records, 1/11 whether a previous and a next page exist; a
 * new query or next page that cannot be read (device unknown, offline or
 * silent) is answered with 1/11 (1 when a kept earlier page exists, 0). 0. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_QueryDeviceLogInfo(QString deviceName, int32_t unused, int32_t logType,
                                                             int32_t beginTime, int32_t beginHigh, int32_t endTime,
                                                             int32_t endHigh, int32_t pageOperation);
#endif

#ifdef __cplusplus
}
#endif
