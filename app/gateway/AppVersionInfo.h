// Which build of the GUI is installed (version.txt in the program directory)
// and whether the maker's update service offers a newer one: a thread of its
// own asks the core about a second after start and every ten minutes after.
#pragma once

#include <QDate>
#include <QMutex>
#include <QString>
#include <QThread>
#include <QWaitCondition>

#include <atomic>

// What the update service offered at the last check.
struct AppUpdateRecord {
  QString versionText;              // "V%1.%2.%3.%4" of the numbers
  unsigned numbers[4] = {};         // installed number 1, 20, parts 3 and 4 of the answer
  QString reference;                // where the update is, up to 128 characters
  QString notes;                    // the service's second text, up to 1,024 characters
};

class CAppVersionInfo : public QThread {
  Q_OBJECT
public:
  static constexpr int kFirstTurn = 5990;     // the turn counter's start
  static constexpr int kCheckTurn = 6000;     // a check runs when the counter reaches it
  static constexpr int kTurnMs = 100;
  static constexpr int kCheckBufferBytes = 1184;
  static const char* const kUpdaterName;      // the updater beside the executable

  // The one object, made on first use: reads version.txt and starts checking.
  static CAppVersionInfo* instance();
  // Stops the thread and deletes the object; start-up calls it before the
  // core shuts down, since a check reaches into the core.
  static void release();

  // Reads the version file at path; the thread is not started.
  explicit CAppVersionInfo(const QString& versionFile, QObject* parent = nullptr);
  ~CAppVersionInfo() override;

  // Installed build, fixed after construction.
  bool versionFileExists() const { return m_fileExists; }
  QString appName() const { return m_appName; }
  QString versionText() const { return m_versionText; }
  // Number 1..5 of the version text; 0 for fewer than five parts.
  unsigned versionNumber(int index) const;
  QDate releaseDate() const { return m_releaseDate; }
  QString email() const { return m_email; }
  QString homepage() const { return m_homepage; }
  QString whatsNew() const { return m_whatsNew; }
  bool updatable() const { return m_updatable; }

  // The text a check sends: number 1 - 1, 20, numbers 3 and 4.
  QString requestText() const;
  // One check through the core; nothing is sent while the build is not
  // updatable. True when an update is available.
  bool checkUpdate();
  bool updateAvailable() const;
  AppUpdateRecord update() const;
  bool checking() const;

  // After the operator accepted the update: starts the updater with the
  // update's reference; false (nothing started) without an update.
  bool startUpdater();
  // Ends the check thread: the turn's sleep is cut short, a check in the
  // core is waited for.
  void stopChecking();

signals:
  void appUpdated(bool available);

protected:
  void run() override;

private:
  void readVersionFile(const QString& path);
  void parseVersionNumbers();
  void fillUpdate(const char* buffer);
  bool sleepTurns(int turns);

  bool m_fileExists = false;        // version.txt was there
  QString m_appName;                // info/appname
  QString m_versionText;            // info/version
  unsigned m_numbers[5] = {};       // parsed from the version text
  QDate m_releaseDate;              // info/releasedate, "yyyyMMdd"
  QString m_email;                  // info/email
  QString m_homepage;               // info/homepage
  QString m_whatsNew;               // info/whatsnew
  bool m_updatable = false;         // info/updatable

  mutable QMutex m_mutex;           // guards the members below; never held during a check
  QWaitCondition m_stopped;         // cuts a turn's sleep short
  bool m_run = true;                // the check thread goes on
  bool m_updateAvailable = false;   // the last check found an update
  AppUpdateRecord m_update;         // its record

  static std::atomic<int> s_turn;   // the check thread's turn counter
  static CAppVersionInfo* s_instance;
};
