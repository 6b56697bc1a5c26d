// A screen whose constructor takes, last, the window it is made over: NewScreen makes it over that window.
#include <QDialog>

#include "common/ui/Opener.h"

class YearFrm : public QDialog {
  public:
    YearFrm(int year, QWidget* parent) : QDialog(parent), year_(year) {}

  private:
    int year_;
};

YearFrm* OpenYear(const QWidget* opener) {
    return common::ui::NewScreen<YearFrm>(opener, 2007);
}
