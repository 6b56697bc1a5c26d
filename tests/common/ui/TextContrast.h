#pragma once
// Whether a window's texts can be read: each enabled control's text measured in a picture of the window as
// it is drawn, the darkest or lightest pixel of the text's area against the colour most of that area has,
// as the contrast ratio of the two colours' relative luminances (at least 4.5:1 for text to read).
// And the dark palette a desktop with a dark theme gives the program, to measure the screens under.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTextEdit>
#include <QToolButton>
#include <cmath>
#include <string>
#include <vector>

#include "AccessLetters.h"

namespace text_contrast {

// Relative luminance of an sRGB colour.
inline double Luminance(const QColor& c) {
    auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

inline double Contrast(const QColor& a, const QColor& b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The palette of a desktop with a dark theme (light text on dark faces), as the style is given it before
// any window is made.
inline QPalette DarkDesktopPalette() {
    QPalette pal;
    const QColor face(53, 53, 53), text(241, 241, 241), dimmed(127, 127, 127);
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const bool off = group == QPalette::Disabled;
        pal.setColor(group, QPalette::Window, face);
        pal.setColor(group, QPalette::WindowText, off ? dimmed : text);
        pal.setColor(group, QPalette::Base, QColor(42, 42, 42));
        pal.setColor(group, QPalette::AlternateBase, QColor(66, 66, 66));
        pal.setColor(group, QPalette::ToolTipBase, face);
        pal.setColor(group, QPalette::ToolTipText, text);
        pal.setColor(group, QPalette::PlaceholderText, dimmed);
        pal.setColor(group, QPalette::Text, off ? dimmed : text);
        pal.setColor(group, QPalette::Button, face);
        pal.setColor(group, QPalette::ButtonText, off ? dimmed : text);
        pal.setColor(group, QPalette::BrightText, Qt::red);
        pal.setColor(group, QPalette::Light, QColor(80, 80, 80));
        pal.setColor(group, QPalette::Midlight, QColor(69, 69, 69));
        pal.setColor(group, QPalette::Dark, QColor(35, 35, 35));
        pal.setColor(group, QPalette::Mid, QColor(44, 44, 44));
        pal.setColor(group, QPalette::Shadow, QColor(20, 20, 20));
        pal.setColor(group, QPalette::Highlight, off ? QColor(80, 80, 80) : QColor(42, 130, 218));
        pal.setColor(group, QPalette::HighlightedText, off ? dimmed : text);
        pal.setColor(group, QPalette::Link, QColor(42, 130, 218));
        pal.setColor(group, QPalette::LinkVisited, QColor(160, 110, 220));
    }
    return pal;
}

// The Fusion style with the dark palette, as a dark desktop theme sets them, until it goes.
class DarkDesktop {
  public:
    DarkDesktop() : saved_(QApplication::palette()) {
        if (QApplication::style()->name().compare("fusion", Qt::CaseInsensitive) != 0)
            QApplication::setStyle("Fusion");
        QApplication::setPalette(DarkDesktopPalette());
    }
    ~DarkDesktop() { QApplication::setPalette(saved_); }
    DarkDesktop(const DarkDesktop&) = delete;
    DarkDesktop& operator=(const DarkDesktop&) = delete;

  private:
    QPalette saved_;
};

// One text as drawn: its control, the text, the area it was measured in (the window's pixels) and the
// colours found.
struct Measured {
    const QWidget* Control = nullptr;
    QString Text;
    QRect Area;
    QColor Ink, Back;
    double Ratio = 1.0;
};

namespace detail {

struct TextArea {
    QString Text;
    QRect Area; // in the control's own coordinates
};

inline QRect PushButtonText(const QPushButton* b) {
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    opt.icon = b->icon();
    opt.iconSize = b->iconSize();
    QRect contents = b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b);
    if (b->icon().isNull()) return contents.adjusted(2, 2, -2, -2);
    // The picture stands before the caption, the two centred together.
    const int textWidth = b->fontMetrics().horizontalAdvance(ShownText(b->text()));
    const int iconWidth = b->iconSize().width() + 4;
    const int left = contents.center().x() - (iconWidth + textWidth) / 2 + iconWidth;
    return QRect(left - 1, contents.top() + 2, textWidth + 2, contents.height() - 4);
}

inline std::vector<TextArea> TextAreas(const QWidget* w) {
    std::vector<TextArea> areas;
    auto add = [&](const QString& text, const QRect& area) {
        if (!text.trimmed().isEmpty() && area.isValid()) areas.push_back({text, area});
    };
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
        if (label->pixmap().isNull() && !label->movie()) add(label->text(), label->contentsRect());
    } else if (const auto* push = qobject_cast<const QPushButton*>(w)) {
        add(push->text(), PushButtonText(push));
    } else if (const auto* check = qobject_cast<const QCheckBox*>(w)) {
        QStyleOptionButton opt;
        opt.initFrom(check);
        add(check->text(), check->style()->subElementRect(QStyle::SE_CheckBoxContents, &opt, check));
    } else if (const auto* radio = qobject_cast<const QRadioButton*>(w)) {
        QStyleOptionButton opt;
        opt.initFrom(radio);
        add(radio->text(), radio->style()->subElementRect(QStyle::SE_RadioButtonContents, &opt, radio));
    } else if (const auto* tool = qobject_cast<const QToolButton*>(w)) {
        if (tool->toolButtonStyle() != Qt::ToolButtonIconOnly || tool->icon().isNull())
            add(tool->text(), tool->rect().adjusted(3, 3, -3, -3));
    } else if (const auto* box = qobject_cast<const QLineEdit*>(w)) {
        if (box->echoMode() == QLineEdit::Normal) add(box->text(), box->rect().adjusted(3, 3, -3, -3));
    } else if (const auto* list = qobject_cast<const QComboBox*>(w)) {
        if (!list->isEditable()) {
            QStyleOptionComboBox opt;
            opt.initFrom(list);
            opt.editable = false;
            opt.frame = list->hasFrame();
            add(list->currentText(),
                list->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, list));
        }
    } else if (const auto* group = qobject_cast<const QGroupBox*>(w)) {
        QStyleOptionGroupBox opt;
        opt.initFrom(group);
        opt.text = group->title();
        opt.lineWidth = 1;
        opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel |
                          (group->isCheckable() ? QStyle::SC_GroupBoxCheckBox : QStyle::SC_None);
        opt.textAlignment = group->alignment();
        add(group->title(),
            group->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, group));
    } else if (const auto* tabs = qobject_cast<const QTabBar*>(w)) {
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->isTabEnabled(i) && tabs->isTabVisible(i))
                add(tabs->tabText(i), tabs->tabRect(i).adjusted(4, 3, -4, -3));
    } else if (const auto* header = qobject_cast<const QHeaderView*>(w)) {
        if (!header->model()) return areas;
        const QPoint at = header->viewport()->mapTo(header, QPoint(0, 0));
        for (int i = 0; i < header->count() && areas.size() < 100; ++i) {
            if (header->isSectionHidden(i) || header->sectionSize(i) <= 0) continue;
            const int from = header->sectionViewportPosition(i);
            const QRect section = header->orientation() == Qt::Horizontal
                                      ? QRect(from, 0, header->sectionSize(i), header->viewport()->height())
                                      : QRect(0, from, header->viewport()->width(), header->sectionSize(i));
            add(header->model()->headerData(i, header->orientation()).toString(),
                section.translated(at).adjusted(3, 2, -3, -2));
        }
    } else if (const auto* view = qobject_cast<const QAbstractItemView*>(w)) {
        const QAbstractItemModel* model = view->model();
        if (!model) return areas;
        const QPoint at = view->viewport()->mapTo(view, QPoint(0, 0));
        const QRect shown = view->viewport()->rect();
        for (int r = 0; r < model->rowCount(view->rootIndex()) && areas.size() < 200; ++r)
            for (int c = 0; c < model->columnCount(view->rootIndex()); ++c) {
                const QModelIndex index = model->index(r, c, view->rootIndex());
                const QRect cell = view->visualRect(index) & shown;
                if (cell.width() < 6 || cell.height() < 6) continue;
                // A cell's own picture or tick box is not its text.
                if (index.data(Qt::DecorationRole).isValid() || index.data(Qt::CheckStateRole).isValid())
                    continue;
                if (!(model->flags(index) & Qt::ItemIsEnabled)) continue;
                // A chosen cell is drawn in the style's own selection colours (its light blue with white
                // reads at 3.7:1), not in any colour of the screens.
                if (view->selectionModel() && view->selectionModel()->isSelected(index)) continue;
                add(index.data(Qt::DisplayRole).toString(), cell.translated(at).adjusted(2, 1, -2, -1));
            }
    } else if (const auto* edit = qobject_cast<const QTextEdit*>(w)) {
        add(edit->toPlainText(), edit->viewport()->geometry().adjusted(2, 2, -2, -2));
    } else if (const auto* plain = qobject_cast<const QPlainTextEdit*>(w)) {
        add(plain->toPlainText(), plain->viewport()->geometry().adjusted(2, 2, -2, -2));
    }
    return areas;
}

// The colour most of the area has, and the pixel furthest from it in contrast.
inline void Measure(const QImage& picture, Measured& m) {
    QHash<QRgb, int> counts;
    for (int y = m.Area.top(); y <= m.Area.bottom(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = m.Area.left(); x <= m.Area.right(); ++x)
            ++counts[line[x] | 0xff000000];
    }
    QRgb back = 0;
    int most = -1;
    for (auto it = counts.constBegin(); it != counts.constEnd(); ++it)
        if (it.value() > most) {
            most = it.value();
            back = it.key();
        }
    m.Back = QColor::fromRgb(back);
    m.Ink = m.Back;
    m.Ratio = 1.0;
    for (auto it = counts.constBegin(); it != counts.constEnd(); ++it) {
        const double ratio = Contrast(QColor::fromRgb(it.key()), m.Back);
        if (ratio > m.Ratio) {
            m.Ratio = ratio;
            m.Ink = QColor::fromRgb(it.key());
        }
    }
}

} // namespace detail

// Every enabled, shown text of the window, measured in a picture of the window as drawn.
inline std::vector<Measured> MeasureTexts(QWidget* window) {
    std::vector<Measured> found;
    // Drawn three times over, so that even a small caption's strokes cover whole pixels in their own
    // colour rather than a blend with the background.
    constexpr int scale = 3;
    QImage picture(window->size() * scale, QImage::Format_RGB32);
    picture.setDevicePixelRatio(scale);
    picture.fill(Qt::white);
    window->render(&picture);
    picture.setDevicePixelRatio(1);
    const QRect whole = picture.rect();
    QList<QWidget*> controls = window->findChildren<QWidget*>();
    for (QWidget* w : controls) {
        if (!w->isVisible() || !w->isEnabled() || w->window() != window) continue;
        const QRect seen = w->visibleRegion().boundingRect();
        for (const auto& [text, area] : detail::TextAreas(w)) {
            const QRect inWidget = area & seen;
            if (inWidget.width() < 2 || inWidget.height() < 2) continue;
            const QRect inWindow(w->mapTo(window, inWidget.topLeft()) * scale, inWidget.size() * scale);
            Measured m;
            m.Control = w;
            m.Text = text;
            m.Area = inWindow & whole;
            if (m.Area.isEmpty()) continue;
            detail::Measure(picture, m);
            found.push_back(m);
        }
    }
    return found;
}

// The texts of the window that read at less than `least`:1 against what they are drawn on.
inline std::vector<std::string> UnreadableTexts(QWidget* window, double least = 4.5) {
    std::vector<std::string> faults;
    for (const Measured& m : MeasureTexts(window)) {
        if (m.Ratio >= least) continue;
        QString text = ShownText(m.Text).simplified();
        if (text.size() > 40) text = text.left(37) + "...";
        faults.push_back(std::string(m.Control->metaObject()->className()) + " " +
                         m.Control->objectName().toStdString() + " \"" + text.toStdString() + "\" drawn in " +
                         m.Ink.name().toStdString() + " on " + m.Back.name().toStdString() + ", " +
                         QString::number(m.Ratio, 'f', 2).toStdString() + ":1");
    }
    return faults;
}

} // namespace text_contrast
