#pragma once
// Forward declarations of the classes of engine/ui/ that other headers name by pointer or reference
// only; a header that needs no complete type includes this instead of the class's own header.

namespace engine::ui {

class Button;
class Canvas;
class CanvasGroup;
class Graphic;
class Image;
class InputField;
struct PointerEventData;
class RectMask2D;
class Slider;
class Text;
class Toggle;

} // namespace engine::ui
