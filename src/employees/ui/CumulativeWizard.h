#pragma once
// The starter and cumulative-figures wizards opened by the employee screen's Cumulative button: one
// page shown at a time, each with Back, Next, Finish, Cancel and Help. What the pages fill, refuse, store
// and lead to is employees/CumulativePages and employees/CumulativeSteps; the pages show it and read their
// boxes back. The pages share one working state, kept with the employee screen while it stays open.
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <vector>

#include "common/ui/EntryBox.h"
#include "employees/CumulativeFigures.h"
#include "employees/CumulativePages.h"
#include "employees/CumulativeSteps.h"
#include "employees/ui/EmployeeScreenLink.h"

class QGridLayout;
class QVBoxLayout;

namespace employees::ui {

class CumulativeWizard;

// One page: its heading and texts, its boxes and options, and the five buttons.
class Wizard_Cumulative_Page : public QWidget {
    Q_OBJECT
  public:
    Wizard_Cumulative_Page(CumulativeWizard& wizard, WizardPage page, const QString& name,
                           const QString& caption, const QString& heading, QWidget* parent);

    WizardPage Page;
    QLabel* Heading = nullptr;
    std::vector<common::ui::EntryBox*> box;
    std::vector<QRadioButton*> Options;
    QComboBox* Month1Combo = nullptr;
    QWidget* AfterMonth1 = nullptr; // where Enter on the closed Month 1 list goes on to
    QLabel* Hint = nullptr;         // the NIC page's hint
    std::vector<QLabel*> Labels;
    QPushButton *Back = nullptr, *NextBtn = nullptr, *Finish = nullptr, *Cancel = nullptr, *Help = nullptr;
    bool Closing = false;

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    friend class CumulativeWizard;
    CumulativeWizard& wizard_;
    QVBoxLayout* body_ = nullptr;
    QGridLayout* grid_ = nullptr;
};

// The wizards' controller, a child of the employee screen holding the working state. Its pages stand
// beside that screen, not inside it, and act on this controller: they go when it goes.
class CumulativeWizard : public QObject {
    Q_OBJECT
  public:
    ~CumulativeWizard() override;
    // The controller of the employee screen of the link, made at its first use.
    static CumulativeWizard* For(const EmployeeScreenLink& link);
    // Opening from the Cumulative button (`opener`): the first page, not yet shown.
    QWidget* Open(const QWidget* opener);

    CumulativeWizardState State;
    QPointer<Wizard_Cumulative_Page> Current;
    // The window the wizard's messages stand over: the page shown, or the employee screen once closed.
    QWidget* MessagesOwner() const { return link_.Prompter.Owner(); }

  private:
    friend class Wizard_Cumulative_Page;
    class PageMaker; // builds one page (CumulativeWizardPages.cpp)
    explicit CumulativeWizard(const EmployeeScreenLink& link);

    // The pages are built in CumulativeWizardPages.cpp, each opened from the one before it (the first from
    // the Cumulative button).
    Wizard_Cumulative_Page* Build(WizardPage page, const QWidget* opener);
    void Go(const WizardStep& step);
    void Close();
    void ShowMessagesOver(QWidget* window);
    void CancelPressed();
    void FinishPressed();
    void NextPressed();
    void BackPressed();
    bool BoxLeft(Wizard_Cumulative_Page& page, size_t index, QWidget* towards);
    void Focus(QWidget* widget);
    // Runs a step that reads or writes files; false after telling what failed.
    template <class F> bool Writes(F&& step);

    void BuildNIC(Wizard_Cumulative_Page& p, const PageBoxes& filled);
    // The page's boxes, options and Month 1 list as they read now.
    PageBoxes Read(const Wizard_Cumulative_Page& p) const;
    // The employee screen, data set and prompter, as the wizard's rules reach them now.
    WizardSurroundings Around() const;
    void HandToEmployeeScreen();
    QString EmployeeTaxCode() const;
    int EmployeeMonth1() const;

    EmployeeScreenLink link_;
    std::vector<QPointer<Wizard_Cumulative_Page>> pages_; // built and not yet gone
    WizardRun run_;
};

} // namespace employees::ui
