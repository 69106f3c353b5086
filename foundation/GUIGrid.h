#pragma once
// The developer panels' layout grid: the screen cut into 9 columns and 10
// rows, cells counted from the top left.
#include <string>

#include "platform/ui/ImmediateGui.h"

class GUIGrid {
 public:
  static constexpr int Rows = 10;
  static constexpr int Columns = 9;
  static int cellWidth();
  static int cellHeight();

  static bool Button(int column, int row, const std::string& label);
  static bool Button(int column, int row, const std::string& label, const ui::GuiStyle& style);
  static bool Button(int column, int row, int width, int height, const std::string& label);
  static bool Button(int column, int row, int width, int height, const std::string& label, const ui::GuiStyle& style);
  static bool RepeatButton(int column, int row, const std::string& label);
  static void Box(int column, int row, const std::string& label);
  static void Box(int column, int row, int width, int height, const std::string& label);
  static std::string TextField(int column, int row, const std::string& text);

  static ui::Rect Cell(int column, int row, int width = 1, int height = 1);
  // Forgets the cell size so the next use measures the screen again (tests).
  static void ResetForTests();
};
