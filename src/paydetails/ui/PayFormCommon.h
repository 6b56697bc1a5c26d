#pragma once
// What the pay-detail forms and the forms they open share: texts between the logic's bytes and the
// screen, entry boxes, buttons, hints, and the way a form returns to the form that opened it.
#include <QAbstractButton>
#include <QColor>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QMap>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "common/ui/EntryBox.h"
#include "paydetails/ui/PayDetailsLink.h"
#include "platform/qt/QtPrompter.h"

namespace paydetails::ui {

QString ToScreen(const std::string& bytes);
std::string ToBytes(const QString& text);

// An amount box showing "####0.00" padded to the width in twips.
common::ui::EntryBox* MakeAmountBox(QWidget* parent, const QString& name, double value, int padTwips = 900);
void ShowAmount(common::ui::EntryBox* box, double value);
// The back colour of a box or list.
void SetBase(QWidget* w, const QColor& colour);
// A text box showing the trimmed text right-aligned.
common::ui::EntryBox* MakeTextBox(QWidget* parent, const QString& name, const std::string& text);
// Hints shared by the one-post and several-posts forms: the hours, rate and salary boxes, the post
// title and the group title.
extern const char* const PayBoxHints[3];
extern const char* const PostTitleHint;
extern const char* const GroupTitleHint;

// A frame of wrapped texts, one label each.
QWidget* MakeTextFrame(const QString& caption, const QStringList& texts, QWidget* parent);
// The hint label of a form, its text shown until a control's own hint replaces it.
QLabel* MakeHintLabel(const QString& name, const QString& text, int minimumHeightTwips, QWidget* parent);
// A caption whose access letter (after an ampersand) takes the focus to its box.
QLabel* MakeLabel(const QString& text, QWidget* buddy, QWidget* parent);
// The budget list: the eleven budget names, entry 0 (no budget) first, so the position is the head.
void FillBudgetList(QComboBox* list, const store::PracticeSettings& practice);
// The practice's group headings 1..count.
std::vector<std::string> GroupHeadings(const store::PracticeSettings& practice);

// A window of its own that deletes itself when it closes; its Help button stays disabled until help
// pages ship.
class PayWindow : public QWidget {
    Q_OBJECT
  public:
    PayWindow(store::Session& session, platform::Prompter& prompter, const QString& name,
              const QString& caption, int helpTopic, QWidget* parent = nullptr);

    store::Session& Session;
    // Told this window, so its boxes stand over it.
    mutable platform::OwnedPrompter Prompter;
    QPushButton* OK = nullptr;
    QPushButton* Cancel = nullptr;
    QPushButton* Help = nullptr;
    QLabel* HintLabel = nullptr;
    int HelpTopic = 0;

  protected:
    // OK, Cancel and Help; F2 acts as OK only where okKey is set; Escape always as Cancel.
    void MakeButtons(bool okKey);
    // OK, Cancel and Help in a row.
    QLayout* ButtonRow() const;
    // Where the arrow keys and Enter take the focus from a control: a key with a rule moves to what the
    // rule gives, or nowhere when it gives nothing; a key without one keeps its usual meaning.
    struct Moves {
        std::function<QWidget*()> Up, Down, Left, Right, Enter;
    };
    void SetMoves(QWidget* control, Moves moves);
    // The hint shown in HintLabel while the control has the focus; clearOnButtons clears it on OK,
    // Cancel and Help.
    void SetHint(QWidget* control, const QString& hint);
    // A list that shows the entry last chosen: its position is remembered when it gets the focus and
    // when an entry is chosen (then `chosen` runs), and set back when the list is left, so an entry
    // merely shown is not kept. `whiten` gives it a white back on choosing and on leaving.
    void RememberListChoice(QComboBox* list, std::function<void()> chosen, bool whiten);
    // Enter on the closed list chooses the entry it shows, as choosing it by the mouse does (its handler
    // moves on), instead of pressing OK.
    void EnterChooses(QComboBox* list);
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The buttons are made before the boxes; on first showing they move to the end of the Tab order,
    // after the controls of TabTail.
    void showEvent(QShowEvent* event) override;
    std::vector<QWidget*> TabTail;
    // Closes the window; the caller has already done what returns to its opener.
    void CloseForm();
    void closeEvent(QCloseEvent* event) override;
    bool ClearHintOnButtons = false;

  private:
    QMap<QObject*, QString> hints_;
    QMap<QObject*, Moves> moves_;
    struct RememberedList {
        int Position = -1;
        bool Whiten = false;
    };
    QMap<QObject*, RememberedList> lists_;
    QList<QObject*> enterChooses_;
    bool tabOrderSet_ = false;
    // Makes the hint label as high as the longest of its hints needs at its width, so no hint is cut;
    // done when the window first shows.
    void ReserveHintRoom();
    bool hintRoomReserved_ = false;
    bool closing_ = false;
};

// What a sub-form needs of the pay form that opened it.
struct SubFormLink {
    store::Session& Session;
    // Told the screen that holds it (SetOwner), so its boxes stand over that screen.
    mutable platform::OwnedPrompter Prompter;
    QPointer<QWidget> PayForm;           // waits while the sub-form is open
    QPointer<QAbstractButton> Button;    // the pay form's button whose tick the sub-form sets
    QPointer<QAbstractButton> PayFormOk; // takes the focus when the sub-form closes
    common::ScreenGeometry Screen;
    int PayCategory = 0;
};

// Opens a sub-form from a button of `opener`, grown from the button and centred across below the opener's
// top; the opener waits behind it, and the keys go back to `keysBack` however it closes.
void ShowSubForm(QWidget* subForm, QWidget* opener, const QWidget* control, QWidget* keysBack,
                 const common::ScreenGeometry& screen, int windowOpeningSpeed);
// The same at the place given (twips).
void ShowSubFormAt(QWidget* subForm, QWidget* opener, const QWidget* control, QWidget* keysBack,
                   const common::ScreenGeometry& screen, int windowOpeningSpeed, common::TwipPosition place);
// Sets the tick of the pay form's button from what the sub-form leaves; the pay form waits behind the
// sub-form until it closes and then takes the keys on its OK.
void ReturnToPayForm(const SubFormLink& link, bool tick);

} // namespace paydetails::ui
