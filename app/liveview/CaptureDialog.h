#pragma once

#include <QDialog>
#include <QImage>
#include <QString>

class QGroupBox;
class QLabel;
class QLineEdit;
class QToolButton;

// Shows a snapshot the core has just written and lets the operator keep it
// (Save accepts) or discard it (Cancel, Escape or closing rejects); the dialog
// itself never touches the file.
class CCaptureDialog : public QDialog {
  Q_OBJECT

public:
  explicit CCaptureDialog(QWidget* parent = nullptr);

  // Fills the dialog for one picture; 0, or -1 when the picture cannot be
  // loaded. The value is part of the capture event and not shown.
  int setPicture(long device, int channel, int value, const QString& path);

  QString picturePath() const { return m_path; }
  bool pictureLoaded() const { return m_loaded; }

  QGroupBox* pictureBox() const { return m_groupBoxPic; }
  QLabel* pictureLabel() const { return m_picture; }
  QLabel* deviceNameLabel() const { return m_labelDeviceName; }
  QLabel* channelLabel() const { return m_labelChannel; }
  QLabel* dateTimeLabel() const { return m_labelDateTime; }
  QLabel* formatLabel() const { return m_labelFormat; }
  QLabel* sizeLabel() const { return m_labelSize; }
  QLineEdit* savePathEdit() const { return m_lineEditSavePath; }
  QToolButton* saveButton() const { return m_toolButtonSave; }
  QToolButton* cancelButton() const { return m_toolButtonCancel; }

  // The format the path's name suggests, or the previous format when it
  // suggests none.
  static QString formatOfPath(const QString& path, const QString& previous);

public slots:
  void onSavePicure();
  void onCancel();

protected:
  void showEvent(QShowEvent* event) override;

private:
  void buildForm();
  void buildPictureBox();
  void buildInfoGrid();
  void buildSaveRow();
  QLabel* addInfoRow(QWidget* grid, int row, const QString& caption, const char* objectName);
  void showDeviceName(long device);
  void scalePictureToLabel();

  QString m_path;    // the picture last passed to setPicture
  QImage m_image;    // the loaded picture
  bool m_loaded = false;

  QGroupBox* m_groupBoxPic = nullptr;
  QLabel* m_picture = nullptr;
  QLabel* m_labelDeviceName = nullptr;
  QLabel* m_labelChannel = nullptr;
  QLabel* m_labelDateTime = nullptr;
  QLabel* m_labelFormat = nullptr;
  QLabel* m_labelSize = nullptr;
  QLineEdit* m_lineEditSavePath = nullptr;
  QToolButton* m_toolButtonSave = nullptr;
  QToolButton* m_toolButtonCancel = nullptr;
};
