// The scheme-name dialog of the TV-wall page: a name that is empty or that a
// scheme already has is refused in place, and the characters a file name
// cannot hold (" * / : < > ? \ |) cannot be typed or pasted.
#pragma once

#include <QDialog>
#include <QLineEdit>

class CDecCofingPanel;
class QLabel;
class QPushButton;

class CInputDialog : public QDialog {
  Q_OBJECT

public:
  explicit CInputDialog(CDecCofingPanel* page);

  // Runs the dialog modally over the page; accepted says how it ended. The
  // field's text comes back either way.
  static QString getText(CDecCofingPanel* page, const QString& title, const QString& label,
                         QLineEdit::EchoMode mode, const QString& text, bool* accepted);

  // Whether the character may be part of a scheme name.
  static bool isAllowed(QChar character);

  QLabel* prompt() const { return m_prompt; }
  QLineEdit* lineEdit() const { return m_text; }
  QPushButton* okButton() const { return m_ok; }
  QPushButton* cancelButton() const { return m_cancel; }

public slots:
  void accept() override;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
  void onTextEdited(const QString& text);

private:
  CDecCofingPanel* m_page;  // knows the names in use
  QLabel* m_prompt;
  QLineEdit* m_text;
  QPushButton* m_ok;
  QPushButton* m_cancel;
};
