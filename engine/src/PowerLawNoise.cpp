#include "engine/PowerLawNoise.h"

#include "engine/Random.h"

#include <cmath>
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <utility>

namespace engine {

namespace {

constexpr double pi = 3.141592653589793;

// Process-wide state of the normal generator.
struct NormalState {
    unsigned used = 0;   // normals handed out so far; only its parity is read, so it may wrap
    int seedBefore = 0;  // the caller's seed before the current pair
    int seedAfterFirst = 0;
    int seedAfterSecond = 0;
    double kept = 0.0;   // the second normal of the current pair
};
NormalState normalState;

[[noreturn]] void fatal(const char* routine, const char* detail) {
    std::fputs("\n", stderr);
    std::fprintf(stderr, "%s - Fatal error!\n", routine);
    std::fputs(detail, stderr);
    std::exit(1);
}

// The tables built for the last few keys. A composition asks for a handful
// of series lengths and exponents; older ones are dropped so that a run
// through many lengths does not keep them all. A reference handed out stays
// valid only until the next remember.
template <typename Key, typename Value>
class RecentTables {
public:
    const Value* find(const Key& key) const {
        for (const auto& entry : entries_)
            if (entry.first == key) return &entry.second;
        return nullptr;
    }

    const Value& remember(Key key, Value value) {
        if (entries_.size() >= capacity) entries_.erase(entries_.begin());
        entries_.emplace_back(std::move(key), std::move(value));
        return entries_.back().second;
    }

private:
    static constexpr size_t capacity = 8;
    std::vector<std::pair<Key, Value>> entries_;
};

// cos and sin of pi * 2k / points for k in 0 .. points-1: the angles of a
// transform over `points` values, whose products 2ij repeat modulo 2*points.
struct AngleTable {
    std::vector<double> cosine;
    std::vector<double> sine;
};

const AngleTable& anglesFor(int points) {
    static RecentTables<int, AngleTable> tables;
    if (const AngleTable* found = tables.find(points)) return *found;
    AngleTable table;
    table.cosine.resize(static_cast<size_t>(points));
    table.sine.resize(static_cast<size_t>(points));
    for (int k = 0; k < points; ++k) {
        const double theta = pi * static_cast<double>(2 * k) / points;
        table.cosine[static_cast<size_t>(k)] = std::cos(theta);
        table.sine[static_cast<size_t>(k)] = std::sin(theta);
    }
    return tables.remember(points, std::move(table));
}

// Sums run four at a time, each in its own accumulator and in its own plain
// order, so the results are those of the one-at-a-time sums while the
// processor overlaps their additions.
constexpr int lanes = 4;

// The forward sums over the first `used` values of an n-point series whose
// later values are all 0 (they add nothing to a sum).
FourierCoefficients forward(std::span<const double> r, size_t used) {
    const int n = static_cast<int>(r.size());
    FourierCoefficients c;
    const int pairs = n / 2;
    c.a.assign(static_cast<size_t>(pairs), 0.0);
    c.b.assign(static_cast<size_t>(pairs), 0.0);
    if (n == 0) return c;
    double sum = 0.0;
    for (size_t j = 0; j < used; ++j) sum += r[j];
    c.mean = sum / n;
    const AngleTable& angles = anglesFor(n);
    const double* cosine = angles.cosine.data();
    const double* sine = angles.sine.data();
    for (int first = 1; first <= pairs; first += lanes) {
        const int count = std::min(lanes, pairs - first + 1);
        double sa[lanes] = {};
        double sb[lanes] = {};
        int step[lanes];
        int k[lanes] = {};  // i * j modulo n, for each i of the block
        for (int l = 0; l < lanes; ++l) step[l] = l < count ? first + l : 0;
        for (size_t j = 0; j < used; ++j) {
            const double rj = r[j];
            for (int l = 0; l < lanes; ++l) {
                sa[l] += rj * cosine[k[l]];
                sb[l] += rj * sine[k[l]];
                k[l] += step[l];
                if (k[l] >= n) k[l] -= n;
            }
        }
        for (int l = 0; l < count; ++l) {
            const int i = first + l;
            const double scale = i < pairs ? 2.0 : 1.0;  // the last pair is not doubled
            c.a[static_cast<size_t>(i - 1)] = scale * sa[l] / n;
            c.b[static_cast<size_t>(i - 1)] = scale * sb[l] / n;
        }
    }
    return c;
}

// The first `wanted` values of the backward transform over n points.
std::vector<double> backward(int n, const FourierCoefficients& c, int wanted) {
    std::vector<double> x(static_cast<size_t>(std::max(wanted, 0)), 0.0);
    if (n <= 0) return x;
    const AngleTable& angles = anglesFor(n);
    const double* cosine = angles.cosine.data();
    const double* sine = angles.sine.data();
    const int pairs = std::min(n / 2, static_cast<int>(c.a.size()));
    const double* a = c.a.data();
    const double* b = c.b.data();
    for (int first = 0; first < wanted; first += lanes) {
        const int count = std::min(lanes, wanted - first);
        double sum[lanes];
        int step[lanes];
        int m[lanes] = {};  // i * k modulo n, for each k of the block
        for (int l = 0; l < lanes; ++l) {
            sum[l] = c.mean;
            step[l] = (l < count ? first + l : 0) % n;
        }
        for (int i = 1; i <= pairs; ++i) {
            for (int l = 0; l < lanes; ++l) {
                m[l] += step[l];
                if (m[l] >= n) m[l] -= n;
                sum[l] += a[i - 1] * cosine[m[l]] + b[i - 1] * sine[m[l]];
            }
        }
        for (int l = 0; l < count; ++l) x[static_cast<size_t>(first + l)] = sum[l];
    }
    return x;
}

// The transform of the power-law filter depends only on its length and
// alpha.
const FourierCoefficients& filterCoefficients(int n, double alpha) {
    static RecentTables<std::pair<int, double>, FourierCoefficients> tables;
    const std::pair<int, double> key{n, alpha};
    if (const FourierCoefficients* found = tables.find(key)) return *found;
    const auto count = static_cast<size_t>(n);
    std::vector<double> filter(2 * count, 0.0);
    filter[0] = 1.0;
    for (size_t i = 1; i < count; ++i)
        filter[i] = filter[i - 1] * (alpha / 2.0 + static_cast<double>(i - 1)) / static_cast<double>(i);
    // Both halves beyond n are zero padding.
    return tables.remember(key, forward(filter, count));
}

} // namespace

double R8_UNIFORM_01(int& seed) {
    if (seed == 0) fatal("R8_UNIFORM_01", "  Input value of SEED = 0.\n");
    const int k = seed / 127773;
    seed = 16807 * (seed - k * 127773) - k * 2836;
    if (seed < 0) seed += 2147483647;
    return seed * 4.656612875e-10;
}

double R8_NORMAL_01(int& seed) {
    NormalState& s = normalState;
    if (s.used % 2 == 1 && seed != s.seedAfterFirst) s = NormalState{};
    if (s.used % 2 == 1) {
        seed = s.seedAfterSecond;
        ++s.used;
        return s.kept;
    }
    s.seedBefore = seed;
    const double r1 = R8_UNIFORM_01(seed);
    if (r1 == 0.0) fatal("R8_NORMAL_01", "  R8_UNIFORM_01 returned a value of 0.\n");
    s.seedAfterFirst = seed;
    const double r2 = R8_UNIFORM_01(seed);
    s.seedAfterSecond = seed;
    seed = s.seedAfterFirst;
    const double radius = std::sqrt(-2.0 * std::log(r1));
    const double angle = 6.283185307179586 * r2;
    s.kept = radius * std::sin(angle);
    ++s.used;
    return radius * std::cos(angle);
}

FourierCoefficients slowFourierForward(std::span<const double> r) { return forward(r, r.size()); }

std::vector<double> slowFourierBackward(int n, const FourierCoefficients& coefficients) {
    return backward(n, coefficients, n);
}

std::vector<double> powerLawNoise(int n, double variance, double alpha, int& seed) {
    if (n < 1) return {};
    const auto count = static_cast<size_t>(n);
    const double deviation = std::sqrt(variance);

    std::vector<double> noise(2 * count, 0.0);
    for (size_t i = 0; i < count; ++i) noise[i] = deviation * R8_NORMAL_01(seed);

    const FourierCoefficients& h = filterCoefficients(n, alpha);
    FourierCoefficients w = forward(noise, count);  // the half beyond n is zero padding

    w.mean *= h.mean;
    for (size_t i = 0; i < count; ++i) {
        const double wa = w.a[i];
        const double wb = w.b[i];
        w.a[i] = wa * h.a[i] - wb * h.b[i];
        w.b[i] = wb * h.a[i] + wa * h.b[i];
    }
    // Undo the transform's 1/n and the doubling of all pairs but the last.
    const double points = 2.0 * static_cast<double>(n);
    w.mean *= points;
    for (size_t i = 0; i + 1 < count; ++i) {
        w.a[i] *= static_cast<double>(n);
        w.b[i] *= static_cast<double>(n);
    }
    w.a[count - 1] *= points;
    w.b[count - 1] *= points;

    return backward(2 * n, w, n);
}

int noiseSeedFromClock() {
    constexpr std::int64_t validSeeds = 2147483646;  // 1 .. 2^31 - 2
    const std::int64_t seconds = seedClockSeconds();
    // Today's times are valid seeds as they are; 0 and times from 2038 on
    // (which no longer fit the generator) wrap into the valid range. The
    // remainder is taken first so that no reading of the clock overflows.
    const std::int64_t wrapped = ((seconds % validSeeds) - 1 + validSeeds) % validSeeds;
    return static_cast<int>(1 + wrapped);
}

} // namespace engine
