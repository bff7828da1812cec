/*
 * Lets the operator divide totalSizeMB between two line edits and hands the result back in
 * recordSizeMB and pictureSizeMB. The caller must set all three sizes before the dialog is shown,
 * because the show event fills the boxes from them and the handlers clamp against the total. From
 * then on an edit in one box runs that box's handler, which recomputes both sizes and rewrites the
 * other box. Two guard flags keep that rewrite from setting off the other handler in turn. OK
 * accepts once both parts are large enough; Cancel rejects.
 */
#include "DiskPartitionWidget.h"

#include "deviceconfig/framework/ConfigPageLayout.h"
#include "widgets/FancyMessageBox.h"
#include "widgets/FramelessDialogChrome.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QToolButton>

CDiskPartitionWidget::CDiskPartitionWidget(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
  setObjectName(QStringLiteral("CDiskPartitionWidget"));
  // The title keeps the device family's own spelling.
  setWindowTitle(tr("Partiton"));
  m_chrome = new CFramelessDialogChrome(this, CFramelessDialogChrome::GreyBand151, true);
  buildForm();
  resize(kWidth, kHeight);
  connect(m_picture, &QLineEdit::textChanged, this, &CDiskPartitionWidget::onPicPartitionChanged);
  connect(m_record, &QLineEdit::textChanged, this, &CDiskPartitionWidget::onRecPartitionChanged);
  connect(m_ok, &QToolButton::clicked, this, &CDiskPartitionWidget::onBtnOK);
  connect(m_cancel, &QToolButton::clicked, this, &CDiskPartitionWidget::onBtnCancel);
}

void CDiskPartitionWidget::buildForm()
{
  auto* grid = new QGridLayout(this);
  // Below the title band.
  grid->setContentsMargins(30, 50, 30, 15);
  grid->setHorizontalSpacing(10);
  grid->setVerticalSpacing(10);
  const auto row = [this, grid](int at, const QString& text, const char* labelName, const char* editName) {
    auto* label = new QLabel(text, this);
    label->setObjectName(QLatin1String(labelName));
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QLatin1String(editName));
    edit->setAccessibleName(text);
    edit->setContextMenuPolicy(Qt::NoContextMenu);
    grid->addWidget(label, at, 0);
    grid->addWidget(edit, at, 1);
    grid->addWidget(new QLabel(QStringLiteral("M"), this), at, 2);
    return edit;
  };
  m_record = row(0, tr("Record Partition"), "labelRecordPartition", "lineEditRecordPartition");
  m_picture = row(1, tr("Picture Partition"), "labelPicturePartition", "lineEditPicturePartition");
  // Styled by the skin as the program's dialog buttons.
  m_ok = CConfigPageLayout::commonButton(tr("OK"), this);
  m_ok->setAccessibleName(m_ok->text());
  m_cancel = CConfigPageLayout::commonButton(tr("Cancel"), this);
  m_cancel->setAccessibleName(m_cancel->text());
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(m_ok);
  buttons->addSpacing(20);
  buttons->addWidget(m_cancel);
  buttons->addStretch(1);
  // Row 2 holds nothing and takes the spare height, which keeps the buttons in row 3 at the
  // bottom.
  grid->setRowStretch(2, 1);
  grid->addLayout(buttons, 3, 0, 1, 3);
}

// Refills the boxes each time the dialog is shown, so one object can serve several disks. With the
// guards up, a changed record text runs onRecPartitionChanged, which resets pictureSizeMB to total
// minus record before the picture line reads it.
bool CDiskPartitionWidget::event(QEvent* event)
{
  if (event->type() == QEvent::Show) {
    m_recordGuard = true;
    m_pictureGuard = true;
    m_record->setText(QString::number(recordSizeMB));
    m_picture->setText(QString::number(pictureSizeMB));
  }
  return QDialog::event(event);
}

void CDiskPartitionWidget::paintEvent(QPaintEvent*)
{
  QPainter painter(this);
  m_chrome->paintBand(painter);
}

void CDiskPartitionWidget::write(QLineEdit* box, int value)
{
  box->setText(QString::number(value));
}

// Text that is no number, an empty box included, counts as 0 through toInt(). With a total of
// 10240, typing 2048 leaves 8192 for the record part, and typing 20000 is cut to 10240 and 0.
void CDiskPartitionWidget::onPicPartitionChanged(const QString& text)
{
  if (!m_pictureGuard)
    return;
  m_recordGuard = false;
  const int typed = text.toInt();
  if (typed < 0) {
    recordSizeMB = totalSizeMB;
    pictureSizeMB = 0;
    write(m_record, recordSizeMB);
    // Rewriting the box being edited enters this handler once more, now with a value in range; the
    // other box already holds the matching number, so it ends there.
    write(m_picture, 0);
  } else if (typed > totalSizeMB) {
    pictureSizeMB = totalSizeMB;
    recordSizeMB = 0;
    write(m_record, 0);
    write(m_picture, totalSizeMB);
  } else {
    pictureSizeMB = typed;
    recordSizeMB = totalSizeMB - typed;
    write(m_record, recordSizeMB);
  }
  m_recordGuard = true;
}

// Mirror image of onPicPartitionChanged: here the record part leads and the picture part takes
// what remains.
void CDiskPartitionWidget::onRecPartitionChanged(const QString& text)
{
  if (!m_recordGuard)
    return;
  m_pictureGuard = false;
  const int typed = text.toInt();
  if (typed < 0) {
    recordSizeMB = 0;
    pictureSizeMB = totalSizeMB;
    write(m_record, 0);
    write(m_picture, totalSizeMB);
  } else if (typed > totalSizeMB) {
    recordSizeMB = totalSizeMB;
    pictureSizeMB = 0;
    write(m_record, totalSizeMB);
    write(m_picture, 0);
  } else {
    recordSizeMB = typed;
    pictureSizeMB = totalSizeMB - typed;
    write(m_picture, pictureSizeMB);
  }
  m_pictureGuard = true;
}

// A refusal leaves the dialog open with the typed sizes in place. As the two parts add up to the
// total, a disk below 2048 MB cannot pass both tests.
void CDiskPartitionWidget::onBtnOK()
{
  if (recordSizeMB < kLeastPartitionMB) {
    FancyMessageBox::showMessage(tr("Record partition size can not be less than 1G"));
    return;
  }
  if (pictureSizeMB < kLeastPartitionMB) {
    FancyMessageBox::showMessage(tr("Snap partition size can not be less than 1G"));
    return;
  }
  accept();
}

void CDiskPartitionWidget::onBtnCancel()
{
  reject();
}
