/*
 * Lets the user edit a device's channel titles held in one block of fixed-size slots. The caller
 * passes the block in through setChannelNames, which keeps a copy and builds one line edit per
 * title, and fetches it again through channelNames, which writes the edits back into that copy.
 * Slots beyond the listed titles therefore return as they came. The buttons only close the dialog;
 * they store nothing themselves.
 */
#include "ChannelNameSet.h"

#include "widgets/FancyMessageBox.h"
#include "widgets/FramelessDialogChrome.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <cstring>

namespace channel_name_set {
constexpr int kCellWidth = 120;
constexpr int kCellHeight = 25;
constexpr int kSpacerWidth = 30;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 30;
}  // namespace channel_name_set

CChannelNameSet::CChannelNameSet(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_titles(kBlockBytes, '\0')
{
  setObjectName(QStringLiteral("CChannelNameSet"));
  setWindowTitle(tr("ChannelName Setting"));
  m_chrome = new CFramelessDialogChrome(this, CFramelessDialogChrome::GreyBand151, true);
}

CChannelNameSet::~CChannelNameSet() = default;

void CChannelNameSet::setChannelNames(const char* titles, int total)
{
  using namespace channel_name_set;
  // Copies the full block whatever total says, so titles must point to at least kBlockBytes
  // readable bytes, even for a device with few channels.
  std::memcpy(m_titles.data(), titles, kBlockBytes);
  m_total = qBound(0, total, kSlots);
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(40, 60, 40, 20);
  grid->setSpacing(10);
  m_edits.clear();
  for (int i = 0; i < m_total; ++i) {
    auto* label = new QLabel(tr("ChannelName") + QString::number(i + 1), this);
    label->setFixedSize(kCellWidth, kCellHeight);
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QStringLiteral("lineEditChannelName%1").arg(i + 1));
    edit->setFixedSize(kCellWidth, kCellHeight);
    edit->setAccessibleName(label->text());
    // Slots follow one another without gaps: title 6 (i = 5) starts at byte 320. The length is
    // capped at the slot, because a full slot may have no terminating zero.
    const char* slot = m_titles.constData() + kSlotBytes * i;
    edit->setText(QString::fromLocal8Bit(slot, int(strnlen(slot, kSlotBytes))));
    m_edits.append(edit);
    // Connected after setText, so filling in the existing titles does not raise the length
    // warning.
    connect(edit, &QLineEdit::textChanged, this, &CChannelNameSet::onChannelNameChanged);
    // Two titles share a row: i = 4 goes to row 2, columns 0 and 1, and i = 5 to row 2, columns 3
    // and 4.
    const int row = i / 2;
    if (i % 2 == 0) {
      grid->addWidget(label, row, 0);
      grid->addWidget(edit, row, 1);
      auto* spacer = new QWidget(this);
      spacer->setFixedSize(kSpacerWidth, kCellHeight);
      grid->addWidget(spacer, row, 2);
    } else {
      grid->addWidget(label, row, 3);
      grid->addWidget(edit, row, 4);
    }
  }
  // Rounds up so that an odd last title keeps its row: five titles fill rows 0 to 2, and the
  // buttons go to row 3.
  buildButtonRow(grid, (m_total + 1) / 2);
}

void CChannelNameSet::buildButtonRow(QGridLayout* grid, int row)
{
  using namespace channel_name_set;
  auto* buttons = new QHBoxLayout;
  buttons->setContentsMargins(0, 0, 0, 0);
  buttons->setSpacing(10);
  // One such widget on either side of the buttons keeps them centred.
  const auto stretch = [this] {
    auto* widget = new QWidget(this);
    widget->setFixedHeight(kButtonHeight);
    widget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return widget;
  };
  const auto button = [this](const QString& text) {
    auto* b = new QToolButton(this);
    b->setObjectName(QStringLiteral("CommonToolButton"));
    b->setText(text);
    b->setFixedSize(kButtonWidth, kButtonHeight);
    return b;
  };
  QToolButton* ok = button(tr("OK"));
  QToolButton* cancel = button(tr("Cancel"));
  buttons->addWidget(stretch());
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  buttons->addWidget(stretch());
  grid->addLayout(buttons, row, 0, 1, 5);
  connect(ok, &QToolButton::clicked, this, &CChannelNameSet::onBtnOk);
  connect(cancel, &QToolButton::clicked, this, &CChannelNameSet::onBtnCancel);
}

void CChannelNameSet::channelNames(char* destination)
{
  for (int i = 0; i < m_edits.size(); ++i) {
    char* slot = m_titles.data() + kSlotBytes * i;
    const QByteArray text = m_edits.at(i)->text().toLocal8Bit().left(kSlotBytes - 1);
    // Clears the whole slot first, so nothing of a longer former title remains behind the new one
    // and the last byte stays zero.
    std::memset(slot, 0, kSlotBytes);
    std::memcpy(slot, text.constData(), size_t(text.size()));
  }
  std::memcpy(destination, m_titles.constData(), kBlockBytes);
}

// Counts encoded bytes, not characters, and warns from 64 on, because one byte is needed for the
// terminating zero. The text itself is left as typed; channelNames cuts it.
void CChannelNameSet::onChannelNameChanged(QString text)
{
  if (text.toLocal8Bit().size() >= kSlotBytes)
    FancyMessageBox::showMessage(tr("The channel name is too long!"));
}

void CChannelNameSet::onBtnOk()
{
  accept();
}

void CChannelNameSet::onBtnCancel()
{
  close();
}
