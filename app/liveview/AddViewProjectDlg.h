#pragma once

#include <QDialog>

class QLineEdit;
class QToolButton;

// Asks for the name under which a monitor page saves its layout as a view.
// It only collects the name: the page creates the view from viewSaved.
class CAddViewProjectDlg : public QDialog {
  Q_OBJECT

public:
  static const int kMaxNameLength = 32;

  explicit CAddViewProjectDlg(QWidget* parent = nullptr);

  QLineEdit* nameEdit() const { return m_nameEdit; }
  QToolButton* saveButton() const { return m_saveButton; }

signals:
  void viewSaved(QString name);

public slots:
  void onSave();

private:
  QLineEdit* m_nameEdit = nullptr;
  QToolButton* m_saveButton = nullptr;
};
