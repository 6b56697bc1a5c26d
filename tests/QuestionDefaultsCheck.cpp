// Linked into every test program: a question asked in any test whose default answer throws work away
// fails that test, whatever the test itself checks.
#include <gtest/gtest.h>

#include "SafeDefaults.h"

namespace {

const bool questionDefaultsChecked = [] {
    platform::ScriptedPrompter::OnQuestion() = [](const platform::ScriptedPrompter::Shown& m) {
        if (safe_defaults::LosesByDefault(m))
            ADD_FAILURE() << "question \"" << m.Title << "\" takes its go-on answer, which throws work away, "
                          << "as its default: " << m.Text;
    };
    return true;
}();

} // namespace
