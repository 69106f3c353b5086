#pragma once
// Registers the age gate's template with the current engine. Call once after
// engine::Engine::Create (and ZNT::Install).
namespace ZNT::Privacy {
void Install();
}  // namespace ZNT::Privacy
