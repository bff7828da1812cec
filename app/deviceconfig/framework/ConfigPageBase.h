// The base of every remote-configuration page: it owns the page's record
// buffer, asks the configuration hub (CDeviceConfigWidget) for the record each
// time the page is shown, keeps the page disabled under the loading overlay
// until the answer, loads the page's rows (CRecordForm) from the answer,
// sends the record back on a save and reports failed loads and save results
// in a toast.
//
// A page is mostly its table of rows. In its constructor it registers its
// type and record size, builds its widgets and describes its fields:
//
//   CPTZConfig::CPTZConfig(QWidget* parent) : CConfigPageBase(parent)
//   {
//     setConfigBuffer(CFG_TYPE_PTZ, kRecordSize);
//     buildForm();  // the widgets, with the object names the skin and the tests use
//     form().names(m_protocol, 3468, 260, 3472, 32);
//     CRecordRows entry = form().array(1548, 60, 32, [] { return g_configChannel; });
//     entry.text(0, 32, m_protocol).filling();
//     entry.int32(32, m_address);
//     entry.int32(56, m_baudRate).byText();
//     grid->addLayout(CConfigPageLayout::saveButtonRow(this), 8, 0, 1, 3);  // Apply, OK, Cancel
//   }
//
// The base then does the rest: the answer loads the rows (and the form's
// hooks, for what no row can say), Apply writes them back by the keep rule
// and sends the record, OK does the same and returns to the panel, Cancel
// returns. A page overrides onUpdateConfig or onSaveConfig only for what the
// form cannot do, and calls the base's last.
//
// Where a save may go: the page keeps a stamp of what its buffer holds (the
// device, channel and type of the last answer the core wrote into it, and
// whether that answer was delivered). It sends a record only while the stamp
// is a delivered answer of its own type for the bound pair, no load is in
// flight and every row lies inside the record (canSave); its save buttons
// follow that, and the hub refuses any other save.
#pragma once

#include "RecordForm.h"
#include "TarskConfigTypes.h"
#include "widgets/LoadingWidget.h"

#include <QList>
#include <QPointer>

class CDeviceConfigWidget;
class QAbstractButton;

// The record buffer every page owns: room for the largest record (the
// encoding records, 1,294,324 bytes).
constexpr int DEVICE_CONFIG_BUFFER_SIZE = 1536000;

class CConfigPageBase : public CLoadingWidget {
  Q_OBJECT

public:
  // What the page's buffer holds: the pair and type of the last answer the
  // core wrote into it, and whether the hub delivered it to the page.
  struct Stamp {
    long device = 0;
    int channel = 0;
    int type = -1;
    bool delivered = false;
  };

  explicit CConfigPageBase(QWidget* parent = nullptr);
  ~CConfigPageBase() override;

  // Registers the page's type and record size and stores the buffer's
  // address in *record; with a null record nothing changes. False (with a
  // warning) when the hub takes no answer of that size for the type: the
  // values are set all the same, and every answer will be refused.
  bool setConfigBuffer(int type, char** record, int size);
  // The same for a page that reaches its record only through its rows.
  bool setConfigBuffer(int type, int size);

  int configType() const { return m_configType; }
  char* buffer() const { return m_buffer; }
  int recordSize() const { return m_recordSize; }
  // The page's rows over its record.
  CRecordForm& form() { return m_form; }
  const CRecordForm& form() const { return m_form; }

  Stamp stamp() const { return m_stamp; }
  bool isLoadPending() const { return m_loadPending; }
  // Answers the hub delivered to the page since it was made.
  int loadCount() const { return m_loadCount; }
  // Whether a save may go now (see the header).
  bool canSave() const;
  // Whether the last onSaveConfig sent the record to the hub.
  bool saveSent() const { return m_saveSent; }

  // A page that only shows its record (or whose rows are not described
  // yet) never saves: canSave() stays false.
  void setSaves(bool saves);
  bool saves() const { return m_saves; }
  // A button that saves (Apply, OK): enabled only while canSave().
  void addSaveButton(QAbstractButton* button);
  // Brings the save buttons up to date; the hub calls it when the bound pair changes.
  void updateSaveState();

  // The live page whose buffer holds the byte at pointer; null for none.
  static CConfigPageBase* pageOfBuffer(const char* pointer);

signals:
  void getConfig(int type, char* buffer, int size);
  void saveConfig(int type, char* buffer, int size);
  // Back to the function panel (OK, Cancel).
  void returnToMainPanel();
  // canSave() changed, or may have.
  void saveStateChanged(bool canSave);

public slots:
  // An answer the hub delivers: for the page whose buffer it is in, the
  // rows are loaded from the buffer (never from data, the hub's short-lived
  // copy) and the page is enabled.
  virtual void onUpdateConfig(int type, long device, int channel, char* data);
  // Writes the rows into the record by the keep rule and asks the hub to
  // save it, when canSave().
  virtual void onSaveConfig();
  virtual void onNotifyUpdateResult(int type, int result);
  virtual void onNotifySavedResult(int type, int result);
  void onApply();
  // Saves and returns to the panel; stays when nothing was sent.
  void onOK();

protected:
  void showEvent(QShowEvent* event) override;
  // Whether the hub is delivering an answer meant for this page now: of its
  // type, into its buffer, for the bound pair. A page that overrides
  // onUpdateConfig does nothing else for other answers.
  bool isOwnAnswer(int type, long device, int channel) const;
  // A page whose own check stops a save says so before it returns: the
  // save sent nothing (saveSent() is false), whatever an earlier one did.
  void refuseSave() { m_saveSent = false; }

private:
  friend class CDeviceConfigWidget;

  // The hub's side: a read into the buffer went to the core, its answer
  // arrived (the buffer now holds what the stamp says), and whether the hub
  // is delivering it to this page now.
  void noteLoadSent();
  void noteLoadCancelled();
  void noteAnswer(const Stamp& stamp);
  void setAnswerDue(bool due) { m_answerDue = due; }

  CDeviceConfigWidget* findHub() const;
  void connectHub(CDeviceConfigWidget* hub);

  int m_configType = 0;
  char* m_buffer;                      // DEVICE_CONFIG_BUFFER_SIZE bytes, zeroed; address fixed for life
  int m_recordSize = DEVICE_CONFIG_BUFFER_SIZE;
  CRecordForm m_form;
  Stamp m_stamp;
  bool m_loadPending = false;          // the core may be writing the buffer
  bool m_answerDue = false;            // the hub delivers this page's answer now
  bool m_saveSent = false;             // the last onSaveConfig sent the record
  bool m_saves = true;                 // the page saves its record at all
  int m_loadCount = 0;
  QList<QPointer<QAbstractButton>> m_saveButtons;

  static QList<CConfigPageBase*> s_pages;  // every live page, for pageOfBuffer
};
