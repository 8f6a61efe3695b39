#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>

namespace pelmora {

// An array that grows by a fixed step: storing at or beyond the capacity first
// enlarges it by the step as often as needed to exceed the index, keeping the
// elements. New elements are value-initialised.
template <typename T>
class GrowableArray {
 public:
  GrowableArray() = default;
  GrowableArray(size_t capacity, size_t step)
      : capacity_(capacity),
        step_(std::max<size_t>(step, 1)),
        elements_(std::make_unique<T[]>(capacity)) {}

  void Store(size_t index, const T& value) {
    if (index >= capacity_) Enlarge(index);
    elements_[index] = value;
  }
  size_t Capacity() const { return capacity_; }
  const T& operator[](size_t index) const { return elements_[index]; }
  T* Data() { return elements_.get(); }
  const T* Data() const { return elements_.get(); }

 private:
  void Enlarge(size_t index) {
    size_t capacity = capacity_ + step_;
    while (capacity <= index) capacity += step_;
    auto elements = std::make_unique<T[]>(capacity);
    std::copy(elements_.get(), elements_.get() + capacity_, elements.get());
    elements_ = std::move(elements);
    capacity_ = capacity;
  }

  size_t capacity_ = 0;
  size_t step_ = 1;
  std::unique_ptr<T[]> elements_;
};

}  // namespace pelmora
