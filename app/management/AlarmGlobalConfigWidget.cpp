/*
 * Shows one row for each kind of alarm, with a switch for the alarm, a switch for its sound, the
 * sound file and a Play button. Settings flow in on every show through loadSettings and out again
 * only in onApply, so edits that were not applied are lost at the next show. The rows live in
 * m_rows, indexed by kind, and loading, saving and playing all go through that index. The alarm
 * recording controls are built and hidden, yet take part in loading and saving.
 */
#include "AlarmGlobalConfigWidget.h"

#include "gateway/AppSettings.h"
#include "gateway/GlobalData.h"
#include "widgets/FancyMessageBox.h"

#include <QCheckBox>
#include <QEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QSoundEffect>
#include <QSpacerItem>
#include <QToolButton>
#include <QUrl>

namespace {

constexpr int kFileFieldMaxWidth = 400;
// Wide enough for the sound folder's usual path and its file name.
constexpr int kFileFieldMinWidth = 340;
constexpr int kPreRecordMaxWidth = 40;

// The box is made without a parent; the caller must put it in the grid, which hands it to the
// form.
QCheckBox* checkBox(const char* name, const QString& text)
{
  auto* box = new QCheckBox(text);
  box->setObjectName(QLatin1String(name));
  return box;
}

}  // namespace

CAlarmGlobalConfigWidget::CAlarmGlobalConfigWidget(QWidget* parent) : QWidget(parent)
{
  // Has to come first: the names and connections below use the controls it creates.
  buildForm();
  // The skin's style sheet styles the buttons by these names.
  for (SKindRow& row : m_rows)
    row.play->setObjectName(QStringLiteral("SoundToolButton"));
  // Replaces the name given in buildForm, as the Play buttons' names are replaced above; a search
  // by the earlier names finds nothing.
  m_apply->setObjectName(QStringLiteral("CommonToolButton"));

  connect(m_alarmRecord, &QCheckBox::stateChanged, this, &CAlarmGlobalConfigWidget::onAlarmRecordStateChanged);
  connect(m_apply, &QToolButton::clicked, this, &CAlarmGlobalConfigWidget::onApply);
  // Each button is tied to its kind by index, so the order of the rows on screen can change
  // without touching these lines.
  connect(m_rows[MotionDetect].play, &QToolButton::clicked, this, &CAlarmGlobalConfigWidget::onPlaySoundMD);
  connect(m_rows[VideoLoss].play, &QToolButton::clicked, this, &CAlarmGlobalConfigWidget::onPlaySoundVL);
  connect(m_rows[BlindDetect].play, &QToolButton::clicked, this, &CAlarmGlobalConfigWidget::onPlaySoundBD);
  connect(m_rows[IOAlarm].play, &QToolButton::clicked, this, &CAlarmGlobalConfigWidget::onPlaySoundIOAlarm);
}

void CAlarmGlobalConfigWidget::buildForm()
{
  struct SRowForm {
    const char* enableName;
    QString enableText;
    const char* soundName;
    const char* fileName;
    const char* playName;
    // The row's sound box, file and Play button as a screen reader names
    // them: the four rows look alike.
    QString soundAccessible;
    QString fileAccessible;
    QString playAccessible;
  };
  // Entry number i describes the kind with value i, so the order here must follow the enum. A
  // swapped pair would put one kind's label on the row that loads and saves another's settings.
  const SRowForm forms[KindCount] = {
      {"checkBoxEnableMotionDetect", tr("Motion Detect"), "checkBoxEnableMDSound", "lineEditSoundFileMD",
       "toolButtonPlayMDSound", tr("Motion detect sound"), tr("Motion detect sound file"),
       tr("Play motion detect sound")},
      {"checkBoxBlindDetect", tr("Camera Masking"), "checkBoxBDSound", "lineEditSoundFileBD", "toolButtonPlayBDSound",
       tr("Camera masking sound"), tr("Camera masking sound file"), tr("Play camera masking sound")},
      {"checkBoxEnableVideoLoss", tr("Video Loss"), "checkBoxEnableVLSound", "lineEditSoundFileVL",
       "toolButtonPlayVLSound", tr("Video loss sound"), tr("Video loss sound file"), tr("Play video loss sound")},
      {"checkBoxEnableIOAlarm", tr("IO Alarm"), "checkBoxEnableIOASound", "lineEditSoundFileIOA",
       "toolButtonPlayIOASound", tr("IO alarm sound"), tr("IO alarm sound file"), tr("Play IO alarm sound")},
  };
  auto* grid = new QGridLayout(this);
  grid->setSpacing(6);
  grid->setContentsMargins(11, 11, 11, 11);
  for (int kind = 0; kind < KindCount; ++kind) {
    const SRowForm& form = forms[kind];
    SKindRow& row = m_rows[kind];
    row.enable = checkBox(form.enableName, form.enableText);
    row.sound = checkBox(form.soundName, tr("Sound"));
    row.file = new QLineEdit;
    row.file->setObjectName(QLatin1String(form.fileName));
    row.file->setMinimumWidth(kFileFieldMinWidth);
    row.file->setMaximumWidth(kFileFieldMaxWidth);
    // The path is for display; the operator can't type in it, but play() reads it from here.
    row.file->setEnabled(false);
    row.play = new QToolButton;
    row.play->setObjectName(QLatin1String(form.playName));
    row.play->setText(tr("Play"));
    row.sound->setAccessibleName(form.soundAccessible);
    row.file->setAccessibleName(form.fileAccessible);
    row.play->setAccessibleName(form.playAccessible);
    // Each row has its own player, so starting one sound does not stop another row's. It is in no
    // layout and therefore needs the form as its parent.
    row.player = new QSoundEffect(this);
    // The columns of a row: the alarm switch takes 0 to 2, the sound switch 3, the file 4 and 5,
    // Play 6, and the spacer in 7 takes up spare width.
    grid->addWidget(row.enable, kind, 0, 1, 3);
    grid->addWidget(row.sound, kind, 3);
    grid->addWidget(row.file, kind, 4, 1, 2);
    grid->addWidget(row.play, kind, 6);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), kind, 7);
  }

  m_alarmRecord = checkBox("checkBoxAlarmRecord", tr("Alarm occurs, start the video record"));
  // The rows from here on are fixed numbers that follow the four kinds in rows 0 to 3; a fifth
  // kind would land on this one.
  grid->addWidget(m_alarmRecord, 4, 0, 1, 6);
  auto* preRecordLabel = new QLabel(tr("PreRecord:"));
  preRecordLabel->setObjectName(QStringLiteral("label"));
  m_preRecord = new QLineEdit;
  m_preRecord->setObjectName(QStringLiteral("lineEditPreRecord"));
  preRecordLabel->setBuddy(m_preRecord);
  m_preRecord->setMaximumWidth(kPreRecordMaxWidth);
  // The validator limits what is typed to 0 to 10; text set by loadSettings is not checked by it.
  m_preRecord->setValidator(new QIntValidator(0, 10, m_preRecord));
  // Matches the unchecked box at the start; onAlarmRecordStateChanged enables the field when the
  // box gets checked.
  m_preRecord->setEnabled(false);
  auto* secondsLabel = new QLabel(tr("seconds"));
  secondsLabel->setObjectName(QStringLiteral("label_2"));
  grid->addWidget(preRecordLabel, 5, 0);
  grid->addWidget(m_preRecord, 5, 1);
  grid->addWidget(secondsLabel, 5, 2, 1, 2);
  grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 6, 0);

  m_apply = new QToolButton;
  m_apply->setObjectName(QStringLiteral("toolButtonApply"));
  m_apply->setText(tr("Apply"));
  m_apply->setMinimumSize(80, 35);
  auto* applyRow = new QHBoxLayout;
  applyRow->addStretch();
  applyRow->addWidget(m_apply);
  applyRow->addStretch();
  grid->addLayout(applyRow, 7, 0, 1, 7);

  // Alarm recording is set elsewhere; Apply writes back what the last show loaded.
  m_alarmRecord->hide();
  // Hidden controls keep their values, which is what lets onApply read them.
  preRecordLabel->hide();
  m_preRecord->hide();
  secondsLabel->hide();
}

void CAlarmGlobalConfigWidget::showEvent(QShowEvent* event)
{
  QWidget::showEvent(event);
  if (event->type() == QEvent::Show)
    loadSettings();
}

void CAlarmGlobalConfigWidget::loadSettings()
{
  m_rows[MotionDetect].enable->setChecked(settingAlarmMotionDetect());
  m_rows[VideoLoss].enable->setChecked(settingAlarmVideoLoss());
  m_rows[BlindDetect].enable->setChecked(settingAlarmBlindDetect());
  m_rows[IOAlarm].enable->setChecked(settingAlarmIOAlarm());
  m_rows[MotionDetect].sound->setChecked(settingSoundMotionDetect());
  m_rows[VideoLoss].sound->setChecked(settingSoundVideoLoss());
  m_rows[BlindDetect].sound->setChecked(settingSoundBlindDetect());
  m_rows[IOAlarm].sound->setChecked(settingSoundIOAlarm());
  // A change of state here also runs onAlarmRecordStateChanged, so the seconds field follows the
  // loaded setting.
  m_alarmRecord->setChecked(settingAlarmRecord());
  m_preRecord->setText(QString::number(settingPreRecordTime()));

  const QString folder = CGlobalData::instance()->soundDir();
  // The names are joined on without a separator, so soundDir() has to end with one. They are fixed
  // for each kind, and only the folder varies.
  m_rows[MotionDetect].file->setText(folder + QStringLiteral("motion.wav"));
  m_rows[VideoLoss].file->setText(folder + QStringLiteral("lost.wav"));
  m_rows[BlindDetect].file->setText(folder + QStringLiteral("cover.wav"));
  m_rows[IOAlarm].file->setText(folder + QStringLiteral("outAlarm.wav"));
}

void CAlarmGlobalConfigWidget::onApply()
{
  // Failures are noticed by comparing a running count: 2 before and 3 after means that one write
  // of this round failed. Earlier failures are thus not reported again.
  const int failuresBefore = failedSettingWrites();
  setSettingAlarmMotionDetect(m_rows[MotionDetect].enable->isChecked());
  setSettingAlarmVideoLoss(m_rows[VideoLoss].enable->isChecked());
  setSettingAlarmBlindDetect(m_rows[BlindDetect].enable->isChecked());
  setSettingAlarmIOAlarm(m_rows[IOAlarm].enable->isChecked());
  setSettingSoundMotionDetect(m_rows[MotionDetect].sound->isChecked());
  setSettingSoundVideoLoss(m_rows[VideoLoss].sound->isChecked());
  setSettingSoundBlindDetect(m_rows[BlindDetect].sound->isChecked());
  setSettingSoundIOAlarm(m_rows[IOAlarm].sound->isChecked());
  setSettingAlarmRecord(m_alarmRecord->isChecked());
  // An empty or unreadable text is stored as 0, which is what toInt returns for it.
  setSettingPreRecordTime(m_preRecord->text().toInt());
  // The settings are used until the program ends, but only a written file
  // keeps them for the next start.
  if (failedSettingWrites() != failuresBefore)
    FancyMessageBox::showMessage(tr("The settings could not be saved!"));
  else
    FancyMessageBox::showMessage(tr("Success!"));
}

// Plays the file named in the row, whether or not the row's sound switch is checked. The call
// returns at once, while the sound runs on.
void CAlarmGlobalConfigWidget::play(Kind kind)
{
  SKindRow& row = m_rows[kind];
  // Stopping first makes a second click start the sound from the beginning.
  row.player->stop();
  // fromLocalFile is needed because the field holds a plain path; parsed as a URL, a drive letter
  // would be taken for the scheme.
  row.player->setSource(QUrl::fromLocalFile(row.file->text()));
  row.player->play();
}

void CAlarmGlobalConfigWidget::onPlaySoundMD()
{
  // The clicked signal carries no kind, so each button has a slot that supplies it.
  play(MotionDetect);
}

void CAlarmGlobalConfigWidget::onPlaySoundVL()
{
  play(VideoLoss);
}

void CAlarmGlobalConfigWidget::onPlaySoundBD()
{
  play(BlindDetect);
}

void CAlarmGlobalConfigWidget::onPlaySoundIOAlarm()
{
  play(IOAlarm);
}

void CAlarmGlobalConfigWidget::browse(Kind kind)
{
  const QString file = QFileDialog::getOpenFileName(this, tr("Select Sound File"), QString(),
                                                    tr("Sound File") + QStringLiteral("(*.wav)"));
  // A cancelled dialog returns an empty path, and the field keeps its file.
  if (!file.isEmpty())
    m_rows[kind].file->setText(file);
}

void CAlarmGlobalConfigWidget::onBrowseSoundMD()
{
  browse(MotionDetect);
}

void CAlarmGlobalConfigWidget::onBrowseSoundVL()
{
  browse(VideoLoss);
}

void CAlarmGlobalConfigWidget::onBrowseSoundBD()
{
  browse(BlindDetect);
}

void CAlarmGlobalConfigWidget::onBrowseSoundIOAlarm()
{
  browse(IOAlarm);
}

void CAlarmGlobalConfigWidget::onAlarmRecordStateChanged(int state)
{
  // Qt::Checked is compared explicitly because the signal sends the state as a number, in which a
  // partly checked box is not zero either.
  m_preRecord->setEnabled(state == Qt::Checked);
}
