// The payroll program: works in the folder it is started in, as its data set.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>

#include <filesystem>

#include "store/PracticeSettings.h"
#include "store/TaxParameters.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const auto folder = std::filesystem::current_path();
    store::TaxParameters tax;
    try {
        tax = store::ReadTaxParameters(folder);
        auto practice = store::ReadPracticeSettings(folder);
        if (practice.Notice)
            QMessageBox::warning(nullptr, "Warning", QString::fromStdString(*practice.Notice));
    } catch (const std::exception& e) {
        QMessageBox::critical(nullptr, "Error", QString::fromLocal8Bit(e.what()));
        return 1;
    }
    QMainWindow window;
    window.setObjectName("Payroll_MDIfrm");
    window.setWindowTitle(QString("DE Vuriroz    -     CALDMOOR GP SOFTWARE       Version  ") +
                          QString::fromStdString(tax.Version));
    auto* label = new QLabel(QString("Data set: %1").arg(QString::fromStdString(folder.string())));
    label->setAlignment(Qt::AlignCenter);
    window.setCentralWidget(label);
    window.resize(1024, 700);
    window.show();
    return application.exec();
}
