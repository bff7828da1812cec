/*
 * Takes a typed group name through three stages: a check of the text alone, a search of the stored
 * groups for the same name, and the call that adds it. Each stage that fails shows its reason in a
 * toast and ends the attempt. Both buttons share this path in onSaveAndContinue; onSave puts the
 * text check in front and a close behind it.
 */
#include "AddGroupDlg.h"

#include "gateway/FixedText.h"
#include "gateway/GlobalLogic.h"
#include "widgets/FancyMessageBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <vector>

CAddGroupDlg::CAddGroupDlg(QWidget* parent) : QDialog(parent)
{
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setWindowTitle(tr("Add Group"));

  auto* label = new QLabel(tr("Name:"), this);
  label->setFixedHeight(30);
  m_name = new QLineEdit(this);
  m_name->setFixedHeight(30);
  m_name->setPlaceholderText(tr("Input group name please"));
  m_name->setMaxLength(kMaxNameLength);
  label->setBuddy(m_name);

  m_save = new QToolButton(this);
  m_save->setObjectName(QStringLiteral("CommonToolButton"));
  m_save->setText(tr("Save"));
  m_save->setFixedSize(80, 35);
  m_saveAndContinue = new QToolButton(this);
  m_saveAndContinue->setObjectName(QStringLiteral("CommonToolButton"));
  m_saveAndContinue->setText(tr("Save and Continue"));
  m_saveAndContinue->setFixedHeight(35);

  auto* nameRow = new QHBoxLayout;
  nameRow->addWidget(label);
  nameRow->addWidget(m_name);
  auto* buttonRow = new QHBoxLayout;
  buttonRow->addWidget(m_save);
  buttonRow->addWidget(m_saveAndContinue);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(60, 30, 60, 10);
  layout->setSpacing(20);
  layout->addLayout(nameRow);
  layout->addLayout(buttonRow);

  // The width grows where a translation's button text would not fit.
  ensurePolished();
  m_save->setFixedWidth(qMax(80, m_save->sizeHint().width()));
  // Read after the Save button has its final width, since the layout's size hint includes it. The
  // height stays 200 whatever the text.
  setFixedSize(qMax(350, layout->sizeHint().width()), 200);

  connect(m_save, &QToolButton::clicked, this, &CAddGroupDlg::onSave);
  connect(m_saveAndContinue, &QToolButton::clicked, this, &CAddGroupDlg::onSaveAndContinue);
}

QString CAddGroupDlg::refusalOf(const QString& name)
{
  if (name.isEmpty())
    return tr("Input group name!");
  // The stores build their statements from the name: a quote is kept out.
  if (name.contains(QLatin1Char('\'')))
    return tr("Group name can't contains American single quotes!");
  return QString();
}

bool CAddGroupDlg::groupExists(const QString& name)
{
  // The list is read whole: a buffer that came back full may have left
  // groups out, so it is read again with room for twice as many.
  int32_t capacity = CGlobalLogic::kGroupSlots;
  for (;;) {
    std::vector<Tarsk_DeviceGroupInfo> groups(static_cast<size_t>(capacity));
    int32_t count = capacity;
    const int listed = CGlobalLogic::instance()->getGroupList(groups.data(), &count);
    // An empty list and a failed read both count as "no such group"; addGroup then has the last
    // word.
    if (listed <= 0)
      return false;
    // The smallest of the three numbers keeps the loop below inside both the buffer and the filled
    // entries.
    const int copied = qMin(qMin(listed, count), capacity);
    // With room for 8 and 8 copied, the list is read again with room for 16; 11 copied then proves
    // it complete. Exactly 8 groups also cost a second read.
    if (copied >= capacity) {
      capacity *= 2;
      continue;
    }
    for (int i = 0; i < copied; ++i) {
      const Tarsk_DeviceGroupInfo& group = groups[static_cast<size_t>(i)];
      // The field's size is passed along so that reading the name is bounded by the array.
      if (fixedText(group.Name, sizeof group.Name) == name)
        return true;
    }
    return false;
  }
}

void CAddGroupDlg::onSaveAndContinue()
{
  const QString name = m_name->text();
  const QString refusal = refusalOf(name);
  if (!refusal.isEmpty()) {
    FancyMessageBox::showMessage(refusal);
    return;
  }
  if (groupExists(name)) {
    FancyMessageBox::showMessage(tr("Group name exist!"));
    return;
  }
  const int result = CGlobalLogic::instance()->addGroup(name);
  // Only a positive result means success; zero and negative ones are turned into text by
  // errorString.
  if (result <= 0) {
    // The name stays, so that the operator can correct it.
    FancyMessageBox::showMessage(CGlobalLogic::errorString(result));
    return;
  }
  FancyMessageBox::showMessage(tr("Added Success!"));
  // Cleared only after success, ready for the next name.
  m_name->clear();
}

void CAddGroupDlg::onSave()
{
  // Checked here as well because close() below is unconditional: an empty name or one with a quote
  // must leave the dialog open.
  const QString refusal = refusalOf(m_name->text());
  if (!refusal.isEmpty()) {
    FancyMessageBox::showMessage(refusal);
    return;
  }
  onSaveAndContinue();
  close();
}
