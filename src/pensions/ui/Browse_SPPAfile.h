#pragma once
// The SPPA return file's folder chooser: a drive that cannot be read is only reported, and the floppy
// drive is refused on OK, since the agency takes the file only by secure e-mail.
#include "common/ui/FolderChooserFrm.h"

namespace pensions::ui {

class Browse_SPPAfile : public common::ui::FolderChooserFrm {
    Q_OBJECT
  public:
    Browse_SPPAfile(platform::Prompter& prompter, const common::ScreenGeometry& screen,
                    std::vector<common::ui::ChooserDrive> drives, const QString& folder,
                    const QString& fallback, QWidget* parent);

  protected:
    void DriveUnreadable(int index) override;
    bool AcceptFolder() override;
};

// Shows the chooser centred on the screen and waits; the folder chosen by OK, or an empty text.
QString ChooseSPPAFolder(platform::Prompter& prompter, const common::ScreenGeometry& screen,
                         const QString& dataFolder, const QString& folder, QWidget* parent);

} // namespace pensions::ui
