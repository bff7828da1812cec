#pragma once

#include <QLabel>

// The title of a video cell: device and channel names, which may be longer
// than a small cell's title bar leaves room for beside its buttons. It
// keeps the whole text, takes only the room the buttons leave and then ends
// the text with an ellipsis instead of cutting it off mid-letter.
class CCellTitleLabel : public QLabel {
  Q_OBJECT

public:
  explicit CCellTitleLabel(QWidget* parent);

  QSize minimumSizeHint() const override;
  // The text as it is painted in the label's present width.
  QString shownText() const;
  // The least width in which the title still tells the cell apart: its
  // channel's name whole (a camera's title is its name alone).
  int readableWidth() const;
  // The width in which the whole title shows.
  int wholeWidth() const;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  int widthFor(const QString& shown) const;
};
