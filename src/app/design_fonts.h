#pragma once

namespace irx::app {

// The fonts the window's design names, as this platform can show them. "MS Sans Serif", the
// window's own font, has no Linux counterpart, and fontconfig stands in whatever sans it likes
// best for it (often DejaVu Sans, which runs a tenth wider), so captions sized for it get
// clipped. It is mapped to Liberation Sans (fonts-liberation2), the metric twin of the Arial
// that the rest of the design uses, at the same designed pixel sizes. Called once at start-up,
// before any window is built: a font already resolved keeps what it resolved to.
void substituteDesignFonts();

}  // namespace irx::app
