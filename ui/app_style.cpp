/*
 * Builds the Qt style sheet text once and hands out that same string on each call. palette::fill
 * puts the colours in for the @names; the rules then pick widgets by class, by object name and,
 * for some states, by a property such as reminding or invalid. Qt does not weigh a property
 * selector again by itself when the property changes, so code that flips one has to have the
 * widget polished again. Order counts too: of two equally specific rules the later wins, so
 * #chip:focus must stay below #chip:checked for its border to show on a chosen chip.
 */
#include "ui/app_style.h"

#include "ui/palette.h"

// Paddings read vertical then horizontal.
// Colours are named as "@name" from ui/palette.h.
const QString& app_qss() {
    // Filled in on first use, not before main: putting in the palette's
    // colours is most of the work done before main, and the program's start
    // has it done beside Qt's, on the thread that reads the desktop's fonts.
    static const QString sheet = palette::fill(QStringLiteral(R"QSS(
QWidget#central { background: @canvas; }
QLabel { color: @body; font-size: 16px; }
QWidget#header { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 @header, stop:1 @blue); }
QLabel#brandTitle { color: @white; font-size: 17px; font-weight: 600; }
QLabel#brandSub { color: @pressed; font-size: 12px; }
QLabel#logo { background: transparent; }
QLabel#chip { background: @chip; color: @white; border-radius: 7px; padding: 6px 10px; font-size: 13px; }
QLabel#chip[reminding="true"] { background: @amber_ground; color: @amber; }
QPushButton#emergency { background: @bad; color: @white; border: none; border-radius: 7px; padding: 6px 13px; font-size: 13px; font-weight: 600; }
QPushButton#emergency:hover { background: @bad_pressed; }
QListWidget#nav { background: @white; border: none; border-right: 1px solid @border; outline: none; }
QListWidget#nav::item { padding: 11px 16px; color: @nav_text; font-size: 15px; border-left: 3px solid transparent; }
QListWidget#nav::item:hover { background: @hover; }
QListWidget#nav::item:selected { background: @selected; color: @ink; border-left: 3px solid @accent; }
QFrame#card { background: @white; border: 1px solid @border; border-radius: 12px; }
QLabel#pageTitle { color: @ink; font-size: 21px; font-weight: 600; }
QLabel#pageDesc { color: @desc; font-size: 16px; }
QLabel#comingSoon { color: @label; font-size: 16px; }
QScrollArea#scroll { border: none; background: transparent; }
QTextBrowser#reader { background: @white; border: 1px solid @border; border-radius: 12px; padding: 8px 14px; }
QListWidget#learnlist { background: @white; border: 1px solid @border; border-radius: 12px; outline: none; padding: 4px; }
QListWidget#learnlist::item { padding: 8px 10px; color: @list_text; font-size: 15px; border-radius: 8px; }
QListWidget#learnlist::item:hover { background: @hover; }
QListWidget#learnlist::item:selected { background: @selected; color: @ink; }
QLabel#sectionTitle { color: @ink; font-size: 17px; font-weight: 600; }
QLabel#fieldHint { color: @hint; font-size: 16px; font-style: italic; }
QLabel#cardKey { color: @label; font-size: 14px; }
QLabel#cardVal { color: @ink; font-size: 21px; font-weight: 600; }
QLabel#cardSub { color: @label; font-size: 14px; }
QLineEdit, QComboBox, QDoubleSpinBox, QDateEdit, QTimeEdit { background: @white; border: 1px solid @field_border; border-radius: 7px; padding: 6px 8px; font-size: 16px; color: @ink; min-height: 20px; min-width: 140px; max-width: 440px; }
QComboBox#foodpick { max-width: 600px; }
QComboBox, QDateEdit { padding-right: 30px; }
QComboBox::drop-down, QDateEdit::drop-down { subcontrol-origin: border; subcontrol-position: center right; width: 30px; border: none; background: transparent; }
QComboBox::down-arrow, QDateEdit::down-arrow { image: url(:/assets/chevron_down.png); width: 12px; height: 8px; }
QComboBox::down-arrow:on { top: 1px; }
QDoubleSpinBox { padding-right: 60px; min-width: 100px; }
QDoubleSpinBox::up-button, QDoubleSpinBox::down-button { subcontrol-origin: padding; subcontrol-position: center right; width: 28px; height: 32px; border: none; border-left: 1px solid @border; background: @hover; }
QDoubleSpinBox::up-button { right: 0px; border-top-right-radius: 6px; border-bottom-right-radius: 6px; }
QDoubleSpinBox::down-button { right: 29px; }
QDoubleSpinBox::up-button:hover, QDoubleSpinBox::down-button:hover { background: @chip_hover; }
QDoubleSpinBox::up-button:pressed, QDoubleSpinBox::down-button:pressed { background: @pressed; }
QDoubleSpinBox::up-arrow { image: url(:/assets/plus.png); width: 12px; height: 12px; }
QDoubleSpinBox::down-arrow { image: url(:/assets/minus.png); width: 12px; height: 12px; }
QLineEdit:focus, QComboBox:focus, QDoubleSpinBox:focus, QDateEdit:focus, QTimeEdit:focus { border: 1px solid @accent; }
QPlainTextEdit { background: @white; border: 1px solid @field_border; border-radius: 7px; padding: 4px 6px; font-size: 16px; color: @ink; }
QPlainTextEdit:focus { border: 1px solid @accent; }
QLineEdit#timebox { min-width: 64px; max-width: 96px; }
QLineEdit#timebox[invalid="true"], QLineEdit#timebox[invalid="true"]:focus { border: 2px solid @bad; background: @bad_ground; padding: 5px 7px; }
QPushButton#cta { background: @accent; color: @white; border: none; border-radius: 8px; padding: 9px 20px; font-size: 16px; font-weight: 600; }
QPushButton#cta:hover { background: @blue; }
QPushButton#action { background: @white; color: @blue; border: 1px solid @accent; border-radius: 8px; padding: 7px 14px; font-size: 16px; font-weight: 700; }
QPushButton#action:hover { background: @selected; }
QPushButton#danger { background: @white; color: @bad; border: 1px solid @danger_border; border-radius: 8px; padding: 7px 14px; font-size: 16px; font-weight: 700; }
QPushButton#danger:hover { background: @red_ground; }
QPushButton#chip { background: @chip_ground; color: @blue; border: 1px solid @field_border; border-radius: 14px; padding: 5px 12px; font-size: 13px; font-weight: 600; min-width: 0px; }
QPushButton#chip:checked { background: @accent; color: @white; border: 1px solid @accent; }
QPushButton#chip:hover { background: @chip_hover; }
QPushButton#chip:checked:hover { background: @blue; }
QTabWidget#sub::pane { border: none; }
QTabBar::tab { background: transparent; color: @label; padding: 9px 16px; font-size: 15px; margin-right: 4px; border: none; }
QTabBar::tab:selected { color: @ink; border-bottom: 2px solid @accent; }
QTabBar::tab:hover { color: @ink; }
QListWidget#nav::item:selected:focus { background: @focused; border: 2px solid @accent; border-left: 3px solid @ink; padding: 9px 14px; }
QListWidget#learnlist:focus { border: 2px solid @accent; padding: 3px; }
QListWidget#learnlist::item:selected:focus { background: @focused; border: 2px solid @accent; padding: 6px 8px; }
QPushButton#emergency:focus { border: 2px solid @white; padding: 4px 11px; }
QPushButton#cta:focus { border: 2px solid @ink; padding: 7px 18px; }
QPushButton#action:focus, QPushButton#danger:focus { border: 2px solid @ink; padding: 6px 13px; }
QPushButton#chip:focus { border: 2px solid @ink; padding: 4px 11px; }
QTabBar::tab:selected:focus { color: @ink; background: @focused; border-bottom: 2px solid @ink; }
)QSS"));
    // The rules above keep sums that an edit must keep too. A thicker focus border is taken out of
    // the padding, so the button does not grow or push its neighbours: #cta goes from 9px 20px
    // with no border to 7px 18px with a 2px one, and #action from 7px + 1px to 6px + 2px. An
    // invalid #timebox does the same, 6px + 1px against 5px + 2px. In a number box the 28px
    // buttons start 0px and 29px from the right and so reach 57px, within the 60px of
    // padding-right that keeps the digits clear of them.
    return sheet;
}
