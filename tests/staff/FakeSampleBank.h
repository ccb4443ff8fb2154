#pragma once
// A piano that remembers what it was asked to play, for the player's tests.

#include <string>
#include <vector>

#include "staff/SampleBank.h"

namespace staff::testing {

class FakeSampleBank final : public SampleBank {
public:
    // Each call as "start 24" or "stop 24".
    explicit FakeSampleBank(std::vector<std::string>& calls, int count = 72)
        : calls_(calls), count_(count) {}

    int sampleCount() const override { return count_; }
    void startSample(int index) override { calls_.push_back("start " + std::to_string(index)); }
    void stopSample(int index) override { calls_.push_back("stop " + std::to_string(index)); }

private:
    std::vector<std::string>& calls_;
    int count_;
};

} // namespace staff::testing
