#pragma once
// What the statutory-pay screens share: amounts in boxes, texts of the logic, paragraphs of messages.
#include <QString>
#include <initializer_list>
#include <string>

#include "common/Validation.h"

namespace common::ui {
class EntryBox;
}
class QWidget;
class QEvent;

namespace platform {
class Prompter;
}

namespace statutory {
enum class HoursDecision;
}

namespace statutory::ui {

inline QString Q(const std::string& bytes) {
    return QString::fromLatin1(bytes.data(), static_cast<int>(bytes.size()));
}
using common::Paragraphs;
// "####0.00" padded in front to the box width.
void ShowAmount(common::ui::EntryBox* box, double amount, int twips = 900);
void ShowWhole(common::ui::EntryBox* box, int value, int twips = 800);
common::ui::EntryBox* AmountBox(QWidget* parent, bool editable = true);
// A box for a whole number (typed as text, checked when read) and one for a date.
common::ui::EntryBox* WholeEntry(QWidget* parent);
common::ui::EntryBox* DateEntry(QWidget* parent);
// The box's number; text that is no number counts as 0.
double BoxValue(const common::ui::EntryBox* box);

// A click in a box, or a key that would change its text (Enter, the arrows and Tab only move on): what
// trying to change a payment box that an option fills means.
bool TriesToChangeBox(QEvent* event);

// The pension pages: the warning about pensionable extras ("SSP" or "SMP" in its text), and the question
// when the pensionable hours cannot be worked out (true to go on with the usual hours).
void WarnPensionableExtras(platform::Prompter& prompter, const std::string& kind);
bool ConfirmUsualHours(platform::Prompter& prompter, HoursDecision decision);

} // namespace statutory::ui

class QWidget;
class QPushButton;
class QAbstractButton;
class QBoxLayout;
namespace payrun::ui {
struct PayrunScreenContext;
}
namespace statutory::ui {
// The wizards' row of Back, Next, Remove, Cancel and Help, added to `layout`; Cancel closes the wizard and
// the screen keys are attached. The wizard connects Back, Next and Remove itself.
struct WizardButtons {
    QPushButton *Back, *Next, *Remove, *Cancel, *Help;
};
WizardButtons AddWizardButtons(QWidget* wizard, QBoxLayout* layout,
                               const payrun::ui::PayrunScreenContext& context);

// A click on the label beside an option chooses the option.
void SelectOnClick(QWidget* label, QAbstractButton* option);
} // namespace statutory::ui
