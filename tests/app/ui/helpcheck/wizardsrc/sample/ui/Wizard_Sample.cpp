// A wizard as the checker reads it: pages in a stack, each named, each with its heading.
Wizard_Sample::Wizard_Sample() {
    setObjectName("Wizard_Sample");
    setWindowTitle("Sample Wizard");
    auto* first = new QWidget;
    first->setObjectName("Wizard_Sample1");
    new QLabel("Step 1 - Choose the samples", first);
    auto* second = new QWidget;
    second->setObjectName("Wizard_Sample2");
    new QLabel("Step 2 - Count the samples", second);
}
