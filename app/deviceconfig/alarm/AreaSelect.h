// The region dialog "Area Selection Setting": the motion grid over a
// snapshot of the channel. It keeps the region (rows, columns and 32 masks,
// mask i is row i, bit j column j) between openings: each opening shows it
// in the grid, OK takes the grid back into the masks, Cancel drops the
// grid's edits. The page loads the region into it and copies it out when it
// saves.
#pragma once

#include <QDialog>

#include <array>

class CFramelessDialogChrome;
class CMotionDetectArea;
class QLabel;
class QToolButton;

class CAreaSelect : public QDialog {
  Q_OBJECT

public:
  static constexpr int kMasks = 32;
  static constexpr int kMaskBytes = 4 * kMasks;
  static constexpr int kMostRows = 32;
  static constexpr int kMostColumns = 32;  // the bits of a mask

  explicit CAreaSelect(QWidget* parent = nullptr);
  ~CAreaSelect() override;

  // Takes the region when rows and columns both lie in 1..32 (as int32s:
  // a mask row holds 32 bits, and the record holds 32 masks); then the
  // masks of the rows from masks, the rest cleared. False, and nothing
  // changes, otherwise.
  bool setAreaMasks(qint32 rows, qint32 columns, const quint32* masks);
  // The backdrop of the next opening.
  void setBackgroundPicture(const QString& path);
  // All 32 masks.
  void copyAreaMasks(quint32* destination) const;

  int regionRows() const { return m_rows; }
  int regionColumns() const { return m_columns; }
  quint32 mask(int row) const { return row >= 0 && row < kMasks ? m_masks[size_t(row)] : 0; }
  CMotionDetectArea* grid() const { return m_grid; }
  QToolButton* selectAllButton() const { return m_selectAll; }
  QToolButton* okButton() const { return m_ok; }
  QToolButton* cancelButton() const { return m_cancel; }

public slots:
  void onbtnOK();
  void onbtnCancel();
  void onSelectAll();

protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  void buildForm();
  // The region into the grid.
  void fillGrid();

  CFramelessDialogChrome* m_chrome;
  QLabel* m_placeholder;
  CMotionDetectArea* m_grid = nullptr;
  QToolButton* m_selectAll;
  QToolButton* m_ok;
  QToolButton* m_cancel;
  int m_rows = 0;
  int m_columns = 0;
  std::array<quint32, kMasks> m_masks{};
};
