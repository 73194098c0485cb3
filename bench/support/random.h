#pragma once
// A seeded random source whose every draw is defined here, so that the same seed gives the same
// numbers with any standard library (the distributions of <random> may differ between them).

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace sk::bench {

class Random {
public:
    explicit Random(std::uint64_t seed) : engine_(seed) {}

    // A whole number in [low, high].
    std::int64_t between(std::int64_t low, std::int64_t high) {
        const auto span = static_cast<std::uint64_t>(high - low) + 1;
        return low + static_cast<std::int64_t>(engine_() % span);
    }
    int between(int low, int high) { return static_cast<int>(between(std::int64_t{low}, std::int64_t{high})); }

    // A real number in [0, 1).
    double unit() { return static_cast<double>(engine_() >> 11) * 0x1.0p-53; }

    bool chance(double probability) { return unit() < probability; }

    // A normally distributed number (Box-Muller; one draw per call keeps the sequence simple).
    double normal(double mean, double deviation) {
        const double u = 1.0 - unit();  // (0, 1]: the logarithm stays finite
        const double v = unit();
        return mean + deviation * std::sqrt(-2.0 * std::log(u)) * std::cos(6.283185307179586 * v);
    }

    template <typename T>
    const T& pick(const std::vector<T>& items) {
        return items[static_cast<std::size_t>(between(std::int64_t{0}, static_cast<std::int64_t>(items.size()) - 1))];
    }

    template <typename T>
    void shuffle(std::vector<T>& items) {
        for (std::size_t i = items.size(); i > 1; --i) {
            const auto j = static_cast<std::size_t>(between(std::int64_t{0}, static_cast<std::int64_t>(i) - 1));
            std::swap(items[i - 1], items[j]);
        }
    }

    // A seed for an independent stream (one per meet, so that a change in one part of the
    // database does not shift every later row).
    std::uint64_t fork() { return engine_(); }

private:
    std::mt19937_64 engine_;
};

}  // namespace sk::bench
