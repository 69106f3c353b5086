#pragma once
// Sets up the ads library for the current engine, as a new process would:
// the settings type is registered (so the start-up's refresh reads it
// typed), the mock overlay's templates exist, no client is initialised yet,
// and the placement scripts are built once a client reports its end.
// Call once on the main thread after ZNT::Install.
namespace ZNT::Ads {
void Install();
}  // namespace ZNT::Ads
