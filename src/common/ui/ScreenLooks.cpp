#include "common/ui/ScreenHelpers.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>
#include <algorithm>
#include <functional>
#include <optional>

#include "platform/FileSystem.h"
#include "platform/Folder.h"
#include "store/Photographs.h"

namespace common::ui {
namespace {

QColor ToQColor(Rgb c) {
    return QColor(c.R, c.G, c.B);
}

// Widgets that keep their own white background under every colour scheme.
bool KeepsOwnBackground(const QWidget* w) {
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractItemView*>(w) ||
           qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
           qobject_cast<const QPushButton*>(w) || qobject_cast<const QToolButton*>(w);
}

bool InsideItemView(const QWidget* w, const QWidget* form) {
    for (const QWidget* p = w->parentWidget(); p && p != form; p = p->parentWidget()) {
        if (qobject_cast<const QAbstractItemView*>(p) || qobject_cast<const QComboBox*>(p)) return true;
    }
    return false;
}

QPixmap TickPicture() {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 128, 0), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath path;
    path.moveTo(2.5, 8.5);
    path.lineTo(6.5, 12.5);
    path.lineTo(13.5, 3.5);
    p.drawPath(path);
    return pixmap;
}

} // namespace

namespace {
// Dimmed captions and texts: a grey that reads at 3:1 on the darkest face a design or scheme gives (the
// light grey scheme's 0xC0C0C0), and still plainly lighter than an enabled caption.
const QColor DimmedText(96, 96, 96);
} // namespace

void ApplyColourScheme(QWidget* form, const ScreenGeometry& screen) {
    const QColor back = ToQColor(screen.FormBackColour);
    if (screen.ActiveColourScheme == 1) {
        // The light grey scheme leaves a window as it was made, and its windows were made in its grey; Qt
        // makes them near white, so the grey is given here: window and faces, the boxes, lists and grids
        // keeping their white through the palette's own roles.
        QPalette pal = form->palette();
        pal.setColor(QPalette::Window, back);
        pal.setColor(QPalette::Button, back);
        for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            pal.setColor(QPalette::Disabled, role, DimmedText);
        form->setPalette(pal);
        form->setAutoFillBackground(true);
        if (screen.ActiveButtonDesign == 0) return;
    }
    const bool recolour = screen.ActiveColourScheme != 1;
    const QColor face = QApplication::palette().color(QPalette::Button);
    if (recolour) {
        QPalette pal = form->palette();
        pal.setColor(QPalette::Window, back);
        // Dimmed captions in a grey readable on any form colour (the style's own light grey vanishes on a
        // grey form).
        for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            pal.setColor(QPalette::Disabled, role, DimmedText);
        form->setPalette(pal);
        form->setAutoFillBackground(true);
    }
    for (QWidget* c : form->findChildren<QWidget*>()) {
        if (InsideItemView(c, form)) continue;
        auto* button = qobject_cast<QAbstractButton*>(c);
        const bool pictureButton = qobject_cast<QPushButton*>(c) || qobject_cast<QToolButton*>(c);
        if (recolour) {
            QPalette pal = c->palette();
            if (auto* grid = qobject_cast<QTableView*>(c)) {
                pal.setColor(QPalette::Base, Qt::white);
                pal.setColor(QPalette::Window, back);
                grid->setPalette(pal);
                grid->setStyleSheet(QString("QTableView { gridline-color: %1; background-color: white; }"
                                            "QTableCornerButton::section { background-color: %1; }")
                                        .arg(back.name()));
            } else if (auto* combo = qobject_cast<QComboBox*>(c)) {
                QPalette viewPal = combo->view()->palette();
                viewPal.setColor(QPalette::Highlight, ToQColor(EntryHighlight));
                viewPal.setColor(QPalette::HighlightedText, Qt::black);
                combo->view()->setPalette(viewPal);
            } else if (qobject_cast<QTabWidget*>(c)) {
                pal.setColor(QPalette::Window, back);
                pal.setColor(QPalette::Button, back);
                c->setPalette(pal);
                c->setAutoFillBackground(true);
            } else if (button && c->objectName() == "PictureHolder") {
                pal.setColor(QPalette::Disabled, QPalette::Button, back);
                c->setPalette(pal);
            } else if (!KeepsOwnBackground(c)) {
                pal.setColor(QPalette::Window, face);
                pal.setColor(QPalette::Button, face);
                c->setPalette(pal);
            }
        }
        if (button && pictureButton && c->objectName() != "PictureHolder")
            ApplyButtonDesign(button, screen.ActiveButtonDesign);
    }
}

namespace {

// A dimmed button's caption in the grey of the other dimmed captions (a sheet's button otherwise takes the
// style's own light grey, which vanishes on a grey face).
constexpr const char* DimmedButtonCaption =
    "QPushButton:disabled, QToolButton:disabled { color: rgb(96,96,96); }";

// A themed look: a fill from top to bottom, its border, rounded (the XP looks) or square (the Office
// looks), lighter while the mouse is over it, darker when pressed; the focus always shows.
QString ThemedButtonSheet(const char* top, const char* bottom, const char* border, bool rounded,
                          const char* over, const char* down) {
    return QString("QPushButton, QToolButton { background-color: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                   "stop:0 %1, stop:1 %2); border: 1px solid %3; border-radius: %4px; padding: 3px 6px; }"
                   "QPushButton:hover, QToolButton:hover { background-color: %5; }"
                   "QPushButton:pressed, QToolButton:pressed, QToolButton:checked { background-color: %6; }"
                   "QPushButton:focus, QToolButton:focus { border: 2px dotted rgb(0,0,0); }")
               .arg(QLatin1String(top), QLatin1String(bottom), QLatin1String(border))
               .arg(rounded ? 3 : 0)
               .arg(QLatin1String(over), QLatin1String(down)) +
           DimmedButtonCaption;
}

} // namespace

void ApplyButtonDesign(QAbstractButton* button, int design) {
    static const char* const Grey =
        "QPushButton, QToolButton { background-color: rgb(192,192,192); border: 2px outset rgb(160,160,160);"
        " padding: 3px; }"
        "QPushButton:hover, QToolButton:hover, QPushButton:pressed, QToolButton:pressed"
        " { background-color: rgb(224,224,224); }"
        "QPushButton:pressed, QToolButton:pressed { border-style: inset; }"
        "QPushButton:focus, QToolButton:focus { border: 2px dotted rgb(0,0,0); }";
    // The classic button keeps the window's button face: without it the caption stands on whatever is
    // behind the button (the main menu's picture).
    static const char* const Bordered =
        "QPushButton, QToolButton { background-color: palette(button); border: 2px solid rgb(64,64,64);"
        " padding: 3px; }"
        "QPushButton:focus, QToolButton:focus { border: 2px dotted rgb(0,0,0); }";
    // The ten designs of the practice's colour setup, each a look of its own: the system's own button,
    // four XP colour themes, the grey variant, three flat Office themes and the classic bordered button.
    static const QString Sheets[] = {
        QString(),
        ThemedButtonSheet("#ffffff", "#c6d9f5", "#2b4f9e", true, "#fff1c4", "#a9c4ec"),
        ThemedButtonSheet("#ffffff", "#d8e3b5", "#5f7326", true, "#f4f8dc", "#bccb8c"),
        ThemedButtonSheet("#ffffff", "#d6d6e2", "#7c7c94", true, "#f2f2f8", "#b9b9cc"),
        ThemedButtonSheet("#f4f8ff", "#93aee6", "#1c3c8c", true, "#dbe6fb", "#6f8fd6"),
        QString(Grey) + DimmedButtonCaption,
        ThemedButtonSheet("#dde8f8", "#dde8f8", "#6a8ccb", false, "#ffe3a6", "#ffc46b"),
        ThemedButtonSheet("#e6ebcf", "#e6ebcf", "#8a9a5b", false, "#ffe3a6", "#ffc46b"),
        ThemedButtonSheet("#ececf2", "#ececf2", "#9c9cae", false, "#ffe3a6", "#ffc46b"),
        QString(Bordered) + DimmedButtonCaption};
    if (design < 0 || design > 9) return;
    button->setStyleSheet(Sheets[design]);
    if (auto* push = qobject_cast<QPushButton*>(button)) push->setFlat(false);
}

int BoxWidthFor(const QLineEdit* box, const QString& text) {
    const QMargins margins = box->textMargins();
    const int frame =
        box->hasFrame() ? 2 * box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box) : 0;
    // The box keeps two pixels either side of its text inside the frame.
    return box->fontMetrics().horizontalAdvance(text) + margins.left() + margins.right() + frame + 4 + 2;
}

int BoxWidthForCapitals(const QLineEdit* box, int twips, int count) {
    QString capitals;
    for (int c = 0; c < count; ++c)
        capitals += QChar('A' + c % 26);
    return std::max(TwipsToPixelsX(twips, box), BoxWidthFor(box, capitals));
}

void SetListFace(QComboBox* list, const QColor& colour) {
    QPalette pal = list->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        for (auto role : {QPalette::Base, QPalette::Button})
            pal.setColor(group, role, colour);
    list->setPalette(pal);
    // The sheet's border replaces the style's focus frame: a list with the focus shows it by its border.
    if (!list->isEditable())
        list->setStyleSheet(QString("QComboBox { background: %1; border: 1px solid rgb(150, 150, 150); "
                                    "border-radius: 2px; padding: 1px 18px 1px 3px; } "
                                    "QComboBox:focus { border: 1px solid %2; }")
                                .arg(colour.name(), pal.color(QPalette::Active, QPalette::Highlight).name()));
}

QColor FormBackColour(const ScreenGeometry* screen) {
    const Rgb form = screen ? screen->FormBackColour : Rgb{192, 192, 192};
    return QColor(form.R, form.G, form.B);
}

void SetBackColour(QWidget* control, const QColor& colour) {
    QPalette pal = control->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        for (auto role : {QPalette::Base, QPalette::Window, QPalette::Button})
            pal.setColor(group, role, colour);
    control->setPalette(pal);
    // Boxes and lists paint their own face; any other control shows the colour only when filled.
    if (!qobject_cast<QLineEdit*>(control) && !qobject_cast<QComboBox*>(control) &&
        !qobject_cast<QAbstractScrollArea*>(control))
        control->setAutoFillBackground(true);
}

namespace {

// The help picture: a question mark in a blue disc (styles offer no help icon of their own).
QIcon HelpPicture(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 100, 200));
    p.drawEllipse(QRectF(1, 1, size - 2, size - 2));
    QFont font("Liberation Sans");
    font.setBold(true);
    font.setPixelSize(size * 2 / 3);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(pixmap.rect(), Qt::AlignCenter, "?");
    return QIcon(pixmap);
}

// A picture drawn on a transparent square, in units of a sixteenth of its side.
QIcon DrawnPicture(int size, const std::function<void(QPainter&, double unit)>& draw) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p, size / 16.0);
    p.end();
    return QIcon(pixmap);
}

// Cancel's picture: a red cross.
QIcon CrossPicture(int size) {
    return DrawnPicture(size, [](QPainter& p, double u) {
        p.setPen(QPen(QColor(200, 0, 0), 2.5 * u, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(3.5 * u, 3.5 * u), QPointF(12.5 * u, 12.5 * u));
        p.drawLine(QPointF(12.5 * u, 3.5 * u), QPointF(3.5 * u, 12.5 * u));
    });
}

// Save's picture: a blue disc with its white label and grey shutter.
QIcon DiscPicture(int size) {
    return DrawnPicture(size, [](QPainter& p, double u) {
        p.setPen(QPen(QColor(20, 40, 110), u));
        p.setBrush(QColor(50, 80, 170));
        p.drawRoundedRect(QRectF(1.5 * u, 1.5 * u, 13 * u, 13 * u), u, u);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4 * u, 1.5 * u, 8 * u, 6 * u));
        p.setBrush(QColor(190, 190, 190));
        p.drawRect(QRectF(4.5 * u, 10 * u, 7 * u, 4.5 * u));
    });
}

// A printer: its body, the sheet standing out of it and the printed lines on the sheet.
QIcon PrintPicture(int size) {
    return DrawnPicture(size, [](QPainter& p, double u) {
        p.setPen(QPen(QColor(64, 64, 64), u));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4 * u, 1.5 * u, 8 * u, 7 * u));
        p.setBrush(QColor(160, 160, 160));
        p.drawRoundedRect(QRectF(1.5 * u, 7 * u, 13 * u, 6 * u), u, u);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4 * u, 11 * u, 8 * u, 3.5 * u));
        p.drawLine(QPointF(5.5 * u, 4 * u), QPointF(10.5 * u, 4 * u));
        p.drawLine(QPointF(5.5 * u, 6 * u), QPointF(10.5 * u, 6 * u));
    });
}

} // namespace

void SetButtonPicture(QAbstractButton* button, ButtonPicture picture) {
    const int side = 16;
    switch (picture) {
    case ButtonPicture::Help:
        button->setIcon(HelpPicture(side));
        break;
    case ButtonPicture::Print:
        button->setIcon(PrintPicture(side));
        break;
    case ButtonPicture::Tick:
        button->setIcon(QIcon(TickPicture()));
        break;
    case ButtonPicture::Cross:
        button->setIcon(CrossPicture(side));
        break;
    case ButtonPicture::Save:
        button->setIcon(DiscPicture(side));
        break;
    }
    button->setIconSize(QSize(side, side));
}

void SetOkCancelHelpPictures(QAbstractButton* ok, QAbstractButton* cancel, QAbstractButton* help,
                             bool shown) {
    if (!shown) {
        for (QAbstractButton* b : {ok, cancel, help})
            b->setIcon(QIcon());
        return;
    }
    SetButtonPicture(ok, ButtonPicture::Tick);
    SetButtonPicture(cancel, ButtonPicture::Cross);
    SetButtonPicture(help, ButtonPicture::Help);
}

void DressAsMenuButton(QAbstractButton* button, MenuPicture picture, const QString& name) {
    button->setFixedSize(TwipsToPixelsX(1035, button), TwipsToPixelsY(600, button));
    button->setText(QString());
    const int side = button->height() / 2;
    button->setIcon(picture == MenuPicture::Help
                        ? HelpPicture(side)
                        : button->style()->standardIcon(QStyle::SP_DialogCloseButton));
    button->setIconSize(QSize(side, side));
    button->setAccessibleName(name);
    button->setToolTip(name);
}

void SetButtonTick(QAbstractButton* button, int flag) {
    if (!button) return;
    if (flag == -1) {
        button->setIcon(QIcon(TickPicture()));
    } else {
        button->setIcon(QIcon());
    }
}

void ShowAsPictureOK(QAbstractButton* ok) {
    if (!ok) return;
    ok->setText(QString());
    ok->setAccessibleName("OK");
    ok->setIcon(QIcon(TickPicture()));
    ok->setIconSize(QSize(16, 16));
}

void ShowEmployeePhoto(QLabel* employeePicture, int currentEmployeeNumber,
                       store::EmployeeRecord& currentEmployee, const store::DataSet& data) {
    auto hide = [&] {
        employeePicture->clear();
        employeePicture->setVisible(false);
    };
    if (currentEmployee.PhotoNumber <= 0) {
        hide();
        return;
    }
    QPixmap photo;
    std::optional<std::string> bytes;
    try {
        bytes = store::ReadPhotograph(data.Handle(), currentEmployeeNumber, currentEmployee);
    } catch (const platform::FileUnreadError&) {
        // It stands but the disc would not give it: the employee keeps the photograph, not shown.
        hide();
        return;
    } catch (const platform::FileError&) {
        // no data folder to read it from: as a photograph that cannot be read
    }
    if (!bytes || !photo.loadFromData(reinterpret_cast<const uchar*>(bytes->data()),
                                      static_cast<uint>(bytes->size()))) {
        hide();
        currentEmployee.PhotoNumber = 0;
        return;
    }
    employeePicture->setVisible(true);
    // The picture keeps its shape inside the box: a square photograph is never drawn tall and thin.
    employeePicture->setScaledContents(false);
    employeePicture->setAlignment(Qt::AlignCenter);
    const QSize box = employeePicture->contentsRect().size();
    employeePicture->setPixmap(
        box.isEmpty() ? photo : photo.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

QString PadTextToWidth(const QString& text, int width, const QWidget* form) {
    const QString t = text.trimmed();
    const double w = PixelsToTwipsX(QFontMetricsF(form->font()).horizontalAdvance(t), form);
    return QString(PadBlankCount(width, w), QLatin1Char(' ')) + t;
}

QString PadTextToBoxWidth(const QString& text, int width, const QWidget* form) {
    const QString t = text.trimmed();
    const double w = PixelsToTwipsX(QFontMetricsF(form->font()).horizontalAdvance(t), form);
    return QString(PadBoxBlankCount(width, w), QLatin1Char(' ')) + t;
}

void ShowPadded(QLineEdit* box, const QString& text) {
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->setText(PadTextToWidth(text, static_cast<int>(PixelsToTwipsX(box->width(), box)), box));
}

void ShowPaddedNumber(QLineEdit* box, const QString& text) {
    if (text.trimmed().isEmpty()) {
        box->clear();
        return;
    }
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->setText(PadTextToBoxWidth(text, static_cast<int>(PixelsToTwipsX(box->width(), box)), box));
}

} // namespace common::ui
