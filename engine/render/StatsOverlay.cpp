/*
 * Turns the render system's counters and a smoothed frame time into rectangles for the overlay
 * list. Each AppendOverlay call measures the time since the call before it, formats one line into
 * text_, lets stb_easy_font lay that line out as quads in vertices_, and appends a dark backing
 * rectangle followed by one rectangle per font quad. Both buffers are members reused from call to
 * call.
 */
#include "engine/render/StatsOverlay.h"

#include "engine/render/RenderSystem.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>

// stb_easy_font is header-only with internal linkage; its tables are only used here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb_easy_font.h>
#pragma GCC diagnostic pop

namespace engine {

void StatsOverlay::AppendOverlay(glm::ivec2 screen, std::vector<OverlayQuad>& out) {
  const auto now = std::chrono::steady_clock::now();
  // A zero time point marks the first call, which has no earlier frame to measure and shows 0.0
  // ms.
  if (last_.time_since_epoch().count() != 0) {
    const float ms = std::chrono::duration<float, std::milli>(now - last_).count();
    // The first sample is taken whole; later ones count for a tenth, so 16 ms followed by a 26 ms
    // frame gives 14.4 + 2.6 = 17 ms.
    frameMs_ = frameMs_ == 0.0f ? ms : frameMs_ * 0.9f + ms * 0.1f;  // smoothed
  }
  last_ = now;
  // The counters are those of the previous frame: this one is being gathered.
  const RenderStats& s = system_.Stats();
  // One byte is held back for the terminator: a longer line is cut at 159 characters and `out`
  // still points inside text_.
  const auto written =
      fmt::format_to_n(text_.data(), text_.size() - 1, "draw calls {}  batches {}  triangles {}  {:.1f} ms",
                       s.drawCalls, s.batches + s.shadowBatches, s.triangles, frameMs_);
  *written.out = '\0';

  // The font builds glyphs from quads with y growing downwards; turn them into overlay rects.
  const int quads =
      stb_easy_font_print(0.0f, 0.0f, text_.data(), nullptr, vertices_.data(), static_cast<int>(vertices_.size()));
  const float margin = 6.0f;
  const float textWidth = static_cast<float>(stb_easy_font_width(text_.data())) * scale_;
  const float textHeight = static_cast<float>(stb_easy_font_height(text_.data())) * scale_;
  const float top = static_cast<float>(screen.y) - margin;
  out.push_back(OverlayQuad{{margin - 4.0f, top - textHeight - 4.0f, textWidth + 8.0f, textHeight + 8.0f},
                            {0, 0, 1, 1},
                            Colour(0.0f, 0.0f, 0.0f, 0.55f),
                            nullptr});
  for (int q = 0; q < quads; ++q) {
    float corners[4][2];
    // A font vertex takes 16 bytes with x and y first, and a quad has four, so quad 2 starts at
    // byte 128.
    for (int v = 0; v < 4; ++v) std::memcpy(corners[v], vertices_.data() + (q * 4 + v) * 16, sizeof(float) * 2);
    float x0 = corners[0][0], x1 = corners[0][0], y0 = corners[0][1], y1 = corners[0][1];
    for (const auto& c : corners) {
      x0 = std::min(x0, c[0]);
      x1 = std::max(x1, c[0]);
      y0 = std::min(y0, c[1]);
      y1 = std::max(y1, c[1]);
    }
    // The larger font y becomes the lower edge: at screen height 720 and scale 2, top is 714 and
    // font rows 1 to 2 cover 710 to 712.
    out.push_back(OverlayQuad{{margin + x0 * scale_, top - y1 * scale_, (x1 - x0) * scale_, (y1 - y0) * scale_},
                              {0, 0, 1, 1},
                              Colour(1.0f, 1.0f, 0.6f, 1.0f),
                              nullptr});
  }
}

}  // namespace engine
