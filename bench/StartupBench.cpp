// Start-up to the login screen, beside a bare Qt window shown the same way, on the offscreen platform.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLocale>
#include <QMainWindow>
#include <filesystem>
#include <random>

#include "BenchDataSet.h"
#include "app/ProgramData.h"
#include "app/ui/Payroll_MDIfrm.h"
#include "app/ui/Shell.h"
#include "platform/Prompter.h"
#include "store/PasswordFile.h"
#include "store/Session.h"
#include "store/ShippedDataSet.h"

namespace {

// Times the program's start-up as far as the login screen, and a plain Qt window as the measure of
// what Qt alone costs. The data folder is installed once, on first use, under a random name, so
// that two processes at work together do not share it; main removes it at the end.
std::filesystem::path DataFolder() {
    static const std::filesystem::path folder = [] {
        std::random_device rd;
        auto path = std::filesystem::temp_directory_path() / ("payroll-bench-" + std::to_string(rd()));
        bench::InstallDataSet(path, "moke");
        return path;
    }();
    return folder;
}

void BM_BareWindow(benchmark::State& state) {
    for (auto _ : state) {
        QMainWindow window;
        window.setWindowTitle("Payroll");
        window.show();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_BareWindow)->Unit(benchmark::kMillisecond);

void BM_StartupToLogin(benchmark::State& state) {
    const auto folder = DataFolder();
    // Hashed once, before the loop, so that the cost of hashing this password is not counted as
    // start-up.
    const store::AccessSettings access{"moke", store::HashPassword("7777", store::NewSaltHex())};
    for (auto _ : state) {
        store::Session session;
        session.Access = access;
        app::ShellState shellState;
        platform::ScriptedPrompter prompter;
        app::ui::Shell shell(session, shellState, prompter);
        app::ui::Payroll_MDIfrm window(shell);
        if (!window.Startup(QLocale(QLocale::English, QLocale::UnitedKingdom), folder))
            state.SkipWithError("start-up failed");
        // Handles the events already waiting, so their work counts in the pass, as it does for the
        // bare window.
        QApplication::processEvents();
    }
}
BENCHMARK(BM_StartupToLogin)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Has to come before the application is created, because Qt picks its platform there. A
    // platform the user has set is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ec;
    // With the error code, a folder that cannot be removed does not throw.
    std::filesystem::remove_all(DataFolder(), ec);
    return 0;
}
