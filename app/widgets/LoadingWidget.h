#pragma once

#include <QWidget>

class QLabel;
class QMovie;
class QProgressBar;

// Base of the pages that wait for a device: while the page is disabled an
// overlay with a turning animation covers it, and the same overlay shows the
// progress of a firmware upgrade.
class CLoadingWidget : public QWidget {
  Q_OBJECT

public:
  explicit CLoadingWidget(QWidget* parent = nullptr);

  // Takes one upgrade report of the gateway as it arrives; only the device,
  // the progress and the state are read.
  void onUpgradeProgress(long device, long second, int third, int progress, int state, int sixth);

  QWidget* overlay() const { return m_overlay; }
  QLabel* animationLabel() const { return m_animationLabel; }
  QMovie* animation() const { return m_movie; }
  QLabel* upgradeLabel() const { return m_upgradeLabel; }
  QProgressBar* progressBar() const { return m_progressBar; }

  static constexpr int kAnimationSize = 124;

signals:
  void showLoading();
  void hideLoading();
  void showUpgrading();
  void hideUpgrading();

public slots:
  void onShowUpgrading();
  void onHideUpgrading();

protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void buildOverlay();
  void showStage(const QString& text, int minimum, int maximum, int progress);
  void finishUpgrade(long device, const QString& outcome);

  QWidget* m_overlay;
  QLabel* m_upgradeLabel;
  QProgressBar* m_progressBar;
  QLabel* m_animationLabel;
  QMovie* m_movie;
};
