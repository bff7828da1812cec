// The small dialog that asks for a new map's picture and name; OK hands
// both to its opener, which adds the map.
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

class CEditMapSources : public QDialog {
  Q_OBJECT

public:
  // The filter of the picture choosers.
  static QString pictureFilter();

  explicit CEditMapSources(QWidget* parent = nullptr);

  void setPicturePath(const QString& path);
  QLineEdit* pathEdit() const { return m_path; }
  QLineEdit* nameEdit() const { return m_name; }

signals:
  void addMap(const QString& picture, const QString& name);

private slots:
  void on_ok_clicked();
  void on_cancel_clicked();
  void on_browse_clicked();

private:
  QLineEdit* m_path;
  QLineEdit* m_name;
};
