#include "platform/qt/QtPrompter.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QSpacerItem>
#include <utility>
#include <vector>

#include "platform/qt/KeysBack.h"
#include "platform/qt/QtText.h"

namespace platform {
namespace {

QMessageBox::Icon ToQt(Icon icon) {
    switch (icon) {
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::Warning:
        return QMessageBox::Warning;
    case Icon::Error:
        return QMessageBox::Critical;
    case Icon::Question:
        return QMessageBox::Question;
    case Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButton ToQt(Answer a) {
    switch (a) {
    case Answer::Ok:
        return QMessageBox::Ok;
    case Answer::Cancel:
        return QMessageBox::Cancel;
    case Answer::Yes:
        return QMessageBox::Yes;
    case Answer::No:
        return QMessageBox::No;
    case Answer::Retry:
        return QMessageBox::Retry;
    case Answer::Abort:
        return QMessageBox::Abort;
    case Answer::Ignore:
        return QMessageBox::Ignore;
    }
    return QMessageBox::Ok;
}

QMessageBox::StandardButtons ToQt(Buttons b) {
    switch (b) {
    case Buttons::Ok:
        return QMessageBox::Ok;
    case Buttons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case Buttons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case Buttons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case Buttons::RetryCancel:
        return QMessageBox::Retry | QMessageBox::Cancel;
    case Buttons::AbortRetryIgnore:
        return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    }
    return QMessageBox::Ok;
}

// The answer a box closed without a button press (Escape, the window's close) stands for.
Answer EscapeAnswer(Buttons b) {
    switch (b) {
    case Buttons::Ok:
        return Answer::Ok;
    case Buttons::YesNo:
        return Answer::No;
    case Buttons::AbortRetryIgnore:
        return Answer::Abort;
    default:
        return Answer::Cancel;
    }
}

Answer FromQt(int button, Buttons shown) {
    switch (button) {
    case QMessageBox::Ok:
        return Answer::Ok;
    case QMessageBox::Cancel:
        return Answer::Cancel;
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Retry:
        return Answer::Retry;
    case QMessageBox::Abort:
        return Answer::Abort;
    case QMessageBox::Ignore:
        return Answer::Ignore;
    default:
        return EscapeAnswer(shown);
    }
}

// Whether `window` was opened over `modal` (one of its own), so the modal window does not block it.
bool OpenedOver(const QWidget* window, const QWidget* modal) {
    for (const QWidget* w = window->parentWidget(); w; w = w->parentWidget())
        if (w->window() == modal) return true;
    return false;
}

// The width a box needs for its title to show whole in the title bar, beside the icon and the buttons
// there.
int TitleRoom(const QWidget& box) {
    QFont bold = box.font();
    bold.setBold(true);
    return QFontMetrics(bold).horizontalAdvance(box.windowTitle()) + 160;
}

// A dialog that places itself once it has taken its size, before the window system shows it: moved by
// the program, it stands where it is put rather than where the window manager would choose.
template <class Dialog> class PlacedDialog : public Dialog {
  public:
    template <class... Args>
    PlacedDialog(const QtPrompter::Placement& placement, QWidget* owner, Args&&... args)
        : Dialog(std::forward<Args>(args)...), placement_(placement), owner_(owner) {}

  protected:
    void showEvent(QShowEvent* event) override {
        Dialog::showEvent(event); // a message box sets its size here
        if (placement_) placement_(*this, owner_);
    }

  private:
    const QtPrompter::Placement& placement_;
    QPointer<QWidget> owner_;
};

} // namespace

QtPrompter::QtPrompter(QWidget* parent) : parent_(parent) {}

// The box belongs to the window it is told, where that window can take the keys; before any window shows
// it stands alone, centred on the screen.
QtPrompter::Owner::Owner(QWidget* told, QWidget* fallback) {
    QWidget* window = told && told->window()->isVisible() ? told->window() : nullptr;
    QWidget* modal = QApplication::activeModalWidget();
    if (window && modal && window != modal && !OpenedOver(window, modal)) window = modal;
    if (!window) window = modal ? modal : QApplication::activeWindow();
    if (!window && fallback && fallback->isVisible()) window = fallback->window();
    window_ = window;
    if (window) focus_ = window->focusWidget();
}

QtPrompter::Owner::~Owner() {
    if (!window_ || !window_->isVisible()) return;
    GiveKeysBack(*window_, focus_);
}

void QtPrompter::AttachHelp(QWidget& box, QWidget* owner, const std::string& title, const std::string& text) {
    if (!help_) return;
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), &box);
    QObject::connect(f1, &QShortcut::activated, &box,
                     [help = help_, &box, owner = QPointer<QWidget>(owner), title, text] {
                         help(box, owner, title, text);
                     });
}

void QtPrompter::Tell(const std::string& title, const std::string& text, Icon icon) {
    Ask(title, text, icon, Buttons::Ok, Answer::Ok);
}

Answer QtPrompter::Ask(const std::string& title, const std::string& text, Icon icon, Buttons buttons,
                       Answer defaultButton) {
    return AskFor(nullptr, title, text, icon, buttons, defaultButton);
}

Answer QtPrompter::AskFor(QWidget* told, const std::string& title, const std::string& text, Icon icon,
                          Buttons buttons, Answer defaultButton) {
    Owner owner(told, parent_);
    PlacedDialog<QMessageBox> box(placement_, owner.Window(), ToQt(icon), FromCp1252(title), FromCp1252(text),
                                  ToQt(buttons), owner.Window());
    box.setObjectName("PrompterMessageBox");
    AttachHelp(box, owner.Window(), title, text);
    if (QAbstractButton* d = box.button(ToQt(defaultButton)))
        box.setDefaultButton(static_cast<QPushButton*>(d));
    if (buttons == Buttons::YesNo || buttons == Buttons::AbortRetryIgnore) {
        // Escape on a box without Cancel answers as the window's close would.
        box.setEscapeButton(box.button(ToQt(EscapeAnswer(buttons))));
    }
    // Wide enough for its title, which the window's title bar would otherwise cut short.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(TitleRoom(box), 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
    int pressed = box.exec();
    return FromQt(pressed, buttons);
}

std::optional<std::string> QtPrompter::Input(const std::string& title, const std::string& prompt,
                                             const std::string& defaultText) {
    return InputFor(nullptr, title, prompt, defaultText);
}

std::optional<std::string> QtPrompter::InputFor(QWidget* told, const std::string& title,
                                                const std::string& prompt, const std::string& defaultText) {
    Owner owner(told, parent_);
    PlacedDialog<QInputDialog> dialog(placement_, owner.Window(), owner.Window());
    dialog.setObjectName("PrompterInputDialog");
    AttachHelp(dialog, owner.Window(), title, prompt);
    dialog.setWindowTitle(FromCp1252(title));
    dialog.setLabelText(FromCp1252(prompt));
    dialog.setTextValue(FromCp1252(defaultText));
    // As wide as its title, like the message boxes: its layout, built on asking its size, keeps its width.
    (void)dialog.sizeHint();
    if (QLayout* layout = dialog.layout())
        layout->addItem(new QSpacerItem(TitleRoom(dialog), 0, QSizePolicy::Minimum, QSizePolicy::Minimum));
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return ToCp1252(dialog.textValue());
}

OwnedPrompter::OwnedPrompter(Prompter& boxes) : boxes_(&boxes) {
    if (auto* owned = dynamic_cast<OwnedPrompter*>(&boxes)) {
        boxes_ = owned->boxes_;
        owner_ = owned->owner_;
    }
    screen_ = dynamic_cast<QtPrompter*>(boxes_);
}

void OwnedPrompter::Tell(const std::string& title, const std::string& text, Icon icon) {
    if (screen_)
        screen_->AskFor(owner_, title, text, icon, Buttons::Ok, Answer::Ok);
    else
        boxes_->Tell(title, text, icon);
}

Answer OwnedPrompter::Ask(const std::string& title, const std::string& text, Icon icon, Buttons buttons,
                          Answer defaultButton) {
    return screen_ ? screen_->AskFor(owner_, title, text, icon, buttons, defaultButton)
                   : boxes_->Ask(title, text, icon, buttons, defaultButton);
}

std::optional<std::string> OwnedPrompter::Input(const std::string& title, const std::string& prompt,
                                                const std::string& defaultText) {
    return screen_ ? screen_->InputFor(owner_, title, prompt, defaultText)
                   : boxes_->Input(title, prompt, defaultText);
}

} // namespace platform
