#pragma once
// "Results of Previous Submissions": the Gateway's records of earlier submissions, newest first, with
// their outcome; a record can be deleted from the Gateway, or an accepted main return marked as the
// basis of amendments.
#include <QWidget>
#include <memory>
#include <vector>

#include "efiling/SubmissionStatus.h"
#include "efiling/ui/TransmissionScreenContext.h"

class QPushButton;
class QTableWidget;

namespace efiling::ui {

class Wizard_EOY_PreviousSubmissionsFrm : public QWidget {
    Q_OBJECT
  public:
    // Runs the status check (under the hourglass) and opens the screen centred, returnForm waiting
    // behind it; null after a failure, whose message has been shown.
    static Wizard_EOY_PreviousSubmissionsFrm* Open(TransmissionScreenContext context, QWidget* returnForm);
    // Asks the "Status Check" question first; null when it is cancelled or the check fails.
    static Wizard_EOY_PreviousSubmissionsFrm* AskAndOpen(TransmissionScreenContext context,
                                                         QWidget* returnForm);

    Wizard_EOY_PreviousSubmissionsFrm(TransmissionScreenContext context,
                                      std::vector<PreviousSubmission> entries, QWidget* parent = nullptr);

    QTableWidget* grid = nullptr;
    QPushButton* SSCommand1 = nullptr; // "Delete a Record"
    QPushButton* SSCommand2 = nullptr; // "Mark a submission as the basis of an amendment"
    QPushButton* Cancel = nullptr;
    QPushButton* Help = nullptr;

    int SelectedPreviousSubmission = 0;
    const std::vector<PreviousSubmission>& Entries() const { return entries_; }
    // A click on grid row r (0 = the heading).
    void ClickRow(int row);
    void DeleteRecord();
    void MarkAsBasis();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildGrid();
    void Close();
    const PreviousSubmission* Selected() const;

    TransmissionScreenContext context_;
    std::vector<PreviousSubmission> entries_;
    std::unique_ptr<platform::HttpTransfer> transfer_;
};

} // namespace efiling::ui
