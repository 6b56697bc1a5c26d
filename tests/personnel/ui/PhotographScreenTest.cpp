#include <QApplication>
#include <QBuffer>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <cmath>

#include "SubScreenFixture.h"
#include "common/ui/ScreenHelpers.h"
#include "personnel/Photograph.h"
#include "personnel/ui/PersonalProfile_Mainfrm.h"
#include "personnel/ui/PersonalProfile_Photographfrm.h"
#include "platform/qt/QtPicture.h"

using namespace personnel;
using namespace personnel::ui;
using platform::Answer;

namespace {

std::string Encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes.toStdString();
}

QImage Filled(int w, int h, Qt::GlobalColor colour) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Mostly the colour's red, green and blue, as JPEG leaves them.
bool Looks(const QImage& image, Qt::GlobalColor colour) {
    const QColor want(colour), got = image.pixelColor(image.width() / 2, image.height() / 2);
    return std::abs(want.red() - got.red()) < 40 && std::abs(want.green() - got.green()) < 40 &&
           std::abs(want.blue() - got.blue()) < 40;
}

class PhotographScreen : public SubScreenFixture {
  protected:
    employees::EmployeeScreenFlags Flags;
    QLabel* EmployeePicture = new QLabel(&EmployeeScreen);
    QPointer<PersonalProfile_Mainfrm> Profile;
    std::string ScannedImage = Encoded(Filled(300, 200, Qt::blue), "PNG");
    std::shared_ptr<platform::Scanner> Scanner = std::make_shared<platform::PictureScanner>(ScannedImage);
    QString Chosen;

    PhotographScreen() {
        EmployeePicture->setObjectName("EmployeePicture");
        Session.PracticeManagerAccess = -1;
        Session.CurrentEmployee.PhotoNumber = 7;
        Session.EmployeeEditCopy = Session.CurrentEmployee;
        Folder.Write("photographs/photo007.jpg", Encoded(Filled(80, 80, Qt::red), "JPG"));
    }
    ~PhotographScreen() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->testAttribute(Qt::WA_DeleteOnClose) && w->isVisible()) w->close();
        Settle();
    }
    PersonalProfile_Photographfrm* OpenPhotograph() {
        Session.EmployeeEditCopy = Session.CurrentEmployee; // as the employee screen opens the profile
        auto link = Link();
        link.Flags = &Flags;
        PersonnelScreenLink profileLink(link);
        profileLink.Scanner = Scanner;
        profileLink.ChooseFile = [this](QWidget*, const QString&) { return Chosen; };
        Profile = new PersonalProfile_Mainfrm(profileLink, nullptr);
        Show(Profile);
        EXPECT_TRUE(Profile->PersonalBtn[0]->isEnabled());
        Profile->PersonalBtn[0]->click();
        return qobject_cast<PersonalProfile_Photographfrm*>(Profile->OpenCategory.data());
    }
    QImage Stored() { return platform::DecodePicture(Folder.Read("photographs/photo007.jpg")); }
    static void Mouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent e(type, at, w->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &e);
    }
};

} // namespace

TEST_F(PhotographScreen, ANewPhotographIsWrittenByItsOK) {
    auto* screen = OpenPhotograph();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->windowTitle(), "Employee Picture");
    // It opens at the profile's top, not below it as the other category screens do.
    EXPECT_LE(std::abs(screen->y() - Profile->y()), 1);
    EXPECT_TRUE(Looks(screen->SmallPicture(), Qt::red)); // the stored photograph

    // A loaded picture fills the large box; the small picture stays until a square is cut.
    Folder.Write("green.jpg", Encoded(Filled(400, 300, Qt::green), "JPG"));
    Chosen = QString::fromStdString((Folder.Path / "green.jpg").string());
    screen->SSCommand1->click();
    EXPECT_TRUE(screen->MainImage->HasPicture());
    EXPECT_TRUE(Looks(screen->SmallPicture(), Qt::red));

    // A scanned picture replaces the large one; a dragged square (kept square) is cut out of it.
    screen->SSCommand2->click();
    EXPECT_TRUE(Looks(screen->SmallPicture(), Qt::red));
    auto* box = screen->MainImage;
    Mouse(box, QEvent::MouseButtonPress, {20, 20}, Qt::LeftButton);
    Mouse(box, QEvent::MouseMove, {120, 60}, Qt::LeftButton);
    Mouse(box, QEvent::MouseButtonRelease, {120, 60}, Qt::NoButton);
    const QImage cut = screen->SmallPicture();
    EXPECT_EQ(cut.width(), cut.height());
    EXPECT_NEAR(cut.width(), 100 / box->FittedZoom(), 3); // whole pixels of the picture under the box
    SaveScreenshot(screen, "PersonalProfile_Photographfrm");

    screen->OK->click();
    Settle();
    EXPECT_EQ(Flags.PhotographChanged, 0) << "a stored photograph is kept already: no change to warn of";
    EXPECT_TRUE(Looks(Stored(), Qt::blue)) << "the photograph screen's OK writes the file";
    // The employee screen shows it at once, as the profile does.
    EXPECT_FALSE(EmployeePicture->isHidden());
    EXPECT_TRUE(Looks(EmployeePicture->pixmap().toImage(), Qt::blue));
    ASSERT_TRUE(Profile);
    Profile->OK->click();
    Settle();
    EXPECT_EQ(Flags.PersonalDetailsChanged, -1);
    EXPECT_FALSE(EmployeePicture->isHidden());
    EXPECT_TRUE(Looks(EmployeePicture->pixmap().toImage(), Qt::blue));

    EmployeeScreenSaved(&EmployeeScreen);
    const std::string stored = Folder.Read("photographs/photo007.jpg");
    EXPECT_LE(stored.size(), PhotoByteLimit);
    EXPECT_TRUE(Looks(Stored(), Qt::blue));
    EXPECT_EQ(Session.CurrentEmployee.PhotoNumber, 7);
    EXPECT_TRUE(Prompter.History().empty());
}

// Each change of the zoom moves the view by whole twips of the box over the fitted zoom.
TEST_F(PhotographScreen, EveryZoomChangeMovesTheView) {
    auto* screen = OpenPhotograph();
    ASSERT_TRUE(screen);
    auto* box = screen->MainImage;
    box->SetPicture(Filled(200, 200, Qt::green));
    const double fitted = box->FittedZoom();
    const double stepTwips = std::round(0.002 * common::ui::PixelsToTwipsX(box->width(), box) / fitted);
    ASSERT_GE(stepTwips, 1.0);
    for (int v : {1, 2, 1}) // up, up, down: every change moves it
        box->SetZoomStep(v);
    EXPECT_NEAR(box->ViewOffset().x(), 3 * stepTwips / common::ui::PixelsToTwipsX(1, box), 1e-9);
    EXPECT_GT(box->ViewOffset().y(), 0);
}

// Loading or scanning only puts a picture in the large box: an OK without a square cut from it keeps the
// photograph there was.
// Every kind of file the file dialog offers loads (the dialog also offers GIF, which nothing here writes).
TEST_F(PhotographScreen, EachOfferedKindOfPictureLoads) {
    auto* screen = OpenPhotograph();
    ASSERT_TRUE(screen);
    const std::pair<const char*, Qt::GlobalColor> kinds[] = {
        {"jpg", Qt::green}, {"bmp", Qt::blue}, {"tif", Qt::yellow}};
    for (const auto& [kind, colour] : kinds) {
        const std::string name = std::string("picture.") + kind;
        Folder.Write(name, Encoded(Filled(300, 200, colour), kind));
        ASSERT_FALSE(Folder.Read(name).empty()) << kind << " cannot be written here";
        Chosen = QString::fromStdString((Folder.Path / name).string());
        screen->SSCommand1->click();
        EXPECT_TRUE(Looks(screen->MainImage->Picture(), colour)) << kind;
    }
}

// Escape is the only key the screen takes for a button: F2 with the small picture emptied neither
// removes the photograph nor closes the screen.
TEST_F(PhotographScreen, F2IsNotOK) {
    auto* screen = OpenPhotograph();
    ASSERT_TRUE(screen);
    Show(screen);
    screen->SSCommand3->click();
    screen->SSCommand1->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    Settle();
    ASSERT_EQ(Profile->OpenCategory.data(), screen);
    EXPECT_TRUE(screen->isVisible());
    EXPECT_EQ(Session.EmployeeEditCopy.PhotoNumber, Session.CurrentEmployee.PhotoNumber);
    EXPECT_TRUE(Looks(Stored(), Qt::red));
}

TEST_F(PhotographScreen, OkWithoutASquareCutKeepsTheStoredPhotograph) {
    auto* screen = OpenPhotograph();
    ASSERT_TRUE(screen);
    Folder.Write("green.jpg", Encoded(Filled(400, 300, Qt::green), "JPG"));
    Chosen = QString::fromStdString((Folder.Path / "green.jpg").string());
    screen->SSCommand1->click();
    screen->SSCommand4->click();
    screen->OK->click();
    Settle();
    EXPECT_TRUE(Looks(Stored(), Qt::red));
    EXPECT_TRUE(Looks(EmployeePicture->pixmap().toImage(), Qt::red));
}

TEST_F(PhotographScreen, OkWithoutASquareCutStoresNoneWhereThereWasNone) {
    Session.CurrentEmployee.PhotoNumber = 0;
    auto* screen = OpenPhotograph();
    ASSERT_TRUE(screen);
    screen->SSCommand2->click();
    EXPECT_TRUE(screen->SmallPicture().isNull());
    screen->OK->click();
    Settle();
    Profile->OK->click();
    Settle();
    EXPECT_EQ(Session.CurrentEmployee.PhotoNumber, 0);
    EXPECT_TRUE(Looks(Stored(), Qt::red));
}

TEST_F(PhotographScreen, CancelAfterOKKeepsTheNewFileAndRemovalKeepsTheFile) {
    auto* screen = OpenPhotograph();
    ASSERT_TRUE(screen);
    screen->SSCommand2->click();
    // A square over the scanned picture, cut by the keys.
    screen->MainImage->setFocus(Qt::TabFocusReason);
    QTest::keyClick(screen->MainImage, Qt::Key_Right);
    screen->OK->click();
    Settle();
    // The file is kept already, so the profile's Cancel has nothing to warn of.
    Profile->Cancel->click();
    Settle();
    EXPECT_TRUE(Prompter.History().empty());
    EXPECT_TRUE(!Profile || !Profile->isVisible());
    EmployeeScreenSaved(&EmployeeScreen);
    EXPECT_TRUE(Looks(Stored(), Qt::blue)); // written by the photograph's OK, kept whatever follows

    // Deleted and OK: the number goes, the file stays.
    Prompter.Clear();
    screen = OpenPhotograph();
    ASSERT_TRUE(screen);
    screen->SSCommand3->click();
    EXPECT_TRUE(screen->SmallPicture().isNull());
    screen->OK->click();
    Settle();
    EXPECT_EQ(Flags.PhotographChanged, -1) << "only a removal is a change the Cancel buttons warn of";
    Profile->OK->click();
    Settle();
    EXPECT_EQ(Session.CurrentEmployee.PhotoNumber, 0);
    EXPECT_TRUE(EmployeePicture->isHidden());
    EXPECT_TRUE(Looks(Stored(), Qt::blue));
}

// Cutting out by keys: Tab to the picture shows a centred box; the arrows move it, Shift with them sizes
// it, each change cutting the square anew.
TEST_F(PhotographScreen, TheSquareIsCutByKeys) {
    auto* screen = OpenPhotograph();
    ASSERT_TRUE(screen);
    QApplication::setActiveWindow(screen);
    QImage shaded(400, 300, QImage::Format_RGB32);
    for (int y = 0; y < shaded.height(); ++y)
        for (int x = 0; x < shaded.width(); ++x)
            shaded.setPixel(x, y, qRgb(x * 255 / 400, y * 255 / 300, 128));
    Folder.Write("shaded.png", Encoded(shaded, "PNG"));
    Chosen = QString::fromStdString((Folder.Path / "shaded.png").string());
    screen->SSCommand1->click();
    auto* box = screen->MainImage;
    box->setFocus(Qt::TabFocusReason);
    Settle();
    const QImage centred = screen->SmallPicture();
    QTest::keyClick(box, Qt::Key_Right);
    QTest::keyClick(box, Qt::Key_Down);
    const QImage moved = screen->SmallPicture();
    EXPECT_NE(moved, centred);
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(box, Qt::Key_Up, Qt::ShiftModifier);
    const QImage smaller = screen->SmallPicture();
    EXPECT_EQ(smaller.width(), smaller.height());
    EXPECT_LT(smaller.width(), moved.width());
    for (int i = 0; i < 200; ++i) // never past the picture's edge
        QTest::keyClick(box, Qt::Key_Left);
    EXPECT_FALSE(screen->SmallPicture().isNull());
    SaveScreenshot(screen, "PersonalProfile_Photographfrm_keys");
}

TEST_F(PhotographScreen, NoScannerAndAMissingFile) {
    std::filesystem::remove(Folder / "photographs/photo007.jpg");
    Scanner = std::make_shared<platform::NoScanner>();
    auto* screen = OpenPhotograph();
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->SmallPicture().isNull());
    screen->SSCommand2->click();
    ASSERT_EQ(Titles(), std::vector<std::string>{"Error in scanning"});
    EXPECT_EQ(
        Prompter.History()[0].Text.rfind("Unfortunately the payroll program is unable to operate with your "
                                         "scanner.\n\n",
                                         0),
        0u);
    EXPECT_FALSE(screen->MainImage->HasPicture());
    // Cancel: nothing decided, the employee untouched.
    screen->Cancel->click();
    Settle();
    EXPECT_EQ(Flags.PhotographChanged, 0);
    EXPECT_EQ(Session.CurrentEmployee.PhotoNumber, 7);
}

TEST(PhotographEncoding, ALargePictureIsBroughtUnderTheLimitWithoutItsMetadata) {
    TestApp();
    QImage noisy(900, 700, QImage::Format_RGB32);
    std::uint32_t seed = 7;
    for (int y = 0; y < noisy.height(); ++y)
        for (int x = 0; x < noisy.width(); ++x) {
            seed = seed * 1664525u + 1013904223u;
            noisy.setPixel(x, y, seed | 0xff000000u);
        }
    noisy.setText("Description", "private note");
    const auto out = EncodePhotograph(platform::QtSquarePicture(noisy));
    ASSERT_FALSE(out.Jpeg.empty());
    EXPECT_LE(out.Jpeg.size(), PhotoByteLimit);
    EXPECT_GT(out.Steps, 0);
    EXPECT_EQ(out.Jpeg.find("private note"), std::string::npos);
    const QImage back = platform::DecodePicture(out.Jpeg);
    EXPECT_EQ(back.width(), out.Side);
    EXPECT_EQ(back.height(), out.Side);
}

TEST_F(PhotographScreen, TheProfileShowsThePhotographInItsOwnShape) {
    // A square photograph in the tall portrait box stays square, centred, never stretched.
    Folder.Write("photographs/photo007.jpg", Encoded(Filled(308, 308, Qt::red), "JPG"));
    ASSERT_TRUE(OpenPhotograph());
    QLabel* picture = Profile->EmployeePicture;
    ASSERT_TRUE(picture->isVisible());
    const QSize box = picture->contentsRect().size();
    ASSERT_GT(box.height(), box.width());
    const QPixmap shown = picture->pixmap();
    EXPECT_EQ(shown.width(), shown.height());
    EXPECT_EQ(shown.width(), box.width());
    EXPECT_FALSE(picture->hasScaledContents());
    EXPECT_TRUE(picture->alignment() & Qt::AlignVCenter);
    SaveScreenshot(Profile, "PersonalProfile_Mainfrm_photograph");
}
