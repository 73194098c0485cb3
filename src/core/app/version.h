#pragma once

namespace sk {

// The program's version as shown in the about box and stored in the options record.
inline constexpr const char* kVersion = "4.1Ce";
// The product title shown in window captions and message-box titles.
inline constexpr const char* kAppTitle = "STRIDEKEEPER";

}  // namespace sk
