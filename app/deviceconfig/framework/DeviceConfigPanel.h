// The function panel, the hub's first page: three groups of function buttons
// from which the operator opens the pages of the bound device or channel.
// It is itself a page of type 0: it loads the device's ability record and
// shows each button by the device record, the channel and the abilities.
// Binding a pair publishes the bound-device state (BoundDevice.h).
#pragma once

#include "ConfigPageBase.h"

class CButtonPanel;

class CDeviceConfigPanel : public CConfigPageBase {
  Q_OBJECT

public:
  explicit CDeviceConfigPanel(QWidget* parent = nullptr);

  // Adds a function button to a group (ConfigButtonGroup) under its id;
  // -1 and nothing added for another group.
  int addFunctionButton(int group, const QString& text, const QString& description, const QString& icon,
                        int functionId);
  CButtonPanel* group(int group) const;
  // Whether the button of the function id is shown in its group.
  bool isButtonShown(int functionId) const;
  long boundDevice() const { return m_device; }

signals:
  void functionSelected(int functionId);
  // The bound device's abilities arrived (g_deviceAbility holds them).
  void abilitiesChanged();

public slots:
  void onBindDeviceChannel(long device, int channel);
  void onUpdateConfig(int type, long device, int channel, char* data) override;
  void onUpdateDeviceUpgradeProgress(long device, long handle, int mode, int progress, int state, int error);

private:
  // What the visibility rules read: the chosen channel, the device's type
  // and counts, and its abilities.
  struct Facts {
    int channel;
    bool singleChannelKind;  // device type 2
    int analog;
    int alarmInputs;
    int alarmOutputs;
    bool channelChosen() const { return channel >= 0; }
  };
  static Facts boundFacts();
  void setShown(int functionId, bool shown);
  void setGroupsEnabled(bool enabled);
  void applyBindingRules(const Facts& facts);
  void applyAbilityRules(const Facts& facts);
  bool alarmInputShown(const Facts& facts) const;
  bool alarmOutputShown(const Facts& facts) const;

  CButtonPanel* m_general;
  CButtonPanel* m_alarm;
  CButtonPanel* m_storage;
  long m_device = 0;  // the pair the last binding named
};
