// A screen as the checker reads it: its name and its caption, one way or the other.
Sample_ListFrm::Sample_ListFrm(bool all) {
    setObjectName("Sample_ListFrm");
    setWindowTitle(all ? "List of every sample" : "One sample for ");
}
