/*
 * Lays a channel's title, clock text and mask rectangles as widgets over a preview picture and
 * turns their pixel places into record coordinates and back. Plain settings are bound to record
 * rows in describeRecord; what has no control of its own goes through raw rows. On a load the rows
 * set the controls first, then fill places the widgets and remembers where each one landed. On a
 * save store converts only what has left its remembered place and redraws the title bitmap only
 * after an edit. m_channel picks the block and the title slot, so onDeviceChanged has to set it
 * before a load; m_filling keeps the title checks quiet while the rows write.
 */
#include "OutputModeConfig.h"

#include "ChannelNameSet.h"
#include "OverlayCoordinates.h"
#include "OverlayTimeText.h"
#include "OverplayOSDWidget.h"
#include "RegionalCoverageWidget.h"
#include "deviceconfig/framework/ConfigPageLayout.h"
#include "gateway/GlobalLogic.h"
#include "widgets/FancyMessageBox.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPixmap>
#include <QSlider>
#include <QToolButton>
#include <QtEndian>

namespace output_mode {

// Offsets in a channel's block.
constexpr int kMaskEntry = 0;        // mask k at 28 k
// The entries lie back to back, 28 bytes each: eight mask entries end at 224, the title's ends at
// 252 and the time's at 280, where the overlay text begins.
constexpr int kTitleEntry = 224;
constexpr int kTimeEntry = 252;
constexpr int kOverlayText = 280;
constexpr int kOverlayTextBytes = 80;
// Offsets in an entry.
constexpr int kEntryBytes = 28;
// Four int32, so the edges take bytes 8 to 23 of an entry. The masks use all four; the title and
// time labels use only left and top, the first 8 bytes.
constexpr int kEdges = 8;            // left, top, right, bottom
constexpr int kShown = 25;
// The rest of the record.
constexpr int kFirstCount = 8;
constexpr int kSecondCount = 12;
constexpr int kTransparency = 13584;
constexpr int kAlarmStatus = 13590;
constexpr int kRecordStatus = 13591;
constexpr int kAntiShake = 13598;
// The device's clock and its formats in the general copy.
constexpr int kDate = COutputModeConfig::kGeneralCopy + 8620;
// timeText reads three int32 from each of these: year, month and day at 8620, 8624 and 8628 of the
// general copy, then hour, minute and second at 8636, 8640 and 8644.
constexpr int kTime = COutputModeConfig::kGeneralCopy + 8636;
constexpr int kDateFormat = COutputModeConfig::kGeneralCopy + 8744;
constexpr int kDateSeparator = COutputModeConfig::kGeneralCopy + 8748;
constexpr int kTimeFormat = COutputModeConfig::kGeneralCopy + 8752;

constexpr int kPixelsPerByte = 8;    // a label is 8 pixels a byte of text ...
constexpr int kLabelHeight = 24;     // ... by 24
constexpr int kPreviewWidth = 500;
constexpr int kPreviewHeight = 350;
constexpr int kLowestTransparency = 128;
constexpr int kHighestTransparency = 255;
constexpr int kDialogWidth = 550;
constexpr int kButtonPadding = 32;   // the skin's padding and border beside a button's text
constexpr int kSmallestMask = 25;  // what a mask rectangle can be resized to

// The form's texts are translated in the form's own context.
QString formText(const char* text)
{
  // A null text gives an empty string; buildForm relies on this for the value label and the add
  // button, whose texts it sets itself.
  return text ? QCoreApplication::translate("CEncodeOverlayConfig", text) : QString();
}

// Packs two int32 into 8 bytes, low byte first whatever the host's byte order: 1 and 256 give 01
// 00 00 00 00 01 00 00.
QByteArray le32Pair(int first, int second)
{
  QByteArray bytes(8, '\0');
  qToLittleEndian<qint32>(first, bytes.data());
  qToLittleEndian<qint32>(second, bytes.data() + 4);
  return bytes;
}

bool hasForbiddenCharacter(const QString& text)
{
  return text.contains(QLatin1Char('\\')) || text.contains(QLatin1Char('"'));
}

}  // namespace output_mode

// buildForm has to come before describeRecord and the connects, because both take the control
// pointers it creates. The slider is not connected here; fill does that at the end of the first
// load.
COutputModeConfig::COutputModeConfig(QWidget* parent) : CConfigPageBase(parent)
{
  setObjectName(QStringLiteral("COutputModeConfig"));
  setConfigBuffer(CFG_TYPE_OUTPUT_MODE, kRecordSize);
  buildForm();
  describeRecord();
  connect(m_addMask, &QToolButton::clicked, this, &COutputModeConfig::onAddReginMask);
  connect(m_maskOverlay, &QCheckBox::stateChanged, this, &COutputModeConfig::onReginMaskStateChanged);
  connect(m_enableChannel, &QCheckBox::stateChanged, this, &COutputModeConfig::onChannelStateChanegd);
  connect(m_enableTime, &QCheckBox::stateChanged, this, &COutputModeConfig::onTimeStateChanged);
  connect(m_channelName, &QLineEdit::textChanged, this, &COutputModeConfig::onChannelNameChanged);
  connect(m_setting, &QToolButton::clicked, this, &COutputModeConfig::onChannelNameSetting);
}

COutputModeConfig::~COutputModeConfig() = default;

void COutputModeConfig::buildForm()
{
  using namespace output_mode;
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(10);

  m_formWidget = new QWidget(this);
  // The object name is the same string as the translation context in formText.
  m_formWidget->setObjectName(QStringLiteral("CEncodeOverlayConfig"));
  m_formWidget->setWindowTitle(formText(QT_TRANSLATE_NOOP("CEncodeOverlayConfig", "CEncodeOverlayConfig")));
  auto* form = new QHBoxLayout(m_formWidget);
  form->setContentsMargins(20, 20, 20, 20);
  form->setSpacing(20);

  m_video = new QLabel(formText(QT_TRANSLATE_NOOP("CEncodeOverlayConfig", "Video")), m_formWidget);
  m_video->setObjectName(QStringLiteral("Video"));
  m_video->setFrameShape(QFrame::Box);
  m_video->setFrameShadow(QFrame::Raised);
  m_video->setAlignment(Qt::AlignCenter);
  // The size is fixed because the label and mask positions are worked out against this rectangle;
  // a preview that grew with the page would leave the widgets already placed behind.
  m_video->setFixedSize(kPreviewWidth, kPreviewHeight);
  form->addWidget(m_video, 0, Qt::AlignTop);

  auto* controls = new QGridLayout;
  controls->setHorizontalSpacing(10);
  controls->setVerticalSpacing(12);
  // The three helpers parent their controls to m_formWidget, so fill can switch off the whole form
  // with one setEnabled.
  const auto label = [this](const char* name, const char* text) {
    auto* l = new QLabel(formText(text), m_formWidget);
    l->setObjectName(QLatin1String(name));
    return l;
  };
  const auto box = [this](const char* name, const char* text) {
    auto* b = new QCheckBox(formText(text), m_formWidget);
    b->setObjectName(QLatin1String(name));
    return b;
  };
  const auto tool = [this](const char* name, const char* text) {
    auto* b = new QToolButton(m_formWidget);
    b->setObjectName(QLatin1String(name));
    b->setText(formText(text));
    return b;
  };
  m_nameLabel = label("label", QT_TRANSLATE_NOOP("CEncodeOverlayConfig", "Channel Name"));
  m_channelName = new QLineEdit(m_formWidget);
  m_channelName->setObjectName(QStringLiteral("lineEditChannelName"));
  m_channelName->setAccessibleName(m_nameLabel->text());
  m_settingLabel = label("label_2", QT_TRANSLATE_NOOP("CEncodeOverlayConfig", "Channel Name"));
  m_setting = tool("toolButtonChannelNameSetting", QT_TRANSLATE_NOOP("CEncodeOverlayConfig", "Setting"));
  m_enableChannel = box("checkBoxEnableChannel", QT_TRANSLATE_NOOP("CEncodeOverlayConfig", "Channel Display"));
  m_enableTime = box("checkBoxEnableTime", QT_TRANSLATE_NOOP("CEncodeOverlayConfig", "Time Display"));
  QLabel* transparencyLabel = label("label_4", QT_TRANSLATE_NOOP("CEncodeOverlayConfig", "Transparency"));
  m_transparency = new QSlider(Qt::Horizontal, m_formWidget);
  m_transparency->setObjectName(QStringLiteral("horizontalSliderTransparency"));
  m_transparency->setRange(kLowestTransparency, kHighestTransparency);
  m_transparency->setAccessibleName(transparencyLabel->text());
  m_transparencyValue = label("label_5", nullptr);
  // Stands only until the first load, when fill writes the record's value.
  m_transparencyValue->setText(QStringLiteral("175"));
  m_transparencyValue->setMinimumWidth(30);
  m_recordStatus = box("checkBoxRecordStatus", QT_TRANSLATE_NOOP("CEncodeOverlayConfig", "Record Status"));
  m_alarmStatus = box("checkBoxAlarmStatus", QT_TRANSLATE_NOOP("CEncodeOverlayConfig", "Alarm Status"));
  m_antiShake = box("checkBoxAntiShake", QT_TRANSLATE_NOOP("CEncodeOverlayConfig", "Anti Shake"));
  m_maskOverlay = box("checkBoxReginMaskOverLay", QT_TRANSLATE_NOOP("CEncodeOverlayConfig", "Region Mask Overlay"));
  m_addMask = tool("toolButtonAddReginMask", nullptr);
  m_addMask->setText(QStringLiteral("+"));
  m_addMask->setToolTip(tr("Add a region mask"));
  m_addMask->setAccessibleName(m_addMask->toolTip());

  controls->addWidget(m_nameLabel, 0, 0);
  controls->addWidget(m_channelName, 0, 1, 1, 2);
  controls->addWidget(m_settingLabel, 1, 0);
  controls->addWidget(m_setting, 1, 1);
  controls->addWidget(m_enableChannel, 2, 0, 1, 3);
  controls->addWidget(m_enableTime, 3, 0, 1, 3);
  controls->addWidget(transparencyLabel, 4, 0);
  controls->addWidget(m_transparency, 4, 1);
  controls->addWidget(m_transparencyValue, 4, 2);
  controls->addWidget(m_recordStatus, 5, 0, 1, 3);
  controls->addWidget(m_alarmStatus, 6, 0, 1, 3);
  controls->addWidget(m_antiShake, 7, 0, 1, 3);
  auto* masks = new QHBoxLayout;
  masks->setSpacing(10);
  masks->addWidget(m_maskOverlay);
  masks->addWidget(m_addMask);
  masks->addStretch(1);
  controls->addLayout(masks, 8, 0, 1, 3);
  m_notice = new QLabel(tr("The device keeps no overlay settings for this channel; it cannot be configured here."),
                        m_formWidget);
  m_notice->setObjectName(QStringLiteral("labelNotConfigurable"));
  m_notice->setWordWrap(true);
  m_notice->hide();
  controls->addWidget(m_notice, 9, 0, 1, 3);
  controls->setRowStretch(10, 1);
  controls->setColumnMinimumWidth(1, 150);
  form->addLayout(controls);

  // The items lie over the preview at fixed page coordinates: the form
  // stays at the page's top left whatever the page's size.
  grid->addWidget(m_formWidget, 0, 0, 4, 12, Qt::AlignLeft | Qt::AlignTop);
  grid->setRowStretch(5, 1);
  grid->setColumnStretch(8, 1);
  const QString texts[] = {tr("Apply"), tr("OK"), tr("Cancel")};
  QToolButton* buttons[3];
  for (int i = 0; i < 3; ++i) {
    buttons[i] = CConfigPageLayout::commonButton(texts[i], this);
    // 80 x 35, wider only where a translation needs it.
    buttons[i]->ensurePolished();  // the skin's font and padding
    // A text 60 pixels wide needs 60 + 32 = 92 and widens its button; one of 40 needs 72 and stays
    // at the common 80.
    const int needed = buttons[i]->fontMetrics().horizontalAdvance(texts[i]) + kButtonPadding;
    buttons[i]->setFixedSize(qMax(CConfigPageLayout::kButtonWidth, needed), CConfigPageLayout::kButtonHeight);
    grid->addWidget(buttons[i], 7, 9 + i);
  }
  connect(buttons[0], &QToolButton::clicked, this, &CConfigPageBase::onApply);
  connect(buttons[1], &QToolButton::clicked, this, &CConfigPageBase::onOK);
  connect(buttons[2], &QToolButton::clicked, this, &COutputModeConfig::onCancel);
  addSaveButton(buttons[0]);
  addSaveButton(buttons[1]);
  QWidget::setTabOrder(m_channelName, m_enableChannel);
}

// Ties offsets in the record to controls. Rows with a control need no further code here; the raw
// rows are kept as pointers, because store has to give them their bytes itself. The channel is
// passed as a function, since m_channel changes after the rows are described.
void COutputModeConfig::describeRecord()
{
  using namespace output_mode;
  CRecordForm& f = form();
  // A channel beyond the record's 32 blocks has every block row off: the
  // page cannot save, rather than write into the fields behind the blocks.
  CRecordRows block = f.array(kBlocks, kBlockBytes, kChannels, [this] { return m_channel; });
  // For k = 2 the entry starts at 56 of the block, its edges at 64 and its shown flag at 81.
  for (int k = 0; k < kMasks; ++k) {
    const int entry = kMaskEntry + kEntryBytes * k;
    m_maskEdges[size_t(k)] = &block.raw(entry + kEdges, 16);
    m_maskShown[size_t(k)] = &block.raw(entry + kShown, 1);
  }
  block.flag(kTitleEntry + kShown, m_enableChannel);
  block.flag(kTimeEntry + kShown, m_enableTime);
  // Only left and top get a row. A label's size follows from its text, so no row covers the right
  // and bottom of these two entries and the page does not set them.
  m_titlePosition = &block.raw(kTitleEntry + kEdges, 8);
  m_timePosition = &block.raw(kTimeEntry + kEdges, 8);
  // Read, so that a channel without a block has this row off too.
  block.raw(kOverlayText, kOverlayTextBytes).readOnly();
  CRecordRows title = f.array(kTitleSlots, kTitleSlotBytes, kChannels, [this] { return m_channel; });
  // The row is kept because store asks it whether the title was edited.
  m_titleRow = &title.text(0, kTitleSlotBytes, m_channelName);
  f.int32(kTransparency, m_transparency);
  f.flag(kAlarmStatus, m_alarmStatus);
  f.flag(kRecordStatus, m_recordStatus);
  f.flag(kAntiShake, m_antiShake);
  // Width and height as two int32, then the area for the dots; makeTitleBitmap fills both parts.
  m_bitmap = &f.raw(kBitmap, 8 + kBitmapArea);
  // The operator may type 42 characters; the byte check follows in onChannelNameChanged.
  m_channelName->setMaxLength(kTitleBytes);

  // Set before the rows write the line edit, because that write fires textChanged and would put
  // the device's title through the checks for typed text. Both ways out of fill clear it again.
  f.beforeLoad([this](CRecordBytes&) { m_filling = true; });
  f.afterLoad([this](CRecordBytes& record) { fill(record); });
  f.beforeSave([this](CRecordBytes& record) { store(record); });
}

// Gives -1 for a channel without a block. Test for it before adding an entry offset, or the sum
// points into the front of the record.
int COutputModeConfig::blockOffset() const
{
  return m_channel >= 0 && m_channel < kChannels ? kBlocks + kBlockBytes * m_channel : -1;
}

// In page coordinates, because the labels and masks are children of the page and not of the
// preview label. The form must be laid out for the result to hold.
QRect COutputModeConfig::previewRect() const
{
  return QRect(m_video->mapTo(this, QPoint(0, 0)), m_video->size());
}

void COutputModeConfig::showEvent(QShowEvent* event)
{
  emit capture();
  CConfigPageBase::showEvent(event);
}

void COutputModeConfig::onUpdateConfig(int type, long device, int channel, char* data)
{
  // The base loads the rows, whose hooks fill the items.
  CConfigPageBase::onUpdateConfig(type, device, channel, data);
}

void COutputModeConfig::onSaveConfig()
{
  CConfigPageBase::onSaveConfig();
}

// ---- Loading ---------------------------------------------------------------

void COutputModeConfig::fill(CRecordBytes& record)
{
  using namespace output_mode;
  const bool configurable = blockOffset() >= 0;
  m_notice->setVisible(!configurable);
  m_formWidget->setEnabled(configurable);
  if (!configurable) {
    // The labels and masks belong to the page, not to the form, so disabling the form does not
    // reach them; they would stay on the preview from the channel shown before.
    for (QWidget* item : {static_cast<QWidget*>(m_title), static_cast<QWidget*>(m_time)})
      if (item)
        item->hide();
    for (CRegionalCoverageWidget* mask : m_masks)
      if (mask)
        mask->hide();
    m_filling = false;
    return;
  }
  // The display boxes loaded from the shown flags; their labels follow.
  onChannelStateChanegd(m_enableChannel->checkState());
  showOsd(COverplayOSDWidget::TitleKind);
  onTimeStateChanged(m_enableTime->checkState());
  showOsd(COverplayOSDWidget::TimeKind);
  // A title from the device is shown as it came: the checks are for edits.
  const QString title = m_channelName->text();
  if (title != m_lastTitle) {
    // Besides driving the label, m_lastTitle is what onChannelNameChanged puts back when it
    // refuses an edit, so it has to follow the loaded title.
    m_lastTitle = title;
    applyTitle(title);
  }
  m_nameLabel->show();
  m_channelName->show();
  m_settingLabel->hide();
  m_setting->hide();
  // Written directly, because the slider's signal is not connected during the first load and does
  // not fire later when the value stays the same.
  m_transparencyValue->setText(QString::number(record.int32(kTransparency)));

  const int block = blockOffset();
  bool anyMask = false;
  for (int k = 0; k < kMasks; ++k)
    anyMask = anyMask || record.byte(block + kMaskEntry + kEntryBytes * k + kShown) != 0;
  m_maskOverlay->setChecked(anyMask);
  // setChecked emits stateChanged only when the state changes, so the button is set here as well.
  // If a load unchecks the box, the slot hides all masks, which agrees with the flags just read.
  m_addMask->setEnabled(anyMask);
  showRegionMasks();
  // The guard keeps this to one connection; connecting at each load would run the slot once more
  // per load for a single move of the slider.
  if (!m_filled) {
    m_filled = true;
    connect(m_transparency, &QSlider::valueChanged, this, &COutputModeConfig::onSliderValueChanged);
  }
  m_filling = false;
}

// Creates the label on first use. The reference to the member pointer lets the assignment below
// store it, and raise puts the label above the form, which would otherwise be able to cover it.
COverplayOSDWidget* COutputModeConfig::ensureLabel(int kind)
{
  COverplayOSDWidget*& label = kind == COverplayOSDWidget::TitleKind ? m_title : m_time;
  if (!label) {
    label = new COverplayOSDWidget(this, kind);
    label->raise();
  }
  return label;
}

// Places one label from the record: text, then size, then position, then visibility. The size must
// be known before the position, because the right and lower limits depend on it.
void COutputModeConfig::showOsd(int kind)
{
  using namespace output_mode;
  const int block = blockOffset();
  if (block < 0)
    return;
  const CRecordBytes record = form().record();
  COverplayOSDWidget* label = ensureLabel(kind);
  const bool title = kind == COverplayOSDWidget::TitleKind;
  QString text;
  int bytes = 0;
  if (title) {
    const QByteArray overlay = record.text(block + kOverlayText, kOverlayTextBytes);
    text = QString::fromLocal8Bit(overlay);
    // The width counts bytes of the local encoding, not characters, so a two-byte character takes
    // 16 pixels and a text of 10 bytes is 80 wide.
    bytes = int(overlay.size());
  } else {
    text = timeText(record);
    bytes = int(text.toLocal8Bit().size());
  }
  const int width = kPixelsPerByte * bytes;
  label->resize(width, kLabelHeight);
  const QRect preview = previewRect();
  const COverlayCoordinates coordinates(preview);
  const int entry = block + (title ? kTitleEntry : kTimeEntry);
  // The position is taken relative to the preview and held between 0 and the last place where the
  // label fits. With an 80-pixel label a stored place at pixel 480 becomes 500 - 80 = 420, and the
  // lowest top is 350 - 24 = 326. Texts of up to 62 bytes, 496 pixels, therefore lie wholly
  // inside.
  int px = qMax(0, coordinates.toPixelX(record.int32(entry + kEdges)) - preview.x());
  int py = qMax(0, coordinates.toPixelY(record.int32(entry + kEdges + 4)) - preview.y());
  px = qMin(px, preview.width() - width);
  py = qMin(py, preview.height() - kLabelHeight);
  label->move(preview.x() + px, preview.y() + py);
  label->setOsdText(preview, text);
  // Where the label ended up is remembered after this, limits included. osdPosition compares with
  // that place, so holding a label inside the preview does not count as a move by the operator.
  label->setVisible((title ? m_enableChannel : m_enableTime)->isChecked());
  (title ? m_titleFilledAt : m_timeFilledAt) = label->osdPosition();
}

// The clock comes from the record, not from this computer, so the label shows the device's time as
// it was loaded, in the device's own format.
QString COutputModeConfig::timeText(const CRecordBytes& record) const
{
  using namespace output_mode;
  COverlayTimeText::SClock clock;
  clock.year = record.int32(kDate);
  clock.month = record.int32(kDate + 4);
  clock.day = record.int32(kDate + 8);
  clock.hour = record.int32(kTime);
  clock.minute = record.int32(kTime + 4);
  clock.second = record.int32(kTime + 8);
  clock.dateFormat = record.int32(kDateFormat);
  clock.separator = record.int32(kDateSeparator);
  clock.timeFormat = record.int32(kTimeFormat);
  return COverlayTimeText::text(clock);
}

// Brings the mask widgets in line with the shown flags, creating them on the first call. Hidden
// widgets are kept, as onAddReginMask takes its next mask from them.
void COutputModeConfig::showRegionMasks()
{
  using namespace output_mode;
  const int block = blockOffset();
  if (block < 0)
    return;
  const CRecordBytes record = form().record();
  const QRect preview = previewRect();
  const COverlayCoordinates coordinates(preview);
  for (int k = 0; k < kMasks; ++k) {
    CRegionalCoverageWidget*& mask = m_masks[size_t(k)];
    if (!mask) {
      mask = new CRegionalCoverageWidget(preview, this);
      mask->setObjectName(QStringLiteral("regionMask%1").arg(k));
      mask->hide();
    }
    const int entry = block + kMaskEntry + kEntryBytes * k;
    // The empty rectangle marks a mask the device does not show. One the operator adds later has a
    // different geometry, so saveRegionMasks converts and writes its edges.
    m_maskFilledAt[size_t(k)] = QRect();
    if (record.byte(entry + kShown) == 0) {
      mask->hide();
      continue;
    }
    const QRect rect = coordinates.toPixels(record.int32(entry + kEdges), record.int32(entry + kEdges + 4),
                                            record.int32(entry + kEdges + 8), record.int32(entry + kEdges + 12));
    // A rectangle a device keeps outside the picture is shown at the part
    // inside it; its stored edges stay unless the operator moves it.
    const QRect inside = rect.intersected(preview);
    // A mask wholly outside gives an empty intersection and is shown as 25 by 25 at the preview's
    // top left, so that the operator can see it and take hold of it.
    mask->setGeometry(inside.isEmpty() ? QRect(preview.topLeft(), QSize(kSmallestMask, kSmallestMask)) : inside);
    mask->show();
    mask->raise();
    // Read back from the widget, because setGeometry may adjust the rectangle to the widget's own
    // size limits. Comparing with the computed one could then report a move nobody made.
    m_maskFilledAt[size_t(k)] = mask->geometry();
  }
}

// ---- The controls ----------------------------------------------------------

void COutputModeConfig::onCancel()
{
  // Only leaves the page: edits stay in the controls and nothing is put back from the record.
  emit returnToMainPanel();
}

void COutputModeConfig::onSliderValueChanged(int value)
{
  m_transparencyValue->setText(QString::number(value));
}

void COutputModeConfig::onChannelStateChanegd(int state)
{
  // On the first load the row's check box can fire this before fill has run, so the label may have
  // to be created here, still without text or place.
  ensureLabel(COverplayOSDWidget::TitleKind)->setVisible(state != 0);
}

void COutputModeConfig::onTimeStateChanged(int state)
{
  ensureLabel(COverplayOSDWidget::TimeKind)->setVisible(state != 0);
}

// Unchecking hides the masks but keeps their geometry. Checking again brings none back; it only
// enables the add button, which shows them one at a time.
void COutputModeConfig::onReginMaskStateChanged(int state)
{
  m_addMask->setEnabled(state != 0);
  if (state != 0)
    return;
  for (CRegionalCoverageWidget* mask : m_masks)
    if (mask)
      mask->hide();
}

// Shows the first hidden mask at the geometry it last had. If that is where the load put it, a
// save keeps its stored edges. With all masks showing, or before a load has created them, nothing
// happens.
void COutputModeConfig::onAddReginMask()
{
  for (CRegionalCoverageWidget* mask : m_masks) {
    if (mask && mask->isHidden()) {
      mask->show();
      mask->raise();
      return;
    }
  }
}

void COutputModeConfig::onChannelNameChanged(QString)
{
  using namespace output_mode;
  // A fill shows the device's title as it is (see fill).
  if (m_filling)
    return;
  const QString text = m_channelName->text();
  if (hasForbiddenCharacter(text)) {
    FancyMessageBox::showMessage(tr("Unsupport character"));
    // setText fires textChanged and enters this slot again. When m_lastTitle passes both checks,
    // the nested call ends at the comparison further down and the label is not touched.
    m_channelName->setText(m_lastTitle);
    return;
  }
  // setMaxLength counts characters but the record counts bytes. Where the local encoding is UTF-8,
  // 14 three-byte characters make 42 bytes and pass, while 15 make 45 and the edit is taken back
  // without a message.
  if (text.toLocal8Bit().size() > kTitleBytes) {
    m_channelName->setText(m_lastTitle);
    return;
  }
  if (text == m_lastTitle)
    return;
  m_lastTitle = text;
  applyTitle(text);
}

void COutputModeConfig::applyTitle(const QString& title)
{
  using namespace output_mode;
  if (!m_title)
    return;
  // Resized before the text is set, by the same rule as showOsd: 42 bytes give 336 by 24.
  // titleBitmap later draws the label at this size, so the dots depend on it.
  m_title->resize(kPixelsPerByte * int(title.toLocal8Bit().size()), kLabelHeight);
  m_title->setOsdText(previewRect(), title);
}

void COutputModeConfig::onDeviceChanged(long device, int channel)
{
  // A negative channel counts as channel 0. One that is too large is kept as it is, so that
  // blockOffset reports it and fill shows the notice. This is set before the query, whose failure
  // leaves only the mask controls as they were.
  m_channel = channel < 0 ? 0 : channel;
  Tarsk_DeviceInfo info{};
  if (CGlobalLogic::instance()->getDeviceInfo(int(device), &info) != TARSK_CLIENT_SUCCESS)
    return;
  const bool analog = info.AnalogChan > 0;
  m_maskOverlay->setVisible(analog);
  m_addMask->setVisible(analog);
}

void COutputModeConfig::onUpdateCapturePic(QString file)
{
  QImage picture;
  if (!picture.load(file)) {
    // A file that cannot be loaded empties the preview, so that an earlier picture is not taken
    // for the current one.
    m_video->setPixmap(QPixmap());
    return;
  }
  // Stretched to the full label without keeping the aspect ratio, because the coordinates span the
  // whole preview rectangle; bars beside the picture would put masks and labels in the wrong place
  // over it.
  m_video->setPixmap(
      QPixmap::fromImage(picture.scaled(m_video->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation)));
}

QSize COutputModeConfig::channelNameDialogSize(int titles)
{
  using namespace output_mode;
  // Two titles share a row of 35 pixels: 32 titles give 16 x 35 + 100 = 660. The division drops an
  // odd one, so 5 titles give 170, as 4 do.
  return QSize(kDialogWidth, titles / 2 * 35 + 100);
}

void COutputModeConfig::onChannelNameSetting()
{
  using namespace output_mode;
  const CRecordBytes record = form().record();
  // Added in 64 bits, since two large int32 counts could overflow. The bound matters because the
  // dialog gets a bare pointer into the buffer: a count above kSlots would reach past the title
  // slots.
  const qint64 counted = qint64(record.int32(kFirstCount)) + record.int32(kSecondCount);
  const int total = int(qBound(qint64(0), counted, qint64(CChannelNameSet::kSlots)));
  CChannelNameSet dialog;
  dialog.setChannelNames(buffer() + kTitleSlots, total);
  // The dialog's layout keeps it at least as large as its rows need.
  dialog.resize(channelNameDialogSize(total));
  // The names edited there stay in the dialog: the page's title box is
  // what a save sends.
  dialog.exec();
}

// ---- Saving ----------------------------------------------------------------

void COutputModeConfig::store(CRecordBytes&)
{
  if (blockOffset() < 0)
    return;
  // Only an edited title is drawn anew: an unedited save leaves the
  // device's own bitmap.
  if (m_titleRow->isChanged())
    makeTitleBitmap();
  // These rows have no control behind them, so their bytes are set here, before the save.
  m_titlePosition->setRawBytes(osdPosition(COverplayOSDWidget::TitleKind));
  m_timePosition->setRawBytes(osdPosition(COverplayOSDWidget::TimeKind));
  saveRegionMasks();
}

// Gives the 8 bytes for a label's left and top. A label that is switched off also keeps its stored
// position, even if it was moved before.
QByteArray COutputModeConfig::osdPosition(int kind) const
{
  using namespace output_mode;
  const bool title = kind == COverplayOSDWidget::TitleKind;
  const CRecordRow* row = title ? m_titlePosition : m_timePosition;
  const COverplayOSDWidget* label = title ? m_title : m_time;
  const QCheckBox* box = title ? m_enableChannel : m_enableTime;
  // A label left where the fill put it keeps the stored position: the pixel
  // round trip would move it on every save.
  if (!label || !box->isChecked() || label->osdPosition() == (title ? m_titleFilledAt : m_timeFilledAt))
    return row->loadedBytes();
  const COverlayCoordinates coordinates(previewRect());
  return le32Pair(coordinates.fromPixelX(label->osdPosition().x()), coordinates.fromPixelY(label->osdPosition().y()));
}

void COutputModeConfig::saveRegionMasks()
{
  using namespace output_mode;
  const COverlayCoordinates coordinates(previewRect());
  const bool overlay = m_maskOverlay->isChecked();
  for (int k = 0; k < kMasks; ++k) {
    const CRegionalCoverageWidget* mask = m_masks[size_t(k)];
    CRecordRow* edges = m_maskEdges[size_t(k)];
    CRecordRow* shown = m_maskShown[size_t(k)];
    if (!mask)
      continue;
    // isHidden tells whether the mask itself was hidden. isVisible would also be false while the
    // page is not on screen, and a save at that moment would clear the flags of all masks.
    const bool visible = overlay && !mask->isHidden();
    const bool wasShown = shown->loadedBytes() != QByteArray(1, '\0');
    // A flag is replaced only when shown turns to hidden or back. A device that stores 2 for shown
    // keeps its 2 as long as the mask stays, instead of having it turned into 1.
    shown->setRawBytes(visible == wasShown ? shown->loadedBytes() : QByteArray(1, visible ? '\1' : '\0'));
    if (!visible || mask->geometry() == m_maskFilledAt[size_t(k)]) {
      edges->setRawBytes(edges->loadedBytes());
      continue;
    }
    int left = 0, top = 0, right = 0, bottom = 0;
    coordinates.fromPixels(mask->geometry(), &left, &top, &right, &bottom);
    // 16 bytes in the order the record holds them: left, top, right, bottom.
    edges->setRawBytes(le32Pair(left, top) + le32Pair(right, bottom));
  }
}

// Draws the title label and packs it as one bit a dot, set for black, at twice the label's width.
// Without a label, or with one of no size, width and height stay 0 and the result is empty.
QByteArray COutputModeConfig::titleBitmap(int* width, int* height) const
{
  *width = 0;
  *height = 0;
  if (!m_title)
    return QByteArray();
  // A label resized while hidden may not have laid out its children yet; activating the layout
  // gives them their final places before the drawing.
  if (m_title->layout())
    m_title->layout()->activate();
  const QSize size = m_title->size();
  if (size.isEmpty())
    return QByteArray();
  QImage shown(size, QImage::Format_ARGB32);
  // A new QImage holds undefined pixels. White makes whatever the label leaves unpainted count as
  // an unset dot.
  shown.fill(Qt::white);
  m_title->render(&shown);
  // The fast transformation repeats pixels instead of blending them. Smoothing would turn the
  // edges grey, and the test for pure black below would lose those dots.
  const QImage dots = shown.scaled(2 * size.width(), size.height(), Qt::IgnoreAspectRatio, Qt::FastTransformation)
                          .convertToFormat(QImage::Format_ARGB32);
  *width = dots.width();
  *height = dots.height();
  // A 10-byte title is 80 by 24, so 160 by 24 dots or 480 bytes. Label widths are multiples of 8,
  // so each row ends on a whole byte and needs no padding.
  QByteArray bits(int(qint64(dots.width()) * dots.height() / 8), '\0');
  qint64 bit = 0;
  for (int y = 0; y < dots.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(dots.constScanLine(y));
    for (int x = 0; x < dots.width(); ++x, ++bit) {
      // Only opaque pure black sets a bit, the leftmost dot in the highest bit. Dot 10 of the
      // first row goes to byte 1 as 0x80 >> 2 = 0x20; with 160 dots a row, the second row starts
      // at byte 20.
      if (row[x] == 0xFF000000u && bit / 8 < bits.size())
        bits[int(bit / 8)] = char(bits[int(bit / 8)] | (0x80 >> (bit % 8)));
    }
  }
  return bits;
}

void COutputModeConfig::makeTitleBitmap()
{
  using namespace output_mode;
  int width = 0;
  int height = 0;
  const QByteArray bits = titleBitmap(&width, &height);
  // A title of at most 42 bytes needs 2,016 bytes; nothing larger is sent.
  if (!m_title || bits.size() > kBitmapArea)
    return;
  // Starts from the loaded bytes, so the area behind a shorter title's dots stays as the device
  // sent it and the row keeps its length. An empty title writes 0 by 0 and leaves the dots alone.
  QByteArray block = m_bitmap->loadedBytes();
  if (block.size() != 8 + kBitmapArea)
    return;
  block.replace(0, 8, le32Pair(width, height));
  block.replace(8, bits.size(), bits);
  m_bitmap->setRawBytes(block);
}
