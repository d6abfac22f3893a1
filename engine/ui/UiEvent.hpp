#pragma once
// UiEvent<Args...>: the listener list of a control (a button's click, a toggle's or a slider's
// value change); see engine/rx/ListenerList.
#include "engine/rx/ListenerList.hpp"

namespace engine::ui {

template <typename... Args>
using UiEvent = ListenerList<Args...>;

} // namespace engine::ui
