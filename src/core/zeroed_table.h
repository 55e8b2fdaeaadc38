// Large tables that start all zero without being written. The memory comes
// zeroed from calloc, which hands out fresh pages from the system for a block
// this size, so the parts of a table the game never fills are never touched
// and never become resident. For plain tables only (no constructor, no
// destructor); every field starts at zero.
#pragma once

#include <cstdlib>
#include <memory>
#include <new>
#include <type_traits>

namespace zev2 {

template <typename T>
struct FreeTable {
  void operator()(T* table) const { std::free(table); }
};

template <typename T>
using ZeroedTable = std::unique_ptr<T, FreeTable<T>>;

template <typename T>
ZeroedTable<T> make_zeroed_table() {
  static_assert(std::is_trivially_default_constructible_v<T> && std::is_trivially_destructible_v<T>,
                "a zeroed table holds plain data only");
  void* memory = std::calloc(1, sizeof(T));
  if (memory == nullptr) throw std::bad_alloc();
  return ZeroedTable<T>(static_cast<T*>(memory));
}

}  // namespace zev2
