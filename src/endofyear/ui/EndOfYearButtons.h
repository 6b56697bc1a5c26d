#pragma once
// What the end-of-year screens share: the row of buttons they close with (Printer Setup, then OK, Cancel
// and Help) and long option captions broken into lines.
#include <QPushButton>
#include <QString>
#include <QVBoxLayout>
#include <string>

namespace endofyear::ui {

void AddButtonRow(QWidget* screen, QVBoxLayout* layout, QPushButton*& printerSetup, QPushButton*& ok,
                  QPushButton*& cancel, QPushButton*& help);

// A caption of Windows-1252 bytes broken at a blank near every 90 characters, so the screen keeps a
// sensible width.
QString WrappedCaption(const std::string& caption);

} // namespace endofyear::ui
