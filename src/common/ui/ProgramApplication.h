#pragma once
// The program's application object. An error a screen's handler lets out (a file the disc would not give
// back, a write refused because of one) is told to the clerk by the teller set, and the program goes on
// where it stood, rather than ending with whatever had been typed; nothing further of that handler's work
// is done.
#include <QApplication>
#include <exception>
#include <functional>

namespace common::ui {

class ProgramApplication : public QApplication {
  public:
    ProgramApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// Tells the clerk of an error and says whether it was one the program goes on from (false: it ends the
// program as before). Null: none is.
void SetErrorTeller(std::function<bool(const std::exception&)> teller);

} // namespace common::ui
