#pragma once
// The tool's printouts, photographs and documents are built with Qt, which a build without the screens
// leaves out: there a case that needs them is skipped from that point, and ctest shows it skipped (a case
// that shares a process with others is named OWN_PROCESS for that).
#include <gtest/gtest.h>

#ifdef PAYROLL_TOOL_PRINTS
#define SKIP_WITHOUT_TOOL_PRINTOUTS() static_cast<void>(0)
#else
#define SKIP_WITHOUT_TOOL_PRINTOUTS() GTEST_SKIP() << "the tool is built without its Qt commands"
#endif
