#pragma once
// Fixed-size storage indexed from 1, so that the code reads like the formulas it implements
// (points, vertices and table rows are all numbered from 1).

#include <array>
#include <cassert>
#include <cstddef>

namespace solbound {

template <typename T, int N>
class OneBased {
 public:
  constexpr T& operator[](int i) {
    assert(i >= 1 && i <= N);
    return items_[static_cast<std::size_t>(i - 1)];
  }
  constexpr const T& operator[](int i) const {
    assert(i >= 1 && i <= N);
    return items_[static_cast<std::size_t>(i - 1)];
  }

  /// Sets every entry to `value`.
  constexpr void fill(const T& value) { items_.fill(value); }

  constexpr T* begin() { return items_.data(); }
  constexpr T* end() { return items_.data() + N; }
  constexpr const T* begin() const { return items_.data(); }
  constexpr const T* end() const { return items_.data() + N; }

  friend constexpr bool operator==(const OneBased&, const OneBased&) = default;

 private:
  std::array<T, static_cast<std::size_t>(N)> items_{};
};

}  // namespace solbound
