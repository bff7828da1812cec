#pragma once

#include <QTableView>

class QLabel;
class QMovie;

// A table view that covers itself with a centred loading animation while it is
// disabled: a page shows "busy" over a table simply by disabling it.
class CLoadingTableView : public QTableView {
  Q_OBJECT

public:
  explicit CLoadingTableView(QWidget* parent = nullptr);

  QWidget* overlay() const { return m_overlay; }
  QLabel* animationLabel() const { return m_label; }
  QMovie* animation() const { return m_movie; }

  static constexpr int kAnimationSize = 124;

signals:
  void showLoading();
  void hideLoading();

protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void followEnabledState();

  QWidget* m_overlay;
  QLabel* m_label;
  QMovie* m_movie;
};
