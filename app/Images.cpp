/** @file Images.cpp  The main window's pictures by image index, and the program's icon. */
#include "Main.h"
#include "platform/qt/ImageList.h"

namespace ql {

// Gives the toolkit the application name, organisation domain and desktop id, then points icon
// lookup at the ":/icons" resource folder so every window picks up the program's icon.
void InstallDesktopIdentity() {
  Application().SetDesktopIdentity("quillet", "quillet.org", build::DesktopId);
  // The build renders the icon's PNG sizes into the program's resources (dist/Install.cmake).
  Application().SetIconFolder(":/icons");
}

// Entries are keyed by image index, not by position in the list: indices 23 to 42, 44 and 52 have
// no entry, and entries 4, 16 and 17 give an empty theme name.
void InstallMainImages() {
  using S = TStockImage;
  constexpr TColor blue = 0xB06020, green = 0x308030, red = 0x2030C0, grey = 0x606060,
                   violet = 0x904070, teal = 0x808000, orange = 0x1080E0;
  // Indices 18 and 19 are the Quick Open and Reload pictures that UpdateReloadCommand switches the
  // reload button between; btnReloadMouseMove tells the two modes apart by that index.
  SetImageList({
      {0, "document-new", S::File, "N", blue},
      {1, "text-html", S::None, "<>", orange},
      {2, "document-open", S::Open, "O", blue},
      {3, "document-save", S::Save, "S", blue},
      {4, "", S::None, "[|]", violet},
      {5, "edit-select-all", S::None, "All", violet},
      {6, "edit-copy", S::None, "Cp", green},
      {7, "edit-paste", S::None, "Ps", green},
      {8, "edit-cut", S::None, "Ct", green},
      {9, "edit-delete", S::None, "Del", red},
      {10, "edit-undo", S::Back, "<", grey},
      {11, "edit-redo", S::Forward, ">", grey},
      {12, "edit-find", S::None, "F", teal},
      {13, "edit-find-replace", S::None, "R", teal},
      {14, "go-down", S::Down, "F+", teal},
      {15, "go-up", S::Up, "F-", teal},
      {16, "", S::None, "Rv", 0x5F0000},
      {17, "", S::None, "Bg", orange},
      {18, "document-open-recent", S::DirOpen, "Q", blue},
      {19, "view-refresh", S::Reload, "Rl", blue},
      {20, "user-trash", S::Trash, "Tr", red},
      {21, "edit-delete", S::None, "X", red},
      {22, "application-exit", S::Close, "Ex", grey},
      {43, "document-open-recent", S::DirOpen, "Re", blue},
      {45, "text-x-csrc", S::None, "C", blue},
      {46, "text-css", S::None, "Cs", orange},
      {47, "text-x-chdr", S::None, "H", blue},
      {48, "text-x-script", S::None, "Js", orange},
      {49, "text-rtf", S::None, "Rt", violet},
      {50, "text-plain", S::File, "T", grey},
      {51, "text-x-pascal", S::None, "P", green},
      {53, "accessories-text-editor", S::None, "Q", blue},
  });
}

}  // namespace ql
