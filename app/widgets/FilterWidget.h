#pragma once

#include <QWidget>

class HintLineEdit;
class IconButton;

// The search box: an edit field with the placeholder "Filter" and a clear button
// that fades in while there is text; reports only the user's own edits.
class FilterWidget : public QWidget {
  Q_OBJECT

public:
  // Mode 0 keeps the box at the right end of its row; any other value fills it.
  explicit FilterWidget(QWidget* parent = nullptr, int layoutMode = 0);

  QString text() const;
  void setText(const QString& text);
  bool mouseFocusOnly() const;
  void setMouseFocusOnly(bool on);
  void setBoxHeight(int height);

  HintLineEdit* lineEdit() const { return m_edit; }
  IconButton* clearButton() const { return m_button; }

signals:
  void filterChanged(const QString& text);

public slots:
  void reset();
  void checkButton(const QString& text);

protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void setTexts();
  QIcon clearIcon() const;

  HintLineEdit* m_edit;
  IconButton* m_button;
  QString m_previousText;
};
