WizardPage::WizardPage(QWidget* parent) : QWidget(parent, common::ui::ScreenWindowFlags) {}

// A screen of the name an enum has too.
void ShowPage(WizardPage* page) {
    page->show();
}
