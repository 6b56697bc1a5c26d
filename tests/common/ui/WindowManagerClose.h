#pragma once
// A window closed as the window manager closes it (its close box, Alt+F4): a close event from outside the
// program, which its filters see; taken, the window goes. True when the window took it.
#include <QApplication>
#include <QCloseEvent>
#include <QTest>
#include <QWidget>

inline bool CloseAsTheWindowManagerDoes(QWidget* window) {
    QCloseEvent event;
    QSpontaneKeyEvent::setSpontaneous(&event);
    qApp->notify(window, &event); // as the window system hands it over: sendEvent would mark it the program's
    if (event.isAccepted()) window->hide();
    return event.isAccepted();
}
