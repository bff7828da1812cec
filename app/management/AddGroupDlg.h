#pragma once

#include <QDialog>

class QLineEdit;
class QToolButton;

// Asks for the names of new device groups, one after the other, and adds each
// to the logged-in user's device list; the trees learn of a new group from the
// gateway's groupAdded signal.
class CAddGroupDlg : public QDialog {
  Q_OBJECT

public:
  explicit CAddGroupDlg(QWidget* parent = nullptr);

  static constexpr int kMaxNameLength = 32;

public slots:
  // Checks and adds the typed name; the dialog stays open for the next one.
  void onSaveAndContinue();
  // The same, then closes the dialog.
  void onSave();

private:
  // The toast that refuses the name before the store is asked, or empty.
  static QString refusalOf(const QString& name);
  // Whether a stored group has exactly this name (letter case counts).
  static bool groupExists(const QString& name);

  QLineEdit* m_name = nullptr;
  QToolButton* m_save = nullptr;
  QToolButton* m_saveAndContinue = nullptr;
};
