/*
 * Lays out a picture box, a column of facts about the snapshot and a row with the folder and two
 * buttons, then fills them for one picture file. The constructor builds the widgets once;
 * setPicture loads the file and writes the labels; showEvent draws the image. Drawing waits for
 * the show because the scaling depends on the label's width, so setPicture has to come before the
 * dialog is shown. m_loaded and m_image carry the result from one step to the other.
 */
#include "CaptureDialog.h"

#include "gateway/FixedText.h"
#include "gateway/GlobalLogic.h"

#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <cstring>

CCaptureDialog::CCaptureDialog(QWidget* parent) : QDialog(parent)
{
  // Has to run first: the connects below use the buttons it creates.
  buildForm();
  setObjectName("CaptureDlg");
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  setWindowTitle(tr("Capture Infomation"));
  setFixedSize(731, 460);
  connect(m_toolButtonSave, &QToolButton::clicked, this, &CCaptureDialog::onSavePicure);
  connect(m_toolButtonCancel, &QToolButton::clicked, this, &CCaptureDialog::onCancel);
}

void CCaptureDialog::buildForm()
{
  buildPictureBox();
  buildInfoGrid();
  buildSaveRow();
}

void CCaptureDialog::buildPictureBox()
{
  m_groupBoxPic = new QGroupBox(this);
  m_groupBoxPic->setObjectName("groupBoxPic");
  m_groupBoxPic->setGeometry(10, 0, 491, 411);
  auto* holder = new QWidget(m_groupBoxPic);
  holder->setGeometry(10, 20, 471, 381);
  auto* layout = new QVBoxLayout(holder);
  layout->setContentsMargins(0, 0, 0, 0);
  m_picture = new QLabel(holder);
  m_picture->setObjectName("Picture");
  m_picture->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  layout->addWidget(m_picture);
}

void CCaptureDialog::buildInfoGrid()
{
  auto* grid = new QWidget(this);
  grid->setGeometry(510, 40, 206, 371);
  auto* layout = new QGridLayout(grid);
  layout->setContentsMargins(0, 0, 0, 0);
  m_labelDeviceName = addInfoRow(grid, 0, tr("Device:"), "labelDeviceName");
  m_labelChannel = addInfoRow(grid, 1, tr("Channel:"), "labelChannel");
  m_labelDateTime = addInfoRow(grid, 2, tr("Time:"), "labelDateTime");
  m_labelFormat = addInfoRow(grid, 3, tr("Format:"), "labelFormat");
  // Also the starting value that formatOfPath hands back while no path has suggested a format.
  m_labelFormat->setText("BMP");
  m_labelSize = addInfoRow(grid, 4, tr("Size:"), "labelSize");
}

QLabel* CCaptureDialog::addInfoRow(QWidget* grid, int row, const QString& caption, const char* objectName)
{
  // The cast is unchecked: the caller must already have given grid a QGridLayout, as buildInfoGrid
  // does before its first row.
  auto* layout = static_cast<QGridLayout*>(grid->layout());
  layout->addWidget(new QLabel(caption, grid), row, 0);
  auto* value = new QLabel(grid);
  value->setObjectName(objectName);
  // Device names come from the device: never rich text.
  value->setTextFormat(Qt::PlainText);
  layout->addWidget(value, row, 1);
  return value;
}

void CCaptureDialog::buildSaveRow()
{
  auto* row = new QWidget(this);
  row->setGeometry(10, 420, 701, 32);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new QLabel(tr("Save Path:"), row));
  m_lineEditSavePath = new QLineEdit(row);
  m_lineEditSavePath->setObjectName("lineEditSavePath");
  // The folder is only displayed; setPicture fills it in and the operator cannot edit it.
  m_lineEditSavePath->setEnabled(false);
  m_lineEditSavePath->setReadOnly(true);
  m_lineEditSavePath->setMinimumWidth(300);
  layout->addWidget(m_lineEditSavePath);
  m_toolButtonSave = new QToolButton(row);
  m_toolButtonSave->setText(tr("Save"));
  m_toolButtonCancel = new QToolButton(row);
  m_toolButtonCancel->setText(tr("Cancel"));
  for (QToolButton* button : {m_toolButtonSave, m_toolButtonCancel}) {
    button->setMinimumSize(75, 30);
    button->setObjectName("CommonToolButton");
    layout->addWidget(button);
  }
}

// Device, channel and path are set before the load is tried, so they describe the new picture even
// when -1 is returned. The remaining labels change only after a successful load.
int CCaptureDialog::setPicture(long device, int channel, int /*value*/, const QString& path)
{
  showDeviceName(device);
  // Channels count from 0 in the code and from 1 on screen: channel 0 shows as 1.
  m_labelChannel->setText(QString::number(channel + 1));
  m_path = path;
  QImage image;
  if (path.isEmpty() || !image.load(path)) {
    // m_image may still hold an earlier picture; the flag keeps showEvent from scaling it.
    m_loaded = false;
    return -1;
  }
  m_image = image;
  m_loaded = true;
  // For "/pics/a.bmp" the box is titled "a.bmp" and the save path below reads "/pics".
  m_groupBoxPic->setTitle(path.mid(path.lastIndexOf('/') + 1));
  m_labelDateTime->setText(QDateTime::currentDateTime().toString("yyyy-MM-dd,hh:mm:ss"));
  // The label's own text goes in as the fallback, so a path that suggests no format leaves it
  // unchanged.
  m_labelFormat->setText(formatOfPath(path, m_labelFormat->text()));
  m_labelSize->setText(QString("%1*%2").arg(m_image.width()).arg(m_image.height()));
  m_lineEditSavePath->setText(path.left(path.lastIndexOf('/')));
  return 0;
}

void CCaptureDialog::showDeviceName(long device)
{
  Tarsk_DeviceInfo info;
  // Zeroed first, so that a lookup which fills in nothing leaves an empty name instead of stray
  // memory.
  std::memset(&info, 0, sizeof(info));
  CGlobalLogic::instance()->getDeviceInfo(static_cast<int>(device), &info);
  m_labelDeviceName->setText(fixedText(info.Name, sizeof(info.Name)));
}

QString CCaptureDialog::formatOfPath(const QString& path, const QString& previous)
{
  if (path.contains("bmp") || path.contains("BMP"))
    return "BMP";
  if (path.contains("jpg") || path.contains("jpeg"))
    return "JPG";
  if (path.contains("png"))
    return "PNG";
  return previous;
}

void CCaptureDialog::onSavePicure()
{
  accept();
}

void CCaptureDialog::onCancel()
{
  close();
}

void CCaptureDialog::showEvent(QShowEvent* event)
{
  QDialog::showEvent(event);
  // The null check also protects the division by the image width in scalePictureToLabel, since a
  // null image is 0 wide.
  if (!m_image.isNull() && m_loaded)
    scalePictureToLabel();
}

void CCaptureDialog::scalePictureToLabel()
{
  const int width = m_picture->width();
  // The height follows from the label's width and the picture's proportions: a 1920 by 1080 image
  // in a label 471 wide gives 0.5625 * 471 = 264.9, cut to 264. The division is done in double
  // because integer division would give 0 for any picture wider than high.
  const int height = static_cast<int>(std::trunc(double(m_image.height()) / m_image.width() * width));
  m_picture->setFixedSize(width, height);
  // The proportions are already in width and height, so the aspect ratio can be ignored here and
  // the pixmap fills the label exactly.
  m_picture->setPixmap(QPixmap::fromImage(m_image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::FastTransformation)));
}
