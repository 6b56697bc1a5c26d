// A screen handing its PDF tick on; a definition, comments and strings naming the calls.
bool PrintCardDocument(const PrintMenuContext& context, QWidget* card, bool toPdf, Print print);
void SlipFrm::Print() {
    // PrintWith(context_, this, false, ...) is how not to do it.
    PrintWith(context_, this, ToPdfCheck->isChecked(), [&](common::PrintJob& job) { PrintSlip(job); });
    auto canvas = context_.ChooseCanvas(this, ToPdfCheck->isChecked());
    const char* text = "ChooseSystemPrinter(this, nullptr)";
}
