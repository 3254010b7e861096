#pragma once

#include <QIcon>

namespace vorlan {

enum class Icon { open, print, pause, resume, cancel, program };

QIcon draw_icon(Icon icon);

}  // namespace vorlan
