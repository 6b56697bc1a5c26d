/*
 * Shows one stored notice as an HTML page in its own window, prints it and applies it to an
 * employee's record. Open makes the page and records the reading before a window exists; the
 * constructor then builds the controls, works out the size in twips and places them. The outcome
 * of an apply opens on top of this window, and only the success screen closes this one with it.
 * The screen holds the list's context by reference and a position in its message list, so the
 * context must outlive it and the position must keep meaning the same message while it is open.
 */
#include "efiling/ui/DPS_Summary_WebLayout_frm.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <algorithm>
#include <optional>

#include "common/ui/Opener.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenKeys.h"
#include "common/ui/ScreenWindow.h"
#include "efiling/DpsApply.h"
#include "efiling/ui/DPS_FailureFrm.h"
#include "efiling/ui/DPS_SuccessFrm.h"
#include "platform/FileSystem.h"
#include "platform/Folder.h"
#include "platform/qt/QtPrintCanvas.h"

namespace efiling::ui {

DPS_Summary_WebLayout_frm* DPS_Summary_WebLayout_frm::Open(DpsScreenContext& context, QWidget* listScreen,
                                                           size_t position, QWidget* keysBackTo) {
    DPSMessageList& list = context.State->List;
    const DPSMessageRecord& m = list.at(position);
    // Taken as a string of its own before the list goes to MarkDPSMessageRead, so the form type
    // set on the screen further down does not depend on m.
    const std::string form = m.FormType.Trimmed();
    std::optional<DPSNoticePage> made;
    try {
        // The page comes first and the read mark second: a notice whose page could not be made
        // returns here or throws, and is not marked as read.
        made = MakeDPSNoticePage(m, context.ProgramFolder, context.Session.DataFolder(), context.Prompter);
        if (!made) return nullptr;
        MarkDPSMessageRead(context.Session.Data, list, position, context.Today());
    } catch (const std::exception& e) {
        context.Prompter.Tell("Error", e.what(), platform::Icon::Error);
        return nullptr;
    }
    const QString shown = QString::fromUtf8(made->Shown.c_str());
    const bool canApply = made->Applicable;
    DPSNoticeDetails details = made->Details;
    auto* screen = common::ui::NewScreen<DPS_Summary_WebLayout_frm>(listScreen, context, position, shown,
                                                                    canApply, details);
    screen->CurrentNoticeFormType = QString::fromStdString(form);
    common::ui::GoesWith(*screen, *listScreen); // it reads the list's context
    // Placed as it was made; the list waits behind it.
    common::ui::OpenScreen(*screen, listScreen,
                           {.Place = common::ui::Placement::WhereItStands(), .KeysBackTo = keysBackTo});
    // Its own frame may differ from the one it was sized by.
    common::ui::WhenFramed(*screen, [screen] { screen->FitWholeSize(); });
    // The screen deletes itself when it closes, so the caller must not use this pointer after
    // Closed has been emitted.
    return screen;
}

// The buttons are created before the size is known and placed at the end, because PlaceControls
// reads their size hints. In the sizing part w, h and top are twips, while wholeWidth_ and
// wholeHeight_ are pixels.
DPS_Summary_WebLayout_frm::DPS_Summary_WebLayout_frm(DpsScreenContext& context, size_t position,
                                                     const QString& page, bool canApply,
                                                     DPSNoticeDetails details, QWidget* parent)
    : QWidget(parent, common::ui::ScreenWindowFlags), context_(context), position_(position),
      details_(std::move(details)) {
    // From here on messages go through this screen's own prompter; Open had to use the context's,
    // as there was no notice window yet to stand over.
    prompter_.SetOwner(this);
    setObjectName("DPS_Summary_WebLayout_frm");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Revenue Message");
    EmailFrame = new QGroupBox(this);
    WebBrowser = new QTextBrowser(EmailFrame);
    WebBrowser->setObjectName("WebBrowser");
    // Links are followed by the screen, and only into the program's DPSExtras pages.
    WebBrowser->setOpenLinks(false);
    WebBrowser->setOpenExternalLinks(false);
    const QString base = QString::fromStdString(context_.ProgramFolder.string());
    WebBrowser->setSearchPaths({base});
    // The closing slash matters: a relative address replaces whatever follows the last slash of
    // the base. Against "C:/Prog/" the name "DPSExtras/a.css" gives "C:/Prog/DPSExtras/a.css";
    // without the slash "Prog" would be dropped.
    WebBrowser->document()->setBaseUrl(QUrl::fromLocalFile(base + "/"));
    WebBrowser->setHtml(page);
    // Tab goes from link to link, Enter follows one, and after the last link Tab goes on to the controls.
    WebBrowser->setTextInteractionFlags(Qt::TextBrowserInteraction);
    // The page's frame shows when the keys are on it.
    WebBrowser->setStyleSheet("QTextBrowser { border: 2px solid palette(mid); }"
                              "QTextBrowser:focus { border: 2px solid palette(highlight); }");

    // Ticked before Print: Enter on it goes on to Print, never to Cancel.
    ToPdfCheck = new QCheckBox("Print to a PDF file", this);
    PrintBtn = new QPushButton("&Print", this);
    ApplyBtn = new QPushButton("&Apply to Employee Records", this);
    Cancel = new QPushButton("&Cancel", this);
    Help = new QPushButton("&Help", this);
    PrintBtn->setObjectName("PrintBtn");
    ApplyBtn->setObjectName("ApplyBtn");
    ToPdfCheck->setObjectName("ToPdfCheck");
    Cancel->setObjectName("Cancel");
    Help->setObjectName("Help");
    ApplyBtn->setEnabled(canApply);
    Help->setEnabled(static_cast<bool>(context_.Help));

    connect(WebBrowser, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) { Follow(url); });
    connect(PrintBtn, &QPushButton::clicked, this, [this] { PrintClicked(); });
    connect(ApplyBtn, &QPushButton::clicked, this, [this] { ApplyClicked(); });
    connect(Cancel, &QPushButton::clicked, this, [this] { close(); });
    // Tests the callback again although the button is disabled without one, because ScreenKeys is
    // handed this lambda directly and does not go through the button.
    const auto help = [this] {
        if (context_.Help) context_.Help("DPS_Summary_WebLayout_frm", this);
    };
    connect(Help, &QPushButton::clicked, this, help);
    common::ui::ScreenKeys::Attach(this, nullptr, Cancel, help);

    // Width 13500 twips on a wide display, else the display less 500. A size worked out from the
    // display's is the whole window's, title bar and borders included, so that all of it stands on it.
    const auto& screen = context_.Screen;
    // The two cases meet at the limit: 14000 twips gives 14000 - 500 = 13500, the same as any
    // wider display, and 12000 gives 11500.
    const bool wide = screen.ScreenWidth > 14000;
    const int width = wide ? 13500 : screen.ScreenWidth - 500;
    // A display 11520 twips high with a title bar allowance of 300 gives 11520 - 1200 - 300 =
    // 10020.
    const int height = screen.ScreenHeight - 1200 - screen.TitleBarAllowance;
    common::ui::ApplyColourScheme(this, screen);
    // The lower limits win over the display: one 6000 twips wide works out at 5500 and is raised
    // to 6000.
    const int w = std::max(width, 6000), h = std::max(height, 4000), top = 200;
    // Only on a narrow display must the borders come out of the width; on a wide one 13500 twips
    // is the inside width, and 0 tells FitWholeSize to leave it alone.
    wholeWidth_ = wide ? 0 : common::ui::TwipsToPixelsX(w, this);
    wholeHeight_ = common::ui::TwipsToPixelsY(h, this);
    // Must come before FitWholeSize, which on a wide display keeps whatever width the window
    // already has.
    resize(common::ui::TwipsToPixelsX(w, this), wholeHeight_);
    FitWholeSize();
    PlaceControls(w, h, top, screen.TitleBarAllowance);
    // With the screen's centre at 7200 twips and a width of 13500 the left edge lands at 7200 -
    // 6750 = 450.
    common::ui::MoveFormTwips(this, screen.ScreenCentreX - w / 2, top);
    WebBrowser->setFocus();
}

// The frame and browser sized from the screen, the buttons on one line under them: Help's right edge
// on the frame's, Cancel 1560 twips left of Help, the PDF box after Apply.
void DPS_Summary_WebLayout_frm::PlaceControls(int width, int height, int top, int titleBarAllowance) {
    const auto x = [this](double twips) { return common::ui::TwipsToPixelsX(twips, this); };
    const auto y = [this](double twips) { return common::ui::TwipsToPixelsY(twips, this); };
    // The frame keeps 180 twips free on either side, hence 360 off the width. The 1300 off the
    // height leave room for the button line.
    const int frameWidth = width - 360, frameHeight = height - 1300;
    EmailFrame->setGeometry(x(180), y(60), x(frameWidth), y(frameHeight));
    // The browser is centred in the frame: (width - 360 - width + 665) / 2 is 152.5 twips on each
    // side whatever the width. Down the page it is 175 above and 175 below, which is the 350 taken
    // off.
    WebBrowser->setGeometry(x((frameWidth - (width - 665)) / 2.0), y(175), x(width - 665),
                            y(frameHeight - 350));
    // With top 200, height 10020 and an allowance of 300 the line is at 200 + 10020 - 1185 - 240 =
    // 8795 twips, just under the frame's lower edge at 60 + 8720 = 8780.
    const int line = y(top + height - 1185 - 0.8 * titleBarAllowance);
    // Both left and line are already pixels here. Each button takes its own hinted size, so a
    // longer caption or larger font moves the controls placed after it instead of being cut off.
    const auto place = [line](QPushButton* b, int left) {
        b->setGeometry(left, line, b->sizeHint().width(), b->sizeHint().height());
    };
    place(PrintBtn, x(180));
    // QRect's right() is the last pixel inside the button, so 1 is added to get the first free
    // one: left 12 and width 80 give right() 91 and a free pixel at 92.
    place(ApplyBtn, PrintBtn->geometry().right() + 1 + x(120));
    ToPdfCheck->setGeometry(ApplyBtn->geometry().right() + 1 + x(240), line, ToPdfCheck->sizeHint().width(),
                            PrintBtn->height());
    const int frameRight = x(180) + x(frameWidth);
    // Help goes before Cancel, whose place is measured from Help's left edge.
    place(Help, frameRight - Help->sizeHint().width());
    place(Cancel, Help->x() - x(1560));
}

// Takes the borders off the stored whole size, so a whole height of 668 pixels with 31 above and 8
// below leaves 629 for the inside. It starts from the stored figures and not from the present
// height, so the second call, once the real frame is known, does not shrink the window twice.
void DPS_Summary_WebLayout_frm::FitWholeSize() {
    const QMargins frame = common::ui::PlacedFrameMargins(*this);
    resize(wholeWidth_ > 0 ? wholeWidth_ - frame.left() - frame.right() : width(),
           wholeHeight_ - frame.top() - frame.bottom());
}

// Narrows a link down in two steps: first by its kind, so that web and mail addresses do nothing,
// then by where the file really lies. A link that fails either step is ignored without a message.
void DPS_Summary_WebLayout_frm::Follow(const QUrl& link) {
    if (!link.isRelative() && !link.isLocalFile()) return;
    const QString base = QDir(QString::fromStdString(context_.ProgramFolder.string())).filePath("DPSExtras");
    // A relative link is taken from the program folder, the same base the page was loaded with.
    // Only its path is used; a query or fragment is left out.
    const QString path =
        link.isLocalFile()
            ? link.toLocalFile()
            : QDir(QString::fromStdString(context_.ProgramFolder.string())).filePath(link.path());
    // The canonical path has ".." and symbolic links resolved and is empty for a file that does
    // not exist. "DPSExtras/../efiling.ini" therefore becomes the file in the program folder and
    // fails the test below.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    const QString extras = QFileInfo(base).canonicalFilePath();
    // The slash after the folder's name keeps out neighbours that merely begin alike, such as
    // "DPSExtrasOld/page.htm".
    if (canonical.isEmpty() || extras.isEmpty() || !canonical.startsWith(extras + "/")) return;
    WebBrowser->setSource(QUrl::fromLocalFile(canonical));
}

void DPS_Summary_WebLayout_frm::PrintClicked() {
    if (!context_.ChooseCanvas) return;
    try {
        auto canvas = context_.ChooseCanvas(this, ToPdfCheck->isChecked());
        if (!canvas) return;
        if (!platform::PrintRichText(*canvas, *WebBrowser->document())) {
            prompter_.Tell(
                "Error in printing",
                "An error has occured when trying to print this email.\n\nTry again.  If the error "
                "persists you should access the email via the HMRC website a print a copy there.",
                platform::Icon::Error);
            return;
        }
        // Reached only when the whole page was printed; after a failure the canvas is dropped
        // without the document being ended.
        canvas->EndDocument();
    } catch (const platform::FileError& e) {
        // Stands before the general handler so that trouble with the file gets its own title.
        prompter_.Tell("Print to a PDF file", e.what(), platform::Icon::Error);
    } catch (const std::exception& e) {
        prompter_.Tell("Error in printing", e.what(), platform::Icon::Error);
    }
}

// The records are changed inside ApplyDPSNotice; this method only turns the result into a screen.
// An exception is told and ends here, so no outcome screen follows it.
void DPS_Summary_WebLayout_frm::ApplyClicked() {
    DPSApplyResult result;
    try {
        result = ApplyDPSNotice(context_.Session.Data, context_.Session.Practice, context_.State->List,
                                position_, details_, context_.Today(), prompter_);
    } catch (const std::exception& e) {
        prompter_.Tell("Error", e.what(), platform::Icon::Error);
        return;
    }
    // Without Asked there is no outcome to show, and the notice stays open as it was.
    if (!result.Asked) return;
    // The notice waits behind the outcome.
    auto showOutcome = [this](DpsOutcomeScreen* outcome, const QString& topic) {
        // Help and Cancel are null until the outcome screen's Finish has made them, so its
        // constructor must have called Finish before the screen gets here.
        outcome->Help->setEnabled(static_cast<bool>(context_.Help));
        // Runs long after ApplyClicked has returned, so the topic and the pointer are captured by
        // value.
        connect(outcome->Help, &QPushButton::clicked, this, [this, topic, outcome] {
            if (context_.Help) context_.Help(topic, outcome);
        });
        common::ui::OpenScreen(*outcome, this, {.Screen = &context_.Screen});
        outcome->Cancel->setFocus();
    };
    if (result.Succeeded) {
        auto* success = common::ui::NewScreen<DPS_SuccessFrm>(
            this, context_.Screen, DPSSuccessTexts(result.Outcome, details_, result.Employee));
        // Cancelled also comes from the outcome's close box, so either way of leaving the success
        // screen closes the notice too.
        connect(success, &DPS_SuccessFrm::Cancelled, this, [this] { CloseAfterSuccess(); });
        showOutcome(success, "DPS_SuccessFrm");
    } else {
        auto* failure = common::ui::NewScreen<DPS_FailureFrm>(this, context_.Screen,
                                                              DPSFailureTexts(result.Outcome, details_));
        // The notice stays, to be printed or closed.
        showOutcome(failure, "DPS_FailureFrm");
    }
}

// Goes through closeEvent like the Cancel button does, so Closed is emitted on this route as well.
void DPS_Summary_WebLayout_frm::CloseAfterSuccess() {
    close();
}

// Closed goes out before the base class handles the event, while the screen and its members still
// exist for whoever is connected.
void DPS_Summary_WebLayout_frm::closeEvent(QCloseEvent* event) {
    emit Closed();
    QWidget::closeEvent(event);
}

} // namespace efiling::ui

#include "moc_DPS_Summary_WebLayout_frm.cpp"
