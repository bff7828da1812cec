// The add-group dialog over the real core: names checked against the core's
// group list, the toasts, and what the dialog does with its field and window.
#include "management/AddGroupDlg.h"

#include "GatewayTestSupport.h"
#include "gateway/FixedText.h"
#include "widgets/FancyMessageBox.h"
#include "widgets/ModelManager.h"
#include "widgets/ModelRoles.h"

#include <QLineEdit>
#include <QStandardItemModel>
#include <QToolButton>

#include <vector>

namespace AddGroupDlgTest {

// Drives the add-group dialog by typing a name and clicking one of its two save buttons, then
// compares three things: the toast, the dialog's own state and the group list read straight from
// the core. The toast belongs to a message box shared by the whole program, so enter() clears it
// before each click. Groups are also added behind the dialog's back, which shows that its check
// for existing names asks the core. The dialog has to go before the core stops, and the models go
// last.
class CAddGroupDlgTest : public CGatewayTest {
protected:
  void SetUp() override
  {
    CGatewayTest::SetUp();
    m_dialog = std::make_unique<CAddGroupDlg>();
    m_dialog->show();
    m_name = m_dialog->findChild<QLineEdit*>();
    ASSERT_NE(m_name, nullptr);
    // Both buttons carry the same object name, so only their text tells them apart. The match is
    // on the whole text, so "Save" does not pick up "Save and Continue".
    for (QToolButton* button : m_dialog->findChildren<QToolButton*>()) {
      if (button->text() == QStringLiteral("Save"))
        m_save = button;
      if (button->text() == QStringLiteral("Save and Continue"))
        m_continue = button;
    }
    // A fatal failure in SetUp keeps the test body from running, so no test uses a null button.
    ASSERT_NE(m_save, nullptr);
    ASSERT_NE(m_continue, nullptr);
  }
  void TearDown() override
  {
    m_dialog.reset();
    // The core stops before the models that its last events may still reach.
    CGatewayTest::TearDown();
    CModelManager::release();
  }

  static QString toast() { return FancyMessageBox::instance()->text(); }
  static void clearToast() { FancyMessageBox::instance()->setText(QString()); }

  // Every group name the core holds, as the core lists them.
  static QStringList coreGroups()
  {
    std::vector<Tarsk_DeviceGroupInfo> groups(1024);
    // Goes in as the room in the array, 1024 entries.
    int32_t count = static_cast<int32_t>(groups.size());
    const int listed = Tarsk_Client_GetGroupList(groups.data(), &count);
    QStringList names;
    // Takes the smaller of the returned number and the count, so the loop stays inside what both
    // report. A negative result becomes 0 and gives an empty list.
    for (int i = 0; i < qMax(0, qMin(listed, count)); ++i)
      names << fixedText(groups[static_cast<size_t>(i)].Name, sizeof groups[0].Name);
    return names;
  }

  void enter(const QString& name, QToolButton* button)
  {
    // Without this a click that raised no toast would still show the text of the one before.
    clearToast();
    m_name->setText(name);
    button->click();
  }

  std::unique_ptr<CAddGroupDlg> m_dialog;
  QLineEdit* m_name = nullptr;
  QToolButton* m_save = nullptr;
  QToolButton* m_continue = nullptr;
};

TEST_F(CAddGroupDlgTest, FormHasItsSizeMarginsAndLimits)
{
  EXPECT_EQ(m_dialog->size(), QSize(350, 200));
  EXPECT_EQ(m_dialog->windowTitle(), QStringLiteral("Add Group"));
  EXPECT_EQ(m_name->maxLength(), 32);
  EXPECT_EQ(m_name->placeholderText(), QStringLiteral("Input group name please"));
  EXPECT_EQ(m_save->objectName(), QStringLiteral("CommonToolButton"));
  EXPECT_EQ(m_continue->objectName(), QStringLiteral("CommonToolButton"));
  EXPECT_EQ(m_save->size(), QSize(80, 35));
  EXPECT_EQ(m_dialog->layout()->contentsMargins(), QMargins(60, 30, 60, 10));
  EXPECT_FALSE(m_dialog->windowFlags() & Qt::WindowContextHelpButtonHint);
}

// Save and Continue: each name against the groups the core holds by then.
TEST_F(CAddGroupDlgTest, SaveAndContinueChecksEachNameAgainstTheCore)
{
  // The rows build on each other: "Lobby" is added once and then refused as existing. "lobby" and
  // three spaces are added, so names are compared with their case and are not trimmed. The field
  // is emptied after a success and keeps a refused name for correction.
  struct Case {
    QString name;
    QString toast;
    bool added;
    QString fieldAfter;
  };
  const Case cases[] = {
      {QString(), QStringLiteral("Input group name!"), false, QString()},
      {QStringLiteral("Hall's"), QStringLiteral("Group name can't contains American single quotes!"), false,
       QStringLiteral("Hall's")},
      {QStringLiteral("Lobby"), QStringLiteral("Added Success!"), true, QString()},
      {QStringLiteral("Lobby"), QStringLiteral("Group name exist!"), false, QStringLiteral("Lobby")},
      {QStringLiteral("lobby"), QStringLiteral("Added Success!"), true, QString()},
      {QStringLiteral("   "), QStringLiteral("Added Success!"), true, QString()},
      {QStringLiteral("Lager Süd"), QStringLiteral("Added Success!"), true, QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name.toStdString());
    // Counts this name only, before and after the click. The second "Lobby" must go from 1 to 1,
    // and "lobby" from 0 to 1.
    const int before = coreGroups().count(c.name);
    enter(c.name, m_continue);
    EXPECT_EQ(toast(), c.toast);
    EXPECT_EQ(coreGroups().count(c.name), before + (c.added ? 1 : 0));
    EXPECT_EQ(m_name->text(), c.fieldAfter);
    EXPECT_TRUE(m_dialog->isVisible());
  }
  EXPECT_EQ(coreGroups().count(QStringLiteral("Lobby")), 1);
  EXPECT_EQ(coreGroups().count(QStringLiteral("lobby")), 1);
  EXPECT_EQ(coreGroups().count(QStringLiteral("   ")), 1);
}

TEST_F(CAddGroupDlgTest, SaveKeepsTheDialogOpenOnlyForAnEmptyOrQuotedName)
{
  enter(QString(), m_save);
  EXPECT_EQ(toast(), QStringLiteral("Input group name!"));
  EXPECT_TRUE(m_dialog->isVisible());
  enter(QStringLiteral("a'b"), m_save);
  EXPECT_EQ(toast(), QStringLiteral("Group name can't contains American single quotes!"));
  EXPECT_TRUE(m_dialog->isVisible());

  // Added through the gateway and not through the dialog, so the dialog can know of it only by
  // asking.
  ASSERT_GT(gateway()->addGroup(QStringLiteral("Gate")), 0);
  const int groups = coreGroups().size();
  enter(QStringLiteral("Gate"), m_save);
  EXPECT_EQ(toast(), QStringLiteral("Group name exist!"));
  // With Save an existing name closes the dialog although nothing was added. Save and Continue, in
  // the test above, leaves it open for the same name.
  EXPECT_FALSE(m_dialog->isVisible());
  EXPECT_EQ(coreGroups().size(), groups);

  // The existing name has just closed it; hidden already, it would pass the next visibility check
  // whatever Save did.
  m_dialog->show();
  enter(QStringLiteral("Yard"), m_save);
  EXPECT_EQ(toast(), QStringLiteral("Added Success!"));
  EXPECT_FALSE(m_dialog->isVisible());
  EXPECT_EQ(coreGroups().count(QStringLiteral("Yard")), 1);
}

// More groups than one list read holds: the check still finds the last one.
TEST_F(CAddGroupDlgTest, ExistingNameBeyondTheFirstHundredAndTwentyEightIsFound)
{
  // Fills the core directly with G0 up to G(kGroupSlots + 1). With the 128 slots of the test's
  // name that is 130 groups, the last being G129, two past the first read.
  for (int i = 0; i < CGlobalLogic::kGroupSlots + 2; ++i)
    ASSERT_GT(Tarsk_Client_AddGroup(QStringLiteral("G%1").arg(i).toLocal8Bit().constData()), 0);
  const QString last = QStringLiteral("G%1").arg(CGlobalLogic::kGroupSlots + 1);
  // Makes sure the last group really is in the core, so that the refusal below can come only from
  // the dialog finding it.
  ASSERT_EQ(coreGroups().count(last), 1);
  enter(last, m_continue);
  EXPECT_EQ(toast(), QStringLiteral("Group name exist!"));
  EXPECT_EQ(m_name->text(), last);
  EXPECT_EQ(coreGroups().count(last), 1);
}

TEST_F(CAddGroupDlgTest, AddedGroupReachesTheDeviceTreeModel)
{
  CModelManager* models = CModelManager::instance();
  // Fetched before the group is added, so the new row has to appear in a model already in use.
  // Only top-level rows are searched, and the test waits for nothing between the click and the
  // search.
  const QStandardItemModel* tree = models->getModel(LiveTreeModel);
  ASSERT_NE(tree, nullptr);
  enter(QStringLiteral("Parking"), m_continue);
  ASSERT_EQ(toast(), QStringLiteral("Added Success!"));
  bool found = false;
  for (int row = 0; row < tree->rowCount(); ++row)
    found = found || tree->item(row)->text() == QStringLiteral("Parking");
  EXPECT_TRUE(found);
}

}  // namespace AddGroupDlgTest
