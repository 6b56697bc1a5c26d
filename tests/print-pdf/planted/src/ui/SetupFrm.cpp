// Printer Setup chooses the printer for later, on the allowed list.
void SetupFrm::PrinterSetup() {
    context_.ChooseCanvas(this, false);
}
