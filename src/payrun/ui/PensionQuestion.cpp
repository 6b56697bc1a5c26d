#include "payrun/ui/PensionQuestion.h"
#include "common/ui/ScreenWindow.h"

#include <QLayout>
#include <QPushButton>

namespace payrun::ui {

PensionQuestion::PensionQuestion(PayrunScreenContext context, int employee,
                                 store::TempAdjustmentRecord pending, QWidget* opener, QWidget* parent)
    : QWidget(parent, common::ui::ScreenWindowFlags), context_(std::move(context)), employee_(employee),
      pending_(pending), opener_(opener) {
    context_.Prompter.SetOwner(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Pensionable Salary");
    // However the question goes (its close box too), an opener already out of sight goes with it, which
    // gives the grid back.
    if (opener)
        connect(this, &QObject::destroyed, opener, [opener] {
            if (!opener->isVisible()) opener->close();
        });
}

void PensionQuestion::AddButtons(QLayout* layout) {
    static_cast<QBoxLayout*>(layout)->addLayout(MakeOkCancelHelp(this, OK, Cancel, Help));
    connect(OK, &QPushButton::clicked, this, [this] { RunOK(); });
    // The answer is not stored. An opener still on the screen takes the keys again, from its OK, as this
    // closes (ShowQuestionOver); one already out of sight is closed, which gives the grid back.
    connect(Cancel, &QPushButton::clicked, this, [this] {
        if (opener_ && !opener_->isVisible()) opener_->close();
        close();
    });
    ConnectScreenButtons(context_, this, OK, Cancel, Help);
}

void PensionQuestion::RunOK() {
    store::Session& session = context_.Session;
    const auto e = static_cast<size_t>(employee_);
    const PensionRecalculationInput in{session.CurrentEmployee, context_.State.Snapshot[e],
                                       session.Practice.MonthlySalaryFormula};
    if (!Answer(in, pending_)) return;
    session.PayrunAdjustments[e] = pending_;
    if (opener_) opener_->close();
    close();
}

} // namespace payrun::ui

#include "moc_PensionQuestion.cpp"
