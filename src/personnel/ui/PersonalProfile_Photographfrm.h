#pragma once
// The photograph screen ("Employee Picture"): a picture loaded or scanned into the large box, zoomed
// or turned, a square dragged over it copied into the small box, and OK keeping that photograph aside
// for the employee's save (or, with the small box empty, removing the photograph).
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRubberBand>
#include <QSpinBox>

#include "personnel/ui/PersonnelScreenLink.h"

namespace personnel::ui {

// The large picture box: the picture at a zoom and scroll offset, and the square drag that cuts out
// the photograph.
class PhotographPictureBox : public QWidget {
    Q_OBJECT
  public:
    explicit PhotographPictureBox(QWidget* parent);
    void SetPicture(const QImage& picture); // shown whole (the fitted zoom)
    const QImage& Picture() const { return picture_; }
    bool HasPicture() const { return !picture_.isNull(); }
    double FittedZoom() const { return fitted_; }
    // The top-left of the view, in picture pixels.
    QPointF ViewOffset() const { return offset_; }
    // The spinner's value v: the zoom is the fitted zoom + v / 100; each change moves the view.
    void SetZoomStep(int v);
    // The part of the picture under a square of the box (box pixels), or a null image.
    QImage PictureUnder(const QRect& square) const;

  signals:
    void SquareCut(const QImage& part);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // The keyboard's way to cut the square: the arrows move the box, Shift with the arrows sizes it.
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

  private:
    void StartFrame();
    QRect ShownPicture() const;
    void ShowFrame(const QRect& frame, bool cut);

    QImage picture_;
    QRect frame_; // the square last drawn, in box pixels
    double fitted_ = 1;
    double zoom_ = 1;
    QPointF offset_; // picture pixels hidden at the left and top
    QPoint start_;
    bool dragging_ = false;
    QRubberBand* band_ = nullptr;
};

class PersonalProfile_Photographfrm : public QWidget {
    Q_OBJECT
  public:
    PersonalProfile_Photographfrm(const PersonnelScreenLink& link, QWidget* parent = nullptr);

    PhotographPictureBox* MainImage = nullptr;
    QLabel* SmallImage = nullptr;
    QSpinBox* Spinner = nullptr;
    QLineEdit* ZoomBox = nullptr;
    QPushButton *SSCommand1 = nullptr, *SSCommand2 = nullptr, *SSCommand3 = nullptr, *SSCommand4 = nullptr;
    QPushButton *OK = nullptr, *Cancel = nullptr, *Help = nullptr;

    // The photograph to store; null when the small box is empty.
    const QImage& SmallPicture() const { return small_; }
    void SetSmallPicture(const QImage& picture);
    // A picture taken into the large box (loaded or scanned); its centre square fills the small box,
    // so the screen works without a mouse too.
    void TakePicture(const QImage& picture);

    void LoadPressed();
    void ScanPressed();
    void RotatePressed();
    void DeletePressed();
    void OkPressed();
    void CancelPressed();

  private:
    void Close();

    PersonnelScreenLink link_;
    QImage small_;
    bool storedUnreadable_ = false; // the stored photograph stands but could not be read
};

// The photograph the profile's OK hands on (its file written by the photograph screen's OK): shown on
// the employee screen until its save (none: any shown one dropped).
void HandPhotographToEmployeeScreen(const PersonnelScreenLink& link);
// The employee screen's save has written the record: the photograph shown there is let go. The employee
// screen calls it through its Saved signal.
void EmployeeScreenSaved(QWidget* employeeScreen);
// The photograph kept aside on the employee screen for the current employee, if any.
const StagedPhotograph* PhotographOnEmployeeScreen(const PersonnelScreenLink& link);
// The picture the employee and profile screens show for a photograph kept aside.
void ShowStagedPhotograph(QWidget* screen, const StagedPhotograph* photo);

} // namespace personnel::ui
