#pragma once

namespace payrun {

// A class of a screen's name in another namespace: no screen.
class YearFrm {
  public:
    explicit YearFrm(int year);
    int Year() const { return year_; }

  private:
    int year_;
};

} // namespace payrun
