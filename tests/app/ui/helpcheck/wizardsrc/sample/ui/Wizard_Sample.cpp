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

// Two pages built by one case: the later page's heading comes first in the source.
static const char* const third = "Wizard_Sample3";
static const char* const fourth = "Wizard_Sample4";
void Wizard_Sample::Build(int page) {
    switch (page) {
    case Wizard_Sample3:
    case Wizard_Sample4: {
        if (page == Wizard_Sample4)
            new QLabel("Step 4 - Weigh the samples", this);
        else
            new QLabel("Step 3 - Sort the samples", this);
    }
    }
}
