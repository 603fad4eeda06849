// The refreshes of a display whose presents do not wait for them, counted by the clock instead.
#pragma once
#include <algorithm>
#include <cstdint>

namespace zorvane {

// A monitor shows at most one picture a refresh. A present that comes less than a refresh after the last
// one waits out the rest of it; one that comes later goes at once, and the count starts from it.
class TRefreshPacer {
  public:
    // Refreshes a second as the display mode gives them; 0 (a mode that does not say) counts as 60.
    explicit TRefreshPacer(int refreshHz) : PeriodNs_(1'000'000'000 / (refreshHz > 0 ? refreshHz : 60)) {}

    std::int64_t PeriodNs() const { return PeriodNs_; }

    // When a present asked for at nowNs (any steady clock) goes out; the caller sleeps until then.
    std::int64_t Due(std::int64_t nowNs) {
        Last_ = Started_ ? std::max(nowNs, Last_ + PeriodNs_) : nowNs;
        Started_ = true;
        return Last_;
    }

  private:
    std::int64_t PeriodNs_;
    std::int64_t Last_ = 0;
    bool Started_ = false;
};

}  // namespace zorvane
