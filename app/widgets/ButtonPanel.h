#pragma once

#include <QButtonGroup>
#include <QIcon>
#include <QSize>
#include <QString>
#include <QWidget>

class QFrame;
class QGroupBox;
class QHBoxLayout;
class QLabel;

// A titled group of large tool buttons, text under the icon, packed to the
// left; the line under them describes the button under the pointer. The home
// page and the device configuration panel build their groups from it.
class CButtonPanel : public QWidget {
  Q_OBJECT

public:
  static constexpr int kLongTextLength = 14;  // longer texts are broken into two lines
  static constexpr int kEarliestBreak = 5;    // the first blank at or after it takes the break

  explicit CButtonPanel(QWidget* parent = nullptr);

  // Adds a button and returns its id: the given one, or for -1 the next
  // number of the running count that every panel of the process shares.
  int addButton(const QString& text, const QString& tipText, const QIcon& icon, int id = -1,
                const QSize& buttonSize = QSize(100, 100));
  void setTitle(const QString& text);
  void setButtonHidden(int id, bool hidden);

  // The text as a button shows it: a long text goes onto two lines before
  // its first blank from the sixth character on.
  static QString buttonText(const QString& text);

  QButtonGroup* buttonGroup() { return &m_buttonGroup; }
  QLabel* tipLine() const { return m_tipLine; }

signals:
  void btnClicked(int id);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void buildLayout();

  QButtonGroup m_buttonGroup;   // every button of the panel under its id
  QHBoxLayout* m_buttonRow;     // the buttons, then the filler
  QGroupBox* m_groupBox;        // carries the title
  QLabel* m_tipLine;            // what the button under the pointer does
  QFrame* m_filler;             // keeps the buttons at the left

  static int s_runningNumber;   // the next id for a button added without one
};
