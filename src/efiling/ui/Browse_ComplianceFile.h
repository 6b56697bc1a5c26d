#pragma once
// The compliance file's folder chooser: the floppy drive waits for its disc, any other drive that cannot
// be read sends the lists back to the drive shown on opening.
#include "common/ui/FolderChooserFrm.h"

namespace efiling::ui {

class Browse_ComplianceFile : public common::ui::FolderChooserFrm {
    Q_OBJECT
  public:
    // Opens on `folder`, or on `fallback` when that folder or its drive is not available.
    Browse_ComplianceFile(platform::Prompter& prompter, const common::ScreenGeometry& screen,
                          std::vector<common::ui::ChooserDrive> drives, const QString& folder,
                          const QString& fallback, QWidget* parent);
    // True when the folder asked for could not be shown and the fallback was.
    bool FellBack = false;

  protected:
    void DriveUnreadable(int index) override;

  private:
    int openedOn_ = -1;
};

// Shows the chooser centred on the screen, `parent` waiting behind it, and waits; the folder chosen by OK, or
// an empty text.
QString ChooseComplianceFolder(platform::Prompter& prompter, const common::ScreenGeometry& screen,
                               const QString& dataFolder, const QString& folder, QWidget* parent);

} // namespace efiling::ui
