// Shuts the process's stderr for a while: libraries that chatter while they look for a device.
#pragma once
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace zorvane {

// While it lives, whatever the libraries write to stderr goes nowhere; a missing device is then reported
// in one line of our own.
class TQuietStderr {
  public:
    TQuietStderr() {
        std::fflush(stderr);
        Saved_ = dup(2);
        const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (Saved_ >= 0 && null >= 0) dup2(null, 2);
        if (null >= 0) close(null);
    }
    ~TQuietStderr() {
        std::fflush(stderr);
        if (Saved_ >= 0) {
            dup2(Saved_, 2);
            close(Saved_);
        }
    }
    TQuietStderr(const TQuietStderr&) = delete;
    TQuietStderr& operator=(const TQuietStderr&) = delete;

  private:
    int Saved_ = -1;
};

}  // namespace zorvane
