#pragma once

#include "TarskRecords.h"

#include <QDateTime>
#include <QDialog>

class QDateTimeEdit;
class QToolButton;

// Asks for the part of a device record to download and accepts only a range
// inside the record, begin not after end.
class CDownloadByTimeDialog : public QDialog {
  Q_OBJECT

public:
  // The record must outlive the dialog.
  explicit CDownloadByTimeDialog(const Tarsk_RecordInfo* record, QWidget* parent = nullptr);

  QDateTime beginDateTime() const;
  QDateTime endDateTime() const;

  QDateTimeEdit* beginEdit() const { return m_beginEdit; }
  QDateTimeEdit* endEdit() const { return m_endEdit; }
  QToolButton* downloadButton() const { return m_downloadButton; }
  QToolButton* cancelButton() const { return m_cancelButton; }

public slots:
  void onOK();
  void onCancel();

private:
  QDateTimeEdit* m_beginEdit;
  QDateTimeEdit* m_endEdit;
  QToolButton* m_downloadButton;
  QToolButton* m_cancelButton;
  const Tarsk_RecordInfo* m_record;  // the caller's; its begin and end bound the range
};
