/* A scoped enum: its values need the WizardPage:: prefix and turn into an int only by a cast. */
enum class WizardPage { First, Last };
