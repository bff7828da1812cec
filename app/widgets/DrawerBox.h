/*
 * Holds the headers in order, their pages by position and the pair that is open, and announces a
 * change of drawer before and after it, as a pointer and as an index.
 */
#pragma once

#include <QFrame>
#include <QLayout>
#include <QList>
#include <QMap>

class QVBoxLayout;
class CDrawerBoxItem;

// An accordion: a column of headers, each followed by its page; opening one
// page closes the one that was open.
class CDrawerBox : public QFrame {
  Q_OBJECT

public:
  explicit CDrawerBox(QWidget* parent = nullptr);

  CDrawerBoxItem* addItem(const QString& title, QWidget* page = nullptr);
  void addItem(CDrawerBoxItem* item);
  // Deletes the header, so the caller's pointer is dangling afterwards; null is ignored.
  void removeItem(CDrawerBoxItem* item);

  QList<CDrawerBoxItem*> items() const { return m_items; }
  CDrawerBoxItem* currentItem() const { return m_currentItem; }
  QWidget* currentPage() const { return m_currentPage; }

  void setSizeConstraint(QLayout::SizeConstraint constraint);
  void setLayoutAlignment(Qt::Alignment alignment);
  // Applied as a header is added, so headers already in the box keep their alignment.
  void setItemTextAlignment(Qt::Alignment alignment) { m_itemAlignment = alignment; }
  void setMultiOpen(bool on) { m_multiOpen = on; }

  QSize sizeHint() const override;

signals:
  // Carries the header being left, or null when none was open.
  void currentItemChanging(CDrawerBoxItem* item);
  // The index counts from 0; -1 means no header was open.
  void currentItemChanging(int index);
  void currentItemChanged(CDrawerBoxItem* item);
  void currentItemChanged(int index);

public slots:
  virtual void setCurrentItem(CDrawerBoxItem* item);
  // An index past the last header is ignored.
  virtual void setCurrentItem(int index);

private:
  void openSingle(CDrawerBoxItem* item);
  void rekeyPages();

  QVBoxLayout* m_layout;
  QList<CDrawerBoxItem*> m_items;
  QMap<int, QWidget*> m_pages;  // keyed by the header's 1-based position
  CDrawerBoxItem* m_currentItem = nullptr;
  QWidget* m_currentPage = nullptr;
  bool m_multiOpen = false;
  Qt::Alignment m_itemAlignment = Qt::AlignCenter;
};
