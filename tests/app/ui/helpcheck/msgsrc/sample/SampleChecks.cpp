// Messages as the checker reads them: one that sends the clerk to the help, worded before it is shown; one
// that does not; and a screen's label that does, which the screen's own page answers.
void CheckSample(platform::Prompter& p, bool taken) {
    const std::string text = "The sample has not been taken.\n\nSee the HELP screen for how to take one.";
    if (!taken) p.Tell("Sample missing", text, Icon::Warning);
    p.Tell("Sample taken", "The sample is in.", Icon::Information);
    auto* note = new QLabel("See the HELP screen for the samples.", this);
}
