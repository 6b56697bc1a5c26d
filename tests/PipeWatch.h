#pragma once
// A named pipe made at a path, and a watch on it for anything that waits on it for a writer: a program
// that opens a pipe for reading, without asking not to wait, stays in the open until a writer comes. The
// watch looks for a thread of this program, or of a program started from it, waiting so (the kernel names
// where each thread waits); finding one, it opens the pipe for writing, which lets that reader go on, and
// tells it. An open that does not wait, closed again once it finds no plain file, freezes nothing and is
// not told. Where the kernel names no waits, any reader found at the pipe is told.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

class PipeWatch {
  public:
    explicit PipeWatch(const std::filesystem::path& pipe) : pipe_(pipe) {
        made_ = ::mkfifo(pipe_.c_str(), 0600) == 0;
        const bool waitsNamed = KernelNamesPipeWaits();
        watch_ = std::thread([this, waitsNamed] {
            while (!done_ && !opened_) {
                if (!waitsNamed || WaitingOnAPipe()) {
                    const int fd = ::open(pipe_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                    if (fd >= 0) {
                        opened_ = true;
                        ::close(fd);
                    }
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        });
    }
    ~PipeWatch() { Stop(); }
    PipeWatch(const PipeWatch&) = delete;
    PipeWatch& operator=(const PipeWatch&) = delete;

    bool Made() const { return made_; }
    // Stops watching: whether anything waited on the pipe meanwhile.
    bool Opened() {
        Stop();
        return opened_;
    }

  private:
    void Stop() {
        done_ = true;
        if (watch_.joinable()) watch_.join();
    }

    static std::vector<std::string> Entries(const std::string& folder) {
        std::vector<std::string> names;
        if (DIR* dir = ::opendir(folder.c_str())) {
            while (const dirent* entry = ::readdir(dir))
                if (entry->d_name[0] != '.') names.emplace_back(entry->d_name);
            ::closedir(dir);
        }
        return names;
    }

    // Where the kernel says the thread waits: the function's name, or "0" while it runs.
    static std::string WaitOf(const std::string& task) {
        std::ifstream in(task + "/wchan");
        std::string where;
        std::getline(in, where);
        return where;
    }

    static bool WaitsForAPipesPartner(const std::string& where) {
        return where == "wait_for_partner" || where == "fifo_open";
    }

    // Whether a thread of this program, or of one started from it (and on down), waits to open a pipe.
    static bool WaitingOnAPipe() {
        std::vector<std::string> programs = {std::to_string(::getpid())};
        for (std::size_t next = 0; next < programs.size() && programs.size() < 256; ++next) {
            const std::string tasks = "/proc/" + programs[next] + "/task";
            for (const std::string& task : Entries(tasks)) {
                if (WaitsForAPipesPartner(WaitOf(tasks + "/" + task))) return true;
                std::ifstream children(tasks + "/" + task + "/children");
                for (std::string child; children >> child;)
                    programs.push_back(child);
            }
        }
        return false;
    }

    // Whether the kernel names a pipe's wait: a thread of the watch's own is made to wait on a pipe of its
    // own and looked at, then let go.
    static bool KernelNamesPipeWaits() {
        char folder[] = "/tmp/pipe-watch-XXXXXX";
        if (!::mkdtemp(folder)) return false;
        const std::string probe = std::string(folder) + "/probe";
        bool named = false;
        if (::mkfifo(probe.c_str(), 0600) == 0) {
            std::atomic<pid_t> waiter = 0;
            std::atomic<bool> through = false;
            std::thread reader([&] {
                waiter = static_cast<pid_t>(::gettid());
                const int fd = ::open(probe.c_str(), O_RDONLY | O_CLOEXEC);
                if (fd >= 0) ::close(fd);
                through = true;
            });
            while (waiter == 0)
                std::this_thread::yield();
            const std::string task = "/proc/self/task/" + std::to_string(waiter.load());
            // Looked at until the kernel names its wait, or is seen to name none: "0" for a thread in a
            // call that waits ("running", or -1 outside a call, while it gets there).
            for (;;) {
                const std::string where = WaitOf(task);
                if (WaitsForAPipesPartner(where)) {
                    named = true;
                    break;
                }
                if (where.empty()) break;
                std::ifstream state(task + "/syscall");
                std::string call;
                state >> call;
                if (call.empty() || (call != "running" && call[0] != '-' && WaitOf(task) == "0")) break;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            // Let go: a writer comes, at once or once the reader is there.
            while (!through) {
                if (const int fd = ::open(probe.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC); fd >= 0) {
                    ::close(fd);
                    break;
                }
                std::this_thread::yield();
            }
            reader.join();
            ::unlink(probe.c_str());
        }
        ::rmdir(folder);
        return named;
    }

    std::filesystem::path pipe_;
    bool made_ = false;
    std::atomic<bool> done_ = false, opened_ = false;
    std::thread watch_;
};
