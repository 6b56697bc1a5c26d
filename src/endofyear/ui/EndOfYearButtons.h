#pragma once
// The row of buttons the end-of-year screens close with: Printer Setup, then OK, Cancel and Help.
#include <QPushButton>
#include <QVBoxLayout>

namespace endofyear::ui {

void AddButtonRow(QWidget* screen, QVBoxLayout* layout, QPushButton*& printerSetup, QPushButton*& ok,
                  QPushButton*& cancel, QPushButton*& help);

} // namespace endofyear::ui
