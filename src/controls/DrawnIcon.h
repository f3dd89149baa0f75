#pragma once

#include <QIcon>
#include <QPixmap>
#include <functional>

// An icon whose picture is drawn the first time something shows or measures it, and kept from
// then on: a window's menus cost nothing at start for pictures nobody has seen yet. It looks
// and behaves as an icon made from the drawn picture (the disabled look included). `draw` must
// give a picture: the icon answers that it is not null without drawing it.
QIcon DrawnIcon(std::function<QPixmap()> draw);
