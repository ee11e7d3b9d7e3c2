#pragma once

#include <QIcon>

namespace irx::app {

// The program's pictures, drawn rather than shipped. The tool bar's: a black cross (Delete), a
// diskette (Save), an opening folder (Open) and a printer (Print).
QIcon deleteIcon();
QIcon saveIcon();
QIcon openIcon();
QIcon printIcon();

// The window's icon: the tester's yellow body with its display and the ohm sign.
QIcon programIcon();

}  // namespace irx::app
