// Scene "gallery": the shared widgets as pages use them: a grey-band and a
// login-band dialog, a panel with a dialog title bar, the toast, a question box
// over a darkened window, a busy table, an open drawer box, progress rows and a
// search box with text.
#include "SceneColors.h"
#include "ShotSceneRegistry.h"
#include "widgets/DialogTitle.h"
#include "widgets/DimOverlay.h"
#include "widgets/DrawerBox.h"
#include "widgets/FancyMessageBox.h"
#include "widgets/FilterWidget.h"
#include "widgets/FramelessDialogChrome.h"
#include "widgets/IconButton.h"
#include "widgets/ItemOperationWidget.h"
#include "widgets/ItemProcessbarDelegate.h"
#include "widgets/LoadingTableView.h"
#include "widgets/MessageBox.h"
#include "widgets/MyFilterTreeView.h"
#include "widgets/Skin.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

// Named, not anonymous: the scenes share compilation units, and each has
// its own tr() with its own context.
namespace gallery_scene {

// A free function has no class context, so the context is given by hand. A text without a
// translation comes back as written.
QString tr(const char* text)
{
  return QCoreApplication::translate("GalleryScene", text);
}

// Adding the content to the column moves it under the new cell, whatever parent it was built with,
// so the cell then owns both label and content.
QWidget* captioned(const QString& caption, QWidget* content, QWidget* parent)
{
  auto* cell = new QWidget(parent);
  auto* column = new QVBoxLayout(cell);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  auto* label = new QLabel(caption, cell);
  label->setStyleSheet(
      QStringLiteral("font-weight: bold; color: %1;").arg(skinEntry(QStringLiteral("#MutedText"))));
  column->addWidget(label);
  // The stretch gives the content's row the spare height, while the alignment keeps the content at
  // its own size in the top left corner instead of spreading it over the cell.
  column->addWidget(content, 1, Qt::AlignLeft | Qt::AlignTop);
  return cell;
}

// A dialog embedded in the sheet: the chrome's band and mask as the window shows them.
QDialog* bandDialog(CFramelessDialogChrome::Band band, const QString& title, QWidget* parent)
{
  auto* dialog = new QDialog(parent);
  new CFramelessDialogChrome(dialog, band, true);
  // A QDialog is a window even when it has a parent. Qt::Widget makes it a plain child that the
  // grid can place, and it is set after the chrome is attached so that this choice comes last.
  dialog->setWindowFlags(Qt::Widget);
  dialog->setWindowTitle(title);
  dialog->setObjectName(band == CFramelessDialogChrome::LoginBand ? QStringLiteral("LoginDialog")
                                                                  : QStringLiteral("DeviceEditDialog"));
  dialog->setFixedSize(300, 200);
  auto* body = new QFormLayout(dialog);
  // The login band gets a larger top margin. Of the fixed height of 200, the rows have 200 - 70 -
  // 16 = 114 pixels there and 134 under the other band.
  body->setContentsMargins(24, band == CFramelessDialogChrome::LoginBand ? 70 : 50, 24, 16);
  if (band == CFramelessDialogChrome::LoginBand) {
    body->addRow(tr("User name"), new QLineEdit(QStringLiteral("admin"), dialog));
    auto* password = new QLineEdit(QStringLiteral("secret"), dialog);
    password->setEchoMode(QLineEdit::Password);
    body->addRow(tr("Password"), password);
    // A row given without a label spans both columns, unlike the two above.
    body->addRow(new QCheckBox(tr("Remember password"), dialog));
  } else {
    body->addRow(tr("Name"), new QLineEdit(QStringLiteral("Gate camera"), dialog));
    body->addRow(tr("Address"), new QLineEdit(QStringLiteral("192.168.1.64"), dialog));
    auto* ok = new QPushButton(tr("OK"), dialog);
    ok->setObjectName(QStringLiteral("CommonToolButton"));
    // The empty label keeps the button in the field column, below the line edits.
    body->addRow(QString(), ok);
  }
  return dialog;
}

QWidget* titledPanel(QWidget* parent)
{
  auto* panel = new QFrame(parent);
  panel->setObjectName(QStringLiteral("DecoderDisplayBox"));
  panel->setFixedSize(300, 160);
  panel->setFrameShape(QFrame::StyledPanel);
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(1, 1, 1, 1);
  auto* bar = new CDialogTitle(panel);
  bar->setSkin(skinPath());
  bar->setTextColor(skinColor(SkinTitleTextColor));
  bar->setTitle(tr("Decoder display"));
  bar->setFixedHeight(28);
  column->addWidget(bar);
  auto* body = new QLabel(tr("Window 1: Gate camera\nWindow 2: Hall camera"), panel);
  body->setAlignment(Qt::AlignCenter);
  // The bar stays 28 pixels high, and the text with its stretch takes the height that is left.
  column->addWidget(body, 1);
  return panel;
}

// The toast as it stands between fading in and out.
QWidget* toastPicture(QWidget* parent)
{
  // Lives only for this call. The label keeps a picture of it, so no toast window or running
  // animation is left behind.
  FancyMessageBox toast(QString(), nullptr);
  toast.slot_message(tr("Recording started on 4 channels"));
  if (auto* animation = toast.findChild<QPropertyAnimation*>()) {
    // Paused before the jump, so the animation stays at the 2000 millisecond mark while the
    // picture is taken. If no animation is found, the toast is grabbed as it stands.
    animation->pause();
    animation->setCurrentTime(2000);
  }
  auto* label = new QLabel(parent);
  label->setPixmap(toast.grab());
  toast.hide();
  return label;
}

// A window with the question box over it: the dark layer is the window's own
// child, the box a window of its own; the picture puts them together.
QWidget* questionOverWindow(QWidget* parent)
{
  // The window and the box are locals and neither is shown on the screen. The table, the model and
  // the overlay are children of the window and go with it; only the finished picture leaves the
  // function.
  QWidget window;
  window.setFixedSize(420, 240);
  window.setObjectName(QStringLiteral("GalleryDarkenedWindow"));
  QPalette pal = window.palette();
  pal.setColor(QPalette::Window, sceneEntryColor("#WindowBack", QColor(0x12, 0x16, 0x1C)));
  window.setPalette(pal);
  window.setAutoFillBackground(true);
  auto* column = new QVBoxLayout(&window);
  auto* table = new QTableView(&window);
  auto* model = new QStandardItemModel(4, 2, &window);
  const char* names[] = {"Gate camera", "Hall camera", "Yard recorder", "Store camera"};
  // The model's row count, this loop and the names array have to agree: four each. The last part
  // of the address runs from 60 to 63.
  for (int row = 0; row < 4; ++row) {
    model->setData(model->index(row, 0), tr(names[row]));
    model->setData(model->index(row, 1), QStringLiteral("192.168.1.%1").arg(60 + row));
  }
  model->setHorizontalHeaderLabels({tr("Device"), tr("Address")});
  table->setModel(model);
  table->horizontalHeader()->setStretchLastSection(true);
  table->setColumnWidth(0, 180);
  column->addWidget(table);
  // Made after the table, so it lies above it in the stacking order, and as a child it is part of
  // the window's grab.
  auto* overlay = new CDimOverlay(&window);
  overlay->show();

  CMessageBox box(CMessageBox::Question, tr("Prompt"), tr("Delete the selected devices?"),
                  QDialogButtonBox::NoButton, nullptr, true);
  box.addButton(tr("Yes"), QDialogButtonBox::ActionRole);
  box.addButton(tr("No"), QDialogButtonBox::ActionRole);
  // The size must be settled after both buttons are in, because the mask on the next line is cut
  // for exactly this size.
  box.adjustSize();
  box.setMask(CFramelessDialogChrome::roundedMask(box.size(), 6));

  QPixmap picture = window.grab();
  {
    QPainter painter(&picture);
    // Centres the box: one of 300 by 140 in the window of 420 by 240 would start at 60, 50.
    const QPoint at((picture.width() - box.width()) / 2, (picture.height() - box.height()) / 2);
    // The mask is in the box's own coordinates, so it is moved to where the box is drawn. A grab
    // ignores the mask, and without this clip the rounded corners would be painted square over the
    // dark window.
    painter.setClipRegion(box.mask().translated(at));
    painter.drawPixmap(at, box.grab());
  }
  auto* label = new QLabel(parent);
  label->setPixmap(picture);
  return label;
}

QWidget* busyTable(QWidget* parent)
{
  auto* table = new CLoadingTableView(parent);
  // A view does not take ownership of its model, so the table is made the parent and both go
  // together.
  auto* model = new QStandardItemModel(5, 3, table);
  model->setHorizontalHeaderLabels({tr("Channel"), tr("Resolution"), tr("Frame rate")});
  for (int row = 0; row < 5; ++row) {
    model->setData(model->index(row, 0), tr("Channel %1").arg(row + 1));
    model->setData(model->index(row, 1), QStringLiteral("1920 x 1080"));
    model->setData(model->index(row, 2), 25);
  }
  table->setModel(model);
  table->horizontalHeader()->setStretchLastSection(true);
  table->setFixedSize(340, 200);
  // The table is filled first and then disabled; no other call here puts it into the state its
  // caption names.
  table->setEnabled(false);
  return table;
}

QWidget* drawer(QWidget* parent)
{
  auto* box = new CDrawerBox(parent);
  box->setFixedSize(220, 240);
  // This tree gets no model and stays empty; only the cameras tree below is filled.
  auto* decoders = new CMyFilterTreeView(box);
  auto* cameras = new CMyFilterTreeView(box);
  auto* model = new QStandardItemModel(box);
  // The channels hang below this item, and the model takes over the whole branch when the item is
  // appended.
  auto* hall = new QStandardItem(skinIcon(QStringLiteral("/icons/DVR_Connected.png")), tr("Yard recorder"));
  for (int channel = 1; channel <= 3; ++channel)
    hall->appendRow(new QStandardItem(skinIcon(QStringLiteral("/icons/Channel_Connected.png")),
                                      tr("Channel %1").arg(channel)));
  model->appendRow(hall);
  model->appendRow(
      new QStandardItem(skinIcon(QStringLiteral("/icons/IPC_Connected.png")), tr("Gate camera")));
  cameras->setModel(model);
  cameras->setRootIsDecorated(true);
  // Needs the model in place, since before that there are no rows to open.
  cameras->expand();
  box->addItem(tr("Decoder"), decoders);
  box->addItem(tr("Cameras"), cameras);
  // Counted from 0 in the order of adding, this is the cameras drawer.
  box->setCurrentItem(1);
  return box;
}

QToolButton* iconButton(const QString& icon, const QString& tip, QWidget* parent)
{
  auto* button = new QToolButton(parent);
  button->setIcon(skinIcon(icon));
  button->setAutoRaise(true);
  button->setToolTip(tip);
  // The button shows only an icon, so the tip also serves as the name that assistive tools read.
  button->setAccessibleName(tip);
  return button;
}

QWidget* progressRows(QWidget* parent)
{
  auto* table = new QTableView(parent);
  auto* model = new QStandardItemModel(5, 2, table);
  model->setHorizontalHeaderLabels({tr("Progress"), tr("Operation")});
  // One value for each row, ending with the delegate's mark for a failed one. The model's row
  // count and both loops use 5, so a new value here means changing them too.
  const int progress[] = {0, 10, 550, 1000, CItemProcessbarDelegate::kFailed};
  for (int row = 0; row < 5; ++row) {
    // One cell carries two values: the file name as its text and the progress under the user role,
    // so neither overwrites the other.
    model->setData(model->index(row, 0), QStringLiteral("ch%1_0815.mp4").arg(row + 1), Qt::EditRole);
    model->setData(model->index(row, 0), progress[row], Qt::UserRole);
  }
  table->setModel(model);
  // The view does not own a delegate set this way, so the table is passed as its parent.
  table->setItemDelegateForColumn(0, new CItemProcessbarDelegate(table));
  table->setColumnWidth(0, 220);
  table->horizontalHeader()->setStretchLastSection(true);
  table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  for (int row = 0; row < 5; ++row) {
    auto* operations = new CItemOperationWidget(table);
    operations->addWidget(iconButton(QStringLiteral("/icons/download.png"), tr("Download"), operations));
    operations->addWidget(iconButton(QStringLiteral("/icons/delete.png"), tr("Delete"), operations));
    // Works only once the model is set on the table, as the index must belong to the view's own
    // model. The view then owns the widget and places it over the cell.
    table->setIndexWidget(model->index(row, 1), operations);
  }
  table->setFixedSize(380, 200);
  return table;
}

QWidget* searchBox(QWidget* parent)
{
  auto* box = new FilterWidget(parent, 1);
  box->setText(QStringLiteral("cam"));
  // Puts the clear button's fader at 1.0 directly, so that the picture does not depend on when a
  // fade would get there.
  box->clearButton()->setFader(1.0f);
  box->setFixedWidth(220);
  box->setBoxHeight(24);
  return box;
}

// The sheet has no parent and goes to the caller; everything placed in the grid ends up below it
// and is freed with it.
QWidget* gallery(const ShotContext&)
{
  auto* sheet = new QWidget;
  sheet->setObjectName(QStringLiteral("GallerySheet"));
  QPalette pal = sheet->palette();
  pal.setColor(QPalette::Window, sceneEntryColor("#WindowBack", QColor(0x12, 0x16, 0x1C)));
  sheet->setPalette(pal);
  // A plain child widget does not paint its background by itself; with this the sheet uses the
  // Window colour set above even when it is embedded.
  sheet->setAutoFillBackground(true);
  auto* grid = new QGridLayout(sheet);
  grid->setContentsMargins(24, 20, 24, 24);
  grid->setHorizontalSpacing(28);
  grid->setVerticalSpacing(22);
  grid->addWidget(captioned(tr("Dialog with grey band"),
                            bandDialog(CFramelessDialogChrome::GreyBand158, tr("Edit device"), sheet), sheet),
                  0, 0);
  grid->addWidget(captioned(tr("Dialog with login band"),
                            bandDialog(CFramelessDialogChrome::LoginBand, tr("Login"), sheet), sheet),
                  0, 1);
  grid->addWidget(captioned(tr("Panel with dialog title"), titledPanel(sheet), sheet), 0, 2);
  // Takes columns 0 and 1 of the middle row, which leaves column 2 for the toast.
  grid->addWidget(captioned(tr("Question over a darkened window"), questionOverWindow(sheet), sheet), 1, 0, 1,
                  2);
  grid->addWidget(captioned(tr("Toast"), toastPicture(sheet), sheet), 1, 2);
  grid->addWidget(captioned(tr("Table while loading"), busyTable(sheet), sheet), 2, 0);
  grid->addWidget(captioned(tr("Progress rows"), progressRows(sheet), sheet), 2, 1);
  auto* right = new QWidget(sheet);
  auto* column = new QVBoxLayout(right);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(18);
  column->addWidget(captioned(tr("Search box"), searchBox(right), right));
  column->addWidget(captioned(tr("Drawer box"), drawer(right), right));
  // Spans rows 2 and 3, as the search box and the drawer together may need more height than the
  // tables beside them. Row 3 holds nothing else and has the only row stretch, so the extra height
  // goes there and not into the rows above.
  grid->addWidget(right, 2, 2, 2, 1);
  grid->setRowStretch(3, 1);
  // Comes last, because the size is taken from the finished grid.
  sheet->adjustSize();
  return sheet;
}

}  // namespace gallery_scene

AMBREL_SHOT_SCENE(QStringLiteral("gallery"), gallery_scene::gallery);
