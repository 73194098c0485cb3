#pragma once
// Texts cross between core (UTF-8 std::string) and Qt (QString) only through these two.

#include <QString>

#include <string>
#include <string_view>

namespace sk::gui {

inline QString qs(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }
inline std::string ss(const QString& text) { return text.toStdString(); }

}  // namespace sk::gui
