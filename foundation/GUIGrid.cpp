/*
 * Turns grid positions into pixel rectangles and hands them to the immediate-mode GUI. Measure
 * reads the screen size once and keeps the cell size in variables that the size getters and Cell
 * share, and the drawing calls get their rectangles from Cell. A later change of screen size goes
 * unnoticed until ResetForTests.
 */
#include "foundation/GUIGrid.h"

#include "platform/ui/Screen.h"

namespace {
// Measured once, on first use, like the panels expect.
bool g_measured = false;
int g_cellWidth = 0;
int g_cellHeight = 0;
void Measure() {
  if (g_measured) return;
  // Fractions are dropped: a 1280 x 720 screen gives cells of 142 x 72, leaving 2 pixels unused at
  // the right.
  g_cellWidth = ui::Screen::width() / GUIGrid::Columns;
  g_cellHeight = ui::Screen::height() / GUIGrid::Rows;
  g_measured = true;
}
}  // namespace

int GUIGrid::cellWidth() {
  Measure();
  return g_cellWidth;
}
int GUIGrid::cellHeight() {
  Measure();
  return g_cellHeight;
}
void GUIGrid::ResetForTests() { g_measured = false; }

// Positions are not clamped. With 142 x 72 cells, Cell(8, 9) starts at 1136, 648.
ui::Rect GUIGrid::Cell(int column, int row, int width, int height) {
  Measure();
  return ui::Rect{float(column * g_cellWidth), float(row * g_cellHeight), float(width * g_cellWidth),
                  float(height * g_cellHeight)};
}

bool GUIGrid::Button(int c, int r, const std::string& label) { return ui::Gui::Button(Cell(c, r), label); }
bool GUIGrid::Button(int c, int r, const std::string& label, const ui::GuiStyle& style) {
  return ui::Gui::Button(Cell(c, r), label, &style);
}
bool GUIGrid::Button(int c, int r, int w, int h, const std::string& label) {
  return ui::Gui::Button(Cell(c, r, w, h), label);
}
bool GUIGrid::Button(int c, int r, int w, int h, const std::string& label, const ui::GuiStyle& style) {
  return ui::Gui::Button(Cell(c, r, w, h), label, &style);
}
bool GUIGrid::RepeatButton(int c, int r, const std::string& label) { return ui::Gui::RepeatButton(Cell(c, r), label); }
void GUIGrid::Box(int c, int r, const std::string& label) { ui::Gui::Box(Cell(c, r), label); }
void GUIGrid::Box(int c, int r, int w, int h, const std::string& label) { ui::Gui::Box(Cell(c, r, w, h), label); }
std::string GUIGrid::TextField(int c, int r, const std::string& text) { return ui::Gui::TextField(Cell(c, r), text); }
