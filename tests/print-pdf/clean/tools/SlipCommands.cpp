// The tool prints the slip as its screen does.
int RunSlip(store::Session& session, const std::vector<std::string>& args) {
    return PrintToPdf(session, args[2], prompter, [&](common::PrintJob& job) { PrintSlip(job); });
}
