#pragma once
// The layout checks the screen walkers make, measured on the window as drawn.
#include "KeyAndTextChecks.h"

namespace screen_walker {

// A box of the window's own (not the line inside a list or a spin box), shown.
inline bool OwnBox(const QWidget* w, const QWidget* window) {
    if (w->window() != window || !w->isVisible()) return false;
    for (const QWidget* up = w->parentWidget(); up && up != window; up = up->parentWidget())
        if (qobject_cast<const QComboBox*>(up) || qobject_cast<const QAbstractSpinBox*>(up) ||
            qobject_cast<const QAbstractItemView*>(up))
            return false;
    return true;
}

// A box meant to show its text right-aligned: padded in front, aligned right, or showing an amount or a
// date.
inline bool RightAlignedBox(const QLineEdit* box) {
    static const QRegularExpression figure(R"(^-?\d*\.\d\d$|^\d\d/\d\d/\d\d\d\d$)");
    const QString text = box->text();
    return !text.trimmed().isEmpty() && (text.startsWith(' ') || box->alignment() & Qt::AlignRight ||
                                         figure.match(text.trimmed()).hasMatch());
}

// Boxes the screens pad to stand right-aligned whose texts give no sign of it (no blank in front, no
// figure): the window's object name and the start of the boxes' names.
struct PaddedBox {
    const char* Window;
    const char* Box;
};
inline const std::vector<PaddedBox>& PaddedBoxes() {
    static const std::vector<PaddedBox> boxes = {{"SetupOptions_Mainfrm", "GroupText"}};
    return boxes;
}
inline bool PaddedByName(const QLineEdit* box, const QWidget* window) {
    return std::any_of(PaddedBoxes().begin(), PaddedBoxes().end(), [&](const PaddedBox& p) {
        return window->objectName() == p.Window && box->objectName().startsWith(p.Box);
    });
}

// Boxes whose text stands short of their right edge.
inline std::vector<std::string> RightEdgeFaults(QWidget* window) {
    std::vector<std::string> faults;
    for (QLineEdit* box : window->findChildren<QLineEdit*>()) {
        if (!OwnBox(box, window) || box->text().trimmed().isEmpty() ||
            !(RightAlignedBox(box) || PaddedByName(box, window)))
            continue;
        const int gap = rendered::TextGapAtRight(box);
        if (gap > rendered::RightEdgeSlack)
            faults.push_back("right edge: " + Describe(box) + " \"" + box->text().toStdString() + "\" ends " +
                             std::to_string(gap) + " px short of the box's right edge");
    }
    return faults;
}

// The colour of the form around a control, as drawn.
inline QRgb FormColourAround(QWidget* control) {
    QWidget* parent = control->parentWidget();
    QRect box = control->geometry();
    // A container as tight as the box leaves no form around it there: sample the first one with room.
    while (!parent->rect().contains(box.adjusted(-4, -3, 4, 3)) && parent->parentWidget() &&
           !parent->isWindow()) {
        box.translate(parent->pos());
        parent = parent->parentWidget();
    }
    const QImage image = parent->grab().toImage();
    QImage ring(box.width() + 8, 4, QImage::Format_RGB32);
    for (int x = 0; x < ring.width(); ++x)
        for (int y = 0; y < 2; ++y) {
            const QPoint above(box.left() - 4 + x, box.top() - 3 + y),
                below(box.left() - 4 + x, box.bottom() + 2 + y);
            ring.setPixel(x, y, image.rect().contains(above) ? image.pixel(above) : 0);
            ring.setPixel(x, y + 2, image.rect().contains(below) ? image.pixel(below) : 0);
        }
    return rendered::Dominant(ring, ring.rect());
}

// Display-only boxes drawn in a set colour of their own instead of the form's: the window, the box.
struct SetDisplayColour {
    const char* Window;
    const char* Box;
    QRgb Colour;
};
inline const std::vector<SetDisplayColour>& SetDisplayColours() {
    static const std::vector<SetDisplayColour> colours = {
        {"PayDetails_Attachment2frm", "Box0",
         qRgb(224, 224, 224)}, // light grey, as the boxes that take no input
        {"SetupOptions_Mainfrm", "AccountsFolderBox", qRgb(224, 224, 224)}, // shown only
    };
    return colours;
}

// Boxes that only show a figure (read-only or disabled) drawn in another colour than the form's (or
// their own set colour).
inline std::vector<std::string> DisplayColourFaults(QWidget* window) {
    std::vector<std::string> faults;
    for (QLineEdit* box : window->findChildren<QLineEdit*>()) {
        if (!OwnBox(box, window) || (box->isEnabled() && !box->isReadOnly())) continue;
        QRgb form = FormColourAround(box);
        for (const SetDisplayColour& set : SetDisplayColours())
            if (window->objectName() == set.Window && box->objectName() == set.Box) form = set.Colour;
        const QRgb shown = rendered::ShownBackground(box);
        if (rendered::ColourDistance(shown, form) > 12)
            faults.push_back("display colour: " + Describe(box) + " is drawn " +
                             QColor(shown).name().toStdString() + " on a form of " +
                             QColor(form).name().toStdString());
    }
    return faults;
}

// A control that takes input or shows a value (a caption's target or what may stand between).
inline bool InputControl(const QWidget* w) {
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QAbstractItemView*>(w);
}

// Where a caption names its control: over it (overlapping it across, nothing between) or beside it
// (overlapping it down, on its left, nothing between).
inline std::string CaptionFault(QWidget* window, QWidget* caption, QWidget* control) {
    const QRect c(caption->mapTo(window, QPoint(0, 0)), caption->size());
    const QRect b(control->mapTo(window, QPoint(0, 0)), control->size());
    const bool across = c.left() < b.right() && c.right() > b.left();
    const bool down = c.top() < b.bottom() && c.bottom() > b.top();
    const bool over = across && c.bottom() <= b.top() + 2;
    const bool beside = down && c.right() <= b.left() + 2;
    const QRect between = over ? QRect(QPoint(std::max(c.left(), b.left()), c.bottom() + 1),
                                       QPoint(std::min(c.right(), b.right()), b.top() - 1))
                               : QRect(QPoint(c.right() + 1, std::max(c.top(), b.top())),
                                       QPoint(b.left() - 1, std::min(c.bottom(), b.bottom())));
    std::string fault;
    if (!over && !beside) {
        fault = "stands neither over nor beside";
    } else {
        for (QWidget* w : window->findChildren<QWidget*>()) {
            if (w == control || !InputControl(w) || !OwnBox(w, window)) continue;
            const QRect o(w->mapTo(window, QPoint(0, 0)), w->size());
            if (between.isValid() && o.intersects(between)) {
                fault = "has " + Describe(w) + " between it and";
                break;
            }
        }
    }
    if (fault.empty()) return {};
    return "caption: \"" +
           ShownText(qobject_cast<QLabel*>(caption) ? qobject_cast<QLabel*>(caption)->text() : QString())
               .toStdString() +
           "\" " + fault + " " + Describe(control);
}

// Captions that stand right-aligned a set distance short of a control beside them: the window, the
// caption's and the control's object names, and the distance in twips.
struct SetCaption {
    const char* Window;
    const char* Caption;
    const char* Control;
    int GapTwips;
};
inline const std::vector<SetCaption>& SetCaptions() {
    static const std::vector<SetCaption> captions = {
        {"TemporaryAdjustments_ReliefCategory2Frm", "AmountLabel0", "Pound0", 200},
        {"TemporaryAdjustments_ReliefCategory2Frm", "SourceLabel0", "Pound0", 200},
        {"TemporaryAdjustments_CashMultiplefrm", "AmountLabel0", "Pound0", 200},
        {"TemporaryAdjustments_CashMultiplefrm", "SourceLabel0", "Pound0", 200},
        {"TemporaryAdjustments_SpecialCategory2Frm", "SalaryLabel0", "Pound0", 200},
        {"TemporaryAdjustments_SpecialCategory2Frm", "SourceLabel0", "Pound0", 200},
        {"TemporaryAdjustments_SpecialCategory2Frm", "BasicLabel0", "SalaryLabel0", 30},
    };
    return captions;
}

// Captions that name a control without being its label's buddy: the window, the start of the caption's
// text and the control's object name.
struct NamedCaption {
    const char* Window;
    const char* Caption;
    const char* Control;
};
inline const std::vector<NamedCaption>& NamedCaptions() {
    static const std::vector<NamedCaption> captions = {
        {"Wizard_Cumulative_New_Joiner_P45", "Tax Code", "box0"},
        {"Wizard_Cumulative_New_Joiner_P45", "Previous Employment Pay and Tax", "box1"},
    };
    return captions;
}

// Captions standing away from the controls they name (a label's buddy), or not at their set distance.
inline std::vector<std::string> CaptionFaults(QWidget* window) {
    std::vector<std::string> faults;
    for (const NamedCaption& named : NamedCaptions()) {
        auto* control =
            window->objectName() == named.Window ? window->findChild<QWidget*>(named.Control) : nullptr;
        if (!control || !control->isVisible()) continue;
        for (QLabel* label : window->findChildren<QLabel*>())
            if (label->isVisible() && !label->buddy() && label->text().startsWith(named.Caption))
                if (auto fault = CaptionFault(window, label, control); !fault.empty())
                    faults.push_back(fault);
    }
    for (const SetCaption& set : SetCaptions()) {
        if (window->objectName() != set.Window) continue;
        auto* caption = window->findChild<QWidget*>(set.Caption);
        auto* control = window->findChild<QWidget*>(set.Control);
        if (!caption || !control || !caption->isVisible() || !control->isVisible()) continue;
        const int textEnd =
            caption->mapTo(window, QPoint(caption->width() - 1 - rendered::TextGapAtRight(caption, 0), 0))
                .x();
        const int gap = control->mapTo(window, QPoint(0, 0)).x() - textEnd - 1;
        const int wanted = common::ui::TwipsToPixelsX(set.GapTwips, window);
        if (std::abs(gap - wanted) > rendered::RightEdgeSlack)
            faults.push_back("caption: " + Describe(caption) + " ends " + std::to_string(gap) +
                             " px short of " + Describe(control) + ", not " + std::to_string(wanted));
    }
    for (QLabel* label : window->findChildren<QLabel*>()) {
        QWidget* control = label->buddy();
        if (!control || label->window() != window || !label->isVisible() || !control->isVisible() ||
            label->text().isEmpty())
            continue;
        if (auto fault = CaptionFault(window, label, control); !fault.empty()) faults.push_back(fault);
    }
    return faults;
}

// Grids laid out to a size: the rows shown whole without scrolling (0: any), and the width in twips of
// their columns from FirstColumn up to Columns (0: any).
struct SizedGrid {
    const char* Window;
    const char* Grid;
    int Rows;
    int ColumnTwips = 0;
    int Columns = 0;
    int FirstColumn = 0;
};
inline const std::vector<SizedGrid>& SizedGrids() {
    static const std::vector<SizedGrid> grids = {
        {"Scheduler_SetupFrm", "DatesGrid", 12},
        // The designer's fixed column widens as far as its heading needs.
        {"SetupOptions_Mainfrm", "Grid", 0, 900, 12, 1}};
    return grids;
}

// Captions standing over a range of a grid's columns: the caption's text, within a label of the window,
// starts over the first of them and ends over the last.
struct GridCaption {
    const char* Window;
    const char* Caption;
    const char* Grid;
    int FirstColumn, LastColumn;
};
inline const std::vector<GridCaption>& GridCaptions() {
    static const std::vector<GridCaption> captions = {
        {"SetupOptions_Mainfrm", "Employee NIC Rates", "NiGrid", 1, 10},
        {"SetupOptions_Mainfrm", "Employer NIC Rates", "NiGrid", 11, 20},
    };
    return captions;
}

// Where the letters of `caption` fall across the window in a label as drawn: first and last pixel column.
inline std::pair<int, int> CaptionTextSpan(QLabel* label, qsizetype at, const QString& caption,
                                           QWidget* window) {
    const QRect text = label->contentsRect();
    const int advance = label->fontMetrics().horizontalAdvance(label->text());
    const int lineStart = label->alignment() & Qt::AlignRight     ? text.right() - advance
                          : label->alignment() & Qt::AlignHCenter ? text.center().x() - advance / 2
                                                                  : text.left();
    const int start =
        label
            ->mapTo(window,
                    QPoint(lineStart + label->fontMetrics().horizontalAdvance(label->text().left(at)), 0))
            .x();
    return {start, start + label->fontMetrics().horizontalAdvance(caption)};
}

inline std::vector<std::string> GridCaptionFaults(QWidget* window) {
    std::vector<std::string> faults;
    for (const GridCaption& set : GridCaptions()) {
        auto* grid = window->objectName() == set.Window ? window->findChild<QTableView*>(set.Grid) : nullptr;
        if (!grid || !grid->isVisible()) continue;
        for (QLabel* label : window->findChildren<QLabel*>()) {
            const qsizetype at = label->text().indexOf(set.Caption);
            if (!label->isVisible() || at < 0) continue;
            const auto [start, end] = CaptionTextSpan(label, at, set.Caption, window);
            const int left =
                grid->viewport()->mapTo(window, QPoint(grid->columnViewportPosition(set.FirstColumn), 0)).x();
            const int right = grid->viewport()
                                  ->mapTo(window, QPoint(grid->columnViewportPosition(set.LastColumn) +
                                                             grid->columnWidth(set.LastColumn),
                                                         0))
                                  .x();
            if (start < left - rendered::RightEdgeSlack || end > right + rendered::RightEdgeSlack)
                faults.push_back("caption: \"" + std::string(set.Caption) + "\" stands over " +
                                 std::to_string(start) + ".." + std::to_string(end) +
                                 " px, not over columns " + std::to_string(set.FirstColumn) + ".." +
                                 std::to_string(set.LastColumn) + " of " + Describe(grid) + " (" +
                                 std::to_string(left) + ".." + std::to_string(right) + ")");
        }
    }
    return faults;
}

// Grid columns narrower than their heading as drawn, and grids showing fewer rows than they are sized to.
inline std::vector<std::string> GridFaults(QWidget* window) {
    std::vector<std::string> faults;
    for (QTableView* grid : window->findChildren<QTableView*>()) {
        if (grid->window() != window || !grid->isVisible()) continue;
        const QHeaderView* header = grid->horizontalHeader();
        if (header->isVisible() && grid->model())
            for (int c = 0; c < grid->model()->columnCount(); ++c) {
                if (grid->isColumnHidden(c)) continue;
                QFont bold = header->font();
                bold.setBold(header->highlightSections());
                const QString heading = grid->model()->headerData(c, Qt::Horizontal).toString();
                // A wrapping heading needs room for its longest word only.
                const int needed =
                    header->defaultAlignment() & Qt::TextWordWrap
                        ? QFontMetrics(bold)
                              .boundingRect(QRect(0, 0, header->sectionSize(c) - 4, 100000), Qt::TextWordWrap,
                                            heading)
                              .width()
                        : WidestLine(QFontMetrics(bold), heading);
                if (!heading.isEmpty() && needed + 4 > header->sectionSize(c))
                    faults.push_back("grid heading: column " + std::to_string(c) + " of " + Describe(grid) +
                                     " is narrower than its heading \"" + heading.toStdString() + "\"");
            }
        for (const SizedGrid& sized : SizedGrids()) {
            if (window->objectName() != sized.Window || grid->objectName() != sized.Grid) continue;
            int whole = 0;
            for (int r = 0; r < grid->model()->rowCount(); ++r)
                if (grid->rowViewportPosition(r) >= 0 &&
                    grid->rowViewportPosition(r) + grid->rowHeight(r) <= grid->viewport()->height())
                    ++whole;
            if (whole < sized.Rows)
                faults.push_back("grid rows: " + Describe(grid) + " shows " + std::to_string(whole) +
                                 " of its " + std::to_string(sized.Rows) + " rows");
            const int wanted = common::ui::TwipsToPixelsX(sized.ColumnTwips, grid);
            for (int c = sized.FirstColumn; sized.ColumnTwips && c < sized.Columns; ++c)
                if (std::abs(grid->columnWidth(c) - wanted) > 2) {
                    faults.push_back("grid columns: column " + std::to_string(c) + " of " + Describe(grid) +
                                     " is " + std::to_string(grid->columnWidth(c)) + " px wide, not " +
                                     std::to_string(wanted));
                    break;
                }
        }
    }
    return faults;
}

// Headings standing over a run of boxes side by side: the window, the heading's text, and the first and
// last box of the run (object names).
struct SpanCaption {
    const char* Window;
    const char* Caption;
    const char* First;
    const char* Last;
};
inline const std::vector<SpanCaption>& SpanCaptions() {
    static const std::vector<SpanCaption> captions = {
        {"PayDetails_Category2frm", "Payment Details", "box0", "box3"}};
    return captions;
}

// A heading over a run of boxes stands above them, within the run and about its middle.
inline std::vector<std::string> SpanCaptionFaults(QWidget* window) {
    std::vector<std::string> faults;
    for (const SpanCaption& set : SpanCaptions()) {
        if (window->objectName() != set.Window) continue;
        auto* first = window->findChild<QWidget*>(set.First);
        auto* last = window->findChild<QWidget*>(set.Last);
        if (!first || !last || !first->isVisible() || !last->isVisible()) continue;
        const int left = first->mapTo(window, QPoint(0, 0)).x();
        const int right = last->mapTo(window, QPoint(last->width(), 0)).x();
        const int top =
            std::min(first->mapTo(window, QPoint(0, 0)).y(), last->mapTo(window, QPoint(0, 0)).y());
        bool shown = false;
        for (QLabel* label : window->findChildren<QLabel*>()) {
            const qsizetype at = label->text().indexOf(set.Caption);
            if (!label->isVisible() || at < 0) continue;
            shown = true;
            const auto [start, end] = CaptionTextSpan(label, at, set.Caption, window);
            const int bottom = label->mapTo(window, QPoint(0, label->height())).y();
            const bool within =
                start >= left - rendered::RightEdgeSlack && end <= right + rendered::RightEdgeSlack;
            const bool middle = std::abs((start + end) / 2 - (left + right) / 2) <= (right - left) / 4;
            if (!within || !middle || bottom > top + 2)
                faults.push_back("caption: \"" + std::string(set.Caption) + "\" stands at " +
                                 std::to_string(start) + ".." + std::to_string(end) + " px, bottom " +
                                 std::to_string(bottom) + ", not over " + set.First + ".." + set.Last + " (" +
                                 std::to_string(left) + ".." + std::to_string(right) + ", top " +
                                 std::to_string(top) + ")");
        }
        if (!shown)
            faults.push_back("caption: no \"" + std::string(set.Caption) + "\" over " + set.First + ".." +
                             set.Last);
    }
    return faults;
}

// Windows sized from the screen: the twips taken off the screen's width and height; the height also
// loses the title bar's allowance (a title bar taller than 400 twips, less 345).
struct ScreenSizedWindow {
    const char* Window;
    int WidthLessTwips;
    int HeightLessTwips;
};
inline const std::vector<ScreenSizedWindow>& ScreenSizedWindows() {
    static const std::vector<ScreenSizedWindow> windows = {{"ViewOutput_SummaryFrm", 500, 1050}};
    return windows;
}

// A window sized from the screen, its whole size (title bar and frame included) as set.
inline std::vector<std::string> ScreenSizeFaults(QWidget* window) {
    std::vector<std::string> faults;
    for (const ScreenSizedWindow& sized : ScreenSizedWindows()) {
        if (window->objectName() != sized.Window) continue;
        const QRect screen = window->screen()->geometry();
        // Where the platform draws no frame, the title bar the style gives a window counts.
        const int titleBar = window->frameGeometry().height() > window->height()
                                 ? window->frameGeometry().height() - window->height() -
                                       (window->frameGeometry().width() - window->width()) / 2
                                 : window->style()->pixelMetric(QStyle::PM_TitleBarHeight);
        const int outerHeight = window->frameGeometry().height() > window->height()
                                    ? window->frameGeometry().height()
                                    : window->height() + titleBar;
        const int titleTwips = titleBar * 1440 / window->logicalDpiY();
        const int allowance = titleTwips < 401 ? 0 : titleTwips - 345;
        const int wantedWidth = screen.width() - common::ui::TwipsToPixelsX(sized.WidthLessTwips, window);
        const int wantedHeight =
            screen.height() - common::ui::TwipsToPixelsY(sized.HeightLessTwips + allowance, window);
        if (std::abs(window->frameGeometry().width() - wantedWidth) > 2 ||
            std::abs(outerHeight - wantedHeight) > 2)
            faults.push_back("screen size: " + Describe(window) + " is " +
                             std::to_string(window->frameGeometry().width()) + "x" +
                             std::to_string(outerHeight) + " px, not " + std::to_string(wantedWidth) + "x" +
                             std::to_string(wantedHeight));
    }
    return faults;
}

// Grid rows drawn a set number of times as tall as the grid's first figure row: the window, the grid,
// the row counted back from the last (0: the last) and how many times.
struct TallRow {
    const char* Window;
    const char* Grid;
    int FromLast;
    int Times;
};
inline const std::vector<TallRow>& TallRows() {
    static const std::vector<TallRow> rows = {{"ViewOutput_SummaryFrm", "SumGrid1", 0, 2}};
    return rows;
}

inline std::vector<std::string> RowHeightFaults(QWidget* window) {
    std::vector<std::string> faults;
    for (const TallRow& tall : TallRows()) {
        auto* grid =
            window->objectName() == tall.Window ? window->findChild<QTableView*>(tall.Grid) : nullptr;
        if (!grid || !grid->isVisible() || !grid->model() || grid->model()->rowCount() < 3) continue;
        const int row = grid->model()->rowCount() - 1 - tall.FromLast;
        const int one = grid->rowHeight(1), shown = grid->rowHeight(row);
        if (std::abs(shown - tall.Times * one) > 2)
            faults.push_back("row height: row " + std::to_string(row) + " of " + Describe(grid) + " is " +
                             std::to_string(shown) + " px high, not " + std::to_string(tall.Times) + " x " +
                             std::to_string(one));
    }
    return faults;
}

// Grids as tall as their rows, no empty band under the last: the window, the grid, and the heights in
// twips of the heading and of each row (drawn at least as tall as the font needs).
struct FilledGrid {
    const char* Window;
    const char* Grid;
    int HeadingTwips;
    int RowTwips;
};
inline const std::vector<FilledGrid>& FilledGrids() {
    static const std::vector<FilledGrid> grids = {{"ViewOutput_Payslipfrm", "slipgrid1", 300, 250},
                                                  {"ViewOutput_Payslipfrm", "TotalsGrid", 300, 300},
                                                  {"ViewOutput_Payslipfrm", "NetGrid", 300, 300},
                                                  {"SetupOptions_Mainfrm", "NiGrid", 250, 250}};
    return grids;
}

inline std::vector<std::string> FilledGridFaults(QWidget* window) {
    std::vector<std::string> faults;
    for (const FilledGrid& filled : FilledGrids()) {
        auto* grid =
            window->objectName() == filled.Window ? window->findChild<QTableView*>(filled.Grid) : nullptr;
        if (!grid || !grid->isVisible() || !grid->model() || grid->model()->rowCount() == 0) continue;
        const int last = grid->model()->rowCount() - 1;
        const int band =
            grid->viewport()->height() - (grid->rowViewportPosition(last) + grid->rowHeight(last));
        if (band > 1)
            faults.push_back("grid band: " + Describe(grid) + " shows " + std::to_string(band) +
                             " px empty under its last row");
        // A height is as set, or taller only as far as the bold font needs.
        QFont bold = grid->font();
        bold.setBold(true);
        const int font = QFontMetrics(bold).height();
        auto check = [&](const char* what, int shown, int twips) {
            const int wanted = common::ui::TwipsToPixelsY(twips, grid);
            if (shown < wanted - 1 || (shown > wanted + 1 && shown > font + 6))
                faults.push_back("grid band: " + std::string(what) + " of " + Describe(grid) + " is " +
                                 std::to_string(shown) + " px high, not " + std::to_string(wanted) + " (" +
                                 std::to_string(twips) + " twips)");
        };
        if (grid->horizontalHeader()->isVisible())
            check("the heading", grid->horizontalHeader()->height(), filled.HeadingTwips);
        for (int r = 0; r <= last; ++r)
            check("a row", grid->rowHeight(r), filled.RowTwips);
    }
    return faults;
}

// Boxes of a set width in twips that the layout must not stretch: the window, the box, the width, and
// the widest text the box shows (the box may be wider only as far as that text needs).
struct SizedBox {
    const char* Window;
    const char* Box;
    int Twips;
    const char* Widest;
};
inline const std::vector<SizedBox>& SizedBoxes() {
    static const std::vector<SizedBox> boxes = {
        {"PrintOutput_Mainfrm", "Maxbox", 930, "40"},
        {"PrintOutput_Mainfrm", "GiroDateBox", 1200, "00/00/0000"},
        {"PrintOutput_Mainfrm", "PaymentDateBox", 1200, "00/00/0000"}};
    return boxes;
}

inline std::vector<std::string> SizedBoxFaults(QWidget* window) {
    std::vector<std::string> faults;
    for (const SizedBox& sized : SizedBoxes()) {
        auto* box = window->objectName() == sized.Window ? window->findChild<QLineEdit*>(sized.Box) : nullptr;
        if (!box || !box->isVisible()) continue;
        const int wanted = common::ui::TwipsToPixelsX(sized.Twips, box);
        // The text, the frame and the box's margins either side of it.
        const int needed = box->fontMetrics().horizontalAdvance(sized.Widest) + 16;
        if (box->width() < wanted - 1 || box->width() > std::max(wanted, needed) + 1)
            faults.push_back("box width: " + Describe(box) + " is " + std::to_string(box->width()) +
                             " px wide, not " + std::to_string(wanted) + " (" + std::to_string(sized.Twips) +
                             " twips)");
    }
    return faults;
}

// Lists drawn white while they can be used and in the form's colour while they cannot: the window, the
// list.
struct ColouredList {
    const char* Window;
    const char* List;
};
inline const std::vector<ColouredList>& ColouredLists() {
    static const std::vector<ColouredList> lists = {{"PrintOutput_Mainfrm", "combo14"},
                                                    {"PrintOutput_Mainfrm", "combo15"}};
    return lists;
}

inline std::vector<std::string> ListColourFaults(QWidget* window) {
    std::vector<std::string> faults;
    for (const ColouredList& coloured : ColouredLists()) {
        auto* list =
            window->objectName() == coloured.Window ? window->findChild<QComboBox*>(coloured.List) : nullptr;
        if (!list || !OwnBox(list, window)) continue;
        const QRgb wanted = list->isEnabled() ? qRgb(255, 255, 255) : FormColourAround(list);
        const QRgb shown = rendered::ShownBackground(list);
        if (rendered::ColourDistance(shown, wanted) > 30)
            faults.push_back("list colour: " + Describe(list) +
                             (list->isEnabled() ? " in use" : " not in use") + " is drawn " +
                             QColor(shown).name().toStdString() + ", not " +
                             QColor(wanted).name().toStdString());
    }
    return faults;
}

// Lines set a distance apart, one below the other: the window, a control of the upper line and the
// same control of the line below, and the distance in twips between their tops.
struct SpacedLine {
    const char* Window;
    const char* Upper;
    const char* Lower;
    int Twips;
};
inline std::vector<std::string> LineSpacingFaults(QWidget* window) {
    static const std::vector<SpacedLine> lines = {
        {"TemporaryAdjustments_CashMultiplefrm", "Amountbox0", "Amountbox1", 600},
        {"TemporaryAdjustments_ReliefCategory2Frm", "Amountbox0", "Amountbox1", 690},
        {"TemporaryAdjustments_SpecialCategory2Frm", "SpecialBox0", "SpecialBox1", 540},
    };
    std::vector<std::string> faults;
    for (const SpacedLine& line : lines) {
        if (window->objectName() != line.Window) continue;
        auto* upper = window->findChild<QWidget*>(line.Upper);
        auto* lower = window->findChild<QWidget*>(line.Lower);
        if (!upper || !lower || !upper->isVisible() || !lower->isVisible()) continue;
        const int apart = lower->mapTo(window, QPoint(0, 0)).y() - upper->mapTo(window, QPoint(0, 0)).y();
        const int wanted = common::ui::TwipsToPixelsY(line.Twips, window);
        if (std::abs(apart - wanted) > 1)
            faults.push_back("lines: " + Describe(lower) + " stands " + std::to_string(apart) + " px below " +
                             Describe(upper) + ", not " + std::to_string(wanted));
    }
    return faults;
}

// Every layout rule on the window as it is drawn.
inline std::vector<std::string> LayoutFaults(QWidget* window) {
    std::vector<std::string> faults;
    for (auto rule :
         {RightEdgeFaults, DisplayColourFaults, CaptionFaults, GridCaptionFaults, SpanCaptionFaults,
          GridFaults, ScreenSizeFaults, RowHeightFaults, FilledGridFaults, SizedBoxFaults, ListColourFaults,
          LineSpacingFaults})
        for (auto& fault : rule(window))
            faults.push_back(std::move(fault));
    return faults;
}

// Layout faults known on windows being mended elsewhere: the walk's name for the window and the rule
// (the start of the fault). Each is taken off as its mend lands; one found no longer failing is news.
struct KnownLayoutFailure {
    const char* Window;
    const char* Rule;
};
inline const std::vector<KnownLayoutFailure>& KnownLayoutFailures() {
    static const std::vector<KnownLayoutFailure> known = {};
    return known;
}

// The window's layout faults less the known ones, and the known ones that no longer fail.
inline std::vector<std::string> NewLayoutFaults(const std::string& where, QWidget* window) {
    std::vector<std::string> found = LayoutFaults(window), news;
    std::vector<bool> seen(KnownLayoutFailures().size(), false);
    for (const std::string& fault : found) {
        bool known = false;
        for (std::size_t k = 0; k < KnownLayoutFailures().size(); ++k) {
            const auto& entry = KnownLayoutFailures()[k];
            if (where == entry.Window && fault.rfind(entry.Rule, 0) == 0) known = seen[k] = true;
        }
        if (!known) news.push_back("layout " + fault);
    }
    for (std::size_t k = 0; k < KnownLayoutFailures().size(); ++k)
        if (where == KnownLayoutFailures()[k].Window && !seen[k])
            news.push_back(std::string("the known layout failure \"") + KnownLayoutFailures()[k].Rule +
                           "\" no longer fails here: take it off the list");
    return news;
}

} // namespace screen_walker
