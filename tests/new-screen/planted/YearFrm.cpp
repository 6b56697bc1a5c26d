// A screen whose constructor takes no window last: NewScreen must not make it, over nothing.
#include <QDialog>

#include "common/ui/Opener.h"

class YearFrm : public QDialog {
  public:
    explicit YearFrm(int year) : year_(year) {}

  private:
    int year_;
};

YearFrm* OpenYear(const QWidget* opener) {
    return common::ui::NewScreen<YearFrm>(opener, 2007);
}
