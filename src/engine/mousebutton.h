#pragma once
// The mouse buttons the game reads; any other button is not reported.

namespace kf {

enum class MouseButton { Left, Right, Middle };

}  // namespace kf
