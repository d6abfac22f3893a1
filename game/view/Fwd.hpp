#pragma once
// Forward declarations of the classes of game/view/ that other headers name by pointer or reference
// only; a header that needs no complete type includes this instead of the class's own header.

namespace zem::quellar::view {

class AllyBubbleView; // gameplay/world/AllyBubbleView.hpp
class BootstrapView; // boot/BootstrapView.hpp
class BubbleFacade; // gameplay/world/BubbleFacade.hpp
class BubbleView; // gameplay/world/BubbleView.hpp
class BubbleViewReference; // gameplay/world/BubbleViewReference.hpp
class CameraController; // gameplay/CameraController.hpp
class DeathScreenView; // gameplay/hud/DeathScreenView.hpp
class EffectController; // gameplay/world/EffectController.hpp
class ElementHandler; // gameplay/input/ElementHandler.hpp
class GamePlayRenderers; // gameplay/hud/GamePlayRenderers.hpp
class GamePlayView; // gameplay/hud/GamePlayView.hpp
class HealthEffectView; // gameplay/hud/HealthEffectView.hpp
class HPWidget; // gameplay/hud/HPWidget.hpp
class HurdleView; // gameplay/world/HurdleView.hpp
class InputFacade; // gameplay/input/InputFacade.hpp
class MainHubView; // mainhub/MainHubView.hpp
class PusherHandler; // gameplay/input/PusherHandler.hpp
class SaveNoticeView; // boot/SaveNoticeView.hpp
class SettingsView; // mainhub/SettingsView.hpp
class TapperHandler; // gameplay/input/TapperHandler.hpp
class TutorialScreenView; // gameplay/hud/TutorialScreenView.hpp

} // namespace zem::quellar::view
