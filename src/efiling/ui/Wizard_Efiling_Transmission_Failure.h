#pragma once
// "Error in Transmission!": the errors HMRC returned for a rejected submission, with a printout.
#include <QWidget>
#include <vector>

#include "efiling/GatewayProtocol.h"
#include "efiling/ui/TransmissionScreenContext.h"

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace efiling::ui {

class Wizard_Efiling_Transmission_Failure : public QWidget {
    Q_OBJECT
  public:
    Wizard_Efiling_Transmission_Failure(TransmissionScreenContext context, int kind,
                                        const std::string& employeeName, std::vector<BusinessError> errors,
                                        QWidget* parent);

    QLabel* UpperLabel = nullptr;
    QLabel* LowerLabel = nullptr;
    QPlainTextEdit* TextBox = nullptr;
    QPushButton* Next = nullptr; // "Print List of Errors"
    QCheckBox* ToPdfCheck = nullptr; // the list written to a PDF file
    QPushButton* Cancel = nullptr;
    QPushButton* Help = nullptr;

    // Prints the list on the canvas (the printer when null).
    void PrintList(platform::PrintCanvas* canvas = nullptr);

  private:
    TransmissionScreenContext context_;
    std::vector<BusinessError> errors_;
};

} // namespace efiling::ui
