#pragma once

#include <QPointer>
#include <QToolButton>

// A tool button that shows and hides an attached page with its check state.
class CMyToolButton : public QToolButton {
  Q_OBJECT

public:
  explicit CMyToolButton(const QString& text = QString(), QWidget* parent = nullptr);

  QWidget* page() const { return m_page; }
  void setPage(QWidget* page);

protected:
  void checkStateSet() override;

private:
  QPointer<QWidget> m_page;
};
