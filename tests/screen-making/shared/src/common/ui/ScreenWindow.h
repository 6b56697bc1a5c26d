/*
 * Holds the flags that make a widget a titled window of its own even when it has a parent.
 */
#pragma once
#include <QWidget>

namespace common::ui {

inline constexpr Qt::WindowFlags ScreenWindowFlags = Qt::Window | Qt::WindowTitleHint;

} // namespace common::ui
