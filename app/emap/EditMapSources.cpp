/*
 * Asks for the picture and the name of a new map and passes both on through the addMap signal.
 * askForMap runs the whole exchange: file chooser first, then the dialog, whose signal it connects
 * to the caller's function. The buttons reach their slots by object name, so names and slots have
 * to be changed together. Nothing is checked here beyond empty fields; whether name and picture
 * will do is decided by whoever receives them.
 */
#include "emap/EditMapSources.h"

#include "emap/MapDocument.h"
#include "widgets/FancyMessageBox.h"

#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace EditMapSourcesFile {

// The object name is what connectSlotsByName and lookups by name go by. The parent owns the field.
QLineEdit* lineEdit(QWidget* parent, const char* name)
{
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QLatin1String(name));
  edit->setContextMenuPolicy(Qt::NoContextMenu);
  return edit;
}

// The name decides which slot the button calls: "ok" goes to on_ok_clicked.
QPushButton* button(QWidget* parent, const char* name, const QString& text)
{
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QLatin1String(name));
  return button;
}

}  // namespace EditMapSourcesFile

using namespace EditMapSourcesFile;

QString CEditMapSources::pictureFilter()
{
  return QStringLiteral("*.png *.xpm *.jpg *.jpeg *.bmp");
}

void CEditMapSources::askForMap(QWidget* parent, const std::function<void(const QString&, const QString&)>& add)
{
  // An empty result means the chooser was cancelled, and the dialog is then never made.
  const QString picture = QFileDialog::getOpenFileName(parent, tr("Browse"), QDir::currentPath(), pictureFilter());
  if (picture.isEmpty())
    return;
  CEditMapSources dialog;
  // The dialog is also the context of the connection, so add is not called after this function
  // returns. exec blocks until the dialog closes, which keeps the local object alive long enough.
  connect(&dialog, &CEditMapSources::addMap, &dialog, add);
  dialog.setPicturePath(picture);
  dialog.exec();
}

CEditMapSources::CEditMapSources(QWidget* parent) : QDialog(parent)
{
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  resize(443, 124);
  auto* grid = new QGridLayout(this);
  auto* pictureLabel = new QLabel(tr("Picture"), this);
  pictureLabel->setObjectName(QStringLiteral("label"));
  m_path = lineEdit(this, "filepath");
  // The path changes through the chooser or setPicturePath, not by typing.
  m_path->setReadOnly(true);
  QPushButton* browse = button(this, "browse", tr("Browse"));
  auto* nameLabel = new QLabel(tr("Name"), this);
  nameLabel->setObjectName(QStringLiteral("label_2"));
  m_name = lineEdit(this, "mapName");
  m_name->setMaximumWidth(150);
  // The same limit that CMapDocument::copyPicture tests, so a name typed here is not refused for
  // its length.
  m_name->setMaxLength(CMapDocument::kMaxNameLength);
  pictureLabel->setBuddy(m_path);
  nameLabel->setBuddy(m_name);
  grid->addWidget(pictureLabel, 0, 0);
  grid->addWidget(m_path, 0, 1, 1, 3);
  grid->addWidget(browse, 0, 4);
  grid->addWidget(nameLabel, 1, 0);
  grid->addWidget(m_name, 1, 1, 1, 3);
  auto* buttons = new QHBoxLayout;
  buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  QPushButton* ok = button(this, "ok", tr("OK"));
  // Enter in the name field confirms.
  ok->setDefault(true);
  buttons->addWidget(ok);
  buttons->addWidget(button(this, "cancel", tr("Cancel")));
  buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  grid->addLayout(buttons, 2, 0, 1, 5);
  // Has to come after the buttons are made and named, because it connects only the children that
  // exist at this moment.
  QMetaObject::connectSlotsByName(this);
  // The picture is chosen before the dialog opens: the name comes next.
  m_name->setFocus();
}

void CEditMapSources::setPicturePath(const QString& path)
{
  m_path->setText(path);
}

void CEditMapSources::on_ok_clicked()
{
  const QString path = m_path->text();
  const QString name = m_name->text();
  // With a field empty the dialog stays open and no signal goes out, so the operator can complete
  // it.
  if (path.isEmpty()) {
    FancyMessageBox::showMessage(tr("The path of picture is empty!"));
    return;
  }
  if (name.isEmpty()) {
    FancyMessageBox::showMessage(tr("The name of picture is empty!"));
    return;
  }
  // The receiver runs inside this emit, before the dialog closes. The signal brings no answer
  // back, so the dialog closes even if the map was refused.
  emit addMap(path, name);
  accept();
}

void CEditMapSources::on_cancel_clicked()
{
  reject();
}

void CEditMapSources::on_browse_clicked()
{
  m_path->setText(QFileDialog::getOpenFileName(this, tr("Browse"), QDir::currentPath(), pictureFilter()));
}
