namespace common::ui {
void PumpHoldingInput();
}

namespace payrun::ui {
// Behind the input guard.
void WaitForTheRun() {
    common::ui::PumpHoldingInput();
}
} // namespace payrun::ui
