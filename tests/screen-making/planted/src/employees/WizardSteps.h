#pragma once

namespace employees {

// A name the tree gives a screen elsewhere: an enum of the wizard's steps.
enum class WizardPage { First, Last };

} // namespace employees
