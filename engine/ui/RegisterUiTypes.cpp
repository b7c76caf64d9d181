/*
 * Fills the type registry with the UI's components and records, and gives the content system
 * loaders that turn asset settings into sprites and fonts. Each loader reads a record from the
 * settings, builds the asset from it, and returns null when either step fails.
 */
#include "engine/ui/RegisterUiTypes.h"

#include "engine/content/ContentFormats.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/AlphaFader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventRouter.h"
#include "engine/ui/FontRecord.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/NumberText.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/PointerHitTester.h"
#include "engine/ui/Radar.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpriteRecord.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiBinding.h"

namespace engine {

void RegisterUiTypes(TypeRegistry& registry) {
  // Slider holds a list of these bindings, so their type goes in ahead of it.
  UiBinding::Register(registry);
  RectTransform::Register(registry);
  Canvas::Register(registry);
  PointerHitTester::Register(registry);
  RectMask::Register(registry);
  Graphic::Register(registry);
  UiImage::Register(registry);
  Text::Register(registry);
  // Slider derives from Selectable and must stay below this line.
  Selectable::Register(registry);
  Button::Register(registry);
  Slider::Register(registry);
  Toggle::Register(registry);
  ScrollView::Register(registry);
  EventRouter::Register(registry);
  AlphaFader::Register(registry);
  NumberText::Register(registry);
  Radar::Register(registry);
  SafeArea::Register(registry);
  RegisterSpriteRecords(registry);
  RegisterFontRecord(registry);
}

void RegisterUiContent(const ContentFormats& formats) {
  formats.loaders.Register<Sprite>("Sprite", [](AssetLoadContext& context) -> std::shared_ptr<Sprite> {
    SpriteRecord record;
    if (!context.ReadRecord(context.settings(), record, "/settings")) return nullptr;
    std::string problem;
    // The asset path names the sprite when the record has no name. A width of 2000 gives null and
    // "width: 2000 is not in 1..1024", which goes to SettingsError.
    std::shared_ptr<Sprite> sprite = MakeSprite(record, context.path(), &problem);
    if (!sprite) context.SettingsError(problem);
    return sprite;
  });
  formats.loaders.Register<Font>("Font", [](AssetLoadContext& context) -> std::shared_ptr<Font> {
    FontRecord record;
    if (!context.ReadRecord(context.settings(), record, "/settings")) return nullptr;
    // The result carries both font and error text; a null font marks failure.
    FontLoadResult loaded = LoadFont(record);
    if (!loaded.font) context.SettingsError(loaded.error);
    return loaded.font;
  });
  // Forwards to the binding's own Problem(), so the validity rule stays in UiBinding.
  formats.checks.Add<UiBinding>([](const UiBinding& binding) { return binding.Problem(); });
}

}  // namespace engine
