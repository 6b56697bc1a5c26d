#pragma once
// The colours the screens are drawn in, whatever the desktop's theme. A screen starts from one light
// palette, and every back colour a screen gives a control comes with its text colour from here, so a dark
// desktop palette leaves a screen as it is on a light desktop.
#include <QColor>
#include <QPalette>
#include <QString>
#include <initializer_list>

class QWidget;

namespace common::ui {

// The light palette every screen is drawn in: window, faces, boxes, lists, selections, tips and their
// texts, in every group.
const QPalette& ScreenPalette();
// The screens' button face: the colour scheme's "system" form colour.
QColor ScreenFace();
// The program's windows, messages and menus take the screens' palette, whatever the desktop's: a window
// made afterwards, and every control in it, starts from it.
void InstallScreenPalette();
// Gives a window the screens' palette whole: its controls inherit it, whatever the desktop's palette.
void UseScreenPalette(QWidget* window);
// Sets the back roles (window, button, base, highlight, ...) to `back` in every group of `pal`, and each
// one's text role (window text, button text, text, highlighted text, ...) to the screens' own text on it
// where the control is enabled; a dimmed control keeps the dimmed text of its window.
// `dimmedToo` false leaves the disabled group's back roles as they were.
void SetBackRoles(QPalette& pal, std::initializer_list<QPalette::ColorRole> roles, const QColor& back,
                  bool dimmedToo = true);
// Style sheet rules giving the controls `kinds` ("QPushButton, QToolButton") a face of `back` and, while
// enabled, the screens' text on it (a dimmed control keeps its dimmed text).
QString FaceRules(const QString& kinds, const QColor& back);
// The screens' text in a grid's cell.
QColor CellText();
// A grid's or list's cell in a back colour, with the screens' text on it where the cell has no text colour
// of its own.
template <class Cell> void SetCellColour(Cell* cell, const QColor& back) {
    cell->setBackground(back);
    if (!cell->data(Qt::ForegroundRole).isValid()) cell->setForeground(CellText());
}

} // namespace common::ui
