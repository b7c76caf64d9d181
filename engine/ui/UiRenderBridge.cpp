#include "engine/ui/UiRenderBridge.h"

#include <cstring>

#include "engine/render/ColorConvert.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTexture.h"

namespace engine {

UiRenderBridge::UiRenderBridge(UiSystem& ui, RenderSystem& render) : ui_(ui), render_(render) {
  render_.AddOverlaySource(this);
  render_.SetLabelSink(this);
  ui_.SetScreenSize(Vec2(render_.RenderSize()));
  sizeHook_ =
      ui_.world().AddPhaseHook(FramePhase::PlatformEvents, [this] { ui_.SetScreenSize(Vec2(render_.RenderSize())); });
}

UiRenderBridge::~UiRenderBridge() {
  ui_.world().RemovePhaseHook(sizeHook_);
  render_.RemoveOverlaySource(this);
  render_.SetLabelSink(nullptr);
  for (auto& [id, cached] : textures_) render_.renderer().ReleaseTexture(cached.texture->Id());
}

// A texture seen before catches up by copying the regions that changed since (new glyphs of an
// atlas); the whole picture is copied only on first use, after a change of its size or of all of
// it, or after more changes than the texture remembers.
const Texture* UiRenderBridge::TextureFor(const UiTexture& texture) {
  if (&texture == &UiTexture::White()) return nullptr;  // the renderer's own white
  Cached& cached = textures_[texture.id()];
  cached.lastUsed = frame_;
  if (cached.texture && cached.version == texture.version()) return cached.texture.get();
  if (!render_.renderer().DrawsPixels()) {
    // Nothing samples the pixels (headless): one empty texture stands for this one in the quads.
    if (!cached.texture) cached.texture = std::make_unique<Texture>(texture.name(), Image(), true);
    cached.version = texture.version();
    return cached.texture.get();
  }
  // UiTexture and Image share their layout: RGBA8 rows from the top of the picture down.
  if (cached.texture && cached.texture->Pixels().Width() == texture.width() &&
      cached.texture->Pixels().Height() == texture.height()) {
    const int rowBytes = texture.width() * 4;
    Texture& copy = *cached.texture;
    const bool caughtUp = texture.VisitChangesSince(cached.version, [&](const PixelRect& region) {
      const std::size_t first = static_cast<std::size_t>(region.y) * static_cast<std::size_t>(rowBytes) +
                                static_cast<std::size_t>(region.x) * 4u;
      copy.WriteRegion(region, texture.pixels().data() + first, rowBytes);
      copiedBytes_ += static_cast<std::uint64_t>(region.width) * static_cast<std::uint64_t>(region.height) * 4u;
    });
    if (caughtUp) {
      cached.version = texture.version();
      return cached.texture.get();
    }
  }
  Image pixels(texture.width(), texture.height());
  std::memcpy(pixels.Data(), texture.pixels().data(), texture.pixels().size());
  copiedBytes_ += texture.pixels().size();
  if (cached.texture) cached.texture->SetPixels(std::move(pixels));
  else cached.texture = std::make_unique<Texture>(texture.name(), std::move(pixels), true);
  cached.version = texture.version();
  return cached.texture.get();
}

// UI texture coordinates run down from the picture's top; the renderer's run up from its bottom.
void UiRenderBridge::Convert(const UiDrawList& list, std::vector<OverlayQuad>& out) {
  for (const UiQuad& q : list.quads()) {
    OverlayQuad o;
    o.useCorners = true;
    for (std::size_t i = 0; i < 4; ++i) {
      o.corners[i] = q.position[i];
      // A v of 0.25 from the top becomes 0.75 from the bottom.
      o.cornerUv[i] = glm::vec2(q.uv[i].x, 1.0f - q.uv[i].y);
    }
    // The overlay always blends: opaque GUI draws show their texture's own alpha.
    o.colour = ToColour(q.colour);
    o.texture = TextureFor(*q.texture);
    out.push_back(o);
  }
}

void UiRenderBridge::AppendOverlay(glm::ivec2 screen, std::vector<OverlayQuad>& out) {
  ++frame_;
  ui_.SetScreenSize(Vec2(screen));
  // The size must be set before this call, because the build happens once per frame.
  ui_.EnsureFrameBuilt();
  Convert(ui_.drawList(), out);
  // The sweep follows Convert, so textures drawn this frame have age 0 and stay. Ages are checked
  // only every 600 frames: a texture last used at frame 601 is 599 old at 1200 and goes at 1800.
  if (frame_ % kForgetFrames == 0) ForgetUnused();
}

void UiRenderBridge::AppendLabel(const TextLabel& label, glm::vec2 anchor, float pixelHeight,
                                 std::vector<OverlayQuad>& out) {
  const std::shared_ptr<Font>& font = Font::Default();
  if (!font) return;
  labelQuads_.Clear();
  labelText_.Append(*font, label.text, anchor, pixelHeight,
                    Color{label.colour.r, label.colour.g, label.colour.b, label.colour.a}, labelQuads_);
  Convert(labelQuads_, out);
}

void UiRenderBridge::ForgetUnused() {
  forget_.clear();
  for (const auto& [id, cached] : textures_)
    if (frame_ - cached.lastUsed >= kForgetFrames) forget_.push_back(id);
  // The ids were gathered first because erasing inside the loop over textures_ would invalidate
  // its iterator.
  for (std::uint32_t id : forget_) {
    render_.renderer().ReleaseTexture(textures_[id].texture->Id());
    textures_.erase(id);
  }
}

}  // namespace engine
