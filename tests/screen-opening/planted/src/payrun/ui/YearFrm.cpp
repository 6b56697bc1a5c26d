YearFrm::YearFrm(QWidget* parent) : QWidget(parent, common::ui::ScreenWindowFlags) {}
class LeapYearFrm : public YearFrm {};

void OpenYears(QWidget* opener) {
    auto* year = new YearFrm(opener);
    auto* leap = new payrun::ui::LeapYearFrm{opener};
}
