/*
 * Lets the operator edit a cruise, a tour of presets with a stay time at each, one command at a
 * time. The buttons read the fields through cruise(), preset() and stayTime() and emit
 * cruiseControl with a command code from PtzUiCommand; the dialog itself does not talk to a
 * device. No command closes it, so several presets can be added in a row. The widgets are created
 * without captions, which retranslate supplies at the start and after a language change.
 */
#include "PointTourDialog.h"

#include "PtzUiCommand.h"
#include "widgets/FancyMessageBox.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

CPointTourDialog::CPointTourDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowCloseButtonHint)
    , m_lblCruise(new QLabel(this))
    , m_lblPreset(new QLabel(this))
    , m_lblStayTime(new QLabel(this))
    , m_leCruise(new QLineEdit(QStringLiteral("1"), this))
    , m_cmbPreset(new QComboBox(this))
    , m_leStayTime(new QLineEdit(QStringLiteral("5"), this))
    , m_btnAdd(new QPushButton(this))
    , m_btnRemove(new QPushButton(this))
    , m_btnClear(new QPushButton(this))
{
  buildForm();
  retranslate();
  connect(m_btnAdd, &QPushButton::clicked, this, &CPointTourDialog::onAddPreset);
  connect(m_btnRemove, &QPushButton::clicked, this, &CPointTourDialog::onRemovePreset);
  connect(m_btnClear, &QPushButton::clicked, this, &CPointTourDialog::onClearPreset);
}

void CPointTourDialog::buildForm()
{
  setObjectName(QStringLiteral("CPointTourDialog"));
  resize(275, 136);
  m_lblPreset->setObjectName(QStringLiteral("label_2"));
  m_lblStayTime->setObjectName(QStringLiteral("label_3"));
  m_leCruise->setObjectName(QStringLiteral("m_leCruise"));
  // The operator cannot edit the number, so cruise() yields the 1 set in the constructor.
  m_leCruise->setEnabled(false);
  m_cmbPreset->setObjectName(QStringLiteral("m_cmbPreset"));
  // Index 0 shows 1, which is why preset() reads the text and not the index.
  for (int preset = 1; preset <= 64; ++preset)
    m_cmbPreset->addItem(QString::number(preset));
  m_leStayTime->setObjectName(QStringLiteral("m_leStayTime"));
  // One or two digits, the first not 0: 1 to 99 seconds, or empty.
  m_leStayTime->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[1-9][0-9]")), m_leStayTime));
  m_btnAdd->setObjectName(QStringLiteral("m_btnAdd"));
  m_btnRemove->setObjectName(QStringLiteral("m_btnRemove"));
  m_btnClear->setObjectName(QStringLiteral("m_btnClear"));
  m_lblCruise->setBuddy(m_leCruise);
  m_lblPreset->setBuddy(m_cmbPreset);
  m_lblStayTime->setBuddy(m_leStayTime);

  auto* grid = new QGridLayout(this);
  grid->setSpacing(6);
  grid->setContentsMargins(12, 12, 12, 12);
  grid->addWidget(m_lblCruise, 0, 0);
  // The grid has three columns; each field spans the last two, so that the three buttons below get
  // one column each.
  grid->addWidget(m_leCruise, 0, 1, 1, 2);
  grid->addWidget(m_lblPreset, 1, 0);
  grid->addWidget(m_cmbPreset, 1, 1, 1, 2);
  grid->addWidget(m_lblStayTime, 2, 0);
  grid->addWidget(m_leStayTime, 2, 1, 1, 2);
  grid->addWidget(m_btnAdd, 3, 0);
  grid->addWidget(m_btnRemove, 3, 1);
  grid->addWidget(m_btnClear, 3, 2);
}

void CPointTourDialog::retranslate()
{
  setWindowTitle(tr("CPointTourDialog"));
  m_lblCruise->setText(tr("Cruise:"));
  m_lblPreset->setText(tr("Preset:"));
  m_lblStayTime->setText(tr("Stay Time"));
  m_btnAdd->setText(tr("Add"));
  m_btnRemove->setText(tr("Remove"));
  m_btnClear->setText(tr("Clear"));
}

void CPointTourDialog::changeEvent(QEvent* event)
{
  // The dialog may be open when the language changes; only the captions are renewed, and the
  // entered values stay.
  if (event->type() == QEvent::LanguageChange)
    retranslate();
  QDialog::changeEvent(event);
}

int CPointTourDialog::cruise() const
{
  return m_leCruise->text().toInt();
}

int CPointTourDialog::preset() const
{
  return m_cmbPreset->currentText().toInt();
}

// An empty field gives 0, since the validator limits typing but not what is read here.
int CPointTourDialog::stayTime() const
{
  return m_leStayTime->text().toInt();
}

void CPointTourDialog::onAddPreset()
{
  // Read once, so the value that is checked is also the one sent. A time below kMinStayTime ends
  // in a message without a signal, and the dialog stays open for another try.
  const int seconds = stayTime();
  if (seconds < kMinStayTime) {
    FancyMessageBox::showMessage(tr("Stay time must be more than 5 seconds"));
    return;
  }
  emit cruiseControl(PtzUiCommand::CruiseAddPreset, cruise(), preset(), seconds);
  FancyMessageBox::showMessage(tr("Add preset succeed"));
}

// The device decides what a remove of an unknown preset means; the stay
// time goes along unchecked.
void CPointTourDialog::onRemovePreset()
{
  emit cruiseControl(PtzUiCommand::CruiseRemovePreset, cruise(), preset(), stayTime());
  FancyMessageBox::showMessage(tr("Delete preset succeed"));
}

void CPointTourDialog::onClearPreset()
{
  // Clearing concerns the whole cruise, so preset and stay time go out as 0 and their fields are
  // not read.
  emit cruiseControl(PtzUiCommand::CruiseClear, cruise(), 0, 0);
  FancyMessageBox::showMessage(tr("Clear preset succeed"));
}
