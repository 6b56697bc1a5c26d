#pragma once
// What the pension and reimbursement cards build alike: their lists.
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <array>
#include <filesystem>
#include <string>

#include "pensions/ReportPeriod.h"
#include "printing/ui/CardWidgets.h"
#include "store/Tables.h"

namespace pensions::ui {

inline QString FromBytes(const std::string& s) {
    return QString::fromLatin1(s.data(), static_cast<int>(s.size()));
}

// The program's own folder, where its settings files stand.
inline std::filesystem::path ProgramFolder() {
    return std::filesystem::path(QCoreApplication::applicationDirPath().toStdString());
}

// An enabled list is white; a disabled one takes the form's colour.
inline void SetListEnabled(QComboBox* combo, bool enabled) {
    combo->setEnabled(enabled);
    combo->setStyleSheet(enabled ? "QComboBox { background: white; }" : QString());
}

// The list of a period option (0 quarterly, 1 monthly, 2 six-monthly; empty otherwise), with no entry
// chosen; enabled only when it has entries.
inline void FillPeriodList(QComboBox* combo, int option) {
    combo->clear();
    for (const std::string& entry : PeriodListEntries(option))
        combo->addItem(FromBytes(entry));
    combo->setCurrentIndex(-1);
    SetListEnabled(combo, option >= 0 && option <= 2);
}

} // namespace pensions::ui
