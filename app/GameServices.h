#pragma once
namespace app {
// Installs every game library's services and fills the start-up slots that
// connect the foundation to the libraries built on it.
void InstallGameServices();
}  // namespace app
