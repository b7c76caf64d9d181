#pragma once
// UiRenderBridge: shows a UiSystem through a RenderSystem. The UI's draw data becomes overlay
// quads drawn after post-processing (over the in-world labels), in-world text labels are drawn
// with the system font, and the UI's screen size follows the render size (set at the platform
// events of each frame). UI textures are copied into render textures on first use and, when
// they change, again: only the changed region when the texture can name it (new glyphs of an
// atlas), else whole; for a renderer that draws no pixels (headless) nothing is copied. Textures
// unused for kForgetFrames frames are released.
// Make it after both systems and destroy it before them. Main thread only.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/LabelSink.h"
#include "engine/render/OverlaySource.h"
#include "engine/render/Texture.h"
#include "engine/ui/ScreenText.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

class RenderSystem;
class UiSystem;
class UiTexture;

class UiRenderBridge final : public OverlaySource, public LabelSink {
 public:
  static constexpr std::int64_t kForgetFrames = 600;

  UiRenderBridge(UiSystem& ui, RenderSystem& render);
  ~UiRenderBridge() override;
  UiRenderBridge(const UiRenderBridge&) = delete;
  UiRenderBridge& operator=(const UiRenderBridge&) = delete;

  void AppendOverlay(glm::ivec2 screen, std::vector<OverlayQuad>& out) override;
  void AppendLabel(const TextLabel& label, glm::vec2 anchor, float pixelHeight, std::vector<OverlayQuad>& out) override;

  // The render texture showing `texture` (null for the plain white texture).
  const Texture* TextureFor(const UiTexture& texture);
  int cachedTextureCount() const { return static_cast<int>(textures_.size()); }
  // Bytes of UI texture pixels copied into render textures so far.
  std::uint64_t copiedBytes() const { return copiedBytes_; }

 private:
  struct Cached {
    std::unique_ptr<Texture> texture;
    std::uint32_t version = 0;
    std::int64_t lastUsed = 0;
  };
  void Convert(const UiDrawList& list, std::vector<OverlayQuad>& out);
  void ForgetUnused();

  UiSystem& ui_;
  RenderSystem& render_;
  PhaseHookId sizeHook_ = 0;
  std::unordered_map<std::uint32_t, Cached> textures_;
  std::vector<std::uint32_t> forget_;
  UiDrawList labelQuads_;
  ScreenText labelText_;
  std::int64_t frame_ = 0;
  std::uint64_t copiedBytes_ = 0;
};

}  // namespace engine
