#pragma once

#include "SystemStateReader.h"

#include <QWidget>

#include <cstdint>
#include <memory>

class QLabel;

// The small status block of the live-view page: once a second while it is
// shown, the CPU use of this program, of the whole machine and this
// program's resident memory. It keeps only the previous readings the next
// difference needs.
class CSystemState : public QWidget {
  Q_OBJECT

public:
  // Without a reader it reads /proc.
  explicit CSystemState(QWidget* parent = nullptr, std::unique_ptr<CSystemStateReader> reader = nullptr);
  ~CSystemState() override;

  // What a tick of the timer does: reads and shows the three figures.
  void refresh();

  QLabel* processCpuLabel() const { return m_processCpu; }
  QLabel* allCpuLabel() const { return m_allCpu; }
  QLabel* memoryLabel() const { return m_memory; }
  // The tick's timer while the block is shown, else 0.
  int timerId() const { return m_timerId; }

protected:
  void timerEvent(QTimerEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

private:
  void buildLabels();
  void takeFirstReadings();
  void showProcessCpu();
  // The share of one processor's time that this process used since the last
  // reading, divided by the processors; -1 when it cannot be told.
  int processCpuPercent();
  void showAllCpu();
  void showMemory();

  std::unique_ptr<CSystemStateReader> m_reader;
  QLabel* m_processCpu = nullptr;
  QLabel* m_allCpu = nullptr;
  QLabel* m_memory = nullptr;
  int m_timerId = 0;
  uint64_t m_lastUptimeMs = 0;
  uint64_t m_lastProcessCpuMs = 0;
  uint64_t m_lastTotal = 0;
  uint64_t m_lastBusy = 0;
};
