#pragma once
// A named pipe made at a path, and a watch on it for anything opening it for reading: a program that
// opens a pipe waits there for a writer, so the watch's own open for writing, which succeeds without
// waiting only while a reader is there, tells it (and lets the reader go on).
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

class PipeWatch {
  public:
    explicit PipeWatch(const std::filesystem::path& pipe) : pipe_(pipe) {
        made_ = ::mkfifo(pipe_.c_str(), 0600) == 0;
        watch_ = std::thread([this] {
            while (!done_ && !opened_) {
                const int fd = ::open(pipe_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (fd >= 0) {
                    opened_ = true;
                    ::close(fd);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        });
    }
    ~PipeWatch() { Stop(); }
    PipeWatch(const PipeWatch&) = delete;
    PipeWatch& operator=(const PipeWatch&) = delete;

    bool Made() const { return made_; }
    // Stops watching: whether anything opened the pipe for reading meanwhile.
    bool Opened() {
        Stop();
        return opened_;
    }

  private:
    void Stop() {
        done_ = true;
        if (watch_.joinable()) watch_.join();
    }
    std::filesystem::path pipe_;
    bool made_ = false;
    std::atomic<bool> done_ = false, opened_ = false;
    std::thread watch_;
};
