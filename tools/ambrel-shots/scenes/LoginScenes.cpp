// Scenes "login" and "login-de": the login dialog as an operator meets it
// after the first login with "Remember Password" on: the saved user name,
// the hidden password and the check box checked. "login-de" always shows
// the German translation.
#include "LoginDlg.h"
#include "ShotSceneRegistry.h"
#include "gateway/AppSettings.h"
#include "gateway/IniFile.h"

#include <QCoreApplication>
#include <QTranslator>

namespace login_scenes {

QString tr(const char* text)
{
  return QCoreApplication::translate("LoginScenes", text);
}

// The account of the last login, and the site's licence line.
void rememberAccount()
{
  setSettingLogin({QStringLiteral("operator"), encipherLoginPassword(QStringLiteral("control-room")), 0});
  setSettingSavePassword(true);
  CIniFile file(appConfigPath());
  file.setValue(QStringLiteral("GUI/loginlicence"), tr("Licensed to Harbour Logistics"));
  file.sync();
}

// Away from the X server's pointer, which rests in the middle of the screen:
// no hover look in the picture.
CLoginDlg* placed(CLoginDlg* dialog)
{
  dialog->move(40, 40);
  return dialog;
}

QWidget* loginScene(const ShotContext&)
{
  rememberAccount();
  return placed(new CLoginDlg);
}

QWidget* germanLoginScene(const ShotContext& context)
{
  auto* dialogTranslator = new QTranslator;
  if (context.language != QLatin1String("de_DE") &&
      dialogTranslator->load(QStringLiteral("de_DE"),
                             QCoreApplication::applicationDirPath() + QStringLiteral("/translations")))
    QCoreApplication::installTranslator(dialogTranslator);
  rememberAccount();
  auto* dialog = placed(new CLoginDlg);
  // Removed from the application when the scene goes.
  dialogTranslator->setParent(dialog);
  return dialog;
}

}  // namespace login_scenes

AMBREL_SHOT_SCENE(QStringLiteral("login"), login_scenes::loginScene);
AMBREL_SHOT_SCENE(QStringLiteral("login-de"), login_scenes::germanLoginScene);
