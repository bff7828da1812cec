#pragma once

#include "TitleBar.h"

// The title bar of the floating panels and TV-wall dialogs: centred title, no
// minimise button; maximise fills the screen's free area, close hides the host.
class CDialogTitle : public CTitleBar {
  Q_OBJECT

public:
  explicit CDialogTitle(QWidget* host);

  void setSkin(const QString& skinFolder);

signals:
  void closed();

public slots:
  void onMinimal() override;
  void onMaxNormal(bool maximize) override;
  void onClose() override;

public:
  using CTitleBar::onMaxNormal;

private:
  QString m_skinFolder;
};
