#pragma once
// Texts of the core (UTF-8) on Qt widgets, and typed texts back to the core.

#include <QString>

#include <filesystem>
#include <string>
#include <string_view>

namespace sk::gui {

inline QString qt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

inline std::string utf8(const QString& text) { return text.toStdString(); }

inline QString qtPath(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

inline std::filesystem::path toPath(const QString& text) { return std::filesystem::path(text.toStdString()); }

}  // namespace sk::gui
