#pragma once
// Puts this part of the home into the scene: the three rooms' decoration
// panels, the motion of the chrome's buttons (press feedback, the decoration
// and settings buttons' entrances, the back key on back buttons), and the
// templates of the message and minigame popups and of the decoration.
class MenuController;

namespace home {

// Registers the templates with the current engine; kept when registered.
void RegisterDecorationAndPopupTemplates();

// Called by the home scene's builder once the screens and chrome exist.
void BuildDecorationAndAnimations(MenuController* menu);

}  // namespace home
