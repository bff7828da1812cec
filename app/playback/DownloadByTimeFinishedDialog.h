#pragma once

#include <QDialog>

class QToolButton;

// Offers what to do after a download by time has finished: open the folder,
// download another range, or nothing.
class CDownloadByTimeFinishedDialog : public QDialog {
  Q_OBJECT

public:
  enum Choice { NoChoice = 0, OpenFilePath = 1, ContinueDownload = 2, Cancel = 3 };

  explicit CDownloadByTimeFinishedDialog(QWidget* parent = nullptr);

  // What the operator chose; NoChoice when the dialog was closed otherwise.
  int choice() const { return m_choice; }
  QToolButton* button(Choice choice) const;

public slots:
  void onOpenFileBtnClick();
  void onContinueDownloadBtnClick();
  void onCancel();

private:
  void choose(Choice choice);

  int m_choice = NoChoice;
  QToolButton* m_buttons[3];  // open, continue, cancel
};
