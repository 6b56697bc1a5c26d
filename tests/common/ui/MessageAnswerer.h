#pragma once
// For the screen tests on a real display: each message box is answered with Enter as it comes to the
// front, as the clerk would, its title kept.
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <string>
#include <vector>

struct MessageAnswerer {
    std::vector<std::string> Titles;
    QTimer Timer;
    MessageAnswerer() {
        QObject::connect(&Timer, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isActiveWindow()) return;
            Titles.push_back(box->windowTitle().toStdString());
            QTest::keyClick(box, Qt::Key_Return);
        });
        Timer.start(20);
    }
};
