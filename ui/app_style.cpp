#include "ui/app_style.h"

// Paddings read vertical then horizontal.
const QString APP_QSS = QStringLiteral(R"QSS(
QWidget#central { background: #eef3f9; }
QLabel { color: #1b2d3d; font-size: 16px; }
QWidget#header { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #143a5e, stop:1 #1f5fa6); }
QLabel#brandTitle { color: #ffffff; font-size: 17px; font-weight: 600; }
QLabel#brandSub { color: #cfe0f0; font-size: 12px; }
QLabel#logo { background: transparent; }
QLabel#chip { background: #27659f; color: #ffffff; border-radius: 7px; padding: 6px 10px; font-size: 13px; }
QPushButton#emergency { background: #c0392b; color: #ffffff; border: none; border-radius: 7px; padding: 6px 13px; font-size: 13px; font-weight: 600; }
QPushButton#emergency:hover { background: #a93226; }
QListWidget#nav { background: #ffffff; border: none; border-right: 1px solid #dbe5ef; outline: none; }
QListWidget#nav::item { padding: 11px 16px; color: #37495c; font-size: 15px; border-left: 3px solid transparent; }
QListWidget#nav::item:hover { background: #f3f7fc; }
QListWidget#nav::item:selected { background: #eaf2fb; color: #16293b; border-left: 3px solid #2c7bbf; }
QFrame#card { background: #ffffff; border: 1px solid #dbe5ef; border-radius: 12px; }
QLabel#pageTitle { color: #16293b; font-size: 21px; font-weight: 600; }
QLabel#pageDesc { color: #23384a; font-size: 16px; }
QLabel#comingSoon { color: #465d72; font-size: 16px; }
QScrollArea#scroll { border: none; background: transparent; }
QTextBrowser#reader { background: #ffffff; border: 1px solid #dbe5ef; border-radius: 12px; padding: 8px 14px; }
QListWidget#learnlist { background: #ffffff; border: 1px solid #dbe5ef; border-radius: 12px; outline: none; padding: 4px; }
QListWidget#learnlist::item { padding: 8px 10px; color: #243747; font-size: 15px; border-radius: 8px; }
QListWidget#learnlist::item:hover { background: #f3f7fc; }
QListWidget#learnlist::item:selected { background: #eaf2fb; color: #16293b; }
QLabel#sectionTitle { color: #16293b; font-size: 17px; font-weight: 600; }
QLabel#fieldHint { color: #33485c; font-size: 16px; font-style: italic; }
QLabel#cardKey { color: #465d72; font-size: 14px; }
QLabel#cardVal { color: #16293b; font-size: 21px; font-weight: 600; }
QLabel#cardSub { color: #465d72; font-size: 14px; }
QLineEdit, QComboBox, QDoubleSpinBox, QDateEdit, QTimeEdit { background: #ffffff; border: 1px solid #cdd9e6; border-radius: 7px; padding: 6px 8px; font-size: 16px; color: #16293b; min-height: 20px; min-width: 200px; max-width: 440px; }
QComboBox#foodpick { max-width: 600px; }
QComboBox, QDateEdit { padding-right: 30px; }
QComboBox::drop-down, QDateEdit::drop-down { subcontrol-origin: border; subcontrol-position: center right; width: 30px; border: none; background: transparent; }
QComboBox::down-arrow, QDateEdit::down-arrow { image: url(:/assets/chevron_down.png); width: 12px; height: 8px; }
QComboBox::down-arrow:on { top: 1px; }
QDoubleSpinBox { padding-right: 60px; }
QDoubleSpinBox::up-button, QDoubleSpinBox::down-button { subcontrol-origin: padding; subcontrol-position: center right; width: 28px; height: 32px; border: none; border-left: 1px solid #dbe5ef; background: #f3f7fc; }
QDoubleSpinBox::up-button { right: 0px; border-top-right-radius: 6px; border-bottom-right-radius: 6px; }
QDoubleSpinBox::down-button { right: 29px; }
QDoubleSpinBox::up-button:hover, QDoubleSpinBox::down-button:hover { background: #dfeaf7; }
QDoubleSpinBox::up-button:pressed, QDoubleSpinBox::down-button:pressed { background: #cfe0f0; }
QDoubleSpinBox::up-arrow { image: url(:/assets/plus.png); width: 12px; height: 12px; }
QDoubleSpinBox::down-arrow { image: url(:/assets/minus.png); width: 12px; height: 12px; }
QLineEdit:focus, QComboBox:focus, QDoubleSpinBox:focus, QDateEdit:focus, QTimeEdit:focus { border: 1px solid #2c7bbf; }
QPlainTextEdit { background: #ffffff; border: 1px solid #cdd9e6; border-radius: 7px; padding: 4px 6px; font-size: 16px; color: #16293b; }
QPlainTextEdit:focus { border: 1px solid #2c7bbf; }
QLineEdit#timebox { min-width: 64px; max-width: 96px; }
QLineEdit#timebox[invalid="true"], QLineEdit#timebox[invalid="true"]:focus { border: 2px solid #c0392b; background: #fdecea; padding: 5px 7px; }
QPushButton#cta { background: #2c7bbf; color: #ffffff; border: none; border-radius: 8px; padding: 9px 20px; font-size: 16px; font-weight: 600; }
QPushButton#cta:hover { background: #1f5fa6; }
QPushButton#action { background: #ffffff; color: #1f5fa6; border: 1px solid #2c7bbf; border-radius: 8px; padding: 7px 14px; font-size: 16px; font-weight: 700; }
QPushButton#action:hover { background: #eaf2fb; }
QPushButton#danger { background: #ffffff; color: #c0392b; border: 1px solid #e3b4ae; border-radius: 8px; padding: 7px 14px; font-size: 16px; font-weight: 700; }
QPushButton#danger:hover { background: #fbece9; }
QPushButton#chip { background: #eef4fb; color: #1f5fa6; border: 1px solid #cdd9e6; border-radius: 14px; padding: 5px 12px; font-size: 13px; font-weight: 600; min-width: 0px; }
QPushButton#chip:checked { background: #2c7bbf; color: #ffffff; border: 1px solid #2c7bbf; }
QPushButton#chip:hover { background: #dfeaf7; }
QPushButton#chip:checked:hover { background: #1f5fa6; }
QTabWidget#sub::pane { border: none; }
QTabBar::tab { background: transparent; color: #465d72; padding: 9px 16px; font-size: 15px; margin-right: 4px; border: none; }
QTabBar::tab:selected { color: #16293b; border-bottom: 2px solid #2c7bbf; }
QTabBar::tab:hover { color: #16293b; }
QListWidget#nav::item:selected:focus { background: #dcebfa; border: 2px solid #2c7bbf; border-left: 3px solid #16293b; padding: 9px 14px; }
QListWidget#learnlist:focus { border: 2px solid #2c7bbf; padding: 3px; }
QListWidget#learnlist::item:selected:focus { background: #dcebfa; border: 2px solid #2c7bbf; padding: 6px 8px; }
QPushButton#emergency:focus { border: 2px solid #ffffff; padding: 4px 11px; }
QPushButton#cta:focus { border: 2px solid #16293b; padding: 7px 18px; }
QPushButton#action:focus, QPushButton#danger:focus { border: 2px solid #16293b; padding: 6px 13px; }
QPushButton#chip:focus { border: 2px solid #16293b; padding: 4px 11px; }
QTabBar::tab:selected:focus { color: #16293b; background: #dcebfa; border-bottom: 2px solid #16293b; }
)QSS");
