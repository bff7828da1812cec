/* The application style sheet of every skin. Names beginning with "#" and a
   capital letter are skin.xml entries and "@skinpath" is the skin folder; the
   program replaces both at start-up, so this one text serves each skin.
   Object selectors name the widgets the pages create. */

/* ---- base */
QWidget {
  color: #TextColor;
  font-size: 13px;
  selection-background-color: #SelectionBack;
  selection-color: #SelectionText;
}
QMainWindow, QDialog, QStackedWidget, QScrollArea > QWidget > QWidget {
  background-color: #WindowBack;
}
QFrame, QLabel { background: transparent; }
QLabel:disabled, QCheckBox:disabled, QRadioButton:disabled { color: #DisabledText; }

QToolTip {
  background-color: #ToolTipBack;
  color: #ToolTipText;
  border: 1px solid #Border;
  padding: 4px 8px;
  border-radius: 4px;
}

/* ---- buttons */
QPushButton, QToolButton#CommonToolButton, QToolButton#SoundToolButton, QPushButton#CommonToolButton,
QDialog#WaitingWidget QToolButton#toolButtonCancel, CDecCofingPanel QWidget#Bottom QToolButton {
  background-color: #RaisedBack;
  color: #ButtonText;
  border: 1px solid #Border;
  border-radius: 4px;
  padding: 5px 14px;
  min-height: 18px;
}
QPushButton:hover, QToolButton#CommonToolButton:hover, QToolButton#SoundToolButton:hover, QPushButton#CommonToolButton:hover,
QDialog#WaitingWidget QToolButton#toolButtonCancel:hover, CDecCofingPanel QWidget#Bottom QToolButton:hover {
  background-color: #HoverBack;
  border-color: #AccentColor;
}
QPushButton:pressed, QToolButton#CommonToolButton:pressed, QToolButton#SoundToolButton:pressed, QPushButton#CommonToolButton:pressed,
QDialog#WaitingWidget QToolButton#toolButtonCancel:pressed, CDecCofingPanel QWidget#Bottom QToolButton:pressed {
  background-color: #PressBack;
}
QPushButton:default, QPushButton#CommonToolButton:default {
  background-color: #AccentColor;
  border-color: #AccentColor;
  color: #OnAccentText;
}
QPushButton:default:hover, QPushButton#CommonToolButton:default:hover { background-color: #AccentHover; }
QPushButton:default:pressed, QPushButton#CommonToolButton:default:pressed { background-color: #AccentPress; }
QPushButton:disabled, QToolButton#CommonToolButton:disabled, QToolButton#SoundToolButton:disabled, QPushButton#CommonToolButton:disabled,
QDialog#WaitingWidget QToolButton#toolButtonCancel:disabled {
  color: #DisabledText;
  background-color: #PanelBack;
  border-color: #Border;
}
QPushButton:focus, QToolButton:focus { outline: none; }
/* the TV wall's scheme buttons are 24 high */
CDecCofingPanel QWidget#Bottom QToolButton { padding: 2px 8px; min-height: 0; }

QToolButton {
  background: transparent;
  border: 1px solid transparent;
  border-radius: 4px;
  padding: 2px;
}
QToolButton:hover { background-color: #HoverBack; }
QToolButton:pressed, QToolButton:checked { background-color: #PressBack; border-color: #Border; }
QToolButton:disabled { color: #DisabledText; }

/* ---- check boxes and radio buttons */
QCheckBox, QCheckBox#CommonCheckButton, QRadioButton { spacing: 8px; background: transparent; }
QCheckBox::indicator, QCheckBox#CommonCheckButton::indicator { width: 16px; height: 16px; }
QCheckBox::indicator:unchecked, QCheckBox#CommonCheckButton::indicator:unchecked {
  image: url(@skinpath/buttons/unchecked.png);
}
QCheckBox::indicator:checked, QCheckBox#CommonCheckButton::indicator:checked {
  image: url(@skinpath/buttons/checked.png);
}
/* check boxes of item views (device tables, the checkable device tree) */
QTreeView::indicator, QTableView::indicator, QListView::indicator { width: 16px; height: 16px; }
QTreeView::indicator:unchecked, QTableView::indicator:unchecked, QListView::indicator:unchecked {
  image: url(@skinpath/buttons/unchecked.png);
}
QTreeView::indicator:checked, QTableView::indicator:checked, QListView::indicator:checked {
  image: url(@skinpath/buttons/checked.png);
}
QRadioButton::indicator { width: 16px; height: 16px; }
QRadioButton::indicator:unchecked { image: url(@skinpath/buttons/radio_off.png); }
QRadioButton::indicator:checked { image: url(@skinpath/buttons/radio_on.png); }

/* ---- text entry */
QLineEdit, QTextEdit, QPlainTextEdit, QSpinBox, QDoubleSpinBox, QDateTimeEdit, QTimeEdit, QDateEdit, QComboBox {
  background-color: #InputBack;
  border: 1px solid #Border;
  border-radius: 4px;
  padding: 4px 6px;
  min-height: 18px;
}
/* The live cell's picture-proportion box sits inside the 20 px title bar. */
CMonitorWidget QComboBox { padding: 0 2px 0 4px; min-height: 0; border: none; }
QLineEdit:focus, QTextEdit:focus, QPlainTextEdit:focus, QSpinBox:focus, QDoubleSpinBox:focus,
QDateTimeEdit:focus, QTimeEdit:focus, QDateEdit:focus, QComboBox:focus {
  border-color: #AccentColor;
}
QLineEdit:disabled, QSpinBox:disabled, QComboBox:disabled, QDateTimeEdit:disabled {
  color: #DisabledText;
  background-color: #PanelBack;
}
QComboBox::drop-down { border: none; width: 22px; }
QComboBox::down-arrow { image: url(@skinpath/buttons/arrowdown.png); width: 14px; height: 14px; }
QComboBox QAbstractItemView {
  background-color: #PanelBack;
  border: 1px solid #Border;
  selection-background-color: #SelectionBack;
  outline: none;
}
QSpinBox::up-button, QDoubleSpinBox::up-button, QDateTimeEdit::up-button, QTimeEdit::up-button, QDateEdit::up-button,
QSpinBox::down-button, QDoubleSpinBox::down-button, QDateTimeEdit::down-button, QTimeEdit::down-button, QDateEdit::down-button {
  border: none;
  width: 16px;
}
QSpinBox::up-arrow, QDoubleSpinBox::up-arrow, QDateTimeEdit::up-arrow, QTimeEdit::up-arrow, QDateEdit::up-arrow {
  image: url(@skinpath/buttons/spin_up.png); width: 10px; height: 10px;
}
QSpinBox::down-arrow, QDoubleSpinBox::down-arrow, QDateTimeEdit::down-arrow, QTimeEdit::down-arrow, QDateEdit::down-arrow {
  image: url(@skinpath/buttons/spin_down.png); width: 10px; height: 10px;
}

/* ---- lists, trees and tables */
QTreeView, QListView, QTableView, QTableWidget, QTreeWidget, QListWidget {
  background-color: #InputBack;
  alternate-background-color: #PanelBack;
  border: 1px solid #Border;
  border-radius: 4px;
  outline: none;
  gridline-color: #Border;
}
QTreeView::item, QListView::item { padding: 3px 2px; }
QTreeView::item:hover, QListView::item:hover, QTableView::item:hover { background-color: #HoverBack; }
QTreeView::item:selected, QListView::item:selected, QTableView::item:selected {
  background-color: #SelectionBack;
  color: #SelectionText;
}
QHeaderView { background-color: #RaisedBack; }
QHeaderView::section {
  background-color: #RaisedBack;
  color: #MutedText;
  border: none;
  border-right: 1px solid #Border;
  border-bottom: 1px solid #Border;
  padding: 5px 8px;
}
QTableCornerButton::section { background-color: #RaisedBack; border: none; }

QScrollBar:vertical { background: transparent; width: 10px; margin: 2px; }
QScrollBar:horizontal { background: transparent; height: 10px; margin: 2px; }
QScrollBar::handle:vertical { background: #ScrollHandle; border-radius: 3px; min-height: 28px; }
QScrollBar::handle:horizontal { background: #ScrollHandle; border-radius: 3px; min-width: 28px; }
QScrollBar::handle:hover { background: #MutedText; }
QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }
QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }

/* ---- menus, tabs, groups, progress */
QMenu {
  background-color: #PanelBack;
  border: 1px solid #Border;
  border-radius: 6px;
  padding: 4px;
}
QMenu::item { padding: 6px 24px 6px 12px; border-radius: 4px; }
QMenu::item:selected { background-color: #SelectionBack; color: #SelectionText; }
QMenu::separator { height: 1px; background: #Border; margin: 4px 6px; }

QTabWidget::pane { border: 1px solid #Border; border-radius: 4px; background-color: #PanelBack; top: -1px; }
QTabBar::tab {
  background: transparent;
  color: #MutedText;
  padding: 7px 16px;
  border: none;
  border-bottom: 2px solid transparent;
}
QTabBar::tab:hover { color: #TextColor; }
QTabBar::tab:selected { color: #TextColor; border-bottom: 2px solid #AccentColor; }

QGroupBox {
  background-color: #PanelBack;
  border: 1px solid #Border;
  border-radius: 6px;
  margin-top: 14px;
  padding-top: 8px;
}
QGroupBox::title { subcontrol-origin: margin; left: 10px; padding: 0 4px; color: #MutedText; }

QProgressBar {
  background-color: #InputBack;
  border: 1px solid #Border;
  border-radius: 4px;
  text-align: center;
  min-height: 14px;
}
QProgressBar::chunk { background-color: #AccentColor; border-radius: 3px; }

QSlider::groove:horizontal { height: 4px; background: #Border; border-radius: 2px; }
QSlider::sub-page:horizontal { background: #AccentColor; border-radius: 2px; }
QSlider::handle:horizontal {
  background: #TextColor; width: 14px; height: 14px; margin: -5px 0; border-radius: 7px;
}
QSlider::groove:vertical { width: 4px; background: #Border; border-radius: 2px; }
QSlider::add-page:vertical { background: #AccentColor; border-radius: 2px; }
QSlider::handle:vertical {
  background: #TextColor; width: 14px; height: 14px; margin: 0 -5px; border-radius: 7px;
}

/* ---- main window: tab bar, function tabs, window buttons */
QWidget#MainWindow { background-color: #WindowBack; }
#MainTabBar, #MainTop { background: transparent; }
QToolButton#MainTapButton, QToolButton#MainTabButton {
  color: #MutedText;
  background: transparent;
  border: none;
  border-bottom: 2px solid transparent;
  border-radius: 0;
  padding: 4px 10px 2px 10px;
  font-size: 12px;
}
QToolButton#MainTapButton:hover, QToolButton#MainTabButton:hover { color: #TextColor; background-color: #HoverBack; }
QToolButton#MainTapButton:checked, QToolButton#MainTabButton:checked {
  color: #TextColor;
  background-color: #PressBack;
  border-bottom: 2px solid #AccentColor;
}
QToolButton#TabCloseButton {
  image: url(@skinpath/buttons/tab_close.png);
  background: transparent;
  border: none;
  border-radius: 10px;
  padding: 2px;
}
QToolButton#TabCloseButton:hover { background-color: #RecordColor; }
QToolButton#BtnHidenTabs { image: url(@skinpath/buttons/arrowdown.png); border: none; padding: 10px 0; }
QToolButton#BtnHidenTabs:hover { background-color: #HoverBack; }
QToolButton#BtnSkin, QToolButton#BtnUpdate, QToolButton#BtnAbout { border: none; border-radius: 4px; }
QToolButton#BtnSkin:hover, QToolButton#BtnUpdate:hover, QToolButton#BtnAbout:hover { background-color: #HoverBack; }
QLabel#Licence { color: #MutedText; font-size: 11px; }

/* ---- dialog title bands */
#DlgTitleBar {
  background-color: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #TitleBackBegin, stop:1 #TitleBackEnd);
  border-bottom: 1px solid #DarkBorder;
}
#DlgTitleBar QLabel { color: #TitleTextColor; font-weight: bold; }
#DlgTitleBar QToolButton { border: none; border-radius: 4px; padding: 2px; }
#DlgTitleBar QToolButton:hover { background-color: #HoverBack; }

/* ---- home page: function panels */
QGroupBox#ButtonPanelGroup {
  background-color: #PanelBack;
  border: 1px solid #Border;
  border-radius: 10px;
  margin-top: 9px;
  padding: 12px 16px 4px 16px;
}
QGroupBox#ButtonPanelGroup::title {
  subcontrol-origin: margin;
  subcontrol-position: top left;
  left: 18px;
  padding: 0 6px;
  color: #MutedText;
}
QToolButton#PannelButton {
  color: #TextColor;
  background: transparent;
  border: 1px solid transparent;
  border-radius: 10px;
  padding: 0px;
  font-size: 12px;
}
QToolButton#PannelButton:hover { background-color: #HoverBack; border-color: #Border; }
QToolButton#PannelButton:pressed { background-color: #PressBack; }
QLabel#ButtonPannelTip { color: #MutedText; border-top: 1px solid #Border; padding-left: 4px; }

/* ---- device tree, drawer box, filter */
#DeviceTreeFrame, #DeviceTreeWidget { background-color: #PanelBack; }
#LoadingWidgetOverlay { background-color: #PanelBack; }
QToolButton#DeviceTreeTitleButton, QPushButton#DeviceTreeTitleButton, QToolButton#DrawerBoxItem, QPushButton#DrawerBoxItem {
  background-color: #RaisedBack;
  color: #TextColor;
  border: none;
  border-bottom: 1px solid #Border;
  border-radius: 0;
  padding: 7px 10px;
  text-align: left;
  font-weight: bold;
}
QToolButton#DeviceTreeTitleButton:hover, QPushButton#DeviceTreeTitleButton:hover,
QToolButton#DrawerBoxItem:hover, QPushButton#DrawerBoxItem:hover { background-color: #HoverBack; }
QToolButton#DrawerBoxItem:checked, QPushButton#DrawerBoxItem:checked { border-left: 3px solid #AccentColor; }
#FileterWidget QLineEdit { border-radius: 14px; padding-left: 10px; }
#FileterTreeView { border: none; }

/* ---- video grid tool bar */
#VToolBtnPanel { background-color: #PanelBack; border-top: 1px solid #DarkBorder; }
QGroupBox#VToolBtnPanelGroup { background: transparent; border: none; margin: 0; padding: 0; }
QToolButton#VToolBtn { border: 1px solid transparent; border-radius: 4px; }
QToolButton#VToolBtn:hover { background-color: #HoverBack; border-color: #Border; }
QToolButton#VToolBtn:checked { background-color: #SelectionBack; border-color: #AccentColor; }
#CVideoWnd { background-color: #VideoBack; }

/* ---- PTZ panel: direction ring, lens rows, preset and cruise rows */
QDialog#PtzCtrlPanel { background-color: #PanelBack; border: 1px solid #Border; }
QDialog#PtzCtrlPanel CCommandButton { background-color: #RaisedBack; border: 1px solid #Border; padding: 0; }
QDialog#PtzCtrlPanel CCommandButton:hover { background-color: #HoverBack; border-color: #AccentColor; }
QDialog#PtzCtrlPanel CCommandButton:pressed { background-color: #PressBack; border-color: #AccentColor; }
QFrame#PtzButtons CCommandButton#PtzButtons { background-color: #RaisedBack; border: none; padding: 0; }
QFrame#PtzButtons CCommandButton#PtzButtons:hover { background-color: #HoverBack; }
QFrame#PtzButtons CCommandButton#PtzButtons:pressed { background-color: #AccentColor; }
QFrame#PtzButtons CCommandButton#PtzButtons:disabled { background-color: #PanelBack; }
QDialog#PtzCtrlPanel QComboBox { padding: 0 6px; }

/* ---- small shared buttons */
QToolButton#EnableToolButton, QToolButton#ColorToolButton, QToolButton#UserButton, QToolButton#AddUserButton,
QToolButton#EditDeviceButton, QToolButton#AddTourNodeButton, QToolButton#ToggleButton {
  border: 1px solid #Border;
  border-radius: 4px;
  background-color: #RaisedBack;
  padding: 3px;
}
QToolButton#EnableToolButton:hover, QToolButton#ColorToolButton:hover, QToolButton#UserButton:hover,
QToolButton#AddUserButton:hover, QToolButton#EditDeviceButton:hover, QToolButton#AddTourNodeButton:hover,
QToolButton#ToggleButton:hover { background-color: #HoverBack; border-color: #AccentColor; }
/* the user manager's Add tile has no icon of its own: the sheet draws it */
QToolButton#AddUserButton { image: url(@skinpath/buttons/addUser.png); }

/* ---- colour panel of the live view */
QFrame#ColorControlWidget { background-color: #PanelBack; border: 1px solid #Border; }
QFrame#ColorControlWidget QLabel { background: transparent; }

/* ---- desktop alarm tip: a light card, so that the black idle number and the red count both read */
QWidget#DesktopInfoTipWidget { background-color: #TipCardBack; }
QLabel#DesktopInfoLabel { font-family: "Arial"; font-size: 28pt; font-weight: bold; }

/* ---- message boxes */
QLabel#qt_msgbox_label { color: #TextColor; }
QDialogButtonBox#msgbox_buttonbox QPushButton { min-width: 72px; }

/* ---- first-run wizard and its countdown: floating cards over the main window */
QDialog#WizardDlg, QDialog#WaitingWidget, QDialog#CDSTSettingDlg { background-color: #PanelBack; border: 1px solid #Border; }
QDialog#WaitingWidget QLabel#labelTimer { color: #MutedText; }
/* the countdown's two message lines need the height of a taller button */
QDialog#WaitingWidget QToolButton#toolButtonCancel { padding: 2px 14px; min-height: 18px; }

/* ---- user cards: the edit form (name, password, confirmation, OK and
   Cancel) fits below the picture inside the card's 210 x 220 */
CUserInfoWidget QLineEdit { padding: 1px 4px; min-height: 18px; }
CUserInfoWidget QToolButton#toolButtonOK, CUserInfoWidget QToolButton#toolButtonCancel {
  background-color: #RaisedBack;
  color: #ButtonText;
  border: 1px solid #Border;
  border-radius: 4px;
  padding: 2px 12px;
}
CUserInfoWidget QToolButton#toolButtonOK:hover, CUserInfoWidget QToolButton#toolButtonCancel:hover {
  background-color: #HoverBack;
  border-color: #AccentColor;
}
CUserInfoWidget QToolButton#toolButtonOK:disabled { color: #DisabledText; background-color: #PanelBack; }

/* ---- the IP editor over a found device: six fields and OK in a fixed 170 x 154 cell editor */
QWidget#CModifyIPWidget { background-color: #PanelBack; border: 1px solid #Border; }
QWidget#CModifyIPWidget QLabel { font-size: 11px; }
QWidget#CModifyIPWidget QLineEdit { font-size: 11px; padding: 0 2px; min-height: 16px; border-radius: 2px; }
QWidget#CModifyIPWidget QToolButton#toolButtonOK {
  font-size: 11px; padding: 0 8px; min-height: 16px;
  background-color: #RaisedBack; border: 1px solid #Border; border-radius: 3px;
}
/* the device manager's Add and Remove are at most 100 wide: less side padding keeps a longer word inside */
QPushButton#AddBtn, QPushButton#RemoveBtn { padding: 5px 6px; }

/* ---- the text buttons of the network service pages (Wi-Fi search, PMS clear) */
CNetWifiConfig QToolButton#toolButtonSearch, CNetPMSConfig QToolButton#toolButtonClear {
  background-color: #RaisedBack;
  color: #ButtonText;
  border: 1px solid #Border;
  border-radius: 4px;
  padding: 2px 10px;
}
CNetWifiConfig QToolButton#toolButtonSearch:hover, CNetPMSConfig QToolButton#toolButtonClear:hover {
  background-color: #HoverBack;
  border-color: #AccentColor;
}
CNetWifiConfig QToolButton#toolButtonSearch:disabled, CNetPMSConfig QToolButton#toolButtonClear:disabled {
  color: #DisabledText;
  background-color: #PanelBack;
}
