#pragma once

#include <cstdint>
#include <optional>

namespace tavex {

// Mouse pointer codes of the screen: 0 default, 1 arrow, 2 cross, 3 I-beam,
// 5 and 15 size all, 6 to 9 the sizing arrows, 10 up arrow, 11 hourglass,
// 12 no drop, 13 arrow and hourglass, 14 arrow and question mark.
inline constexpr int kPointerDefault = 0;
inline constexpr int kPointerHourglass = 11;

// The pointer the whole program shows now, and setting it.
int ScreenMousePointer();
void SetScreenMousePointer(int code);

// The wait cursor for the lifetime of the object: SetPointer(11) shows the
// hourglass, and the destructor puts back the pointer found at the first
// SetPointer.
class CMouse {
 public:
  CMouse() = default;
  ~CMouse();
  CMouse(const CMouse&) = delete;
  CMouse& operator=(const CMouse&) = delete;

  void SetPointer(int32_t NewPointer);

 private:
  std::optional<int> saved_pointer_;
};

}  // namespace tavex
