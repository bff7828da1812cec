#pragma once

#include <QWidget>

class CDeviceTreeWidget;
class QComboBox;
class QDateTimeEdit;
class QToolButton;

// The form both record search tabs share: a channel tree, the record type
// with its colour swatch, the time range and the Search button, and the range
// checks every search makes. The tabs differ in their tree and in what a
// search sends.
class CPlaybackSearchPanel : public QWidget {
  Q_OBJECT

public:
  CDeviceTreeWidget* deviceTree() const { return m_tree; }
  QComboBox* typeBox() const { return m_type; }
  QDateTimeEdit* beginEdit() const { return m_begin; }
  QDateTimeEdit* endEdit() const { return m_end; }
  QToolButton* searchButton() const { return m_search; }
  int recordPanelMode() const { return m_mode; }

public slots:
  void onChangeRecordPannelType(int mode);

protected:
  // editColumns: how many grid columns the two time edits span (the form
  // has one more column than that).
  CPlaybackSearchPanel(QWidget* parent, int treeUsage, const QString& objectName, int editColumns);

  bool timesAccepted();

  CDeviceTreeWidget* m_tree = nullptr;
  QComboBox* m_type = nullptr;
  QDateTimeEdit* m_begin = nullptr;
  QDateTimeEdit* m_end = nullptr;
  QToolButton* m_search = nullptr;
  int m_mode = 0;  // 0 file list, 1 time line (one day per search)

private:
  void buildForm(int treeUsage, int editColumns);
};
