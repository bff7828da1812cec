#include "SystemState.h"

#include "common/ProgramDir.h"
#include "gateway/AppVersionInfo.h"

#include <QGridLayout>
#include <QLabel>
#include <QPalette>
#include <QTimerEvent>

namespace {

const int kTickMs = 1000;

QString percentText(uint64_t percent)
{
  return QStringLiteral("   %1%").arg(percent);
}

// The name in the installed version file; a reader of its own, since the
// shared one starts update checks through the core.
QString applicationName()
{
  return CAppVersionInfo(CProgramDir::FilePath(QStringLiteral("version.txt"))).appName();
}

}  // namespace

CSystemState::CSystemState(QWidget* parent, std::unique_ptr<CSystemStateReader> reader)
    : QWidget(parent), m_reader(reader ? std::move(reader) : std::make_unique<CSystemStateReader>())
{
  setFixedSize(210, 65);
  buildLabels();
  takeFirstReadings();
}

CSystemState::~CSystemState() = default;

void CSystemState::buildLabels()
{
  m_processCpu = new QLabel(this);
  m_allCpu = new QLabel(this);
  m_memory = new QLabel(this);
  QLabel* captions[] = {new QLabel(applicationName() + QLatin1Char(' ') + tr("CPU State: "), this),
                        new QLabel(tr("ALL CPU State: "), this), new QLabel(tr("Memory State: "), this)};
  QLabel* values[] = {m_processCpu, m_allCpu, m_memory};
  auto* layout = new QGridLayout(this);
  layout->setSpacing(0);
  for (int row = 0; row < 3; ++row) {
    for (QLabel* label : {captions[row], values[row]}) {
      label->setFixedHeight(18);
      label->setTextFormat(Qt::PlainText);
      QPalette palette = label->palette();
      palette.setColor(QPalette::Window, QColor(0, 0, 0, 255));
      palette.setColor(QPalette::WindowText, QColor(0, 0, 0, 255));
      label->setPalette(palette);
    }
    layout->addWidget(captions[row], row, 0);
    layout->addWidget(values[row], row, 1);
  }
}

// The figures tick only while someone can see them; each showing starts
// with fresh readings, so that its first tick shows the use of its own
// second and not the time the block was hidden.
void CSystemState::showEvent(QShowEvent* event)
{
  QWidget::showEvent(event);
  if (m_timerId != 0)
    return;
  takeFirstReadings();
  m_timerId = startTimer(kTickMs);
}

void CSystemState::hideEvent(QHideEvent* event)
{
  QWidget::hideEvent(event);
  if (m_timerId == 0)
    return;
  killTimer(m_timerId);
  m_timerId = 0;
}

// Readings at construction and at each showing, so that the first tick
// shows the use of its own second and not a whole life's CPU time against
// nothing.
void CSystemState::takeFirstReadings()
{
  m_reader->uptimeMs(&m_lastUptimeMs);
  m_reader->processCpuMs(&m_lastProcessCpuMs);
  m_reader->systemTimes(&m_lastTotal, &m_lastBusy);
}

void CSystemState::timerEvent(QTimerEvent* event)
{
  if (event->timerId() == m_timerId)
    refresh();
}

void CSystemState::refresh()
{
  showProcessCpu();
  showAllCpu();
  showMemory();
}

void CSystemState::showProcessCpu()
{
  const int percent = processCpuPercent();
  if (percent >= 0)
    m_processCpu->setText(percentText(uint64_t(percent)));
}

int CSystemState::processCpuPercent()
{
  const int processors = m_reader->processors();
  uint64_t now = 0;
  if (!m_reader->uptimeMs(&now))
    return -1;
  const uint64_t lastUptime = m_lastUptimeMs;
  m_lastUptimeMs = now;
  uint64_t cpu = 0;
  if (!m_reader->processCpuMs(&cpu))
    return -1;
  const uint64_t previous = m_lastProcessCpuMs;
  m_lastProcessCpuMs = cpu;
  // Two ticks within the clock's resolution tell nothing (and would divide
  // by zero): the last figure stays.
  if (now <= lastUptime || cpu < previous)
    return -1;
  const uint64_t elapsed = now - lastUptime;
  const uint64_t percent = (cpu - previous) * 100 / elapsed / uint64_t(processors);
  return percent > 100 ? 0 : int(percent);
}

void CSystemState::showAllCpu()
{
  uint64_t total = 0;
  uint64_t busy = 0;
  if (!m_reader->systemTimes(&total, &busy))
    return;
  const uint64_t lastTotal = m_lastTotal;
  const uint64_t lastBusy = m_lastBusy;
  m_lastTotal = total;
  m_lastBusy = busy;
  if (total <= lastTotal || busy < lastBusy)
    return;
  const uint64_t percent = (busy - lastBusy) * 100 / (total - lastTotal);
  if (percent <= 100)
    m_allCpu->setText(percentText(percent));
}

void CSystemState::showMemory()
{
  uint64_t bytes = 0;
  m_memory->setText(m_reader->residentBytes(&bytes) ? QStringLiteral("   %1MB").arg(bytes >> 20) : QString());
}
