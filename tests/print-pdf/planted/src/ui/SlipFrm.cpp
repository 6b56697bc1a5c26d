// A screen that prints with no PDF to choose, each way.
void SlipFrm::Print() {
    PrintWith(context_, this, false, [&](common::PrintJob& job) { PrintSlip(job); });
    auto canvas = context_.ChooseCanvas(window());
    auto printer = platform::ChooseSystemPrinter(this, &prompter_);
    PrintCardDocument(context_, this, ToPdfCheck->isChecked(), [&](common::PrintJob& job) { return true; });
}
