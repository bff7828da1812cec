#pragma once

#include "TarskRecords.h"
#include "gateway/GlobalLogic.h"
#include "liveview/VideoCellTypes.h"

#include <QDialog>

class CDeviceTreeWidget;
class CGlobalLogic;
class CVToolBtnPanel;
class CVideoWnd;
class QLineEdit;
class QToolButton;

// The editor of one tour project: its name, stay time and split, and the
// channel and stream each of its 64 windows shows, bound by double-clicking
// a channel or a saved view in the device tree. Save stores the project in
// the tour store, from which the tour runner switches the live windows.
class CTourProjectConfig : public QDialog {
  Q_OBJECT

public:
  static constexpr int kWindows = TARSK_PROJECT_WINDOWS;
  static constexpr int kMinStay = 5;
  static constexpr int kMaxStay = 120;
  static constexpr int kNameCharacters = 32;

  explicit CTourProjectConfig(QWidget* parent = nullptr);

  // Loads the project of that id; -1, or an id the store does not hold,
  // starts a new project.
  void setProject(int projectId);
  // Binds window index to the device's channel and stream; false, with the
  // toast "Channel has been binded!" when another window holds the channel,
  // or silently for an unknown device or an index outside the 64 windows.
  bool bindChannel(int index, long device, int channel, int stream);

  int projectId() const { return m_projectId; }
  const Tarsk_ProjectInfo& project() const { return m_project; }
  QLineEdit* nameField() const { return m_name; }
  QLineEdit* stayField() const { return m_stay; }
  CVideoWnd* grid() const { return m_grid; }
  CDeviceTreeWidget* deviceTree() const { return m_tree; }
  CVToolBtnPanel* splitBar() const { return m_splitBar; }
  QToolButton* saveButton() const { return m_saveButton; }
  QToolButton* continueButton() const { return m_continueButton; }
  QToolButton* cancelButton() const { return m_cancelButton; }
  // The text window index shows.
  QString windowText(int index) const;

signals:
  void projectEdited(Tarsk_ProjectInfo project);

public slots:
  void onSave();
  void onContinue();
  void onBindChannel(long device, int channel, int stream, int source);
  void onBindView(int viewId);
  void onVideoOpration(void* handle, Btn_Type_EX type);

private:
  void buildLayout();
  QToolButton* makeButton(const QString& text, int width, int height);
  void startNewProject(int projectCount);
  void showLoadedWindows();
  void freeWindow(int index);
  void setWindowText(int index, const QString& text);
  // The text of a bound window: "name - " for a single-channel device, else
  // "name - channel -", with a blank after it when the window was bound here
  // rather than loaded; then the stream.
  QString boundText(const Tarsk_DeviceInfo& device, int channel, int stream, bool boundHere) const;
  // Steps 1 to 3 of a save: true when the store took the project.
  bool store();

  CGlobalLogic* m_gateway;  // the gateway, fetched once
  Tarsk_ProjectInfo m_project{};  // the record being edited
  int m_projectId = -1;           // -1 for a new project
  QLineEdit* m_name = nullptr;
  QLineEdit* m_stay = nullptr;
  CVideoWnd* m_grid = nullptr;
  CDeviceTreeWidget* m_tree = nullptr;
  CVToolBtnPanel* m_splitBar = nullptr;
  QToolButton* m_saveButton = nullptr;
  QToolButton* m_continueButton = nullptr;
  QToolButton* m_cancelButton = nullptr;
};
