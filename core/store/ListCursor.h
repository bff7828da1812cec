// The walk that the models' First/Next pairs share over a list of owned
// objects: the cursor stands on an index, and past the end nothing is found.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

template <typename T>
T* walkFirst(const std::vector<std::unique_ptr<T>>& list, size_t& cursor)
{
  cursor = 0;
  return list.empty() ? nullptr : list.front().get();
}

template <typename T>
T* walkNext(const std::vector<std::unique_ptr<T>>& list, size_t& cursor)
{
  cursor = std::min(cursor + 1, list.size());
  return cursor < list.size() ? list[cursor].get() : nullptr;
}
