/*
 * Declares a page widget and a second page that derives from it, both taking an optional parent
 * that owns them in Qt's way.
 */
#pragma once
#include <QWidget>

namespace efiling::ui {

class WizardPage : public QWidget {
  public:
    explicit WizardPage(QWidget* parent = nullptr);
    ~WizardPage() override;
};

class EndOfYearPage : public WizardPage {
  public:
    explicit EndOfYearPage(QWidget* parent = nullptr);
};

} // namespace efiling::ui
