/*
 * Lets the clerk pick a picture, cut a square from it and store that square as the current
 * employee's photograph. PhotographPictureBox turns a drag or arrow keys into a frame in box
 * pixels, maps it back to the picture and emits SquareCut; the screen keeps that part in small_,
 * which is what OkPressed stores. OkPressed writes the file first, then records the choice in
 * link_.Copies, shows it on the other screens and passes the copy up, which drops it and so comes
 * last. A holder object on the employee screen keeps the photograph after this screen closes,
 * until Saved.
 */
#include "personnel/ui/PersonalProfile_Photographfrm.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "common/Validation.h"
#include "common/ui/Caption.h"
#include "common/ui/ScreenButton.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenWindow.h"
#include "employees/ui/Employee_MainDetailsFrm.h"
#include "employees/ui/SubScreenSupport.h"
#include "platform/FileSystem.h"
#include "platform/qt/QtPicture.h"
#include "store/Photographs.h"

namespace personnel::ui {

namespace {

QPixmap PixmapOf(const std::string& jpeg) {
    return QPixmap::fromImage(platform::DecodePicture(jpeg));
}

// The photograph shown on the employee screen (its file already written) until that screen saves.
class StagedPhotographHolder : public QObject {
  public:
    // The employee screen is the parent, so the holder dies with it at the latest. The object name
    // is how HolderOn finds it again; a parent of another class still gets a holder, but no Saved
    // connection.
    explicit StagedPhotographHolder(QWidget* employeeScreen) : QObject(employeeScreen) {
        setObjectName("StagedPhotograph");
        if (auto* screen = qobject_cast<employees::ui::Employee_MainDetailsFrm*>(employeeScreen))
            connect(screen, &employees::ui::Employee_MainDetailsFrm::Saved, this,
                    [screen] { EmployeeScreenSaved(screen); });
    }
    StagedPhotograph Photo;

    // Runs inside the delivery of Saved, whose connection has this holder as its context, so the
    // deletion is put off to the event loop. Taking the parent away at once means HolderOn finds
    // nothing from here on, even before the deletion happens.
    void EmployeeSaved() {
        deleteLater();
        setParent(nullptr);
    }
};

// The cast goes by the object name alone, so no other direct child of an employee screen may be
// called StagedPhotograph. Null when there is no screen or nothing is kept on it.
StagedPhotographHolder* HolderOn(QWidget* employeeScreen) {
    if (!employeeScreen) return nullptr;
    return static_cast<StagedPhotographHolder*>(
        employeeScreen->findChild<QObject*>("StagedPhotograph", Qt::FindDirectChildrenOnly));
}

} // namespace

// ---- The large picture box ----

PhotographPictureBox::PhotographPictureBox(QWidget* parent) : QWidget(parent) {
    setObjectName("MainImage");
    setMinimumSize(320, 320);
    // paintEvent draws just the picture; the area around it is filled by Qt from the Window
    // colour, which the screen sets to the form's colour.
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
}

// Starts afresh: the old frame, zoom and offset belong to the old picture and would cut the wrong
// part of the new one. The fitted zoom is the smaller of the two ratios, from the box's size at
// the time of the call: a 640 x 480 picture in a 320 x 320 box gives min(0.5, 0.67) = 0.5.
void PhotographPictureBox::SetPicture(const QImage& picture) {
    picture_ = picture;
    frame_ = {};
    if (band_) band_->hide();
    fitted_ = 1;
    if (!picture_.isNull())
        fitted_ = std::min(double(width()) / picture_.width(), double(height()) / picture_.height());
    zoom_ = fitted_;
    offset_ = {};
    update();
}

void PhotographPictureBox::SetZoomStep(int v) {
    if (picture_.isNull()) return;
    // The floor keeps the zoom above zero, as PictureUnder divides by it: a fitted zoom of 0.5
    // with v = -90 would give -0.4 and becomes 0.01.
    zoom_ = std::max(0.01, fitted_ + v / 100.0);
    // Each change moves the view a little towards the lower right, as the zoom steps through the picture:
    // whole twips of the box over the fitted zoom (6 for a 200-pixel picture), here in picture pixels.
    const double acrossTwips = std::round(0.002 * common::ui::PixelsToTwipsX(width(), this) / fitted_);
    const double downTwips = std::round(0.002 * common::ui::PixelsToTwipsY(height(), this) / fitted_);
    // The shift adds up over the calls and does not depend on v, so going back to an earlier value
    // does not bring the earlier view back; SetPicture does. At 15 twips a pixel, 6 twips move the
    // view by 0.4 of a picture pixel.
    offset_ += QPointF(acrossTwips / common::ui::PixelsToTwipsX(1, this),
                       downTwips / common::ui::PixelsToTwipsY(1, this));
    update();
}

QImage PhotographPictureBox::PictureUnder(const QRect& square) const {
    if (picture_.isNull() || square.width() < 1 || square.height() < 1) return {};
    // The reverse of the mapping in paintEvent: divide by the zoom, then add the offset. With zoom
    // 2 and offset (10, 10), a 100-pixel square at (40, 20) covers 50 picture pixels from (30,
    // 20).
    const QRectF inPicture(offset_ + QPointF(square.topLeft()) / zoom_, QSizeF(square.size()) / zoom_);
    // Fractional edges are rounded outwards, then whatever lies off the picture is cut away, so a
    // square that overhangs the picture gives a part that need not be square.
    const QRect kept = inPicture.toAlignedRect().intersected(picture_.rect());
    if (kept.width() < 1 || kept.height() < 1) return {};
    return picture_.copy(kept);
}

void PhotographPictureBox::paintEvent(QPaintEvent*) {
    if (picture_.isNull()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The offset is in picture pixels, so it is multiplied by the zoom to reach box pixels; what
    // falls outside the box is clipped.
    p.drawImage(QRectF(-offset_ * zoom_, QSizeF(picture_.size()) * zoom_), picture_);
}

void PhotographPictureBox::mousePressEvent(QMouseEvent* event) {
    if (picture_.isNull() || event->button() != Qt::LeftButton) return;
    // The band is made at the first use, here or in ShowFrame, and then reused; the box is its
    // parent and deletes it.
    if (!band_) band_ = new QRubberBand(QRubberBand::Rectangle, this);
    setCursor(Qt::SizeFDiagCursor);
    start_ = event->position().toPoint();
    band_->setGeometry(QRect(start_, QSize()));
    band_->show();
    // Move and release act only while this is set, so a release without a left press on a picture
    // cuts nothing.
    dragging_ = true;
}

void PhotographPictureBox::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_) return;
    const QPointF at = event->position();
    const DragPoint corner = SquareDragCorner({double(start_.x()), double(start_.y())}, {at.x(), at.y()});
    // normalized() is needed for drags to the left or upwards, where the corner lies before start_
    // and the rectangle would have a negative size.
    band_->setGeometry(
        QRect(start_, QPoint(int(std::lround(corner.X)), int(std::lround(corner.Y)))).normalized());
}

void PhotographPictureBox::mouseReleaseEvent(QMouseEvent* event) {
    if (!dragging_) return;
    // The release point counts as a last move, so the square ends where the button was let go even
    // if no move event came for that spot.
    mouseMoveEvent(event);
    dragging_ = false;
    const QRect square = band_->geometry();
    band_->hide();
    unsetCursor();
    // Kept even when nothing could be cut, as the keys go on from the last square drawn.
    frame_ = square;
    const QImage part = PictureUnder(square);
    if (!part.isNull()) emit SquareCut(part);
}

// With cut false the band is merely shown, so reaching the box by Tab does not replace the small
// picture; with cut true the part under it goes out through SquareCut each time.
void PhotographPictureBox::ShowFrame(const QRect& frame, bool cut) {
    if (!band_) band_ = new QRubberBand(QRubberBand::Rectangle, this);
    frame_ = frame;
    band_->setGeometry(frame_);
    band_->show();
    if (!cut) return;
    const QImage part = PictureUnder(frame_);
    if (!part.isNull()) emit SquareCut(part);
}

// Reached by the keys: the box to move starts as the last square drawn, else a centred one.
void PhotographPictureBox::StartFrame() {
    if (frame_.isEmpty()) {
        const QRect shown = ShownPicture();
        // Half the shorter side of the visible picture, but at least 8 pixels. For a picture shown
        // at 320 x 240 from the box's corner the side is 120 and the frame starts at (99, 59).
        const int side = std::max(8, std::min(shown.width(), shown.height()) / 2);
        frame_ = QRect(shown.center().x() - side / 2, shown.center().y() - side / 2, side, side);
    }
    ShowFrame(frame_, false);
}

// Where the picture lies in the box, in box pixels.
QRect PhotographPictureBox::ShownPicture() const {
    // The same rectangle paintEvent draws, cut down to the box, so a zoomed-in picture does not
    // let the keys take the frame out of sight.
    return QRectF(-offset_ * zoom_, QSizeF(picture_.size()) * zoom_).toAlignedRect().intersected(rect());
}

void PhotographPictureBox::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    if (!picture_.isNull()) StartFrame();
}

// Moves or sizes the frame by 4 box pixels, or by 1 with Ctrl, and cuts anew after each press, so
// the small picture follows the keys without a further confirming key.
void PhotographPictureBox::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const bool arrow =
        key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
    if (picture_.isNull() || !arrow) {
        // The base class leaves the key unhandled, so it goes on to the parent widgets; swallowing
        // it here would keep the screen's own keys from working while the box has the focus.
        QWidget::keyPressEvent(event);
        return;
    }
    // A frame can be empty although the box has the focus, since SetPicture clears it.
    if (frame_.isEmpty()) StartFrame();
    const int step = event->modifiers() & Qt::ControlModifier ? 1 : 4;
    // The box stays square and on the picture.
    const QRect shown = ShownPicture();
    QRect frame = frame_;
    if (event->modifiers() & Qt::ShiftModifier) {
        // Right and Down enlarge, Left and Up shrink, from the top left corner. The inner max
        // keeps the upper limit from falling below 8, as std::clamp needs its limits in order.
        const int grow = key == Qt::Key_Right || key == Qt::Key_Down ? step : -step;
        const int side =
            std::clamp(frame.width() + grow, 8, std::max(8, std::min(shown.width(), shown.height())));
        frame.setSize({side, side});
    } else {
        frame.translate(key == Qt::Key_Left    ? -step
                        : key == Qt::Key_Right ? step
                                               : 0,
                        key == Qt::Key_Up     ? -step
                        : key == Qt::Key_Down ? step
                                              : 0);
    }
    // QRect's right() is left + width - 1, hence the + 1: with the picture shown over 0 to 319 and
    // a frame 100 wide, the left edge can go up to 220. The outer max again keeps the limits in
    // order when the frame is wider than the picture shown. The same holds for the top edge below.
    frame.moveLeft(
        std::clamp(frame.left(), shown.left(), std::max(shown.left(), shown.right() + 1 - frame.width())));
    frame.moveTop(
        std::clamp(frame.top(), shown.top(), std::max(shown.top(), shown.bottom() + 1 - frame.height())));
    ShowFrame(frame, true);
    event->accept();
}

// ---- The screen ----

PersonalProfile_Photographfrm::PersonalProfile_Photographfrm(const PersonnelScreenLink& link, QWidget* parent)
    : QWidget(parent, common::ui::TitleOnlyWindowFlags), link_(link) {
    link_.Employee.Prompter.SetOwner(this);
    setObjectName("PersonalProfile_Photographfrm");
    // Closing destroys the screen, so it must be created with new, and a pointer to it does not
    // outlast Close().
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Employee Picture");
    // Escape is the screen's only key of its own: F2 is not OK here.
    const auto buttons = employees::ui::MakeScreenButtons(this, link_.Employee, objectName(), false);
    OK = buttons.OK;
    Cancel = buttons.Cancel;
    Help = buttons.Help;

    MainImage = new PhotographPictureBox(this);
    SmallImage = new QLabel(this);
    SmallImage->setObjectName("SmallImage");
    SmallImage->setFixedSize(150, 150);
    SmallImage->setFrameShape(QFrame::Box);
    // The label stretches its pixmap to the fixed 150 x 150; small_ keeps the part at its own
    // resolution for storing.
    SmallImage->setScaledContents(true);
    Spinner = new QSpinBox(this);
    Spinner->setObjectName("Spinner");
    // Hundredths added to the fitted zoom, not a percentage of it: with a fitted zoom of 0.5, the
    // value 50 gives 1.0 and 500 gives 5.5.
    Spinner->setRange(-90, 500);
    Spinner->setSingleStep(5);
    ZoomBox = new QLineEdit(this);
    ZoomBox->setObjectName("ZoomBox");
    ZoomBox->setReadOnly(true);
    ZoomBox->setFocusPolicy(Qt::NoFocus);
    ZoomBox->setFixedWidth(60);
    ZoomBox->setAlignment(Qt::AlignRight);
    auto* zoomLabel = common::ui::Caption("Zoom", Spinner, this);
    SSCommand1 = common::ui::ScreenButton("SSCommand1", "&Load Picture", this);
    SSCommand2 = common::ui::ScreenButton("SSCommand2", "&Scan Picture", this);
    SSCommand4 = common::ui::ScreenButton("SSCommand4", "&Rotate Picture", this);
    SSCommand3 = common::ui::ScreenButton("SSCommand3", "&Delete Picture", this);

    auto* notes = NotesFrame(
        "Instructions",
        {"Load a picture from a file with the \"Load Picture\" button, or scan one with the \"Scan Picture\" "
         "button.  Zoom and rotate it as needed.",
         "Hold the left mouse button down on the main picture and drag a box over the part to keep; it is "
         "copied to the small screen.",
         "Without the mouse: Tab to the main picture, move the box with the arrow keys and size it with "
         "Shift "
         "and the arrow keys.",
         "You can draw the box on the main screen a number of times until you are satisfied with the picture "
         "on the small screen.  Then click on the OK button."},
        this);

    auto* side = new QVBoxLayout;
    side->addWidget(SmallImage, 0, Qt::AlignHCenter);
    auto* zoom = new QHBoxLayout;
    // The caption names the spinner it takes the focus to, so it stands next to it.
    zoom->addWidget(zoomLabel);
    zoom->addWidget(Spinner);
    zoom->addWidget(ZoomBox);
    side->addLayout(zoom);
    for (auto* b : {SSCommand1, SSCommand2, SSCommand4, SSCommand3})
        side->addWidget(b);
    side->addWidget(notes);
    side->addStretch();
    auto* columns = new QHBoxLayout;
    columns->addWidget(MainImage, 1);
    columns->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(buttons.Row);
    resize(720, 480);

    connect(SSCommand1, &QPushButton::clicked, this, &PersonalProfile_Photographfrm::LoadPressed);
    connect(SSCommand2, &QPushButton::clicked, this, &PersonalProfile_Photographfrm::ScanPressed);
    connect(SSCommand4, &QPushButton::clicked, this, &PersonalProfile_Photographfrm::RotatePressed);
    connect(SSCommand3, &QPushButton::clicked, this, &PersonalProfile_Photographfrm::DeletePressed);
    connect(OK, &QPushButton::clicked, this, &PersonalProfile_Photographfrm::OkPressed);
    connect(Cancel, &QPushButton::clicked, this, &PersonalProfile_Photographfrm::CancelPressed);
    // The one path from the spinner to the zoom. Code that sets the spinner with its signals
    // blocked has to write ZoomBox itself.
    connect(Spinner, &QSpinBox::valueChanged, this, [this](int v) {
        ZoomBox->setText(QString::number(v));
        MainImage->SetZoomStep(v);
    });
    connect(MainImage, &PhotographPictureBox::SquareCut, this,
            &PersonalProfile_Photographfrm::SetSmallPicture);
    // The order follows the layout, where Delete stands below Rotate although its number is lower.
    setTabOrder(SSCommand1, SSCommand2);
    setTabOrder(SSCommand2, SSCommand4);
    setTabOrder(SSCommand4, SSCommand3);
    setTabOrder(SSCommand3, Spinner);

    common::ui::ApplyColourScheme(this, link_.Employee.Screen);
    const auto back = link_.Employee.Screen.FormBackColour;
    // Done after ApplyColourScheme so that the form's colour is the one that stands on both boxes.
    for (QWidget* box : std::initializer_list<QWidget*>{MainImage, SmallImage}) {
        QPalette pal = box->palette();
        pal.setColor(QPalette::Window, QColor(back.R, back.G, back.B));
        box->setPalette(pal);
    }
    // The zoom box only shows the spinner's value: in the form's colour.
    common::ui::SetBackColour(ZoomBox, QColor(back.R, back.G, back.B));

    // Load: the photograph decided on earlier in this visit, one kept aside on the employee screen, or
    // the stored file; a stored file that is gone clears the photograph number of the copy, one that
    // stands but cannot be read keeps it and the small box says so.
    auto& copies = *link_.Copies;
    auto& session = link_.Employee.Session;
    // A decision made earlier in this visit wins over the stored file. Decided without a
    // photograph means it was removed, so the small box stays empty and the file is not read.
    if (copies.PhotographDecided) {
        if (copies.Photograph) SetSmallPicture(platform::DecodePicture(copies.Photograph->Jpeg));
    } else if (copies.EmployeeEditCopy2.PhotoNumber > 0) {
        const StagedPhotograph* staged = PhotographOnEmployeeScreen(link_);
        std::optional<std::string> stored;
        if (staged) {
            stored = staged->Jpeg;
        } else {
            try {
                stored = store::ReadPhotograph(session.DataFolder(), session.CurrentEmployeeNumber,
                                               copies.EmployeeEditCopy2);
            } catch (const platform::FileError&) {
                // no data folder to read it from: as a stored file that cannot be read
            }
        }
        const QImage picture = stored ? platform::DecodePicture(*stored) : QImage();
        if (picture.isNull() && !staged && !common::ui::PhotographGone(session.DataFolder(), session.CurrentEmployeeNumber)) {
            // Makes OkPressed leave the stored photograph alone as long as the small box is empty;
            // without it, an OK on this screen would count as removing the photograph.
            storedUnreadable_ = true;
            // Must come before setText, because SetSmallPicture clears the label and would take
            // the message with it.
            SetSmallPicture(picture);
            SmallImage->setWordWrap(true);
            SmallImage->setAlignment(Qt::AlignCenter);
            SmallImage->setText(common::ui::PhotographUnreadableText(session.CurrentEmployeeNumber));
        } else {
            // Only the edit copy changes here; the number reaches the session's copy when
            // OkPressed calls PassCopyUp.
            if (picture.isNull()) copies.EmployeeEditCopy2.PhotoNumber = 0;
            SetSmallPicture(picture);
        }
    }
    // The spinner starts at 0 without sending valueChanged, so the text is set by hand.
    ZoomBox->setText("0");
}

// Receives SquareCut as well as the photograph found on opening. A null picture means no
// photograph, and OkPressed then removes it unless storedUnreadable_ is set.
void PersonalProfile_Photographfrm::SetSmallPicture(const QImage& picture) {
    small_ = picture;
    if (picture.isNull())
        SmallImage->clear();
    else
        SmallImage->setPixmap(QPixmap::fromImage(picture));
}

// Only the large box takes the picture: the small one keeps what it holds until a square is cut, so an
// OK after a mere look at a file keeps the photograph there was.
void PersonalProfile_Photographfrm::TakePicture(const QImage& picture) {
    MainImage->SetPicture(picture);
    // Without the block, a spinner standing at 50 would call SetZoomStep(0) and shift the view
    // that SetPicture has just put at the top left.
    const QSignalBlocker quiet(Spinner);
    Spinner->setValue(0);
    ZoomBox->setText("0");
}

void PersonalProfile_Photographfrm::LoadPressed() {
    const QString file =
        link_.ChooseFile ? link_.ChooseFile(this, "Pictures (*.jpg *.bmp *.gif *.tif)") : QString();
    // No chooser in the link and a cancelled dialog both give an empty name and leave the screen
    // as it was.
    if (file.isEmpty()) return;
    try {
        // The size limit is handed to the reading, so a file over it is reported to the clerk. A
        // file that is read but is no picture decodes to a null image and changes nothing.
        const QImage picture =
            platform::DecodePicture(platform::ReadWholeFile(file.toStdString(), store::LargestPictureFile));
        if (!picture.isNull()) TakePicture(picture);
    } catch (const platform::FileTooLargeError& e) {
        link_.Employee.Prompter.Tell("Load Picture",
                                     std::string(e.what()) +
                                         " It is no picture the program can take, so it has "
                                         "not been read.",
                                     platform::Icon::Warning);
    } catch (const std::exception&) {
        // A file that cannot be read changes nothing.
    }
}

void PersonalProfile_Photographfrm::ScanPressed() {
    std::optional<std::string> scanned;
    if (link_.Scanner) {
        // Lives just for this block, so the waiting cursor is gone before the error message below
        // can appear.
        const common::ui::Hourglass hourglass; // a scan takes a while
        scanned = link_.Scanner->Acquire();
    }
    const QImage picture = scanned ? platform::DecodePicture(*scanned) : QImage();
    // No scanner, nothing acquired and data that does not decode all end in the same message, with
    // the large box left as it was.
    if (picture.isNull()) {
        link_.Employee.Prompter.Tell(
            "Error in scanning",
            common::Paragraphs(
                {"Unfortunately the payroll program is unable to operate with your scanner.",
                 "This can happen if the scanner is setup in a way that the payroll program cannot "
                 "communicate "
                 "with.",
                 "This means that you will not be able to scan the image directly into this payroll screen.",
                 "However if the scanner is operating correctly outside the payroll program then should scan "
                 "your image into a file and use the 'Load Picture' button to load the picture from disc."}),
            platform::Icon::Error);
        return;
    }
    TakePicture(picture);
}

void PersonalProfile_Photographfrm::RotatePressed() {
    if (!MainImage->HasPicture()) return;
    // A quarter turn swaps width and height, so SetPicture fits the picture again and drops the
    // old frame. The small box keeps its part until a new square is cut.
    MainImage->SetPicture(MainImage->Picture().transformed(QTransform().rotate(90)));
    const QSignalBlocker quiet(Spinner);
    Spinner->setValue(0);
    ZoomBox->setText("0");
}

void PersonalProfile_Photographfrm::DeletePressed() {
    // Cleared so that OK with the empty small box means removal; left set, OkPressed would act as
    // Cancel. Nothing outside this screen changes until then.
    storedUnreadable_ = false; // the clerk chose no photograph
    SetSmallPicture({});
}

// Three outcomes: Cancel when an unreadable photograph was left untouched, removal when the small
// box is empty, else encode, write the file and hand it on. If encoding or writing fails, the
// clerk is told, the copy is dropped and the screen closes with the decision unrecorded.
void PersonalProfile_Photographfrm::OkPressed() {
    auto& copies = *link_.Copies;
    auto& session = link_.Employee.Session;
    if (small_.isNull() && storedUnreadable_) {
        // Nothing chosen over a stored photograph that could not be read: it stays as it is.
        CancelPressed();
        return;
    }
    if (small_.isNull()) {
        // No photograph: only the number goes; the file stays until another is stored.
        copies.EmployeeEditCopy2.PhotoNumber = 0;
        copies.PhotographDecided = true;
        copies.Photograph.reset();
        ShowStagedPhotograph(link_.Profile, nullptr);
        HandPhotographToEmployeeScreen(link_); // both screens at once
        PassCopyUp(link_, Category::Photograph);
        // Set after PassCopyUp, which has just worked the flag out by comparing records, so that a
        // removal counts as a change whatever the comparison gave.
        if (link_.Employee.Flags) link_.Employee.Flags->PhotographChanged = -1;
        Close();
        return;
    }
    const EncodedPhotograph encoded = EncodePhotograph(platform::QtSquarePicture(small_));
    if (encoded.Jpeg.empty()) {
        TellPhotographNotStored(link_.Employee.Prompter);
        DropCopy(link_);
        Close();
        return;
    }
    // The file is written here and now; the record only notes that there is one when it is saved.
    const StagedPhotograph photo{session.CurrentEmployeeNumber, encoded.Jpeg};
    try {
        CommitPhotograph(session.DataFolder(), photo);
    } catch (const std::exception&) {
        TellPhotographNotStored(link_.Employee.Prompter);
        DropCopy(link_);
        Close();
        return;
    }
    // Recorded only once the file has been written, so a failed write does not leave the copies
    // naming a photograph that is not there.
    copies.PhotographDecided = true;
    copies.Photograph = photo;
    // The photograph's number is the employee's own; the constructor takes any value above 0 to
    // mean that there is one.
    copies.EmployeeEditCopy2.PhotoNumber = static_cast<std::int16_t>(session.CurrentEmployeeNumber);
    ShowStagedPhotograph(link_.Profile, &*copies.Photograph);
    HandPhotographToEmployeeScreen(link_); // the file is written: both screens show it at once
    // The flag stays as it was: the file is already written, so a Cancel has nothing of it to throw away.
    const int flag = link_.Employee.Flags ? link_.Employee.Flags->PhotographChanged : 0;
    PassCopyUp(link_, Category::Photograph);
    // PassCopyUp has overwritten the flag, so the value read before the call is put back.
    if (link_.Employee.Flags) link_.Employee.Flags->PhotographChanged = flag;
    Close();
}

void PersonalProfile_Photographfrm::CancelPressed() {
    DropCopy(link_);
    Close();
}

void PersonalProfile_Photographfrm::Close() {
    close();
}

// ---- Handing on ----

void ShowStagedPhotograph(QWidget* screen, const StagedPhotograph* photo) {
    if (!screen) return;
    auto* picture = screen->findChild<QLabel*>("EmployeePicture");
    if (!picture) return;
    if (!photo) {
        picture->clear();
        picture->setVisible(false);
        return;
    }
    // Kept in shape, as the stored photograph is shown.
    picture->setScaledContents(false);
    picture->setAlignment(Qt::AlignCenter);
    const QPixmap pixmap = PixmapOf(photo->Jpeg);
    const QSize box = picture->contentsRect().size();
    // Scaling to an empty box would give an empty pixmap, so the picture then goes in at its own
    // size. Otherwise a 300 x 200 picture in a 150 x 150 box becomes 150 x 100.
    picture->setPixmap(box.isEmpty() ? pixmap : pixmap.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    picture->setVisible(true);
}

// Does nothing while no decision was made, so a photograph kept from an earlier visit stays. An
// existing holder is reused, which keeps one holder to a screen, and it takes its own copy of the
// photograph.
void HandPhotographToEmployeeScreen(const PersonnelScreenLink& link) {
    auto& copies = *link.Copies;
    QWidget* employeeScreen = link.Employee.EmployeeScreen;
    if (!copies.PhotographDecided || !employeeScreen) return;
    StagedPhotographHolder* holder = HolderOn(employeeScreen);
    if (!copies.Photograph) {
        delete holder;
        ShowStagedPhotograph(employeeScreen, nullptr);
        return;
    }
    if (!holder) holder = new StagedPhotographHolder(employeeScreen);
    holder->Photo = *copies.Photograph;
    ShowStagedPhotograph(employeeScreen, &holder->Photo);
}

void EmployeeScreenSaved(QWidget* employeeScreen) {
    if (StagedPhotographHolder* holder = HolderOn(employeeScreen)) holder->EmployeeSaved();
}

// The employee number is compared so that a photograph kept for employee 12 is not shown for 13.
// The pointer is into the holder: it ends with the holder, and its contents change when another
// photograph is handed over.
const StagedPhotograph* PhotographOnEmployeeScreen(const PersonnelScreenLink& link) {
    const StagedPhotographHolder* holder = HolderOn(link.Employee.EmployeeScreen);
    if (!holder || holder->Photo.Employee != link.Employee.Session.CurrentEmployeeNumber) return nullptr;
    return &holder->Photo;
}

} // namespace personnel::ui

#include "moc_PersonalProfile_Photographfrm.cpp"
