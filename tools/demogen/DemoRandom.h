#pragma once
// The generator's random numbers: SplitMix64 with distributions of our own, so that a seed gives the same
// numbers with every compiler and standard library.
#include <QtGlobal>
#include <span>
#include <utility>
#include <vector>

namespace DemoGen {

class Rng {
public:
    explicit Rng(quint64 seed) : m_state(seed) {}

    quint64 next() {
        quint64 z = (m_state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // 0 … n-1 (0 for n <= 0).
    int below(qsizetype n) { return n <= 0 ? 0 : int(next() % quint64(n)); }
    // lo … hi, both included.
    int range(int lo, int hi) { return hi <= lo ? lo : lo + below(qsizetype(hi) - lo + 1); }
    bool percent(int p) { return below(100) < p; }
    template <class T> const T& pick(std::span<const T> items) { return items[below(items.size())]; }
    template <class T> const T& pick(const std::vector<T>& items) { return items[below(items.size())]; }
    template <class T> void shuffle(std::vector<T>& items) {
        for (qsizetype i = qsizetype(items.size()) - 1; i > 0; --i)
            std::swap(items[i], items[below(i + 1)]);
    }

private:
    quint64 m_state;
};

} // namespace DemoGen
