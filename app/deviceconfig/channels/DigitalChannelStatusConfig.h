// The "Channel Status" tab of a recorder: read-only, per network channel its
// name, the largest and the current resolution of its source and its
// connection state, as the device reports them (type 66, 6848 bytes).
#pragma once

#include "deviceconfig/framework/ConfigPageBase.h"

class QStandardItemModel;
class QTableView;

class CDigitalChannelStatusConfig : public CConfigPageBase {
  Q_OBJECT

public:
  static constexpr int kRecordSize = 6848;
  static constexpr int kEntries = 32;
  static constexpr int kEntrySize = 214;
  static constexpr int kNameBytes = 64;
  static constexpr int kMaxResolutionOffset = 64;
  static constexpr int kCurrentResolutionOffset = 114;
  static constexpr int kStateOffset = 164;
  static constexpr int kTextBytes = 50;

  explicit CDigitalChannelStatusConfig(QWidget* parent = nullptr);

  QStandardItemModel* statusModel() const { return m_model; }

  // How the cells show what the device wrote.
  static QString maxResolutionText(const QString& text);
  static QString currentResolutionText(const QString& text);
  static QString stateText(const QString& text);

public slots:
  void onUpdateConfig(int type, long device, int channel, char* data) override;

private:
  char* m_record = nullptr;
  QStandardItemModel* m_model;
  QTableView* m_table;
};
