#pragma once

#include <QHash>
#include <QObject>
#include <QVector>

class QWidget;

// Counts the paint events of a set of widgets. It watches the whole
// application because the player's render bridge, which paints the pictures,
// is itself a filter on each frame that takes the paint event and puts itself
// first again with every picture; the application's filters see each paint
// before any filter of the frame does.
class CPaintCounter : public QObject {
public:
  explicit CPaintCounter(const QVector<QWidget*>& widgets);
  ~CPaintCounter() override;

  const QVector<quint64>& paints() const { return m_paints; }
  quint64 total() const;
  void reset();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  QHash<QObject*, int> m_indexOf;
  QVector<quint64> m_paints;
};
