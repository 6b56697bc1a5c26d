#include "views/ui/ViewOutput_P32frm.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/ui/ScreenKeys.h"
#include "platform/qt/QtText.h"
#include "printing/MonthlyPrintRuns.h"
#include "store/Tables.h"

namespace views::ui {

namespace {
// The star marks stand in a narrow column after the figures.
constexpr int StarColumn = 15;
} // namespace

ViewOutput_P32frm::ViewOutput_P32frm(ViewContext& context, QWidget* parent)
    : ViewWindow(context, "ViewOutput_P32frm", "Employer's Payment Record (P32)", parent) {
    auto& session = context_.Session;
    const int period = session.CurrentTaxPeriod;
    const P32Year year = BuildP32(session.Data, session.Practice, session.Tax);
    session.CurrentTaxPeriod = period;

    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel("Employer's Payment Record (P32) for " +
                            platform::FromCp1252(store::Trim(session.Practice.PracticeName)),
                        this);
    Label1->setObjectName("Label1");
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    layout->addWidget(Label1);
    Grid = MakeGrid(this, "Grid", 13, StarColumn + 1);
    QStringList headings;
    for (int c = 1; c <= TotalDue; ++c)
        headings << platform::FromCp1252(P32Headings()[static_cast<std::size_t>(c)]);
    headings << "";
    Grid->setHorizontalHeaderLabels(headings);
    const QColor edge = WindowsColour(0xC0E0FF);
    for (int m = 0; m < 12; ++m) {
        const auto& row = year.Months[static_cast<std::size_t>(m)];
        SetCell(Grid, m, 0, std::to_string(m + 1), Qt::AlignCenter);
        for (int c = IncomeTax; c <= TotalDue; ++c)
            SetCell(Grid, m, c - 1, P32Cell(row, c));
        SetCell(Grid, m, StarColumn, row.Incentive ? "*" : "", Qt::AlignCenter);
    }
    SetCell(Grid, 12, 0, "", Qt::AlignCenter, edge);
    for (int c = IncomeTax; c <= TotalDue; ++c)
        SetCell(Grid, 12, c - 1, P32TotalCell(year, c), Qt::AlignRight | Qt::AlignVCenter, edge);
    SetCell(Grid, 12, StarColumn, "", Qt::AlignCenter);
    Grid->resizeColumnsToContents();
    ColourHeadings(Grid, edge);
    layout->addWidget(Grid);

    auto* note = new QHBoxLayout;
    Star = new QLabel("*", this);
    Star->setObjectName("Star");
    StarText = new QLabel(platform::FromCp1252(year.StarText), this);
    StarText->setObjectName("StarText");
    StarText->setWordWrap(true);
    StarAdvice = new QLabel("See the HELP screen for details of the E-filing \u00a3"
                            "150 incentive payment.",
                            this);
    StarAdvice->setObjectName("StarAdvice");
    note->addWidget(Star);
    note->addWidget(StarText, 1);
    note->addWidget(StarAdvice, 1);
    const bool taken = year.IncentiveMonth != 0;
    Star->setVisible(taken);
    StarText->setVisible(taken);
    StarAdvice->setVisible(!taken);
    layout->addLayout(note);

    auto* buttons = new QHBoxLayout;
    PrintaP32 = ViewButton("PrintaP32", "&Print", this);
    buttons->addStretch();
    buttons->addWidget(PrintaP32);
    AddHelpAndCancel(buttons);
    layout->addLayout(buttons);
    connect(PrintaP32, &QPushButton::clicked, this, [this] {
        auto& session = context_.Session;
        PrintWith(context_, this, false, [&](common::PrintJob& job) {
            printing::PrintP32FromView(
                job, printing::ReadPayrollYear(session.Data, session.Practice, session.Tax));
        });
        Cancel->setFocus();
    });
    resize(Grid->horizontalHeader()->length() + 60, 520);
}

} // namespace views::ui

#include "moc_ViewOutput_P32frm.cpp"
