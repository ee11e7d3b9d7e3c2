#pragma once

#include <QColor>
#include <QPainterPath>
#include <QRectF>
#include <vector>

#include "replica/element_catalogue.h"

namespace irx::replica {

// One filled area of an element's ink. Elements keep their ink as a few filled paths so that
// painting is a handful of fills; strokes are turned into outlines once, when they are built.
struct InkLayer {
    QPainterPath path;
    QColor color;
};
using Ink = std::vector<InkLayer>;

// The screen colours of the link sign: lit and dark.
inline const QColor kLinkLit{0, 255, 255};
inline const QColor kLinkDark{64, 64, 64};

// The ink of a picture stretched over box (a picture at its own size is given its own box).
// Black on white, apart from the link sign's screens; Picture::Blank and None have none.
Ink pictureInk(Picture picture, const QRectF& box);

}  // namespace irx::replica
