// The first-run wizard over the main window: devices are added by hand (the
// device manager page opens) or automatically, from what the main window's
// LAN search found once a short countdown has run out.
#pragma once

#include <QDialog>

#include <memory>

class CDialogTitle;
class CWaitingWidget;
class QCheckBox;
class QLabel;
class QRadioButton;
class QToolButton;

class CWizardDlg : public QDialog {
  Q_OBJECT

public:
  static constexpr int kWidth = 400;
  static constexpr int kHeight = 179;
  // The function the main window opens after either way: the device manager.
  static constexpr int kYesButton = 0;

  explicit CWizardDlg(QWidget* parent = nullptr);
  ~CWizardDlg() override;

  void setDontShowVisible(bool visible);
  CWaitingWidget* waitingWidget() const { return m_waiting.get(); }
  // Both carry the style sheet's shared name, not a name of their own.
  QToolButton* nextButton() const { return m_buttonNext; }
  QToolButton* cancelButton() const { return m_buttonCancel; }

signals:
  void sig_action(int functionId);

public slots:
  void onNext();
  void onAddAllNearbyDevice();
  void onNextDontShowStateChanged(int state);

private:
  void buildForm();
  void buildTitle();
  void connectForm();
  // Whether the operator lets the devices' addresses be changed.
  bool askToChangeAddresses();
  // Stores the automatic address change for the next start and runs the
  // countdown, at whose end every found device is added.
  void waitAndAddAll();
  static void rememberAutomaticAddressChange();

  CDialogTitle* m_title = nullptr;
  QLabel* m_labelTip = nullptr;              // labelTip
  QRadioButton* m_radioAutoAdd = nullptr;    // radioButtonAutoAdd
  QRadioButton* m_radioManualAdd = nullptr;  // radioButtonManualAdd
  QCheckBox* m_checkDontShow = nullptr;      // checkBoxDontShow
  QToolButton* m_buttonCancel = nullptr;     // toolButtonCancel, named CommonToolButton
  QToolButton* m_buttonNext = nullptr;       // toolButtonNext, named CommonToolButton
  std::unique_ptr<CWaitingWidget> m_waiting;
};
