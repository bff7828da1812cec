// The small dialog that asks for a new map's picture and name; OK hands
// both to its opener, which adds the map.
#pragma once

#include <QDialog>

#include <functional>

class QLineEdit;
class QPushButton;

class CEditMapSources : public QDialog {
  Q_OBJECT

public:
  // The filter of the picture choosers.
  static QString pictureFilter();
  // Asks for a picture (a file dialog over parent, starting in the current
  // folder) and then, in this dialog, for the map's name; add gets both
  // when the operator confirms. A cancelled file dialog asks nothing more.
  static void askForMap(QWidget* parent, const std::function<void(const QString&, const QString&)>& add);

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
