<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en_US">
<context>
    <name>CConfigFileExchange</name>
    <message>
        <source>Import Config Failed!</source>
        <translation>Import der Konfiguration fehlgeschlagen!</translation>
    </message>
    <message>
        <source>Export Config Failed!</source>
        <translation>Export der Konfiguration fehlgeschlagen!</translation>
    </message>
    <message>
        <source>Export Config Success!</source>
        <translation>Konfiguration exportiert!</translation>
    </message>
    <message>
        <source>Import Config Success!</source>
        <translation>Konfiguration importiert!</translation>
    </message>
</context>
<context>
    <name>FancyMessageBox</name>
    <message>
        <source>Notification</source>
        <translation>Benachrichtigung</translation>
    </message>
</context>
<context>
    <name>CMessageBox</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>CTitleBar</name>
    <message>
        <source>Min</source>
        <translation>Minimieren</translation>
    </message>
    <message>
        <source>Max</source>
        <translation>Maximieren</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Minimise</source>
        <translation>Minimieren</translation>
    </message>
    <message>
        <source>Maximise</source>
        <translation>Maximieren</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Wiederherstellen</translation>
    </message>
</context>
<context>
    <name>CPTZButtons</name>
    <message>
        <source>Up</source>
        <translation>Hoch</translation>
    </message>
    <message>
        <source>Up right</source>
        <translation>Rechts hoch</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Rechts</translation>
    </message>
    <message>
        <source>Down right</source>
        <translation>Rechts runter</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Runter</translation>
    </message>
    <message>
        <source>Down left</source>
        <translation>Links runter</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Links</translation>
    </message>
    <message>
        <source>Up left</source>
        <translation>Links hoch</translation>
    </message>
</context>
<context>
    <name>CPtzCtrlPanel</name>
    <message>
        <source>PTZ</source>
        <translation>PTZ</translation>
    </message>
    <message>
        <source>ZoomReduce</source>
        <translation>Zoom verkleinern</translation>
    </message>
    <message>
        <source>ZoomAdd</source>
        <translation>Zoom vergrößern</translation>
    </message>
    <message>
        <source>IrisReduce</source>
        <translation>Iris schließen</translation>
    </message>
    <message>
        <source>IrisAdd</source>
        <translation>Iris öffnen</translation>
    </message>
    <message>
        <source>FocusReduce</source>
        <translation>Fokus näher</translation>
    </message>
    <message>
        <source>FocusAdd</source>
        <translation>Fokus weiter</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Iris</source>
        <translation>Iris</translation>
    </message>
    <message>
        <source>Focus</source>
        <translation>Fokus</translation>
    </message>
    <message>
        <source>Step</source>
        <translation>Stufe</translation>
    </message>
    <message>
        <source>Preset:</source>
        <translation>Preset:</translation>
    </message>
    <message>
        <source>Cruise:</source>
        <translation>Tour:</translation>
    </message>
    <message>
        <source>Go to preset</source>
        <translation>Preset anfahren</translation>
    </message>
    <message>
        <source>Set preset</source>
        <translation>Preset setzen</translation>
    </message>
    <message>
        <source>Delete preset</source>
        <translation>Preset löschen</translation>
    </message>
    <message>
        <source>Start cruise</source>
        <translation>Tour starten</translation>
    </message>
    <message>
        <source>Stop cruise</source>
        <translation>Tour anhalten</translation>
    </message>
    <message>
        <source>Edit cruise</source>
        <translation>Tour bearbeiten</translation>
    </message>
</context>
<context>
    <name>CPointTourDialog</name>
    <message>
        <source>CPointTourDialog</source>
        <translation>Preset-Tour</translation>
    </message>
    <message>
        <source>Cruise:</source>
        <translation>Tour:</translation>
    </message>
    <message>
        <source>Preset:</source>
        <translation>Preset:</translation>
    </message>
    <message>
        <source>Stay Time</source>
        <translation>Verweildauer</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Add preset succeed</source>
        <translation>Preset zur Tour hinzugefügt</translation>
    </message>
    <message>
        <source>Stay time must be more than 5 seconds</source>
        <translation>Die Verweildauer muss mindestens 5 Sekunden betragen</translation>
    </message>
    <message>
        <source>Delete preset succeed</source>
        <translation>Preset aus der Tour entfernt</translation>
    </message>
    <message>
        <source>Clear preset succeed</source>
        <translation>Tour geleert</translation>
    </message>
</context>
<context>
    <name>PtzScene</name>
    <message>
        <source>Home</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Monitor</source>
        <translation>Liveansicht</translation>
    </message>
    <message>
        <source>Playback</source>
        <translation>Wiedergabe</translation>
    </message>
    <message>
        <source>Gate camera</source>
        <translation>Torkamera</translation>
    </message>
    <message>
        <source>Hall camera</source>
        <translation>Hallenkamera</translation>
    </message>
    <message>
        <source>Yard recorder - channel 2</source>
        <translation>Hofrekorder - Kanal 2</translation>
    </message>
    <message>
        <source>Store camera</source>
        <translation>Lagerkamera</translation>
    </message>
</context>
<context>
    <name>FilterWidget</name>
    <message>
        <source>Filter</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Clear text</source>
        <translation>Text löschen</translation>
    </message>
</context>
<context>
    <name>CLoadingTableView</name>
    <message>
        <source>Loading</source>
        <translation>Wird geladen</translation>
    </message>
</context>
<context>
    <name>CHomeWidget</name>
    <message>
        <source>General Functions</source>
        <translation>Allgemeine Funktionen</translation>
    </message>
    <message>
        <source>Config Manager</source>
        <translation>Konfiguration</translation>
    </message>
    <message>
        <source>Extensions</source>
        <translation>Erweiterungen</translation>
    </message>
</context>
<context>
    <name>CAboutDialog</name>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Version:</source>
        <translation>Version:</translation>
    </message>
    <message>
        <source>Release Date:</source>
        <translation>Veröffentlicht:</translation>
    </message>
    <message>
        <source>Email:</source>
        <translation>E-Mail:</translation>
    </message>
    <message>
        <source>HomePage:</source>
        <translation>Webseite:</translation>
    </message>
</context>
<context>
    <name>CBottomWidget</name>
    <message>
        <source>CBottomWidget</source>
        <translation>CBottomWidget</translation>
    </message>
    <message>
        <source>User:</source>
        <translation>Benutzer:</translation>
    </message>
    <message>
        <source>admin</source>
        <translation>admin</translation>
    </message>
    <message>
        <source>Time:</source>
        <translation>Zeit:</translation>
    </message>
    <message>
        <source>2014/12/20  12:00:00</source>
        <translation>2014/12/20  12:00:00</translation>
    </message>
</context>
<context>
    <name>HomeScenes</name>
    <message>
        <source>Monitor</source>
        <translation>Liveansicht</translation>
    </message>
    <message>
        <source>Device Manager</source>
        <translation>Geräte verwalten</translation>
    </message>
    <message>
        <source>Playback</source>
        <translation>Wiedergabe</translation>
    </message>
    <message>
        <source>Record Settings</source>
        <translation>Aufnahmen einrichten</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>Protokoll</translation>
    </message>
    <message>
        <source>Alarm Info</source>
        <translation>Alarmliste</translation>
    </message>
    <message>
        <source>Device Config</source>
        <translation>Geräte konfigurieren</translation>
    </message>
    <message>
        <source>Alarm Config</source>
        <translation>Alarme konfigurieren</translation>
    </message>
    <message>
        <source>Tour Config</source>
        <translation>Rundgänge</translation>
    </message>
    <message>
        <source>User Manager</source>
        <translation>Benutzer verwalten</translation>
    </message>
    <message>
        <source>System Config</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Map</source>
        <translation>Karte</translation>
    </message>
    <message>
        <source>Decoder</source>
        <translation>Decoder</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>Sicherung</translation>
    </message>
    <message>
        <source>Batch Upgrade</source>
        <translation>Sammelupdate</translation>
    </message>
</context>
<context>
    <name>GalleryScene</name>
    <message>
        <source>Dialog with grey band</source>
        <translation>Dialog mit grauem Band</translation>
    </message>
    <message>
        <source>Dialog with login band</source>
        <translation>Dialog mit Anmeldeband</translation>
    </message>
    <message>
        <source>Panel with dialog title</source>
        <translation>Fenster mit Dialogtitel</translation>
    </message>
    <message>
        <source>Question over a darkened window</source>
        <translation>Frage über abgedunkeltem Fenster</translation>
    </message>
    <message>
        <source>Toast</source>
        <translation>Kurzmeldung</translation>
    </message>
    <message>
        <source>Table while loading</source>
        <translation>Tabelle beim Laden</translation>
    </message>
    <message>
        <source>Progress rows</source>
        <translation>Fortschrittszeilen</translation>
    </message>
    <message>
        <source>Search box</source>
        <translation>Suchfeld</translation>
    </message>
    <message>
        <source>Drawer box</source>
        <translation>Schubladenliste</translation>
    </message>
    <message>
        <source>Edit device</source>
        <translation>Gerät bearbeiten</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Anmeldung</translation>
    </message>
    <message>
        <source>User name</source>
        <translation>Benutzername</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>Remember password</source>
        <translation>Passwort merken</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Decoder display</source>
        <translation>Decoder-Anzeige</translation>
    </message>
    <message>
        <source>Window 1: Gate camera
Window 2: Hall camera</source>
        <translation>Fenster 1: Torkamera
Fenster 2: Hallenkamera</translation>
    </message>
    <message>
        <source>Recording started on 4 channels</source>
        <translation>Aufnahme auf 4 Kanälen gestartet</translation>
    </message>
    <message>
        <source>Gate camera</source>
        <translation>Torkamera</translation>
    </message>
    <message>
        <source>Hall camera</source>
        <translation>Hallenkamera</translation>
    </message>
    <message>
        <source>Yard recorder</source>
        <translation>Hof-Rekorder</translation>
    </message>
    <message>
        <source>Store camera</source>
        <translation>Lagerkamera</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Gerät</translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>Delete the selected devices?</source>
        <translation>Die ausgewählten Geräte löschen?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>Kanal</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>Auflösung</translation>
    </message>
    <message>
        <source>Frame rate</source>
        <translation>Bildrate</translation>
    </message>
    <message>
        <source>Channel %1</source>
        <translation>Kanal %1</translation>
    </message>
    <message>
        <source>Decoder</source>
        <translation>Decoder</translation>
    </message>
    <message>
        <source>Cameras</source>
        <translation>Kameras</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Fortschritt</translation>
    </message>
    <message>
        <source>Operation</source>
        <translation>Aktion</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Herunterladen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
</context>
<context>
    <name>CColorControl</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Helligkeit</translation>
    </message>
    <message>
        <source>Hue</source>
        <translation>Farbton</translation>
    </message>
    <message>
        <source>Contrast</source>
        <translation>Kontrast</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>Sättigung</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>SetDefault</source>
        <translation>Als Standard</translation>
    </message>
</context>
<context>
    <name>CColorControlWidget</name>
    <message>
        <source>VideoColor</source>
        <translation>Videofarbe</translation>
    </message>
</context>
<context>
    <name>CFramelessWidget</name>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>CRealPlayWidget</name>
    <message>
        <source>No tour projects</source>
        <translation>Keine Rundgangprojekte</translation>
    </message>
    <message>
        <source>Toggle</source>
        <translation>Umschalten</translation>
    </message>
    <message>
        <source>Are you sure to restart device:</source>
        <translation>Soll dieses Gerät wirklich neu gestartet werden:</translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Delete the group and all its devices?</source>
        <translation>Die Gruppe und alle ihre Geräte löschen?</translation>
    </message>
    <message>
        <source>View is added success</source>
        <translation>Ansicht wurde gespeichert</translation>
    </message>
    <message>
        <source>Edd view error,no video</source>
        <translation>Ansicht nicht gespeichert: kein Video</translation>
    </message>
    <message>
        <source>Edd view error,name is exist</source>
        <translation>Ansicht nicht gespeichert: der Name ist schon vergeben</translation>
    </message>
    <message>
        <source>Read view info error</source>
        <translation>Die Ansicht konnte nicht gelesen werden</translation>
    </message>
</context>
<context>
    <name>CDisplayWidget</name>
    <message>
        <source>Prompt</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>No disk has been set yet, go to set?</source>
        <translation>Es ist noch kein Aufnahmelaufwerk eingerichtet. Jetzt einrichten?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Close All Video</source>
        <translation>Alle Videos schließen</translation>
    </message>
    <message>
        <source>Digital Zoom</source>
        <translation>Digitaler Zoom</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Ton</translation>
    </message>
    <message>
        <source>Press the key &apos;ESC&apos; to exit the full screen</source>
        <translation>Mit der Taste ESC verlassen Sie den Vollbildmodus</translation>
    </message>
</context>
<context>
    <name>CPlaybackWidget</name>
    <message>
        <source>Playback</source>
        <translation>Wiedergabe</translation>
    </message>
    <message>
        <source>Toggle</source>
        <translation>Umschalten</translation>
    </message>
    <message>
        <source>Local</source>
        <translation>Lokal</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Gerät</translation>
    </message>
    <message>
        <source>Device %1 channel %2 is playing, close this channel first please</source>
        <translation>Gerät %1 Kanal %2 wird bereits wiedergegeben, bitte diesen Kanal zuerst schließen</translation>
    </message>
    <message>
        <source>this window is playing, please close video first</source>
        <translation>Dieses Fenster spielt bereits, bitte zuerst das Video schließen</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Datei öffnen</translation>
    </message>
    <message>
        <source>H264 Record File</source>
        <translation>H264-Aufnahmedatei</translation>
    </message>
    <message>
        <source>Open file failed, the record file path was too long</source>
        <translation>Datei konnte nicht geöffnet werden, der Pfad der Aufnahmedatei ist zu lang</translation>
    </message>
    <message>
        <source>Playback position</source>
        <translation>Wiedergabeposition</translation>
    </message>
    <message>
        <source>Show or hide the record panel</source>
        <translation>Aufnahmeliste ein- oder ausblenden</translation>
    </message>
    <message>
        <source>Show or hide the search panel</source>
        <translation>Suche ein- oder ausblenden</translation>
    </message>
</context>
<context>
    <name>CLogInfoWidget</name>
    <message>
        <source>Client</source>
        <translation>Programm</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Gerät</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>Protokoll</translation>
    </message>
</context>
<context>
    <name>CLogInfoClient</name>
    <message>
        <source>BeginTime:</source>
        <translation>Anfangszeit:</translation>
    </message>
    <message>
        <source>EndTime:</source>
        <translation>Endzeit:</translation>
    </message>
    <message>
        <source>Operation Log</source>
        <translation>Bedienung</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Gerät</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>Kanal</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>Typ:</translation>
    </message>
    <message>
        <source>Previous Page</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Next Page</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>No.</source>
        <translation>Nr.</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>User Name</source>
        <translation>Benutzer</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Remark</source>
        <translation>Bemerkung</translation>
    </message>
    <message>
        <source>Begin time more than end time</source>
        <translation>Die Anfangszeit liegt nach der Endzeit</translation>
    </message>
    <message>
        <source>No logs</source>
        <translation>Keine Protokolle</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Anmeldung</translation>
    </message>
    <message>
        <source>Logout</source>
        <translation>Abmeldung</translation>
    </message>
    <message>
        <source>Start Preview</source>
        <translation>Live-Bild starten</translation>
    </message>
    <message>
        <source>Stop Preview</source>
        <translation>Live-Bild beenden</translation>
    </message>
    <message>
        <source>Start Record</source>
        <translation>Aufnahme starten</translation>
    </message>
    <message>
        <source>Stop Record</source>
        <translation>Aufnahme beenden</translation>
    </message>
    <message>
        <source>Start Playback</source>
        <translation>Wiedergabe starten</translation>
    </message>
    <message>
        <source>Stop Playback</source>
        <translation>Wiedergabe beenden</translation>
    </message>
    <message>
        <source>Download Record</source>
        <translation>Aufnahme herunterladen</translation>
    </message>
    <message>
        <source>Open Sound</source>
        <translation>Ton ein</translation>
    </message>
    <message>
        <source>Close Sound</source>
        <translation>Ton aus</translation>
    </message>
    <message>
        <source>Start Talk</source>
        <translation>Sprechen starten</translation>
    </message>
    <message>
        <source>Stop Talk</source>
        <translation>Sprechen beenden</translation>
    </message>
    <message>
        <source>PTZ Control</source>
        <translation>PTZ-Steuerung</translation>
    </message>
    <message>
        <source>Change Video Color</source>
        <translation>Bildfarbe ändern</translation>
    </message>
    <message>
        <source>Save View</source>
        <translation>Ansicht speichern</translation>
    </message>
    <message>
        <source>Remove View</source>
        <translation>Ansicht entfernen</translation>
    </message>
    <message>
        <source>Call View</source>
        <translation>Ansicht aufrufen</translation>
    </message>
    <message>
        <source>Save Tour Node</source>
        <translation>Tourpunkt speichern</translation>
    </message>
    <message>
        <source>Remove Tour Node</source>
        <translation>Tourpunkt entfernen</translation>
    </message>
    <message>
        <source>Call Tour</source>
        <translation>Tour aufrufen</translation>
    </message>
    <message>
        <source>Sub type</source>
        <translation>Untertyp</translation>
    </message>
    <message>
        <source>Client Log</source>
        <translation>Client-Protokoll</translation>
    </message>
</context>
<context>
    <name>CLogInfoDevice</name>
    <message>
        <source>Begin Time:</source>
        <translation>Anfangszeit:</translation>
    </message>
    <message>
        <source>End Time:</source>
        <translation>Endzeit:</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>Device Name:</source>
        <translation>Gerätename:</translation>
    </message>
    <message>
        <source>There is no device!</source>
        <translation>Es ist kein Gerät angemeldet!</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>Typ:</translation>
    </message>
    <message>
        <source>Previous Page</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Next Page</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>No.</source>
        <translation>Nr.</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>User Name</source>
        <translation>Benutzer</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Remark</source>
        <translation>Bemerkung</translation>
    </message>
    <message>
        <source>Begin time more than end time</source>
        <translation>Die Anfangszeit liegt nach der Endzeit</translation>
    </message>
    <message>
        <source>No logs</source>
        <translation>Keine Protokolle</translation>
    </message>
    <message>
        <source>SystemManager</source>
        <translation>Systemverwaltung</translation>
    </message>
    <message>
        <source>ConfigOperation</source>
        <translation>Konfiguration</translation>
    </message>
    <message>
        <source>StorageManager</source>
        <translation>Speicherverwaltung</translation>
    </message>
    <message>
        <source>AlarmEvent</source>
        <translation>Alarmereignis</translation>
    </message>
    <message>
        <source>RecordOperation</source>
        <translation>Aufnahme</translation>
    </message>
    <message>
        <source>UserManager</source>
        <translation>Benutzerverwaltung</translation>
    </message>
    <message>
        <source>FileAccess</source>
        <translation>Dateizugriff</translation>
    </message>
    <message>
        <source>Shut Down</source>
        <translation>Herunterfahren</translation>
    </message>
    <message>
        <source>Time Changed</source>
        <translation>Zeit geändert</translation>
    </message>
    <message>
        <source>Modify Time</source>
        <translation>Zeit bearbeitet</translation>
    </message>
    <message>
        <source>Recover Time</source>
        <translation>Zeit wiederhergestellt</translation>
    </message>
    <message>
        <source>NTP</source>
        <translation>NTP</translation>
    </message>
    <message>
        <source>Clear Log</source>
        <translation>Protokoll gelöscht</translation>
    </message>
    <message>
        <source>Reboot</source>
        <translation>Neustart</translation>
    </message>
    <message>
        <source>Upgrade</source>
        <translation>Firmware-Aktualisierung</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Aktualisierung</translation>
    </message>
    <message>
        <source>Set Time</source>
        <translation>Zeit gesetzt</translation>
    </message>
    <message>
        <source>Nat Server</source>
        <translation>NAT-Server</translation>
    </message>
    <message>
        <source>Save System State</source>
        <translation>Systemzustand gespeichert</translation>
    </message>
    <message>
        <source>Save Config</source>
        <translation>Konfiguration gespeichert</translation>
    </message>
    <message>
        <source>Set Driver</source>
        <translation>Laufwerk eingerichtet</translation>
    </message>
    <message>
        <source>ClearDriver</source>
        <translation>Laufwerk geleert</translation>
    </message>
    <message>
        <source>Disk Over</source>
        <translation>Festplatte voll</translation>
    </message>
    <message>
        <source>Disk Changed</source>
        <translation>Festplatte gewechselt</translation>
    </message>
    <message>
        <source>Disk Error</source>
        <translation>Festplattenfehler</translation>
    </message>
    <message>
        <source>Manual Record</source>
        <translation>Manuelle Aufnahme</translation>
    </message>
    <message>
        <source>Timing Record</source>
        <translation>Zeitplanaufnahme</translation>
    </message>
    <message>
        <source>Close Record</source>
        <translation>Aufnahme beendet</translation>
    </message>
    <message>
        <source>Unknow</source>
        <translation>Unbekannt</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Anmeldung</translation>
    </message>
    <message>
        <source>Logout</source>
        <translation>Abmeldung</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>Add User</source>
        <translation>Benutzer hinzugefügt</translation>
    </message>
    <message>
        <source>Modify User</source>
        <translation>Benutzer bearbeitet</translation>
    </message>
    <message>
        <source>Delete User</source>
        <translation>Benutzer gelöscht</translation>
    </message>
    <message>
        <source>Modify Password</source>
        <translation>Passwort geändert</translation>
    </message>
    <message>
        <source>Add Group</source>
        <translation>Gruppe hinzugefügt</translation>
    </message>
    <message>
        <source>Delete Group</source>
        <translation>Gruppe gelöscht</translation>
    </message>
    <message>
        <source>Modify Group</source>
        <translation>Gruppe bearbeitet</translation>
    </message>
    <message>
        <source>File Access Error</source>
        <translation>Dateizugriffsfehler</translation>
    </message>
    <message>
        <source>File Search</source>
        <translation>Dateisuche</translation>
    </message>
    <message>
        <source>File Access</source>
        <translation>Dateizugriff</translation>
    </message>
    <message>
        <source>Event Start</source>
        <translation>Ereignisbeginn</translation>
    </message>
    <message>
        <source>Event Stop</source>
        <translation>Ereignisende</translation>
    </message>
    <message>
        <source>Event Latch</source>
        <translation>Ereignis gehalten</translation>
    </message>
    <message>
        <source>Local Alarm</source>
        <translation>Lokaler Alarm</translation>
    </message>
    <message>
        <source>Alarm Net</source>
        <translation>Netzwerkalarm</translation>
    </message>
    <message>
        <source>Alarm Manual</source>
        <translation>Manueller Alarm</translation>
    </message>
    <message>
        <source>Motion Detect</source>
        <translation>Bewegungserkennung</translation>
    </message>
    <message>
        <source>Loss Detect</source>
        <translation>Videoverlust</translation>
    </message>
    <message>
        <source>Camera Masking</source>
        <translation>Kameraabdeckung</translation>
    </message>
    <message>
        <source>Video Split</source>
        <translation>Videoteilung</translation>
    </message>
    <message>
        <source>Storage Failure</source>
        <translation>Speicherfehler</translation>
    </message>
    <message>
        <source>Storage Low Space</source>
        <translation>Speicher fast voll</translation>
    </message>
    <message>
        <source>Net Abort</source>
        <translation>Netzwerk getrennt</translation>
    </message>
    <message>
        <source>Storage Not Exist</source>
        <translation>Kein Speicher vorhanden</translation>
    </message>
    <message>
        <source>IP Conflict</source>
        <translation>IP-Konflikt</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>Kanal</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Aufnahme</translation>
    </message>
    <message>
        <source>Check Time</source>
        <translation>Zeitabgleich</translation>
    </message>
    <message>
        <source>Server Error</source>
        <translation>Serverfehler</translation>
    </message>
    <message>
        <source>GUI</source>
        <translation>Oberfläche</translation>
    </message>
    <message>
        <source>Play Back</source>
        <translation>Wiedergabe</translation>
    </message>
    <message>
        <source>Video Widget</source>
        <translation>Videofenster</translation>
    </message>
    <message>
        <source>Video Color</source>
        <translation>Bildfarbe</translation>
    </message>
    <message>
        <source>OSD Info</source>
        <translation>OSD-Einblendung</translation>
    </message>
    <message>
        <source>Alarm Out</source>
        <translation>Alarmausgang</translation>
    </message>
    <message>
        <source>Clear Driver</source>
        <translation>Laufwerk leeren</translation>
    </message>
    <message>
        <source>NetIP Conflict</source>
        <translation>IP-Konflikt im Netz</translation>
    </message>
    <message>
        <source>Device Log</source>
        <translation>Geräteprotokoll</translation>
    </message>
</context>
<context>
    <name>LogScenes</name>
    <message>
        <source>Demo shop</source>
        <translation>Demo-Laden</translation>
    </message>
    <message>
        <source>Entrance camera</source>
        <translation>Eingangskamera</translation>
    </message>
    <message>
        <source>Shop recorder</source>
        <translation>Laden-Rekorder</translation>
    </message>
    <message>
        <source>Entrance</source>
        <translation>Eingang</translation>
    </message>
</context>
<context>
    <name>CDeviceManagerWidget</name>
    <message>
        <source>Device Manager</source>
        <translation>Geräteverwaltung</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Alle auswählen</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Device Has been Added to My Cloud</source>
        <translation>Gerät wurde zu Meiner Cloud hinzugefügt</translation>
    </message>
    <message>
        <source>Please select one item in the left!</source>
        <translation>Bitte links einen Eintrag auswählen!</translation>
    </message>
    <message>
        <source>remove device failed, please try again</source>
        <translation>Entfernen des Geräts fehlgeschlagen, bitte erneut versuchen</translation>
    </message>
    <message>
        <source>Please select one item in the right!</source>
        <translation>Bitte rechts einen Eintrag auswählen!</translation>
    </message>
    <message>
        <source>Found devices</source>
        <translation>Gefundene Geräte</translation>
    </message>
    <message>
        <source>Added devices</source>
        <translation>Hinzugefügte Geräte</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Auswahl</translation>
    </message>
</context>
<context>
    <name>CRecordSettings</name>
    <message>
        <source>Apply</source>
        <translation>Übernehmen</translation>
    </message>
    <message>
        <source>Restore Default</source>
        <translation>Standard wiederherstellen</translation>
    </message>
    <message>
        <source>Storage Setting</source>
        <translation>Speichereinstellung</translation>
    </message>
    <message>
        <source>Record Path</source>
        <translation>Aufnahmepfad</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Durchsuchen</translation>
    </message>
    <message>
        <source>Goto</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Disk Reserve Space:</source>
        <translation>Reserve auf dem Laufwerk:</translation>
    </message>
    <message>
        <source>File Packet Time:</source>
        <translation>Dauer einer Datei:</translation>
    </message>
    <message>
        <source>When the storage space is full</source>
        <translation>Wenn der Speicher voll ist</translation>
    </message>
    <message>
        <source>Stop recording</source>
        <translation>Aufnahme beenden</translation>
    </message>
    <message>
        <source>Overwrite</source>
        <translation>Überschreiben</translation>
    </message>
    <message>
        <source>Record Planing</source>
        <translation>Aufnahmeplanung</translation>
    </message>
    <message>
        <source>RePlanEveryday</source>
        <translation>Jeden Tag</translation>
    </message>
    <message>
        <source>RePlanMonday</source>
        <translation>Montag</translation>
    </message>
    <message>
        <source>RePlanTuesday</source>
        <translation>Dienstag</translation>
    </message>
    <message>
        <source>RePlanWednesday</source>
        <translation>Mittwoch</translation>
    </message>
    <message>
        <source>RePlanThursday</source>
        <translation>Donnerstag</translation>
    </message>
    <message>
        <source>RePlanFriday</source>
        <translation>Freitag</translation>
    </message>
    <message>
        <source>RePlanSaturday</source>
        <translation>Samstag</translation>
    </message>
    <message>
        <source>RePlanSunday</source>
        <translation>Sonntag</translation>
    </message>
    <message>
        <source>Record Setting</source>
        <translation>Aufnahmeeinstellung</translation>
    </message>
    <message>
        <source>Enable Record</source>
        <translation>Aufnahme aktivieren</translation>
    </message>
    <message>
        <source>Time Span:</source>
        <translation>Zeitraum:</translation>
    </message>
    <message>
        <source>To</source>
        <translation>bis</translation>
    </message>
    <message>
        <source>Copy Plan</source>
        <translation>Plan kopieren</translation>
    </message>
    <message>
        <source>Paste Plan</source>
        <translation>Plan einfügen</translation>
    </message>
    <message>
        <source>Copy To Others</source>
        <translation>Auf andere kopieren</translation>
    </message>
    <message>
        <source>Windows</source>
        <translation>Fenster</translation>
    </message>
    <message>
        <source>minute</source>
        <translation>Minuten</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>the free space of disk %1 could not be read</source>
        <translation>Der freie Speicher von Laufwerk %1 konnte nicht gelesen werden</translation>
    </message>
    <message>
        <source>disk %1 was not enough free space, the free space must be more than %2GB</source>
        <translation>Laufwerk %1 hat nicht genug freien Speicher, der freie Speicher muss mehr als %2 GB betragen</translation>
    </message>
    <message>
        <source>The record plan of window %1 could not be saved!</source>
        <translation>Der Aufnahmeplan von Fenster %1 konnte nicht gespeichert werden!</translation>
    </message>
    <message>
        <source>warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>the start time is larger than or equal to the end time,please select the right time!</source>
        <translation>Die Startzeit ist größer als die Endzeit oder gleich, bitte wählen Sie die richtige Zeit!</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>The storage settings could not be saved!</source>
        <translation>Die Speichereinstellungen konnten nicht gespeichert werden!</translation>
    </message>
    <message>
        <source>Success!</source>
        <translation>Erfolgreich!</translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>Do you want to delete the record plan?</source>
        <translation>Möchten Sie den Aufnahmeplan löschen?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Time span begin</source>
        <translation>Beginn des Zeitraums</translation>
    </message>
    <message>
        <source>Time span end</source>
        <translation>Ende des Zeitraums</translation>
    </message>
</context>
<context>
    <name>CTourConfigWidget</name>
    <message>
        <source>Config Tour List</source>
        <translation>Rundgänge</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>please stop tour first</source>
        <translation>Bitte zuerst den Rundgang beenden</translation>
    </message>
    <message>
        <source>Tour Config</source>
        <translation>Rundgangkonfiguration</translation>
    </message>
</context>
<context>
    <name>CTourNodeWidget</name>
    <message>
        <source>Project 1</source>
        <translation>Projekt 1</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Stay</source>
        <translation>Dauer</translation>
    </message>
    <message>
        <source>S</source>
        <translation>s</translation>
    </message>
</context>
<context>
    <name>CTourProjectConfig</name>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>StayTime:</source>
        <translation>Verweildauer:</translation>
    </message>
    <message>
        <source>(Seconds)</source>
        <translation>(Sekunden)</translation>
    </message>
    <message>
        <source>Save And Continue</source>
        <translation>Speichern und weiter</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Project</source>
        <translation>Projekt</translation>
    </message>
    <message>
        <source>Unbinding Channel</source>
        <translation>Kein Kanal zugeordnet</translation>
    </message>
    <message>
        <source>Main Stream</source>
        <translation>Hauptstream</translation>
    </message>
    <message>
        <source>Sub Stream</source>
        <translation>Nebenstream</translation>
    </message>
    <message>
        <source>Channel has been binded!</source>
        <translation>Der Kanal ist bereits zugeordnet!</translation>
    </message>
    <message>
        <source>stay time max more than 5 seconds</source>
        <translation>Die Verweildauer muss mindestens 5 Sekunden betragen</translation>
    </message>
    <message>
        <source>Save failed!</source>
        <translation>Speichern fehlgeschlagen!</translation>
    </message>
</context>
<context>
    <name>CSystemConfigWidget</name>
    <message>
        <source>System Config</source>
        <translation>Systemkonfiguration</translation>
    </message>
    <message>
        <source>Basic Config</source>
        <translation>Grundeinstellungen</translation>
    </message>
</context>
<context>
    <name>CAlarmInfoWidget</name>
    <message>
        <source>Untreated</source>
        <translation>Unbearbeitet</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>Clear List</source>
        <translation>Liste leeren</translation>
    </message>
    <message>
        <source>Alarm Info</source>
        <translation>Alarminformationen</translation>
    </message>
</context>
<context>
    <name>CAlarmConfigWidget</name>
    <message>
        <source>Global Config</source>
        <translation>Globale Einstellungen</translation>
    </message>
    <message>
        <source>Alarm Config</source>
        <translation>Alarmkonfiguration</translation>
    </message>
</context>
<context>
    <name>CUserManageWidget</name>
    <message>
        <source>User Manager</source>
        <translation>Benutzerverwaltung</translation>
    </message>
</context>
<context>
    <name>CMyCloudWidget</name>
    <message>
        <source>Server Address</source>
        <translation>Serveradresse</translation>
    </message>
    <message>
        <source>Server Port</source>
        <translation>Serverport</translation>
    </message>
    <message>
        <source>UserName</source>
        <translation>Benutzername</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>My Cloud</source>
        <translation>Meine Cloud</translation>
    </message>
</context>
<context>
    <name>CBackupWidget</name>
    <message>
        <source>Backup</source>
        <translation>Sichern</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Durchsuchen</translation>
    </message>
    <message>
        <source>Recovery</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>Backup data path:</source>
        <translation>Pfad der Sicherung:</translation>
    </message>
    <message>
        <source>Recovery data path:</source>
        <translation>Pfad der Wiederherstellung:</translation>
    </message>
    <message>
        <source>browse folder</source>
        <translation>Ordner wählen</translation>
    </message>
    <message>
        <source>please select file path</source>
        <translation>Bitte wählen Sie einen Pfad</translation>
    </message>
    <message>
        <source>Backup data succeed</source>
        <translation>Daten erfolgreich gesichert</translation>
    </message>
    <message>
        <source>Backup data failed: %1 file(s) could not be written</source>
        <translation>Sicherung fehlgeschlagen: %1 Datei(en) konnten nicht geschrieben werden</translation>
    </message>
    <message>
        <source>The user&apos;s data folder is missing</source>
        <translation>Der Datenordner des Benutzers fehlt</translation>
    </message>
    <message>
        <source>The backup cannot be kept in the program folder or its data folder</source>
        <translation>Die Sicherung kann nicht im Programmordner oder seinem Datenordner abgelegt werden</translation>
    </message>
    <message>
        <source>The maps folder is a link or not a folder</source>
        <translation>Der Ordner maps ist eine Verknüpfung oder kein Ordner</translation>
    </message>
    <message>
        <source>The folder holds no backup</source>
        <translation>Der Ordner enthält keine Sicherung</translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>Recovery data need reboot the application, do you reboot application now?</source>
        <translation>Zum Wiederherstellen der Daten muss die Anwendung neu gestartet werden. Jetzt neu starten?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>The data-restore program could not be started</source>
        <translation>Das Programm zur Wiederherstellung konnte nicht gestartet werden</translation>
    </message>
    <message>
        <source>Browse backup data path</source>
        <translation>Sicherungspfad durchsuchen</translation>
    </message>
    <message>
        <source>Browse recovery data path</source>
        <translation>Wiederherstellungspfad durchsuchen</translation>
    </message>
</context>
<context>
    <name>CAlarmLinkPanel</name>
    <message>
        <source>Link List</source>
        <translation>Verknüpfungsliste</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Gerät</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>Kanal</translation>
    </message>
    <message>
        <source>Window</source>
        <translation>Fenster</translation>
    </message>
    <message>
        <source>Preset Point</source>
        <translation>Presetpunkt</translation>
    </message>
    <message>
        <source>Stay Time</source>
        <translation>Verweildauer</translation>
    </message>
    <message>
        <source>Link Device</source>
        <translation>Gerät verknüpfen</translation>
    </message>
    <message>
        <source>Alarm Type</source>
        <translation>Alarmart</translation>
    </message>
    <message>
        <source>Link Config</source>
        <translation>Verknüpfung einrichten</translation>
    </message>
    <message>
        <source>IO Alarm</source>
        <translation>IO-Alarm</translation>
    </message>
    <message>
        <source>Motion Detect</source>
        <translation>Bewegungserkennung</translation>
    </message>
    <message>
        <source>Camera Masking</source>
        <translation>Kameraabdeckung</translation>
    </message>
    <message>
        <source>Video Loss</source>
        <translation>Videoverlust</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
</context>
<context>
    <name>CNewPlanLinkage</name>
    <message>
        <source>Channel</source>
        <translation>Kanal</translation>
    </message>
    <message>
        <source>Alarm Output</source>
        <translation>Alarmausgang</translation>
    </message>
</context>
<context>
    <name>CNewPlanLinkageChannel</name>
    <message>
        <source>Linkage Channel</source>
        <translation>Verknüpfter Kanal</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Aufnahme</translation>
    </message>
    <message>
        <source>Preset</source>
        <translation>Preset</translation>
    </message>
    <message>
        <source>Remaining time(s)</source>
        <translation>Restzeit (s)</translation>
    </message>
    <message>
        <source>Operation</source>
        <translation>Aktion</translation>
    </message>
</context>
<context>
    <name>CNewPlanLinkageAlarmOutput</name>
    <message>
        <source>Linkage Channel</source>
        <translation>Verknüpfter Kanal</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Aufnahme</translation>
    </message>
    <message>
        <source>Preset</source>
        <translation>Preset</translation>
    </message>
    <message>
        <source>Remaining time(s)</source>
        <translation>Restzeit (s)</translation>
    </message>
    <message>
        <source>Operation</source>
        <translation>Aktion</translation>
    </message>
</context>
<context>
    <name>CNewPlanSource</name>
    <message>
        <source>Alarm Type</source>
        <translation>Alarmart</translation>
    </message>
    <message>
        <source>Null</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>Cameca Masking</source>
        <translation>Kameraabdeckung</translation>
    </message>
    <message>
        <source>Motion Detect</source>
        <translation>Bewegungserkennung</translation>
    </message>
    <message>
        <source>Vdieo Loss</source>
        <translation>Videoverlust</translation>
    </message>
    <message>
        <source>Disk Full</source>
        <translation>Festplatte voll</translation>
    </message>
    <message>
        <source>Disk Error</source>
        <translation>Festplattenfehler</translation>
    </message>
    <message>
        <source>External</source>
        <translation>Extern</translation>
    </message>
    <message>
        <source>No.</source>
        <translation>Nr.</translation>
    </message>
    <message>
        <source>Channel Name</source>
        <translation>Kanalname</translation>
    </message>
    <message>
        <source>Operation</source>
        <translation>Aktion</translation>
    </message>
    <message>
        <source>Camera Masking</source>
        <translation>Kameraabdeckung</translation>
    </message>
    <message>
        <source>Video Loss</source>
        <translation>Videoverlust</translation>
    </message>
    <message>
        <source>/</source>
        <translation>/</translation>
    </message>
</context>
<context>
    <name>CBatchUpgradeWidget</name>
    <message>
        <source>Note:During the upgrade, do not modify the device, remove the device, or restart the device!</source>
        <translation>Hinweis: Während des Upgrades das Gerät nicht ändern, nicht entfernen und nicht neu starten!</translation>
    </message>
    <message>
        <source>Upgrade File</source>
        <translation>Upgrade-Datei</translation>
    </message>
    <message>
        <source>Broswe</source>
        <translation>Durchsuchen</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Alle auswählen</translation>
    </message>
    <message>
        <source>Select All IPC</source>
        <translation>Alle IPC auswählen</translation>
    </message>
    <message>
        <source>Select All DVR</source>
        <translation>Alle DVR auswählen</translation>
    </message>
    <message>
        <source>Select All NVR</source>
        <translation>Alle NVR auswählen</translation>
    </message>
    <message>
        <source>(The default selection, online devices)</source>
        <translation>(Standardauswahl: verbundene Geräte)</translation>
    </message>
    <message>
        <source>Upgrade</source>
        <translation>Upgrade</translation>
    </message>
    <message>
        <source>The upgrade file path is too long!</source>
        <translation>Der Pfad der Upgrade-Datei ist zu lang!</translation>
    </message>
    <message>
        <source>Please select one upgrade file</source>
        <translation>Bitte eine Upgrade-Datei wählen</translation>
    </message>
    <message>
        <source>Please select one device</source>
        <translation>Bitte ein Gerät wählen</translation>
    </message>
    <message>
        <source>The upgrade could not be started</source>
        <translation>Das Upgrade konnte nicht gestartet werden</translation>
    </message>
    <message>
        <source>Upgrade Failed</source>
        <translation>Upgrade fehlgeschlagen</translation>
    </message>
    <message>
        <source>Upgrade Success</source>
        <translation>Upgrade erfolgreich</translation>
    </message>
    <message>
        <source>Start Upgrade</source>
        <translation>Upgrade beginnt</translation>
    </message>
    <message>
        <source>Downloading</source>
        <translation>Herunterladen</translation>
    </message>
    <message>
        <source>SendData</source>
        <translation>Daten senden</translation>
    </message>
    <message>
        <source>Upgrading</source>
        <translation>Upgrade läuft</translation>
    </message>
    <message>
        <source>Device:</source>
        <translation>Gerät:</translation>
    </message>
    <message>
        <source>Batch Upgrade</source>
        <translation>Sammel-Upgrade</translation>
    </message>
    <message>
        <source>Devices to upgrade</source>
        <translation>Zu aktualisierende Geräte</translation>
    </message>
</context>
<context>
    <name>CAlarmGlobalConfigWidget</name>
    <message>
        <source>Motion Detect</source>
        <translation>Bewegungserkennung</translation>
    </message>
    <message>
        <source>Camera Masking</source>
        <translation>Kameraabdeckung</translation>
    </message>
    <message>
        <source>Video Loss</source>
        <translation>Videoverlust</translation>
    </message>
    <message>
        <source>IO Alarm</source>
        <translation>IO-Alarm</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Ton</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Abspielen</translation>
    </message>
    <message>
        <source>Alarm occurs, start the video record</source>
        <translation>Bei Alarm Videoaufnahme starten</translation>
    </message>
    <message>
        <source>PreRecord:</source>
        <translation>Voraufnahme:</translation>
    </message>
    <message>
        <source>seconds</source>
        <translation>Sekunden</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Übernehmen</translation>
    </message>
    <message>
        <source>The settings could not be saved!</source>
        <translation>Die Einstellungen konnten nicht gespeichert werden!</translation>
    </message>
    <message>
        <source>Success!</source>
        <translation>Erfolgreich!</translation>
    </message>
    <message>
        <source>Select Sound File</source>
        <translation>Tondatei wählen</translation>
    </message>
    <message>
        <source>Sound File</source>
        <translation>Tondatei</translation>
    </message>
    <message>
        <source>Motion detect sound</source>
        <translation>Ton bei Bewegungserkennung</translation>
    </message>
    <message>
        <source>Motion detect sound file</source>
        <translation>Tondatei der Bewegungserkennung</translation>
    </message>
    <message>
        <source>Play motion detect sound</source>
        <translation>Ton der Bewegungserkennung abspielen</translation>
    </message>
    <message>
        <source>Camera masking sound</source>
        <translation>Ton bei Kameraabdeckung</translation>
    </message>
    <message>
        <source>Camera masking sound file</source>
        <translation>Tondatei der Kameraabdeckung</translation>
    </message>
    <message>
        <source>Play camera masking sound</source>
        <translation>Ton der Kameraabdeckung abspielen</translation>
    </message>
    <message>
        <source>Video loss sound</source>
        <translation>Ton bei Videoverlust</translation>
    </message>
    <message>
        <source>Video loss sound file</source>
        <translation>Tondatei des Videoverlusts</translation>
    </message>
    <message>
        <source>Play video loss sound</source>
        <translation>Ton des Videoverlusts abspielen</translation>
    </message>
    <message>
        <source>IO alarm sound</source>
        <translation>Ton bei E/A-Alarm</translation>
    </message>
    <message>
        <source>IO alarm sound file</source>
        <translation>Tondatei des E/A-Alarms</translation>
    </message>
    <message>
        <source>Play IO alarm sound</source>
        <translation>Ton des E/A-Alarms abspielen</translation>
    </message>
</context>
<context>
    <name>CDeviceConfigWidget</name>
    <message>
        <source>Device Config</source>
        <translation>Gerätekonfiguration</translation>
    </message>
    <message>
        <source>System Config</source>
        <translation>System</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>Netzwerk</translation>
    </message>
    <message>
        <source>Encode Config</source>
        <translation>Kodierung</translation>
    </message>
    <message>
        <source>Camera Param</source>
        <translation>Bildparameter</translation>
    </message>
    <message>
        <source>Overlay</source>
        <translation>Einblendung</translation>
    </message>
    <message>
        <source>PTZ Config</source>
        <translation>PTZ</translation>
    </message>
    <message>
        <source>Channel Manager</source>
        <translation>Kanäle</translation>
    </message>
    <message>
        <source>Tool Manager</source>
        <translation>Werkzeuge</translation>
    </message>
    <message>
        <source>Version Info</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Abnormality</source>
        <translation>Störungen</translation>
    </message>
    <message>
        <source>Exception Handling</source>
        <translation>Störungsbehandlung</translation>
    </message>
    <message>
        <source>Video Detect</source>
        <translation>Videoerkennung</translation>
    </message>
    <message>
        <source>Alarm Input</source>
        <translation>Alarmeingang</translation>
    </message>
    <message>
        <source>Alarm Output</source>
        <translation>Alarmausgang</translation>
    </message>
    <message>
        <source>Disk Manager</source>
        <translation>Festplatten</translation>
    </message>
    <message>
        <source>Record Config</source>
        <translation>Aufnahme</translation>
    </message>
    <message>
        <source>Snap Config</source>
        <translation>Schnappschuss</translation>
    </message>
</context>
<context>
    <name>CEMapWidget</name>
    <message>
        <source>Maps</source>
        <translation>Karten</translation>
    </message>
    <message>
        <source>All Channels</source>
        <translation>Alle Kanäle</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Add Map</source>
        <translation>Karte hinzufügen</translation>
    </message>
    <message>
        <source>FileName Error or File is Exist!</source>
        <translation>Ungültiger Dateiname oder die Datei gibt es schon!</translation>
    </message>
    <message>
        <source>The map file could not be read and was kept as %1; the maps begin anew.</source>
        <translation>Die Kartendatei war nicht lesbar und wurde als %1 aufbewahrt; die Karten beginnen neu.</translation>
    </message>
    <message>
        <source>The map file %1 could not be read; changes to the maps are not saved.</source>
        <translation>Die Kartendatei %1 ist nicht lesbar; Änderungen an den Karten werden nicht gespeichert.</translation>
    </message>
    <message>
        <source>Map</source>
        <translation>Karte</translation>
    </message>
</context>
<context>
    <name>CEMapView</name>
    <message>
        <source>Enter the edit mode</source>
        <translation>Bearbeitungsmodus starten</translation>
    </message>
    <message>
        <source>Cancel the editor</source>
        <translation>Bearbeitung beenden</translation>
    </message>
    <message>
        <source>Add Map</source>
        <translation>Karte hinzufügen</translation>
    </message>
    <message>
        <source>Not edit mode are not allowed to drag and drop the device</source>
        <translation>Geräte lassen sich nur im Bearbeitungsmodus auf die Karte ziehen</translation>
    </message>
    <message>
        <source>Channel has been placed!</source>
        <translation>Der Kanal liegt schon auf einer Karte!</translation>
    </message>
</context>
<context>
    <name>ContralPanel</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>Move the map up</source>
        <translation>Karte nach oben schieben</translation>
    </message>
    <message>
        <source>Move the map down</source>
        <translation>Karte nach unten schieben</translation>
    </message>
    <message>
        <source>Move the map left</source>
        <translation>Karte nach links schieben</translation>
    </message>
    <message>
        <source>Move the map right</source>
        <translation>Karte nach rechts schieben</translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>Vergrößern</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>Verkleinern</translation>
    </message>
</context>
<context>
    <name>CThumbnail</name>
    <message>
        <source>Show or hide the overview</source>
        <translation>Übersicht ein- oder ausblenden</translation>
    </message>
    <message>
        <source>Overview</source>
        <translation>Übersicht</translation>
    </message>
</context>
<context>
    <name>CMapLabelItem</name>
    <message>
        <source>new item</source>
        <translation>neues Element</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>Kanal</translation>
    </message>
</context>
<context>
    <name>CMapImageItem</name>
    <message>
        <source>Map</source>
        <translation>Karte</translation>
    </message>
</context>
<context>
    <name>CMapScene</name>
    <message>
        <source>Load picture from %1 false!</source>
        <translation>Das Bild %1 ließ sich nicht laden!</translation>
    </message>
</context>
<context>
    <name>CEditMapSources</name>
    <message>
        <source>Picture</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Durchsuchen</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>The path of picture is empty!</source>
        <translation>Es ist kein Bild gewählt!</translation>
    </message>
    <message>
        <source>The name of picture is empty!</source>
        <translation>Die Karte hat noch keinen Namen!</translation>
    </message>
</context>
<context>
    <name>EMapScene</name>
    <message>
        <source>Entrance camera</source>
        <translation>Eingangskamera</translation>
    </message>
    <message>
        <source>Shop recorder</source>
        <translation>Ladenrekorder</translation>
    </message>
    <message>
        <source>Loading door</source>
        <translation>Ladetor</translation>
    </message>
    <message>
        <source>Shop</source>
        <translation>Laden</translation>
    </message>
    <message>
        <source>Office</source>
        <translation>Büro</translation>
    </message>
    <message>
        <source>Warehouse</source>
        <translation>Lager</translation>
    </message>
</context>
<context>
    <name>CDecCofingPanel</name>
    <message>
        <source>Camera list</source>
        <translation>Kameraliste</translation>
    </message>
    <message>
        <source>Decoder</source>
        <translation>Decoder</translation>
    </message>
    <message>
        <source>Decoder list</source>
        <translation>Decoderliste</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>Scheme</source>
        <translation>Schema</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>Modify</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Cameras</source>
        <translation>Kameras</translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>Current Scheme has not been saved, do you want to save it or not?</source>
        <translation>Das aktuelle Schema wurde nicht gespeichert. Möchten Sie es speichern?</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>New Scheme</source>
        <translation>Neues Schema</translation>
    </message>
    <message>
        <source>Scheme Name:</source>
        <translation>Schemaname:</translation>
    </message>
    <message>
        <source>The scheme file could not be read whole; it was kept as %1.</source>
        <translation>Die Schemadatei konnte nicht vollständig gelesen werden; sie wurde als %1 aufbewahrt.</translation>
    </message>
    <message>
        <source>The schemes could not be saved.</source>
        <translation>Die Schemata konnten nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
</context>
<context>
    <name>CCaptureDialog</name>
    <message>
        <source>Capture Infomation</source>
        <translation>Aufnahmeinformationen</translation>
    </message>
    <message>
        <source>Device:</source>
        <translation>Gerät:</translation>
    </message>
    <message>
        <source>Channel:</source>
        <translation>Kanal:</translation>
    </message>
    <message>
        <source>Time:</source>
        <translation>Zeit:</translation>
    </message>
    <message>
        <source>Format:</source>
        <translation>Format:</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Größe:</translation>
    </message>
    <message>
        <source>Save Path:</source>
        <translation>Speicherpfad:</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>CFuncWidgetManager</name>
    <message>
        <source>load picture failed</source>
        <translation>Bild konnte nicht geladen werden</translation>
    </message>
</context>
<context>
    <name>CDesktopInfoTipWidget</name>
    <message>
        <source>Double click to see the messages</source>
        <translation>Doppelklick zeigt die Meldungen</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>Ausblenden</translation>
    </message>
</context>
<context>
    <name>AlarmTipScene</name>
    <message>
        <source>Ambrel</source>
        <translation>Ambrel</translation>
    </message>
    <message>
        <source>Entrance camera</source>
        <translation>Eingangskamera</translation>
    </message>
    <message>
        <source>Shop recorder</source>
        <translation>Laden-Rekorder</translation>
    </message>
</context>
<context>
    <name>CMonitorToolBar</name>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Capture</source>
        <translation>Foto</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Aufn.</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Ton</translation>
    </message>
    <message>
        <source>More</source>
        <translation>Mehr</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Lautstärke</translation>
    </message>
    <message>
        <source>1 window</source>
        <translation>1 Fenster</translation>
    </message>
    <message>
        <source>%1 windows</source>
        <translation>%1 Fenster</translation>
    </message>
</context>
<context>
    <name>CModelManager</name>
    <message>
        <source>Default Group</source>
        <translation>Standardgruppe</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>Kanal</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>IP/Port</source>
        <translation>IP/Port</translation>
    </message>
    <message>
        <source>Vendor</source>
        <translation>Hersteller</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Gruppe</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Operation</source>
        <translation>Aktion</translation>
    </message>
    <message>
        <source>No.</source>
        <translation>Nr.</translation>
    </message>
    <message>
        <source>Processing Status</source>
        <translation>Bearbeitung</translation>
    </message>
    <message>
        <source>Alarm Type</source>
        <translation>Alarmart</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Gerät</translation>
    </message>
    <message>
        <source>Plan Name</source>
        <translation>Planname</translation>
    </message>
    <message>
        <source>Plan Description</source>
        <translation>Planbeschreibung</translation>
    </message>
    <message>
        <source>Device Name</source>
        <translation>Gerätename</translation>
    </message>
    <message>
        <source>Device Status</source>
        <translation>Gerätestatus</translation>
    </message>
    <message>
        <source>Device Type</source>
        <translation>Gerätetyp</translation>
    </message>
    <message>
        <source>Upgrade Progress</source>
        <translation>Aktualisierung</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Ergebnis</translation>
    </message>
    <message>
        <source>Onvif</source>
        <translation>ONVIF</translation>
    </message>
    <message>
        <source>DH</source>
        <translation>DH</translation>
    </message>
    <message>
        <source>JC</source>
        <translation>JC</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Unbekannt</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Verbunden</translation>
    </message>
    <message>
        <source>Offline</source>
        <translation>Offline</translation>
    </message>
    <message>
        <source>Not Available</source>
        <translation>Nicht verfügbar</translation>
    </message>
    <message>
        <source>Not Connnected</source>
        <translation>Nicht verbunden</translation>
    </message>
    <message>
        <source>Not Connected</source>
        <translation>Nicht verbunden</translation>
    </message>
    <message>
        <source>Video Loss</source>
        <translation>Videoverlust</translation>
    </message>
    <message>
        <source>Exteranl</source>
        <translation>Extern</translation>
    </message>
    <message>
        <source>Motion Detect</source>
        <translation>Bewegung</translation>
    </message>
    <message>
        <source>VideoAnalyse</source>
        <translation>Videoanalyse</translation>
    </message>
    <message>
        <source>Video Blind</source>
        <translation>Videoabdeckung</translation>
    </message>
    <message>
        <source>Disk  Full</source>
        <translation>Festplatte voll</translation>
    </message>
    <message>
        <source>Disk Error</source>
        <translation>Festplattenfehler</translation>
    </message>
    <message>
        <source>Happen </source>
        <translation>Beginn </translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Ende</translation>
    </message>
    <message>
        <source>Happen</source>
        <translation>Beginn</translation>
    </message>
    <message>
        <source>Unprocess</source>
        <translation>Offen</translation>
    </message>
    <message>
        <source>Processed</source>
        <translation>Bearbeitet</translation>
    </message>
</context>
<context>
    <name>DeviceManagerScenes</name>
    <message>
        <source>Recorder</source>
        <translation>Rekorder</translation>
    </message>
    <message>
        <source>Garage</source>
        <translation>Garage</translation>
    </message>
    <message>
        <source>Office camera</source>
        <translation>Bürokamera</translation>
    </message>
</context>
<context>
    <name>DeviceTablesScene</name>
    <message>
        <source>Demo shop</source>
        <translation>Demo-Laden</translation>
    </message>
    <message>
        <source>Demo office</source>
        <translation>Demo-Büro</translation>
    </message>
    <message>
        <source>Entrance camera</source>
        <translation>Eingangskamera</translation>
    </message>
    <message>
        <source>Shop recorder</source>
        <translation>Laden-Rekorder</translation>
    </message>
    <message>
        <source>Network recorder</source>
        <translation>Netzwerkrekorder</translation>
    </message>
    <message>
        <source>Office camera</source>
        <translation>Bürokamera</translation>
    </message>
    <message>
        <source>Garage camera</source>
        <translation>Garagenkamera</translation>
    </message>
    <message>
        <source>LAN search results</source>
        <translation>Ergebnisse der LAN-Suche</translation>
    </message>
    <message>
        <source>Device list</source>
        <translation>Geräteliste</translation>
    </message>
    <message>
        <source>Batch upgrade</source>
        <translation>Sammelaktualisierung</translation>
    </message>
</context>
<context>
    <name>AlarmListScene</name>
    <message>
        <source>Entrance camera</source>
        <translation>Eingangskamera</translation>
    </message>
    <message>
        <source>Shop recorder</source>
        <translation>Laden-Rekorder</translation>
    </message>
    <message>
        <source>Alarm information  %1/%2</source>
        <translation>Alarminformationen  %1/%2</translation>
    </message>
</context>
<context>
    <name>CLoadingWidget</name>
    <message>
        <source>Upgrade</source>
        <translation>Aktualisierung</translation>
    </message>
    <message>
        <source>Loading</source>
        <translation>Wird geladen</translation>
    </message>
    <message>
        <source>Upgrade Failed</source>
        <translation>Aktualisierung fehlgeschlagen</translation>
    </message>
    <message>
        <source>Upgrade Success</source>
        <translation>Aktualisierung erfolgreich</translation>
    </message>
    <message>
        <source>Downloading</source>
        <translation>Wird heruntergeladen</translation>
    </message>
    <message>
        <source>SendData</source>
        <translation>Daten werden gesendet</translation>
    </message>
    <message>
        <source>Upgrading</source>
        <translation>Wird aktualisiert</translation>
    </message>
    <message>
        <source>Device:</source>
        <translation>Gerät:</translation>
    </message>
</context>
<context>
    <name>CDeviceTree</name>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Sync all device System Time</source>
        <translation>Systemzeit aller Geräte abgleichen</translation>
    </message>
    <message>
        <source>Main Stream</source>
        <translation>Hauptstream</translation>
    </message>
    <message>
        <source>Extra Stream</source>
        <translation>Nebenstream</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Reboot Device</source>
        <translation>Gerät neu starten</translation>
    </message>
    <message>
        <source>Sync The System Time</source>
        <translation>Systemzeit abgleichen</translation>
    </message>
    <message>
        <source>Talk</source>
        <translation>Sprechen</translation>
    </message>
    <message>
        <source>Config</source>
        <translation>Konfiguration</translation>
    </message>
    <message>
        <source>OpenAll By Main Stream</source>
        <translation>Alle im Hauptstream öffnen</translation>
    </message>
    <message>
        <source>OpenAll By Sub Stream</source>
        <translation>Alle im Nebenstream öffnen</translation>
    </message>
    <message>
        <source>CloseAll Channels</source>
        <translation>Alle Kanäle schließen</translation>
    </message>
    <message>
        <source>Devices</source>
        <translation>Geräte</translation>
    </message>
</context>
<context>
    <name>CDeviceTreeWidget</name>
    <message>
        <source>Devices</source>
        <translation>Geräte</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Ansichten</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Select Some Channels Please!</source>
        <translation>Bitte Kanäle auswählen!</translation>
    </message>
    <message>
        <source>Views</source>
        <translation>Ansichten</translation>
    </message>
    <message>
        <source>Show devices</source>
        <translation>Geräte zeigen</translation>
    </message>
    <message>
        <source>Show views</source>
        <translation>Ansichten zeigen</translation>
    </message>
</context>
<context>
    <name>LoadingOverlayScene</name>
    <message>
        <source>Device Name</source>
        <translation>Gerätename</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Übernehmen</translation>
    </message>
</context>
<context>
    <name>CAmbrelMainWidget</name>
    <message>
        <source>Home</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Monitor</source>
        <translation>Liveansicht</translation>
    </message>
    <message>
        <source>Device Manager</source>
        <translation>Geräte verwalten</translation>
    </message>
    <message>
        <source>Playback</source>
        <translation>Wiedergabe</translation>
    </message>
    <message>
        <source>Record Settings</source>
        <translation>Aufnahmen einrichten</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>Protokoll</translation>
    </message>
    <message>
        <source>Alarm Info</source>
        <translation>Alarmliste</translation>
    </message>
    <message>
        <source>Device Config</source>
        <translation>Geräte konfigurieren</translation>
    </message>
    <message>
        <source>Alarm Config</source>
        <translation>Alarme konfigurieren</translation>
    </message>
    <message>
        <source>Tour Config</source>
        <translation>Rundgänge</translation>
    </message>
    <message>
        <source>User Manager</source>
        <translation>Benutzer verwalten</translation>
    </message>
    <message>
        <source>System Config</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Map</source>
        <translation>Karte</translation>
    </message>
    <message>
        <source>Decoder</source>
        <translation>Decoder</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>Sicherung</translation>
    </message>
    <message>
        <source>Batch Upgrade</source>
        <translation>Sammelupdate</translation>
    </message>
</context>
<context>
    <name>CMainTab</name>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Drag Out of the window</source>
        <translation>Aus dem Fenster ziehen</translation>
    </message>
</context>
<context>
    <name>CMainTabBar</name>
    <message>
        <source>More tabs</source>
        <translation>Weitere Tabs</translation>
    </message>
    <message>
        <source>Application of a new version is released, click to download</source>
        <translation>Eine neue Version der Anwendung ist erschienen, zum Herunterladen klicken</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Change skin</source>
        <translation>Oberfläche wechseln</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>Drag Out of the window</source>
        <translation>Aus dem Fenster ziehen</translation>
    </message>
    <message>
        <source>default</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>light</source>
        <translation>Hell</translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>Do you want to restart this application immediately?</source>
        <translation>Möchten Sie die Anwendung jetzt neu starten?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
</context>
<context>
    <name>TabBarScene</name>
    <message>
        <source>Home</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Monitor(1)</source>
        <translation>Live-Ansicht(1)</translation>
    </message>
    <message>
        <source>Playback</source>
        <translation>Wiedergabe</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>Protokoll</translation>
    </message>
    <message>
        <source>Device Manager</source>
        <translation>Geräte verwalten</translation>
    </message>
    <message>
        <source>Alarm Info</source>
        <translation>Alarmliste</translation>
    </message>
</context>
<context>
    <name>CLoginDlg</name>
    <message>
        <source>Account Type:</source>
        <translation>Kontotyp:</translation>
    </message>
    <message>
        <source>UserName:</source>
        <translation>Benutzername:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Passwort:</translation>
    </message>
    <message>
        <source>Remember Password</source>
        <translation>Passwort speichern</translation>
    </message>
    <message>
        <source>Don&apos;t have an account?</source>
        <translation>Noch kein Konto?</translation>
    </message>
    <message>
        <source>Register</source>
        <translation>Registrieren</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Anmelden</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Local</source>
        <translation>Lokal</translation>
    </message>
    <message>
        <source>Cloud</source>
        <translation>Cloud</translation>
    </message>
    <message>
        <source>Platform</source>
        <translation>Plattform</translation>
    </message>
    <message>
        <source>ARSP</source>
        <translation>ARSP</translation>
    </message>
    <message>
        <source>Identification failed: user is empty!</source>
        <translation>Anmeldung fehlgeschlagen: Benutzername fehlt!</translation>
    </message>
</context>
<context>
    <name>LoginScenes</name>
    <message>
        <source>Licensed to Harbour Logistics</source>
        <translation>Lizenziert für Harbour Logistics</translation>
    </message>
</context>
<context>
    <name>CrashReportWindow</name>
    <message>
        <source>Crash report</source>
        <translation>Absturzbericht</translation>
    </message>
    <message>
        <source>The report could not be kept. Nothing has been sent.</source>
        <translation>Der Bericht konnte nicht gespeichert werden. Es wurde nichts gesendet.</translation>
    </message>
    <message>
        <source>The report is kept in %1. Nothing has been sent.</source>
        <translation>Der Bericht liegt in %1. Es wurde nichts gesendet.</translation>
    </message>
</context>
<context>
    <name>CCrashReport</name>
    <message>
        <source>%1 stopped because of a fault.</source>
        <translation>%1 wurde wegen eines Fehlers beendet.</translation>
    </message>
    <message>
        <source>Program: %1</source>
        <translation>Programm: %1</translation>
    </message>
    <message>
        <source>Version: %1 (build %2, released %3)</source>
        <translation>Version: %1 (Build %2, veröffentlicht %3)</translation>
    </message>
    <message>
        <source>Report kind: %1</source>
        <translation>Berichtsart: %1</translation>
    </message>
    <message>
        <source>Fault:</source>
        <translation>Fehler:</translation>
    </message>
    <message>
        <source>Dump:</source>
        <translation>Speicherauszug:</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>is running</source>
        <translation>läuft bereits</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
</context>
<context>
    <name>AppSettings</name>
    <message>
        <source>CloudID</source>
        <translation>Cloud-ID</translation>
    </message>
</context>
<context>
    <name>CGlobalLogic</name>
    <message>
        <source>Success</source>
        <translation>Erfolgreich</translation>
    </message>
    <message>
        <source>Unknow Error</source>
        <translation>Unbekannter Fehler</translation>
    </message>
    <message>
        <source>Invalid Param</source>
        <translation>Ungültiger Parameter</translation>
    </message>
    <message>
        <source>Device Not Exist</source>
        <translation>Das Gerät existiert nicht</translation>
    </message>
    <message>
        <source>Offline</source>
        <translation>Offline</translation>
    </message>
    <message>
        <source>Timeout</source>
        <translation>Zeitüberschreitung</translation>
    </message>
    <message>
        <source>Connect Server Error!</source>
        <translation>Verbindung zum Server fehlgeschlagen!</translation>
    </message>
    <message>
        <source>Group Not Exist</source>
        <translation>Die Gruppe existiert nicht</translation>
    </message>
    <message>
        <source>Invalid Password</source>
        <translation>Ungültiges Passwort</translation>
    </message>
    <message>
        <source>User Not Exist</source>
        <translation>Der Benutzer existiert nicht</translation>
    </message>
    <message>
        <source>Device Name Is Exist</source>
        <translation>Der Gerätename ist bereits vergeben</translation>
    </message>
    <message>
        <source>No power</source>
        <translation>Keine Berechtigung</translation>
    </message>
    <message>
        <source>Function is not supported</source>
        <translation>Die Funktion wird nicht unterstützt</translation>
    </message>
    <message>
        <source>User is Locked</source>
        <translation>Der Benutzer ist gesperrt</translation>
    </message>
    <message>
        <source>In BlackList</source>
        <translation>Auf der Sperrliste</translation>
    </message>
    <message>
        <source>Take effect affter reboot device</source>
        <translation>wirksam nach einem Neustart des Geräts</translation>
    </message>
    <message>
        <source>Unkown error</source>
        <translation>Unbekannter Fehler</translation>
    </message>
    <message>
        <source>Device is not connected</source>
        <translation>Das Gerät ist nicht verbunden</translation>
    </message>
    <message>
        <source>Device is not existing</source>
        <translation>Das Gerät existiert nicht</translation>
    </message>
    <message>
        <source>Open file error</source>
        <translation>Die Datei kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>No enough Memory</source>
        <translation>Nicht genug Speicher</translation>
    </message>
    <message>
        <source>Invalid Format</source>
        <translation>Ungültiges Format</translation>
    </message>
    <message>
        <source>Update part fail</source>
        <translation>Ein Teil der Aktualisierung ist fehlgeschlagen</translation>
    </message>
    <message>
        <source>Invalid hardware</source>
        <translation>Ungültige Hardware</translation>
    </message>
    <message>
        <source>Invalid vendor</source>
        <translation>Ungültiger Hersteller</translation>
    </message>
    <message>
        <source>Invalid compalible</source>
        <translation>Nicht kompatibel</translation>
    </message>
    <message>
        <source>Invalid version</source>
        <translation>Ungültige Version</translation>
    </message>
    <message>
        <source>Invalid wifi drive</source>
        <translation>Ungültiger WLAN-Treiber</translation>
    </message>
    <message>
        <source>View Name</source>
        <translation>Ansichtsname</translation>
    </message>
    <message>
        <source>Capture Failed!</source>
        <translation>Schnappschuss fehlgeschlagen!</translation>
    </message>
    <message>
        <source>Reboot device success</source>
        <translation>Das Gerät wurde neu gestartet</translation>
    </message>
    <message>
        <source>Reboot error</source>
        <translation>Neustart fehlgeschlagen</translation>
    </message>
    <message>
        <source>Local Playback</source>
        <translation>Lokale Wiedergabe</translation>
    </message>
    <message>
        <source>Device Playback</source>
        <translation>Wiedergabe vom Gerät</translation>
    </message>
    <message>
        <source>Unknow</source>
        <translation>Unbekannt</translation>
    </message>
    <message>
        <source>Stream Type:</source>
        <translation>Streamtyp:</translation>
    </message>
    <message>
        <source>Main Stream</source>
        <translation>Hauptstream</translation>
    </message>
    <message>
        <source>Sub Stream</source>
        <translation>Nebenstream</translation>
    </message>
</context>
<context>
    <name>CSqlLogManager</name>
    <message>
        <source>Cannot open database</source>
        <translation>Die Datenbank kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>Unable to establish a database connection.
This example needs SQLite support. Please read the Qt SQL driver documentation for information how to build it.

Click Cancel to exit.</source>
        <translation>Es kann keine Verbindung zur Datenbank hergestellt werden.
Dieses Programm benötigt SQLite-Unterstützung. Die Dokumentation der Qt-SQL-Treiber beschreibt, wie sie gebaut wird.

Klicken Sie auf Abbrechen, um das Programm zu beenden.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>CWizardDlg</name>
    <message>
        <source>Please wait for the program to automatically add nearby devices</source>
        <translation>Bitte warten, das Programm fügt Geräte in der Nähe automatisch hinzu</translation>
    </message>
    <message>
        <source>Wizard</source>
        <translation>Assistent</translation>
    </message>
    <message>
        <source>Select a way to add some devices.</source>
        <translation>Wählen Sie, wie Geräte hinzugefügt werden sollen.</translation>
    </message>
    <message>
        <source>Add devices automatically</source>
        <translation>Geräte automatisch hinzufügen</translation>
    </message>
    <message>
        <source>Add devices manually</source>
        <translation>Geräte manuell hinzufügen</translation>
    </message>
    <message>
        <source>Do not show next time</source>
        <translation>Nicht mehr anzeigen</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>This operation may modify the device&apos;s IP address,whether to continue?</source>
        <translation>Dieser Vorgang kann die IP-Adressen von Geräten ändern. Möchten Sie fortfahren?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
</context>
<context>
    <name>CWaitingWidget</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Seconds</source>
        <translation>Sekunden</translation>
    </message>
</context>
<context>
    <name>CMonitorWidget</name>
    <message>
        <source>Video Proportion</source>
        <translation>Seitenverhältnis</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>4:3</source>
        <translation>4:3</translation>
    </message>
    <message>
        <source>16:9</source>
        <translation>16:9</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Aufnahme</translation>
    </message>
    <message>
        <source>Snapshot</source>
        <translation>Schnappschuss</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Ton</translation>
    </message>
    <message>
        <source>PTZ</source>
        <translation>PTZ</translation>
    </message>
    <message>
        <source>Video Color</source>
        <translation>Videofarbe</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>CTourViewWidget</name>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>GridScene</name>
    <message>
        <source>Device offline</source>
        <translation>Gerät offline</translation>
    </message>
</context>
<context>
    <name>CAddViewProjectDlg</name>
    <message>
        <source>Add View</source>
        <translation>Ansicht hinzufügen</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Input view name please</source>
        <translation>Bitte Ansichtsnamen eingeben</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Input view name!</source>
        <translation>Ansichtsnamen eingeben!</translation>
    </message>
</context>
<context>
    <name>CSystemState</name>
    <message>
        <source>CPU State: </source>
        <translation>CPU-Last: </translation>
    </message>
    <message>
        <source>ALL CPU State: </source>
        <translation>Gesamte CPU-Last: </translation>
    </message>
    <message>
        <source>Memory State: </source>
        <translation>Speicherbelegung: </translation>
    </message>
</context>
<context>
    <name>CVToolBtnPanel</name>
    <message>
        <source>Split</source>
        <translation>Teilung</translation>
    </message>
    <message>
        <source>Maximize Window</source>
        <translation>Fenster maximieren</translation>
    </message>
    <message>
        <source>Save View</source>
        <translation>Ansicht speichern</translation>
    </message>
    <message>
        <source>Tour</source>
        <translation>Rundgang</translation>
    </message>
</context>
<context>
    <name>LiveDialogScenes</name>
    <message>
        <source>Entrance camera</source>
        <translation>Eingangskamera</translation>
    </message>
    <message>
        <source>Entrance overview</source>
        <translation>Eingang Übersicht</translation>
    </message>
</context>
<context>
    <name>AlarmInfoScene</name>
    <message>
        <source>Entrance camera</source>
        <translation>Eingangskamera</translation>
    </message>
    <message>
        <source>Shop recorder</source>
        <translation>Laden-Rekorder</translation>
    </message>
</context>
<context>
    <name>TourScenes</name>
    <message>
        <source>Lobby</source>
        <translation>Foyer</translation>
    </message>
    <message>
        <source>Entrance</source>
        <translation>Eingang</translation>
    </message>
    <message>
        <source>Car park</source>
        <translation>Parkplatz</translation>
    </message>
    <message>
        <source>Warehouse</source>
        <translation>Lager</translation>
    </message>
    <message>
        <source>Shop floor</source>
        <translation>Laden</translation>
    </message>
    <message>
        <source>Yard</source>
        <translation>Hof</translation>
    </message>
    <message>
        <source>Night</source>
        <translation>Nacht</translation>
    </message>
    <message>
        <source>Entrance camera</source>
        <translation>Eingangskamera</translation>
    </message>
    <message>
        <source>Shop recorder</source>
        <translation>Laden-Rekorder</translation>
    </message>
    <message>
        <source>Yard camera</source>
        <translation>Hofkamera</translation>
    </message>
</context>
<context>
    <name>CAddGroupDlg</name>
    <message>
        <source>Add Group</source>
        <translation>Gruppe hinzufügen</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Input group name please</source>
        <translation>Bitte Gruppennamen eingeben</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Save and Continue</source>
        <translation>Speichern und weiter</translation>
    </message>
    <message>
        <source>Input group name!</source>
        <translation>Gruppennamen eingeben!</translation>
    </message>
    <message>
        <source>Group name can&apos;t contains American single quotes!</source>
        <translation>Der Gruppenname darf keine einfachen Anführungszeichen enthalten!</translation>
    </message>
    <message>
        <source>Group name exist!</source>
        <translation>Der Gruppenname existiert bereits!</translation>
    </message>
    <message>
        <source>Added Success!</source>
        <translation>Erfolgreich hinzugefügt!</translation>
    </message>
</context>
<context>
    <name>CUserListWidget</name>
    <message>
        <source>User List</source>
        <translation>Benutzerliste</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
</context>
<context>
    <name>CUserInfoWidget</name>
    <message>
        <source>User Rights</source>
        <translation>Benutzerrechte</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Passwort:</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Confirm:</source>
        <translation>Bestätigen:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Logged in</source>
        <translation>Angemeldet</translation>
    </message>
    <message>
        <source>user name an not begin with &amp;</source>
        <translation>Der Benutzername darf nicht mit &amp; beginnen</translation>
    </message>
    <message>
        <source>user name can not contain &lt;&gt;.[ ] %&quot;\ /|:*&apos;?</source>
        <translation>Der Benutzername darf keines der Zeichen &lt;&gt;.[ ] %&quot;\ /|:*&apos;? enthalten</translation>
    </message>
    <message>
        <source>Input username please!</source>
        <translation>Bitte Benutzernamen eingeben!</translation>
    </message>
    <message>
        <source>Two input password inconsistency!</source>
        <translation>Die beiden Passwörter stimmen nicht überein!</translation>
    </message>
    <message>
        <source>Input password please!</source>
        <translation>Bitte Passwort eingeben!</translation>
    </message>
    <message>
        <source>The password is too long!</source>
        <translation>Das Passwort ist zu lang!</translation>
    </message>
    <message>
        <source>the user was exist</source>
        <translation>Der Benutzer existiert bereits</translation>
    </message>
    <message>
        <source>User edit error!</source>
        <translation>Fehler beim Bearbeiten des Benutzers!</translation>
    </message>
</context>
<context>
    <name>CUserRights</name>
    <message>
        <source>No Power!</source>
        <translation>Keine Berechtigung!</translation>
    </message>
</context>
<context>
    <name>CUserAuthorityWidget</name>
    <message>
        <source>User Rights</source>
        <translation>Benutzerrechte</translation>
    </message>
    <message>
        <source>MonitorProj</source>
        <translation>Überwachung</translation>
    </message>
    <message>
        <source>Playback</source>
        <translation>Wiedergabe</translation>
    </message>
    <message>
        <source>PTZ</source>
        <translation>PTZ</translation>
    </message>
    <message>
        <source>DeviceConfig</source>
        <translation>Gerätekonfiguration</translation>
    </message>
    <message>
        <source>DeviceManger</source>
        <translation>Geräteverwaltung</translation>
    </message>
    <message>
        <source>ClientLog</source>
        <translation>Client-Protokoll</translation>
    </message>
    <message>
        <source>AlarmConfig</source>
        <translation>Alarmkonfiguration</translation>
    </message>
    <message>
        <source>Emap</source>
        <translation>E-Map</translation>
    </message>
    <message>
        <source>ClientConfig</source>
        <translation>Client-Konfiguration</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Aufnahme</translation>
    </message>
    <message>
        <source>No.</source>
        <translation>Nr.</translation>
    </message>
    <message>
        <source>Authority</source>
        <translation>Recht</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Alle auswählen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>CSysBaseConfig</name>
    <message>
        <source>Log Saved Time</source>
        <translation>Protokoll-Aufbewahrung</translation>
    </message>
    <message>
        <source>Alarm infomation number</source>
        <translation>Anzahl der Alarmeinträge</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>Picture Path</source>
        <translation>Bilderordner</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Durchsuchen</translation>
    </message>
    <message>
        <source>Download Path</source>
        <translation>Download-Ordner</translation>
    </message>
    <message>
        <source>Auto capture</source>
        <translation>Automatische Aufnahme</translation>
    </message>
    <message>
        <source>second</source>
        <translation>Sekunden</translation>
    </message>
    <message>
        <source>Remember login password</source>
        <translation>Anmeldepasswort merken</translation>
    </message>
    <message>
        <source>Auto login</source>
        <translation>Automatisch anmelden</translation>
    </message>
    <message>
        <source>Auto start application</source>
        <translation>Anwendung automatisch starten</translation>
    </message>
    <message>
        <source>Auto Switching between Sub Stream and Main Stream</source>
        <translation>Automatisch zwischen Sub- und Hauptstream wechseln</translation>
    </message>
    <message>
        <source>Resume the last preview status</source>
        <translation>Letzte Vorschau wiederherstellen</translation>
    </message>
    <message>
        <source>Show Start Up Wizard</source>
        <translation>Startassistenten anzeigen</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Übernehmen</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>30days</source>
        <translation>30 Tage</translation>
    </message>
    <message>
        <source>60days</source>
        <translation>60 Tage</translation>
    </message>
    <message>
        <source>90days</source>
        <translation>90 Tage</translation>
    </message>
    <message>
        <source>30000</source>
        <translation>30000</translation>
    </message>
    <message>
        <source>60000</source>
        <translation>60000</translation>
    </message>
    <message>
        <source>90000</source>
        <translation>90000</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>de_DE</source>
        <translation>Deutsch</translation>
    </message>
    <message>
        <source>Open Directory</source>
        <translation>Ordner öffnen</translation>
    </message>
    <message>
        <source>Download path is too long, please reset the download path</source>
        <translation>Der Download-Pfad ist zu lang, bitte wählen Sie einen anderen Download-Ordner</translation>
    </message>
    <message>
        <source>autostart entry</source>
        <translation>Autostart-Eintrag</translation>
    </message>
    <message>
        <source>user settings</source>
        <translation>Benutzereinstellungen</translation>
    </message>
    <message>
        <source>program settings</source>
        <translation>Programmeinstellungen</translation>
    </message>
    <message>
        <source>Saving failed: %1</source>
        <translation>Speichern fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>Auto capture time interval must be more than 30 seconds</source>
        <translation>Das Intervall der automatischen Aufnahme muss mindestens 30 Sekunden betragen</translation>
    </message>
    <message>
        <source>Success!</source>
        <translation>Erfolgreich!</translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>Do you want to restart this application immediately?</source>
        <translation>Möchten Sie die Anwendung jetzt neu starten?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Browse picture path</source>
        <translation>Bildpfad durchsuchen</translation>
    </message>
    <message>
        <source>Browse download path</source>
        <translation>Downloadpfad durchsuchen</translation>
    </message>
    <message>
        <source>Auto capture interval (seconds)</source>
        <translation>Intervall der automatischen Aufnahme (Sekunden)</translation>
    </message>
</context>
<context>
    <name>CTimePanel</name>
    <message>
        <source>(%1)</source>
        <translation>(%1)</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
</context>
<context>
    <name>CPlaybackRecordTime</name>
    <message>
        <source>This channel has not record!</source>
        <translation>Dieser Kanal hat keine Aufnahme!</translation>
    </message>
</context>
<context>
    <name>CPlaybackSearchPanel</name>
    <message>
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>IOAlarm</source>
        <translation>E/A-Alarm</translation>
    </message>
    <message>
        <source>MotionAlarm</source>
        <translation>Bewegungsalarm</translation>
    </message>
    <message>
        <source>Regular</source>
        <translation>Regulär</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manuell</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Begin</source>
        <translation>Beginn</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Ende</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>The begin time should be earlier than the end time!</source>
        <translation>Die Anfangszeit muss vor der Endzeit liegen!</translation>
    </message>
    <message>
        <source>Time mode can only search a day of record!</source>
        <translation>Im Zeitmodus kann nur ein Tag an Aufnahmen gesucht werden!</translation>
    </message>
</context>
<context>
    <name>CPlaybackSearchDevice</name>
    <message>
        <source>Some record is downloading, please wait</source>
        <translation>Eine Aufnahme wird heruntergeladen, bitte warten</translation>
    </message>
    <message>
        <source>the selected channel is too much, the selected channel cann&apos;t more the 32</source>
        <translation>Zu viele Kanäle ausgewählt, höchstens 32 Kanäle sind möglich</translation>
    </message>
    <message>
        <source>Select Some Channels Please!</source>
        <translation>Bitte Kanäle auswählen!</translation>
    </message>
</context>
<context>
    <name>CPlaybackToolBtnPanel</name>
    <message>
        <source>Sync Play</source>
        <translation>Synchron</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Split 1</source>
        <translation>1 Fenster</translation>
    </message>
    <message>
        <source>Split 4</source>
        <translation>4 Fenster</translation>
    </message>
    <message>
        <source>Split 9</source>
        <translation>9 Fenster</translation>
    </message>
    <message>
        <source>Full Screen</source>
        <translation>Vollbild</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Datei öffnen</translation>
    </message>
    <message>
        <source>Slow</source>
        <translation>Langsamer</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Wiedergabe</translation>
    </message>
    <message>
        <source>Fast</source>
        <translation>Schneller</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
</context>
<context>
    <name>CDownloadByTimeDialog</name>
    <message>
        <source>Download</source>
        <translation>Herunterladen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>begin time:</source>
        <translation>Beginn:</translation>
    </message>
    <message>
        <source>end time:</source>
        <translation>Ende:</translation>
    </message>
    <message>
        <source>begin time less than record begin time, please reset begin time</source>
        <translation>Der Beginn liegt vor dem Beginn der Aufnahme, bitte den Beginn neu wählen</translation>
    </message>
    <message>
        <source>end time more than record end time, please reset end time</source>
        <translation>Das Ende liegt nach dem Ende der Aufnahme, bitte das Ende neu wählen</translation>
    </message>
    <message>
        <source>begin time more than end time, please reset begin time</source>
        <translation>Der Beginn liegt nach dem Ende, bitte den Beginn neu wählen</translation>
    </message>
</context>
<context>
    <name>CDownloadByTimeFinishedDialog</name>
    <message>
        <source>Open file path</source>
        <translation>Ordner öffnen</translation>
    </message>
    <message>
        <source>Continue download</source>
        <translation>Weiter herunterladen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>CPlaybackRecordList</name>
    <message>
        <source>Device Name</source>
        <translation>Gerätename</translation>
    </message>
    <message>
        <source>Channel Name</source>
        <translation>Kanalname</translation>
    </message>
    <message>
        <source>Record Type</source>
        <translation>Aufnahmeart</translation>
    </message>
    <message>
        <source>Begin Time</source>
        <translation>Beginn</translation>
    </message>
    <message>
        <source>End Time</source>
        <translation>Ende</translation>
    </message>
    <message>
        <source>Record Length</source>
        <translation>Aufnahmelänge</translation>
    </message>
    <message>
        <source>Operation</source>
        <translation>Aktion</translation>
    </message>
    <message>
        <source>Hours</source>
        <translation>Stunden</translation>
    </message>
    <message>
        <source>Minutes</source>
        <translation>Minuten</translation>
    </message>
    <message>
        <source>Seconds</source>
        <translation>Sekunden</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>IOAlarm</source>
        <translation>E/A-Alarm</translation>
    </message>
    <message>
        <source>MotionAlarm</source>
        <translation>Bewegungsalarm</translation>
    </message>
    <message>
        <source>Regular</source>
        <translation>Regulär</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manuell</translation>
    </message>
    <message>
        <source>Function does not support</source>
        <translation>Funktion wird nicht unterstützt</translation>
    </message>
    <message>
        <source>channel:</source>
        <translation>Kanal:</translation>
    </message>
    <message>
        <source>no record file</source>
        <translation>keine Aufnahmedatei</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>Kanal</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Herunterladen</translation>
    </message>
    <message>
        <source>Time Download</source>
        <translation>Zeitraum herunterladen</translation>
    </message>
    <message>
        <source>Go to File</source>
        <translation>Zur Datei</translation>
    </message>
    <message>
        <source>Please select a record file!</source>
        <translation>Bitte eine Aufnahmedatei wählen!</translation>
    </message>
    <message>
        <source>the record is downloading, please wait a moment</source>
        <translation>Die Aufnahme wird heruntergeladen, bitte einen Moment warten</translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>Sure to cancel download?</source>
        <translation>Herunterladen wirklich abbrechen?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Cancel Download</source>
        <translation>Herunterladen abbrechen</translation>
    </message>
    <message>
        <source>The current channel is being downloaded, please waiting!</source>
        <translation>Dieser Kanal wird gerade heruntergeladen, bitte warten!</translation>
    </message>
</context>
<context>
    <name>CEditDeviceDlg</name>
    <message>
        <source>Device Name:</source>
        <translation>Gerätename:</translation>
    </message>
    <message>
        <source>Group:</source>
        <translation>Gruppe:</translation>
    </message>
    <message>
        <source>Login Type:</source>
        <translation>Anmeldeart:</translation>
    </message>
    <message>
        <source>IP/Domain</source>
        <translation>IP/Domain</translation>
    </message>
    <message>
        <source>IP/Domain:</source>
        <translation>IP/Domain:</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>Cloud ID(Serial NO):</source>
        <translation>Cloud-ID (Seriennr.):</translation>
    </message>
    <message>
        <source>UserName:</source>
        <translation>Benutzername:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Passwort:</translation>
    </message>
    <message>
        <source>Vendor:</source>
        <translation>Hersteller:</translation>
    </message>
    <message>
        <source>Save And Continue</source>
        <translation>Speichern und weiter</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Add Device</source>
        <translation>Gerät hinzufügen</translation>
    </message>
</context>
<context>
    <name>CDeviceEditDlg</name>
    <message>
        <source>Default Group</source>
        <translation>Standardgruppe</translation>
    </message>
    <message>
        <source>Read Device Info Error!</source>
        <translation>Geräteinformationen konnten nicht gelesen werden!</translation>
    </message>
    <message>
        <source>Edit Device</source>
        <translation>Gerät bearbeiten</translation>
    </message>
    <message>
        <source>Wrong serial format!</source>
        <translation>Falsches Seriennummernformat!</translation>
    </message>
    <message>
        <source>Input IP or Domain!</source>
        <translation>IP oder Domain eingeben!</translation>
    </message>
    <message>
        <source>User name is Empty!</source>
        <translation>Benutzername ist leer!</translation>
    </message>
    <message>
        <source>Wrong IP or Domain!</source>
        <translation>Ungültige IP oder Domain!</translation>
    </message>
    <message>
        <source>Port must be between 1 and 65535!</source>
        <translation>Der Port muss zwischen 1 und 65535 liegen!</translation>
    </message>
    <message>
        <source>Input is too long!</source>
        <translation>Eingabe ist zu lang!</translation>
    </message>
    <message>
        <source>Device is exist!</source>
        <translation>Gerät existiert bereits!</translation>
    </message>
    <message>
        <source>The device list is full (%1 devices)!</source>
        <translation>Die Geräteliste ist voll (%1 Geräte)!</translation>
    </message>
</context>
<context>
    <name>DeviceManagerWidget</name>
    <message>
        <source>Device Manage</source>
        <translation>Geräteverwaltung</translation>
    </message>
    <message>
        <source>The following devices have been found:</source>
        <translation>Folgende Geräte wurden gefunden:</translation>
    </message>
    <message>
        <source>Show the devices had been added</source>
        <translation>Bereits hinzugefügte Geräte anzeigen</translation>
    </message>
    <message>
        <source>Search Again</source>
        <translation>Erneut suchen</translation>
    </message>
    <message>
        <source>Refresh Signal</source>
        <translation>Signal aktualisieren</translation>
    </message>
    <message>
        <source>The following devices have been added:</source>
        <translation>Folgende Geräte wurden hinzugefügt:</translation>
    </message>
    <message>
        <source>In order to login device,modify ip automatically</source>
        <translation>IP automatisch ändern, um das Gerät anzumelden</translation>
    </message>
    <message>
        <source>Manual Add</source>
        <translation>Manuell hinzufügen</translation>
    </message>
    <message>
        <source>Add Group</source>
        <translation>Gruppe hinzufügen</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
</context>
<context>
    <name>CItemCBGroupDelegate</name>
    <message>
        <source>Default Group</source>
        <translation>Standardgruppe</translation>
    </message>
</context>
<context>
    <name>CModifyIPWidget</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>IP</source>
        <translation>IP</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Submask</source>
        <translation>Maske</translation>
    </message>
    <message>
        <source>Gateway</source>
        <translation>Gateway</translation>
    </message>
    <message>
        <source>UserName</source>
        <translation>Benutzer</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>Invalid IP address!</source>
        <translation>Ungültige IP-Adresse!</translation>
    </message>
    <message>
        <source>Invalid subnet mask!</source>
        <translation>Ungültige Subnetzmaske!</translation>
    </message>
    <message>
        <source>Invalid gateway!</source>
        <translation>Ungültiges Gateway!</translation>
    </message>
    <message>
        <source>Port must be between 1 and 65535!</source>
        <translation>Der Port muss zwischen 1 und 65535 liegen!</translation>
    </message>
    <message>
        <source>Success!</source>
        <translation>Erfolgreich!</translation>
    </message>
</context>
<context>
    <name>CInputDialog</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>CInputDialog</source>
        <translation>Eingabe</translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>Scheme name can&apos;t be empty</source>
        <translation>Der Schemaname darf nicht leer sein</translation>
    </message>
    <message>
        <source>Scheme name has existing</source>
        <translation>Dieser Schemaname ist bereits vergeben</translation>
    </message>
</context>
<context>
    <name>QTVWallScene</name>
    <message>
        <source>Not Edit Status!</source>
        <translation>Nicht im Bearbeitungsmodus!</translation>
    </message>
</context>
<context>
    <name>CDecoderDisplayBox</name>
    <message>
        <source>Analog Channel</source>
        <translation>Analogkanal</translation>
    </message>
    <message>
        <source>UnEnable</source>
        <translation>Deaktiviert</translation>
    </message>
    <message>
        <source>Tour Configured</source>
        <translation>Rundgang eingerichtet</translation>
    </message>
    <message>
        <source>Not Configured</source>
        <translation>Nicht eingerichtet</translation>
    </message>
    <message>
        <source>The device&apos;s id is not existing!Please delete this PreProgram and add the device again!</source>
        <translation>Die Geräte-ID existiert nicht! Bitte löschen Sie dieses Schema und fügen Sie das Gerät erneut hinzu!</translation>
    </message>
    <message>
        <source>Get digital channel config failed.</source>
        <translation>Die Konfiguration der digitalen Kanäle konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>set channel failed</source>
        <translation>Der Kanal konnte nicht eingestellt werden</translation>
    </message>
    <message>
        <source>The decoder is still answering, please try again in a moment.</source>
        <translation>Der Decoder antwortet noch, bitte versuchen Sie es gleich noch einmal.</translation>
    </message>
    <message>
        <source>Set channel failed, check channel is exist.</source>
        <translation>Der Kanal konnte nicht eingestellt werden. Prüfen Sie, ob der Kanal existiert.</translation>
    </message>
    <message>
        <source>This channel is an analog channel.</source>
        <translation>Dieser Kanal ist ein Analogkanal.</translation>
    </message>
    <message>
        <source>The device is not Online.</source>
        <translation>Das Gerät ist nicht online.</translation>
    </message>
    <message>
        <source>Digital channel can not set.</source>
        <translation>Ein digitaler Kanal kann nicht eingestellt werden.</translation>
    </message>
</context>
<context>
    <name>TVWallScenes</name>
    <message>
        <source>Video walls</source>
        <translation>Videowände</translation>
    </message>
    <message>
        <source>Shop</source>
        <translation>Laden</translation>
    </message>
    <message>
        <source>Lobby wall</source>
        <translation>Wand Foyer</translation>
    </message>
    <message>
        <source>Hall wall</source>
        <translation>Wand Halle</translation>
    </message>
    <message>
        <source>Entrance wall</source>
        <translation>Wand Eingang</translation>
    </message>
    <message>
        <source>Garage wall</source>
        <translation>Wand Garage</translation>
    </message>
    <message>
        <source>Hall</source>
        <translation>Halle</translation>
    </message>
    <message>
        <source>Door camera</source>
        <translation>Türkamera</translation>
    </message>
    <message>
        <source>Yard camera</source>
        <translation>Hofkamera</translation>
    </message>
    <message>
        <source>Opening hours</source>
        <translation>Öffnungszeiten</translation>
    </message>
    <message>
        <source>Night</source>
        <translation>Nacht</translation>
    </message>
</context>
<context>
    <name>CConfigMessages</name>
    <message>
        <source>Get Config</source>
        <translation>Konfiguration laden:</translation>
    </message>
    <message>
        <source>Save Config</source>
        <translation>Konfiguration speichern:</translation>
    </message>
    <message>
        <source>this time  must be greater than 10 seconds</source>
        <translation>Diese Zeit muss größer als 10 Sekunden sein</translation>
    </message>
    <message>
        <source>channel name is too long</source>
        <translation>Der Kanalname ist zu lang</translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>Whether to restart immediately?</source>
        <translation>Jetzt neu starten?</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
</context>
<context>
    <name>CConfigPageLayout</name>
    <message>
        <source>Apply</source>
        <translation>Übernehmen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>CConfigRecordTypes</name>
    <message>
        <source>TCP/IP</source>
        <translation>TCP/IP</translation>
    </message>
    <message>
        <source>DAS</source>
        <translation>DAS</translation>
    </message>
    <message>
        <source>Cloud</source>
        <translation>Cloud</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>E-Mail</translation>
    </message>
    <message>
        <source>FTP</source>
        <translation>FTP</translation>
    </message>
    <message>
        <source>DDNS</source>
        <translation>DDNS</translation>
    </message>
    <message>
        <source>PPOE</source>
        <translation>PPPoE</translation>
    </message>
    <message>
        <source>RTSP</source>
        <translation>RTSP</translation>
    </message>
    <message>
        <source>System</source>
        <translation>System</translation>
    </message>
    <message>
        <source>Encode</source>
        <translation>Kodierung</translation>
    </message>
    <message>
        <source>PTZ</source>
        <translation>PTZ</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Kamera</translation>
    </message>
    <message>
        <source>Exception</source>
        <translation>Störung</translation>
    </message>
    <message>
        <source>Motion Detect</source>
        <translation>Bewegungserkennung</translation>
    </message>
    <message>
        <source>Camera Masking</source>
        <translation>Kameraabdeckung</translation>
    </message>
    <message>
        <source>Video Loss Detect</source>
        <translation>Videoverlust</translation>
    </message>
    <message>
        <source>User Manager</source>
        <translation>Benutzerverwaltung</translation>
    </message>
    <message>
        <source>UART</source>
        <translation>Serielle Schnittstelle</translation>
    </message>
    <message>
        <source>Config</source>
        <translation>Konfiguration</translation>
    </message>
    <message>
        <source>Auto Maintain</source>
        <translation>Automatische Wartung</translation>
    </message>
    <message>
        <source>Export Config</source>
        <translation>Konfiguration exportieren</translation>
    </message>
    <message>
        <source>Import Config</source>
        <translation>Konfiguration importieren</translation>
    </message>
</context>
<context>
    <name>CDSTSettingDlg</name>
    <message>
        <source>January</source>
        <translation>Januar</translation>
    </message>
    <message>
        <source>February</source>
        <translation>Februar</translation>
    </message>
    <message>
        <source>March</source>
        <translation>März</translation>
    </message>
    <message>
        <source>April</source>
        <translation>April</translation>
    </message>
    <message>
        <source>May</source>
        <translation>Mai</translation>
    </message>
    <message>
        <source>June</source>
        <translation>Juni</translation>
    </message>
    <message>
        <source>July</source>
        <translation>Juli</translation>
    </message>
    <message>
        <source>August</source>
        <translation>August</translation>
    </message>
    <message>
        <source>September</source>
        <translation>September</translation>
    </message>
    <message>
        <source>October</source>
        <translation>Oktober</translation>
    </message>
    <message>
        <source>November</source>
        <translation>November</translation>
    </message>
    <message>
        <source>December</source>
        <translation>Dezember</translation>
    </message>
    <message>
        <source>First</source>
        <translation>Erste</translation>
    </message>
    <message>
        <source>Second</source>
        <translation>Zweite</translation>
    </message>
    <message>
        <source>Third</source>
        <translation>Dritte</translation>
    </message>
    <message>
        <source>Fourth</source>
        <translation>Vierte</translation>
    </message>
    <message>
        <source>Last</source>
        <translation>Letzte</translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation>Sonntag</translation>
    </message>
    <message>
        <source>Monday</source>
        <translation>Montag</translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation>Dienstag</translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation>Mittwoch</translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation>Donnerstag</translation>
    </message>
    <message>
        <source>Friday</source>
        <translation>Freitag</translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation>Samstag</translation>
    </message>
    <message>
        <source>DST Setting</source>
        <translation>Sommerzeit einstellen</translation>
    </message>
    <message>
        <source>Week</source>
        <translation>Woche</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Begin</source>
        <translation>Beginn</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Ende</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Monat</translation>
    </message>
    <message>
        <source>Weekday</source>
        <translation>Wochentag</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Uhrzeit</translation>
    </message>
</context>
<context>
    <name>CDeviceConfigPanel</name>
    <message>
        <source>General Config</source>
        <translation>Allgemeine Einstellungen</translation>
    </message>
    <message>
        <source>Alarm Config</source>
        <translation>Alarmeinstellungen</translation>
    </message>
    <message>
        <source>Storage Config</source>
        <translation>Speichereinstellungen</translation>
    </message>
</context>
<context>
    <name>CAlarmInputConfig</name>
    <message>
        <source>AlarmType</source>
        <translation>Alarmart</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Aktiv</translation>
    </message>
    <message>
        <source>Normal Close</source>
        <translation>Öffner (NC)</translation>
    </message>
    <message>
        <source>Normal Open</source>
        <translation>Schließer (NO)</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>Einstellen</translation>
    </message>
    <message>
        <source>Period</source>
        <translation>Zeitraum</translation>
    </message>
    <message>
        <source>Seconds</source>
        <translation>Sekunden</translation>
    </message>
    <message>
        <source>Interval</source>
        <translation>Intervall</translation>
    </message>
    <message>
        <source>MobileMsg</source>
        <translation>Mobilnachricht</translation>
    </message>
    <message>
        <source>MultiMedia</source>
        <translation>Multimedia</translation>
    </message>
    <message>
        <source>Local Alarm</source>
        <translation>Lokaler Alarm</translation>
    </message>
    <message>
        <source>IPC Alarm</source>
        <translation>IPC-Alarm</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>AUS</translation>
    </message>
    <message>
        <source>ON</source>
        <translation>EIN</translation>
    </message>
</context>
<context>
    <name>CAlarmOutputConfig</name>
    <message>
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manuell</translation>
    </message>
    <message>
        <source>Closed</source>
        <translation>Geschlossen</translation>
    </message>
    <message>
        <source>AlarmMode</source>
        <translation>Alarmmodus</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
</context>
<context>
    <name>CCameraParamConfig</name>
    <message>
        <source>Exposure Mode</source>
        <translation>Belichtungsmodus</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>ms</source>
        <translation>ms</translation>
    </message>
    <message>
        <source>Day/Night Mode</source>
        <translation>Tag/Nacht-Modus</translation>
    </message>
    <message>
        <source>Scene Mode</source>
        <translation>Szenenmodus</translation>
    </message>
    <message>
        <source>Video Profile</source>
        <translation>Videoprofil</translation>
    </message>
    <message>
        <source>Slow shutter</source>
        <translation>Langzeitbelichtung</translation>
    </message>
    <message>
        <source>Day NT Level</source>
        <translation>NT-Stufe Tag</translation>
    </message>
    <message>
        <source>Night NT Level</source>
        <translation>NT-Stufe Nacht</translation>
    </message>
    <message>
        <source>AGC</source>
        <translation>AGC</translation>
    </message>
    <message>
        <source>Upper</source>
        <translation>Obergrenze</translation>
    </message>
    <message>
        <source>Wide Dynamic</source>
        <translation>Dynamikbereich</translation>
    </message>
    <message>
        <source>(Default 50)</source>
        <translation>(Standard 50)</translation>
    </message>
    <message>
        <source>AE Reference</source>
        <translation>AE-Referenz</translation>
    </message>
    <message>
        <source>DNC Threshold</source>
        <translation>Tag/Nacht-Schwelle</translation>
    </message>
    <message>
        <source>AE Sensitivity</source>
        <translation>AE-Empfindlichkeit</translation>
    </message>
    <message>
        <source>IR_CUT</source>
        <translation>IR-Sperrfilter</translation>
    </message>
    <message>
        <source>Clear Fog</source>
        <translation>Entnebelung</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Stufe</translation>
    </message>
    <message>
        <source>Fisheye Secene</source>
        <translation>Fischaugen-Szene</translation>
    </message>
    <message>
        <source>Fisheye App</source>
        <translation>Montage</translation>
    </message>
    <message>
        <source>Backlight</source>
        <translation>Gegenlicht</translation>
    </message>
    <message>
        <source>Mirror</source>
        <translation>Spiegeln</translation>
    </message>
    <message>
        <source>Anti flashing</source>
        <translation>Flimmerschutz</translation>
    </message>
    <message>
        <source>Auto Iris</source>
        <translation>Auto-Iris</translation>
    </message>
    <message>
        <source>Flip</source>
        <translation>Kippen</translation>
    </message>
    <message>
        <source>IR Swap</source>
        <translation>IR-Tausch</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>AUS</translation>
    </message>
    <message>
        <source>ON</source>
        <translation>EIN</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>Multicolor</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>BlackWhite</source>
        <translation>Schwarzweiß</translation>
    </message>
    <message>
        <source>Indoor</source>
        <translation>Innen</translation>
    </message>
    <message>
        <source>Outdoor</source>
        <translation>Außen</translation>
    </message>
    <message>
        <source>Style1</source>
        <translation>Stil 1</translation>
    </message>
    <message>
        <source>Style2</source>
        <translation>Stil 2</translation>
    </message>
    <message>
        <source>Style3</source>
        <translation>Stil 3</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Niedrig</translation>
    </message>
    <message>
        <source>Middle</source>
        <translation>Mittel</translation>
    </message>
    <message>
        <source>Strong</source>
        <translation>Stark</translation>
    </message>
    <message>
        <source>SyncSwitch</source>
        <translation>Synchron</translation>
    </message>
    <message>
        <source>AutoSwitch</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <source>Ceil</source>
        <translation>Decke</translation>
    </message>
    <message>
        <source>Tabl</source>
        <translation>Tisch</translation>
    </message>
    <message>
        <source>Wall</source>
        <translation>Wand</translation>
    </message>
    <message>
        <source>HandOper</source>
        <translation>Manuell</translation>
    </message>
</context>
<context>
    <name>CChannelManagerConfig</name>
    <message>
        <source>Digital Channel</source>
        <translation>Digitale Kanäle</translation>
    </message>
    <message>
        <source>Channel Status</source>
        <translation>Kanalstatus</translation>
    </message>
    <message>
        <source>Channel Mode</source>
        <translation>Kanalmodus</translation>
    </message>
</context>
<context>
    <name>CChannelModeConfig</name>
    <message>
        <source>VirtualChannel</source>
        <translation>Virtuelle Kanäle</translation>
    </message>
    <message>
        <source>NetChannel</source>
        <translation>Netzwerkkanäle</translation>
    </message>
    <message>
        <source>Channel Mode</source>
        <translation>Kanalmodus</translation>
    </message>
    <message>
        <source>PlayBackMaxSupport</source>
        <translation>Höchstens wiedergegeben</translation>
    </message>
    <message>
        <source>PlaybackDefault</source>
        <translation>Standardwiedergabe</translation>
    </message>
</context>
<context>
    <name>CDigitalChannelConfig</name>
    <message>
        <source>IPC</source>
        <translation>IPC</translation>
    </message>
    <message>
        <source>DVR</source>
        <translation>DVR</translation>
    </message>
    <message>
        <source>HVR</source>
        <translation>HVR</translation>
    </message>
    <message>
        <source>NVR</source>
        <translation>NVR</translation>
    </message>
    <message>
        <source>AuxOff</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>UTC Date</source>
        <translation>UTC-Datum</translation>
    </message>
    <message>
        <source>Local Time</source>
        <translation>Ortszeit</translation>
    </message>
    <message>
        <source>Zone Time</source>
        <translation>Zonenzeit</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>Kanal</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Aktivieren</translation>
    </message>
    <message>
        <source>Sync</source>
        <translation>Zeitabgleich</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Modus</translation>
    </message>
    <message>
        <source>Decode</source>
        <translation>Dekodierung</translation>
    </message>
    <message>
        <source>TourTime</source>
        <translation>Rundgangzeit</translation>
    </message>
    <message>
        <source>Sec</source>
        <translation>s</translation>
    </message>
    <message>
        <source>NetConfigList</source>
        <translation>Quellenliste</translation>
    </message>
    <message>
        <source>No.</source>
        <translation>Nr.</translation>
    </message>
    <message>
        <source>Config Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Device Type</source>
        <translation>Gerätetyp</translation>
    </message>
    <message>
        <source>IP Address</source>
        <translation>IP-Adresse</translation>
    </message>
    <message>
        <source>Remote Channel</source>
        <translation>Entfernter Kanal</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>SingleLink</source>
        <translation>Einzelquelle</translation>
    </message>
    <message>
        <source>MulLink</source>
        <translation>Mehrere Quellen</translation>
    </message>
    <message>
        <source>RealPriority</source>
        <translation>Echtzeit </translation>
    </message>
    <message>
        <source>Middle</source>
        <translation>Ausgewogen</translation>
    </message>
    <message>
        <source>FlowPriority</source>
        <translation>Flüssig </translation>
    </message>
    <message>
        <source>The source table is full!</source>
        <translation>Die Quellentabelle ist voll!</translation>
    </message>
</context>
<context>
    <name>CDigitalChannelStatusConfig</name>
    <message>
        <source>Offline</source>
        <translation>Offline</translation>
    </message>
    <message>
        <source>ExceedMaxLink</source>
        <translation>Zu viele Verbindungen</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keiner</translation>
    </message>
    <message>
        <source>NoConfig</source>
        <translation>Nicht eingerichtet</translation>
    </message>
    <message>
        <source>NoLogin</source>
        <translation>Nicht angemeldet</translation>
    </message>
    <message>
        <source>NoConnect</source>
        <translation>Nicht verbunden</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Verbunden</translation>
    </message>
    <message>
        <source>UnKnown</source>
        <translation>Unbekannt</translation>
    </message>
    <message>
        <source>ForbitLocalIP</source>
        <translation>Lokale IP verboten</translation>
    </message>
    <message>
        <source>LoginFailed</source>
        <translation>Anmeldung fehlgeschlagen</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>Kanal</translation>
    </message>
    <message>
        <source>Max Resolution</source>
        <translation>Höchste Auflösung</translation>
    </message>
    <message>
        <source>Current Resolution</source>
        <translation>Aktuelle Auflösung</translation>
    </message>
    <message>
        <source>Connect Status</source>
        <translation>Verbindungsstatus</translation>
    </message>
    <message>
        <source>Channel Status</source>
        <translation>Kanalstatus</translation>
    </message>
</context>
<context>
    <name>CRemoteChannelDlg</name>
    <message>
        <source>Remote Channel Config</source>
        <translation>Entfernter Kanal</translation>
    </message>
    <message>
        <source>CfgName</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>DevType</source>
        <translation>Gerätetyp</translation>
    </message>
    <message>
        <source>Protocol</source>
        <translation>Protokoll</translation>
    </message>
    <message>
        <source>RemoteChannel</source>
        <translation>Entfernter Kanal</translation>
    </message>
    <message>
        <source>Stream</source>
        <translation>Datenstrom</translation>
    </message>
    <message>
        <source>IPAddress</source>
        <translation>IP-Adresse</translation>
    </message>
    <message>
        <source>PortNum</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>UserName</source>
        <translation>Benutzername</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>No.</source>
        <translation>Nr.</translation>
    </message>
    <message>
        <source>Device Name</source>
        <translation>Gerätename</translation>
    </message>
    <message>
        <source>MAC</source>
        <translation>MAC</translation>
    </message>
    <message>
        <source>IP Address</source>
        <translation>IP-Adresse</translation>
    </message>
    <message>
        <source>NetConfig</source>
        <translation>Netzwerk</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>IPC</source>
        <translation>IPC</translation>
    </message>
    <message>
        <source>DVR</source>
        <translation>DVR</translation>
    </message>
    <message>
        <source>HVR</source>
        <translation>HVR</translation>
    </message>
    <message>
        <source>TCP</source>
        <translation>TCP</translation>
    </message>
    <message>
        <source>QUARN</source>
        <translation>QUARN</translation>
    </message>
    <message>
        <source>ONVIF</source>
        <translation>ONVIF</translation>
    </message>
    <message>
        <source>NAT</source>
        <translation>NAT</translation>
    </message>
    <message>
        <source>MainStream</source>
        <translation>Hauptstrom</translation>
    </message>
    <message>
        <source>ExtStream</source>
        <translation>Nebenstrom</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>SeriesID</source>
        <translation>Seriennummer</translation>
    </message>
    <message>
        <source>MACAddress</source>
        <translation>MAC-Adresse</translation>
    </message>
    <message>
        <source>Please enter the serial number!</source>
        <translation>Bitte die Seriennummer eingeben!</translation>
    </message>
    <message>
        <source>Please enter a MAC address of six hex pairs!</source>
        <translation>Bitte eine MAC-Adresse aus sechs Hex-Paaren eingeben!</translation>
    </message>
    <message>
        <source>Please enter an address of four numbers from 0 to 255!</source>
        <translation>Bitte eine Adresse aus vier Zahlen von 0 bis 255 eingeben!</translation>
    </message>
    <message>
        <source>The port must be a number from 1 to 65535!</source>
        <translation>Der Port muss eine Zahl von 1 bis 65535 sein!</translation>
    </message>
    <message>
        <source>The remote channel must be a number from 1!</source>
        <translation>Der entfernte Kanal muss eine Zahl ab 1 sein!</translation>
    </message>
    <message>
        <source>Modify Device IP failed!</source>
        <translation>Ändern der Geräte-IP fehlgeschlagen!</translation>
    </message>
    <message>
        <source>Modify Device IP Success!</source>
        <translation>Geräte-IP geändert!</translation>
    </message>
</context>
<context>
    <name>CRemoteNetSetDlg</name>
    <message>
        <source>CRemoteNetSetDlg</source>
        <translation>Netzwerkeinstellungen</translation>
    </message>
    <message>
        <source>IPAddress</source>
        <translation>IP-Adresse</translation>
    </message>
    <message>
        <source>NetMask</source>
        <translation>Netzmaske</translation>
    </message>
    <message>
        <source>DefaultGateWay</source>
        <translation>Standard-Gateway</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Address, net mask and gateway must each be four numbers from 0 to 255!</source>
        <translation>Adresse, Netzmaske und Gateway müssen je aus vier Zahlen von 0 bis 255 bestehen!</translation>
    </message>
    <message>
        <source>User name and password may have at most 31 bytes!</source>
        <translation>Benutzername und Passwort dürfen höchstens 31 Bytes lang sein!</translation>
    </message>
</context>
<context>
    <name>CDiskConfig</name>
    <message>
        <source>No.</source>
        <translation>Nr.</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Total Size</source>
        <translation>Gesamtgröße</translation>
    </message>
    <message>
        <source>Free Size</source>
        <translation>Frei</translation>
    </message>
    <message>
        <source>Record StartTime</source>
        <translation>Aufnahmebeginn</translation>
    </message>
    <message>
        <source>Record EndTime</source>
        <translation>Aufnahmeende</translation>
    </message>
    <message>
        <source>R/W Disk</source>
        <translation>Lesen/Schreiben</translation>
    </message>
    <message>
        <source>Snapshot Disk</source>
        <translation>Schnappschuss</translation>
    </message>
    <message>
        <source>Read Only Disk</source>
        <translation>Nur lesen</translation>
    </message>
    <message>
        <source>Redundant Disk</source>
        <translation>Redundant</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Formatieren</translation>
    </message>
    <message>
        <source>Recover</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>Partition</source>
        <translation>Partitionieren</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>--</source>
        <translation>--</translation>
    </message>
    <message>
        <source>Read/Wirte</source>
        <translation>Lesen/Schreiben</translation>
    </message>
    <message>
        <source>Read Only</source>
        <translation>Nur lesen</translation>
    </message>
    <message>
        <source>Redundant</source>
        <translation>Redundant</translation>
    </message>
    <message>
        <source>Snapshot</source>
        <translation>Schnappschuss</translation>
    </message>
    <message>
        <source>Unknow</source>
        <translation>Unbekannt</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>Please select a storage!</source>
        <translation>Bitte wählen Sie einen Speicher aus!</translation>
    </message>
    <message>
        <source>This Operation will Set the Storage Equipment As Work Disk ,can be read or written</source>
        <translation>Dieser Vorgang macht den Speicher zum Arbeitsspeicher, der gelesen und beschrieben werden kann.</translation>
    </message>
    <message>
        <source>This Operation will Set the Storage Equipment As Snapshot Disk, and Store Snapshot Only, Are You Sure to Execute?</source>
        <translation>Dieser Vorgang macht den Speicher zum Schnappschussspeicher, der nur Schnappschüsse aufnimmt. Wirklich ausführen?</translation>
    </message>
    <message>
        <source>This Operation will Set the Storage Equipment Read Only, All the Video Record will not be Covered, Are You Sure to Execute?</source>
        <translation>Dieser Vorgang macht den Speicher schreibgeschützt; keine Videoaufnahme wird mehr überschrieben. Wirklich ausführen?</translation>
    </message>
    <message>
        <source>This Operation will Set the Storage Equipment As Redundant Disk, and Store Redundancy Only, Are You Sure to Execute?</source>
        <translation>Dieser Vorgang macht den Speicher zum Redundanzspeicher, der nur redundante Aufnahmen aufnimmt. Wirklich ausführen?</translation>
    </message>
    <message>
        <source>This Operation Will Clear All Video Record In the Storage Equipment, Click OK to Continue, Click Cancel to Suspend</source>
        <translation>Dieser Vorgang löscht alle Videoaufnahmen auf dem Speicher. Ja setzt fort, Nein bricht ab.</translation>
    </message>
    <message>
        <source>Are You Sure to Execute?</source>
        <translation>Wirklich ausführen?</translation>
    </message>
    <message>
        <source>Just read the disk can not be partitioned</source>
        <translation>Ein schreibgeschützter Datenträger kann nicht partitioniert werden</translation>
    </message>
    <message>
        <source>Save success</source>
        <translation>Gespeichert</translation>
    </message>
    <message>
        <source>Partition success,Need to reboot!</source>
        <translation>Partitioniert, das Gerät startet neu!</translation>
    </message>
    <message>
        <source>Format has finished!</source>
        <translation>Formatierung abgeschlossen!</translation>
    </message>
    <message>
        <source>Save success!</source>
        <translation>Gespeichert!</translation>
    </message>
    <message>
        <source>No power</source>
        <translation>Keine Berechtigung</translation>
    </message>
    <message>
        <source>Timeout</source>
        <translation>Zeitüberschreitung</translation>
    </message>
    <message>
        <source>Save config failed!</source>
        <translation>Speichern fehlgeschlagen!</translation>
    </message>
</context>
<context>
    <name>CDiskPartitionWidget</name>
    <message>
        <source>Partiton</source>
        <translation>Partitionieren</translation>
    </message>
    <message>
        <source>Record Partition</source>
        <translation>Aufnahmepartition</translation>
    </message>
    <message>
        <source>Picture Partition</source>
        <translation>Bildpartition</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Record partition size can not be less than 1G</source>
        <translation>Die Aufnahmepartition muss mindestens 1 GB groß sein</translation>
    </message>
    <message>
        <source>Snap partition size can not be less than 1G</source>
        <translation>Die Bildpartition muss mindestens 1 GB groß sein</translation>
    </message>
</context>
<context>
    <name>CEncodeConfig</name>
    <message>
        <source>Media</source>
        <translation>Medien</translation>
    </message>
</context>
<context>
    <name>CEncodeMediaConfig</name>
    <message>
        <source>Main Stream</source>
        <translation>Hauptstrom</translation>
    </message>
    <message>
        <source>Extra Stream</source>
        <translation>Nebenstrom</translation>
    </message>
    <message>
        <source>Compression</source>
        <translation>Kompression</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>Auflösung</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>Qualität</translation>
    </message>
    <message>
        <source>FPS</source>
        <translation>Bilder/s</translation>
    </message>
    <message>
        <source>Stream Control</source>
        <translation>Bitratenmodus</translation>
    </message>
    <message>
        <source>BitRate(Kb/s)</source>
        <translation>Bitrate (kbit/s)</translation>
    </message>
    <message>
        <source>I Frame Interval</source>
        <translation>I-Frame-Intervall</translation>
    </message>
    <message>
        <source>Video/Audio</source>
        <translation>Video/Audio</translation>
    </message>
    <message>
        <source>Static Encode Config</source>
        <translation>Kodierprofil</translation>
    </message>
    <message>
        <source>CBR</source>
        <translation>CBR</translation>
    </message>
    <message>
        <source>VBR</source>
        <translation>VBR</translation>
    </message>
    <message>
        <source>Worst</source>
        <translation>Sehr niedrig</translation>
    </message>
    <message>
        <source>Worse</source>
        <translation>Niedrig</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Mittel</translation>
    </message>
    <message>
        <source>Good</source>
        <translation>Gut</translation>
    </message>
    <message>
        <source>Better</source>
        <translation>Besser</translation>
    </message>
    <message>
        <source>Best</source>
        <translation>Beste</translation>
    </message>
    <message>
        <source>baseline</source>
        <translation>Baseline</translation>
    </message>
    <message>
        <source>main profile</source>
        <translation>Main Profile</translation>
    </message>
    <message>
        <source>high profile</source>
        <translation>High Profile</translation>
    </message>
    <message>
        <source>DIVX MPEG4</source>
        <translation>DIVX MPEG4</translation>
    </message>
    <message>
        <source>MS MPEG4</source>
        <translation>MS MPEG4</translation>
    </message>
    <message>
        <source>MPEG2</source>
        <translation>MPEG2</translation>
    </message>
    <message>
        <source>MPEG1</source>
        <translation>MPEG1</translation>
    </message>
    <message>
        <source>H.263</source>
        <translation>H.263</translation>
    </message>
    <message>
        <source>MJPG</source>
        <translation>MJPG</translation>
    </message>
    <message>
        <source>FCC MPEG4</source>
        <translation>FCC MPEG4</translation>
    </message>
    <message>
        <source>H.264</source>
        <translation>H.264</translation>
    </message>
    <message>
        <source>H.265</source>
        <translation>H.265</translation>
    </message>
    <message>
        <source>This channel has no encoding settings</source>
        <translation>Dieser Kanal hat keine Kodiereinstellungen</translation>
    </message>
    <message>
        <source>D1</source>
        <translation>D1</translation>
    </message>
    <message>
        <source>HD1</source>
        <translation>HD1</translation>
    </message>
    <message>
        <source>BCIF</source>
        <translation>BCIF</translation>
    </message>
    <message>
        <source>CIF</source>
        <translation>CIF</translation>
    </message>
    <message>
        <source>QCIF</source>
        <translation>QCIF</translation>
    </message>
    <message>
        <source>VGA</source>
        <translation>VGA</translation>
    </message>
    <message>
        <source>QVGA</source>
        <translation>QVGA</translation>
    </message>
    <message>
        <source>SVCD</source>
        <translation>SVCD</translation>
    </message>
    <message>
        <source>QQVGA</source>
        <translation>QQVGA</translation>
    </message>
    <message>
        <source>ND1</source>
        <translation>ND1</translation>
    </message>
    <message>
        <source>AHD-L/960H</source>
        <translation>AHD-L/960H</translation>
    </message>
    <message>
        <source>AHD-M/720P</source>
        <translation>AHD-M/720P</translation>
    </message>
    <message>
        <source>960</source>
        <translation>960</translation>
    </message>
    <message>
        <source>UXGA</source>
        <translation>UXGA</translation>
    </message>
    <message>
        <source>AHD-H/1080P</source>
        <translation>AHD-H/1080P</translation>
    </message>
    <message>
        <source>WUXGA</source>
        <translation>WUXGA</translation>
    </message>
    <message>
        <source>2.5M</source>
        <translation>2.5M</translation>
    </message>
    <message>
        <source>3M</source>
        <translation>3M</translation>
    </message>
    <message>
        <source>5M</source>
        <translation>5M</translation>
    </message>
    <message>
        <source>1080N</source>
        <translation>1080N</translation>
    </message>
    <message>
        <source>4M</source>
        <translation>4M</translation>
    </message>
    <message>
        <source>6M</source>
        <translation>6M</translation>
    </message>
    <message>
        <source>8M</source>
        <translation>8M</translation>
    </message>
    <message>
        <source>12M</source>
        <translation>12M</translation>
    </message>
    <message>
        <source>4K</source>
        <translation>4K</translation>
    </message>
    <message>
        <source>720N</source>
        <translation>720N</translation>
    </message>
    <message>
        <source>RES1</source>
        <translation>RES1</translation>
    </message>
    <message>
        <source>RES2</source>
        <translation>RES2</translation>
    </message>
    <message>
        <source>RES3</source>
        <translation>RES3</translation>
    </message>
    <message>
        <source>RES4</source>
        <translation>RES4</translation>
    </message>
    <message>
        <source>RES5</source>
        <translation>RES5</translation>
    </message>
    <message>
        <source>RES6</source>
        <translation>RES6</translation>
    </message>
</context>
<context>
    <name>CEncodeSnapShotConfig</name>
    <message>
        <source>Resolution</source>
        <translation>Auflösung</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>Qualität</translation>
    </message>
    <message>
        <source>Snap Interval</source>
        <translation>Schnappschuss-Intervall</translation>
    </message>
    <message>
        <source>S</source>
        <translation>s</translation>
    </message>
    <message>
        <source>0.5</source>
        <translation>0,5</translation>
    </message>
    <message>
        <source>1</source>
        <translation>1</translation>
    </message>
    <message>
        <source>Worst</source>
        <translation>Sehr niedrig</translation>
    </message>
    <message>
        <source>Worse</source>
        <translation>Niedrig</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Mittel</translation>
    </message>
    <message>
        <source>Good</source>
        <translation>Gut</translation>
    </message>
    <message>
        <source>Better</source>
        <translation>Besser</translation>
    </message>
    <message>
        <source>Best</source>
        <translation>Beste</translation>
    </message>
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
    <message>
        <source>ND1(240*192)</source>
        <translation>ND1(240*192)</translation>
    </message>
    <message>
        <source>960H(928*576)</source>
        <translation>960H(928*576)</translation>
    </message>
    <message>
        <source>720P(1280*720)</source>
        <translation>720P(1280*720)</translation>
    </message>
    <message>
        <source>1.3M(1280*960)</source>
        <translation>1.3M(1280*960)</translation>
    </message>
    <message>
        <source>UXGA(1600*1200)</source>
        <translation>UXGA(1600*1200)</translation>
    </message>
    <message>
        <source>1080P(1920*1080)</source>
        <translation>1080P(1920*1080)</translation>
    </message>
    <message>
        <source>WUXGA(1920*1200)</source>
        <translation>WUXGA(1920*1200)</translation>
    </message>
    <message>
        <source>2.5M(1872*1408)</source>
        <translation>2.5M(1872*1408)</translation>
    </message>
    <message>
        <source>3M(2048*1536)</source>
        <translation>3M(2048*1536)</translation>
    </message>
    <message>
        <source>5M(2592*1944)</source>
        <translation>5M(2592*1944)</translation>
    </message>
</context>
<context>
    <name>CExceptionHandling</name>
    <message>
        <source>Abnormality</source>
        <translation>Störungsbehandlung</translation>
    </message>
    <message>
        <source>Storage Device Not Exist</source>
        <translation>Kein Speichergerät</translation>
    </message>
    <message>
        <source>Storage Space Lack Alarm</source>
        <translation>Speicherplatz knapp</translation>
    </message>
    <message>
        <source>Storage Failure</source>
        <translation>Speicherfehler</translation>
    </message>
    <message>
        <source>IP Conflict</source>
        <translation>IP-Konflikt</translation>
    </message>
    <message>
        <source>Network Abort</source>
        <translation>Netzwerk unterbrochen</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>Ereignis</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Aktiv</translation>
    </message>
    <message>
        <source>Lower Limit</source>
        <translation>Untergrenze</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>Screen Tip</source>
        <translation>Bildschirmhinweis</translation>
    </message>
    <message>
        <source>Buzzer</source>
        <translation>Summer</translation>
    </message>
    <message>
        <source>WriteLog</source>
        <translation>Protokoll schreiben</translation>
    </message>
    <message>
        <source>Send Email</source>
        <translation>E-Mail senden</translation>
    </message>
    <message>
        <source>Phone Report</source>
        <translation>Telefonmeldung</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Aufnahme</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>Kanal</translation>
    </message>
</context>
<context>
    <name>CAlarmLinkageBlock</name>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>Preset</source>
        <translation>Preset</translation>
    </message>
    <message>
        <source>Cruise</source>
        <translation>Tour</translation>
    </message>
    <message>
        <source>Pattern</source>
        <translation>Muster</translation>
    </message>
    <message>
        <source>Show Message</source>
        <translation>Meldung zeigen</translation>
    </message>
    <message>
        <source>Send Email</source>
        <translation>E-Mail senden</translation>
    </message>
    <message>
        <source>Write Log</source>
        <translation>Protokoll schreiben</translation>
    </message>
    <message>
        <source>Buzzer</source>
        <translation>Summer</translation>
    </message>
    <message>
        <source>FTP</source>
        <translation>FTP</translation>
    </message>
    <message>
        <source>Phone Report</source>
        <translation>Telefonmeldung</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>Kanal</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Aktiv</translation>
    </message>
    <message>
        <source>AlarmOut</source>
        <translation>Alarmausgang</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Aufnahme</translation>
    </message>
    <message>
        <source>Snapshot</source>
        <translation>Schnappschuss</translation>
    </message>
    <message>
        <source>Tour</source>
        <translation>Rundgang</translation>
    </message>
    <message>
        <source>Delay</source>
        <translation>Verzögerung</translation>
    </message>
    <message>
        <source>Seconds</source>
        <translation>Sekunden</translation>
    </message>
    <message>
        <source>PTZ Activation</source>
        <translation>PTZ-Aktion</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>AUS</translation>
    </message>
    <message>
        <source>ON</source>
        <translation>EIN</translation>
    </message>
</context>
<context>
    <name>CAlarmPeriod</name>
    <message>
        <source>Sunday</source>
        <translation>Sonntag</translation>
    </message>
    <message>
        <source>Monday</source>
        <translation>Montag</translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation>Dienstag</translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation>Mittwoch</translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation>Donnerstag</translation>
    </message>
    <message>
        <source>Friday</source>
        <translation>Freitag</translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation>Samstag</translation>
    </message>
    <message>
        <source>Time Period Setting</source>
        <translation>Zeitraum einstellen</translation>
    </message>
    <message>
        <source>Week</source>
        <translation>Woche</translation>
    </message>
    <message>
        <source>All days</source>
        <translation>Alle Tage</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>begin time bigger than the end time</source>
        <translation>Die Anfangszeit liegt nach der Endzeit</translation>
    </message>
</context>
<context>
    <name>CVDBlindDetect</name>
    <message>
        <source>Lowest</source>
        <translation>Sehr niedrig</translation>
    </message>
    <message>
        <source>Lower</source>
        <translation>Niedrig</translation>
    </message>
    <message>
        <source>Middle</source>
        <translation>Mittel</translation>
    </message>
    <message>
        <source>Higher</source>
        <translation>Hoch</translation>
    </message>
    <message>
        <source>Very High</source>
        <translation>Sehr hoch</translation>
    </message>
    <message>
        <source>Highest</source>
        <translation>Höchste</translation>
    </message>
    <message>
        <source>Sensitivity</source>
        <translation>Empfindlichkeit</translation>
    </message>
</context>
<context>
    <name>CAlarmLinkagePage</name>
    <message>
        <source>Enable</source>
        <translation>Aktiv</translation>
    </message>
    <message>
        <source>Period</source>
        <translation>Zeitraum</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>Einstellen</translation>
    </message>
</context>
<context>
    <name>CVDMotionDetect</name>
    <message>
        <source>Lowest</source>
        <translation>Sehr niedrig</translation>
    </message>
    <message>
        <source>Lower</source>
        <translation>Niedrig</translation>
    </message>
    <message>
        <source>Middle</source>
        <translation>Mittel</translation>
    </message>
    <message>
        <source>Higher</source>
        <translation>Hoch</translation>
    </message>
    <message>
        <source>Very High</source>
        <translation>Sehr hoch</translation>
    </message>
    <message>
        <source>Highest</source>
        <translation>Höchste</translation>
    </message>
    <message>
        <source>Sensitivity</source>
        <translation>Empfindlichkeit</translation>
    </message>
    <message>
        <source>Region</source>
        <translation>Bereich</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>Einstellen</translation>
    </message>
    <message>
        <source>Interval</source>
        <translation>Intervall</translation>
    </message>
    <message>
        <source>Seconds</source>
        <translation>Sekunden</translation>
    </message>
</context>
<context>
    <name>CAreaSelect</name>
    <message>
        <source>Area Selection Setting</source>
        <translation>Bereichsauswahl</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Ausgewählt</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>CMotionDetectArea</name>
    <message>
        <source>Detection region</source>
        <translation>Erkennungsbereich</translation>
    </message>
    <message>
        <source>Click a cell to watch it or not; drag down and to the right to select cells, in any other direction to clear them</source>
        <translation>Eine Zelle anklicken, um sie zu überwachen oder nicht; nach rechts unten ziehen wählt Zellen aus, in jede andere Richtung hebt die Auswahl auf</translation>
    </message>
</context>
<context>
    <name>CAlarmIOConfig</name>
    <message>
        <source>Alarm Input</source>
        <translation>Alarmeingang</translation>
    </message>
    <message>
        <source>Alarm Output</source>
        <translation>Alarmausgang</translation>
    </message>
</context>
<context>
    <name>CNetworkConfig</name>
    <message>
        <source>TCP/IP</source>
        <translation>TCP/IP</translation>
    </message>
    <message>
        <source>DAS</source>
        <translation>DAS</translation>
    </message>
    <message>
        <source>Cloud</source>
        <translation>Cloud</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>E-Mail</translation>
    </message>
    <message>
        <source>FTP</source>
        <translation>FTP</translation>
    </message>
    <message>
        <source>DDNS</source>
        <translation>DDNS</translation>
    </message>
    <message>
        <source>PPPOE</source>
        <translation>PPPoE</translation>
    </message>
    <message>
        <source>RTSP</source>
        <translation>RTSP</translation>
    </message>
</context>
<context>
    <name>CNetFTPConfig</name>
    <message>
        <source>Enable</source>
        <translation>Aktivieren</translation>
    </message>
    <message>
        <source>Server Address</source>
        <translation>Serveradresse</translation>
    </message>
    <message>
        <source>Server Port</source>
        <translation>Serverport</translation>
    </message>
    <message>
        <source>Anonymous</source>
        <translation>Anonym</translation>
    </message>
    <message>
        <source>UserName</source>
        <translation>Benutzername</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>Max File Len</source>
        <translation>Max. Dateigröße</translation>
    </message>
    <message>
        <source>MB</source>
        <translation>MB</translation>
    </message>
    <message>
        <source>Remote Path</source>
        <translation>Zielordner</translation>
    </message>
</context>
<context>
    <name>CNetEmailConfig</name>
    <message>
        <source>Enable</source>
        <translation>Aktivieren</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Testen</translation>
    </message>
    <message>
        <source>SMTP Server</source>
        <translation>SMTP-Server</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>This Server Need Safe Connection</source>
        <translation>Dieser Server erfordert eine sichere Verbindung</translation>
    </message>
    <message>
        <source>UserName</source>
        <translation>Benutzername</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>Sender</source>
        <translation>Absender</translation>
    </message>
    <message>
        <source>Recipient</source>
        <translation>Empfänger</translation>
    </message>
    <message>
        <source>Subject</source>
        <translation>Betreff</translation>
    </message>
    <message>
        <source>Checking...</source>
        <translation>Wird geprüft …</translation>
    </message>
    <message>
        <source>Test Success!</source>
        <translation>Test erfolgreich!</translation>
    </message>
    <message>
        <source>Connect Server Failed!</source>
        <translation>Verbindung zum Server fehlgeschlagen!</translation>
    </message>
    <message>
        <source>Checking Failed!</source>
        <translation>Prüfung fehlgeschlagen!</translation>
    </message>
</context>
<context>
    <name>CNetDDNSConfig</name>
    <message>
        <source>DDNS Type</source>
        <translation>DDNS-Typ</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Aktivieren</translation>
    </message>
    <message>
        <source>Domain</source>
        <translation>Domäne</translation>
    </message>
    <message>
        <source>UserName</source>
        <translation>Benutzername</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
</context>
<context>
    <name>CNetDASConfig</name>
    <message>
        <source>Enable</source>
        <translation>Aktivieren</translation>
    </message>
    <message>
        <source>SerialNO</source>
        <translation>Seriennummer</translation>
    </message>
    <message>
        <source>Server Address</source>
        <translation>Serveradresse</translation>
    </message>
    <message>
        <source>Server Port</source>
        <translation>Serverport</translation>
    </message>
    <message>
        <source>UserName</source>
        <translation>Benutzername</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
</context>
<context>
    <name>COtherToolFunctionConfig</name>
    <message>
        <source>Never</source>
        <translation>Nie</translation>
    </message>
    <message>
        <source>Everyday</source>
        <translation>Täglich</translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation>Sonntag</translation>
    </message>
    <message>
        <source>Monday</source>
        <translation>Montag</translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation>Dienstag</translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation>Mittwoch</translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation>Donnerstag</translation>
    </message>
    <message>
        <source>Friday</source>
        <translation>Freitag</translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation>Samstag</translation>
    </message>
    <message>
        <source>Upgrade</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Local Upgrade:</source>
        <translation>Lokale Aktualisierung:</translation>
    </message>
    <message>
        <source>FileName</source>
        <translation>Dateiname</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Durchsuchen</translation>
    </message>
    <message>
        <source>Online Upgrade:</source>
        <translation>Online-Aktualisierung:</translation>
    </message>
    <message>
        <source>Auto Maintenance</source>
        <translation>Automatische Wartung</translation>
    </message>
    <message>
        <source>AutoReboot</source>
        <translation>Automatischer Neustart</translation>
    </message>
    <message>
        <source>At</source>
        <translation>Um</translation>
    </message>
    <message>
        <source>AutoDelete</source>
        <translation>Automatisch löschen</translation>
    </message>
    <message>
        <source>DaysAgo</source>
        <translation>Tagen</translation>
    </message>
    <message>
        <source>OnLineUpgrade</source>
        <translation>Online-Aktualisierung</translation>
    </message>
    <message>
        <source>AutoUpgrade</source>
        <translation>Automatisch aktualisieren</translation>
    </message>
    <message>
        <source>Import and Export</source>
        <translation>Import und Export</translation>
    </message>
    <message>
        <source>ImportConfig</source>
        <translation>Konfiguration importieren</translation>
    </message>
    <message>
        <source>ExportConfig</source>
        <translation>Konfiguration exportieren</translation>
    </message>
    <message>
        <source>DeleteNever</source>
        <translation>Nie löschen</translation>
    </message>
    <message>
        <source>DeleteCustom</source>
        <translation>Löschen nach</translation>
    </message>
    <message>
        <source>Online Failed</source>
        <translation>Online-Prüfung fehlgeschlagen</translation>
    </message>
    <message>
        <source>Online Version New</source>
        <translation>Die Firmware ist aktuell</translation>
    </message>
    <message>
        <source>Upgrade File</source>
        <translation>Firmware-Datei</translation>
    </message>
    <message>
        <source>The upgrade filepath is too long!</source>
        <translation>Der Pfad der Firmware-Datei ist zu lang!</translation>
    </message>
    <message>
        <source>Please select a upgrade file!</source>
        <translation>Bitte eine Firmware-Datei wählen!</translation>
    </message>
    <message>
        <source>Export Config File</source>
        <translation>Konfigurationsdatei exportieren</translation>
    </message>
    <message>
        <source>Import Config File</source>
        <translation>Konfigurationsdatei importieren</translation>
    </message>
</context>
<context>
    <name>COutputModeConfig</name>
    <message>
        <source>Overlay</source>
        <translation>Einblendung</translation>
    </message>
    <message>
        <source>Add a region mask</source>
        <translation>Bereichsmaske hinzufügen</translation>
    </message>
    <message>
        <source>The device keeps no overlay settings for this channel; it cannot be configured here.</source>
        <translation>Das Gerät speichert für diesen Kanal keine Einblendungen; er kann hier nicht eingestellt werden.</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Übernehmen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Unsupport character</source>
        <translation>Nicht unterstütztes Zeichen</translation>
    </message>
</context>
<context>
    <name>CEncodeOverlayConfig</name>
    <message>
        <source>CEncodeOverlayConfig</source>
        <translation>Einblendung</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>Channel Name</source>
        <translation>Kanalname</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>Einstellen</translation>
    </message>
    <message>
        <source>Channel Display</source>
        <translation>Kanalname einblenden</translation>
    </message>
    <message>
        <source>Time Display</source>
        <translation>Zeit einblenden</translation>
    </message>
    <message>
        <source>Transparency</source>
        <translation>Transparenz</translation>
    </message>
    <message>
        <source>Record Status</source>
        <translation>Aufnahmestatus</translation>
    </message>
    <message>
        <source>Alarm Status</source>
        <translation>Alarmstatus</translation>
    </message>
    <message>
        <source>Anti Shake</source>
        <translation>Bildstabilisierung</translation>
    </message>
    <message>
        <source>Region Mask Overlay</source>
        <translation>Bereichsmasken einblenden</translation>
    </message>
</context>
<context>
    <name>CChannelNameSet</name>
    <message>
        <source>ChannelName Setting</source>
        <translation>Kanalnamen</translation>
    </message>
    <message>
        <source>ChannelName</source>
        <translation>Kanal </translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>The channel name is too long!</source>
        <translation>Der Kanalname ist zu lang!</translation>
    </message>
</context>
<context>
    <name>CRecordConfig</name>
    <message>
        <source>RecordLen</source>
        <translation>Dateilänge</translation>
    </message>
    <message>
        <source>Minute</source>
        <translation>Minuten</translation>
    </message>
    <message>
        <source>PreRecord</source>
        <translation>Voraufnahme</translation>
    </message>
    <message>
        <source>Second</source>
        <translation>Sekunden</translation>
    </message>
    <message>
        <source>Redundancy</source>
        <translation>Redundanz</translation>
    </message>
    <message>
        <source>SD</source>
        <translation>SD</translation>
    </message>
    <message>
        <source>USB</source>
        <translation>USB</translation>
    </message>
    <message>
        <source>record length can't empty</source>
        <translation>Die Dateilänge darf nicht leer sein</translation>
    </message>
    <message>
        <source>record length can't  equal zero</source>
        <translation>Die Dateilänge darf nicht 0 sein</translation>
    </message>
</context>
<context>
    <name>CResumeDefaultConfig</name>
    <message>
        <source>Please select the items you want to restore default!</source>
        <translation>Bitte wählen Sie, was auf Werkseinstellungen zurückgesetzt werden soll!</translation>
    </message>
    <message>
        <source>All Default</source>
        <translation>Alles</translation>
    </message>
    <message>
        <source>General Config</source>
        <translation>Allgemeine Einstellungen</translation>
    </message>
    <message>
        <source>Encode Config</source>
        <translation>Kodierung</translation>
    </message>
    <message>
        <source>Record Config</source>
        <translation>Aufnahme</translation>
    </message>
    <message>
        <source>Network Service</source>
        <translation>Netzwerkdienste</translation>
    </message>
    <message>
        <source>Network Config</source>
        <translation>Netzwerk</translation>
    </message>
    <message>
        <source>Alarm Config</source>
        <translation>Alarm</translation>
    </message>
    <message>
        <source>Common Config</source>
        <translation>Gemeinsame Einstellungen</translation>
    </message>
    <message>
        <source>User Manager</source>
        <translation>Benutzerverwaltung</translation>
    </message>
    <message>
        <source>Display Config</source>
        <translation>Anzeige</translation>
    </message>
    <message>
        <source>Camera Parameter</source>
        <translation>Kameraparameter</translation>
    </message>
</context>
<context>
    <name>CScheduleConfigBase</name>
    <message>
        <source>Sunday</source>
        <translation>Sonntag</translation>
    </message>
    <message>
        <source>Monday</source>
        <translation>Montag</translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation>Dienstag</translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation>Mittwoch</translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation>Donnerstag</translation>
    </message>
    <message>
        <source>Friday</source>
        <translation>Freitag</translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation>Samstag</translation>
    </message>
    <message>
        <source>All days</source>
        <translation>Alle Tage</translation>
    </message>
    <message>
        <source>Week</source>
        <translation>Woche</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Detect</source>
        <translation>Erkennung</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>Alarm</translation>
    </message>
    <message>
        <source>TimeSection%1</source>
        <translation>Zeitabschnitt %1</translation>
    </message>
    <message>
        <source>TimeSection%1 begin</source>
        <translation>Zeitabschnitt %1 Beginn</translation>
    </message>
    <message>
        <source>TimeSection%1 end</source>
        <translation>Zeitabschnitt %1 Ende</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Modus</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manuell</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>begin time bigger than or equal to the end time</source>
        <translation>Die Beginnzeit liegt nicht vor der Endzeit</translation>
    </message>
</context>
<context>
    <name>CSnapConfig</name>
    <message>
        <source>Pre Snap</source>
        <translation>Vorab-Bilder</translation>
    </message>
    <message>
        <source>Pictures</source>
        <translation>Bilder</translation>
    </message>
    <message>
        <source>Snap</source>
        <translation>Schnappschuss</translation>
    </message>
    <message>
        <source>SnapSetting</source>
        <translation>Schnappschuss-Einstellungen</translation>
    </message>
</context>
<context>
    <name>CSystemVersion</name>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Cloud ID</source>
        <translation>Cloud-ID</translation>
    </message>
    <message>
        <source>Build Time</source>
        <translation>Erstellungszeit</translation>
    </message>
    <message>
        <source>Run Status</source>
        <translation>Betriebszeit</translation>
    </message>
    <message>
        <source>Record Channels</source>
        <translation>Aufnahmekanäle</translation>
    </message>
    <message>
        <source>Expansion Channels</source>
        <translation>Erweiterungskanäle</translation>
    </message>
    <message>
        <source>Alarm In Channels</source>
        <translation>Alarmeingänge</translation>
    </message>
    <message>
        <source>Alarm Out Channels</source>
        <translation>Alarmausgänge</translation>
    </message>
    <message>
        <source>Nat Status</source>
        <translation>NAT-Status</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Deaktiviert</translation>
    </message>
    <message>
        <source>Detecting DNS</source>
        <translation>DNS wird ermittelt</translation>
    </message>
    <message>
        <source>Connecting</source>
        <translation>Verbindung wird aufgebaut</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Verbunden</translation>
    </message>
</context>
<context>
    <name>CToolManagerConfig</name>
    <message>
        <source>Resume Default</source>
        <translation>Werkseinstellungen</translation>
    </message>
    <message>
        <source>User Manager</source>
        <translation>Benutzerverwaltung</translation>
    </message>
    <message>
        <source>Other Function</source>
        <translation>Weitere Funktionen</translation>
    </message>
    <message>
        <source>Restore the chosen settings of the device to their factory defaults?</source>
        <translation>Die gewählten Einstellungen des Geräts auf die Werkseinstellungen zurücksetzen?</translation>
    </message>
</context>
<context>
    <name>CUserManagerConfig</name>
    <message>
        <source>Account</source>
        <translation>Konten</translation>
    </message>
    <message>
        <source>AlarmConfig</source>
        <translation>Alarmeinstellungen</translation>
    </message>
    <message>
        <source>AlarmIO</source>
        <translation>Alarmein- und -ausgänge</translation>
    </message>
    <message>
        <source>AutoMaintain</source>
        <translation>Automatische Wartung</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>Sicherung</translation>
    </message>
    <message>
        <source>ChannelTitle</source>
        <translation>Kanalnamen</translation>
    </message>
    <message>
        <source>CommConfig</source>
        <translation>Schnittstelleneinstellungen</translation>
    </message>
    <message>
        <source>CtrlPanel</source>
        <translation>Bedienfeld</translation>
    </message>
    <message>
        <source>DefaultConfig</source>
        <translation>Werkseinstellungen</translation>
    </message>
    <message>
        <source>DelLog</source>
        <translation>Protokoll löschen</translation>
    </message>
    <message>
        <source>EncodeConfig</source>
        <translation>Kodierungseinstellungen</translation>
    </message>
    <message>
        <source>GeneralConfig</source>
        <translation>Allgemeine Einstellungen</translation>
    </message>
    <message>
        <source>ModifyLanguage</source>
        <translation>Sprache ändern</translation>
    </message>
    <message>
        <source>ModifyVideoMode</source>
        <translation>Videonorm ändern</translation>
    </message>
    <message>
        <source>Monitor_01</source>
        <translation>Überwachung 01</translation>
    </message>
    <message>
        <source>Monitor_02</source>
        <translation>Überwachung 02</translation>
    </message>
    <message>
        <source>Monitor_03</source>
        <translation>Überwachung 03</translation>
    </message>
    <message>
        <source>Monitor_04</source>
        <translation>Überwachung 04</translation>
    </message>
    <message>
        <source>Monitor_05</source>
        <translation>Überwachung 05</translation>
    </message>
    <message>
        <source>Monitor_06</source>
        <translation>Überwachung 06</translation>
    </message>
    <message>
        <source>Monitor_07</source>
        <translation>Überwachung 07</translation>
    </message>
    <message>
        <source>Monitor_08</source>
        <translation>Überwachung 08</translation>
    </message>
    <message>
        <source>Monitor_09</source>
        <translation>Überwachung 09</translation>
    </message>
    <message>
        <source>Monitor_10</source>
        <translation>Überwachung 10</translation>
    </message>
    <message>
        <source>Monitor_11</source>
        <translation>Überwachung 11</translation>
    </message>
    <message>
        <source>Monitor_12</source>
        <translation>Überwachung 12</translation>
    </message>
    <message>
        <source>Monitor_13</source>
        <translation>Überwachung 13</translation>
    </message>
    <message>
        <source>Monitor_14</source>
        <translation>Überwachung 14</translation>
    </message>
    <message>
        <source>Monitor_15</source>
        <translation>Überwachung 15</translation>
    </message>
    <message>
        <source>Monitor_16</source>
        <translation>Überwachung 16</translation>
    </message>
    <message>
        <source>Monitor_17</source>
        <translation>Überwachung 17</translation>
    </message>
    <message>
        <source>Monitor_18</source>
        <translation>Überwachung 18</translation>
    </message>
    <message>
        <source>Monitor_19</source>
        <translation>Überwachung 19</translation>
    </message>
    <message>
        <source>Monitor_20</source>
        <translation>Überwachung 20</translation>
    </message>
    <message>
        <source>Monitor_21</source>
        <translation>Überwachung 21</translation>
    </message>
    <message>
        <source>Monitor_22</source>
        <translation>Überwachung 22</translation>
    </message>
    <message>
        <source>Monitor_23</source>
        <translation>Überwachung 23</translation>
    </message>
    <message>
        <source>Monitor_24</source>
        <translation>Überwachung 24</translation>
    </message>
    <message>
        <source>Monitor_25</source>
        <translation>Überwachung 25</translation>
    </message>
    <message>
        <source>Monitor_26</source>
        <translation>Überwachung 26</translation>
    </message>
    <message>
        <source>Monitor_27</source>
        <translation>Überwachung 27</translation>
    </message>
    <message>
        <source>Monitor_28</source>
        <translation>Überwachung 28</translation>
    </message>
    <message>
        <source>Monitor_29</source>
        <translation>Überwachung 29</translation>
    </message>
    <message>
        <source>Monitor_30</source>
        <translation>Überwachung 30</translation>
    </message>
    <message>
        <source>Monitor_31</source>
        <translation>Überwachung 31</translation>
    </message>
    <message>
        <source>Monitor_32</source>
        <translation>Überwachung 32</translation>
    </message>
    <message>
        <source>NetConfig</source>
        <translation>Netzwerkeinstellungen</translation>
    </message>
    <message>
        <source>OutputConfig</source>
        <translation>Ausgabeeinstellungen</translation>
    </message>
    <message>
        <source>PTZControl</source>
        <translation>PTZ-Steuerung</translation>
    </message>
    <message>
        <source>PtzConfig</source>
        <translation>PTZ-Einstellungen</translation>
    </message>
    <message>
        <source>QueryLog</source>
        <translation>Protokoll abfragen</translation>
    </message>
    <message>
        <source>TourConfig</source>
        <translation>Rundgangseinstellungen</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Aufnahme</translation>
    </message>
    <message>
        <source>RecordConfig</source>
        <translation>Aufnahmeeinstellungen</translation>
    </message>
    <message>
        <source>Replay_01</source>
        <translation>Wiedergabe 01</translation>
    </message>
    <message>
        <source>Replay_02</source>
        <translation>Wiedergabe 02</translation>
    </message>
    <message>
        <source>Replay_03</source>
        <translation>Wiedergabe 03</translation>
    </message>
    <message>
        <source>Replay_04</source>
        <translation>Wiedergabe 04</translation>
    </message>
    <message>
        <source>Replay_05</source>
        <translation>Wiedergabe 05</translation>
    </message>
    <message>
        <source>Replay_06</source>
        <translation>Wiedergabe 06</translation>
    </message>
    <message>
        <source>Replay_07</source>
        <translation>Wiedergabe 07</translation>
    </message>
    <message>
        <source>Replay_08</source>
        <translation>Wiedergabe 08</translation>
    </message>
    <message>
        <source>Replay_09</source>
        <translation>Wiedergabe 09</translation>
    </message>
    <message>
        <source>Replay_10</source>
        <translation>Wiedergabe 10</translation>
    </message>
    <message>
        <source>Replay_11</source>
        <translation>Wiedergabe 11</translation>
    </message>
    <message>
        <source>Replay_12</source>
        <translation>Wiedergabe 12</translation>
    </message>
    <message>
        <source>Replay_13</source>
        <translation>Wiedergabe 13</translation>
    </message>
    <message>
        <source>Replay_14</source>
        <translation>Wiedergabe 14</translation>
    </message>
    <message>
        <source>Replay_15</source>
        <translation>Wiedergabe 15</translation>
    </message>
    <message>
        <source>Replay_17</source>
        <translation>Wiedergabe 17</translation>
    </message>
    <message>
        <source>Replay_18</source>
        <translation>Wiedergabe 18</translation>
    </message>
    <message>
        <source>Replay_19</source>
        <translation>Wiedergabe 19</translation>
    </message>
    <message>
        <source>Replay_20</source>
        <translation>Wiedergabe 20</translation>
    </message>
    <message>
        <source>Replay_16</source>
        <translation>Wiedergabe 16</translation>
    </message>
    <message>
        <source>Replay_21</source>
        <translation>Wiedergabe 21</translation>
    </message>
    <message>
        <source>Replay_22</source>
        <translation>Wiedergabe 22</translation>
    </message>
    <message>
        <source>Replay_23</source>
        <translation>Wiedergabe 23</translation>
    </message>
    <message>
        <source>Replay_24</source>
        <translation>Wiedergabe 24</translation>
    </message>
    <message>
        <source>Replay_25</source>
        <translation>Wiedergabe 25</translation>
    </message>
    <message>
        <source>Replay_26</source>
        <translation>Wiedergabe 26</translation>
    </message>
    <message>
        <source>Replay_27</source>
        <translation>Wiedergabe 27</translation>
    </message>
    <message>
        <source>Replay_28</source>
        <translation>Wiedergabe 28</translation>
    </message>
    <message>
        <source>Replay_29</source>
        <translation>Wiedergabe 29</translation>
    </message>
    <message>
        <source>Replay_30</source>
        <translation>Wiedergabe 30</translation>
    </message>
    <message>
        <source>Replay_31</source>
        <translation>Wiedergabe 31</translation>
    </message>
    <message>
        <source>Replay_32</source>
        <translation>Wiedergabe 32</translation>
    </message>
    <message>
        <source>ShutDown</source>
        <translation>Herunterfahren</translation>
    </message>
    <message>
        <source>StorageManager</source>
        <translation>Speicherverwaltung</translation>
    </message>
    <message>
        <source>SysInfo</source>
        <translation>Systeminformationen</translation>
    </message>
    <message>
        <source>SysUpgrade</source>
        <translation>Systemaktualisierung</translation>
    </message>
    <message>
        <source>Talk_01</source>
        <translation>Gegensprechen 01</translation>
    </message>
    <message>
        <source>VideoConfig</source>
        <translation>Videoeinstellungen</translation>
    </message>
    <message>
        <source>IPCCamera</source>
        <translation>IP-Kameras</translation>
    </message>
    <message>
        <source>DigitalManager</source>
        <translation>Digitale Kanäle</translation>
    </message>
    <message>
        <source>ColorConfig</source>
        <translation>Farbeinstellungen</translation>
    </message>
    <message>
        <source>TVadjustConfig</source>
        <translation>TV-Einstellungen</translation>
    </message>
    <message>
        <source>AlarmOutConfig</source>
        <translation>Alarmausgangseinstellungen</translation>
    </message>
    <message>
        <source>Monitor</source>
        <translation>Überwachung</translation>
    </message>
    <message>
        <source>Replay</source>
        <translation>Wiedergabe</translation>
    </message>
    <message>
        <source>ImExport</source>
        <translation>Import und Export</translation>
    </message>
    <message>
        <source>ModUser</source>
        <translation>Benutzer ändern</translation>
    </message>
    <message>
        <source>ModGroup</source>
        <translation>Gruppe ändern</translation>
    </message>
    <message>
        <source>ModPassword</source>
        <translation>Passwort ändern</translation>
    </message>
    <message>
        <source>AddUser</source>
        <translation>Benutzer hinzufügen</translation>
    </message>
    <message>
        <source>AddGroup</source>
        <translation>Gruppe hinzufügen</translation>
    </message>
    <message>
        <source>DeleteUser</source>
        <translation>Benutzer löschen</translation>
    </message>
    <message>
        <source>DeleteGroup</source>
        <translation>Gruppe löschen</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>No.</source>
        <translation>Nr.</translation>
    </message>
    <message>
        <source>User Name</source>
        <translation>Benutzername</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Gruppe</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>The number of users isn&apos;t more than 60 !</source>
        <translation>Es sind höchstens 60 Benutzer möglich!</translation>
    </message>
    <message>
        <source>Add User Dlg</source>
        <translation>Benutzer hinzufügen</translation>
    </message>
    <message>
        <source>The number of groups isn&apos;t more than 50 !</source>
        <translation>Es sind höchstens 50 Gruppen möglich!</translation>
    </message>
    <message>
        <source>Add Group Dlg</source>
        <translation>Gruppe hinzufügen</translation>
    </message>
    <message>
        <source>Modify User Dlg</source>
        <translation>Benutzer ändern</translation>
    </message>
    <message>
        <source>Modify Group Dlg</source>
        <translation>Gruppe ändern</translation>
    </message>
    <message>
        <source>Modify Password Dlg</source>
        <translation>Passwort ändern</translation>
    </message>
    <message>
        <source>Delete Group Dlg</source>
        <translation>Gruppe löschen</translation>
    </message>
    <message>
        <source>Please Select One User!</source>
        <translation>Bitte einen Benutzer auswählen!</translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>Are you sure to delete this User?</source>
        <translation>Diesen Benutzer wirklich löschen?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
</context>
<context>
    <name>CVideoDetectConfig</name>
    <message>
        <source>Motion Detect</source>
        <translation>Bewegungserkennung</translation>
    </message>
    <message>
        <source>Camera Masking</source>
        <translation>Kameraabdeckung</translation>
    </message>
    <message>
        <source>Video Loss</source>
        <translation>Videoverlust</translation>
    </message>
</context>
<context>
    <name>cuartconfig</name>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>GPS</source>
        <translation>GPS</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Ranging</source>
        <translation>Entfernung</translation>
    </message>
    <message>
        <source>Transparent</source>
        <translation>Transparent</translation>
    </message>
    <message>
        <source>Odd</source>
        <translation>Ungerade</translation>
    </message>
    <message>
        <source>Even</source>
        <translation>Gerade</translation>
    </message>
    <message>
        <source>Mark</source>
        <translation>Markierung</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Leerzeichen</translation>
    </message>
    <message>
        <source>Function</source>
        <translation>Funktion</translation>
    </message>
    <message>
        <source>Baudrate</source>
        <translation>Baudrate</translation>
    </message>
    <message>
        <source>Data Bits</source>
        <translation>Datenbits</translation>
    </message>
    <message>
        <source>Stop Bits</source>
        <translation>Stoppbits</translation>
    </message>
    <message>
        <source>Parity</source>
        <translation>Parität</translation>
    </message>
</context>
<context>
    <name>CPTZConfig</name>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>Odd</source>
        <translation>Ungerade</translation>
    </message>
    <message>
        <source>Even</source>
        <translation>Gerade</translation>
    </message>
    <message>
        <source>Mark</source>
        <translation>Markierung</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Leerzeichen</translation>
    </message>
    <message>
        <source>Protocol</source>
        <translation>Protokoll</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <source>Baud Rate</source>
        <translation>Baudrate</translation>
    </message>
    <message>
        <source>Data Bits</source>
        <translation>Datenbits</translation>
    </message>
    <message>
        <source>Stop Bits</source>
        <translation>Stoppbits</translation>
    </message>
    <message>
        <source>Parity</source>
        <translation>Parität</translation>
    </message>
</context>
<context>
    <name>CSystemConfig</name>
    <message>
        <source>English</source>
        <translation>Englisch</translation>
    </message>
    <message>
        <source>SimpChinese</source>
        <translation>Chinesisch (vereinfacht)</translation>
    </message>
    <message>
        <source>TradChinese</source>
        <translation>Chinesisch (traditionell)</translation>
    </message>
    <message>
        <source>Italian</source>
        <translation>Italienisch</translation>
    </message>
    <message>
        <source>Spanish</source>
        <translation>Spanisch</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>Japanisch</translation>
    </message>
    <message>
        <source>Russian</source>
        <translation>Russisch</translation>
    </message>
    <message>
        <source>French</source>
        <translation>Französisch</translation>
    </message>
    <message>
        <source>German</source>
        <translation>Deutsch</translation>
    </message>
    <message>
        <source>Portugal</source>
        <translation>Portugiesisch</translation>
    </message>
    <message>
        <source>Turkey</source>
        <translation>Türkisch</translation>
    </message>
    <message>
        <source>Poland</source>
        <translation>Polnisch</translation>
    </message>
    <message>
        <source>Romanian</source>
        <translation>Rumänisch</translation>
    </message>
    <message>
        <source>Hungarian</source>
        <translation>Ungarisch</translation>
    </message>
    <message>
        <source>Finnish</source>
        <translation>Finnisch</translation>
    </message>
    <message>
        <source>Estonian</source>
        <translation>Estnisch</translation>
    </message>
    <message>
        <source>Korean</source>
        <translation>Koreanisch</translation>
    </message>
    <message>
        <source>Farsi</source>
        <translation>Persisch</translation>
    </message>
    <message>
        <source>Dansk</source>
        <translation>Dänisch</translation>
    </message>
    <message>
        <source>Thai</source>
        <translation>Thailändisch</translation>
    </message>
    <message>
        <source>Greek</source>
        <translation>Griechisch</translation>
    </message>
    <message>
        <source>Vietnamese</source>
        <translation>Vietnamesisch</translation>
    </message>
    <message>
        <source>Ukrainian</source>
        <translation>Ukrainisch</translation>
    </message>
    <message>
        <source>Brazilian</source>
        <translation>Portugiesisch (Brasilien)</translation>
    </message>
    <message>
        <source>Hebrew</source>
        <translation>Hebräisch</translation>
    </message>
    <message>
        <source>Indonesian</source>
        <translation>Indonesisch</translation>
    </message>
    <message>
        <source>Arabic</source>
        <translation>Arabisch</translation>
    </message>
    <message>
        <source>Swedish</source>
        <translation>Schwedisch</translation>
    </message>
    <message>
        <source>Czech</source>
        <translation>Tschechisch</translation>
    </message>
    <message>
        <source>Bulgarian</source>
        <translation>Bulgarisch</translation>
    </message>
    <message>
        <source>Slovakia</source>
        <translation>Slowakisch</translation>
    </message>
    <message>
        <source>Dutch</source>
        <translation>Niederländisch</translation>
    </message>
    <message>
        <source>PAL</source>
        <translation>PAL</translation>
    </message>
    <message>
        <source>NTSC</source>
        <translation>NTSC</translation>
    </message>
    <message>
        <source>TimeZone</source>
        <translation>Zeitzone</translation>
    </message>
    <message>
        <source>DST</source>
        <translation>Sommerzeit</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>Einstellen</translation>
    </message>
    <message>
        <source>System Time</source>
        <translation>Systemzeit</translation>
    </message>
    <message>
        <source>System Date</source>
        <translation>Systemdatum</translation>
    </message>
    <message>
        <source>Date Format</source>
        <translation>Datumsformat</translation>
    </message>
    <message>
        <source>Date Separator</source>
        <translation>Datumstrennzeichen</translation>
    </message>
    <message>
        <source>Time Format</source>
        <translation>Zeitformat</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>Operation When Disk Full</source>
        <translation>Bei voller Festplatte</translation>
    </message>
    <message>
        <source>Video Standard</source>
        <translation>Videonorm</translation>
    </message>
    <message>
        <source>Standby Time</source>
        <translation>Bereitschaftszeit</translation>
    </message>
    <message>
        <source>Minutes</source>
        <translation>Minuten</translation>
    </message>
    <message>
        <source>YYMMDD</source>
        <translation>JJMMTT</translation>
    </message>
    <message>
        <source>MMDDYY</source>
        <translation>MMTTJJ</translation>
    </message>
    <message>
        <source>DDMMYY</source>
        <translation>TTMMJJ</translation>
    </message>
    <message>
        <source>24H</source>
        <translation>24 Std.</translation>
    </message>
    <message>
        <source>12H</source>
        <translation>12 Std.</translation>
    </message>
    <message>
        <source>StopRecord</source>
        <translation>Aufnahme beenden</translation>
    </message>
    <message>
        <source>OverWrite</source>
        <translation>Überschreiben</translation>
    </message>
    <message>
        <source>[UTC-12:00]</source>
        <translation>[UTC-12:00]</translation>
    </message>
    <message>
        <source>[UTC-11:00]</source>
        <translation>[UTC-11:00]</translation>
    </message>
    <message>
        <source>[UTC-10:00]</source>
        <translation>[UTC-10:00]</translation>
    </message>
    <message>
        <source>[UTC-09:00]</source>
        <translation>[UTC-09:00]</translation>
    </message>
    <message>
        <source>[UTC-08:00]</source>
        <translation>[UTC-08:00]</translation>
    </message>
    <message>
        <source>[UTC-07:00]</source>
        <translation>[UTC-07:00]</translation>
    </message>
    <message>
        <source>[UTC-06:00]</source>
        <translation>[UTC-06:00]</translation>
    </message>
    <message>
        <source>[UTC-05:00]</source>
        <translation>[UTC-05:00]</translation>
    </message>
    <message>
        <source>[UTC-04:00]</source>
        <translation>[UTC-04:00]</translation>
    </message>
    <message>
        <source>[UTC-03:30]</source>
        <translation>[UTC-03:30]</translation>
    </message>
    <message>
        <source>[UTC-02:00]</source>
        <translation>[UTC-02:00]</translation>
    </message>
    <message>
        <source>[UTC-01:00]</source>
        <translation>[UTC-01:00]</translation>
    </message>
    <message>
        <source>[UTC+00:00]</source>
        <translation>[UTC+00:00]</translation>
    </message>
    <message>
        <source>[UTC+01:00]</source>
        <translation>[UTC+01:00]</translation>
    </message>
    <message>
        <source>[UTC+02:00]</source>
        <translation>[UTC+02:00]</translation>
    </message>
    <message>
        <source>[UTC+03:00]</source>
        <translation>[UTC+03:00]</translation>
    </message>
    <message>
        <source>[UTC+03:30]</source>
        <translation>[UTC+03:30]</translation>
    </message>
    <message>
        <source>[UTC+04:00]</source>
        <translation>[UTC+04:00]</translation>
    </message>
    <message>
        <source>[UTC+04:30]</source>
        <translation>[UTC+04:30]</translation>
    </message>
    <message>
        <source>[UTC+05:00]</source>
        <translation>[UTC+05:00]</translation>
    </message>
    <message>
        <source>[UTC+05:30]</source>
        <translation>[UTC+05:30]</translation>
    </message>
    <message>
        <source>[UTC+05:45]</source>
        <translation>[UTC+05:45]</translation>
    </message>
    <message>
        <source>[UTC+06:00]</source>
        <translation>[UTC+06:00]</translation>
    </message>
    <message>
        <source>[UTC+06:30]</source>
        <translation>[UTC+06:30]</translation>
    </message>
    <message>
        <source>[UTC+07:00]</source>
        <translation>[UTC+07:00]</translation>
    </message>
    <message>
        <source>[UTC+08:00]</source>
        <translation>[UTC+08:00]</translation>
    </message>
    <message>
        <source>[UTC+09:00]</source>
        <translation>[UTC+09:00]</translation>
    </message>
    <message>
        <source>[UTC+09:30]</source>
        <translation>[UTC+09:30]</translation>
    </message>
    <message>
        <source>[UTC+10:00]</source>
        <translation>[UTC+10:00]</translation>
    </message>
    <message>
        <source>[UTC+11:00]</source>
        <translation>[UTC+11:00]</translation>
    </message>
    <message>
        <source>[UTC+12:00]</source>
        <translation>[UTC+12:00]</translation>
    </message>
    <message>
        <source>[UTC+13:00]</source>
        <translation>[UTC+13:00]</translation>
    </message>
</context>
<context>
    <name>CAuthorityList</name>
    <message>
        <source>No.</source>
        <translation>Nr.</translation>
    </message>
    <message>
        <source>Authority</source>
        <translation>Recht</translation>
    </message>
</context>
<context>
    <name>CUserManagerAddGroup</name>
    <message>
        <source>GroupName</source>
        <translation>Gruppenname</translation>
    </message>
    <message>
        <source>SelectAll</source>
        <translation>Alle auswählen</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Gruppe</translation>
    </message>
    <message>
        <source>Memo</source>
        <translation>Beschreibung</translation>
    </message>
</context>
<context>
    <name>CUserManagerAddUser</name>
    <message>
        <source>Sharable</source>
        <translation>Mehrfach anmeldbar</translation>
    </message>
    <message>
        <source>SelectAll</source>
        <translation>Alle auswählen</translation>
    </message>
    <message>
        <source>UserName</source>
        <translation>Benutzername</translation>
    </message>
    <message>
        <source>UserPassword</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>ConfirmPassword</source>
        <translation>Passwort bestätigen</translation>
    </message>
    <message>
        <source>Memo</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Gruppe</translation>
    </message>
    <message>
        <source>The Password is not the same with the Confirm Password !</source>
        <translation>Passwort und Bestätigung stimmen nicht überein!</translation>
    </message>
</context>
<context>
    <name>CUserManagerDeleteGroup</name>
    <message>
        <source>Memo</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Gruppe</translation>
    </message>
    <message>
        <source>GroupName</source>
        <translation>Gruppenname</translation>
    </message>
</context>
<context>
    <name>CUserManagerDialog</name>
    <message>
        <source>user name can not contain .[ ] %\  can not begin with &amp;, also can not be empty</source>
        <translation>Der Benutzername darf weder . [ ] % &quot; \ enthalten noch mit &amp; beginnen noch leer sein</translation>
    </message>
    <message>
        <source>group name can not contain .[ ] %\   can not begin with &amp;, also can not be empty</source>
        <translation>Der Gruppenname darf weder . [ ] % &quot; \ enthalten noch mit &amp; beginnen noch leer sein</translation>
    </message>
    <message>
        <source>The text is too long!</source>
        <translation>Der Text ist zu lang!</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>CUserManagerModifyPassword</name>
    <message>
        <source>Old Password</source>
        <translation>Altes Passwort</translation>
    </message>
    <message>
        <source>New Password</source>
        <translation>Neues Passwort</translation>
    </message>
    <message>
        <source>Confirm Password</source>
        <translation>Passwort bestätigen</translation>
    </message>
    <message>
        <source>UserName</source>
        <translation>Benutzername</translation>
    </message>
    <message>
        <source>The New Password is not the same with the Confirm Password !</source>
        <translation>Neues Passwort und Bestätigung stimmen nicht überein!</translation>
    </message>
</context>
<context>
    <name>CUserManagerModifyUser</name>
    <message>
        <source>Sharable</source>
        <translation>Mehrfach anmeldbar</translation>
    </message>
    <message>
        <source>SelectAll</source>
        <translation>Alle auswählen</translation>
    </message>
    <message>
        <source>UserName</source>
        <translation>Benutzername</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Benutzer</translation>
    </message>
    <message>
        <source>Memo</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Gruppe</translation>
    </message>
    <message>
        <source>Modify</source>
        <translation>Ändern</translation>
    </message>
</context>
<context>
    <name>CUserResultTexts</name>
    <message>
        <source>Add User Success!</source>
        <translation>Benutzer hinzugefügt!</translation>
    </message>
    <message>
        <source>Add User Failed!</source>
        <translation>Benutzer konnte nicht hinzugefügt werden!</translation>
    </message>
    <message>
        <source>Add Group Success!</source>
        <translation>Gruppe hinzugefügt!</translation>
    </message>
    <message>
        <source>Add Group Failed!</source>
        <translation>Gruppe konnte nicht hinzugefügt werden!</translation>
    </message>
    <message>
        <source>Modify Group Success!</source>
        <translation>Gruppe geändert!</translation>
    </message>
    <message>
        <source>Modify Group Failed!</source>
        <translation>Gruppe konnte nicht geändert werden!</translation>
    </message>
    <message>
        <source>Modify User Success!</source>
        <translation>Benutzer geändert!</translation>
    </message>
    <message>
        <source>Modify User Failed!</source>
        <translation>Benutzer konnte nicht geändert werden!</translation>
    </message>
    <message>
        <source>Modify Password Success!</source>
        <translation>Passwort geändert!</translation>
    </message>
    <message>
        <source>Modify Password Failed!</source>
        <translation>Passwort konnte nicht geändert werden!</translation>
    </message>
    <message>
        <source>Delete Group Success!</source>
        <translation>Gruppe gelöscht!</translation>
    </message>
    <message>
        <source>Delete Group Failed!</source>
        <translation>Gruppe konnte nicht gelöscht werden!</translation>
    </message>
    <message>
        <source>Delete User Success!</source>
        <translation>Benutzer gelöscht!</translation>
    </message>
    <message>
        <source>Delete User Failed!</source>
        <translation>Benutzer konnte nicht gelöscht werden!</translation>
    </message>
    <message>
        <source>Unknown Error!</source>
        <translation>Unbekannter Fehler!</translation>
    </message>
    <message>
        <source>The User is Existing!</source>
        <translation>Der Benutzer existiert bereits!</translation>
    </message>
    <message>
        <source>This Group is Existing!</source>
        <translation>Die Gruppe existiert bereits!</translation>
    </message>
    <message>
        <source>The User is not Existing!</source>
        <translation>Der Benutzer existiert nicht!</translation>
    </message>
    <message>
        <source>The Password is Error!</source>
        <translation>Das Passwort ist falsch!</translation>
    </message>
    <message>
        <source>The User is Reserved!</source>
        <translation>Der Benutzer ist reserviert!</translation>
    </message>
    <message>
        <source>It exists Users in this Group!</source>
        <translation>Die Gruppe hat noch Benutzer!</translation>
    </message>
    <message>
        <source>This Group is not existing!</source>
        <translation>Die Gruppe existiert nicht!</translation>
    </message>
</context>
<context>
    <name>CNet3GConfig</name>
    <message>
        <source>AUTO</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <source>TD-SCDMA</source>
        <translation>TD-SCDMA</translation>
    </message>
    <message>
        <source>WCDMA</source>
        <translation>WCDMA</translation>
    </message>
    <message>
        <source>CDMA1X</source>
        <translation>CDMA1X</translation>
    </message>
    <message>
        <source>GPRS</source>
        <translation>GPRS</translation>
    </message>
    <message>
        <source>EVDO</source>
        <translation>EVDO</translation>
    </message>
    <message>
        <source>3G</source>
        <translation>3G</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Aktivieren</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Netztyp</translation>
    </message>
    <message>
        <source>AP</source>
        <translation>Zugangspunkt</translation>
    </message>
    <message>
        <source>Dial Num</source>
        <translation>Einwahlnummer</translation>
    </message>
    <message>
        <source>User Name</source>
        <translation>Benutzername</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>IP</source>
        <translation>IP</translation>
    </message>
</context>
<context>
    <name>CNetAlarmCenterConfig</name>
    <message>
        <source>Alarm Center</source>
        <translation>Alarmzentrale</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Aktivieren</translation>
    </message>
    <message>
        <source>Alarm Report</source>
        <translation>Alarme melden</translation>
    </message>
    <message>
        <source>Log Report</source>
        <translation>Protokoll melden</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Protokoll</translation>
    </message>
    <message>
        <source>Server Address</source>
        <translation>Serveradresse</translation>
    </message>
    <message>
        <source>Server Port</source>
        <translation>Serverport</translation>
    </message>
</context>
<context>
    <name>CNetARSPConfig</name>
    <message>
        <source>ARSP</source>
        <translation>ARSP</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Aktivieren</translation>
    </message>
    <message>
        <source>Domain</source>
        <translation>Domäne</translation>
    </message>
    <message>
        <source>Tip</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>DDNS Type</source>
        <translation>Servertyp</translation>
    </message>
    <message>
        <source>Update Interval</source>
        <translation>Aktualisierungsintervall</translation>
    </message>
    <message>
        <source>Server Address</source>
        <translation>Serveradresse</translation>
    </message>
    <message>
        <source>Server Port</source>
        <translation>Serverport</translation>
    </message>
    <message>
        <source>UserName</source>
        <translation>Benutzername</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
</context>
<context>
    <name>CNetDomainServerSetConfig</name>
    <message>
        <source>Domain Server</source>
        <translation>Domänenserver</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Aktivieren</translation>
    </message>
    <message>
        <source>Server Name</source>
        <translation>Servername</translation>
    </message>
    <message>
        <source>Server Port</source>
        <translation>Serverport</translation>
    </message>
    <message>
        <source>UserName</source>
        <translation>Benutzername</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>Heart</source>
        <translation>Heartbeat</translation>
    </message>
</context>
<context>
    <name>CNetMorlithConfig</name>
    <message>
        <source>Morlith</source>
        <translation>Morlith</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Aktivieren</translation>
    </message>
    <message>
        <source>MainAddress</source>
        <translation>Hauptadresse</translation>
    </message>
    <message>
        <source>AddressTips</source>
        <translation>IP-Adresse oder Domänenname</translation>
    </message>
    <message>
        <source>MainPort</source>
        <translation>Hauptport</translation>
    </message>
    <message>
        <source>PortTips</source>
        <translation>1 bis 65535</translation>
    </message>
    <message>
        <source>ExtraAddress</source>
        <translation>Zusatzadresse</translation>
    </message>
    <message>
        <source>ExtraPort</source>
        <translation>Zusatzport</translation>
    </message>
</context>
<context>
    <name>CNetIPFiliter</name>
    <message>
        <source>IP Filter</source>
        <translation>IP-Filter</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Aktivieren</translation>
    </message>
    <message>
        <source>Restrict Type</source>
        <translation>Listenart</translation>
    </message>
    <message>
        <source>Black list</source>
        <translation>Sperrliste</translation>
    </message>
    <message>
        <source>White list</source>
        <translation>Freigabeliste</translation>
    </message>
    <message>
        <source>IP</source>
        <translation>IP</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>No.</source>
        <translation>Nr.</translation>
    </message>
    <message>
        <source>IP is HostIP!</source>
        <translation>Das ist eine IP-Adresse dieses Computers!</translation>
    </message>
    <message>
        <source>IP is existed in BannedList !</source>
        <translation>Die IP-Adresse steht schon in der Sperrliste!</translation>
    </message>
    <message>
        <source>IP is existed in TrustList !</source>
        <translation>Die IP-Adresse steht schon in der Freigabeliste!</translation>
    </message>
    <message>
        <source>Please select one item!</source>
        <translation>Bitte wählen Sie einen Eintrag aus!</translation>
    </message>
</context>
<context>
    <name>CNetKeyBoardConfig</name>
    <message>
        <source>Keyboard</source>
        <translation>Netzwerktastatur</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Aktivieren</translation>
    </message>
    <message>
        <source>TransferPro</source>
        <translation>Übertragung</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Protocol</source>
        <translation>Protokoll</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Adresse</translation>
    </message>
</context>
<context>
    <name>CNetLocalSDKPlatformConfig</name>
    <message>
        <source>Local SDK Platform</source>
        <translation>Lokale SDK-Plattform</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Aktivieren</translation>
    </message>
    <message>
        <source>ISP_AUTO</source>
        <translation>Automatisch</translation>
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
        <translation>Benutzerdefiniert</translation>
    </message>
    <message>
        <source>NetISP</source>
        <translation>Netzanbieter</translation>
    </message>
    <message>
        <source>NetService</source>
        <translation>Netzdienst</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>UserName</source>
        <translation>Benutzername</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>IP</source>
        <translation>IP</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>DeviceName</source>
        <translation>Gerätename</translation>
    </message>
    <message>
        <source>DomionID</source>
        <translation>Domänen-ID</translation>
    </message>
    <message>
        <source>Media Mode</source>
        <translation>Medienmodus</translation>
    </message>
    <message>
        <source>UDP</source>
        <translation>UDP</translation>
    </message>
    <message>
        <source>TCP</source>
        <translation>TCP</translation>
    </message>
    <message>
        <source>Playback Mode</source>
        <translation>Wiedergabemodus</translation>
    </message>
</context>
<context>
    <name>CNetMobileConfig</name>
    <message>
        <source>Mobile</source>
        <translation>Mobil</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Aktivieren</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
</context>
<context>
    <name>CNetNTPConfig</name>
    <message>
        <source>NTP</source>
        <translation>NTP</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Aktivieren</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Update Interval</source>
        <translation>Aktualisierungsintervall</translation>
    </message>
    <message>
        <source>Min</source>
        <translation>Min.</translation>
    </message>
    <message>
        <source>Time Zone</source>
        <translation>Zeitzone</translation>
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
    <name>CNetTCPIPConfig</name>
    <message>
        <source>Enable DHCP</source>
        <translation>DHCP aktivieren</translation>
    </message>
    <message>
        <source>Interface</source>
        <translation>Schnittstelle</translation>
    </message>
    <message>
        <source>IP</source>
        <translation>IP</translation>
    </message>
    <message>
        <source>Submask</source>
        <translation>Subnetzmaske</translation>
    </message>
    <message>
        <source>Gateway</source>
        <translation>Gateway</translation>
    </message>
    <message>
        <source>Primary DNS</source>
        <translation>Primärer DNS</translation>
    </message>
    <message>
        <source>Secondary DNS</source>
        <translation>Sekundärer DNS</translation>
    </message>
    <message>
        <source>TCP Port</source>
        <translation>TCP-Port</translation>
    </message>
    <message>
        <source>Http Port</source>
        <translation>HTTP-Port</translation>
    </message>
    <message>
        <source>Onvif Port</source>
        <translation>ONVIF-Port</translation>
    </message>
    <message>
        <source>MAC Address</source>
        <translation>MAC-Adresse</translation>
    </message>
    <message>
        <source>Enable High Speed Download</source>
        <translation>Schnellen Download aktivieren</translation>
    </message>
    <message>
        <source>Network Transmission Policy</source>
        <translation>Übertragungsstrategie</translation>
    </message>
    <message>
        <source>Wired Interface</source>
        <translation>Kabelgebundene Schnittstelle</translation>
    </message>
    <message>
        <source>Adaptive</source>
        <translation>Adaptiv</translation>
    </message>
    <message>
        <source>QualityPre</source>
        <translation>Qualität zuerst</translation>
    </message>
    <message>
        <source>FluencyPre</source>
        <translation>Flüssigkeit zuerst</translation>
    </message>
    <message>
        <source>TransMission</source>
        <translation>Übertragung</translation>
    </message>
    <message>
        <source>IP address error</source>
        <translation>Fehlerhafte IP-Adresse</translation>
    </message>
    <message>
        <source>Submask address error</source>
        <translation>Fehlerhafte Subnetzmaske</translation>
    </message>
    <message>
        <source>Gateway address error</source>
        <translation>Fehlerhafte Gateway-Adresse</translation>
    </message>
    <message>
        <source>DNS address error</source>
        <translation>Fehlerhafte DNS-Adresse</translation>
    </message>
    <message>
        <source>RTSP Port</source>
        <translation>RTSP-Port</translation>
    </message>
    <message>
        <source>Port Conflict</source>
        <translation>Portkonflikt</translation>
    </message>
    <message>
        <source> and </source>
        <translation> und </translation>
    </message>
    <message>
        <source> Conflict</source>
        <translation> im Konflikt</translation>
    </message>
</context>
<context>
    <name>CNetPPOEConfig</name>
    <message>
        <source>Enable</source>
        <translation>Aktivieren</translation>
    </message>
    <message>
        <source>UserName</source>
        <translation>Benutzername</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>IP</source>
        <translation>IP</translation>
    </message>
</context>
<context>
    <name>CNetRTSPConfig</name>
    <message>
        <source>Enable</source>
        <translation>Aktivieren</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>TCP Port</source>
        <translation>TCP-Port</translation>
    </message>
    <message>
        <source>Http Port</source>
        <translation>HTTP-Port</translation>
    </message>
    <message>
        <source>RTSP Port</source>
        <translation>RTSP-Port</translation>
    </message>
    <message>
        <source>Onvif Port</source>
        <translation>ONVIF-Port</translation>
    </message>
    <message>
        <source>Port Conflict</source>
        <translation>Portkonflikt</translation>
    </message>
    <message>
        <source> and </source>
        <translation> und </translation>
    </message>
    <message>
        <source> Conflict</source>
        <translation> im Konflikt</translation>
    </message>
</context>
<context>
    <name>CNetZentCloudConfig</name>
    <message>
        <source>CZentCloudConfig</source>
        <translation>Cloud</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Aktivieren</translation>
    </message>
    <message>
        <source>MTU</source>
        <translation>MTU</translation>
    </message>
    <message>
        <source>Bytes</source>
        <translation>Bytes</translation>
    </message>
</context>
<context>
    <name>CNetWifiConfig</name>
    <message>
        <source>CNetWifiConfig</source>
        <translation>WLAN</translation>
    </message>
    <message>
        <source>SSID</source>
        <translation>SSID</translation>
    </message>
    <message>
        <source>AuthMode</source>
        <translation>Authentifizierung</translation>
    </message>
    <message>
        <source>Signal</source>
        <translation>Signal</translation>
    </message>
    <message>
        <source>Access points</source>
        <translation>Zugangspunkte</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Aktivieren</translation>
    </message>
    <message>
        <source>DHCP</source>
        <translation>DHCP</translation>
    </message>
    <message>
        <source>Hex</source>
        <translation>Hex</translation>
    </message>
    <message>
        <source>ASCII</source>
        <translation>ASCII</translation>
    </message>
    <message>
        <source>Encryp Type</source>
        <translation>Verschlüsselung</translation>
    </message>
    <message>
        <source>Key Type</source>
        <translation>Schlüsseltyp</translation>
    </message>
    <message>
        <source>PPPoE Password</source>
        <translation>Schlüssel</translation>
    </message>
    <message>
        <source>IP</source>
        <translation>IP</translation>
    </message>
    <message>
        <source>SubMask</source>
        <translation>Subnetzmaske</translation>
    </message>
    <message>
        <source>Default GateWay</source>
        <translation>Standard-Gateway</translation>
    </message>
    <message>
        <source>NoSignal</source>
        <translation>Kein Signal</translation>
    </message>
    <message>
        <source>VeryLow</source>
        <translation>Sehr schwach</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Schwach</translation>
    </message>
    <message>
        <source>Good</source>
        <translation>Gut</translation>
    </message>
    <message>
        <source>VeryGood</source>
        <translation>Sehr gut</translation>
    </message>
    <message>
        <source>Excellent</source>
        <translation>Ausgezeichnet</translation>
    </message>
    <message>
        <source>IP address error</source>
        <translation>Fehlerhafte IP-Adresse</translation>
    </message>
    <message>
        <source>Submask address error</source>
        <translation>Fehlerhafte Subnetzmaske</translation>
    </message>
    <message>
        <source>Gateway address error</source>
        <translation>Fehlerhafte Gateway-Adresse</translation>
    </message>
    <message>
        <source>SetGatewayFailed!</source>
        <translation>Das Gateway liegt nicht im Subnetz!</translation>
    </message>
</context>
<context>
    <name>CNetPMSConfig</name>
    <message>
        <source>CNetPMSConfig</source>
        <translation>PMS</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Aktivieren</translation>
    </message>
    <message>
        <source>Server Address</source>
        <translation>Serveradresse</translation>
    </message>
    <message>
        <source>Server Port</source>
        <translation>Serverport</translation>
    </message>
    <message>
        <source>BoxID</source>
        <translation>Box-ID</translation>
    </message>
    <message>
        <source>MaxSub</source>
        <translation>Registrierte Telefone</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
</context>
<context>
    <name>CNetPhoneConfig</name>
    <message>
        <source>CNetPhoneConfig</source>
        <translation>SMS</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Aktivieren</translation>
    </message>
    <message>
        <source>PhoneNum1</source>
        <translation>Telefonnummer 1</translation>
    </message>
    <message>
        <source>PhoneNum2</source>
        <translation>Telefonnummer 2</translation>
    </message>
    <message>
        <source>PhoneNum3</source>
        <translation>Telefonnummer 3</translation>
    </message>
    <message>
        <source>SendTimes</source>
        <translation>Sendeanzahl</translation>
    </message>
</context>
<context>
    <name>CNetPhoneMultiMediaMsgConfig</name>
    <message>
        <source>CNetPhoneMultiMediaMsgConfig</source>
        <translation>MMS</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Aktivieren</translation>
    </message>
    <message>
        <source>PhoneNum1</source>
        <translation>Telefonnummer 1</translation>
    </message>
    <message>
        <source>PhoneNum2</source>
        <translation>Telefonnummer 2</translation>
    </message>
    <message>
        <source>PhoneNum3</source>
        <translation>Telefonnummer 3</translation>
    </message>
    <message>
        <source>GateWayDomain</source>
        <translation>Gateway-Domain</translation>
    </message>
    <message>
        <source>GateWayPort</source>
        <translation>Gateway-Port</translation>
    </message>
    <message>
        <source>MmscDomain</source>
        <translation>MMSC-Domain</translation>
    </message>
    <message>
        <source>MmscPort</source>
        <translation>MMSC-Port</translation>
    </message>
</context>
<context>
    <name>CNetVPNConfig</name>
    <message>
        <source>CNetVPNConfig</source>
        <translation>VPN</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Aktivieren</translation>
    </message>
    <message>
        <source>UserName</source>
        <translation>Benutzername</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>ServerName</source>
        <translation>Servername</translation>
    </message>
    <message>
        <source>IP</source>
        <translation>IP</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
</context>
<context>
    <name>CNetUPNPConfig</name>
    <message>
        <source>CNetUPNPConfig</source>
        <translation>UPnP</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Aktivieren</translation>
    </message>
    <message>
        <source>Http Port</source>
        <translation>HTTP-Port</translation>
    </message>
    <message>
        <source>Tcp Port</source>
        <translation>TCP-Port</translation>
    </message>
    <message>
        <source>Mobile Port</source>
        <translation>Mobil-Port</translation>
    </message>
    <message>
        <source>UPNP Tip</source>
        <translation>Die Ports werden nur angezeigt, wenn das Gerät sie per UPnP freigegeben hat.</translation>
    </message>
</context>
<context>
    <name>CNetSPVMNConfig</name>
    <message>
        <source>CNetSPVMNConfig</source>
        <translation>SPVMN</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Aktivieren</translation>
    </message>
    <message>
        <source>SerSerialNo</source>
        <translation>Server-Seriennummer</translation>
    </message>
    <message>
        <source>SerDNS</source>
        <translation>Server-DNS</translation>
    </message>
    <message>
        <source>SerIP</source>
        <translation>Server-IP</translation>
    </message>
    <message>
        <source>SerPort</source>
        <translation>Server-Port</translation>
    </message>
    <message>
        <source>DevNo</source>
        <translation>Gerätenummer</translation>
    </message>
    <message>
        <source>RegPasswd</source>
        <translation>Registrierungspasswort</translation>
    </message>
    <message>
        <source>LocalSer</source>
        <translation>Lokaler Server</translation>
    </message>
    <message>
        <source>RegEffect</source>
        <translation>Registrierung gültig</translation>
    </message>
    <message>
        <source>HeartBeat</source>
        <translation>Heartbeat</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>Kanal</translation>
    </message>
    <message>
        <source>ChanSerialNo</source>
        <translation>Kanal-Seriennummer</translation>
    </message>
    <message>
        <source>AlarmLevel</source>
        <translation>Alarmstufe</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>Alarm</translation>
    </message>
    <message>
        <source>AlarmSerialNo</source>
        <translation>Alarm-Seriennummer</translation>
    </message>
</context>
<context>
    <name>COverPlayDisPlayWidget</name>
    <message>
        <source>COverPlayDisPlayWidget</source>
        <translation>Anzeige</translation>
    </message>
</context>
</TS>
