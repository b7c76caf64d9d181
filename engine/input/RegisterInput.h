#pragma once
// Registers the input module's content format: files of kind "inputActions" (action maps), which
// the validator reads as the module does.
namespace engine {

struct ContentFormats;
void RegisterInputContent(const ContentFormats& formats);

}  // namespace engine
