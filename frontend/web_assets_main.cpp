// SPDX-License-Identifier: GPL-3.0-or-later
// kelvamor_web_assets <directory>: writes what the page is built from into the directory:
// diagram.svg, the drawing, and layout.json, the window's layout with the fields' facts.
// Both come from the tables the desktop window is built from.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "frontend/diagram_svg.h"
#include "frontend/layout_json.h"

namespace {

bool WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  if (!out) {
    std::fprintf(stderr, "kelvamor_web_assets: cannot write %s\n", path.string().c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <directory>\n", argc > 0 ? argv[0] : "kelvamor_web_assets");
    return 2;
  }
  const std::filesystem::path dir(argv[1]);
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    std::fprintf(stderr, "kelvamor_web_assets: cannot create %s: %s\n", argv[1],
                 ec.message().c_str());
    return 1;
  }
  const bool ok = WriteFile(dir / "diagram.svg", kelvamor::DiagramSvg()) &&
                  WriteFile(dir / "layout.json", kelvamor::WindowLayoutJson());
  return ok ? 0 : 1;
}
