// The channel-name dialog: a device's channel titles as pairs of a label and
// a line edit, two pairs a row, with a warning toast when a title grows too
// long for its 64-byte slot. The overlay page opens it with its record's
// title block; the dialog never talks to the device.
#pragma once

#include <QByteArray>
#include <QDialog>
#include <QList>

class CFramelessDialogChrome;
class QLineEdit;

class CChannelNameSet : public QDialog {
  Q_OBJECT

public:
  static constexpr int kSlots = 32;
  static constexpr int kSlotBytes = 64;
  static constexpr int kBlockBytes = kSlots * kSlotBytes;

  explicit CChannelNameSet(QWidget* parent = nullptr);
  ~CChannelNameSet() override;

  // Copies the 2,048-byte title block, lists total titles (at most the
  // block's 32 slots) and builds the rows; called once, before the dialog shows.
  void setChannelNames(const char* titles, int total);
  // Writes each line edit's text into its slot (local 8-bit code page,
  // zero-terminated, cut to the slot) and copies the whole block to destination.
  void channelNames(char* destination);

  int titleCount() const { return m_total; }
  QList<QLineEdit*> lineEdits() const { return m_edits; }

public slots:
  void onChannelNameChanged(QString text);
  void onBtnOk();
  void onBtnCancel();

private:
  void buildButtonRow(class QGridLayout* grid, int row);

  CFramelessDialogChrome* m_chrome;
  QByteArray m_titles;
  int m_total = 0;
  QList<QLineEdit*> m_edits;
};
