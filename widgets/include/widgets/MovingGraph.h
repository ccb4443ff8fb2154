#pragma once
// A line graph over a buffer of floats, scaled between a minimum and a
// maximum, left to right. addPoint moves it along. Graphs never report.

#include <vector>

#include "widgets/Widget.h"

namespace ui {

class MovingGraph : public Widget {
public:
    MovingGraph(std::string name, std::vector<float> buffer, float min, float max);

    // Replaces the buffer (its size may change).
    void setGraphBuffer(std::vector<float> buffer) { buffer_ = std::move(buffer); }
    const std::vector<float>& getGraphBuffer() const { return buffer_; }
    // Drops the first value and appends `value`, keeping the size.
    void addPoint(float value);
    void setGraphMax(float max) { max_ = max; }
    void setGraphMin(float min) { min_ = min; }
    float getGraphMax() const { return max_; }
    float getGraphMin() const { return min_; }

    void draw(const DrawStyle& style, float x, float y) const override;

private:
    std::vector<float> buffer_;
    float min_;
    float max_;
};

}  // namespace ui
