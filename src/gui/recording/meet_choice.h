#pragma once
// Asks which meet a recording screen works on: the meets newest first.

#include <cstdint>
#include <optional>

class QWidget;

namespace sk::gui {

std::optional<std::int64_t> chooseMeet(QWidget* parent);

}  // namespace sk::gui
