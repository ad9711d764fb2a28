// The tool-bar glyphs of the main window: small pictures of what each command works on, painted at
// twice the tool bar's size so that they stay sharp on dense screens.
#pragma once

#include <QIcon>

namespace torva::frontend {

enum class TGlyph {
  New, Open, Save, Title, Method, Material, Circular, Noncircular, SoilLayers,
  Run, Output, SoilProfile, Total, Combined, Tz, Settlement
};

// The glyph as an icon (a 24 by 24 drawing scaled to 48 pixels).
QIcon ToolGlyph(TGlyph glyph);

}  // namespace torva::frontend
