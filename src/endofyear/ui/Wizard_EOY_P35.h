#pragma once
// "Wizard to print a P35": the advances from HMRC, the e-filing incentive, the total paid in the year,
// then the paper copy of the P35. Each page opens where the last one stood; Cancel and Escape go back
// to the chooser, keeping what earlier pages wrote to EOYData.p07.
#include <QPointer>
#include <QWidget>
#include <array>
#include <memory>

#include "endofyear/ui/EndofYear_TypeofPrintedOutputFrm.h"
#include "store/DataSet.h"

class QCheckBox;
class QCloseEvent;
class QLabel;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace common::ui {
class EntryBox;
class ScreenKeys;
} // namespace common::ui

namespace endofyear::ui {

// What the pages share: the answers in memory from the start until the wizard ends.
struct PaperP35Wizard {
    std::shared_ptr<PaperReturnsContext> Context;
    QPointer<QWidget> Chooser;
    store::EOYDataRecord Answers;
};

class Wizard_EOY_P35_Page : public QWidget {
    Q_OBJECT
  public:
    QPushButton* Back = nullptr;
    QPushButton* Next = nullptr;
    QPushButton* Cancel = nullptr;
    QPushButton* Help = nullptr;

    // Cancel: the chooser enabled again, the page closed.
    void CancelToChooser();

  protected:
    Wizard_EOY_P35_Page(std::shared_ptr<PaperP35Wizard> wizard, const char* name, const QString& heading,
                        QWidget* parent);
    QLabel* AddText(const QString& text);
    // Back, Next, Cancel and Help below the page's texts; `extra` buttons stand first.
    void AddButtons(bool back, std::initializer_list<QPushButton*> extra = {});
    // Opens `page` where this one stands, the focus on `focus`, and closes this page.
    void Hand(QWidget* page, QWidget* focus);
    // Writes the answers; false (after the message) when the file cannot be written.
    bool SaveAnswers();
    void Tell(const Message& m);
    void closeEvent(QCloseEvent* event) override;

    std::shared_ptr<PaperP35Wizard> wizard_;
    QVBoxLayout* layout_ = nullptr;
    common::ui::ScreenKeys* keys_ = nullptr;

  private:
    bool handedOver_ = false;
};

class Wizard_EOY_P35_1 : public Wizard_EOY_P35_Page {
    Q_OBJECT
  public:
    explicit Wizard_EOY_P35_1(std::shared_ptr<PaperP35Wizard> wizard, QWidget* parent = nullptr);
    void Next_Click();
    std::array<common::ui::EntryBox*, 2> box{}; // the SSP/SMP advance, the tax refund advance
};

class Wizard_EOY_P35_2 : public Wizard_EOY_P35_Page {
    Q_OBJECT
  public:
    explicit Wizard_EOY_P35_2(std::shared_ptr<PaperP35Wizard> wizard, QWidget* parent = nullptr);
    void Next_Click();
    std::array<QRadioButton*, 4> IncentiveOption{}; // option n: answer n + 1

  private:
    void ColourChosen();
};

class Wizard_EOY_P35_3 : public Wizard_EOY_P35_Page {
    Q_OBJECT
  public:
    explicit Wizard_EOY_P35_3(std::shared_ptr<PaperP35Wizard> wizard, QWidget* parent = nullptr);
    void Next_Click();
    common::ui::EntryBox* box = nullptr;
    QLabel* NBLabel1 = nullptr;
    QLabel* NBLabel2 = nullptr;
};

class Wizard_EOY_P35_4 : public Wizard_EOY_P35_Page {
    Q_OBJECT
  public:
    explicit Wizard_EOY_P35_4(std::shared_ptr<PaperP35Wizard> wizard, QWidget* parent = nullptr);
    // Prints the paper copy; true when printed (the page has then closed).
    bool OK_Click();
    QCheckBox* ShadingCheck = nullptr;
    QCheckBox* ToPdfCheck = nullptr; // the P35 written to a PDF file
    QPushButton* OK = nullptr;
    QPushButton* PrinterSetup = nullptr;
};

} // namespace endofyear::ui
