#include "WaitingWidget.h"

#include "widgets/DesktopPlacement.h"

#include <QGridLayout>
#include <QLabel>
#include <QTimerEvent>
#include <QToolButton>

namespace WaitingWidgetFile {

// Wide enough for a short unit name; a longer one widens the column.
constexpr int kTimerMaxWidth = 60;

}  // namespace WaitingWidgetFile

CWaitingWidget::CWaitingWidget(int seconds, const QString& message, QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint), m_initialSeconds(seconds), m_remainingSeconds(seconds)
{
  setObjectName(QStringLiteral("WaitingWidget"));
  buildForm();
  m_labelContent->setText(message);
  fitTimerWidth();
  showRemaining();
  setWindowTitle(QString());
  resize(kWidth, kHeight);
  CDesktopPlacement::centre(this);
  connect(m_buttonCancel, &QToolButton::clicked, this, &CWaitingWidget::onCancel);
}

CWaitingWidget::~CWaitingWidget()
{
  killCountdownTimer();
}

void CWaitingWidget::buildForm()
{
  m_labelContent = new QLabel(this);
  m_labelContent->setObjectName(QStringLiteral("labelContent"));
  m_labelContent->setTextFormat(Qt::PlainText);
  m_labelContent->setWordWrap(true);
  m_labelContent->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  m_labelTimer = new QLabel(this);
  m_labelTimer->setObjectName(QStringLiteral("labelTimer"));
  m_labelTimer->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  m_buttonCancel = new QToolButton(this);
  m_buttonCancel->setObjectName(QStringLiteral("toolButtonCancel"));
  m_buttonCancel->setText(tr("Cancel"));
  m_buttonCancel->setMinimumSize(80, 25);

  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(10, 6, 10, 6);
  grid->setHorizontalSpacing(8);
  grid->setVerticalSpacing(2);
  grid->addWidget(m_labelContent, 0, 0, 1, 3);
  grid->setColumnStretch(0, 1);
  grid->addWidget(m_labelTimer, 1, 1);
  grid->addWidget(m_buttonCancel, 1, 2);
}

QString CWaitingWidget::countdownText(int seconds)
{
  return QStringLiteral("%1(%2)").arg(seconds).arg(tr("Seconds"));
}

// The countdown column stays as narrow as it can; it widens only as far as
// the text of the first number needs in this font and language, so that
// neither a long unit name is cut off nor the column moves while counting.
void CWaitingWidget::fitTimerWidth()
{
  m_labelTimer->ensurePolished();
  const int needed = m_labelTimer->fontMetrics().horizontalAdvance(countdownText(m_initialSeconds)) +
                     m_labelTimer->contentsMargins().left() + m_labelTimer->contentsMargins().right() + 2;
  m_labelTimer->setMinimumWidth(needed);
  m_labelTimer->setMaximumWidth(qMax(needed, WaitingWidgetFile::kTimerMaxWidth));
}

void CWaitingWidget::showRemaining()
{
  m_labelTimer->setText(countdownText(m_remainingSeconds));
}

void CWaitingWidget::start()
{
  killCountdownTimer();
  m_remainingSeconds = m_initialSeconds;
  showRemaining();
  m_timerId = startTimer(kTickMs);
}

void CWaitingWidget::stop()
{
  killCountdownTimer();
  m_remainingSeconds = 0;
}

void CWaitingWidget::setContent(const QString& message)
{
  m_labelContent->setText(message);
}

void CWaitingWidget::killCountdownTimer()
{
  if (m_timerId == 0)
    return;
  killTimer(m_timerId);
  m_timerId = 0;
}

void CWaitingWidget::timerEvent(QTimerEvent* event)
{
  if (event->timerId() != m_timerId) {
    QDialog::timerEvent(event);
    return;
  }
  --m_remainingSeconds;
  showRemaining();
  if (m_remainingSeconds > 0)
    return;
  killCountdownTimer();
  // Hidden first: the modal run ends when control is back in its loop, so
  // the receivers of the signal still run inside it.
  hide();
  emit sig_timeout();
}

void CWaitingWidget::onCancel()
{
  stop();
  hide();
}

void CWaitingWidget::reject()
{
  onCancel();
  QDialog::reject();
}
